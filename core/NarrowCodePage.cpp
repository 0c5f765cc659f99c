/*
 * Converts between UTF-16 and a code page's narrow text, trying shortcuts before the platform's
 * backend. What the constructor learns of the backend decides which shortcuts run: ASCII copied as
 * it stands, the unit table, or UTF-8 written here. A shortcut gives a whole result or declines,
 * and the next way starts over from the input. Lenient UTF-8 has shortcuts of its own and joins
 * FromWide only once its units are read.
 */
#include "core/NarrowCodePage.h"

#include "core/detail/CodePageBackend.h"
#include "core/detail/NarrowCharacters.h"
#include "core/detail/UnitTable.h"
#include "core/detail/Utf8.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace lorvane {
namespace {

using detail::CodePageBackend;
using detail::CodePageKind;

bool IsAscii(std::u16string_view wide)
{
    return std::all_of(wide.begin(), wide.end(), [](char16_t unit) { return unit < 0x80; });
}

// Narrows 8-unit blocks of ASCII units to bytes. Gives the units narrowed.
std::size_t NarrowAsciiBlocks(const char16_t* units, std::size_t size, char* bytes)
{
    std::size_t done = 0;
#if defined(__x86_64__)
    for (; done + 8 <= size; done += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + done));
        // In 16 bits -0x80 is 0xFF80, so only units below 0x80 pass: 0xE9 leaves 0x80 and ends the
        // loop. Units that pass are never saturated by the pack below.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(-0x80)), _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + done), _mm_packus_epi16(v, v));
    }
#else
    (void)units, (void)size, (void)bytes;
#endif
    return done;
}

std::string NarrowAsciiText(std::u16string_view wide)
{
    std::string narrow(wide.size(), '\0');
    // Finishes what the blocks left: 19 units make two blocks and three single steps, or 19 steps
    // where there is no vector code.
    for (std::size_t i = NarrowAsciiBlocks(wide.data(), wide.size(), narrow.data()); i < wide.size(); ++i)
        narrow[i] = static_cast<char>(wide[i]);
    return narrow;
}

bool WritesAsciiAsItself(const CodePageBackend& backend)
{
    std::u16string ascii(128, u'\0');
    std::string asciiBytes(128, '\0');
    for (int c = 0; c < 128; ++c) ascii[c] = static_cast<char16_t>(c), asciiBytes[c] = static_cast<char>(c);
    // All 128 must match, zero included; one difference keeps the ASCII shortcuts off for this
    // code page.
    return backend.FromWide(ascii) == asciiBytes;
}

// The code page of that name, else UTF-8, which every platform has short of
// running out of memory.
NarrowCodePage OpenOrUtf8(std::string_view name)
{
    if (auto codePage = NarrowCodePage::Open(name)) return std::move(*codePage);
    if (auto utf8 = NarrowCodePage::Open("UTF-8")) return std::move(*utf8);
    throw std::runtime_error("the platform cannot open the UTF-8 code page");
}

// As many units as the lenient reading of a conversion's RawText can give.
constexpr std::size_t StackUnits = 3000;

}  // namespace

NarrowCodePage::NarrowCodePage(std::string name, std::unique_ptr<CodePageBackend> backend)
    : m_name(std::move(name)), m_backend(std::move(backend))
{
    m_utf8 = m_backend->Kind() == CodePageKind::Utf8;
    // Settled before the table and the characters, which are built with it. Both also take
    // *m_backend, whose heap address stays the same when this object is moved.
    m_asciiAsItself = WritesAsciiAsItself(*m_backend);
    if (m_backend->Kind() == CodePageKind::SingleOrDoubleByte)
        m_units = std::make_unique<detail::UnitTable>(*m_backend, m_asciiAsItself);
    const std::size_t longestCharacter = m_backend->Kind() == CodePageKind::SingleOrDoubleByte ? 2 : 4;
    m_characters = std::make_unique<detail::NarrowCharacters>(*m_backend, m_utf8, m_asciiAsItself, longestCharacter);
}

// Defaulted here, where the types that the header only declares are complete, as unique_ptr needs
// to delete them.
NarrowCodePage::NarrowCodePage(NarrowCodePage&&) noexcept = default;
NarrowCodePage& NarrowCodePage::operator=(NarrowCodePage&&) noexcept = default;
NarrowCodePage::~NarrowCodePage() = default;

std::optional<NarrowCodePage> NarrowCodePage::Open(std::string_view name)
{
    auto backend = detail::OpenCodePageBackend(name);
    if (!backend) return std::nullopt;
    return NarrowCodePage(std::string(name), std::move(backend));
}

NarrowCodePage NarrowCodePage::FromLocale() { return OpenOrUtf8(detail::LocaleCodePageName()); }

NarrowCodePage NarrowCodePage::AnsiOfLocale() { return OpenOrUtf8(detail::AnsiCodePageName()); }

std::string NarrowCodePage::FromWide(std::u16string_view wide) const
{
    if (m_asciiAsItself && IsAscii(wide)) return NarrowAsciiText(wide);
    if (m_units) {
        // No value means that some unit, such as a surrogate, has no plain entry; the whole text
        // is then converted below, which keeps surrogate pairs together.
        if (auto narrow = m_units->Render(wide)) return std::move(*narrow);
    }
    return ConvertWhole(wide);
}

std::string NarrowCodePage::ConvertWhole(std::u16string_view wide) const
{
    return m_utf8 ? detail::EncodeUtf8(wide) : m_backend->FromWide(wide);
}

std::u16string NarrowCodePage::ToWide(std::string_view narrow) const { return m_backend->ToWide(narrow); }

// Strict UTF-8 is its own rendering in UTF-8, as the lenient reading written
// back gives the bytes themselves; a single- or double-byte code page reads
// and converts the units in one pass through its table. Anything else is
// read into units and converted whole.
std::string NarrowCodePage::FromLenientUtf8(std::string_view bytes, detail::Kernels kernels) const
{
    if (bytes.empty()) return {};
    if (m_utf8 && detail::IsStrictUtf8(bytes, kernels)) return std::string(bytes);
    if (m_units) {
        // A malformed reading comes back as an empty text, not as no value, so it ends here; only
        // a unit without a plain entry leads on to ReadAndConvert.
        if (auto narrow = m_units->RenderUtf8(bytes)) return std::move(*narrow);
    }
    return ReadAndConvert(bytes);
}

std::string NarrowCodePage::ReadAndConvert(std::string_view bytes) const
{
    std::array<char16_t, StackUnits> stackUnits;
    std::u16string heapUnits;
    std::span<char16_t> units(stackUnits);
    // The decoder needs room for one unit per byte: 3000 bytes still fit the stack buffer, 3001 go
    // to the heap.
    if (bytes.size() > units.size()) {
        heapUnits.resize(bytes.size());
        units = heapUnits;
    }
    const auto wide = detail::DecodeUtf8Units(bytes, units);
    return wide ? FromWide(*wide) : std::string();
}

}  // namespace lorvane
