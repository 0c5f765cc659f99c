#pragma once

namespace lorvane {
class NarrowCodePage;
}

namespace lorvane::cli {

// What the filter writes of the decoded bytes.
enum class Rendering { Raw, Utf8, Bytes };

// How the filter's run ended, for its exit status.
enum class Outcome { Written, NoBytes, OutputFailed, InputFailed };

// Reads standard input as a hex dump of any length, in bounded memory, and
// writes the rendering of its bytes to standard output: the bytes
// themselves, or a rendering that shows every byte (DumpRendering.h).
// Writes nothing when no byte is read. `codePage` is the renderings', null
// for the bytes.
[[nodiscard]] Outcome ConvertDump(Rendering rendering, const NarrowCodePage* codePage);

}  // namespace lorvane::cli
