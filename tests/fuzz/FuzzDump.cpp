// Checks the dump reader's invariants on any text: it never gives more bytes
// than half the text's characters, but for what "*" lines stand for, which
// the offsets after them bound; a line end after the text changes nothing;
// and the text read in pieces gives what it gives whole, packets included. And the renderings' of its bytes: what the reference rendering
// gives, whole or in pieces; no byte left out; nothing that a text box would
// cut or read as another character. Built as a libFuzzer target, and
// replayed over the dump fixtures by ReplayMain.cpp as an ordinary test.

#include "core/DumpReader.h"
#include "core/DumpRendering.h"
#include "core/NarrowCodePage.h"
#include "tests/core/DumpPieces.h"
#include "tests/core/ReferenceDumpRendering.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace lorvane;

constexpr std::uint64_t MaxSqueezedBytes = std::uint64_t{16} << 20;

void Require(bool holds, const char* invariant)
{
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", invariant);
    std::abort();
}

bool IsBlank(unsigned char c) { return c <= 0x20 || c == 0xA0 || c == 0xC2; }

// A line of "*" alone, blanks around it aside.
bool IsStarLine(std::string_view line)
{
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    const auto first = std::find_if_not(line.begin(), line.end(), isControl);
    const auto last = std::find_if_not(line.rbegin(), std::make_reverse_iterator(first), isControl).base();
    return std::string_view(first, last) == "*";
}

// The largest value the digits at the start of `line` can have, in any
// radix: read in hex.
std::uint64_t LeadingOffset(std::string_view line)
{
    std::size_t at = 0;
    while (at < line.size() && IsBlank(static_cast<unsigned char>(line[at]))) ++at;
    if (line.substr(at, 2) == "0x" || line.substr(at, 2) == "0X") at += 2;
    std::uint64_t value = 0;
    for (std::size_t digits = 0; at < line.size() && digits < 16; ++at, ++digits) {
        const char c = line[at];
        const int digit = c >= '0' && c <= '9' ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) break;
        value = value << 4 | static_cast<unsigned>(digit);
    }
    return value;
}

// The most bytes the "*" lines of `text` can stand for: each up to the
// offset of the line after it, and 16 MiB in all.
std::uint64_t SqueezedBytesBound(std::string_view text)
{
    std::uint64_t bound = 0;
    bool afterStar = false;
    for (std::size_t start = 0; start <= text.size() && bound < MaxSqueezedBytes;) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (afterStar) bound += std::min(LeadingOffset(line), MaxSqueezedBytes);
        afterStar = IsStarLine(line);
        start = end + 1;
    }
    return std::min(bound, MaxSqueezedBytes);
}

bool SamePackets(const DumpPackets& a, const DumpPackets& b) { return a.bytes == b.bytes && a.starts == b.starts; }

DumpPackets ReadInPieces(std::string_view text, std::size_t pieceSize)
{
    DumpReader reader;
    DumpPackets packets;
    for (std::size_t at = 0; at < text.size(); at += pieceSize) reader.Read(text.substr(at, pieceSize), packets);
    reader.Finish(packets);
    return packets;
}

// The packets rendered as the filter renders them: each piece's bytes as
// the reader gives them.
std::string RenderedInPieces(DumpRenderingKind kind, std::string_view text, std::size_t pieceSize,
                             const NarrowCodePage& codePage)
{
    DumpReader reader;
    DumpRendering rendering(kind, codePage);
    std::string rendered;
    for (std::size_t at = 0; at < text.size(); at += pieceSize) {
        DumpPackets piece;
        reader.Read(text.substr(at, pieceSize), piece);
        rendering.Add(piece, rendered);
    }
    DumpPackets last;
    reader.Finish(last);
    rendering.Add(last, rendered);
    rendering.EndPacket(rendered);
    return rendered;
}

bool HoldsControls(std::string_view text)
{
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F) return true;
    }
    return false;
}

void CheckRenderings(std::string_view text, const DumpPackets& packets, std::size_t pieceSize, const NarrowCodePage& codePage)
{
    const HexConversion whole = RenderDump(text, codePage);
    Require(whole.RawText == test::ReferenceDumpRendering(packets, test::ReferenceRendering::Raw, codePage),
            "the raw rendering is the reference's");
    Require(whole.Utf8Text == test::ReferenceDumpRendering(packets, test::ReferenceRendering::Utf8, codePage),
            "the UTF-8 rendering is the reference's");
    Require(RenderedInPieces(DumpRenderingKind::Raw, text, pieceSize, codePage) == whole.RawText,
            "the raw rendering in pieces is the rendering whole");
    Require(RenderedInPieces(DumpRenderingKind::Utf8, text, pieceSize, codePage) == whole.Utf8Text,
            "the UTF-8 rendering in pieces is the rendering whole");
    const HexConversion again = RenderDump(std::string(text) + "\n", codePage);
    Require(again.RawText == whole.RawText && again.Utf8Text == whole.Utf8Text, "a line end after the text changes no rendering");
    Require(!HoldsControls(whole.RawText) && !HoldsControls(whole.Utf8Text), "no rendering holds a zero byte or a control");
    // Each packet but the first adds at most a line break.
    if (codePage.Name() == "windows-1252") {
        Require(whole.RawText.size() >= packets.bytes.size() && whole.RawText.size() <= packets.bytes.size() + packets.starts.size(),
                "the raw rendering in a single-byte code page shows each byte as one character");
    }
    const std::u16string shown = codePage.ToWide(whole.RawText);
    Require(shown.find(u'\xFFFD') == std::u16string::npos && codePage.FromWide(shown) == whole.RawText,
            "the raw rendering reads back as itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const NarrowCodePage codePages[] = {*NarrowCodePage::Open("UTF-8"), *NarrowCodePage::Open("windows-1252"),
                                               *NarrowCodePage::Open("windows-936")};
    const std::string text(reinterpret_cast<const char*>(data), size);
    const DumpPackets packets = ReadDumpPackets(text);
    const std::string& bytes = packets.bytes;
    Require(bytes == ReadDump(text), "the packets hold the dump's bytes");
    Require(bytes.size() <= text.size() / 2 + SqueezedBytesBound(text),
            "at most one byte for every two characters, and what the offsets after \"*\" lines allow");
    Require(SamePackets(ReadDumpPackets(text + "\n"), packets), "a line end after the text changes nothing");
    Require(SamePackets(ReadDumpPackets(text + "\r\n"), packets), "a CRLF line end after the text changes nothing");
    const std::size_t pieceSize = 1 + (size == 0 ? 0 : data[0] % 61);
    Require(lorvane::test::ReadDumpInPieces(text, pieceSize) == bytes, "the text read in pieces gives what it gives whole");
    Require(SamePackets(ReadInPieces(text, pieceSize), packets), "the text read in pieces gives the same packets");
    for (std::size_t i = 0; i < packets.starts.size(); ++i) {
        Require(packets.starts[i] > (i == 0 ? 0 : packets.starts[i - 1]) && packets.starts[i] < bytes.size(),
                "packets start in order, within the bytes, none empty");
    }
    for (const NarrowCodePage& codePage : codePages) CheckRenderings(text, packets, pieceSize, codePage);
    return 0;
}
