#include "core/detail/UnitTable.h"

#include "core/HexConversion.h"
#include "core/detail/CodePageBackend.h"
#include "core/detail/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

namespace lorvane::detail {
namespace {

constexpr bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// Room the rendering needs to be able to read and write beyond the bytes and
// units it is at: a whole form, or the 8 bytes that CopyAsciiRun copies.
constexpr std::ptrdiff_t StepRoom = 8;

// Room for the rendering of a conversion's RawText: two bytes for each of
// its bytes.
constexpr std::size_t StackRoom = 2 * (MaxInputChars / 2);

// Copies the run of ASCII bytes that starts at `in` to `out`, moving both
// past what it copied, where 8 bytes can be read at `in` and written at
// `out`. A lone byte, as between words of other scripts, goes by itself;
// a longer run by 8 bytes at a time, each step as long as the ASCII it holds.
__attribute__((always_inline)) inline void CopyAsciiRun(const std::uint8_t*& in, char*& out)
{
    if (in[1] >= 0x80) {
        *out++ = static_cast<char>(*in++);
        return;
    }
    std::uint64_t bytes;
    std::memcpy(&bytes, in, sizeof bytes);
    std::memcpy(out, &bytes, sizeof bytes);
    // The first byte with its top bit set, counted in the order of memory.
    const std::uint64_t high = bytes & 0x8080808080808080u;
    const unsigned copied = high ? static_cast<unsigned>(std::countr_zero(high)) / 8 : 8;
    in += copied;
    out += copied;
}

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

// Rendered on the stack where it fits and copied out at its final size,
// which costs less than zero-filling a string of twice the size to render
// it in (windows-936, the mixed dump: 1720 -> 1686 ns, under Wine 1809 ->
// 1758 ns).
std::optional<std::string> UnitTable::RenderUtf8(std::string_view utf8)
{
    const std::size_t room = 2 * utf8.size();
    std::array<char, StackRoom> stack;
    std::string heap;
    if (room > stack.size()) heap.resize(room);
    char* const rendered = heap.empty() ? stack.data() : heap.data();
    const auto* const p = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto* const end = p + utf8.size();
    char* out = rendered;
    switch (m_asciiAsItself ? RenderUnits<true>(p, end, out) : RenderUnits<false>(p, end, out)) {
    case Outcome::NotUtf8:
        return std::string();
    case Outcome::NoPlainEntry:
        return std::nullopt;
    case Outcome::Rendered:
        break;
    }
    const auto size = static_cast<std::size_t>(out - rendered);
    if (heap.empty()) return std::string(rendered, size);
    heap.resize(size);
    return heap;
}

template <bool AsciiAsItself>
UnitTable::Outcome UnitTable::RenderUnits(const std::uint8_t* p, const std::uint8_t* end, char*& rendered)
{
    // A local copy: the byte stores might alias `rendered` and make it be read again each time.
    char* out = rendered;
    // Until the last StepRoom bytes no form or copy can reach the end, and
    // the output has room for the copy as well: where ASCII is copied, no
    // step writes more bytes than it reads.
    const std::uint8_t* const roomy = end - std::min(end - p, StepRoom);
    while (p < roomy) {
        if (AsciiAsItself && *p < 0x80) {
            CopyAsciiRun(p, out);
            continue;
        }
        if (const Outcome step = AppendForm<true>(p, end, out); step != Outcome::Rendered) return step;
    }
    while (p < end) {
        if (const Outcome step = AppendForm<false>(p, end, out); step != Outcome::Rendered) return step;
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
