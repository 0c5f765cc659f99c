/*
 * Chooses the conversion by mode: a dump is first read into bytes and then rendered, while hex
 * text is converted in one call.
 */
#include "window/InputMode.h"

#include "core/DumpReader.h"

namespace lorvane::window {

HexConversion ConvertInput(std::string_view input, InputMode mode, const NarrowCodePage& codePage)
{
    if (mode == InputMode::HexDump) return RenderBytes(ReadDump(input), codePage);
    return ConvertHexText(input, codePage);
}

}  // namespace lorvane::window
