#pragma once

#include "core/NarrowCodePage.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace lorvane::test {

// The name the platform knows the tests' code page by: ICU's names on Linux;
// Windows names its code pages by number, as its backend spells them.
inline std::string PlatformCodePageName(std::string_view name)
{
#ifdef _WIN32
    for (const auto& [icuName, windowsName] : {std::pair{"ISO-8859-1", "windows-28591"},
                                               std::pair{"US-ASCII", "windows-20127"},
                                               std::pair{"Shift_JIS", "windows-932"},
                                               std::pair{"ibm-037", "windows-37"}}) {
        if (name == icuName) return windowsName;
    }
#endif
    return std::string(name);
}

// The code page of that name. A name the platform does not know fails the
// test with the name, where dereferencing an empty Open() would crash it.
inline NarrowCodePage CodePage(std::string_view name)
{
    if (auto codePage = NarrowCodePage::Open(PlatformCodePageName(name))) return std::move(*codePage);
    throw std::invalid_argument("the platform knows no code page named \"" + std::string(name) + "\"");
}

}  // namespace lorvane::test
