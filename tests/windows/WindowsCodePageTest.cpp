// The code-page backend on Windows' own conversions, run under Wine.

#include "core/HexConversion.h"
#include "core/NarrowCodePage.h"
#include "core/detail/CodePageBackend.h"
#include "tests/core/ReferenceConversion.h"
#include "tests/core/TestBytes.h"
#include "tests/core/TestCodePage.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <iterator>
#include <string>
#include <string_view>

namespace lorvane {
namespace {

using detail::CodePageKind;
using test::Bytes;
using test::CodePage;
using test::Hex;

// By number, bare or after windows-, cp or ibm, or by name; names compare by
// their letters and digits, whatever their case. The name is kept as given.
TEST(WindowsCodePage, OpensCodePagesByNumberAndByName)
{
    const struct {
        const char* name;
        const char* sameAs;
    } named[] = {
        // clang-format off
        {"windows-1251", "windows-1251"},  {"1251", "windows-1251"},       {"CP1251", "windows-1251"},
        {"windows--1251", "windows-1251"}, {"ibm866", "windows-866"},      {"UTF-8", "UTF-8"},
        {"utf8", "UTF-8"},                 {"GBK", "windows-936"},         {"gb2312", "windows-936"},
        {"Shift_JIS", "windows-932"},      {"Big5", "windows-950"},        {"KOI8-R", "windows-20866"},
        {"ISO-8859-1", "windows-28591"},   {"latin1", "windows-28591"},    {"ISO_8859-15", "windows-28605"},
        {"US-ASCII", "windows-20127"},     {"ANSI_X3.4-1968", "windows-20127"}, {"EUC-JP", "windows-20932"},
        // clang-format on
    };
    // Characters that the code pages compared write differently.
    const std::u16string probe = u"\x041F\x4E2D\x00E9\x20AC\x30A2";
    for (const auto& c : named) {
        const auto opened = NarrowCodePage::Open(c.name);
        ASSERT_TRUE(opened.has_value()) << c.name;
        EXPECT_EQ(opened->Name(), c.name);
        EXPECT_EQ(Hex(opened->FromWide(probe)), Hex(CodePage(c.sameAs).FromWide(probe))) << c.name;
    }
    // The values that stand for the ANSI and the thread's code page, UTF-16,
    // which Windows does not convert to, and names that are no code page's.
    for (const char* name : {"", "windows-", "windows-0", "windows-3", "windows-1200", "windows-99999", "windows-1252x",
                             "windows-4294968548", "cp", "1252.5", "UTF-16", "klingon-1", "-"})
        EXPECT_FALSE(NarrowCodePage::Open(name).has_value()) << name;
}

TEST(WindowsCodePage, OnlyCodePagesOfOneAndTwoByteCharactersHaveATable)
{
    const struct {
        const char* name;
        CodePageKind kind;
    } cases[] = {
        {"UTF-8", CodePageKind::Utf8},
        {"windows-1252", CodePageKind::SingleOrDoubleByte},
        {"windows-936", CodePageKind::SingleOrDoubleByte},
        {"windows-932", CodePageKind::SingleOrDoubleByte},
        {"windows-65000", CodePageKind::Other},  // UTF-7, five bytes a character
    };
    for (const auto& c : cases) EXPECT_EQ(test::ReferenceBackend(c.name).Kind(), c.kind) << c.name;
}

// Without flags: a look-alike where Windows has one, else the default
// character; each unit on its own, zero units and surrogates included.
TEST(WindowsCodePage, ConvertsAsWideCharToMultiByteWithoutFlags)
{
    const struct {
        const char* codePage;
        std::u16string wide;
        const char* narrow;
    } cases[] = {
        {"windows-1252", u"\x0100", "41"},
        {"windows-1252", u"\x4E2D", "3F"},
        {"windows-1252", u"\x20AC\x00E9", "80 E9"},
        {"windows-936", u"\x4E2D\x00E9", "D6 D0 A8 A6"},
        {"windows-936", std::u16string(u"\0A\0\x4E2D", 4), "00 41 00 D6 D0"},
        {"windows-1251", u"\x041F\x0100", "CF 41"},
        {"windows-1252", u"\xD800\xDC00", "3F 3F"},
        {"windows-1252", u"\xDC00" "A", "3F 41"},
    };
    for (const auto& c : cases) {
        const auto codePage = CodePage(c.codePage);
        EXPECT_EQ(Hex(codePage.FromWide(c.wide)), Hex(Bytes(c.narrow))) << c.codePage;
        EXPECT_EQ(Hex(test::ReferenceBackend(c.codePage).FromWide(c.wide)), Hex(Bytes(c.narrow))) << c.codePage;
    }
}

// A four-byte form is one character, its surrogate pair converted as
// WideCharToMultiByte converts the pair in a text.
TEST(WindowsCodePage, FourByteFormsConvertAsTheirSurrogatePairs)
{
    const wchar_t text[] = L"Hi,\xD83D\xDE00 \xDBFF\xDFFF";
    for (const char* name : {"windows-1252", "windows-936", "windows-932", "UTF-8"}) {
        const auto codePage = CodePage(name);
        const std::string expected = codePage.FromWide(reinterpret_cast<const char16_t*>(text));
        char system[64];
        const UINT number = std::string_view(name) == "UTF-8" ? CP_UTF8 : std::stoul(std::string(name).substr(8));
        const int length = WideCharToMultiByte(number, 0, text, static_cast<int>(std::size(text)) - 1, system,
                                               sizeof system, nullptr, nullptr);
        EXPECT_EQ(Hex(expected), Hex(std::string(system, length))) << name;
        EXPECT_EQ(Hex(ConvertHexText("48 69 2C F0 9F 98 80 20 F4 8F BF BF", codePage).Utf8Text), Hex(expected)) << name;
    }
}

TEST(WindowsCodePage, ReadsNarrowTextPastZeroBytes)
{
    EXPECT_EQ(CodePage("windows-936").ToWide(Bytes("D6 D0 00 41")), std::u16string(u"\x4E2D\0A", 3));
    EXPECT_EQ(CodePage("windows-936").ToWide(""), u"");
}

// Sets the thread's locale for one test, and puts the old one back.
class ThreadLocale : public testing::Test {
protected:
    void TearDown() override { SetThreadLocale(m_saved); }

private:
    LCID m_saved = GetThreadLocale();
};

// The ANSI code page is the thread locale's, the one CP_THREAD_ACP converts
// with: named by its number, and converting as CP_THREAD_ACP does. A locale
// of Unicode alone has none of its own (Windows then takes the system's,
// Wine UTF-8).
TEST_F(ThreadLocale, AnsiCodePageIsTheThreadLocales)
{
    const struct {
        LANGID language;
        const char* codePage;
    } cases[] = {
        {MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA), "windows-1251"},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), "windows-936"},
        {MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), "windows-932"},
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), "windows-1252"},
        {MAKELANGID(LANG_HINDI, SUBLANG_HINDI_INDIA), nullptr},
    };
    const wchar_t sample[] = L"\x041F\x4E2D\x00E9\x3042\x0100";
    for (const auto& c : cases) {
        ASSERT_TRUE(SetThreadLocale(MAKELCID(c.language, SORT_DEFAULT)));
        const NarrowCodePage codePage = NarrowCodePage::AnsiOfLocale();
        if (c.codePage) {
            EXPECT_EQ(codePage.Name(), c.codePage);
        }

        char threadAnsi[32];
        const int length = WideCharToMultiByte(CP_THREAD_ACP, 0, sample, 5, threadAnsi, sizeof threadAnsi, nullptr,
                                               nullptr);
        EXPECT_EQ(Hex(codePage.FromWide(reinterpret_cast<const char16_t*>(sample))), Hex(std::string(threadAnsi, length)))
            << codePage.Name();
    }
}

}  // namespace
}  // namespace lorvane
