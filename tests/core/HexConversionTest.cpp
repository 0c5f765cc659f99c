/*
 * Takes hex text through normalising and decoding, each by itself and both together, and compares
 * the bytes with expected ones. Normalising cuts the text to MaxInputChars, trims its ends if it
 * was shorter than that, drops spaces and lower-cases letters; decoding then turns pairs into
 * bytes up to the first pair that is not two hex digits. The order matters, as the cut counts
 * spaces and line breaks that would have gone later. The tests of long runs repeat their checks
 * with every supported set of kernels, which must all agree.
 */
#include "core/HexConversion.h"
#include "core/NarrowCodePage.h"
#include "core/detail/HexStages.h"
#include "tests/core/ReferenceConversion.h"
#include "tests/core/TestBytes.h"
#include "tests/core/TestCodePage.h"
#include "tests/core/TestKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace lorvane {
namespace {

using namespace detail;
using test::Bytes;
using test::CodePage;
using test::DecodeHexPairs;
using test::Hex;
using test::NormalizeHexText;
using test::Repeat;

// The bytes that normalising and decoding `input` leave at the start of the
// buffer, checking that everything after them stayed zero.
std::string DecodedPrefix(std::string_view input, std::size_t expectedLength)
{
    DecodeBuffer buffer;
    // The check below takes a zero for a byte that was not written, so the buffer needs known
    // content first.
    buffer.fill(0);
    DecodeHexPairs(NormalizeHexText(input).View(), buffer);
    EXPECT_TRUE(std::all_of(buffer.begin() + expectedLength, buffer.end(), [](auto b) { return b == 0; }))
        << "bytes beyond the decoded ones were written";
    return {reinterpret_cast<const char*>(buffer.data()), expectedLength};
}

struct DecodeCase {
    const char* name;
    const char* input;
    const char* decoded;  // hex pairs
};

// A failing row is reported by its name rather than its bytes.
void PrintTo(const DecodeCase& row, std::ostream* out) { *out << row.name; }

class DecodeTable : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, DecodesTheLeadingRunOfWholePairs)
{
    const DecodeCase& row = GetParam();
    const std::string expected = Bytes(row.decoded);
    EXPECT_EQ(Hex(DecodedPrefix(row.input, expected.size())), Hex(expected)) << "input: " << Hex(row.input);
    // DecodeHexText gives a result with a length of its own, so this also notices surplus zero
    // bytes, which look like untouched ones in the buffer.
    EXPECT_EQ(Hex(DecodeHexText(row.input)), Hex(expected)) << "input: " << Hex(row.input);
}

// Spaces go before pairs are formed, so "4 14 2" is 4142 and gives 41 42. Other separators stay
// and end decoding: "0000: 45 00" gives the two zero bytes of its offset and stops at the colon. A
// digit without a partner is dropped, as in "414".
INSTANTIATE_TEST_SUITE_P(Inputs, DecodeTable, testing::Values(
    DecodeCase{"SpacedUpperCase", "48 65 6C 6C 6F", "48 65 6C 6C 6F"},
    DecodeCase{"UnspacedUpperCase", "E4B8AD", "E4 B8 AD"},
    DecodeCase{"SpacedLowerCase", "e4 b8 ad", "E4 B8 AD"},
    DecodeCase{"SpaceInsideAPair", "4 14 2", "41 42"},
    DecodeCase{"OddLastDigitIgnored", "414", "41"},
    DecodeCase{"LineBreakEndsDecoding", "41 42\r\n43 44", "41 42"},
    DecodeCase{"OddLineBreakPair", "414\r\n42", "41"},
    DecodeCase{"OuterLineBreaksTrimmed", "\r\n41 42\r\n", "41 42"},
    DecodeCase{"TabEndsDecoding", "41\t42", "41"},
    DecodeCase{"ColonEndsDecoding", "41:42", "41"},
    DecodeCase{"NonDigitInFirstPair", "4g41", ""},
    DecodeCase{"OffsetColumn", "0000: 45 00", "00 00"},
    DecodeCase{"ZeroByteDecodedLikeAnyOther", "41 00 42 43", "41 00 42 43"},
    DecodeCase{"Empty", "", ""},
    DecodeCase{"OnlySpaces", "     ", ""},
    DecodeCase{"OnlyLineBreaks", "\r\n\r\n", ""},
    DecodeCase{"SingleDigit", "4", ""},
    DecodeCase{"DoubleByteCharacter", "41 \xD6\xD0 42", "41"},
    DecodeCase{"HighByteInsideAPair", "41 4\xC1 42", "41"},
    DecodeCase{"HighByteAtTheEndNotTrimmed", "41 42\xAD", "41 42"},
    DecodeCase{"TwoHighBytes", "41 \xC1\xC1", "41"},
    DecodeCase{"ByteOrderMarkIsNoText", "\xEF\xBB\xBF" "48 65", "48 65"},
    DecodeCase{"ByteOrderMarkBeforeLineBreaks", "\xEF\xBB\xBF\r\n48 65", "48 65"},
    DecodeCase{"ByteOrderMarkOnlyAtTheStart", " \xEF\xBB\xBF" "48 65", ""},
    DecodeCase{"ByteOrderMarkCutShort", "\xEF\xBB" "48 65", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeTableZero, ZeroCharacterEndsDecoding)
{
    // The length is passed because a C string would end at the zero. The first text has 8
    // characters and loses its spaces, so its second pair is a 4 and the zero. The literal in the
    // next line is split because "\042" would be one octal escape.
    EXPECT_EQ(Hex(DecodedPrefix(std::string("41 4\0 42", 8), 1)), "41");
    EXPECT_EQ(Hex(DecodedPrefix(std::string("41\0" "42", 5), 1)), "41");
    EXPECT_EQ(Hex(DecodeHexText(std::string("41 4\0 42", 8))), "41");
}

// Long runs go through whole blocks at a time: a bad character anywhere in
// them must still end decoding exactly at its pair.
TEST(DecodeHexPairs, StopsAtTheFirstBadCharacterInLongRuns)
{
    for (const Kernels kernels : test::SupportedKernels()) {
        for (const char* pair : {"4a", "4A", "f0", "F0"}) {
            // Repeat's second argument is the length in characters: 80 digits, thus 40 bytes.
            const std::string run = Repeat(pair, 80);
            DecodeBuffer whole{};
            DecodeHexPairs(run, whole, kernels);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(whole.data()), 41), std::string(40, Bytes(pair)[0]) + '\0');
            for (std::size_t bad = 0; bad < run.size(); ++bad) {
                // Each of these lies close to a digit: ':' follows '9', '@' and '`' come just
                // before 'A' and 'a', 'g' follows 'f', and 0xC1 is 'A' with the high bit set. The
                // space counts as bad too, since this text has not been normalised.
                for (const char c : {'g', ' ', '\0', '\xC1', ':', '@', '`'}) {
                    std::string text = run;
                    text[bad] = c;
                    DecodeBuffer buffer{};
                    DecodeHexPairs(text, buffer, kernels);
                    // A bad character spoils its whole pair, whichever half it is in: at 36 or 37
                    // it leaves 18 bytes, and the next byte has to be zero still.
                    const std::size_t pairs = bad / 2;
                    ASSERT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), pairs + 1),
                              std::string(pairs, Bytes(pair)[0]) + '\0')
                        << test::NameOf(kernels) << ": " << pair << " with " << int(c) << " at " << bad;
                }
            }
        }
    }
}

TEST(NormalizeHexText, SpacesAnywhereInLongRuns)
{
    for (const Kernels kernels : test::SupportedKernels()) {
        for (std::size_t gap = 1; gap < 40; ++gap) {
            std::string input;
            std::string expected;
            // Stopping at 5000 keeps the input below the 6000 characters at which it would no
            // longer be trimmed. One to three spaces follow every gap-th digit, so they fall at
            // changing places in a block.
            for (int i = 0; input.size() < 5000; ++i) {
                const char c = "0A1b2C3d"[i % 8];
                input.push_back(c);
                expected.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c);
                if (i % gap == 0) input.append(i % 3 + 1, ' ');
            }
            input.push_back('9');
            expected.push_back('9');
            ASSERT_EQ(NormalizeHexText(input, kernels).View(), expected) << test::NameOf(kernels) << ": gap " << gap;
        }
    }
}

TEST(HexDigitValue, EveryByteValue)
{
    constexpr std::string_view lower = "0123456789abcdef";
    constexpr std::string_view upper = "0123456789ABCDEF";
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const auto inLower = lower.find(c);
        const auto inUpper = upper.find(c);
        const int expected = inLower != std::string_view::npos   ? static_cast<int>(inLower)
                             : inUpper != std::string_view::npos ? static_cast<int>(inUpper)
                                                                 : NotHexDigit;
        // Indexed by b and not by c, which is negative from 0x80 on where char is signed.
        EXPECT_EQ(HexDigitValue[b], expected) << "byte " << b;
    }
}

TEST(NormalizeHexText, TrimsAndLowerCasesEveryByteValueByItsCode)
{
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const char lowered = (b >= 'A' && b <= 'Z') ? static_cast<char>(b + 0x20) : c;
        // Codes up to 0x20 are trimmed at both ends, so a tab on each side of A leaves "a". From
        // 0x21 on they stay, and those above 0x7F are not changed by any locale.
        const std::string kept = b <= 0x20 ? "" : std::string(1, lowered);
        EXPECT_EQ(Hex(NormalizeHexText(std::string{c, 'A', c}).View()), Hex(kept + "a" + kept)) << "byte " << b;
    }
}

TEST(NormalizeHexText, RemovesOnlyTheSpace)
{
    EXPECT_EQ(NormalizeHexText(" 4 1\t4\r2\n4\v3 ").View(), "41\t4\r2\n4\v3");
}

TEST(NormalizeHexText, LongInputIsCutLowerCasedAndNotTrimmed)
{
    const std::string input = "\r\n" + Repeat("AB", 6998);
    // Kept in a variable because the view taken from it is used in several statements and does not
    // own its characters.
    const NormalizedHexText normalizedText = NormalizeHexText(input);
    const std::string_view normalized = normalizedText.View();
    ASSERT_EQ(normalized.size(), MaxInputChars);
    EXPECT_EQ(normalized.substr(0, 4), "\r\nab");
    EXPECT_EQ(normalized.find('A'), std::string_view::npos);
}

struct LimitCase {
    const char* name;
    std::string input;
    std::string decoded;
};

// A failing row is reported by its name rather than its bytes.
void PrintTo(const LimitCase& row, std::ostream* out) { *out << row.name; }

class Limits : public testing::TestWithParam<LimitCase> {};

TEST_P(Limits, DecodeAsTheLengthRuleSays)
{
    const auto& limit = GetParam();
    EXPECT_EQ(DecodedPrefix(limit.input, limit.decoded.size()), limit.decoded);
    // The same length rule has to hold for the whole conversion, not just for the two stages
    // called above.
    EXPECT_EQ(ConvertHexText(limit.input, CodePage("UTF-8")).RawText, limit.decoded);
}

// The rule turns at 6000 characters, counted before anything is removed. "\r\n" and 5997 digits
// make 5999, so the line break is trimmed and 2998 pairs remain, with one digit over. One digit
// more makes 6000, the line break stays and ends decoding at once. 7500 characters of "41 " are
// cut to 6000, which is 2000 groups of three and so 2000 bytes.
INSTANTIATE_TEST_SUITE_P(Lengths, Limits, testing::Values(
    LimitCase{"Length5999IsTrimmed", "\r\n" + Repeat("41", 5997), std::string(2998, 'A')},
    LimitCase{"Length6000IsNotTrimmed", "\r\n" + Repeat("41", 5998), ""},
    LimitCase{"Length6000IsTakenWhole", Repeat("41", 6000), std::string(3000, 'A')},
    LimitCase{"ByteOrderMarkCountsTowardsTheLength", "\xEF\xBB\xBF\r\n" + Repeat("41", 5995), ""},
    LimitCase{"ByteOrderMarkIn5999IsTrimmed", "\xEF\xBB\xBF\r\n" + Repeat("41", 5994), std::string(2997, 'A')},
    LimitCase{"Unspaced7000GiveThe3000Bytes", Repeat("41", 7000), std::string(3000, 'A')},
    LimitCase{"Spaced7500AreCutBeforeSpacesGo", Repeat("41 ", 7500), std::string(2000, 'A')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvertHexText, SameInputSameResult)
{
    // Both conversions share this code page object, so anything the first one left behind in it
    // could show in the second.
    const auto codePage = CodePage("windows-936");
    const std::string input = "E4 B8 AD 41 C3 A9";
    const HexConversion first = ConvertHexText(input, codePage);
    const HexConversion second = ConvertHexText(input, codePage);
    EXPECT_EQ(first.RawText, second.RawText);
    EXPECT_EQ(first.Utf8Text, second.Utf8Text);
    // The input is three characters in UTF-8: E4 B8 AD becomes D6 D0 in windows-936, 41 stays, and
    // C3 A9 becomes A8 A6.
    EXPECT_EQ(Hex(first.Utf8Text), "D6 D0 41 A8 A6");
}

}  // namespace
}  // namespace lorvane
