#pragma once

// Dump texts of the same bytes as tshark -x and xxd print them, for the
// dump reader's benchmarks: full-size frames whose tshark -x text fills
// 64 KiB.

#include <cstdint>
#include <cstdio>
#include <string>

namespace bench {

inline constexpr std::size_t DumpTextLength = 65536;
inline constexpr std::size_t FrameLength = 1514;

// Bytes of every value, in no simple order; about as many as a 64 KiB
// tshark -x text holds.
inline std::string DumpBytes()
{
    std::string bytes;
    std::uint32_t state = 12345;
    // A tshark -x line holds 16 bytes in 74 characters.
    while (bytes.size() < DumpTextLength / 74 * 16) {
        state = state * 1103515245 + 12345;
        bytes.push_back(static_cast<char>(state >> 24));
    }
    return bytes;
}

inline char Printable(char c) { return c >= 0x20 && c < 0x7F ? c : '.'; }

// The bytes as frames of FrameLength, as tshark -x prints them: a 4-digit
// offset, two spaces, 16 spaced pairs, three spaces, the ASCII column, and
// an empty line after each frame.
inline std::string TsharkDump(const std::string& bytes)
{
    std::string text;
    char field[24];
    for (std::size_t frame = 0; frame < bytes.size(); frame += FrameLength) {
        for (std::size_t line = frame; line < bytes.size() && line < frame + FrameLength; line += 16) {
            std::snprintf(field, sizeof field, "%04zx  ", line - frame);
            text += field;
            std::string column;
            for (std::size_t i = line; i < line + 16; ++i) {
                const bool present = i < bytes.size() && i < frame + FrameLength;
                if (present) std::snprintf(field, sizeof field, "%02x ", static_cast<unsigned char>(bytes[i]));
                text += present ? field : "   ";
                if (present) column += Printable(bytes[i]);
            }
            text += "  " + column + "\n";
        }
        text += "\n";
    }
    return text;
}

// The bytes as xxd prints them: an 8-digit offset and a colon, groups of
// four digits, two spaces, the ASCII column.
inline std::string XxdDump(const std::string& bytes)
{
    std::string text;
    char field[24];
    for (std::size_t line = 0; line < bytes.size(); line += 16) {
        std::snprintf(field, sizeof field, "%08zx: ", line);
        text += field;
        std::string column;
        for (std::size_t i = line; i < line + 16; ++i) {
            if (i < bytes.size()) {
                std::snprintf(field, sizeof field, "%02x", static_cast<unsigned char>(bytes[i]));
                text += field;
                column += Printable(bytes[i]);
            } else {
                text += "  ";
            }
            if (i % 2 == 1) text += ' ';
        }
        text += " " + column + "\n";
    }
    return text;
}

}  // namespace bench
