#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

// Vector kernels for the hot loops of the conversion. Each handles whole
// blocks at the start of its input, as far as it can, and returns how far it
// got; the scalar loop that calls it goes on from there, so every result is
// the scalar loop's own.
namespace lorvane::detail {

// The instructions the kernels use. The conversion takes the best the
// processor has; tests force each in turn, so that every path is checked.
enum class Kernels { Scalar, Ssse3, Avx2 };

[[nodiscard]] Kernels BestKernels();
[[nodiscard]] bool Supports(Kernels kernels);

namespace blocks {

// Lower-cases the 16-byte blocks of `in` and drops their spaces into `out`,
// which needs 16 bytes of room beyond what it keeps. Gives the bytes read;
// `written` receives the bytes kept.
std::size_t LowerCaseWithoutSpaces(const char* in, std::size_t size, char* out, std::size_t& written,
                                   Kernels kernels);

// Decodes runs of 8 pairs while every character is a hex digit of either
// case. Gives the pairs decoded.
std::size_t DecodePairs(const char* text, std::size_t pairCount, std::uint8_t* bytes, Kernels kernels);

struct BlockProgress {
    std::size_t read = 0;     // characters of the text
    std::size_t decoded = 0;  // bytes written
};

// Decodes the text as it stands, before lower-casing and space removal, in
// blocks of the two shapes that dumps come in: 16 pairs each followed by one
// space, or 32 digits without spaces. Stops at the first block of neither
// shape; every block read holds an even number of digits, so the text after
// it pairs up as it would have in the whole.
[[nodiscard]] BlockProgress DecodeShapedBlocks(std::string_view text, std::uint8_t* bytes, Kernels kernels);

// Where the first control character (0x00 to 0x1F) stands in `text`, or
// text.size() when it holds none.
[[nodiscard]] std::size_t FindControlCharacter(std::string_view text, Kernels kernels);

// Whether `bytes` are UTF-8 of one-, two- and three-byte forms only, none of
// them overlong and none an encoded surrogate. For exactly these texts the
// lenient reading gives the code points that a strict reader gives, and
// writing its units back as UTF-8 gives the same bytes.
[[nodiscard]] bool IsStrictUtf8(std::string_view bytes, Kernels kernels);

// Widens 16-byte blocks of ASCII bytes to UTF-16 units. Gives the bytes
// widened. Inline: it is tried wherever an ASCII byte starts a form.
inline std::size_t WidenAscii(const char* bytes, std::size_t size, char16_t* units)
{
    std::size_t done = 0;
#if defined(__x86_64__)
    for (; done + 16 <= size; done += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + done));
        if (_mm_movemask_epi8(v) != 0) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + done), _mm_unpacklo_epi8(v, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + done + 8), _mm_unpackhi_epi8(v, _mm_setzero_si128()));
    }
#else
    (void)bytes, (void)size, (void)units;
#endif
    return done;
}

// Narrows 8-unit blocks of ASCII units to bytes. Gives the units narrowed.
inline std::size_t NarrowAscii(const char16_t* units, std::size_t size, char* bytes)
{
    std::size_t done = 0;
#if defined(__x86_64__)
    for (; done + 8 <= size; done += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + done));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(-0x80)), _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + done), _mm_packus_epi16(v, v));
    }
#else
    (void)units, (void)size, (void)bytes;
#endif
    return done;
}

}  // namespace blocks
}  // namespace lorvane::detail
