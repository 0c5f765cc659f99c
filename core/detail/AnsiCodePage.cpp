#include "core/detail/AnsiCodePage.h"

#include "core/detail/CodePageBackend.h"
#include "core/detail/IcuCodePage.h"

#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <iterator>
#include <utility>

namespace lorvane::detail {
namespace {

// A locale of Windows' table of locales and their default ANSI code pages
// (LOCALE_IDEFAULTANSICODEPAGE), under the language code the C library uses.
struct AnsiCodePageRow {
    std::string_view language;
    // Empty: every territory that has no row of its own.
    std::string_view territory;
    // Empty: the script of the C library's locales without a script modifier.
    std::string_view script;
    // Empty: Unicode only.
    std::string_view codePage;
};

// Windows' documented table, one row for all the territories of a language
// that share a code page. Languages that Windows keeps to Unicode (Hindi,
// Georgian, Armenian …) have no row. Albanian has 1250, as Windows gives it;
// the documented table says 1252. Maltese and Turkmen have none: the
// documented table gives them 1252 and 1251, Windows itself none and 1250.
constexpr AnsiCodePageRow AnsiCodePages[] = {
    {"af", "", "", "windows-1252"},
    {"ar", "", "", "windows-1256"},
    {"az", "", "", "windows-1254"},
    {"az", "", "Cyrl", "windows-1251"},
    // South Azerbaijani, written in Arabic script, which no locale of Windows has.
    {"az", "IR", "", ""},
    {"be", "", "", "windows-1251"},
    {"bg", "", "", "windows-1251"},
    {"br", "", "", "windows-1252"},
    {"bs", "", "", "windows-1250"},
    {"bs", "", "Cyrl", "windows-1251"},
    {"ca", "", "", "windows-1252"},
    {"cs", "", "", "windows-1250"},
    {"cy", "", "", "windows-1252"},
    {"da", "", "", "windows-1252"},
    {"de", "", "", "windows-1252"},
    {"dsb", "", "", "windows-1252"},
    {"el", "", "", "windows-1253"},
    {"en", "", "", "windows-1252"},
    {"es", "", "", "windows-1252"},
    {"et", "", "", "windows-1257"},
    {"eu", "", "", "windows-1252"},
    {"fa", "", "", "windows-1256"},
    {"fi", "", "", "windows-1252"},
    {"fil", "", "", "windows-1252"},
    {"fo", "", "", "windows-1252"},
    {"fr", "", "", "windows-1252"},
    {"fy", "", "", "windows-1252"},
    {"ga", "", "", "windows-1252"},
    {"gl", "", "", "windows-1252"},
    {"ha", "", "", "windows-1252"},
    {"he", "", "", "windows-1255"},
    {"hr", "", "", "windows-1250"},
    {"hsb", "", "", "windows-1252"},
    {"hu", "", "", "windows-1250"},
    {"id", "", "", "windows-1252"},
    {"is", "", "", "windows-1252"},
    {"it", "", "", "windows-1252"},
    {"ja", "", "", "windows-932"},
    {"kk", "", "", "windows-1251"},
    {"kl", "", "", "windows-1252"},
    {"ko", "", "", "windows-949"},
    {"ky", "", "", "windows-1251"},
    {"lb", "", "", "windows-1252"},
    {"lt", "", "", "windows-1257"},
    {"lv", "", "", "windows-1257"},
    {"mi", "", "", "windows-1252"},
    {"mk", "", "", "windows-1251"},
    {"mn", "", "", "windows-1251"},
    {"ms", "", "", "windows-1252"},
    {"nb", "", "", "windows-1252"},
    {"nl", "", "", "windows-1252"},
    {"nn", "", "", "windows-1252"},
    {"nso", "", "", "windows-1252"},
    {"oc", "", "", "windows-1252"},
    {"pl", "", "", "windows-1250"},
    {"pt", "", "", "windows-1252"},
    {"quz", "", "", "windows-1252"},
    {"ro", "", "", "windows-1250"},
    {"ru", "", "", "windows-1251"},
    {"rw", "", "", "windows-1252"},
    {"sah", "", "", "windows-1251"},
    {"se", "", "", "windows-1252"},
    {"sk", "", "", "windows-1250"},
    {"sl", "", "", "windows-1250"},
    {"sq", "", "", "windows-1250"},
    {"sr", "", "", "windows-1251"},
    {"sr", "", "Latn", "windows-1250"},
    {"sv", "", "", "windows-1252"},
    {"sw", "", "", "windows-1252"},
    {"tg", "", "", "windows-1251"},
    {"th", "", "", "windows-874"},
    {"tn", "", "", "windows-1252"},
    {"tr", "", "", "windows-1254"},
    {"tt", "", "", "windows-1251"},
    {"ug", "", "", "windows-1256"},
    {"uk", "", "", "windows-1251"},
    {"ur", "", "", "windows-1256"},
    {"uz", "", "", "windows-1254"},
    {"uz", "", "Cyrl", "windows-1251"},
    {"vi", "", "", "windows-1258"},
    {"wo", "", "", "windows-1252"},
    {"xh", "", "", "windows-1252"},
    {"zh", "CN", "", "windows-936"},
    {"zh", "HK", "", "windows-950"},
    {"zh", "MO", "", "windows-950"},
    {"zh", "SG", "", "windows-936"},
    {"zh", "TW", "", "windows-950"},
    {"zu", "", "", "windows-1252"},
};

// The C library's modifiers that choose a script; the others ("euro",
// "valencia") leave the locale's own.
constexpr std::pair<std::string_view, std::string_view> ScriptModifiers[] = {
    {"latin", "Latn"}, {"iqtelif", "Latn"}, {"cyrillic", "Cyrl"}, {"devanagari", "Deva"}};

struct LocaleParts {
    std::string_view language;
    std::string_view territory;
    std::string_view script;
};

// "language[_territory][.codeset][@modifier]", as the C library names a locale.
LocaleParts SplitLocaleName(std::string_view name)
{
    LocaleParts parts;
    if (const auto at = name.find('@'); at != std::string_view::npos) {
        const std::string_view modifier = name.substr(at + 1);
        for (const auto& [word, script] : ScriptModifiers)
            if (modifier == word) parts.script = script;
        name = name.substr(0, at);
    }
    name = name.substr(0, name.find('.'));
    const auto underscore = name.find('_');
    parts.language = name.substr(0, underscore);
    if (underscore != std::string_view::npos) parts.territory = name.substr(underscore + 1);
    return parts;
}

// Empty when Windows gives the locale no ANSI code page.
std::string_view AnsiCodePageOfLocale(std::string_view localeName)
{
    const LocaleParts locale = SplitLocaleName(localeName);
    const auto rowFor = [&](std::string_view territory) {
        return std::find_if(std::begin(AnsiCodePages), std::end(AnsiCodePages), [&](const AnsiCodePageRow& row) {
            return row.language == locale.language && row.territory == territory && row.script == locale.script;
        });
    };
    auto row = rowFor(locale.territory);
    if (row == std::end(AnsiCodePages)) row = rowFor({});
    return row == std::end(AnsiCodePages) ? std::string_view{} : row->codePage;
}

// The name ("zh_CN.UTF-8") and the codeset ("UTF-8") of the process locale's
// character handling, as the C library reports them. They are the user's
// once main has called setlocale(LC_ALL, ""), and until Qt starts: Qt may
// change the process locale.
std::string LocaleName()
{
    const char* name = std::setlocale(LC_CTYPE, nullptr);
    return name ? name : "";
}

std::string LocaleCodesetName()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset ? codeset : "";
}

}  // namespace

std::string NarrowCodePageNameFor(std::string_view localeName, std::string_view codeset)
{
    if (IsLegacyCodeset(codeset)) return std::string(codeset);
    const std::string_view ansi = AnsiCodePageOfLocale(localeName);
    return std::string(ansi.empty() ? "UTF-8" : ansi);
}

std::string LocaleCodePageName() { return LocaleCodesetName(); }

std::string AnsiCodePageName() { return NarrowCodePageNameFor(LocaleName(), LocaleCodesetName()); }

}  // namespace lorvane::detail
