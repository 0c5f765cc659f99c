#pragma once

#include <string>
#include <string_view>

namespace lorvane {

// The ANSI code page ("windows-936") that Windows gives the language,
// territory and script of a locale named as the C library names it
// ("zh_CN.UTF-8", "sr_RS@latin"). Empty for a locale without a language
// ("C", "POSIX", "C.UTF-8") and for one that Windows keeps to Unicode.
[[nodiscard]] std::string_view AnsiCodePageOfLocale(std::string_view localeName);

// The code page that narrow text is read in for the locale of that name
// whose codeset is `codeset` (as nl_langinfo(CODESET) reports it): the
// codeset when it is a legacy one that ICU knows (not UTF-8, not ASCII), else
// the locale's ANSI code page, else UTF-8.
[[nodiscard]] std::string NarrowCodePageNameFor(std::string_view localeName, std::string_view codeset);

}  // namespace lorvane
