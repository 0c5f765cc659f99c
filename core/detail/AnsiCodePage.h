#pragma once

#include <string>
#include <string_view>

namespace lorvane::detail {

// The code page that narrow text is read in for the locale named
// `localeName` as the C library names it ("zh_CN.UTF-8", "sr_RS@latin", "C")
// whose codeset is `codeset` (as nl_langinfo(CODESET) reports it): the
// codeset when it is a legacy one that ICU knows (not UTF-8, not ASCII); else
// the ANSI code page ("windows-936") that Windows gives the locale's
// language, territory and script; else, for a locale without a language or
// one that Windows keeps to Unicode, UTF-8.
[[nodiscard]] std::string NarrowCodePageNameFor(std::string_view localeName, std::string_view codeset);

}  // namespace lorvane::detail
