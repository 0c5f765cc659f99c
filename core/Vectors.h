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

// The same 16 bytes in both lanes.
__attribute__((target("avx2"))) inline __m256i BothLanes(const Bytes16& bytes)
{
    return _mm256_broadcastsi128_si256(Load16(bytes.data()));
}

}  // namespace lorvane::detail::vectors
