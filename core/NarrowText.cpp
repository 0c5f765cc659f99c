#include "core/NarrowText.h"

#include <algorithm>
#include <bit>

#if defined(__x86_64__)
#include "core/Vectors.h"
#endif

namespace lorvane {
namespace {

using detail::Kernels;

std::size_t FindZeroScalar(std::string_view text, std::size_t from)
{
    return std::min(text.find('\0', from), text.size());
}

#if defined(__x86_64__)

using namespace detail::vectors;

// The steps below skip whole runs of blocks without a zero, testing the
// lowest byte of each run once, and stop before the run that holds one:
// the 16-byte search after them finds it.

// Gives the bytes skipped in runs of 4 blocks of 32 bytes.
__attribute__((target("avx2"))) std::size_t SkipZeroFreeRunsAvx2(std::string_view text)
{
    constexpr std::size_t Run = 8 * Block;
    const char* const p = text.data();
    std::size_t done = 0;
    for (; done + Run <= text.size(); done += Run) {
        const __m256i lowest = _mm256_min_epu8(_mm256_min_epu8(Load32(p + done), Load32(p + done + 2 * Block)),
                                               _mm256_min_epu8(Load32(p + done + 4 * Block), Load32(p + done + 6 * Block)));
        if (!_mm256_testz_si256(_mm256_cmpeq_epi8(lowest, _mm256_setzero_si256()), _mm256_set1_epi8(-1))) break;
    }
    return done;
}

// Gives `from` and the bytes skipped after it in runs of 4 blocks of 16 bytes.
std::size_t SkipZeroFreeRunsSse2(std::string_view text, std::size_t from)
{
    constexpr std::size_t Run = 4 * Block;
    const char* const p = text.data();
    for (; from + Run <= text.size(); from += Run) {
        const __m128i lowest = _mm_min_epu8(_mm_min_epu8(Load16(p + from), Load16(p + from + Block)),
                                            _mm_min_epu8(Load16(p + from + 2 * Block), Load16(p + from + 3 * Block)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(lowest, _mm_setzero_si128())) != 0) break;
    }
    return from;
}

std::size_t FindZero(std::string_view text, Kernels kernels)
{
    if (kernels == Kernels::Scalar) return FindZeroScalar(text, 0);
    std::size_t done = SkipZeroFreeRunsSse2(text, kernels == Kernels::Avx2 ? SkipZeroFreeRunsAvx2(text) : 0);
    for (; done + Block <= text.size(); done += Block) {
        const auto zeros = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(Load16(text.data() + done), _mm_setzero_si128())));
        if (zeros != 0) return done + static_cast<std::size_t>(std::countr_zero(zeros));
    }
    return FindZeroScalar(text, done);
}

#else

std::size_t FindZero(std::string_view text, Kernels) { return FindZeroScalar(text, 0); }

#endif

}  // namespace

std::string_view UpToFirstZero(std::string_view text, Kernels kernels) { return text.substr(0, FindZero(text, kernels)); }

}  // namespace lorvane
