// The renderings of a dump's bytes that show every byte: the rules on cases
// of their own, and the fast paths against the reference rendering in many
// code pages, with every set of kernels and the bytes in pieces.

#include "core/DumpReader.h"
#include "core/DumpRendering.h"
#include "core/NarrowCodePage.h"
#include "tests/core/DumpFixtures.h"
#include "tests/core/ReferenceDumpRendering.h"
#include "tests/core/TestBytes.h"
#include "tests/core/TestCodePage.h"
#include "tests/core/TestKernels.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace lorvane {
namespace {

using detail::Kernels;
using test::Bytes;
using test::CodePage;
using test::Hex;
using test::NameOf;

// A character beyond U+FFFF in a code page that lacks it: ICU writes its
// surrogate pair as one default character, Windows each unit.
#ifdef _WIN32
#define PAIR_IN_LEGACY "??"
#else
#define PAIR_IN_LEGACY "?"
#endif

// The rendering of one packet's bytes, given whole.
std::string Rendered(DumpRenderingKind kind, std::string_view bytes, const NarrowCodePage& codePage,
                     Kernels kernels = detail::BestKernels())
{
    // A rendering carries state from one Add to the next, so each call builds its own. EndPacket
    // has to follow the last Add, because only then is a character cut short at the end known to
    // be broken.
    DumpRendering rendering(kind, codePage, kernels);
    std::string text;
    rendering.Add(bytes, text);
    rendering.EndPacket(text);
    return text;
}

struct RawCase {
    const char* name;
    const char* bytes;  // hex pairs
    const char* utf8;
    const char* cp1252;
    const char* cp936;
};

void PrintTo(const RawCase& row, std::ostream* out) { *out << row.name; }

class RawTable : public testing::TestWithParam<RawCase> {};

TEST_P(RawTable, ShowsEachByteInEachCodePage)
{
    const RawCase& row = GetParam();
    for (const auto& [name, expected] :
         {std::pair{"UTF-8", row.utf8}, std::pair{"windows-1252", row.cp1252}, std::pair{"windows-936", row.cp936}}) {
        // A null expectation means that the row says nothing about this code page.
        if (!expected) continue;
        EXPECT_EQ(Hex(Rendered(DumpRenderingKind::Raw, Bytes(row.bytes), CodePage(name))), Hex(expected)) << name;
    }
}

// Raw reads the bytes in the code page itself and puts one full stop for each byte it cannot show,
// so the nine bytes of Utf8OverlongSurrogateAndBeyond give nine stops. D6 leads a two-byte
// character in windows-936 but is a letter in windows-1252: D6 0A 41 becomes a stop, the line feed
// and A in the one and keeps its D6 in the other.
INSTANTIATE_TEST_SUITE_P(DumpRendering, RawTable, testing::Values(
    RawCase{"ZeroAndControlBytes", "00 01 1F 7F 20 41", ".... A", ".... A", ".... A"},
    RawCase{"NoStopAtAZeroByte", "41 00 42 00", "A.B.", "A.B.", "A.B."},
    RawCase{"TabAndLineBreaksStay", "41 0D 0A 42 0A 09 43 0D", "A\r\nB\n\tC\r", "A\r\nB\n\tC\r", "A\r\nB\n\tC\r"},
    RawCase{"Utf8CharactersOfEachLength", "C3 A9 E4 B8 AD F0 9F 98 80", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", nullptr,
            nullptr},
    RawCase{"Utf8CutOrBroken", "E4 B8 41 E4 B8", "..A..", nullptr, nullptr},
    RawCase{"Utf8OverlongSurrogateAndBeyond", "C0 80 ED A0 80 F4 90 80 80", ".........", nullptr, nullptr},
    RawCase{"Utf8ContinuationsAlone", "80 BF 41", "..A", nullptr, nullptr},
    RawCase{"C1ControlsAndPrivateUse", "C2 85 EE 80 80 41", ".....A", nullptr, nullptr},
    RawCase{"SingleBytesOfWindows1252", "80 E9 FC", "...", "\x80\xE9\xFC", nullptr},
    RawCase{"BytesWindows1252Lacks", "81 8D 8F 90 9D", ".....", ".....", nullptr},
    RawCase{"DoubleByteCharacters", "D6 D0 CE C4", "....", "\xD6\xD0\xCE\xC4", "\xD6\xD0\xCE\xC4"},
    RawCase{"LeadBeforeALineBreak", "D6 0A 41", ".\nA", "\xD6\nA", ".\nA"},
    RawCase{"LeadBeforeAControl", "D6 7F CE C4", "....", nullptr, "..\xCE\xC4"},
    RawCase{"LeadAtTheEnd", "41 D6", "A.", "A\xD6", "A."},
    RawCase{"UserDefinedArea", "AA A1 41", "..A", "\xAA\xA1" "A", "..A"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Utf8Case {
    const char* name;
    const char* bytes;  // hex pairs
    const char* utf8;
    // The bytes are still read as UTF-8 here; only the result is written in windows-1252, with "?"
    // for a character it lacks.
    const char* cp1252;
};

void PrintTo(const Utf8Case& row, std::ostream* out) { *out << row.name; }

class Utf8Table : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Table, ReadsFormByForm)
{
    const Utf8Case& row = GetParam();
    for (const auto& [name, expected] : {std::pair{"UTF-8", row.utf8}, std::pair{"windows-1252", row.cp1252}})
        EXPECT_EQ(Hex(Rendered(DumpRenderingKind::Utf8, Bytes(row.bytes), CodePage(name))), Hex(expected)) << name;
}

// The forms are read loosely, by their bits. C1 81 gives (1 << 6) + 1 = 0x41, an A. ED A0 BD and
// ED B8 80 give D83D and DE00, which join to U+1F600. F8 80 81 counts as a three-byte form and
// gives 0x8001. A form that breaks off shows a stop for each byte it read, and the byte that broke
// it is read anew, so E4 B8 41 becomes "..A".
INSTANTIATE_TEST_SUITE_P(DumpRendering, Utf8Table, testing::Values(
    Utf8Case{"Characters", "43 61 66 C3 A9 20 E4 B8 AD", "Caf\xC3\xA9 \xE4\xB8\xAD", "Caf\xE9 ?"},
    Utf8Case{"FourByteForm", "48 69 2C F0 9F 98 80", "Hi,\xF0\x9F\x98\x80", "Hi," PAIR_IN_LEGACY},
    Utf8Case{"ZeroAndControlBytes", "00 01 7F 41", "...A", "...A"},
    Utf8Case{"TabAndLineBreaksStay", "41 0D 0A 09 42", "A\r\n\tB", "A\r\n\tB"},
    Utf8Case{"BrokenFormShowsTheBytesItRead", "E4 B8 41 F0 9F 42", "..A..B", "..A..B"},
    Utf8Case{"FormCutShortAtTheEnd", "41 F0 9F 98", "A...", "A..."},
    Utf8Case{"BeyondTheHighestCodePoint", "F4 90 80 80 41", "....A", "....A"},
    Utf8Case{"ControlUnitsShowEachByte", "C0 80 C1 BF 80 80 C2 85", "........", "........"},
    Utf8Case{"OverlongLetterAndLineFeed", "C1 81 C0 8A", "A\n", "A\n"},
    Utf8Case{"ContinuationsLeadForms", "80 41 A0 80", ".A..", ".A.."},
    Utf8Case{"EncodedSurrogates", "ED A0 80 41", "\xEF\xBF\xBD" "A", "?A"},
    Utf8Case{"EncodedSurrogatePair", "ED A0 BD ED B8 80", "\xF0\x9F\x98\x80", PAIR_IN_LEGACY},
    Utf8Case{"ThreeByteFormFromF8", "F8 80 81", "\xE8\x80\x81", "?"}),
    [](const auto& info) { return std::string(info.param.name); });

// The packets that the dump reader gives, each from a new line.
TEST(DumpRendering, EachPacketStartsANewLine)
{
    // The cases below hold references to these two code pages, which therefore have to outlive
    // them.
    const NarrowCodePage utf8 = CodePage("UTF-8");
    const NarrowCodePage cp936 = CodePage("windows-936");
    // A line break is added only as far as one is missing. In "AB\r\nCD\rEF" the start at 4
    // follows a finished break and adds nothing, while the start at 7 follows a lone carriage
    // return, which gets its line feed.
    const struct {
        DumpRenderingKind kind;
        const NarrowCodePage& codePage;
        DumpPackets packets;
        const char* text;
    } cases[] = {
        {DumpRenderingKind::Raw, utf8, {"ABCD", {2}}, "AB\nCD"},
        {DumpRenderingKind::Raw, utf8, {"AB\nCD", {3}}, "AB\nCD"},
        {DumpRenderingKind::Raw, utf8, {"AB\r\nCD\rEF", {4, 7}}, "AB\r\nCD\r\nEF"},
        {DumpRenderingKind::Utf8, utf8, {"AB\nCD\xC3", {3}}, "AB\nCD."},
        // A character does not go on into the next packet.
        {DumpRenderingKind::Utf8, utf8, {"\xE4\xB8\xAD", {2}}, "..\n."},
        {DumpRenderingKind::Raw, utf8, {"\xE4\xB8\xAD", {2}}, "..\n."},
        {DumpRenderingKind::Raw, cp936, {"\xD6\xD0", {1}}, ".\n."},
    };
    for (const auto& c : cases) {
        DumpRendering rendering(c.kind, c.codePage);
        std::string text;
        rendering.Add(c.packets, text);
        // Settles what the last packet left open, such as the C3 that ends the fourth case and
        // becomes a stop.
        rendering.EndPacket(text);
        EXPECT_EQ(Hex(text), Hex(c.text)) << Hex(c.packets.bytes);
    }
}

// Bytes of the kinds a frame holds: text, headers, other scripts' bytes.
std::string RandomBytes(std::mt19937& random, std::size_t length)
{
    static const char* const Pieces[] = {"GET / HTTP/1.1\r\n", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xD6\xD0",
                                         "\x82\xA0", "\x00\x00", "\xC0\x80", "\xED\xA0\x80", "\xED\xA0\xBD\xED\xB8\x80",
                                         "a\xCC\x80", "\r", "\n", "\t", "\x1B"};
    std::string bytes;
    // A piece goes in whole, so the result can pass `length` by up to 15 bytes, the request line
    // being 16 long. A length of 0 gives no bytes.
    while (bytes.size() < length) {
        // A third of the steps take a piece; the others are split evenly between any byte value
        // and printable ASCII, 0x20 to 0x7E. The standard fixes the sequence of std::mt19937 but
        // not that of its distributions, so plain remainders give the same bytes with every
        // library.
        if (random() % 3 == 0)
            bytes += Pieces[random() % std::size(Pieces)];
        else
            bytes += static_cast<char>(random() % 2 ? random() % 256 : 0x20 + random() % 95);
    }
    return bytes;
}

// Packets of random bytes, cut at random places.
DumpPackets RandomPackets(std::mt19937& random)
{
    DumpPackets packets{RandomBytes(random, random() % 300), {}};
    // Steps of 1 to 80 keep the starts rising, above 0 and below the size, so no packet is empty.
    for (std::size_t at = 1 + random() % 80; at < packets.bytes.size(); at += 1 + random() % 80) packets.starts.push_back(at);
    return packets;
}

// The packets given in pieces of `pieceSize` bytes, as the filter gives them.
std::string RenderedInPieces(DumpRenderingKind kind, const DumpPackets& packets, std::size_t pieceSize,
                             const NarrowCodePage& codePage, Kernels kernels)
{
    DumpRendering rendering(kind, codePage, kernels);
    std::string text;
    for (std::size_t from = 0; from < packets.bytes.size(); from += pieceSize) {
        const std::size_t to = std::min(packets.bytes.size(), from + pieceSize);
        DumpPackets piece{packets.bytes.substr(from, to - from), {}};
        // Starts count from the beginning of all the bytes and have to be moved to the piece's
        // own. One that lies on a cut belongs to the piece that begins there: with pieces of 3, a
        // start at 3 becomes 0 in the second piece and a start at 4 becomes 1.
        for (const std::size_t start : packets.starts) {
            if (start >= from && start < to) piece.starts.push_back(start - from);
        }
        rendering.Add(piece, text);
    }
    // Called once, after all the pieces: after each piece it would turn a character that goes on
    // in the next one into stops.
    rendering.EndPacket(text);
    return text;
}

std::vector<const char*> RenderedCodePages()
{
    // Each page strains another rule. windows-936 and Shift_JIS have characters of two bytes,
    // windows-1258 has combining marks, and ibm-037 is EBCDIC, where letters and line breaks have
    // other codes than in ASCII.
    std::vector<const char*> names{"UTF-8",      "windows-1252", "windows-936", "Shift_JIS",
                                   "windows-1253", "windows-1258", "ISO-8859-1",  "ibm-037"};
#ifndef _WIN32
    names.push_back("GB18030");
#endif
    return names;
}

class EveryCodePage : public testing::TestWithParam<const char*> {};

TEST_P(EveryCodePage, GivesTheReferenceRenderings)
{
    const NarrowCodePage codePage = CodePage(GetParam());
    // The fixed seed gives every code page the same packets on every run, so a failing round can
    // be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const DumpPackets packets = RandomPackets(random);
        for (const auto kind : {DumpRenderingKind::Raw, DumpRenderingKind::Utf8}) {
            const std::string reference = test::ReferenceDumpRendering(
                packets, kind == DumpRenderingKind::Raw ? test::ReferenceRendering::Raw : test::ReferenceRendering::Utf8,
                codePage);
            for (const Kernels kernels : test::SupportedKernels()) {
                // The last size exceeds the number of bytes, so everything goes into one Add. The
                // small ones cut characters, line breaks and packets at changing places.
                for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{3}, std::size_t{17}, packets.bytes.size() + 1}) {
                    ASSERT_EQ(Hex(RenderedInPieces(kind, packets, pieceSize, codePage, kernels)), Hex(reference))
                        << (kind == DumpRenderingKind::Raw ? "raw" : "UTF-8") << ", " << NameOf(kernels) << ", pieces of "
                        << pieceSize << ": " << Hex(packets.bytes);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DumpRendering, EveryCodePage, testing::ValuesIn(RenderedCodePages()),
                         [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest allows no hyphen in a test's name. What is left, such as
                             // windows1252 or ShiftJIS, must still differ from page to page.
                             std::erase_if(name, [](char c) { return c == '-' || c == '_'; });
                             return name;
                         });

// What the text box makes of the raw text, reading it in the code page,
// is the text: no stand-in joins the byte after it into a character.
TEST(DumpRendering, RawTextReadsBackByteForByte)
{
    std::mt19937 random(11);
    for (const char* name : {"windows-936", "Shift_JIS", "windows-1252", "UTF-8"}) {
        const NarrowCodePage codePage = CodePage(name);
        for (int round = 0; round < 200; ++round) {
            const std::string raw = Rendered(DumpRenderingKind::Raw, RandomBytes(random, 200), codePage);
            const std::u16string shown = codePage.ToWide(raw);
            // A replacement character would mean that the raw text still holds bytes that are no
            // character in the code page.
            ASSERT_EQ(shown.find(u'\xFFFD'), std::u16string::npos) << name << ": " << Hex(raw);
            // The stop is 0x2E, while trail bytes in windows-936 and Shift_JIS start at 0x40, so a
            // stop can neither complete a character nor begin one, and the way back gives the same
            // bytes.
            ASSERT_EQ(Hex(codePage.FromWide(shown)), Hex(raw)) << name;
        }
    }
}

// A captured HTTP request's frame: its headers as stand-ins, its request line whole.
TEST(DumpRendering, AFrameReadsAsTheTextItCarries)
{
    for (const test::DumpFixture& fixture : test::DumpFixtures()) {
        if (fixture.name != "tshark-x.txt") continue;
        const HexConversion shown = RenderDump(fixture.text, CodePage("UTF-8"));
        // The space before GET is a header byte, 0x20, which shows as itself.
        EXPECT_NE(shown.RawText.find(" GET /index.html HTTP/1.1\r\nHost: localhost\r\n\r\n"), std::string::npos) << shown.RawText;
        // This holds for this frame, not for any bytes: ED A0 80 would be three stops in the raw
        // text and one U+FFFD in the other.
        EXPECT_EQ(shown.RawText, shown.Utf8Text);
        EXPECT_EQ(shown.RawText.find('\0'), std::string::npos);
    }
}

}  // namespace
}  // namespace lorvane
