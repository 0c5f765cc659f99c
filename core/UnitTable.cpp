#include "core/UnitTable.h"

#include "core/CodePageBackend.h"
#include "core/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace lorvane::detail {
namespace {

constexpr bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// Copies 16 bytes from `in` to `out` when they are all ASCII. Gives how many
// it copied: 16, or none.
std::size_t CopyAsciiBlock(const std::uint8_t* in, char* out)
{
#if defined(__x86_64__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    if (_mm_movemask_epi8(bytes) != 0) return 0;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    return 16;
#else
    (void)in, (void)out;
    return 0;
#endif
}

// Room that the output needs beyond two bytes a unit, for CopyAsciiBlock's
// store; texts too short for a block need none, and short ones stay short
// enough for std::string to hold them without allocating.
constexpr std::size_t BlockRoom(std::size_t size) { return size >= 16 ? 16 : 0; }

}  // namespace

UnitTable::UnitTable(const CodePageBackend& backend, bool asciiAsItself)
    : m_backend(backend), m_asciiAsItself(asciiAsItself),
      m_stored(static_cast<Entry*>(std::calloc(0x10000, sizeof(Entry))), std::free)
{
    if (!m_stored) throw std::bad_alloc();
}

std::optional<std::string> UnitTable::Render(std::u16string_view wide)
{
    std::string narrow(2 * wide.size(), '\0');
    char* out = narrow.data();
    for (const char16_t unit : wide) {
        out = Append(unit, out);
        if (!out) return std::nullopt;
    }
    narrow.resize(static_cast<std::size_t>(out - narrow.data()));
    return narrow;
}

std::optional<std::string> UnitTable::RenderUtf8(std::string_view utf8)
{
    std::string narrow(2 * utf8.size() + BlockRoom(utf8.size()), '\0');
    const auto* const p = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto* const end = p + utf8.size();
    char* out = narrow.data();
    switch (m_asciiAsItself ? RenderUnits<true>(p, end, out) : RenderUnits<false>(p, end, out)) {
    case Outcome::NotUtf8:
        return std::string();
    case Outcome::NoPlainEntry:
        return std::nullopt;
    case Outcome::Rendered:
        break;
    }
    narrow.resize(static_cast<std::size_t>(out - narrow.data()));
    return narrow;
}

template <bool AsciiAsItself>
UnitTable::Outcome UnitTable::RenderUnits(const std::uint8_t* p, const std::uint8_t* end, char*& rendered)
{
    // A local copy: the byte stores might alias `rendered` and make it be read again each time.
    char* out = rendered;
    // While 16 bytes remain, ASCII goes a whole block at a time where it can.
    // Else one byte at a time: a step of a known length, which the processor
    // runs ahead of, where a run's measured length would hold it up.
    const std::uint8_t* const lastBlock = end - std::min<std::ptrdiff_t>(end - p, 16);
    while (p < end) {
        if (AsciiAsItself && *p < 0x80 && p < lastBlock) {
            if (const std::size_t copied = CopyAsciiBlock(p, out)) {
                p += copied;
                out += copied;
            } else {
                *out++ = static_cast<char>(*p++);
            }
            continue;
        }
        char16_t unit;
        if (!ReadLenientUnit(p, end, unit)) return Outcome::NotUtf8;
        out = Append(unit, out);
        if (!out) return Outcome::NoPlainEntry;
    }
    rendered = out;
    return Outcome::Rendered;
}

UnitTable::Entry UnitTable::FilledEntryOf(char16_t unit)
{
    const unsigned block = unit / BlockUnits;
    Entry* const stored = m_stored.get() + block * BlockUnits;
    if (!m_filled[block]) {
        for (unsigned i = 0; i < BlockUnits; ++i) stored[i] = static_cast<Entry>(EntryOf(static_cast<char16_t>(block * BlockUnits + i)) + 1);
        m_filled[block] = true;
    }
    return static_cast<Entry>(stored[unit % BlockUnits] - 1);
}

UnitTable::Entry UnitTable::EntryOf(char16_t unit) const
{
    if (IsSurrogate(unit)) return NoPlainEntry;
    const UnitBytes bytes = m_backend.BytesOfUnit(unit);
    switch (bytes.length) {
    case 1:
        return bytes.bytes[0];
    case 2: {
        // A second byte of zero could not be told from a single byte, and
        // FF FE and FF FF are the marks; the backend converts such units whole.
        const auto entry = static_cast<Entry>(bytes.bytes[0] | bytes.bytes[1] << 8);
        return bytes.bytes[1] != 0 && entry < NoPlainEntry ? entry : NoPlainEntry;
    }
    default:
        return NoPlainEntry;
    }
}

}  // namespace lorvane::detail
