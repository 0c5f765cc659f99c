// Checks the dump reader's invariants on any text: it never gives more bytes
// than half the text's characters, a line end after the text changes
// nothing, and the text read in pieces gives what it gives whole. Built as a
// libFuzzer target, and replayed over the dump fixtures by ReplayMain.cpp as
// an ordinary test.

#include "core/DumpReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using lorvane::DumpReader;
using lorvane::ReadDump;

void Require(bool holds, const char* invariant)
{
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", invariant);
    std::abort();
}

std::string ReadInPieces(std::string_view text, std::size_t pieceSize)
{
    DumpReader reader;
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); at += pieceSize) reader.Read(text.substr(at, pieceSize), bytes);
    reader.Finish(bytes);
    return bytes;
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
    Require(ReadInPieces(text, pieceSize) == bytes, "the text read in pieces gives what it gives whole");
    return 0;
}
