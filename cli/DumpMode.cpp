#include "cli/DumpMode.h"

#include "cli/Output.h"
#include "cli/StreamedUtf8.h"
#include "core/DumpReader.h"
#include "core/NarrowText.h"

#include <cerrno>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace lorvane::cli {
namespace {

constexpr std::size_t InputPieceSize = 65536;

// Takes the dump's bytes as they are read and writes what the rendering
// makes of them. The raw and UTF-8 renderings end at the first zero byte,
// as RenderBytes's do; they are written as the bytes come, since a dump may
// be of any length.
class DumpWriter {
public:
    DumpWriter(Rendering rendering, const NarrowCodePage& codePage) : m_rendering(rendering), m_utf8(codePage) {}

    // False when the output fails.
    [[nodiscard]] bool Take(std::string_view bytes)
    {
        if (bytes.empty()) return true;
        m_sawBytes = true;
        if (m_rendering == Rendering::Bytes) return WriteAll(STDOUT_FILENO, bytes);
        const std::string_view rendered = UpToFirstZero(bytes);
        m_ended = rendered.size() < bytes.size();
        return m_rendering == Rendering::Raw ? WriteAll(STDOUT_FILENO, rendered) : m_utf8.Add(rendered);
    }

    [[nodiscard]] bool Finish() { return m_rendering != Rendering::Utf8 || m_utf8.WriteTo(STDOUT_FILENO); }

    // No byte that is still to come can change the output.
    [[nodiscard]] bool Ended() const { return m_ended; }
    [[nodiscard]] bool SawBytes() const { return m_sawBytes; }

private:
    Rendering m_rendering;
    StreamedUtf8Rendering m_utf8;
    bool m_sawBytes = false;
    bool m_ended = false;
};

}  // namespace

Outcome ConvertDump(Rendering rendering, const NarrowCodePage& codePage)
{
    DumpReader reader;
    DumpWriter writer(rendering, codePage);
    std::vector<char> piece(InputPieceSize);
    std::string bytes;
    for (bool atEnd = false; !atEnd && !writer.Ended();) {
        const ssize_t got = read(STDIN_FILENO, piece.data(), piece.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return Outcome::InputFailed;
        }
        atEnd = got == 0;
        if (atEnd) {
            reader.Finish(bytes);
        } else {
            reader.Read({piece.data(), static_cast<std::size_t>(got)}, bytes);
        }
        if (!writer.Take(bytes)) return Outcome::OutputFailed;
        bytes.clear();
    }
    if (!writer.SawBytes()) return Outcome::NoBytes;
    return writer.Finish() ? Outcome::Written : Outcome::OutputFailed;
}

}  // namespace lorvane::cli
