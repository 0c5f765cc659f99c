#pragma once

#include "core/NarrowCodePage.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace lorvane::test {

// The code page of that name. A name the platform does not know fails the
// test with the name, where dereferencing an empty Open() would crash it.
inline NarrowCodePage CodePage(std::string_view name)
{
    if (auto codePage = NarrowCodePage::Open(name)) return std::move(*codePage);
    throw std::invalid_argument("the platform knows no code page named \"" + std::string(name) + "\"");
}

}  // namespace lorvane::test
