#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lorvane {

class NarrowCodePage;

// Texts of this length or longer are cut to it; shorter ones are trimmed.
inline constexpr std::size_t MaxInputChars = 6000;

// One more than MaxInputChars, so a zero byte always follows the decoded bytes.
inline constexpr std::size_t DecodeBufferSize = MaxInputChars + 1;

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
    friend NormalizedHexText NormalizeHexText(std::string_view input);

    // Room beyond the longest text for the vector kernel's whole-block stores.
    std::array<char, MaxInputChars + 16> m_chars;
    std::size_t m_length = 0;
};

using DecodeBuffer = std::array<std::uint8_t, DecodeBufferSize>;

// Decoding yields at most one UTF-16 unit per byte of at most MaxInputChars / 2 bytes.
using WideUnitBuffer = std::array<char16_t, MaxInputChars / 2>;

struct HexConversion {
    std::string RawText;
    std::string Utf8Text;
};

[[nodiscard]] NormalizedHexText NormalizeHexText(std::string_view input);

// Writes the longest run of whole hex pairs at the start of `normalized`
// into `buffer` from index 0 on; writes nothing else.
void DecodeHexPairs(std::string_view normalized, DecodeBuffer& buffer);

// The buffer's bytes up to its first zero byte.
[[nodiscard]] std::string_view RawBytesOf(const DecodeBuffer& buffer);

// Reads `bytes` as this program's lenient UTF-8 (one-, two- and three-byte
// forms, every unit value accepted) into `units`, which must hold at least
// bytes.size() units. Empty optional when a form is cut short or malformed.
[[nodiscard]] std::optional<std::u16string_view> DecodeUtf8Units(std::string_view bytes,
                                                                 std::span<char16_t> units);

// Converts every unit, zero units included, to `codePage`.
[[nodiscard]] std::string WideToNarrowText(std::u16string_view wide, const NarrowCodePage& codePage);

[[nodiscard]] HexConversion ConvertHexText(std::string_view input, const NarrowCodePage& codePage);

}  // namespace lorvane
