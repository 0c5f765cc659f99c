#pragma once

#include "core/detail/Kernels.h"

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

// Reads the lenient form that starts at `p` into `unit`, moving `p` past it:
// a lead below 0x80 is its own unit; above, bit 5 of the lead tells two
// bytes from three, and every unit value is taken. False when `end` cuts the
// form short or a following byte is no continuation. With `ThreeBytesLeft`
// the caller knows that `p` is three bytes or more from `end`, and the
// reading skips its own checks of that. Always inlined: it is the step of
// the hot loops.
template <bool ThreeBytesLeft = false>
__attribute__((always_inline)) inline bool ReadLenientUnit(const std::uint8_t*& p, const std::uint8_t* end,
                                                          char16_t& unit)
{
    const std::uint8_t lead = p[0];
    if (lead < 0x80) {
        unit = lead;
        p += 1;
        return true;
    }
    if ((lead & 0x20) == 0) {
        if ((!ThreeBytesLeft && end - p < 2) || !IsContinuation(p[1])) return false;
        unit = static_cast<char16_t>(((lead & 0x1F) << 6) | (p[1] & 0x3F));
        p += 2;
        return true;
    }
    if ((!ThreeBytesLeft && end - p < 3) || !IsContinuation(p[1]) || !IsContinuation(p[2])) return false;
    unit = static_cast<char16_t>(((lead & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
    p += 3;
    return true;
}

// Reads `bytes` leniently into `units`, which must hold at least
// bytes.size() units. Empty optional when a form is cut short or malformed.
[[nodiscard]] std::optional<std::u16string_view> DecodeUtf8Units(std::string_view bytes, std::span<char16_t> units);

// Whether `bytes` are UTF-8 of one-, two- and three-byte forms only, none of
// them overlong and none an encoded surrogate. For exactly these texts the
// lenient reading gives the code points that a strict reader gives, and
// writing its units back as UTF-8 gives the same bytes.
[[nodiscard]] bool IsStrictUtf8(std::string_view bytes, Kernels kernels);

// UTF-16 to UTF-8 as a strict encoder writes it: a surrogate pair is one
// character, a lone surrogate becomes U+FFFD. Written here rather than left
// to the platform's converter, which the conversion benchmark's Utf8Writer
// runs find slower.
[[nodiscard]] std::string EncodeUtf8(std::u16string_view wide);

}  // namespace lorvane::detail
