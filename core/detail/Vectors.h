#pragma once

// Loads and constants that the vector kernels of the hex and UTF-8 passes
// share. x86-64 only.

#include <array>
#include <cstddef>
#include <cstdint>

#include <immintrin.h>

namespace lorvane::detail::vectors {

inline constexpr std::size_t Block = 16;

using Bytes16 = std::array<std::uint8_t, Block>;

inline __m128i Load16(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }

__attribute__((target("avx2"))) inline __m256i Load32(const void* p)
{
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

using Bytes32 = std::array<std::uint8_t, 2 * Block>;

// The table's 16 bytes twice, in memory: the kernels take them as an operand
// from there, where a broadcast into a register had the compiler spill it to
// the stack when registers ran short, reloading it at each step.
template <const Bytes16& Table>
alignas(2 * Block) inline constexpr Bytes32 InBothLanes = [] {
    Bytes32 both{};
    for (std::size_t i = 0; i < Block; ++i) both[i] = both[Block + i] = Table[i];
    return both;
}();

// The same 16 bytes in both lanes.
template <const Bytes16& Table>
__attribute__((target("avx2"))) inline __m256i BothLanes()
{
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(InBothLanes<Table>.data()));
}

}  // namespace lorvane::detail::vectors
