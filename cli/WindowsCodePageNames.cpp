/*
 * Reduces the spellings of a code page to its Windows number and builds one name from that. A
 * spelling that yields no number gives 0, and WindowsCodePageName then hands the name back
 * unchanged. The default name skips the parsing, since its caller supplies numbers.
 */
#include "cli/WindowsCodePageNames.h"

#include <algorithm>
#include <charconv>

namespace lorvane::cli {
namespace {

constexpr unsigned Utf8CodePage = 65001;

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

// The number that is the whole of `digits`; 0 for anything else.
unsigned NumberOf(std::string_view digits)
{
    unsigned number = 0;
    const char* end = digits.data() + digits.size();
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return 0;
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    // Trailing characters or an overflow give 0, so "1252x" is not taken for 1252.
    return error == std::errc() && stop == end ? number : 0;
}

// Windows' number for ISO-8859-<part>, 0 for a part Windows lacks.
unsigned IsoCodePage(unsigned part)
{
    if ((part >= 1 && part <= 9) || part == 13 || part == 15) return 28590 + part;
    return 0;
}

// The number a name gives a code page, 0 where it gives none.
unsigned CodePageNumber(std::string_view name)
{
    const std::string lower = Lower(name);
    if (lower == "utf-8" || lower == "utf8") return Utf8CodePage;
    // The empty prefix matches every name, so a bare "1251" is parsed whole; a prefix that leaves
    // no number falls through to the next.
    for (const std::string_view prefix : {"windows-", "cp", ""}) {
        if (lower.starts_with(prefix)) {
            if (const unsigned number = NumberOf(std::string_view(lower).substr(prefix.size()))) return number;
        }
    }
    constexpr std::string_view iso = "iso-8859-";
    // "ISO-8859-5" gives 28590 + 5 = 28595 and so "windows-28595"; part 10 gives 0.
    return lower.starts_with(iso) ? IsoCodePage(NumberOf(std::string_view(lower).substr(iso.size()))) : 0;
}

std::string NameOfNumber(unsigned number)
{
    return number == Utf8CodePage ? "UTF-8" : "windows-" + std::to_string(number);
}

}  // namespace

std::string WindowsCodePageName(std::string_view name)
{
    const unsigned number = CodePageNumber(name);
    return number ? NameOfNumber(number) : std::string(name);
}

std::string DefaultWindowsCodePageName(unsigned consoleOutputCodePage, unsigned ansiCodePage)
{
    // With no console, (0, 1252) gives "windows-1252"; (65001, 1252) gives "UTF-8".
    return NameOfNumber(consoleOutputCodePage ? consoleOutputCodePage : ansiCodePage);
}

}  // namespace lorvane::cli
