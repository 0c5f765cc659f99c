#pragma once

#include "core/DumpReader.h"
#include "core/NarrowCodePage.h"
#include "tests/core/ReferenceConversion.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The renderings of a dump's bytes as their rules are written, byte by byte
// and packet by packet, on the platform's own conversions: the block
// kernels, byte maps and character tables of DumpRendering must give their
// results byte for byte.
namespace lorvane::test {

constexpr bool IsControlCharacter(char32_t c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0x7F && c <= 0x9F);
}

constexpr bool IsPrivateUseCharacter(char32_t c) { return (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000; }

// The one code point that `wide` holds, or none.
inline std::optional<char32_t> OnlyCharacter(std::u16string_view wide)
{
    if (wide.size() == 1 && (wide[0] < 0xD800 || wide[0] > 0xDFFF)) return wide[0];
    if (wide.size() == 2 && wide[0] >= 0xD800 && wide[0] <= 0xDBFF && wide[1] >= 0xDC00 && wide[1] <= 0xDFFF)
        return 0x10000 + ((wide[0] - 0xD800u) << 10) + (wide[1] - 0xDC00u);
    return std::nullopt;
}

// Raw: at each place, the shortest run of one to four bytes that the
// platform reads as one character and writes back as those bytes; the
// character's bytes where it shows, one '.' for each where it is a control
// or private-use character, and one '.' for the byte where no run is one.
inline std::string ReferenceRawPacket(std::string_view bytes, const NarrowCodePage& codePage)
{
    const detail::CodePageBackend& backend = ReferenceBackend(codePage.Name());
    const std::string dot = backend.FromWide(u".");
    std::string text;
    for (std::size_t p = 0; p < bytes.size();) {
        std::size_t length = 0;
        bool shown = false;
        for (std::size_t n = 1; n <= 4 && p + n <= bytes.size() && length == 0; ++n) {
            const std::string_view run = bytes.substr(p, n);
            const std::u16string wide = backend.ToWide(run);
            const auto c = OnlyCharacter(wide);
            if (!c || *c == 0xFFFD || IsPrivateUseCharacter(*c) || backend.FromWide(wide) != run) continue;
            length = n;
            shown = !IsControlCharacter(*c);
        }
        if (shown) {
            text.append(bytes.substr(p, length));
        } else {
            length = length ? length : 1;
            for (std::size_t i = 0; i < length; ++i) text += dot;
        }
        p += length;
    }
    return text;
}

// UTF-8: form by form as the lenient reading takes them; a form that a
// byte other than a continuation or the packet's end breaks, or whose value
// lies beyond U+10FFFF, one '.' for each byte read; a control character
// one '.' for each byte of its form; then the units converted whole.
inline std::string ReferenceUtf8Packet(std::string_view bytes, const NarrowCodePage& codePage)
{
    std::u16string units;
    for (std::size_t p = 0; p < bytes.size();) {
        const auto lead = static_cast<std::uint8_t>(bytes[p]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 && lead <= 0xF7 ? 4 : (lead & 0x20) == 0 ? 2 : 3;
        std::size_t read = 1;
        while (read < length && p + read < bytes.size() && (static_cast<std::uint8_t>(bytes[p + read]) & 0xC0) == 0x80) ++read;
        const auto wide = read == length ? ReferenceUtf8Units(bytes.substr(p, length)) : std::nullopt;
        const auto c = wide ? OnlyCharacter(*wide) : std::nullopt;
        if (!wide || (c && IsControlCharacter(*c)))
            units.append(read, u'.');
        else
            units += *wide;
        p += read;
    }
    return WideToNarrowText(units, codePage);
}

enum class ReferenceRendering { Raw, Utf8 };

// The packets one after another, each from a new line: a line break after
// a packet whose text does not end with one.
inline std::string ReferenceDumpRendering(const DumpPackets& packets, ReferenceRendering rendering,
                                          const NarrowCodePage& codePage)
{
    const std::string lineBreak = ReferenceBackend(codePage.Name()).FromWide(u"\n");
    std::vector<std::size_t> bounds{0};
    bounds.insert(bounds.end(), packets.starts.begin(), packets.starts.end());
    bounds.push_back(packets.bytes.size());
    std::string text;
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        const std::string_view packet = std::string_view(packets.bytes).substr(bounds[i], bounds[i + 1] - bounds[i]);
        if (i > 0 && !text.empty() && !text.ends_with(lineBreak)) text += lineBreak;
        text += rendering == ReferenceRendering::Raw ? ReferenceRawPacket(packet, codePage) : ReferenceUtf8Packet(packet, codePage);
    }
    return text;
}

}  // namespace lorvane::test
