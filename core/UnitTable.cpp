#include "core/UnitTable.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace lorvane::detail {
namespace {

constexpr bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// Types whose converters turn each unit into bytes of its own, with no state
// between units; stateful EBCDIC, the ISO-2022 family and the Unicode
// encodings are left to ICU.
bool IsStatelessSingleOrDoubleByte(const UConverter* converter)
{
    switch (ucnv_getType(converter)) {
    case UCNV_SBCS:
    case UCNV_DBCS:
    case UCNV_MBCS:
    case UCNV_LATIN_1:
    case UCNV_US_ASCII:
        return ucnv_getMaxCharSize(converter) <= 2;
    default:
        return false;
    }
}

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

constexpr bool IsContinuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

// Reads the form of this program's lenient UTF-8 that starts at `p` into
// `unit`, moving `p` past it: bit 5 of a lead of 0x80 or above tells two
// bytes from three, and every unit value is taken. False when `end` cuts
// the form short or a following byte is no continuation. Always inlined:
// it is the hot loop's own step.
__attribute__((always_inline)) inline bool ReadUnit(const std::uint8_t*& p, const std::uint8_t* end, char16_t& unit)
{
    const std::uint8_t lead = p[0];
    if (lead < 0x80) {
        unit = lead;
        p += 1;
        return true;
    }
    if ((lead & 0x20) == 0) {
        if (end - p < 2 || !IsContinuation(p[1])) return false;
        unit = static_cast<char16_t>(((lead & 0x1F) << 6) | (p[1] & 0x3F));
        p += 2;
        return true;
    }
    if (end - p < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) return false;
    unit = static_cast<char16_t>(((lead & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
    p += 3;
    return true;
}

}  // namespace

std::unique_ptr<UnitTable> UnitTable::For(UConverter* converter)
{
    if (!IsStatelessSingleOrDoubleByte(converter)) return nullptr;
    return std::unique_ptr<UnitTable>(new UnitTable(converter));
}

UnitTable::UnitTable(UConverter* converter)
    : m_converter(converter), m_stored(static_cast<Entry*>(std::calloc(0x10000, sizeof(Entry))), std::free)
{
    if (!m_stored) throw std::bad_alloc();
    m_asciiAsItself = true;
    for (char16_t unit = 1; unit < 0x80; ++unit) m_asciiAsItself = m_asciiAsItself && FilledEntryOf(unit) == unit;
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
        if (!ReadUnit(p, end, unit)) return Outcome::NotUtf8;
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
        for (unsigned i = 0; i < BlockUnits; ++i) stored[i] = static_cast<Entry>(Convert(static_cast<char16_t>(block * BlockUnits + i)) + 1);
        ucnv_resetFromUnicode(m_converter);
        m_filled[block] = true;
    }
    return static_cast<Entry>(stored[unit % BlockUnits] - 1);
}

UnitTable::Entry UnitTable::Convert(char16_t unit)
{
    if (IsSurrogate(unit)) return NoPlainEntry;
    ucnv_resetFromUnicode(m_converter);
    char bytes[8];
    char* out = bytes;
    const UChar* in = &unit;
    UErrorCode error = U_ZERO_ERROR;
    // Not flushed: ICU holds back a unit that it may map together with the
    // next one and writes nothing, so such a unit gets no entry.
    ucnv_fromUnicode(m_converter, &out, bytes + sizeof bytes, &in, in + 1, nullptr, false, &error);
    if (U_FAILURE(error)) return NoPlainEntry;
    const auto first = static_cast<std::uint8_t>(bytes[0]);
    const auto second = static_cast<std::uint8_t>(bytes[1]);
    switch (out - bytes) {
    case 1:
        return first;
    case 2: {
        // A second byte of zero could not be told from a single byte, and
        // FF FE and FF FF are the marks; ICU converts such units itself.
        const auto entry = static_cast<Entry>(first | second << 8);
        return second != 0 && entry < NoPlainEntry ? entry : NoPlainEntry;
    }
    default:
        return NoPlainEntry;
    }
}

}  // namespace lorvane::detail
