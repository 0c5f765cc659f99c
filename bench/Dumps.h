#pragma once

// The largest input the window takes, in two forms that decode to different
// texts, so that each change of the clipboard refreshes the views.

#include "bench/DumpTexts.h"

#include <array>
#include <string>
#include <string_view>

inline constexpr std::size_t DumpLength = 5999;

// ASCII ("Hello ") and three-byte UTF-8 with ASCII ("中A"), as spaced hex pairs.
[[nodiscard]] inline std::array<std::string, 2> RefreshDumps()
{
    std::array<std::string, 2> dumps;
    const std::string_view units[] = {"48 65 6C 6C 6F 20 ", "E4 B8 AD 41 "};
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        while (dumps[i].size() < DumpLength) dumps[i] += units[i];
        dumps[i].resize(DumpLength);
    }
    return dumps;
}

// The largest dump the window takes with --dump, in two forms as above:
// tshark -x lines of full-size frames, the whole lines that fit in 65535
// characters.
[[nodiscard]] inline std::array<std::string, 2> RefreshHexDumps()
{
    std::array<std::string, 2> dumps;
    const std::string_view units[] = {"Hello ", "\xE4\xB8\xAD" "A"};
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        std::string bytes;
        while (bytes.size() < bench::DumpTextLength / 4) bytes += units[i];
        dumps[i] = bench::TsharkDump(bytes);
        dumps[i].resize(dumps[i].rfind('\n', bench::DumpTextLength - 2) + 1);
    }
    return dumps;
}
