#include "core/detail/Utf8.h"

#include "core/HexConversion.h"

#include <array>
#include <cassert>
#include <cstring>

#if defined(__x86_64__)
#include "core/detail/Vectors.h"
#endif

namespace lorvane::detail {
namespace {

constexpr char16_t ReplacementCharacter = 0xFFFD;

// Room for a conversion's units written as UTF-8: three bytes for each of
// the units of its RawText, one for each byte at most.
constexpr std::size_t StackRoom = 3 * (MaxInputChars / 2);

bool IsStrictUtf8Scalar(std::string_view text)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        const std::uint8_t lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        // A continuation byte, an overlong two-byte lead (C0, C1), or a lead
        // of forms beyond U+10FFFF (F5 to FF).
        if (lead < 0xC2 || lead > 0xF4) return false;
        if (lead < 0xE0) {
            if (end - p < 2 || !IsContinuation(p[1])) return false;
            p += 2;
            continue;
        }
        if (lead < 0xF0) {
            if (end - p < 3 || !IsContinuation(p[2])) return false;
            const std::uint8_t lowest = lead == 0xE0 ? 0xA0 : 0x80;   // E0 80..9F would be overlong
            const std::uint8_t highest = lead == 0xED ? 0x9F : 0xBF;  // ED A0..BF would be a surrogate
            if (p[1] < lowest || p[1] > highest) return false;
            p += 3;
            continue;
        }
        if (end - p < 4 || !IsContinuation(p[2]) || !IsContinuation(p[3])) return false;
        const std::uint8_t lowest = lead == 0xF0 ? 0x90 : 0x80;   // F0 80..8F would be overlong
        const std::uint8_t highest = lead == 0xF4 ? 0x8F : 0xBF;  // F4 90..BF would be beyond U+10FFFF
        if (p[1] < lowest || p[1] > highest) return false;
        p += 4;
    }
    return true;
}

#if defined(__x86_64__)

using namespace vectors;

// The strict UTF-8 check looks at each byte with the one before it: three
// tables, indexed by the earlier byte's high and low nibble and the later
// byte's high nibble, each give the errors the pair may be; an error is
// real where all three agree.
enum Utf8Error : std::uint8_t {
    TooShort = 1 << 0,      // a lead byte not followed by a continuation
    TooLong = 1 << 1,       // a continuation after an ASCII byte
    Overlong3 = 1 << 2,     // E0 80..9F
    TooLarge = 1 << 3,      // F4 90..BF, or F5 to FF and 90..BF
    Surrogate = 1 << 4,     // ED A0..BF
    Overlong2 = 1 << 5,     // C0 or C1 and a continuation
    TooLarge1000 = 1 << 6,  // F5 to FF and 80..8F
    Overlong4 = 1 << 6,     // F0 80..8F; shares its bit, as the lead's low nibble tells the two apart
    TwoConts = 1 << 7,      // a continuation after a continuation: right only as a form's third or fourth byte
};
constexpr std::uint8_t Carry = TooShort | TooLong | TwoConts;  // errors that do not depend on the low nibble
constexpr std::uint8_t BeyondF4 = Carry | TooLarge | TooLarge1000;

alignas(Block) constexpr Bytes16 FirstHighErrors = {
    TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong,  // ASCII
    TwoConts, TwoConts, TwoConts, TwoConts,                                  // continuation
    TooShort | Overlong2,                                                    // C0 to CF
    TooShort,                                                                // D0 to DF
    TooShort | Overlong3 | Surrogate,                                        // E0 to EF
    TooShort | TooLarge | TooLarge1000 | Overlong4,                          // F0 to FF
};
alignas(Block) constexpr Bytes16 FirstLowErrors = {
    Carry | Overlong3 | Overlong2 | Overlong4, Carry | Overlong2, Carry, Carry, Carry | TooLarge,
    BeyondF4, BeyondF4, BeyondF4, BeyondF4, BeyondF4, BeyondF4, BeyondF4, BeyondF4, BeyondF4 | Surrogate,
    BeyondF4, BeyondF4,
};
alignas(Block) constexpr Bytes16 SecondHighErrors = {
    TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort,  // ASCII
    TooLong | Overlong2 | TwoConts | Overlong3 | TooLarge1000 | Overlong4,           // 80 to 8F
    TooLong | Overlong2 | TwoConts | Overlong3 | TooLarge,                           // 90 to 9F
    TooLong | Overlong2 | TwoConts | Surrogate | TooLarge,                           // A0 to AF
    TooLong | Overlong2 | TwoConts | Surrogate | TooLarge,                           // B0 to BF
    TooShort, TooShort, TooShort, TooShort,                                          // leads
};

// The highest byte each of the last places of a block may hold when the
// next block starts with ASCII: a lead in the last place, a three- or
// four-byte lead in the one before, or a four-byte lead in the one before
// that would be cut short.
constexpr std::array<std::uint8_t, 2 * Block> LastPlacesLimits = [] {
    std::array<std::uint8_t, 2 * Block> limits{};
    limits.fill(0xFF);
    limits[2 * Block - 3] = 0xEF;
    limits[2 * Block - 2] = 0xDF;
    limits[2 * Block - 1] = 0xBF;
    return limits;
}();

// ---- SSSE3 ----

// The errors of each byte of `input` read after `previous` (see Utf8Error).
__attribute__((target("ssse3"))) __m128i Utf8Errors(__m128i input, __m128i previous)
{
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i before = _mm_alignr_epi8(input, previous, 15);
    const __m128i pairErrors = _mm_and_si128(
        _mm_and_si128(_mm_shuffle_epi8(Load16(FirstHighErrors.data()), _mm_and_si128(_mm_srli_epi16(before, 4), nibble)),
                      _mm_shuffle_epi8(Load16(FirstLowErrors.data()), _mm_and_si128(before, nibble))),
        _mm_shuffle_epi8(Load16(SecondHighErrors.data()), _mm_and_si128(_mm_srli_epi16(input, 4), nibble)));
    // Two bytes after a three- or four-byte lead, and three after a
    // four-byte one, a continuation is due: there, and only there, TwoConts
    // is right. The saturating subtractions leave the top bit set exactly
    // from E0 and from F0 on.
    const __m128i twoBefore = _mm_alignr_epi8(input, previous, 14);
    const __m128i threeBefore = _mm_alignr_epi8(input, previous, 13);
    const __m128i continuationDue = _mm_and_si128(
        _mm_or_si128(_mm_subs_epu8(twoBefore, _mm_set1_epi8(0xE0 - 0x80)), _mm_subs_epu8(threeBefore, _mm_set1_epi8(0xF0 - 0x80))),
        _mm_set1_epi8(static_cast<char>(TwoConts)));
    return _mm_xor_si128(pairErrors, continuationDue);
}

__attribute__((target("ssse3"), flatten)) bool IsStrictUtf8Ssse3(std::string_view text)
{
    __m128i previous = _mm_setzero_si128();
    __m128i errors = _mm_setzero_si128();
    std::size_t done = 0;
    for (; done + Block <= text.size(); done += Block) {
        const __m128i input = Load16(text.data() + done);
        // A block of ASCII is right unless the block before ends in a form cut short.
        if (_mm_movemask_epi8(input) == 0)
            errors = _mm_or_si128(errors, _mm_subs_epu8(previous, Load16(LastPlacesLimits.data() + Block)));
        else
            errors = _mm_or_si128(errors, Utf8Errors(input, previous));
        previous = input;
    }
    // The rest, followed by at least one zero byte: a form that the text
    // cuts short meets it and shows as an error.
    char rest[Block] = {};
    std::memcpy(rest, text.data() + done, text.size() - done);
    errors = _mm_or_si128(errors, Utf8Errors(Load16(rest), previous));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(errors, _mm_setzero_si128())) == 0xFFFF;
}

// ---- AVX2 ----

// The errors of each byte of `input`, given the bytes one, two and three places before each.
__attribute__((target("avx2"))) __m256i Utf8Errors(__m256i input, __m256i before, __m256i twoBefore, __m256i threeBefore)
{
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i pairErrors = _mm256_and_si256(
        _mm256_and_si256(_mm256_shuffle_epi8(BothLanes<FirstHighErrors>(), _mm256_and_si256(_mm256_srli_epi16(before, 4), nibble)),
                         _mm256_shuffle_epi8(BothLanes<FirstLowErrors>(), _mm256_and_si256(before, nibble))),
        _mm256_shuffle_epi8(BothLanes<SecondHighErrors>(), _mm256_and_si256(_mm256_srli_epi16(input, 4), nibble)));
    const __m256i continuationDue =
        _mm256_and_si256(_mm256_or_si256(_mm256_subs_epu8(twoBefore, _mm256_set1_epi8(0xE0 - 0x80)),
                                         _mm256_subs_epu8(threeBefore, _mm256_set1_epi8(0xF0 - 0x80))),
                         _mm256_set1_epi8(static_cast<char>(TwoConts)));
    return _mm256_xor_si256(pairErrors, continuationDue);
}

// The same for `input` read after `previous`, where the bytes before are not in memory.
__attribute__((target("avx2"))) __m256i Utf8Errors(__m256i input, __m256i previous)
{
    // Lane by lane, the 16 bytes that precede each lane: the high lane of `previous` for the low one.
    const __m256i carried = _mm256_permute2x128_si256(previous, input, 0x21);
    return Utf8Errors(input, _mm256_alignr_epi8(input, carried, 15), _mm256_alignr_epi8(input, carried, 14),
                      _mm256_alignr_epi8(input, carried, 13));
}

__attribute__((target("avx2"), flatten)) bool IsStrictUtf8Avx2(std::string_view text)
{
    constexpr std::size_t Wide = 2 * Block;
    const char* const bytes = text.data();
    __m256i previous = _mm256_setzero_si256();
    __m256i errors = _mm256_setzero_si256();
    std::size_t done = 0;
    for (; done + Wide <= text.size(); done += Wide) {
        const __m256i input = Load32(bytes + done);
        if (_mm256_movemask_epi8(input) == 0) {
            errors = _mm256_or_si256(errors, _mm256_subs_epu8(previous, Load32(LastPlacesLimits.data())));
        } else if (done > 0) {
            // The bytes before, loaded again from one, two and three places
            // back: cheaper than moving them across the lanes.
            errors = _mm256_or_si256(errors, Utf8Errors(input, Load32(bytes + done - 1), Load32(bytes + done - 2),
                                                        Load32(bytes + done - 3)));
        } else {
            errors = _mm256_or_si256(errors, Utf8Errors(input, previous));
        }
        previous = input;
    }
    char rest[Wide] = {};
    std::memcpy(rest, bytes + done, text.size() - done);
    errors = _mm256_or_si256(errors, Utf8Errors(Load32(rest), previous));
    return _mm256_testz_si256(errors, errors) != 0;
}

// Widens 16-byte blocks of ASCII bytes to UTF-16 units. Gives the bytes widened.
std::size_t WidenAscii(const char* bytes, std::size_t size, char16_t* units)
{
    std::size_t done = 0;
    for (; done + Block <= size; done += Block) {
        const __m128i v = Load16(bytes + done);
        if (_mm_movemask_epi8(v) != 0) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + done), _mm_unpacklo_epi8(v, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + done + 8), _mm_unpackhi_epi8(v, _mm_setzero_si128()));
    }
    return done;
}

#else

std::size_t WidenAscii(const char*, std::size_t, char16_t*) { return 0; }

#endif

}  // namespace

std::optional<std::u16string_view> DecodeUtf8Units(std::string_view bytes, std::span<char16_t> units)
{
    assert(units.size() >= bytes.size());
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto* const end = p + bytes.size();
    char16_t* out = units.data();
    while (p < end) {
        if (*p < 0x80) {
            // A run of ASCII: whole blocks at a time, then byte by byte.
            const std::size_t widened = WidenAscii(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p), out);
            p += widened;
            out += widened;
            while (p < end && *p < 0x80) *out++ = *p++;
            continue;
        }
        if (!ReadLenientUnits(p, end, out)) return std::nullopt;
    }
    return std::u16string_view{units.data(), static_cast<std::size_t>(out - units.data())};
}

bool IsStrictUtf8(std::string_view bytes, Kernels kernels)
{
#if defined(__x86_64__)
    if (kernels == Kernels::Avx2) return IsStrictUtf8Avx2(bytes);
    if (kernels == Kernels::Ssse3) return IsStrictUtf8Ssse3(bytes);
#else
    (void)kernels;
#endif
    return IsStrictUtf8Scalar(bytes);
}

// Written on the stack where it fits and copied out at its final size, which
// costs less than zero-filling a string of three times the size to write it
// in (Utf8Writer/FromWide: 1332 -> 1271 ns).
std::string EncodeUtf8(std::u16string_view wide)
{
    const std::size_t room = 3 * wide.size();
    std::array<char, StackRoom> stack;
    std::string heap;
    if (room > stack.size()) heap.resize(room);
    char* const written = heap.empty() ? stack.data() : heap.data();
    auto* out = reinterpret_cast<unsigned char*>(written);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        std::uint32_t c = wide[i];
        if (c < 0x80) {
            *out++ = static_cast<unsigned char>(c);
        } else if (c < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00u);
            *out++ = static_cast<unsigned char>(0xF0 | (c >> 18));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            if (c >= 0xD800 && c <= 0xDFFF) c = ReplacementCharacter;
            *out++ = static_cast<unsigned char>(0xE0 | (c >> 12));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
    }
    const auto size = static_cast<std::size_t>(out - reinterpret_cast<unsigned char*>(written));
    if (heap.empty()) return std::string(written, size);
    heap.resize(size);
    return heap;
}

}  // namespace lorvane::detail
