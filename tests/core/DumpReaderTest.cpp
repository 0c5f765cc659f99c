/*
 * Feeds hex dumps in the layouts of several tools, and text that is no dump, to ReadDump,
 * ReadDumpPackets and DumpReader, and compares the bytes and packet starts that come out. Texts go
 * in whole and also in pieces, since the reader must carry its state over a cut at any character.
 * A piecewise read calls Read with the pieces in order, all adding to one DumpPackets, and then
 * Finish once. Captured output comes from the fixtures, single layout rules from the table of
 * short texts.
 */
#include "core/DumpReader.h"
#include "tests/core/DumpFixtures.h"
#include "tests/core/DumpPieces.h"
#include "tests/core/TestBytes.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace lorvane {
namespace {

using test::Bytes;
using test::DumpFixture;
using test::Hex;

// The text must come with bare line feeds: one that already has "\r\n" would end its lines in
// "\r\r\n".
std::string WithCrLf(std::string_view text)
{
    std::string crlf;
    for (const char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

// Takes off every line end at the close, blank lines included, so "41\n\n" becomes "41". A text of
// line ends alone becomes empty.
std::string WithoutLastLineEnd(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

class ToolOutput : public testing::TestWithParam<DumpFixture> {};

TEST_P(ToolOutput, GivesTheCapturedBytes)
{
    const DumpFixture& fixture = GetParam();
    // An empty fixture would match a reader that found no dump at all, so it has to fail here.
    ASSERT_FALSE(fixture.bytes.empty());
    EXPECT_EQ(Hex(ReadDump(fixture.text)), Hex(fixture.bytes));
    EXPECT_EQ(Hex(ReadDump(WithCrLf(fixture.text))), Hex(fixture.bytes)) << "with CRLF line ends";
    EXPECT_EQ(Hex(ReadDump(WithoutLastLineEnd(fixture.text))), Hex(fixture.bytes)) << "without the last line end";
    // Pieces of 1 cut between every two characters, so also inside offsets, pairs and line ends.
    for (const std::size_t pieceSize : {1, 7, 64}) {
        EXPECT_EQ(Hex(test::ReadDumpInPieces(fixture.text, pieceSize)), Hex(fixture.bytes)) << "in pieces of " << pieceSize;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ToolOutput, testing::ValuesIn(test::DumpFixtures()),
                         [](const auto& info) { return test::FixtureTestName(info.param); });

struct ReadCase {
    const char* name;
    // A C string ends at its first zero character, so no row can hold one. Where a hex digit
    // follows a \x escape the literal is split, as in "\xA0" "45", because the escape would
    // otherwise take in the digits after it.
    const char* text;
    const char* bytes;  // hex pairs
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReadCase. The tests of this suite are numbered rather than named, and the name printed here
// tells which row failed.
void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.name; }

class ReadTable : public testing::TestWithParam<ReadCase> {};

// Rows can differ in one detail alone. Two spaces after three bytes start the text column in
// HalfLineGapOnlyAfterEightBytes, so 03 04 is not data, while after eight bytes, as in
// HexdumpHalves, the pairs go on.
TEST_P(ReadTable, GivesTheDumpsBytes)
{
    const ReadCase& row = GetParam();
    EXPECT_EQ(Hex(ReadDump(row.text)), Hex(Bytes(row.bytes))) << row.text;
    EXPECT_EQ(Hex(test::ReadDumpInPieces(row.text, 1)), Hex(Bytes(row.bytes))) << "in pieces of 1";
}

// A "*" repeats the line above up to the next offset. In SqueezeUpToTheNextLine 41 42 ends at 2
// and the next line starts at 6, so the 4 bytes between are two copies. In SqueezeOfNoWholeLines
// the gap is 3 bytes, no multiple of 2, and nothing is filled in. SqueezeInOctalOffsets reads
// 0000012 as 10: three copies of 43 44 fit between 4 and 10, where a hex reading would give 18 and
// seven copies.
INSTANTIATE_TEST_SUITE_P(Shapes, ReadTable, testing::Values(
    // ASCII columns that look like digits.
    ReadCase{"XxdShortLineColumnOfDigits", "00000000: 6361 6665                                cafe\n", "63 61 66 65"},
    ReadCase{"XxdG1ColumnAfterTwoSpaces", "00000000: 62 61 64  bad\n", "62 61 64"},
    ReadCase{"TsharkColumnOfDigits", "0000  46 61 63 65                                       Face\n", "46 61 63 65"},
    ReadCase{"TcpdumpColumnOfDigits", "\t0x0000:  6361 6665 2062 6164  cafe.bad\n", "63 61 66 65 20 62 61 64"},
    ReadCase{"CopiedAsHexDump", "0000   48 65 6c 6c 6f   Hello\n", "48 65 6C 6C 6F"},
    ReadCase{"HexdumpHalves", "00000000  30 31 32 33 34 35 36 37  38 39  |0123456789|\n", "30 31 32 33 34 35 36 37 38 39"},
    ReadCase{"HalfLineGapOnlyAfterEightBytes", "00 01 02  03 04\n", "00 01 02"},
    // Offsets, never data.
    ReadCase{"HexdumpClosingOffset", "00000000  41 42  |AB|\n00000002\n", "41 42"},
    ReadCase{"OdClosingOffset", "000000 41 42  >AB<\n000002\n", "41 42"},
    ReadCase{"TsharkLastLineOfOnePair", "0000  41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50   ABCDEFGHIJKLMNOP\n"
                                        "0010  51                                                Q\n",
             "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51"},
    ReadCase{"OffsetsWithoutZeroX", "0010: 4142 4344\n", "41 42 43 44"},
    // Lines between and around packets.
    ReadCase{"ProseAroundADump", "Here is the frame:\n0000  48 69   Hi\nThanks, Bob\n", "48 69"},
    ReadCase{"SummaryWithALongFrameNumber",
             " 1000   0.000000    127.0.0.1 → 127.0.0.1    UDP 45\n\n0000  62 61 64   bad\n"
             " 1001   0.000010    127.0.0.1 → 127.0.0.1    UDP 45\n\n0000  66 61 63 65   face\n",
             "62 61 64 66 61 63 65"},
    ReadCase{"LineWithoutOffsetInAnOffsetDump", "0000  41 42\n43 44\n0002  45\n", "41 42 45"},
    ReadCase{"GroupsThenProseIsNoDumpLine", "48 65 6c\n6c 6f hello\n21 21\n", "48 65 6C 21 21"},
    // Spaced pairs and streams.
    ReadCase{"SpacedPairsOverLines", "48 65\n6C 6C\n\n6F\n", "48 65 6C 6C 6F"},
    ReadCase{"OneStream", "48656C6C6F", "48 65 6C 6C 6F"},
    ReadCase{"StreamOverLines", "4865\n6C6C6F\n", "48 65 6C 6C 6F"},
    ReadCase{"GroupsOfFour", "cafe babe\ndead\n", "CA FE BA BE DE AD"},
    ReadCase{"SelectionEndingInAPair", "0000  48 65 6c 6\n", "48 65 6C"},
    ReadCase{"SelectionStartingInAnOffset", "20  41 42   AB\n0030  43 44   CD\n", "43 44"},
    // tshark's data sources other than the frame.
    ReadCase{"SourceAfterTheFrame", "Frame (2 bytes):\n0000  41 42   AB\nReassembled TCP (3 bytes):\n0000  43 44 45   CDE\n",
             "41 42"},
    ReadCase{"SourcesUpToTheNextPacket",
             "0000  41   A\nDe-chunked entity body (1 byte):\n0000  42   B\n\n0000  43   C\n", "41 43"},
    ReadCase{"SelectionOfASourceAlone", "Uncompressed entity body (2 bytes):\n0000  44 45   DE\n", ""},
    ReadCase{"FrameHeadingWithCrLf", "Frame (1 byte):\r\n0000  41   A\r\n", "41"},
    ReadCase{"HeadingWithoutASize", "Reassembled TCP:\n0000  41   A\n", "41"},
    // Squeezed dumps.
    ReadCase{"SqueezeUpToTheNextLine", "00000000  41 42  |AB|\n*\n00000006  43  |C|\n", "41 42 41 42 41 42 43"},
    ReadCase{"SqueezeUpToTheClosingOffset", "000000 41 42  >AB<\n*\n000006\n", "41 42 41 42 41 42"},
    ReadCase{"SqueezeInOctalOffsets", "0000000 41 42\n0000002 43 44\n*\n0000012 45\n0000013\n",
             "41 42 43 44 43 44 43 44 43 44 45"},
    ReadCase{"SqueezeWithoutALineAbove", "*\n00000010  41  |A|\n", "41"},
    ReadCase{"SqueezeWithoutAnOffsetBelow", "00000000  41 42  |AB|\n*\n", "41 42"},
    ReadCase{"SqueezeOfNoWholeLines", "00000000  41 42  |AB|\n*\n00000005  43  |C|\n", "41 42 43"},
    ReadCase{"SqueezeAfterABlankLine", "00000000  41 42  |AB|\n\n*\n00000006\n", "41 42"},
    ReadCase{"TwoSqueezesInARow", "00000000  41 42  |AB|\n*\n*\n00000006\n", "41 42"},
    ReadCase{"SqueezeOfSpacedPairs", "41 42\n*\n43 44\n", "41 42 43 44"},
    // Copy formats.
    ReadCase{"CArrayOfOneByte", "char peer0_0[] = { /* Packet 1 */\n0x41 };\n", "41"},
    ReadCase{"CArrayOlderHeading", "char peer0_0[] = {\n0x41, 0x42, \n0x43 };\n", "41 42 43"},
    ReadCase{"CBytesSpaced", "0x41 0x42 0x43\n", "41 42 43"},
    ReadCase{"CBytesAfterProse", "Set it to 0x41, 0x42.\n", ""},
    ReadCase{"EscapedUnquoted", "\\x48\\x69\n", "48 69"},
    ReadCase{"EscapedQuotedStrings", "\"\\x48\" \"\\x69\"\n", "48 69"},
    ReadCase{"EscapedUnclosedQuote", "\"\\x48\\x69\n", ""},
    ReadCase{"EscapedAmongText", "GET \\x2f\n", ""},
    ReadCase{"EscapedCutShort", "\\x48\\x6\n", ""},
    ReadCase{"ColonPairsOverLines", "00:b5:2c:\n7f:8b\n", "00 B5 2C 7F 8B"},
    ReadCase{"ColonPairsOfOddDigits", "47:45:5\n", ""},
    ReadCase{"ColonPairsOfLongGroups", "4745:5420\n", ""},
    ReadCase{"TheFirstFormHolds", "47:45\n0x46, 0x47\n\\x48\n49 4a\n4b:4c\n", "47 45 4B 4C"},
    ReadCase{"TabsBetweenPairs", "47\t45\t54\n20\t2f\n", "47 45 54 20 2F"},
    ReadCase{"TabAfterSpacedPairs", "47 45\t54\n", "47 45"},
    ReadCase{"SpaceAfterTabbedPairs", "47\t45 54\n", "47 45"},
    ReadCase{"SpacesInTabbedPairsTurnedBare", "48\t6f\n2240 00\n001d 2d 2d \n", "48 6F 00 2D"},
    ReadCase{"NbspInUtf8", "0000\xC2\xA0\xC2\xA0" "47\xC2\xA0" "45\xC2\xA0\xC2\xA0GE\n", "47 45"},
    ReadCase{"NbspInANarrowCodePage", "47\xA0" "45\xA0" "54\n", "47 45 54"},
    ReadCase{"LeadOfNoNbsp", "47\xC2" "A 45\n", ""},
    ReadCase{"ByteOrderMark", "\xEF\xBB\xBF" "0000  47 45   GE\n", "47 45"},
    ReadCase{"ByteOrderMarkOnlyAtTheStart", "47 45\n\xEF\xBB\xBF" "54 20\n", "47 45"},
    ReadCase{"ByteOrderMarkCutShort", "\xEF\xBB" "47 45\n", ""},
    // No dump.
    ReadCase{"Empty", "", ""},
    ReadCase{"Blank", " \r\n\t\n", ""},
    ReadCase{"Prose", "I had a bad cafe au lait.\nFace it.\n", ""},
    ReadCase{"HexWordsInProse", "be careful\n", ""},
    ReadCase{"HexLookingWords", "cafe bed c0ffee\n", ""},
    ReadCase{"TimesAndAddresses", "12:30 at 127.0.0.1:8080, fe80::1\n", ""},
    ReadCase{"Url", "https://example.org/cafe/00ff", ""},
    ReadCase{"OneWordAndAColumn", "cafe  bad\n", ""},
    ReadCase{"OddStream", "48656C6C6F0\n", ""},
    ReadCase{"PacketHeadersAlone", "17:05:57.602156 IP localhost.40490 > localhost.45454: UDP, length 62\n", ""}));

// Where a tool starts a packet's lines anew, after a line without a dump
// (tshark's empty line or summary, tcpdump's header), another starts in the
// bytes: the capture's frames are 104, 76 and 45 bytes long, its packets
// without the Ethernet header 90, 62 and 31.
TEST(DumpReader, TellsWherePacketsStart)
{
    // Starts are running sums of the lengths, without the first packet's 0: 104, then 104 + 76 =
    // 180. In the same way the next line has 90 and 90 + 62 = 152.
    const std::vector<std::size_t> frames{104, 180};
    const std::vector<std::size_t> packets{90, 152};
    // Four starts mean five packets. The first two HTTP frames are 133 and 311 - 133 = 178 bytes
    // long and their payloads 67 and 179 - 67 = 112, so each frame has 66 bytes of headers.
    const std::map<std::string, std::vector<std::size_t>> starts{
        {"tshark-x.txt", frames}, {"tshark-x-P.txt", frames}, {"tcpdump-x.txt", packets}, {"tcpdump-X.txt", packets},
        {"tcpdump-xx.txt", frames}, {"tcpdump-XX.txt", frames},
        // The HTTP exchange's frames, the reassembled panes between them
        // skipped; and its payloads, one C array a packet.
        {"http-tshark-x.txt", {133, 311, 423, 521}}, {"http-c-arrays.txt", {67, 179, 225, 257}}};
    for (const DumpFixture& fixture : test::DumpFixtures()) {
        // A fixture without an entry has to give no start at all, so a new one with several
        // packets needs its starts in the table.
        const auto expected = starts.contains(fixture.name) ? starts.at(fixture.name) : std::vector<std::size_t>{};
        // With CRLF an empty line arrives as "\r\n" and must still part two packets.
        for (const std::string& text : {fixture.text, WithCrLf(fixture.text), WithoutLastLineEnd(fixture.text)}) {
            const DumpPackets read = ReadDumpPackets(text);
            EXPECT_EQ(read.bytes, fixture.bytes) << fixture.name;
            EXPECT_EQ(read.starts, expected) << fixture.name;
            for (const std::size_t pieceSize : {1, 5}) {
                DumpReader reader;
                DumpPackets inPieces;
                // The starts gathered in inPieces count from the beginning of the whole dump, not
                // of the piece. substr shortens the last piece by itself.
                for (std::size_t at = 0; at < text.size(); at += pieceSize) reader.Read(text.substr(at, pieceSize), inPieces);
                // A last line without a line end is known to be over only here.
                reader.Finish(inPieces);
                EXPECT_EQ(inPieces.starts, expected) << fixture.name << " in pieces of " << pieceSize;
            }
        }
    }
    // A gap makes a start only between two packets: blank lines before the first dump line or
    // after the last one add none, nor does a heading above the first. In the last row each
    // summary parts packets of one byte, hence 1 and 2.
    const struct {
        const char* text;
        std::vector<std::size_t> starts;
    } cases[] = {
        {"41 42\n\n43\n", {2}},
        {"41 42\r\n\r\n43\r\n", {2}},
        {"Frame (2 bytes):\n0000  41 42   AB\n", {}},
        {"41\n\n\n", {}},
        {"\n\n41\n", {}},
        {"0000  41   A\nsummary\n0000  42   B\nsummary\n0000  43   C\n", {1, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadDumpPackets(c.text).starts, c.starts) << c.text;
}

// Lines longer than what the reader holds at once.
TEST(DumpReader, ReadsLongLinesWhole)
{
    std::string bytes;
    // 7 is odd, so i * 7 cut down to 8 bits runs through all 256 byte values before it repeats.
    for (int i = 0; i < 20000; ++i) bytes += static_cast<char>(i * 7);
    std::string stream;
    std::string pairs;
    for (const char c : bytes) {
        const std::string hex = Hex(std::string(1, c));
        stream += hex;
        pairs += hex + ' ';
    }
    EXPECT_EQ(Hex(ReadDump(stream)), Hex(bytes));
    EXPECT_EQ(Hex(test::ReadDumpInPieces(stream, 4096)), Hex(bytes));
    EXPECT_EQ(Hex(ReadDump(pairs + "\n")), Hex(bytes));
}

// A "*" line stands for at most 16 MiB in all, whatever its offsets say.
TEST(DumpReader, SqueezedLinesExpandTo16MiBAtMost)
{
    constexpr std::size_t Limit = std::size_t{16} << 20;
    const std::string line = "00000000  41 42 43 44 45 46 47 48  49 4a 4b 4c 4d 4e 4f 50  |ABCDEFGHIJKLMNOP|\n*\n";
    // The first line ends at 0x10 and the closing offset is 0x01000010, so the "*" stands for
    // 0x01000000 bytes, exactly the limit.
    const std::string bytes = ReadDump(line + "01000010\n");
    EXPECT_EQ(bytes.size(), 16 + Limit);
    EXPECT_EQ(bytes.substr(Limit), "ABCDEFGHIJKLMNOP");
    // With 16 bytes more the squeeze is dropped as a whole rather than cut at the limit, and only
    // the line above it remains.
    EXPECT_EQ(ReadDump(line + "01000020\n"), "ABCDEFGHIJKLMNOP");
    // Past the limit, the lines after the "*" are read as ever.
    EXPECT_EQ(ReadDump(line + "10000000  51  |Q|\n"), "ABCDEFGHIJKLMNOPQ");
    // Two "*" lines of 8 MiB each, and the second one 32 bytes more.
    const std::string twice = line + "00800000  41 42 43 44 45 46 47 48  49 4a 4b 4c 4d 4e 4f 50  |ABCDEFGHIJKLMNOP|\n*\n";
    EXPECT_EQ(ReadDump(twice + "01000000\n").size(), Limit);
    // The second "*" would stand for 8 MiB + 32 bytes, which only breaks the limit together with
    // the first one's 8 MiB - 16. What stays is the first line, its squeeze and the second line:
    // 16 + (8 MiB - 16) + 16 bytes.
    EXPECT_EQ(ReadDump(twice + "01000030\n").size(), Limit / 2 + 16);
}

// The shape learnt from the first dump line holds for the lines after it.
TEST(DumpReader, TheFirstDumpLineFixesTheShape)
{
    // Once lines have offsets, a line without one is not read...
    EXPECT_EQ(Hex(ReadDump("0x0000:  4142\n4344 4546\n")), "41 42");
    // ...and in spaced pairs, a bare offset followed by pairs is one.
    EXPECT_EQ(Hex(ReadDump("41 42\n0002  43 44\n")), "41 42 43 44");
    // Groups of four digits stay groups of four.
    EXPECT_EQ(Hex(ReadDump("00000000: 4142 4344\n00000004: 45 46 47\n")), "41 42 43 44");
}

}  // namespace
}  // namespace lorvane
