/*
 * Turns hex text into bytes, and bytes into UTF-16 units and narrow text, one stage at a time. A
 * text is limited, then normalised, then decoded pair by pair; the limit is what keeps the
 * normalised text within its fixed array. Block kernels go first where a stage has one, and the
 * scalar loops carry on from where they stopped. The views returned point into the caller's
 * storage.
 */
#include "core/HexStages.h"

#include "core/NarrowCodePage.h"
#include "core/UnitTable.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace lorvane::detail {
namespace {

// Compared unsigned: where char is signed, a byte from 0x80 up would be negative and be trimmed.
constexpr bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 0x20; }

constexpr std::array<char, 256> LowerAscii = [] {
    std::array<char, 256> table{};
    for (int b = 0; b < 256; ++b) table[b] = static_cast<char>(b >= 'A' && b <= 'Z' ? b + 0x20 : b);
    return table;
}();

std::string_view Trim(std::string_view text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), IsTrimmed);
    // The backward search stops at `first`, so a text of nothing but blanks gives an empty view,
    // not a reversed range.
    const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), IsTrimmed).base();
    return {first, last};
}

constexpr bool IsContinuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::string_view LimitHexText(std::string_view input)
{
    return input.size() < MaxInputChars ? Trim(input) : input.substr(0, MaxInputChars);
}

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
    // Halving drops an odd last digit: "4a7" has one whole pair, and the 7 decodes to nothing.
    const std::size_t pairCount = normalized.size() / 2;
    std::size_t i = blocks::DecodePairs(normalized.data(), pairCount, bytes, kernels);
    // Carries on at the pair where the kernel stopped and ends at the first pair with a non-digit,
    // so `i` is also the count of bytes written.
    for (; i < pairCount; ++i) {
        const int high = HexDigitValue[static_cast<unsigned char>(normalized[2 * i])];
        if (high == NotHexDigit) break;
        const int low = HexDigitValue[static_cast<unsigned char>(normalized[2 * i + 1])];
        if (low == NotHexDigit) break;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return i;
}

std::string_view RawBytesOf(const DecodeBuffer& buffer)
{
    const void* zero = std::memchr(buffer.data(), 0, buffer.size());
    const std::size_t length = zero ? static_cast<const std::uint8_t*>(zero) - buffer.data() : buffer.size();
    return {reinterpret_cast<const char*>(buffer.data()), length};
}

std::optional<std::u16string_view> DecodeUtf8Units(std::string_view bytes, std::span<char16_t> units)
{
    // Each unit takes at least one byte, so this room is enough for any input.
    assert(units.size() >= bytes.size());
    const auto byteAt = [&bytes](std::size_t p) { return static_cast<std::uint8_t>(bytes[p]); };
    const std::size_t n = bytes.size();
    std::size_t p = 0;
    std::size_t count = 0;
    while (p < n) {
        const std::uint8_t b = byteAt(p++);
        if (b < 0x80) {
            units[count++] = b;
            // A run of ASCII: whole blocks at a time, then byte by byte.
            const std::size_t widened = blocks::WidenAscii(bytes.data() + p, n - p, units.data() + count);
            p += widened;
            count += widened;
            while (p < n && byteAt(p) < 0x80) units[count++] = byteAt(p++);
            continue;
        }
        if (p == n) return std::nullopt;
        const std::uint8_t c = byteAt(p++);
        if (!IsContinuation(c)) return std::nullopt;
        // Bit 0x20 of the lead alone picks two bytes or three: C3 A9 gives 3 << 6 | 0x29 = 0xE9,
        // and E2 82 AC gives 0x20AC. Overlong forms and surrogate values are accepted.
        if ((b & 0x20) == 0) {
            units[count++] = static_cast<char16_t>(((b & 0x1F) << 6) | (c & 0x3F));
            continue;
        }
        if (p == n) return std::nullopt;
        const std::uint8_t d = byteAt(p++);
        if (!IsContinuation(d)) return std::nullopt;
        units[count++] = static_cast<char16_t>(((b & 0x0F) << 12) | ((c & 0x3F) << 6) | (d & 0x3F));
    }
    return std::u16string_view{units.data(), count};
}

std::string WideToNarrowText(std::u16string_view wide, const NarrowCodePage& codePage)
{
    if (UnitTable* table = codePage.Units()) {
        // A single unit without a plain entry makes the table give no value, and the whole text is
        // then converted afresh.
        if (auto narrow = table->Render(wide)) return std::move(*narrow);
    }
    return codePage.FromWide(wide);
}

}  // namespace lorvane::detail
