#pragma once

#include "core/DumpReader.h"
#include "core/HexConversion.h"
#include "core/detail/Kernels.h"

#include <string>
#include <string_view>

namespace lorvane {

class NarrowCodePage;

// The renderings of a hex dump's bytes (lorvane --dump, lorvane-convert
// --dump --raw and --utf8), in which every byte shows, so that a captured
// frame reads as the text it carries, its headers as stand-ins. Nothing
// ends them early, and each packet starts on a line of its own.
//
// Raw: the bytes as the narrow code page's characters. A zero byte, a
// control character other than TAB, LF and CR, and a byte that starts no
// character of the code page each show as one '.', as the text column of
// a dump shows them; a double-byte character shows when its two bytes make
// one, and a lead byte that does not pair shows as one '.' without taking
// its neighbour with it, so the text reads back byte for byte.
//
// UTF-8: the bytes read form by form as the conversion's lenient UTF-8
// (Utf8.h); a form that is malformed or cut short shows as one '.' for each
// of its bytes, and the reading goes on at the byte that broke it; control
// characters as in Raw; the characters then converted to the narrow code
// page as the conversion's UTF-8 rendering converts them.
enum class DumpRenderingKind { Raw, Utf8 };

// One rendering of a dump's bytes, which come in pieces of any size: a
// character that a piece cuts is rendered with the next piece.
class DumpRendering {
public:
    // `codePage` outlives the rendering.
    DumpRendering(DumpRenderingKind kind, const NarrowCodePage& codePage,
                  detail::Kernels kernels = detail::BestKernels());

    // Renders the packet's next bytes, appending to `text`.
    void Add(std::string_view bytes, std::string& text);

    // Renders what the dump reader read of one piece of a dump: the packet's
    // next bytes, and the packets that start in them.
    void Add(const DumpPackets& packets, std::string& text);

    // Ends the packet: its last bytes are rendered, a form they cut short
    // included. The next bytes added start the next packet, from a new line.
    void EndPacket(std::string& text);

private:
    // Renders what `bytes` holds whole (all of it unless `more`), gives how much.
    std::size_t Render(std::string_view bytes, bool more, std::string& text);
    std::size_t RenderRaw(std::string_view bytes, bool more, std::string& text);
    std::size_t RenderUtf8(std::string_view bytes, bool more, std::string& text);
    void StartPacket(std::string& text);

    DumpRenderingKind m_kind;
    const NarrowCodePage& m_codePage;
    detail::Kernels m_kernels;
    // The stand-in and the line break in the code page.
    std::string m_dot;
    std::string m_lineBreak;
    // The start of a character that the last piece cut.
    std::string m_held;
    bool m_packetEnded = false;
    bool m_atLineStart = true;
    std::u16string m_units;
    std::u16string m_heldCharacter;
};

// Both renderings of the dump that `text` holds, packet after packet: what
// the window shows of it.
[[nodiscard]] HexConversion RenderDump(std::string_view text, const NarrowCodePage& codePage);

}  // namespace lorvane
