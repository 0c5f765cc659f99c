/*
 * Checks which names NarrowCodePage opens, what it writes for units a code page lacks, what it
 * reads from bytes that do not decode, and that its quick paths agree with the plain conversion.
 * Most tests get their code page from CodePage, which throws on an unknown name and so fails the
 * test with that name. The comparisons go through WideToNarrowText, which hands the whole text to
 * a separately opened backend of the same name. Results are compared as hex pairs, so that a
 * failure shows bytes that would not print.
 */
#include "core/NarrowCodePage.h"
#include "tests/core/ReferenceConversion.h"
#include "tests/core/TestBytes.h"
#include "tests/core/TestCodePage.h"

#include <gtest/gtest.h>

#include <random>

namespace lorvane {
namespace {

using test::Bytes;
using test::CodePage;
using test::Hex;

TEST(NarrowCodePage, OpensNamesIcuKnowsAndRefusesOthers)
{
    // Open is called directly here, without the Windows spellings of PlatformCodePageName, so it
    // must take these very names.
    for (const char* name : {"windows-1252", "windows-936", "UTF-8", "ISO-8859-1", "GBK", "ANSI_X3.4-1968"})
        EXPECT_TRUE(NarrowCodePage::Open(name).has_value()) << name;
    for (const char* name : {"", "no-such-code-page", "windows-99999"})
        EXPECT_FALSE(NarrowCodePage::Open(name).has_value()) << name;
}

// ICU's own substitute 0x1A must never stand for a unit the code page lacks.
TEST(NarrowCodePage, EveryBmpUnitBecomesSomethingOtherThanIcuSubstitute)
{
    for (const char* name : {"windows-1252", "windows-936", "ISO-8859-1", "US-ASCII"}) {
        const auto codePage = CodePage(name);
        // The surrogate halves are included: each is a text of one unit here and must give some
        // byte as well.
        for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
            const std::string narrow = codePage.FromWide(std::u16string(1, static_cast<char16_t>(unit)));
            ASSERT_FALSE(narrow.empty()) << name << " unit " << unit;
            // Unit 0x1A is itself a character of these code pages, so its own byte may be 1A.
            if (unit != 0x1A) {
                ASSERT_EQ(narrow.find('\x1A'), std::string::npos) << name << " unit " << unit;
            }
        }
    }
}

// A text and the bytes expected for it, written as hex pairs.
struct DefaultCharacterCase {
    const char* codePage;
    std::u16string wide;
    const char* narrow;
};

TEST(NarrowCodePage, UnmappableUnitsBecomeTheDefaultCharacter)
{
    // 3F is the question mark, and EF BF BD is U+FFFD in UTF-8. Literals are split before a B or
    // an A because those are hex digits, which the escape before them would otherwise take in.
    const DefaultCharacterCase cases[] = {
        {"windows-1252", u"\x4E2D", "3F"},
        {"windows-1252", u"\xD800", "3F"},
        {"windows-1252", u"A\x034F" "B", "41 3F 42"},
        {"windows-936", u"\x07FF", "3F"},
        {"windows-936", u"\xFFFF", "3F"},
        {"ISO-8859-1", u"\x20AC", "3F"},
        {"UTF-8", u"\xD800", "EF BF BD"},
        {"UTF-8", u"\xDC00" "A", "EF BF BD 41"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(CodePage(c.codePage).FromWide(c.wide)), Hex(Bytes(c.narrow))) << c.codePage;
}

TEST(NarrowCodePage, BytesThatDoNotDecodeShowAsReplacementCharacter)
{
    // In windows-936 D6 leads a two-byte character and 20 cannot follow it, so only D6 is replaced
    // and the space stays. A zero byte does not end the text, as the last row shows.
    const struct {
        const char* codePage;
        const char* narrow;
        std::u16string wide;
    } cases[] = {
        {"windows-1252", "41 81 E9", u"A\x0081\x00E9"},
        {"windows-936", "41 D6 20", u"A\xFFFD "},
        {"windows-936", "41 D6", u"A\xFFFD"},
        {"US-ASCII", "41 80", u"A\xFFFD"},
        {"UTF-8", "C3 41", u"\xFFFD" "A"},
        {"windows-936", "D6 D0 00 41", std::u16string(u"\x4E2D\0A", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(CodePage(c.codePage).ToWide(Bytes(c.narrow)), c.wide) << c.codePage;
}

// The UTF-8 target and ASCII text skip the backend; their results must be its.
TEST(NarrowCodePage, ShortcutsGiveTheBackendsResults)
{
    const auto utf8 = CodePage("UTF-8");
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
        // The A after each unit makes a high surrogate meet something other than its low half.
        const std::u16string wide{static_cast<char16_t>(unit), u'A'};
        ASSERT_EQ(Hex(utf8.FromWide(wide)), Hex(test::WideToNarrowText(wide, utf8))) << "unit " << unit;
    }
    // The fixed seed gives the same texts on every run, so the round number in a failure is enough
    // to find its text again.
    std::mt19937 random(2026);
    // Units on both sides of each change of length in UTF-8 (7F and 80, 7FF and 800), and the
    // edges of the surrogate ranges, so that pairs and lone halves both come up often.
    const char16_t pool[] = {u'A', u'\0', 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFF};
    for (int round = 0; round < 20000; ++round) {
        std::u16string wide(random() % 24, u' ');
        for (char16_t& unit : wide) unit = pool[random() % std::size(pool)];
        ASSERT_EQ(Hex(utf8.FromWide(wide)), Hex(test::WideToNarrowText(wide, utf8))) << round;
    }
    const std::u16string ascii = u"0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ\x01\x7F";
    for (const char* name : {"windows-1252", "windows-936", "ISO-8859-1"})
        EXPECT_EQ(CodePage(name).FromWide(ascii), std::string(ascii.begin(), ascii.end())) << name;
}

// The writers work on the stack up to what a conversion's RawText can give
// and on the heap beyond: at the edge and one past it, they agree.
TEST(NarrowCodePage, TextsAtAndPastAConversionsLengthGiveTheBackendsResults)
{
    const auto utf8 = CodePage("UTF-8");
    const auto cp936 = CodePage("windows-936");
    for (const std::size_t length : {3000, 3001}) {
        // Three bytes each in UTF-8, the most a unit of RawText can take.
        const std::u16string wide(length, u'\x4E2D');
        EXPECT_EQ(Hex(utf8.FromWide(wide)), Hex(test::WideToNarrowText(wide, utf8))) << length << " units";
        // As many bytes of UTF-8, rendered in two bytes each at most.
        const std::string text = std::string(length - 3, 'A') + "\xE4\xB8\xAD";
        // For a length of 3000 this is 2997 letters and one three-byte form: 3000 bytes of UTF-8,
        // but 2998 units.
        const std::u16string units = std::u16string(length - 3, u'A') + u'\x4E2D';
        EXPECT_EQ(Hex(cp936.FromLenientUtf8(text)), Hex(test::WideToNarrowText(units, cp936))) << length << " bytes";
    }
}

}  // namespace
}  // namespace lorvane
