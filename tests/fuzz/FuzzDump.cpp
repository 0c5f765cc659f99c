// Checks the dump reader's invariants on any text: it never gives more bytes
// than half the text's characters, a line end after the text changes
// nothing, and the text read in pieces gives what it gives whole. Built as a
// libFuzzer target, and replayed over the dump fixtures by ReplayMain.cpp as
// an ordinary test.

#include "core/DumpReader.h"
#include "tests/core/DumpPieces.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using lorvane::ReadDump;

void Require(bool holds, const char* invariant)
{
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", invariant);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string bytes = ReadDump(text);
    Require(bytes.size() <= text.size() / 2, "at most one byte for every two characters");
    Require(ReadDump(text + "\n") == bytes, "a line end after the text changes nothing");
    Require(ReadDump(text + "\r\n") == bytes, "a CRLF line end after the text changes nothing");
    const std::size_t pieceSize = 1 + (size == 0 ? 0 : data[0] % 61);
    Require(lorvane::test::ReadDumpInPieces(text, pieceSize) == bytes, "the text read in pieces gives what it gives whole");
    return 0;
}
