// Checks the dump reader's invariants on any text: it never gives more bytes
// than half the text's characters, but for what "*" lines stand for, which
// the offsets after them bound; a line end after the text changes nothing;
// and the text read in pieces gives what it gives whole. Built as a
// libFuzzer target, and replayed over the dump fixtures by ReplayMain.cpp as
// an ordinary test.

#include "core/DumpReader.h"
#include "tests/core/DumpPieces.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using lorvane::ReadDump;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string bytes = ReadDump(text);
    Require(bytes.size() <= text.size() / 2 + SqueezedBytesBound(text),
            "at most one byte for every two characters, and what the offsets after \"*\" lines allow");
    Require(ReadDump(text + "\n") == bytes, "a line end after the text changes nothing");
    Require(ReadDump(text + "\r\n") == bytes, "a CRLF line end after the text changes nothing");
    const std::size_t pieceSize = 1 + (size == 0 ? 0 : data[0] % 61);
    Require(lorvane::test::ReadDumpInPieces(text, pieceSize) == bytes, "the text read in pieces gives what it gives whole");
    return 0;
}
