#include "core/DumpRendering.h"

#include "core/detail/NarrowCharacters.h"
#include "core/NarrowCodePage.h"
#include "core/detail/Utf8.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include "core/detail/Vectors.h"
#endif

namespace lorvane {
namespace {

using detail::Kernels;

// ASCII that shows as itself: the printable characters, TAB, LF and CR.
constexpr bool IsPlainAscii(std::uint8_t b) { return (b >= 0x20 && b < 0x7F) || b == '\t' || b == '\n' || b == '\r'; }

constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

constexpr bool IsControl(char16_t unit)
{
    return (unit < 0x20 && unit != '\t' && unit != '\n' && unit != '\r') || (unit >= 0x7F && unit <= 0x9F);
}

#if defined(__x86_64__)

using namespace detail::vectors;

// Writes the 16 bytes at `in` to `out` as a code page that writes ASCII as
// itself shows them, where none of them is above 0x7F: plain ASCII as it
// is, any other byte as '.'. False, writing nothing, where one is above.
bool RenderAsciiBlock(const char* in, char* out)
{
    const __m128i v = Load16(in);
    if (_mm_movemask_epi8(v) != 0) return false;
    const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(0x1F)), _mm_cmplt_epi8(v, _mm_set1_epi8(0x7F)));
    const __m128i breaks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
                                        _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
    const __m128i plain = _mm_or_si128(printable, breaks);
    const __m128i shown = _mm_or_si128(_mm_and_si128(plain, v), _mm_andnot_si128(plain, _mm_set1_epi8('.')));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), shown);
    return true;
}

// The raw rendering of UTF-8 text, 16 bytes at a time while 17 can be read:
// plain ASCII as it is and every other byte as '.', then each lead byte
// that a continuation follows read as the character it may start, which
// overwrites its stand-ins where it shows. Stops where a character may go
// on past the bytes; gives the bytes rendered.
std::size_t RenderUtf8Blocks(std::string_view bytes, char*& out, detail::NarrowCharacters& characters)
{
    std::size_t done = 0;
    while (done + Block + 1 <= bytes.size()) {
        const char* const in = bytes.data() + done;
        const __m128i v = Load16(in);
        const __m128i plain = _mm_or_si128(
            _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(0x1F)), _mm_cmplt_epi8(v, _mm_set1_epi8(0x7F))),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
                         _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         _mm_or_si128(_mm_and_si128(plain, v), _mm_andnot_si128(plain, _mm_set1_epi8('.'))));
        // Leads C2 to F4, each with a continuation after it.
        const __m128i lead = _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(static_cast<char>(0xC2))), v),
                                           _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(static_cast<char>(0xF4))), v));
        const __m128i continued = _mm_cmpeq_epi8(_mm_and_si128(Load16(in + 1), _mm_set1_epi8(static_cast<char>(0xC0))),
                                                 _mm_set1_epi8(static_cast<char>(0x80)));
        std::size_t next = done + Block;
        for (auto candidates = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(lead, continued))); candidates;
             candidates &= candidates - 1) {
            const std::size_t at = done + static_cast<std::size_t>(std::countr_zero(candidates));
            const detail::NarrowCharacters::Character character = characters.At(bytes.substr(at), true);
            if (character.length == 0) {
                out += at - done;
                return at;
            }
            if (!character.shown) continue;
            std::memcpy(out + (at - done), bytes.data() + at, character.length);
            next = std::max(next, at + character.length);
        }
        out += next - done;
        done = next;
    }
    return done;
}

#else

bool RenderAsciiBlock(const char*, char*) { return false; }

std::size_t RenderUtf8Blocks(std::string_view, char*&, detail::NarrowCharacters&) { return 0; }

#endif

}  // namespace

DumpRendering::DumpRendering(DumpRenderingKind kind, const NarrowCodePage& codePage, Kernels kernels)
    : m_kind(kind), m_codePage(codePage), m_kernels(kernels), m_dot(codePage.FromWide(u".")),
      m_lineBreak(codePage.FromWide(u"\n"))
{
}

void DumpRendering::Add(std::string_view bytes, std::string& text)
{
    if (bytes.empty()) return;
    StartPacket(text);
    if (m_held.empty()) {
        m_held.assign(bytes.substr(Render(bytes, true, text)));
        return;
    }
    m_held.append(bytes);
    m_held.erase(0, Render(m_held, true, text));
}

void DumpRendering::Add(const DumpPackets& packets, std::string& text)
{
    const std::string_view bytes = packets.bytes;
    std::size_t from = 0;
    for (const std::size_t start : packets.starts) {
        Add(bytes.substr(from, start - from), text);
        EndPacket(text);
        from = start;
    }
    Add(bytes.substr(from), text);
}

void DumpRendering::EndPacket(std::string& text)
{
    Render(m_held, false, text);
    m_held.clear();
    m_packetEnded = true;
}

void DumpRendering::StartPacket(std::string& text)
{
    if (!m_packetEnded) return;
    m_packetEnded = false;
    if (m_atLineStart) return;
    text += m_lineBreak;
    m_atLineStart = true;
}

std::size_t DumpRendering::Render(std::string_view bytes, bool more, std::string& text)
{
    if (m_kind == DumpRenderingKind::Utf8) return RenderUtf8(bytes, more, text);
    return bytes.empty() ? 0 : RenderRaw(bytes, more, text);
}

std::size_t DumpRendering::RenderRaw(std::string_view bytes, bool more, std::string& text)
{
    detail::NarrowCharacters& characters = m_codePage.Characters();
    const std::size_t start = text.size();
    // Each byte gives itself or one stand-in.
    text.resize(start + bytes.size() * std::max<std::size_t>(1, m_dot.size()));
    char* const first = text.data() + start;
    char* out = first;
    std::size_t done = 0;
    // Where ASCII is itself, so is the stand-in, and most bytes show by
    // themselves: blocks of ASCII at a time, then byte by byte.
    const detail::NarrowCharacters::ByteMap* const alone =
        characters.AsciiAsItself() ? &characters.Bytes() : nullptr;
    const bool blocks = alone && m_kernels != Kernels::Scalar;
    if (blocks && m_codePage.IsUtf8()) done = RenderUtf8Blocks(bytes, out, characters);
    for (bool cut = false; done < bytes.size() && !cut;) {
        if (blocks && done + 16 <= bytes.size() && RenderAsciiBlock(bytes.data() + done, out)) {
            done += 16;
            out += 16;
            continue;
        }
        // The next block's worth byte by byte, or character by character.
        for (const std::size_t blockEnd = std::min(bytes.size(), done + 16); done < blockEnd;) {
            if (alone) {
                if (const char shown = (*alone)[static_cast<std::uint8_t>(bytes[done])]) {
                    *out++ = shown;
                    ++done;
                    continue;
                }
            }
            const detail::NarrowCharacters::Character character = characters.At(bytes.substr(done), more);
            if (character.length == 0) {
                cut = true;
                break;
            }
            if (character.shown) {
                out = std::copy_n(bytes.data() + done, character.length, out);
            } else {
                for (std::uint8_t i = 0; i < character.length; ++i) out = std::copy(m_dot.begin(), m_dot.end(), out);
            }
            done += character.length;
        }
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    if (out != first) m_atLineStart = text.ends_with(m_lineBreak);
    return done;
}

std::size_t DumpRendering::RenderUtf8(std::string_view bytes, bool more, std::string& text)
{
    // A form gives no more units than it has bytes, a stand-in one for each
    // byte; the character held back from the last bytes comes first.
    m_units.assign(m_heldCharacter);
    m_units.resize(m_heldCharacter.size() + bytes.size());
    char16_t* out = m_units.data() + m_heldCharacter.size();
    m_heldCharacter.clear();
    const auto* const begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto* const end = begin + bytes.size();
    const std::uint8_t* p = begin;
    while (p < end) {
        if (*p < 0x80) {
            *out++ = IsPlainAscii(*p) ? *p : u'.';
            m_atLineStart = *p++ == '\n';
            continue;
        }
        const std::size_t length = detail::LenientFormLength(*p);
        const auto left = static_cast<std::size_t>(end - p);
        std::size_t read = 1;
        while (read < length && read < left && detail::IsContinuation(p[read])) ++read;
        if (read < length && read == left && more) break;
        char16_t* const form = out;
        const std::uint8_t* next = p;
        if (read == length && detail::ReadLenientUnits(next, end, out) && !(out == form + 1 && IsControl(*form))) {
            m_atLineStart = *form == '\n';
            p = next;
            continue;
        }
        out = std::fill_n(form, read, u'.');
        m_atLineStart = false;
        p += read;
    }
    // The code page may write a character together with the next, a high
    // surrogate with a low one or a letter with its mark: the last waits for
    // the bytes to come.
    std::u16string_view units(m_units.data(), static_cast<std::size_t>(out - m_units.data()));
    if (more && !units.empty()) {
        const bool pair = units.size() >= 2 && IsLowSurrogate(units.back()) && IsHighSurrogate(units[units.size() - 2]);
        m_heldCharacter = units.substr(units.size() - (pair ? 2 : 1));
        units.remove_suffix(m_heldCharacter.size());
    }
    if (!units.empty()) text += m_codePage.FromWide(units);
    return static_cast<std::size_t>(p - begin);
}

HexConversion RenderDump(std::string_view text, const NarrowCodePage& codePage)
{
    const DumpPackets packets = ReadDumpPackets(text);
    HexConversion result;
    for (const auto& [kind, rendered] :
         {std::pair{DumpRenderingKind::Raw, &result.RawText}, std::pair{DumpRenderingKind::Utf8, &result.Utf8Text}}) {
        DumpRendering rendering(kind, codePage);
        rendering.Add(packets, *rendered);
        rendering.EndPacket(*rendered);
    }
    return result;
}

}  // namespace lorvane
