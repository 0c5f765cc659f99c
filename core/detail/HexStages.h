#pragma once

#include "core/HexConversion.h"
#include "core/detail/Kernels.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The conversion's hex stages. ConvertHexText runs them on what its block
// kernels leave, and the tests' reference runs them alone.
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

// The input cut to MaxInputChars, or, when shorter, trimmed of control
// characters and spaces at both ends; either without a UTF-8 byte-order
// mark at its start, which counts towards the length all the same.
[[nodiscard]] std::string_view LimitHexText(std::string_view input);

// A limited text lower-cased and without its spaces.
[[nodiscard]] NormalizedHexText NormalizeLimitedHexText(std::string_view limited, Kernels kernels);

// Writes the longest run of whole hex pairs at the start of `normalized`
// to `bytes`, which has room for normalized.size() / 2 of them. Gives the
// bytes written.
std::size_t DecodeHexPairsInto(std::string_view normalized, std::uint8_t* bytes, Kernels kernels);

// ConvertHexText with the kernels named rather than the best ones.
[[nodiscard]] HexConversion ConvertHexText(std::string_view input, const NarrowCodePage& codePage, Kernels kernels);

}  // namespace lorvane::detail
