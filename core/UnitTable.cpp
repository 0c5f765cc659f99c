#include "core/UnitTable.h"

#include <unicode/ucnv.h>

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

// Copies the run of ASCII bytes at the start of `in` (up to 16 of them) to
// `out`, when 16 bytes of each can be touched. Gives the run's length.
std::size_t CopyAsciiRun(const std::uint8_t* in, const std::uint8_t* end, char* out)
{
#if defined(__x86_64__)
    if (end - in < 16) return 0;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    const unsigned beyond = static_cast<unsigned>(_mm_movemask_epi8(bytes)) | 1u << 16;
    return static_cast<std::size_t>(__builtin_ctz(beyond));
#else
    (void)in, (void)end, (void)out;
    return 0;
#endif
}

// Room that the output needs beyond two bytes a unit, for CopyAsciiRun's whole-block store.
constexpr std::size_t RunRoom = 16;

}  // namespace

std::unique_ptr<UnitTable> UnitTable::For(UConverter* converter)
{
    if (!IsStatelessSingleOrDoubleByte(converter)) return nullptr;
    return std::unique_ptr<UnitTable>(new UnitTable(converter));
}

// The entries are left unwritten until their block is filled, so the pages
// of blocks never met are never touched.
UnitTable::UnitTable(UConverter* converter)
    : m_converter(converter), m_entries(std::make_unique_for_overwrite<Entry[]>(0x10000))
{
    static const std::array<Entry, BlockUnits> notFilled = [] {
        std::array<Entry, BlockUnits> block;
        block.fill(NotFilled);
        return block;
    }();
    m_blocks.fill(notFilled.data());
    m_asciiAsItself = true;
    for (char16_t unit = 1; unit < 0x80; ++unit) m_asciiAsItself = m_asciiAsItself && EntryOf(unit) == unit;
}

std::optional<std::string> UnitTable::Render(std::u16string_view wide)
{
    std::string narrow(2 * wide.size(), '\0');
    char* out = narrow.data();
    for (const char16_t unit : wide) {
        const Entry entry = EntryOf(unit);
        if (entry == NoPlainEntry) return std::nullopt;
        out = Append(out, entry);
    }
    narrow.resize(static_cast<std::size_t>(out - narrow.data()));
    return narrow;
}

std::optional<std::string> UnitTable::RenderStrictUtf8(std::string_view utf8)
{
    std::string narrow(2 * utf8.size() + RunRoom, '\0');
    char* out = narrow.data();
    const auto* p = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto* const end = p + utf8.size();
    while (p < end) {
        const std::uint8_t lead = *p;
        char16_t unit;
        if (lead < 0x80) {
            if (m_asciiAsItself) {
                if (const std::size_t run = CopyAsciiRun(p, end, out)) {
                    p += run;
                    out += run;
                    continue;
                }
            }
            unit = lead;
            p += 1;
        } else if (lead < 0xE0) {
            unit = static_cast<char16_t>(((lead & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else {
            unit = static_cast<char16_t>(((lead & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        }
        const Entry entry = EntryOf(unit);
        if (entry == NoPlainEntry) return std::nullopt;
        out = Append(out, entry);
    }
    narrow.resize(static_cast<std::size_t>(out - narrow.data()));
    return narrow;
}

char* UnitTable::Append(char* out, Entry entry)
{
    out[0] = static_cast<char>(entry & 0xFF);
    out[1] = static_cast<char>(entry >> 8);
    return out + 1 + (entry > 0xFF);
}

UnitTable::Entry UnitTable::FilledEntryOf(char16_t unit)
{
    const unsigned block = unit / BlockUnits;
    Entry* const entries = m_entries.get() + block * BlockUnits;
    for (unsigned i = 0; i < BlockUnits; ++i) entries[i] = Convert(static_cast<char16_t>(block * BlockUnits + i));
    ucnv_resetFromUnicode(m_converter);
    m_blocks[block] = entries;
    return entries[unit % BlockUnits];
}

UnitTable::Entry UnitTable::Convert(char16_t unit)
{
    if (IsSurrogate(unit)) return NoPlainEntry;
    ucnv_resetFromUnicode(m_converter);
    char bytes[8];
    char* out = bytes;
    const UChar* in = &unit;
    UErrorCode error = U_ZERO_ERROR;
    // Not flushed: a unit that ICU would map together with the next one is
    // held back as pending, and then it has no entry of its own.
    ucnv_fromUnicode(m_converter, &out, bytes + sizeof bytes, &in, in + 1, nullptr, false, &error);
    const int32_t pending = ucnv_fromUCountPending(m_converter, &error);
    if (U_FAILURE(error) || pending != 0) return NoPlainEntry;
    const auto first = static_cast<std::uint8_t>(bytes[0]);
    const auto second = static_cast<std::uint8_t>(bytes[1]);
    switch (out - bytes) {
    case 1:
        return first;
    case 2: {
        // A second byte of zero could not be told from a single byte, and
        // FF FE and FF FF are the marks; ICU converts such units itself.
        const auto entry = static_cast<Entry>(first | second << 8);
        return second != 0 && entry < NotFilled ? entry : NoPlainEntry;
    }
    default:
        return NoPlainEntry;
    }
}

}  // namespace lorvane::detail
