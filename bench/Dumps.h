#pragma once

// The largest input the window takes, in two forms that decode to different
// texts, so that each change of the clipboard refreshes the views.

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
