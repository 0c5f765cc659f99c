#include "core/NarrowText.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__x86_64__)
#include "core/detail/Vectors.h"
#endif

namespace lorvane {
namespace {

using detail::Kernels;

std::size_t FindZeroScalar(std::string_view text) { return std::min(text.find('\0'), text.size()); }

#if defined(__x86_64__)

using namespace detail::vectors;

constexpr std::size_t RunBlocks = 4;

// A bit for each zero byte of the block at `p`, the first byte's lowest.
unsigned ZerosOf16(const char* p)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Load16(p), _mm_setzero_si128())));
}

__attribute__((target("avx2"))) unsigned ZerosOf32(const char* p)
{
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(Load32(p), _mm256_setzero_si256())));
}

// Whether the RunBlocks blocks at `p` hold a zero byte, told from their lowest bytes.
bool RunHasZero16(const char* p)
{
    const __m128i lowest = _mm_min_epu8(_mm_min_epu8(Load16(p), Load16(p + Block)),
                                        _mm_min_epu8(Load16(p + 2 * Block), Load16(p + 3 * Block)));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(lowest, _mm_setzero_si128())) != 0;
}

__attribute__((target("avx2"))) bool RunHasZero32(const char* p)
{
    constexpr std::size_t Wide = 2 * Block;
    const __m256i lowest = _mm256_min_epu8(_mm256_min_epu8(Load32(p), Load32(p + Wide)),
                                           _mm256_min_epu8(Load32(p + 2 * Wide), Load32(p + 3 * Wide)));
    return !_mm256_testz_si256(_mm256_cmpeq_epi8(lowest, _mm256_setzero_si256()), _mm256_set1_epi8(-1));
}

// The search of a text of Width bytes or more: its first block, then from the
// first block boundary on, so that no load splits a cache line, runs of
// blocks while they hold no zero, the blocks of the run that holds one, and
// the last block overlapping the one before it.
template <std::size_t Width, unsigned (*ZerosOf)(const char*), bool (*RunHasZero)(const char*)>
__attribute__((always_inline)) inline std::size_t FindZeroInBlocks(std::string_view text)
{
    const char* const p = text.data();
    const std::size_t size = text.size();
    if (const unsigned found = ZerosOf(p)) return static_cast<std::size_t>(std::countr_zero(found));
    std::size_t done = Width - reinterpret_cast<std::uintptr_t>(p) % Width;
    while (done + RunBlocks * Width <= size && !RunHasZero(p + done)) done += RunBlocks * Width;
    for (; done + Width <= size; done += Width) {
        if (const unsigned found = ZerosOf(p + done)) return done + static_cast<std::size_t>(std::countr_zero(found));
    }
    const unsigned found = done < size ? ZerosOf(p + size - Width) : 0;
    return found ? size - Width + static_cast<std::size_t>(std::countr_zero(found)) : size;
}

__attribute__((target("avx2"), flatten)) std::size_t FindZeroAvx2(std::string_view text)
{
    return FindZeroInBlocks<2 * Block, ZerosOf32, RunHasZero32>(text);
}

__attribute__((flatten)) std::size_t FindZeroSse2(std::string_view text)
{
    return FindZeroInBlocks<Block, ZerosOf16, RunHasZero16>(text);
}

std::size_t FindZero(std::string_view text, Kernels kernels)
{
    if (kernels == Kernels::Avx2 && text.size() >= 2 * Block) return FindZeroAvx2(text);
    if (kernels != Kernels::Scalar && text.size() >= Block) return FindZeroSse2(text);
    return FindZeroScalar(text);
}

#else

std::size_t FindZero(std::string_view text, Kernels) { return FindZeroScalar(text); }

#endif

}  // namespace

std::string_view UpToFirstZero(std::string_view text, Kernels kernels) { return text.substr(0, FindZero(text, kernels)); }

}  // namespace lorvane
