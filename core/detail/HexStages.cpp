/*
 * Turns hex text into bytes in three steps whose results feed one another: LimitHexText bounds and
 * trims the input, NormalizeLimitedHexText lower-cases it and drops spaces, and DecodeHexPairsInto
 * reads the digit pairs. The last two let a block kernel take the start and finish with a scalar
 * loop.
 */
#include "core/detail/HexStages.h"

#include "core/detail/HexBlocks.h"

#include <algorithm>

namespace lorvane::detail {
namespace {

// A text may start with a UTF-8 byte-order mark, which is no part of it.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The cast matters where char is signed: bytes from 0x80 up would be negative and count as blanks.
constexpr bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 0x20; }

constexpr std::array<char, 256> LowerAscii = [] {
    std::array<char, 256> table{};
    for (int b = 0; b < 256; ++b) table[b] = static_cast<char>(b >= 'A' && b <= 'Z' ? b + 0x20 : b);
    return table;
}();

std::string_view Trim(std::string_view text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), IsTrimmed);
    // Searching back only as far as `first` makes an all-blank text come out empty.
    const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), IsTrimmed).base();
    return {first, last};
}

}  // namespace

std::string_view LimitHexText(std::string_view input)
{
    // A text of exactly MaxInputChars already counts as cut and keeps its blanks.
    const bool trimmed = input.size() < MaxInputChars;
    std::string_view limited = trimmed ? input : input.substr(0, MaxInputChars);
    if (limited.starts_with(ByteOrderMark)) limited.remove_prefix(ByteOrderMark.size());
    return trimmed ? Trim(limited) : limited;
}

// `limited` must not exceed MaxInputChars, since nothing here checks the room in m_chars.
NormalizedHexText NormalizeLimitedHexText(std::string_view limited, Kernels kernels)
{
    NormalizedHexText normalized;
    char* out = normalized.m_chars.data();
    std::size_t written = 0;
    const std::size_t read = blocks::LowerCaseWithoutSpaces(limited.data(), limited.size(), out, written, kernels);
    out += written;
    for (const char c : limited.substr(read)) {
        *out = LowerAscii[static_cast<unsigned char>(c)];
        out += c != ' ';  // branch-free: a space is written and then overwritten
    }
    normalized.m_length = static_cast<std::size_t>(out - normalized.m_chars.data());
    return normalized;
}

std::size_t DecodeHexPairsInto(std::string_view normalized, std::uint8_t* bytes, Kernels kernels)
{
    // Rounds down, so "4a6" is one pair, 4 * 16 + 10 = 0x4A, and the odd digit is dropped.
    const std::size_t pairCount = normalized.size() / 2;
    std::size_t i = blocks::DecodePairs(normalized.data(), pairCount, bytes, kernels);
    for (; i < pairCount; ++i) {
        const int high = HexDigitValue[static_cast<unsigned char>(normalized[2 * i])];
        if (high == NotHexDigit) break;
        const int low = HexDigitValue[static_cast<unsigned char>(normalized[2 * i + 1])];
        if (low == NotHexDigit) break;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return i;
}

}  // namespace lorvane::detail
