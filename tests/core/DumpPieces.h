#pragma once

#include "core/DumpReader.h"

#include <string>
#include <string_view>

namespace lorvane::test {

// The dump in `text` read in pieces of `pieceSize` characters.
inline std::string ReadDumpInPieces(std::string_view text, std::size_t pieceSize)
{
    DumpReader reader;
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); at += pieceSize) reader.Read(text.substr(at, pieceSize), bytes);
    reader.Finish(bytes);
    return bytes;
}

}  // namespace lorvane::test
