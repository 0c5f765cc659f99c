#pragma once

#include "core/HexBlocks.h"
#include "core/HexConversion.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The conversion's stages, one at a time. ConvertHexText runs most of them
// fused into fewer passes; these remain its path for unusual texts, and the
// tests' reference.
namespace lorvane::detail {

inline constexpr std::int8_t NotHexDigit = -1;

// Value of each byte as a hexadecimal digit, or NotHexDigit.
inline constexpr std::array<std::int8_t, 256> HexDigitValue = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(NotHexDigit);
    for (int c = '0'; c <= '9'; ++c) table[c] = static_cast<std::int8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) table[c] = static_cast<std::int8_t>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) table[c] = static_cast<std::int8_t>(c - 'A' + 10);
    return table;
}();

// The input after limiting, trimming, lower-casing and removing spaces.
// Held in place so that normalising allocates nothing.
class NormalizedHexText {
public:
    [[nodiscard]] std::string_view View() const { return {m_chars.data(), m_length}; }

private:
    friend NormalizedHexText NormalizeLimitedHexText(std::string_view limited, Kernels kernels);

    // Room beyond the longest text for the vector kernel's whole-block stores.
    std::array<char, MaxInputChars + 16> m_chars;
    std::size_t m_length = 0;
};

using DecodeBuffer = std::array<std::uint8_t, DecodeBufferSize>;

// Decoding yields at most one UTF-16 unit per byte of at most MaxInputChars / 2 bytes.
using WideUnitBuffer = std::array<char16_t, MaxInputChars / 2>;

// The input cut to MaxInputChars, or, when shorter, trimmed of control
// characters and spaces at both ends.
[[nodiscard]] std::string_view LimitHexText(std::string_view input);

// A limited text lower-cased and without its spaces.
[[nodiscard]] NormalizedHexText NormalizeLimitedHexText(std::string_view limited, Kernels kernels);

[[nodiscard]] inline NormalizedHexText NormalizeHexText(std::string_view input, Kernels kernels = BestKernels())
{
    return NormalizeLimitedHexText(LimitHexText(input), kernels);
}

// Writes the longest run of whole hex pairs at the start of `normalized`
// to `bytes`, which has room for normalized.size() / 2 of them. Gives the
// bytes written.
std::size_t DecodeHexPairsInto(std::string_view normalized, std::uint8_t* bytes, Kernels kernels);

// As DecodeHexPairsInto, into `buffer` from index 0 on; writes nothing else.
inline void DecodeHexPairs(std::string_view normalized, DecodeBuffer& buffer, Kernels kernels = BestKernels())
{
    DecodeHexPairsInto(normalized, buffer.data(), kernels);
}

// The buffer's bytes up to its first zero byte.
[[nodiscard]] std::string_view RawBytesOf(const DecodeBuffer& buffer);

// Reads `bytes` as this program's lenient UTF-8 (one-, two- and three-byte
// forms, every unit value accepted) into `units`, which must hold at least
// bytes.size() units. Empty optional when a form is cut short or malformed.
[[nodiscard]] std::optional<std::u16string_view> DecodeUtf8Units(std::string_view bytes,
                                                                 std::span<char16_t> units);

// Converts every unit, zero units included, to `codePage`: through the code
// page's unit table where it has one and every unit has a plain entry, by
// ICU otherwise.
[[nodiscard]] std::string WideToNarrowText(std::u16string_view wide, const NarrowCodePage& codePage);

// ConvertHexText with the kernels named rather than the best ones.
[[nodiscard]] HexConversion ConvertHexText(std::string_view input, const NarrowCodePage& codePage, Kernels kernels);

}  // namespace lorvane::detail
