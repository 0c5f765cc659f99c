/*
 * Decodes UTF-8 that arrives in pieces into UTF-16 units, converts them to the narrow code page
 * and holds the result until WriteTo. Between pieces, Add carries the bytes of an unfinished form
 * and a trailing high surrogate. One failed decode discards the held output, and later pieces are
 * then ignored.
 */
#include "cli/StreamedUtf8.h"

#include "core/NarrowCodePage.h"
#include "core/Utf8.h"

#include <cstdint>

namespace lorvane::cli {
namespace {

// The form's length in bytes, chosen by its first byte alone.
std::size_t FormLength(char first) { return detail::LenientFormLength(static_cast<std::uint8_t>(first)); }

// The length of the longest run of whole forms at the start of `bytes`.
std::size_t WholeFormsLength(std::string_view bytes)
{
    std::size_t length = 0;
    while (length < bytes.size() && length + FormLength(bytes[length]) <= bytes.size()) {
        length += FormLength(bytes[length]);
    }
    return length;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

bool StreamedUtf8Rendering::Add(std::string_view bytes)
{
    if (m_failed || bytes.empty()) return true;
    m_formStart.append(bytes);
    const std::string_view forms = std::string_view(m_formStart).substr(0, WholeFormsLength(m_formStart));
    const std::size_t carried = m_highSurrogate ? 1 : 0;
    // One unit per byte is room enough, since no UTF-8 form decodes to more units than it has
    // bytes; a carried surrogate takes slot 0.
    m_units.resize(carried + forms.size());
    if (carried) m_units[0] = m_highSurrogate;
    const auto decoded = detail::DecodeUtf8Units(forms, std::span(m_units).subspan(carried));
    if (!decoded) {
        m_failed = true;
        m_output.Clear();
        return true;
    }
    m_formStart.erase(0, forms.size());
    std::u16string_view units(m_units.data(), carried + decoded->size());
    m_highSurrogate = 0;
    // Both halves of a pair must reach FromWide in one call, so the first waits for the next
    // piece.
    if (!units.empty() && IsHighSurrogate(units.back())) {
        m_highSurrogate = units.back();
        units.remove_suffix(1);
    }
    return Convert(units);
}

bool StreamedUtf8Rendering::WriteTo(int fd)
{
    // Bytes left in m_formStart mean that the last form was cut short: nothing is written, yet
    // that counts as success.
    if (m_failed || !m_formStart.empty()) return true;
    if (m_highSurrogate && !Convert({&m_highSurrogate, 1})) return false;
    m_highSurrogate = 0;
    return m_output.WriteTo(fd);
}

bool StreamedUtf8Rendering::Convert(std::u16string_view units)
{
    return units.empty() || m_output.Append(m_codePage.FromWide(units));
}

}  // namespace lorvane::cli
