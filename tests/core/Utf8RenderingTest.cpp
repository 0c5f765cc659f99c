/*
 * Checks the lenient UTF-8 reading and the texts made from it, mainly through a table of short
 * byte sequences. Each row's raw bytes go through DecodeUtf8Units and the tests' own reference
 * reading, which must both give the row's units or both fail. The row's hex pairs then go through
 * ConvertHexText, and the bytes they stand for through RenderBytes, in three code pages; both must
 * give the same RawText and Utf8Text. RawText ends before the first zero byte, and a failed
 * reading leaves Utf8Text empty but RawText intact. Separate tests cover a text of 3000 bytes and
 * zero units in FromWide.
 */
#include "core/HexConversion.h"
#include "core/NarrowCodePage.h"
#include "core/detail/Utf8.h"
#include "tests/core/ReferenceConversion.h"
#include "tests/core/TestBytes.h"
#include "tests/core/TestCodePage.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace lorvane {
namespace {

using namespace detail;
using test::Bytes;
using test::CodePage;
using test::Hex;
using test::WideUnitBuffer;

// A null pointer, to keep a failed reading apart from "", which is a reading that succeeds with no
// units.
constexpr const char* Failed = nullptr;

// A character beyond U+FFFF, which none of the legacy code pages has: ICU
// writes its surrogate pair as one default character, Windows each unit.
#ifdef _WIN32
#define PAIR_IN_LEGACY "3F 3F"
#else
// A macro rather than a constant, because the rows join it to neighbouring string literals, as in
// "48 69 2C " PAIR_IN_LEGACY.
#define PAIR_IN_LEGACY "3F"
#endif

// One row of the table. The byte columns are hex pairs, the units groups of four digits. Where
// units is Failed, the three text columns are empty.
struct RenderingCase {
    const char* name;
    const char* decoded;   // the hex pairs given to the conversion
    // Differs from decoded only where a zero byte ends the text: 41 00 42 43 leaves 41.
    const char* raw;       // RawText as hex pairs
    const char* units;     // UTF-16 units as hex, or Failed
    const char* cp1252;    // Utf8Text in windows-1252
    const char* cp936;     // Utf8Text in windows-936
    const char* utf8;      // Utf8Text in UTF-8
};

// A failing row is reported by its name rather than its bytes.
void PrintTo(const RenderingCase& row, std::ostream* out) { *out << row.name; }

// Writes units in the form of the table's units column: four upper-case digits each, a space
// between them, and an empty string for no units.
std::string UnitsHex(std::u16string_view units)
{
    std::string hex;
    // Room enough for any unit: at most four digits, FFFF, and the closing zero.
    char unit[6];
    for (const char16_t u : units) {
        std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(u));
        if (!hex.empty()) hex.push_back(' ');
        hex.append(unit);
    }
    return hex;
}

class RenderingTable : public testing::TestWithParam<RenderingCase> {};

TEST_P(RenderingTable, RawUnitsAndUtf8TextInEachCodePage)
{
    const RenderingCase& row = GetParam();
    const std::string raw = Bytes(row.raw);

    // The conversion's reading, and the tests' reference reading.
    WideUnitBuffer buffer;
    const auto units = DecodeUtf8Units(raw, buffer);
    // Owns its units, and the loop below only views them, so it has to outlive that loop.
    const auto reference = test::ReferenceUtf8Units(raw);
    // Both readings are brought to an optional view, since the elements of a braced list must have
    // one type.
    for (const auto& read : {units, reference ? std::optional<std::u16string_view>(*reference) : std::nullopt}) {
        // Compares pointers, not text. The message may dereference read because it is built only
        // when the expectation fails, which is when read has a value.
        if (row.units == Failed)
            EXPECT_FALSE(read.has_value()) << "units: " << UnitsHex(*read);
        else
            EXPECT_EQ(read ? UnitsHex(*read) : "failure", row.units);
    }

    // A row that fails to read expects an empty Utf8Text in all three code pages, not the part
    // read before the failure.
    for (const auto& [name, expected] : {std::pair{"windows-1252", row.cp1252}, std::pair{"windows-936", row.cp936},
                                         std::pair{"UTF-8", row.utf8}}) {
        // The bytes as the conversion decodes them, and as a dump gives them.
        for (const HexConversion& result :
             {ConvertHexText(row.decoded, CodePage(name)), RenderBytes(Bytes(row.decoded), CodePage(name))}) {
            EXPECT_EQ(Hex(result.RawText), Hex(raw)) << name;
            EXPECT_EQ(Hex(result.Utf8Text), Hex(Bytes(expected))) << name;
        }
    }
}

// The lead byte alone sets a form's length, which explains the odd rows. 9F has bit 5 clear and
// leads two bytes: 1F * 40 + 3F = 7FF in hex. BF has it set and leads three, so BF 80 is cut
// short. F8 also leads three, and its low four bits give 8 * 1000 + 0 * 40 + 1 = 8001. Overlong
// forms are read by value, so C0 80 is a zero unit, which, unlike a zero byte, does not end the
// text. The last argument makes each row's name part of its test's name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(DecodedBytes, RenderingTable, testing::Values(
    RenderingCase{"NoBytes", "", "", "", "", "", ""},
    RenderingCase{"Ascii", "48 65 6C 6C 6F", "48 65 6C 6C 6F", "0048 0065 006C 006C 006F",
                  "48 65 6C 6C 6F", "48 65 6C 6C 6F", "48 65 6C 6C 6F"},
    RenderingCase{"ZeroByteEndsTheText", "41 00 42 43", "41", "0041", "41", "41", "41"},
    RenderingCase{"ZeroInsideAFormCutsItShort", "E4 B8 00 AD", "E4 B8", Failed, "", "", ""},
    RenderingCase{"ThreeByteForm", "E4 B8 AD", "E4 B8 AD", "4E2D", "3F", "D6 D0", "E4 B8 AD"},
    RenderingCase{"TwoByteForm", "C3 A9", "C3 A9", "00E9", "E9", "A8 A6", "C3 A9"},
    RenderingCase{"FfAsTheLastByte", "C3 A9 41 FF", "C3 A9 41 FF", Failed, "", "", ""},
    RenderingCase{"LeadAsTheLastByte", "41 C0", "41 C0", Failed, "", "", ""},
    RenderingCase{"ContinuationAsTheLastByte", "80", "80", Failed, "", "", ""},
    RenderingCase{"ContinuationThenAscii", "80 41", "80 41", Failed, "", "", ""},
    RenderingCase{"ThreeByteLeadCutShort", "BF 80", "BF 80", Failed, "", "", ""},
    RenderingCase{"Overlong8080", "80 80", "80 80", "0000", "00", "00", "00"},
    RenderingCase{"OverlongC080", "C0 80", "C0 80", "0000", "00", "00", "00"},
    RenderingCase{"OverlongE08080", "E0 80 80", "E0 80 80", "0000", "00", "00", "00"},
    RenderingCase{"OverlongA08080", "A0 80 80", "A0 80 80", "0000", "00", "00", "00"},
    RenderingCase{"ZeroUnitInside", "41 C0 80 42", "41 C0 80 42", "0041 0000 0042", "41 00 42", "41 00 42", "41 00 42"},
    RenderingCase{"OverlongC1BF", "C1 BF", "C1 BF", "007F", "7F", "7F", "7F"},
    RenderingCase{"Unit07FFFrom9F", "9F BF", "9F BF", "07FF", "3F", "3F", "DF BF"},
    RenderingCase{"Unit07FFFromDF", "DF BF", "DF BF", "07FF", "3F", "3F", "DF BF"},
    RenderingCase{"UnitFFFFFromEF", "EF BF BF", "EF BF BF", "FFFF", "3F", "3F", "EF BF BF"},
    RenderingCase{"UnitFFFFFromFF", "FF BF BF", "FF BF BF", "FFFF", "3F", "3F", "EF BF BF"},
    RenderingCase{"EncodedSurrogate", "ED A0 80", "ED A0 80", "D800", "3F", "3F", "EF BF BD"},
    RenderingCase{"ThreeByteFormFromF8", "F8 80 81", "F8 80 81", "8001", "3F", "C0 CF", "E8 80 81"},
    RenderingCase{"FourByteForm", "F0 9F 98 80", "F0 9F 98 80", "D83D DE00", PAIR_IN_LEGACY, PAIR_IN_LEGACY, "F0 9F 98 80"},
    RenderingCase{"AsciiAndAnEmoji", "48 69 2C F0 9F 98 80", "48 69 2C F0 9F 98 80", "0048 0069 002C D83D DE00",
                  "48 69 2C " PAIR_IN_LEGACY, "48 69 2C " PAIR_IN_LEGACY, "48 69 2C F0 9F 98 80"},
    RenderingCase{"LowestFourByteCharacter", "F0 90 80 80", "F0 90 80 80", "D800 DC00", PAIR_IN_LEGACY, PAIR_IN_LEGACY,
                  "F0 90 80 80"},
    RenderingCase{"HighestCodePoint", "F4 8F BF BF", "F4 8F BF BF", "DBFF DFFF", PAIR_IN_LEGACY, PAIR_IN_LEGACY,
                  "F4 8F BF BF"},
    RenderingCase{"OverlongFourByteForm", "F0 8F BF BF", "F0 8F BF BF", "FFFF", "3F", "3F", "EF BF BF"},
    RenderingCase{"OverlongFourByteZero", "F0 80 80 80", "F0 80 80 80", "0000", "00", "00", "00"},
    RenderingCase{"BeyondTheHighestCodePoint", "F4 90 80 80", "F4 90 80 80", Failed, "", "", ""},
    RenderingCase{"F7LeadBeyondIt", "F7 BF BF BF", "F7 BF BF BF", Failed, "", "", ""},
    RenderingCase{"FourByteFormCutShort", "F0 9F 98", "F0 9F 98", Failed, "", "", ""},
    RenderingCase{"FourByteFormWithAsciiForItsLastByte", "F0 9F 98 41", "F0 9F 98 41", Failed, "", "", ""},
    RenderingCase{"EmojiThenAContinuationAsTheLastByte", "F0 9F 98 80 80", "F0 9F 98 80 80", Failed, "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderingTable, ThreeThousandBytes)
{
    // No zero byte ends this text, so its end must come from the length alone.
    const std::string input = test::Repeat("41", 6000);
    for (const char* name : {"windows-1252", "windows-936", "UTF-8"}) {
        const HexConversion result = ConvertHexText(input, CodePage(name));
        EXPECT_EQ(result.RawText, std::string(3000, 'A')) << name;
        EXPECT_EQ(result.Utf8Text, std::string(3000, 'A')) << name;
    }
}

// Through the table, the UTF-8 writer and the backend's whole-text conversion.
TEST(FromWide, ConvertsPastZeroUnits)
{
    for (const auto& [name, expected] : {std::pair{"windows-936", "00 41 00 D6 D0"}, std::pair{"UTF-8", "00 41 00 E4 B8 AD"},
                                         std::pair{"GB18030", "00 41 00 D6 D0"}}) {
        const auto codePage = CodePage(name);
        // The length of 4 is needed because the literal starts with a zero unit: without it the
        // string would be empty.
        EXPECT_EQ(Hex(codePage.FromWide(std::u16string(u"\0A\0\x4E2D", 4))), expected) << name;
        EXPECT_EQ(codePage.FromWide(u""), "") << name;
    }
}

}  // namespace
}  // namespace lorvane
