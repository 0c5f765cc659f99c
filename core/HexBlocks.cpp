/*
 * Lower-cases hex text while squeezing out its spaces, and turns digit pairs into bytes, 16
 * characters at a time with SSSE3. Each public function picks its path by a flag set during static
 * initialisation and reports no progress where the instructions are missing. The vector loops
 * leave a tail shorter than a block untouched, and decoding also stops at a block holding anything
 * but digits, so the caller must continue from the returned count.
 */
#include "core/HexBlocks.h"

#if defined(__x86_64__)

#include <array>
#include <bit>
#include <immintrin.h>

namespace lorvane::blocks {
namespace {

constexpr std::size_t Block = 16;

// Read while statics are initialised, so the processor's features are
// looked up first rather than left to the order of initialisation.
const bool HasSsse3 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3");
}();

// For each mask of 8 bits, how many bits are set.
constexpr std::array<std::uint8_t, 256> BitCount = [] {
    std::array<std::uint8_t, 256> table{};
    for (int mask = 0; mask < 256; ++mask) table[mask] = static_cast<std::uint8_t>(std::popcount(static_cast<unsigned>(mask)));
    return table;
}();

// For each mask of 8 bits, the positions of its set bits, first to last,
// then 0x80 (which makes a shuffle write zero).
constexpr std::array<std::array<std::uint8_t, 8>, 256> KeptPositions = [] {
    std::array<std::array<std::uint8_t, 8>, 256> table{};
    // Mask 0b00000101 gives 0, 2 and then six times 0x80.
    for (int mask = 0; mask < 256; ++mask) {
        int k = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (mask & (1 << bit)) table[mask][k++] = static_cast<std::uint8_t>(bit);
        }
        while (k < 8) table[mask][k++] = 0x80;
    }
    return table;
}();

__attribute__((target("ssse3"))) __m128i LowerCase(__m128i v)
{
    // The comparisons are signed, so bytes from 0x80 up count as negative and pass through
    // unchanged.
    const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('A' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('Z' + 1)));
    return _mm_add_epi8(v, _mm_and_si128(upper, _mm_set1_epi8(0x20)));
}

__attribute__((target("ssse3"))) std::size_t LowerCaseWithoutSpacesSsse3(const char* in, std::size_t size, char* out,
                                                                         std::size_t& written)
{
    std::size_t read = 0;
    char* const start = out;
    for (; read + Block <= size; read += Block) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + read));
        const __m128i lowered = LowerCase(v);
        // Without the 0xFFFF mask, the inversion would leave the upper 16 bits set and `high`
        // would run past the tables.
        const unsigned kept = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')))) & 0xFFFF;
        if (kept == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), lowered);
            out += Block;
            continue;
        }
        const unsigned low = kept & 0xFF;
        const unsigned high = kept >> 8;
        const __m128i lowPositions = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(KeptPositions[low].data()));
        // Adding 8 points the positions at the block's upper half; 0x80 becomes 0x88, which still
        // writes zero.
        const __m128i highPositions = _mm_add_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(KeptPositions[high].data())), _mm_set1_epi8(8));
        // Each store writes 16 bytes, but `out` moves only by those kept, so the next store
        // overwrites the surplus. "47 45 00" has mask 0xDB and advances `out` by 6. The surplus
        // can reach past the block just read, so `out` must not overlap `in`.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(lowered, lowPositions));
        out += BitCount[low];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(lowered, highPositions));
        out += BitCount[high];
    }
    written = static_cast<std::size_t>(out - start);
    return read;
}

__attribute__((target("ssse3"))) std::size_t DecodePairsSsse3(const char* text, std::size_t pairCount,
                                                              std::uint8_t* bytes)
{
    const __m128i weights = _mm_set1_epi16(0x0110);  // 16 for the first digit of a pair, 1 for the second
    std::size_t pairs = 0;
    for (; pairs + Block / 2 <= pairCount; pairs += Block / 2) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 2 * pairs));
        const __m128i lower = _mm_or_si128(v, _mm_set1_epi8(0x20));
        // Tests `v` rather than `lower`, since setting bit 0x20 would turn control bytes 0x10 to
        // 0x19 into digits.
        const __m128i decimal = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
        const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)),
                                             _mm_cmplt_epi8(lower, _mm_set1_epi8('f' + 1)));
        // Leaves before storing, so even good pairs ahead of the bad character in this block stay
        // undecoded.
        if (_mm_movemask_epi8(_mm_or_si128(decimal, letter)) != 0xFFFF) break;
        const __m128i values = _mm_or_si128(_mm_and_si128(decimal, _mm_sub_epi8(v, _mm_set1_epi8('0'))),
                                            _mm_and_si128(letter, _mm_sub_epi8(lower, _mm_set1_epi8('a' - 10))));
        // "4f" gives 4 * 16 + 15 = 79; no sum exceeds 255, so the packing below never saturates.
        const __m128i combined = _mm_maddubs_epi16(values, weights);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + pairs), _mm_packus_epi16(combined, combined));
    }
    return pairs;
}

}  // namespace

std::size_t LowerCaseWithoutSpaces(const char* in, std::size_t size, char* out, std::size_t& written)
{
    // Covers the path without SSSE3, which would otherwise leave `written` unset.
    written = 0;
    return HasSsse3 ? LowerCaseWithoutSpacesSsse3(in, size, out, written) : 0;
}

std::size_t DecodePairs(const char* text, std::size_t pairCount, std::uint8_t* bytes)
{
    return HasSsse3 ? DecodePairsSsse3(text, pairCount, bytes) : 0;
}

}  // namespace lorvane::blocks

#else

namespace lorvane::blocks {

std::size_t LowerCaseWithoutSpaces(const char*, std::size_t, char*, std::size_t& written) { return written = 0; }
std::size_t DecodePairs(const char*, std::size_t, std::uint8_t*) { return 0; }

}  // namespace lorvane::blocks

#endif
