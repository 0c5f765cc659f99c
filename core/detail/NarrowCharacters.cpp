/*
 * Finds the character at the start of a run of bytes: how many bytes it takes and whether it can
 * be shown. UTF-8 is settled by a table of lead bytes and bit arithmetic. Any other code page is
 * asked through the backend, and the answers for single bytes and pairs are kept in tables filled
 * on first use, so lookups change the object.
 */
#include "core/detail/NarrowCharacters.h"

#include "core/detail/CodePageBackend.h"

#include <string>

namespace lorvane::detail {
namespace {

constexpr bool IsControl(char32_t c) { return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0x7F && c <= 0x9F); }

constexpr bool IsPrivateUse(char32_t c) { return (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000; }

// A strict UTF-8 form's length by its first byte, 0 for a byte that starts
// none, and the range its second byte must lie in.
struct Utf8Lead {
    std::uint8_t length = 0;
    std::uint8_t lowest = 0x80;
    std::uint8_t highest = 0xBF;
};

constexpr std::array<Utf8Lead, 256> Utf8Leads = [] {
    std::array<Utf8Lead, 256> leads{};
    for (int b = 0; b < 0x80; ++b) leads[b].length = 1;
    // 0xC0 and 0xC1 could only start overlong forms, so they keep length 0, as do 0x80 to 0xBF and
    // 0xF5 upwards.
    for (int b = 0xC2; b <= 0xDF; ++b) leads[b].length = 2;
    for (int b = 0xE0; b <= 0xEF; ++b) leads[b].length = 3;
    for (int b = 0xF0; b <= 0xF4; ++b) leads[b].length = 4;
    leads[0xE0].lowest = 0xA0;   // below, overlong
    leads[0xED].highest = 0x9F;  // above, surrogates
    leads[0xF0].lowest = 0x90;   // below, overlong
    leads[0xF4].highest = 0x8F;  // above, beyond U+10FFFF
    return leads;
}();

// The code point of a strict UTF-8 form.
char32_t CodePointOf(std::string_view form)
{
    const auto lead = static_cast<std::uint8_t>(form[0]);
    // The shift leaves the lead's payload bits: for C3 A9 the mask is 0x7F >> 2 = 0x1F, giving 3,
    // then 3 << 6 | 0x29 = U+00E9.
    char32_t c = form.size() == 1 ? lead : lead & (0x7F >> form.size());
    for (std::size_t i = 1; i < form.size(); ++i) c = c << 6 | (static_cast<std::uint8_t>(form[i]) & 0x3F);
    return c;
}

constexpr bool Shows(char32_t c) { return !IsControl(c) && !IsPrivateUse(c); }

// The one character that `wide` holds: a unit or a surrogate pair; none
// (NoCodePoint) when it holds another number of characters.
constexpr char32_t NoCodePoint = 0xFFFFFFFF;

// Empty text and lone surrogates give NoCodePoint too. D83D DE00 gives 0x10000 + (0x3D << 10) +
// 0x200 = U+1F600.
char32_t OnlyCodePoint(std::u16string_view wide)
{
    const auto isHigh = [](char16_t u) { return u >= 0xD800 && u <= 0xDBFF; };
    const auto isLow = [](char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
    if (wide.size() == 1 && !isHigh(wide[0]) && !isLow(wide[0])) return wide[0];
    if (wide.size() == 2 && isHigh(wide[0]) && isLow(wide[1]))
        return 0x10000 + ((static_cast<char32_t>(wide[0]) - 0xD800) << 10) + (wide[1] - 0xDC00);
    return NoCodePoint;
}

// Covers one byte only, so the byte after a bad one is still tried as a start of its own.
constexpr NarrowCharacters::Character StandIn{1, false};

}  // namespace

NarrowCharacters::NarrowCharacters(const CodePageBackend& backend, bool utf8, bool asciiAsItself,
                                   std::size_t longestCharacter)
    : m_backend(backend), m_utf8(utf8), m_asciiAsItself(asciiAsItself), m_longestCharacter(longestCharacter)
{
}

NarrowCharacters::~NarrowCharacters() = default;

NarrowCharacters::Character NarrowCharacters::At(std::string_view bytes, bool more)
{
    return m_utf8 ? Utf8At(bytes, more) : LegacyAt(bytes, more);
}

// Passing `more` as true separates lead bytes from bad ones: in UTF-8, 0xC3 alone maps to '\0' and
// 0x80 to '.'. The byte 0x00 is a control character and maps to '.', so '\0' stays unambiguous.
const NarrowCharacters::ByteMap& NarrowCharacters::Bytes()
{
    if (m_bytes) return *m_bytes;
    m_bytes = std::make_unique<ByteMap>();
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const Character alone = At(std::string_view(&byte, 1), true);
        (*m_bytes)[b] = alone.length == 0 ? '\0' : alone.shown ? byte : '.';
    }
    return *m_bytes;
}

NarrowCharacters::Character NarrowCharacters::Utf8At(std::string_view bytes, bool more)
{
    const Utf8Lead lead = Utf8Leads[static_cast<std::uint8_t>(bytes[0])];
    if (lead.length == 0) return StandIn;
    for (std::size_t i = 1; i < lead.length; ++i) {
        if (i == bytes.size()) return more ? Character{} : StandIn;
        const auto next = static_cast<std::uint8_t>(bytes[i]);
        // Only the second byte has a narrowed range: E0 80 fails here at once, even when more
        // bytes could follow.
        if (next < (i == 1 ? lead.lowest : 0x80) || next > (i == 1 ? lead.highest : 0xBF)) return StandIn;
    }
    return {lead.length, Shows(CodePointOf(bytes.substr(0, lead.length)))};
}

NarrowCharacters::Character NarrowCharacters::LegacyAt(std::string_view bytes, bool more)
{
    const auto first = static_cast<std::uint8_t>(bytes[0]);
    if (const Kind single = SingleByte(first); single != Kind::NoCharacter) return {1, single == Kind::Shown};
    // Shortest first: a byte that is a character alone never starts a longer one. Only lengths 1
    // and 2 are remembered; longer ones ask the backend each time.
    for (std::size_t length = 2; length <= m_longestCharacter; ++length) {
        if (bytes.size() < length) return more ? Character{} : StandIn;
        const Kind kind = length == 2 ? DoubleByte(first, static_cast<std::uint8_t>(bytes[1])) : KindOf(bytes.substr(0, length));
        if (kind != Kind::NoCharacter) return {static_cast<std::uint8_t>(length), kind == Kind::Shown};
    }
    return StandIn;
}

NarrowCharacters::Kind NarrowCharacters::SingleByte(std::uint8_t byte)
{
    Kind& kind = m_singleBytes[byte];
    if (kind == Kind::Unknown) {
        if (m_asciiAsItself && byte < 0x80)
            kind = Shows(byte) ? Kind::Shown : Kind::Hidden;
        else
            kind = KindOf(std::string(1, static_cast<char>(byte)));
    }
    return kind;
}

NarrowCharacters::Kind NarrowCharacters::DoubleByte(std::uint8_t first, std::uint8_t second)
{
    // make_unique zeroes the 65,536 entries, so Kind::Unknown has to be the enumerator of value 0.
    // The pair 81 40 sits at index 0x8140.
    if (!m_doubleBytes) m_doubleBytes = std::make_unique<Kind[]>(0x10000);
    Kind& kind = m_doubleBytes[first * 0x100u + second];
    if (kind == Kind::Unknown) kind = KindOf(std::string{static_cast<char>(first), static_cast<char>(second)});
    return kind;
}

NarrowCharacters::Kind NarrowCharacters::KindOf(std::string_view bytes) const
{
    const std::u16string wide = m_backend.ToWide(bytes);
    const char32_t c = OnlyCodePoint(wide);
    // The bytes must survive the round trip through UTF-16, which rejects substitutes and
    // alternative encodings of a character. Two bytes that are really two characters fail as
    // NoCodePoint. Private use counts as no character here, whereas UTF-8 keeps it as a whole but
    // hidden one.
    if (c == NoCodePoint || c == 0xFFFD || IsPrivateUse(c) || m_backend.FromWide(wide) != bytes) return Kind::NoCharacter;
    return IsControl(c) ? Kind::Hidden : Kind::Shown;
}

}  // namespace lorvane::detail
