#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

// Vector kernels for the hot loops of the conversion. Each handles whole
// blocks at the start of its input, as far as it can, and returns how far it
// got; the scalar loop that calls it goes on from there, so every result is
// the scalar loop's own. Where the processor lacks the instructions they
// handle nothing.
namespace lorvane::blocks {

// Lower-cases the 16-byte blocks of `in` and drops their spaces into `out`,
// which needs 16 bytes of room beyond what it keeps. Gives the bytes read;
// `written` receives the bytes kept.
std::size_t LowerCaseWithoutSpaces(const char* in, std::size_t size, char* out, std::size_t& written);

// Decodes runs of 8 pairs while every character is a hex digit of either
// case. Gives the pairs decoded.
std::size_t DecodePairs(const char* text, std::size_t pairCount, std::uint8_t* bytes);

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

}  // namespace lorvane::blocks
