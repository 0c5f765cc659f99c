#pragma once

#include <string>

// A spaced dump of 5999 characters, the longest the window takes: ASCII
// words and UTF-8 characters.
[[nodiscard]] inline std::string MixedDump()
{
    const std::string unit = "48 65 6C 6C 6F 20 E4 B8 AD E6 96 87 20 C3 A9 74 C3 A9 20 ";
    std::string dump;
    while (dump.size() < 5999) dump += unit;
    dump.resize(5999);
    dump.back() = '0';
    return dump;
}
