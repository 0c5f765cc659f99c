#pragma once

#include "core/HexConversion.h"

#include <cstddef>
#include <string_view>

namespace lorvane {
class NarrowCodePage;
}

namespace lorvane::window {

// How the window reads the text of its input box: as hex text, decoded up
// to its first character that is not part of a pair, or (lorvane --dump) as
// a hex dump of many lines as tools print it (DumpReader.h).
enum class InputMode { HexText, HexDump };

// A dump's paste takes texts shorter than this: a full-size frame's dump
// is about 7,000 characters.
inline constexpr std::size_t MaxDumpChars = 65536;

// The paste takes clipboard texts shorter than this many narrow characters.
[[nodiscard]] constexpr std::size_t MaxPasteChars(InputMode mode)
{
    return mode == InputMode::HexDump ? MaxDumpChars : MaxInputChars;
}

// What the views show of the input box's text: the conversion of hex text,
// or the renderings of a dump's bytes, every byte shown (DumpRendering.h);
// a text that holds no dump renders no bytes.
[[nodiscard]] HexConversion ConvertInput(std::string_view input, InputMode mode, const NarrowCodePage& codePage);

}  // namespace lorvane::window
