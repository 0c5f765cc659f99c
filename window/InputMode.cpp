/*
 * Picks how the input box's text becomes the views' text: rendered as a dump or converted as hex.
 */
#include "window/InputMode.h"

#include "core/DumpRendering.h"

namespace lorvane::window {

HexConversion ConvertInput(std::string_view input, InputMode mode, const NarrowCodePage& codePage)
{
    if (mode == InputMode::HexDump) return RenderDump(input, codePage);
    return ConvertHexText(input, codePage);
}

}  // namespace lorvane::window
