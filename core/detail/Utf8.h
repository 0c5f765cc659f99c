#pragma once

#include "core/detail/Kernels.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// UTF-8 as this program reads and writes it: the lenient reading that the
// conversion gives its units by, the strict check that tells when that
// reading agrees with a strict reader, and the writer of the UTF-8 code page.
namespace lorvane::detail {

constexpr bool IsContinuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

constexpr bool IsFourByteLead(std::uint8_t b) { return (b & 0xF8) == 0xF0; }

// The length of the lenient form that `lead` starts: a lead below 0x80 is a
// form of its own; above, F0 to F7 start four-byte forms, and of the others
// bit 5 tells two bytes from three.
constexpr std::size_t LenientFormLength(std::uint8_t lead)
{
    if (lead < 0x80) return 1;
    if (IsFourByteLead(lead)) return 4;
    return (lead & 0x20) == 0 ? 2 : 3;
}

inline constexpr char32_t HighestCodePoint = 0x10FFFF;

// Writes a code point beyond the 16 bits as its surrogate pair.
__attribute__((always_inline)) inline void WriteSurrogatePair(char32_t codePoint, char16_t*& out)
{
    const char32_t offset = codePoint - 0x10000;
    *out++ = static_cast<char16_t>(0xD800 + (offset >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
}

enum class ShortFormRead { Unit, Malformed, FourByteLead };

// Reads the lenient form of one to three bytes that starts at `p` into
// `unit`, moving `p` past it: a lead below 0x80 is its own unit; above,
// bit 5 of the lead tells two bytes from three, and every unit value is
// taken. Malformed when `end` cuts the form short or a following byte is
// no continuation; FourByteLead, reading nothing, where `p` leads a
// four-byte form. With `RoomForAnyForm` the caller knows that `p` is four
// bytes or more from `end`, and the reading skips its own checks of that.
// Always inlined: it is the step of the hot loops.
template <bool RoomForAnyForm = false>
__attribute__((always_inline)) inline ShortFormRead ReadShortLenientForm(const std::uint8_t*& p, const std::uint8_t* end,
                                                                        char16_t& unit)
{
    const std::uint8_t lead = p[0];
    if (lead < 0x80) {
        unit = lead;
        p += 1;
        return ShortFormRead::Unit;
    }
    if ((lead & 0x20) == 0) {
        if ((!RoomForAnyForm && end - p < 2) || !IsContinuation(p[1])) return ShortFormRead::Malformed;
        unit = static_cast<char16_t>(((lead & 0x1F) << 6) | (p[1] & 0x3F));
        p += 2;
        return ShortFormRead::Unit;
    }
    if (IsFourByteLead(lead)) [[unlikely]]
        return ShortFormRead::FourByteLead;
    if ((!RoomForAnyForm && end - p < 3) || !IsContinuation(p[1]) || !IsContinuation(p[2])) return ShortFormRead::Malformed;
    unit = static_cast<char16_t>(((lead & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
    p += 3;
    return ShortFormRead::Unit;
}

// Reads the four-byte form that starts at `p` as ReadLenientUnits does.
template <bool RoomForAnyForm = false>
inline bool ReadFourByteForm(const std::uint8_t*& p, const std::uint8_t* end, char16_t*& out)
{
    if ((!RoomForAnyForm && end - p < 4) || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3]))
        return false;
    const char32_t value = static_cast<char32_t>(((p[0] & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) |
                                                 (p[3] & 0x3F));
    if (value > HighestCodePoint) return false;
    if (value < 0x10000)
        *out++ = static_cast<char16_t>(value);
    else
        WriteSurrogatePair(value, out);
    p += 4;
    return true;
}

// Reads the lenient form that starts at `p` into one unit at `out`, or two,
// moving both past what they read and wrote (see LenientFormLength): the
// short forms as ReadShortLenientForm reads them; a four-byte form's value
// from U+10000 to U+10FFFF is one character, written as a surrogate pair,
// a lower one a unit of its own. False when `end` cuts the form short, a
// following byte is no continuation or a four-byte form's value lies beyond
// U+10FFFF.
template <bool RoomForAnyForm = false>
__attribute__((always_inline)) inline bool ReadLenientUnits(const std::uint8_t*& p, const std::uint8_t* end,
                                                           char16_t*& out)
{
    switch (ReadShortLenientForm<RoomForAnyForm>(p, end, *out)) {
    case ShortFormRead::Unit:
        ++out;
        return true;
    case ShortFormRead::Malformed:
        return false;
    case ShortFormRead::FourByteLead:
        break;
    }
    return ReadFourByteForm<RoomForAnyForm>(p, end, out);
}

// Reads `bytes` leniently into `units`, which must hold at least
// bytes.size() units (a four-byte form gives two at most). Empty optional
// when a form is cut short or malformed.
[[nodiscard]] std::optional<std::u16string_view> DecodeUtf8Units(std::string_view bytes, std::span<char16_t> units);

// Whether `bytes` are strict UTF-8: no form overlong, none an encoded
// surrogate, none beyond U+10FFFF. For exactly these texts the lenient
// reading gives the code points that a strict reader gives, and writing its
// units back as UTF-8 gives the same bytes.
[[nodiscard]] bool IsStrictUtf8(std::string_view bytes, Kernels kernels);

// UTF-16 to UTF-8 as a strict encoder writes it: a surrogate pair is one
// character, a lone surrogate becomes U+FFFD. Written here rather than left
// to the platform's converter, which the conversion benchmark's Utf8Writer
// runs find slower.
[[nodiscard]] std::string EncodeUtf8(std::u16string_view wide);

}  // namespace lorvane::detail
