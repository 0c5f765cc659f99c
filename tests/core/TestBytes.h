/*
 * Lets tests write bytes as hex and read them back in one fixed form, and builds long inputs of an
 * exact length.
 */
#pragma once

#include <string>
#include <string_view>

namespace lorvane::test {

// "41 00 42" -> the bytes 0x41 0x00 0x42; blanks are ignored.
inline std::string Bytes(std::string_view hex)
{
    std::string bytes;
    int high = -1;
    for (const char c : hex) {
        if (c == ' ') continue;
        // Setting bit 0x20 folds the case: 'D' becomes 'd' and gives 13. Only hex digits and
        // blanks may be passed in.
        const int value = (c >= '0' && c <= '9') ? c - '0' : (c | 0x20) - 'a' + 10;
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<char>(high * 16 + value));
            high = -1;
        }
    }
    return bytes;
}

// The bytes as upper-case hex pairs separated by blanks, for readable failures.
inline std::string Hex(std::string_view bytes)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        if (!hex.empty()) hex.push_back(' ');
        // Without the cast a byte such as 0xD6 could be negative and index outside Digits.
        hex.push_back(Digits[static_cast<unsigned char>(c) >> 4]);
        hex.push_back(Digits[static_cast<unsigned char>(c) & 0xF]);
    }
    return hex;
}

// `unit` must not be empty, or the loop would not end. The last copy may be cut: "41" to length 3
// gives "414".
inline std::string Repeat(std::string_view unit, std::size_t totalLength)
{
    std::string text;
    while (text.size() < totalLength) text.append(unit);
    text.resize(totalLength);
    return text;
}

}  // namespace lorvane::test
