#pragma once

#include "tests/core/TestBytes.h"

#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// The file in which icu_reference, built for Linux, hands the ICU backend's
// results to the Windows build's tests (icu-reference/IcuReference.cpp).
namespace lorvane::test {

// The ANSI code pages of the locales the Windows build is tested in, and Japanese's.
inline constexpr const char* ComparedCodePages[] = {"windows-1252", "windows-1251", "windows-936", "windows-932"};

constexpr bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

struct IcuReference {
    std::array<std::string, 0x10000> units;  // each unit's bytes, converted alone; none for surrogates
    std::string surrogatePair;               // the bytes of the pair D800 DC00
    std::vector<std::string> dumps;          // the Utf8Text of each random dump
};

// Every code page's reference by name.
inline std::map<std::string, IcuReference> ReadIcuReference(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::map<std::string, IcuReference> references;
    IcuReference* reference = nullptr;
    std::string line, first, second, third;
    const auto bytes = [](const std::string& packed) { return packed == "-" ? std::string() : Bytes(packed); };
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        fields >> first >> second;
        if (first == "code-page") {
            reference = &references[second];
        } else if (first == "pair" && reference) {
            reference->surrogatePair = bytes(second);
        } else if (first == "dump" && reference && fields >> third) {
            reference->dumps.push_back(bytes(third));
        } else if (reference && first.size() == 4) {
            reference->units[std::stoul(first, nullptr, 16)] = bytes(second);
        } else {
            throw std::runtime_error(path + ": unreadable line \"" + line + "\"");
        }
    }
    return references;
}

}  // namespace lorvane::test
