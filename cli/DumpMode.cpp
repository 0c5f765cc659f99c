#include "cli/DumpMode.h"

#include "cli/Platform.h"
#include "core/DumpReader.h"
#include "core/DumpRendering.h"

#include <optional>
#include <string>
#include <vector>

namespace lorvane::cli {
namespace {

constexpr std::size_t InputPieceSize = 65536;

// Takes the dump's bytes as they are read and writes what the rendering
// makes of them, as the bytes come, since a dump may be of any length.
class DumpWriter {
public:
    DumpWriter(Rendering rendering, const NarrowCodePage* codePage)
    {
        if (rendering == Rendering::Raw) m_text.emplace(DumpRenderingKind::Raw, *codePage);
        if (rendering == Rendering::Utf8) m_text.emplace(DumpRenderingKind::Utf8, *codePage);
    }

    // False when the output fails.
    [[nodiscard]] bool Take(const DumpPackets& packets)
    {
        if (packets.bytes.empty()) return true;
        m_sawBytes = true;
        if (!m_text) return WriteStandardOutput(packets.bytes);
        m_rendered.clear();
        m_text->Add(packets, m_rendered);
        return WriteStandardOutput(m_rendered);
    }

    // Writes what the last bytes held back: a form that they cut short.
    [[nodiscard]] bool Finish()
    {
        if (!m_text) return true;
        m_rendered.clear();
        m_text->EndPacket(m_rendered);
        return WriteStandardOutput(m_rendered);
    }

    [[nodiscard]] bool SawBytes() const { return m_sawBytes; }

private:
    std::optional<DumpRendering> m_text;  // none for the bytes themselves
    std::string m_rendered;
    bool m_sawBytes = false;
};

}  // namespace

Outcome ConvertDump(Rendering rendering, const NarrowCodePage* codePage)
{
    DumpReader reader;
    DumpWriter writer(rendering, codePage);
    std::vector<char> piece(InputPieceSize);
    DumpPackets packets;
    for (bool atEnd = false; !atEnd;) {
        const std::ptrdiff_t got = ReadStandardInput(piece.data(), piece.size());
        if (got < 0) return Outcome::InputFailed;
        atEnd = got == 0;
        if (atEnd) {
            reader.Finish(packets);
        } else {
            reader.Read({piece.data(), static_cast<std::size_t>(got)}, packets);
        }
        if (!writer.Take(packets)) return Outcome::OutputFailed;
        packets.bytes.clear();
        packets.starts.clear();
    }
    if (!writer.SawBytes()) return Outcome::NoBytes;
    return writer.Finish() ? Outcome::Written : Outcome::OutputFailed;
}

}  // namespace lorvane::cli
