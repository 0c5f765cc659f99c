// ConvertHexText's fused passes, block kernels and unit tables against the
// reference conversion, with every set of kernels the processor has.

#include "core/HexConversion.h"
#include "core/NarrowCodePage.h"
#include "core/NarrowText.h"
#include "core/detail/CodePageBackend.h"
#include "core/detail/HexStages.h"
#include "core/detail/UnitTable.h"
#include "core/detail/Utf8.h"
#include "tests/core/RandomDumps.h"
#include "tests/core/ReferenceConversion.h"
#include "tests/core/TestBytes.h"
#include "tests/core/TestCodePage.h"
#include "tests/core/TestKernels.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

namespace lorvane {
namespace {

using namespace detail;
using test::CodePage;
using test::Hex;
using test::NameOf;
using test::Repeat;
using test::WideUnitBuffer;

std::vector<NarrowCodePage> CodePages(std::initializer_list<const char*> names)
{
    std::vector<NarrowCodePage> codePages;
    for (const char* name : names) codePages.push_back(CodePage(name));
    return codePages;
}

std::vector<NarrowCodePage> TheCodePages() { return CodePages({"UTF-8", "windows-1252", "windows-936", "ISO-8859-1"}); }

// The bytes as a dump: upper-case pairs, each followed by a space.
std::string SpacedDump(std::string_view bytes) { return Hex(bytes) + ' '; }

// Fails naming the kernels and the code page where a result differs from the reference.
void ExpectReferenceResults(std::string_view input, const std::vector<NarrowCodePage>& codePages)
{
    for (const NarrowCodePage& codePage : codePages) {
        const HexConversion reference = test::ReferenceConversion(input, codePage);
        for (const Kernels kernels : test::SupportedKernels()) {
            const HexConversion result = ConvertHexText(input, codePage, kernels);
            ASSERT_EQ(Hex(result.RawText), Hex(reference.RawText)) << NameOf(kernels) << ", " << codePage.Name();
            ASSERT_EQ(Hex(result.Utf8Text), Hex(reference.Utf8Text)) << NameOf(kernels) << ", " << codePage.Name();
        }
    }
}

struct ShapeCase {
    const char* name;
    std::string input;
};

// A failing row is reported by its name rather than its bytes.
void PrintTo(const ShapeCase& row, std::ostream* out) { *out << row.name; }

class Shapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, GiveTheReferenceResults) { ExpectReferenceResults(GetParam().input, TheCodePages()); }

const std::string Greeting = "48 65 6C 6C 6F 20 E4 B8 AD E6 96 87 20 C3 A9 74 C3 A9 20 ";

INSTANTIATE_TEST_SUITE_P(Differential, Shapes, testing::Values(
    ShapeCase{"OneSpacedBlock", Repeat("4a ", 48)},
    ShapeCase{"OneSpacedBlockWithoutItsLastSpace", Repeat("4a ", 47)},
    ShapeCase{"TwoSpacedBlocks", Repeat("6F ", 96)},
    ShapeCase{"TwoSpacedBlocksAndOneMore", Repeat("6f ", 97)},
    ShapeCase{"SpacedLineBreakAfterSixteenPairs", Repeat(Repeat("41 ", 47) + "\r\n", 49 * 40)},
    ShapeCase{"SpacedUtf8Greeting", Repeat(Greeting, 5999)},
    ShapeCase{"SpacedSixThousand", Repeat(Greeting, 6000)},
    ShapeCase{"SpacedSevenThousandCut", Repeat(Greeting, 7000)},
    ShapeCase{"OneBareBlock", Repeat("E4B8AD", 32)},
    ShapeCase{"TwoBareBlocksAndOneMore", Repeat("c3a9", 66)},
    ShapeCase{"BareSevenThousand", Repeat("41", 7000)},
    ShapeCase{"BareThenSpaced", Repeat("41", 64) + Repeat(" 42", 100)},
    ShapeCase{"SpacedThenBare", Repeat("41 ", 96) + Repeat("42", 100)},
    ShapeCase{"DoubleSpaces", Repeat("41  ", 400)},
    ShapeCase{"SpacesInsidePairs", Repeat("4 1 ", 400)},
    ShapeCase{"PairsOfPairs", Repeat("4142 ", 400)},
    ShapeCase{"ZeroByteInTheSecondBlock", Repeat("41 ", 60) + "00 " + Repeat("42 ", 60)},
    ShapeCase{"LeadingAndTrailingControls", "\r\n\t " + Repeat("C3 A9 ", 100) + "\r\n"},
    ShapeCase{"FourByteForms", Repeat("F0 9F 98 80 F4 8F BF BF 41 ", 200)},
    ShapeCase{"FourByteFormsThenAContinuation", Repeat("F0 9F 98 80 ", 100) + "80"},
    ShapeCase{"FourByteFormsOverlongAndBeyond", Repeat("F0 8F BF BF F0 80 80 80 ", 100) + "F4 90 80 80"},
    ShapeCase{"EncodedSurrogatePairs", Repeat("ED A0 80 ED B0 80 ", 50)},
    ShapeCase{"OverlongForms", Repeat("C0 80 E0 80 80 41 ", 50)},
    ShapeCase{"CutShortAtTheEnd", Repeat("E4 B8 AD ", 50) + "E4 B8"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs of ASCII of every length between other characters, at every distance
// from the end, where the table's pass copies ASCII in steps and takes the
// last bytes one by one; in EBCDIC too, where ASCII is not its own byte.
TEST(DifferentialUnitTable, AsciiRunsOfEveryLengthUpToTheEnd)
{
    const std::vector<NarrowCodePage> codePages = CodePages({"windows-936", "windows-1252", "ibm-037"});
    for (std::size_t run = 0; run <= 20; ++run) {
        for (std::size_t tail = 0; tail <= 20; ++tail) {
            const std::string text = "\xE4\xB8\xAD" + Repeat("Hello", run) + "\xC3\xA9" + Repeat("ab", tail);
            ExpectReferenceResults(SpacedDump(text), codePages);
            ExpectReferenceResults(SpacedDump(text + "\xE6\x96"), codePages);
            if (HasFatalFailure()) return;
        }
    }
}

// A bad character at each place of spaced and bare blocks ends decoding at
// its pair, as in the reference; so does a space too many or too few.
TEST(DifferentialBlockKernels, EndAtTheFirstCharacterOutOfShape)
{
    const std::vector<NarrowCodePage> codePages = CodePages({"UTF-8"});
    for (const std::string& dump : {Repeat("4a ", 3 * 70), Repeat("F0", 2 * 70)}) {
        for (std::size_t place = 0; place < dump.size(); ++place) {
            for (const char bad : {'g', 'G', ' ', '\r', '\0', '\xC1', '/', ':', '@', '`'}) {
                std::string input = dump;
                input[place] = bad;
                ExpectReferenceResults(input, codePages);
            }
            ExpectReferenceResults(std::string(dump).erase(place, 1), codePages);
            ExpectReferenceResults(std::string(dump).insert(place, 1, ' '), codePages);
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

// Texts of every length to beyond two of the search's widest runs (128
// bytes), starting at every place of a 32-byte block, without a zero byte
// and with one at each place, the last byte a zero too: each kernel keeps
// what the library's search keeps.
TEST(DifferentialZeroSearch, EndsAtTheFirstZeroWhereverItStands)
{
    constexpr std::size_t Starts = 32;
    constexpr std::size_t Longest = 300;
    std::string buffer = Repeat("\x80\xFF Hello", Starts + Longest);
    for (const Kernels kernels : test::SupportedKernels()) {
        for (std::size_t start = 0; start < Starts; ++start) {
            for (std::size_t length = 0; length <= Longest; ++length) {
                const std::string_view text(buffer.data() + start, length);
                ASSERT_EQ(UpToFirstZero(text, kernels).size(), length) << NameOf(kernels);
                for (std::size_t place = 0; place < length; ++place) {
                    char& zero = buffer[start + place];
                    char& last = buffer[start + length - 1];
                    const char keptZero = zero, keptLast = last;
                    zero = last = '\0';
                    ASSERT_EQ(UpToFirstZero(text, kernels).size(), place)
                        << NameOf(kernels) << ", start " << start << ", length " << length;
                    last = keptLast;
                    zero = keptZero;
                }
            }
        }
    }
}

TEST(ConvertHexText, RandomDumpsGiveTheReferenceResults)
{
    const std::vector<NarrowCodePage> codePages = TheCodePages();
    test::RandomDumps dumps;
    for (int round = 0; round < test::RandomDumps::Count; ++round) {
        ExpectReferenceResults(dumps.Next(), codePages);
        if (HasFatalFailure()) return;
    }
}

// The definition the vector checks are built to: strict exactly when the
// lenient reading, written back as UTF-8 by the platform, gives the bytes
// themselves.
bool RoundTrips(std::string_view bytes, const NarrowCodePage& utf8)
{
    const auto wide = test::ReferenceUtf8Units(bytes);
    return wide && test::WideToNarrowText(*wide, utf8) == bytes;
}

// The short forms a check can meet: every byte pair, three bytes from
// every lead with followers of each kind, and four from the leads F0 to FF
// with followers at the edges of their ranges.
std::vector<std::string> ShortForms()
{
    const char followers[] = {'\x00', '\x41', '\x7F', '\x80', '\x8F', '\x90', '\x9F', '\xA0', '\xBF',
                              '\xC0', '\xC2', '\xDF', '\xE0', '\xED', '\xEF', '\xF0', '\xF4', '\xFF'};
    const char fourByteFollowers[] = {'\x41', '\x80', '\x8F', '\x90', '\x9F', '\xA0', '\xBF', '\xC2', '\xF0'};
    std::vector<std::string> forms;
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) forms.push_back({static_cast<char>(first), static_cast<char>(second)});
        for (const char second : followers) {
            for (const char third : followers) forms.push_back({static_cast<char>(first), second, third});
        }
    }
    for (int first = 0xF0; first <= 0xFF; ++first) {
        for (const char second : fourByteFollowers) {
            for (const char third : fourByteFollowers) {
                for (const char fourth : fourByteFollowers) forms.push_back({static_cast<char>(first), second, third, fourth});
            }
        }
    }
    return forms;
}

TEST(StrictUtf8, ScalarCheckIsTheRoundTrip)
{
    const NarrowCodePage utf8 = CodePage("UTF-8");
    for (const std::string& form : ShortForms()) {
        for (const std::string& text : {form, form.substr(0, 1), "a" + form + "b"}) {
            if (text.find('\0') != std::string::npos) continue;  // RawText never holds one
            ASSERT_EQ(IsStrictUtf8(text, Kernels::Scalar), RoundTrips(text, utf8)) << Hex(text);
        }
    }
}

// Each form on both sides of a block's edge, cut short by the text's end, and
// followed by blocks of ASCII.
TEST(StrictUtf8, VectorChecksAgreeWithTheScalarOneAtEveryEdge)
{
    const std::string before = "a\xC3\xA9" + Repeat("b", 60);
    for (const Kernels kernels : test::SupportedKernels()) {
        for (const std::string& form : ShortForms()) {
            for (const std::size_t offset : {0, 14, 15, 30, 31, 47}) {
                const std::string text = before.substr(0, offset) + form;
                for (const std::string& probe : {text, text + "\xE4\xB8\xAD" + Repeat("c", 40), text + Repeat("d", 64)}) {
                    ASSERT_EQ(IsStrictUtf8(probe, kernels), IsStrictUtf8(probe, Kernels::Scalar))
                        << NameOf(kernels) << ": " << Hex(probe);
                }
            }
        }
    }
}

// The conversion's reading, with its blocks of ASCII, against the
// reference's byte by byte, on every short form at each place of a block.
TEST(LenientUtf8, ReadsAsTheReference)
{
    const std::string before = Repeat("ab", 40);
    for (const std::string& form : ShortForms()) {
        for (const std::size_t offset : {0, 15, 16, 31}) {
            const std::string text = before.substr(0, offset) + form + Repeat("cd", 20);
            WideUnitBuffer units;
            const auto read = DecodeUtf8Units(text, units);
            const auto reference = test::ReferenceUtf8Units(text);
            ASSERT_EQ(read.has_value(), reference.has_value()) << Hex(text);
            if (read) {
                ASSERT_EQ(std::u16string(*read), *reference) << Hex(text);
            }
        }
    }
}

// Units in runs of 32, so that the tables meet every block of units; a unit
// with no plain entry sends its run to the backend, which the reference uses
// too.
std::vector<std::u16string> UnitRuns()
{
    std::vector<std::u16string> runs;
    for (unsigned first = 0; first <= 0xFFFF; first += 32) {
        std::u16string run;
        for (unsigned unit = first; unit < first + 32; ++unit) run.push_back(static_cast<char16_t>(unit));
        runs.push_back(run);
    }
    return runs;
}

TEST(DifferentialUnitTable, EveryUnitConvertsAsTheBackendConvertsIt)
{
    const NarrowCodePage utf8 = CodePage("UTF-8");
    for (const char* name : {"windows-1252", "windows-936", "ISO-8859-1", "US-ASCII", "Shift_JIS", "windows-1258", "ibm-037"}) {
        const NarrowCodePage codePage = CodePage(name);
        ASSERT_EQ(test::ReferenceBackend(name).Kind(), CodePageKind::SingleOrDoubleByte) << name;
        for (const std::u16string& run : UnitRuns()) {
            ASSERT_EQ(Hex(codePage.FromWide(run)), Hex(test::WideToNarrowText(run, codePage))) << name << " from " << int(run[0]);
            // Without zero, which would end RawText, and surrogates, which have no
            // entry, the run takes the one-pass way.
            std::u16string strict;
            for (const char16_t unit : run) {
                if (unit != 0 && (unit < 0xD800 || unit > 0xDFFF)) strict.push_back(unit);
            }
            const std::string input = SpacedDump(utf8.FromWide(strict));
            ASSERT_EQ(Hex(ConvertHexText(input, codePage).Utf8Text), Hex(test::ReferenceConversion(input, codePage).Utf8Text))
                << name << " from " << int(run[0]);
        }
    }
}

// A double-byte code page in which U+304B may join the mark after it into
// one character, as ibm-16684 does: that unit has no plain entry. It counts
// what the table asks of it.
class JoiningCodePage final : public CodePageBackend {
public:
    CodePageKind Kind() const override { return CodePageKind::SingleOrDoubleByte; }
    std::string FromWide(std::u16string_view) const override { return {}; }
    std::u16string ToWide(std::string_view) const override { return {}; }

    UnitBytes BytesOfUnit(char16_t unit) const override
    {
        ++asked[unit];
        if (unit >= 0xD800 && unit <= 0xDFFF) ADD_FAILURE() << "asked for the surrogate " << int(unit);
        if (unit == 0x304B) return {};
        if (unit < 0x80) return {1, {static_cast<std::uint8_t>(unit)}};
        return {2, {0x82, static_cast<std::uint8_t>(0x40 + (unit & 0x3F))}};
    }

    mutable std::map<char16_t, int> asked;
};

TEST(DifferentialUnitTable, UnitsWithoutPlainEntryLeaveTheTextToTheBackend)
{
    const JoiningCodePage backend;
    UnitTable table(backend, true);
    EXPECT_FALSE(table.Render(u"\x304B\x309A").has_value());
    EXPECT_FALSE(table.RenderUtf8("\xE3\x81\x8B").has_value());
    EXPECT_FALSE(table.Render(u"A\xD800\xDC00").has_value());
    EXPECT_EQ(table.Render(u"A\x309A"), "A\x82Z");
    EXPECT_EQ(table.RenderUtf8("A\xE3\x82\x9A"), "A\x82Z");
    for (const auto& [unit, times] : backend.asked) ASSERT_EQ(times, 1) << "unit " << int(unit);
}

// Stateful and multi-byte encodings have no table and go to the backend whole.
TEST(DifferentialUnitTable, OnlyStatelessSingleAndDoubleByteCodePagesHaveOne)
{
    for (const char* name : {"UTF-8", "UTF-16BE", "GB18030", "ISO-2022-JP", "ibm-930", "EUC-JP"}) {
        EXPECT_NE(test::ReferenceBackend(name).Kind(), CodePageKind::SingleOrDoubleByte) << name;
        const std::string input = SpacedDump("A\xE4\xB8\xAD\xC3\xA9\xE3\x81\x8B");
        const NarrowCodePage codePage = CodePage(name);
        EXPECT_EQ(Hex(ConvertHexText(input, codePage).Utf8Text), Hex(test::ReferenceConversion(input, codePage).Utf8Text)) << name;
    }
}

}  // namespace
}  // namespace lorvane
