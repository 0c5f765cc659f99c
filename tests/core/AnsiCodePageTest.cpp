#include "core/NarrowCodePage.h"
#include "core/detail/AnsiCodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace lorvane {
namespace {

using detail::NarrowCodePageNameFor;

struct LocaleCase {
    const char* locale;    // as the C library names it
    const char* codeset;   // as nl_langinfo(CODESET) reports it
    const char* codePage;  // the narrow code page chosen
};

class NarrowCodePageRule : public testing::TestWithParam<LocaleCase> {};

TEST_P(NarrowCodePageRule, ChoosesTheCodePageThatIcuOpens)
{
    const LocaleCase& row = GetParam();
    const std::string chosen = NarrowCodePageNameFor(row.locale, row.codeset);
    EXPECT_EQ(chosen, row.codePage);
    EXPECT_TRUE(NarrowCodePage::Open(chosen).has_value()) << chosen;
}

constexpr char Utf8[] = "UTF-8";
constexpr char Ascii[] = "ANSI_X3.4-1968";

INSTANTIATE_TEST_SUITE_P(Locales, NarrowCodePageRule, testing::Values(
    // A UTF-8 locale: the ANSI code page of its language and territory.
    LocaleCase{"zh_CN.UTF-8", Utf8, "windows-936"},
    LocaleCase{"zh_SG.UTF-8", Utf8, "windows-936"},
    LocaleCase{"zh_TW.UTF-8", Utf8, "windows-950"},
    LocaleCase{"zh_HK.UTF-8", Utf8, "windows-950"},
    LocaleCase{"ja_JP.UTF-8", Utf8, "windows-932"},
    LocaleCase{"ko_KR.UTF-8", Utf8, "windows-949"},
    LocaleCase{"th_TH.UTF-8", Utf8, "windows-874"},
    LocaleCase{"ru_RU.UTF-8", Utf8, "windows-1251"},
    LocaleCase{"kk_KZ.UTF-8", Utf8, "windows-1251"},
    LocaleCase{"pl_PL.UTF-8", Utf8, "windows-1250"},
    LocaleCase{"sq_AL.UTF-8", Utf8, "windows-1250"},
    LocaleCase{"en_US.UTF-8", Utf8, "windows-1252"},
    LocaleCase{"de_DE.UTF-8", Utf8, "windows-1252"},
    LocaleCase{"el_GR.UTF-8", Utf8, "windows-1253"},
    LocaleCase{"tr_TR.UTF-8", Utf8, "windows-1254"},
    LocaleCase{"he_IL.UTF-8", Utf8, "windows-1255"},
    LocaleCase{"ar_EG.UTF-8", Utf8, "windows-1256"},
    LocaleCase{"lt_LT.UTF-8", Utf8, "windows-1257"},
    LocaleCase{"vi_VN", Utf8, "windows-1258"},
    // The script: the locale's own, or the one its modifier names.
    LocaleCase{"sr_RS.UTF-8", Utf8, "windows-1251"},
    LocaleCase{"sr_RS.UTF-8@latin", Utf8, "windows-1250"},
    LocaleCase{"sr_RS@latin", Utf8, "windows-1250"},
    LocaleCase{"uz_UZ.UTF-8", Utf8, "windows-1254"},
    LocaleCase{"uz_UZ@cyrillic", Utf8, "windows-1251"},
    LocaleCase{"ca_ES.UTF-8@valencia", Utf8, "windows-1252"},
    // No ANSI code page: a language that Windows keeps to Unicode, a script
    // or a territory that it has no locale for, no language at all.
    LocaleCase{"hi_IN.UTF-8", Utf8, Utf8},
    LocaleCase{"ka_GE.UTF-8", Utf8, Utf8},
    LocaleCase{"be_BY@latin", Utf8, Utf8},
    LocaleCase{"tt_RU@iqtelif", Utf8, Utf8},
    LocaleCase{"az_IR", Utf8, Utf8},
    LocaleCase{"zh_XX.UTF-8", Utf8, Utf8},
    LocaleCase{"C.UTF-8", Utf8, Utf8},
    LocaleCase{"C", Ascii, Utf8},
    LocaleCase{"POSIX", Ascii, Utf8},
    // A legacy codeset is taken as it is; one that ICU lacks is not.
    LocaleCase{"zh_CN.GBK", "GBK", "GBK"},
    LocaleCase{"zh_CN.GB18030", "GB18030", "GB18030"},
    LocaleCase{"en_US.ISO-8859-1", "ISO-8859-1", "ISO-8859-1"},
    LocaleCase{"de_DE@euro", "ISO-8859-15", "ISO-8859-15"},
    LocaleCase{"ja_JP.EUC-JP", "EUC-JP", "EUC-JP"},
    LocaleCase{"tg_TJ", "KOI8-T", "windows-1251"},
    LocaleCase{"en_US", "", "windows-1252"}),
    [](const auto& info) {
        std::string name = info.param.locale;
        std::replace_if(name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
        return name;
    });

}  // namespace
}  // namespace lorvane
