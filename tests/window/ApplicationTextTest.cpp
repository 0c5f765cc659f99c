/*
 * Checks the functions that derive the application's title from its path, end its messages with a
 * full stop and word its about text. The first two run over tables of cases that pair an input
 * with the expected text. A case's name becomes part of its test's name, so it must be unique in
 * its table and hold only letters, digits and underscores.
 */
#include "window/ApplicationText.h"

#include "res/Version.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lorvane::window;

// Lowers A to Z and leaves other characters alone, so the expected titles do not depend on a
// locale. It is handed to ApplicationTitleFromPath as the lower-casing to use.
std::u16string AsciiLowerCase(std::u16string_view text)
{
    std::u16string lower(text);
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z') c += u'a' - u'A';
    return lower;
}

struct TitleCase {
    const char* name;
    std::u16string path;
    std::u16string title;
};

class Title : public testing::TestWithParam<TitleCase> {};

// For example, "/opt/LORVANE.EXE" loses its folder, is cut to "LORVANE" and keeps its "L" while
// the rest is lowered: "Lorvane". The first character is never raised, so "lORVANE" gives
// "lorvane", and a name that starts with a full stop gives an empty title.
TEST_P(Title, IsTheFileNameCutBeforeItsFirstFullStopInLowerCaseButItsFirstCharacter)
{
    EXPECT_EQ(ApplicationTitleFromPath(GetParam().path, AsciiLowerCase), GetParam().title);
}

// A backslash parts folders on Windows only; elsewhere it belongs to the file name, so "A\B.exe"
// gives "A\b".
INSTANTIATE_TEST_SUITE_P(ApplicationText, Title,
                         testing::Values(TitleCase{"upper_case", u"/opt/LORVANE.EXE", u"Lorvane"},
                                         TitleCase{"first_full_stop", u"/usr/bin/hex.view.exe", u"hex"},
                                         TitleCase{"no_full_stop", u"/usr/bin/lorvane", u"lorvane"},
                                         TitleCase{"first_letter_kept", u"/x/lORVANE", u"lorvane"},
                                         TitleCase{"folder_with_dots", u"/a.b/Tool.exe", u"Tool"},
                                         TitleCase{"no_folder", u"Lorvane", u"Lorvane"},
                                         TitleCase{"starts_with_a_full_stop", u"/x/.hidden", u""},
#ifdef _WIN32
                                         TitleCase{"windows_folders", u"C:\\Program Files\\LORVANE.EXE", u"Lorvane"}
#else
                                         TitleCase{"backslash_in_a_file_name", u"/x/A\\B.exe", u"A\\b"}
#endif
                                         ),
                         [](const auto& info) { return std::string(info.param.name); });

struct FullStopCase {
    const char* name;
    std::u16string message;
    std::u16string shown;
};

class FullStop : public testing::TestWithParam<FullStopCase> {};

// The rule goes by character code, not by punctuation: "/" is 0x2F, just above the full stop's
// 0x2E, and gets one, while "-" at 0x2D does not. So "Why?" becomes "Why?." but "Stop!" stays, as
// does an empty message.
TEST_P(FullStop, IsAppendedAfterALastCharacterThatSortsAfterIt)
{
    EXPECT_EQ(WithFullStop(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(ApplicationText, FullStop,
                         testing::Values(FullStopCase{"letter", u"Cannot open clipboard", u"Cannot open clipboard."},
                                         FullStopCase{"digit", u"Error 5", u"Error 5."},
                                         FullStopCase{"question_mark", u"Why?", u"Why?."},
                                         FullStopCase{"colon", u"Failed:", u"Failed:."},
                                         FullStopCase{"slash", u"a/", u"a/."},
                                         FullStopCase{"full_stop", u"Done.", u"Done."},
                                         FullStopCase{"exclamation", u"Stop!", u"Stop!"},
                                         FullStopCase{"comma", u"a,", u"a,"},
                                         FullStopCase{"parenthesis", u"(a)", u"(a)"},
                                         FullStopCase{"hyphen", u"a-", u"a-"},
                                         FullStopCase{"space", u"a ", u"a "},
                                         FullStopCase{"empty", u"", u""},
                                         FullStopCase{"non_ascii", u"\u4E2D\u6587", u"\u4E2D\u6587."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ApplicationText, AboutTextHasThreeLinesAndNoTrailingBreak)
{
    EXPECT_EQ(AboutText(), LORVANE_PRODUCT_NAME " " LORVANE_PRODUCT_VERSION
                           " (Designed for Sniffer Pro/EtherPeek/OmniPeek)\r\n"
                           "Produced by " LORVANE_MAKER_EMAIL "\r\n"
                           "Welcome to visit " LORVANE_WEBSITE);
}

}  // namespace
