#include "core/detail/HexBlocks.h"

#if defined(__x86_64__)
#include "core/detail/Vectors.h"

#include <array>
#include <bit>
#endif

namespace lorvane::detail {
namespace {

constexpr bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

std::size_t FindControlCharacterScalar(std::string_view text, std::size_t from)
{
    while (from < text.size() && !IsControl(text[from])) ++from;
    return from;
}

}  // namespace
}  // namespace lorvane::detail

#if defined(__x86_64__)

namespace lorvane::detail {
namespace {

using namespace vectors;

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
    for (int mask = 0; mask < 256; ++mask) {
        int k = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (mask & (1 << bit)) table[mask][k++] = static_cast<std::uint8_t>(bit);
        }
        while (k < 8) table[mask][k++] = 0x80;
    }
    return table;
}();

// A spaced block: 16 pairs, each followed by one space, in three chunks of
// 16 characters. Digit k stands at SpacedDigitPosition(k).
constexpr std::size_t SpacedDigitPosition(std::size_t k) { return 3 * (k / 2) + k % 2; }

// The shuffle that gathers digits 16 * half to 16 * half + 15 out of one
// chunk, writing zero where a digit lies in another chunk.
constexpr Bytes16 SpacedGather(std::size_t half, std::size_t chunk)
{
    Bytes16 shuffle{};
    for (std::size_t i = 0; i < Block; ++i) {
        const std::size_t position = SpacedDigitPosition(Block * half + i);
        shuffle[i] = position / Block == chunk ? static_cast<std::uint8_t>(position % Block) : 0x80;
    }
    return shuffle;
}

// 0xFF where a chunk has its spaces, zero where it has digits.
constexpr Bytes16 SpacedSpaces(std::size_t chunk)
{
    Bytes16 spaces{};
    for (std::size_t i = 0; i < Block; ++i) spaces[i] = (Block * chunk + i) % 3 == 2 ? 0xFF : 0;
    return spaces;
}

// Digits 0 to 15 lie in chunks 0 and 1, digits 16 to 31 in chunks 1 and 2.
alignas(Block) constexpr Bytes16 GatherLowFrom0 = SpacedGather(0, 0);
alignas(Block) constexpr Bytes16 GatherLowFrom1 = SpacedGather(0, 1);
alignas(Block) constexpr Bytes16 GatherHighFrom1 = SpacedGather(1, 1);
alignas(Block) constexpr Bytes16 GatherHighFrom2 = SpacedGather(1, 2);
alignas(Block) constexpr Bytes16 SpacesOfChunk0 = SpacedSpaces(0);
alignas(Block) constexpr Bytes16 SpacesOfChunk1 = SpacedSpaces(1);
alignas(Block) constexpr Bytes16 SpacesOfChunk2 = SpacedSpaces(2);

// Hex digits by their two nibbles: a high nibble of 3 with a low one up to
// 9, or a high nibble of 4 or 6 (either case of a letter) with a low one
// from 1 to 6. A character is a digit when the classes of its nibbles meet.
constexpr std::uint8_t DecimalNibble = 1;
constexpr std::uint8_t LetterNibble = 2;
constexpr std::uint8_t BothNibbles = DecimalNibble | LetterNibble;
alignas(Block) constexpr Bytes16 HighNibbleClass = {0, 0, 0, DecimalNibble, LetterNibble, 0, LetterNibble};
alignas(Block) constexpr Bytes16 LowNibbleClass = {DecimalNibble, BothNibbles, BothNibbles, BothNibbles, BothNibbles,
                                                   BothNibbles,   BothNibbles, DecimalNibble, DecimalNibble, DecimalNibble};
// What a letter adds to its low nibble: 'a' and 'A' have 1 and stand for 10.
alignas(Block) constexpr Bytes16 LetterOffset = {0, 0, 0, 0, 9, 0, 9};

// ---- SSSE3 ----

__attribute__((target("ssse3"))) __m128i LowerCase(__m128i v)
{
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
        const unsigned kept = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')))) & 0xFFFF;
        if (kept == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), lowered);
            out += Block;
            continue;
        }
        const unsigned low = kept & 0xFF;
        const unsigned high = kept >> 8;
        const __m128i lowPositions = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(KeptPositions[low].data()));
        const __m128i highPositions = _mm_add_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(KeptPositions[high].data())), _mm_set1_epi8(8));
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
        const __m128i decimal = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
        const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)),
                                             _mm_cmplt_epi8(lower, _mm_set1_epi8('f' + 1)));
        if (_mm_movemask_epi8(_mm_or_si128(decimal, letter)) != 0xFFFF) break;
        const __m128i values = _mm_or_si128(_mm_and_si128(decimal, _mm_sub_epi8(v, _mm_set1_epi8('0'))),
                                            _mm_and_si128(letter, _mm_sub_epi8(lower, _mm_set1_epi8('a' - 10))));
        const __m128i combined = _mm_maddubs_epi16(values, weights);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + pairs), _mm_packus_epi16(combined, combined));
    }
    return pairs;
}

// Each character's value as a hex digit of either case; `invalid` marks the
// characters that are no digits.
__attribute__((target("ssse3"))) __m128i DigitValues(__m128i v, __m128i& invalid)
{
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i high = _mm_and_si128(_mm_srli_epi16(v, 4), nibble);
    const __m128i low = _mm_and_si128(v, nibble);
    const __m128i digitClass = _mm_and_si128(_mm_shuffle_epi8(Load16(HighNibbleClass.data()), high),
                                             _mm_shuffle_epi8(Load16(LowNibbleClass.data()), low));
    invalid = _mm_cmpeq_epi8(digitClass, _mm_setzero_si128());
    return _mm_add_epi8(low, _mm_shuffle_epi8(Load16(LetterOffset.data()), high));
}

// Sixteen bytes out of the values of 32 digits, pair by pair.
__attribute__((target("ssse3"))) __m128i PairBytes(__m128i first, __m128i second)
{
    const __m128i weights = _mm_set1_epi16(0x0110);  // 16 for the first digit of a pair, 1 for the second
    return _mm_packus_epi16(_mm_maddubs_epi16(first, weights), _mm_maddubs_epi16(second, weights));
}

// 0xFF in each byte that is out of place for a spaced chunk: a space where
// a digit belongs or anything else where a space belongs.
__attribute__((target("ssse3"))) __m128i OutOfPlace(__m128i chunk, const Bytes16& spaces)
{
    return _mm_xor_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(' ')), Load16(spaces.data()));
}

__attribute__((target("ssse3"))) bool DecodeSpacedBlockSsse3(const char* text, std::uint8_t* bytes)
{
    const __m128i chunk0 = Load16(text);
    const __m128i chunk1 = Load16(text + Block);
    const __m128i chunk2 = Load16(text + 2 * Block);
    const __m128i low = _mm_or_si128(_mm_shuffle_epi8(chunk0, Load16(GatherLowFrom0.data())),
                                     _mm_shuffle_epi8(chunk1, Load16(GatherLowFrom1.data())));
    const __m128i high = _mm_or_si128(_mm_shuffle_epi8(chunk1, Load16(GatherHighFrom1.data())),
                                      _mm_shuffle_epi8(chunk2, Load16(GatherHighFrom2.data())));
    __m128i lowInvalid, highInvalid;
    const __m128i lowValues = DigitValues(low, lowInvalid);
    const __m128i highValues = DigitValues(high, highInvalid);
    const __m128i outOfPlace = _mm_or_si128(_mm_or_si128(OutOfPlace(chunk0, SpacesOfChunk0), OutOfPlace(chunk1, SpacesOfChunk1)),
                                            OutOfPlace(chunk2, SpacesOfChunk2));
    if (_mm_movemask_epi8(_mm_or_si128(outOfPlace, _mm_or_si128(lowInvalid, highInvalid))) != 0) return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), PairBytes(lowValues, highValues));
    return true;
}

__attribute__((target("ssse3"))) bool DecodeBareBlockSsse3(const char* text, std::uint8_t* bytes)
{
    __m128i firstInvalid, secondInvalid;
    const __m128i first = DigitValues(Load16(text), firstInvalid);
    const __m128i second = DigitValues(Load16(text + Block), secondInvalid);
    if (_mm_movemask_epi8(_mm_or_si128(firstInvalid, secondInvalid)) != 0) return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), PairBytes(first, second));
    return true;
}

// ---- AVX2 ----

__attribute__((target("avx2"))) __m256i DigitValues(__m256i v, __m256i& invalid)
{
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble);
    const __m256i low = _mm256_and_si256(v, nibble);
    const __m256i digitClass = _mm256_and_si256(_mm256_shuffle_epi8(BothLanes<HighNibbleClass>(), high),
                                                _mm256_shuffle_epi8(BothLanes<LowNibbleClass>(), low));
    invalid = _mm256_cmpeq_epi8(digitClass, _mm256_setzero_si256());
    return _mm256_add_epi8(low, _mm256_shuffle_epi8(BothLanes<LetterOffset>(), high));
}

// Per lane, as PairBytes above.
__attribute__((target("avx2"))) __m256i PairBytes(__m256i first, __m256i second)
{
    const __m256i weights = _mm256_set1_epi16(0x0110);
    return _mm256_packus_epi16(_mm256_maddubs_epi16(first, weights), _mm256_maddubs_epi16(second, weights));
}

// Sixteen bytes from `low` in lane 0 and sixteen from `high` in lane 1.
__attribute__((target("avx2"))) __m256i LoadLanes(const char* low, const char* high)
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(Load16(low)), Load16(high), 1);
}

template <const Bytes16& Spaces>
__attribute__((target("avx2"))) __m256i OutOfPlace(__m256i chunk)
{
    return _mm256_xor_si256(_mm256_cmpeq_epi8(chunk, _mm256_set1_epi8(' ')), BothLanes<Spaces>());
}

// Two spaced blocks at once: lane 0 holds the first block's chunks, lane 1
// the second's, so the shuffles of one block serve both.
__attribute__((target("avx2"))) bool DecodeSpacedBlocksAvx2(const char* text, std::uint8_t* bytes)
{
    constexpr std::size_t Second = 3 * Block;
    const __m256i chunk0 = LoadLanes(text, text + Second);
    const __m256i chunk1 = LoadLanes(text + Block, text + Second + Block);
    const __m256i chunk2 = LoadLanes(text + 2 * Block, text + Second + 2 * Block);
    const __m256i low = _mm256_or_si256(_mm256_shuffle_epi8(chunk0, BothLanes<GatherLowFrom0>()),
                                        _mm256_shuffle_epi8(chunk1, BothLanes<GatherLowFrom1>()));
    const __m256i high = _mm256_or_si256(_mm256_shuffle_epi8(chunk1, BothLanes<GatherHighFrom1>()),
                                         _mm256_shuffle_epi8(chunk2, BothLanes<GatherHighFrom2>()));
    __m256i lowInvalid, highInvalid;
    const __m256i lowValues = DigitValues(low, lowInvalid);
    const __m256i highValues = DigitValues(high, highInvalid);
    const __m256i outOfPlace = _mm256_or_si256(
        _mm256_or_si256(OutOfPlace<SpacesOfChunk0>(chunk0), OutOfPlace<SpacesOfChunk1>(chunk1)), OutOfPlace<SpacesOfChunk2>(chunk2));
    const __m256i wrong = _mm256_or_si256(outOfPlace, _mm256_or_si256(lowInvalid, highInvalid));
    if (!_mm256_testz_si256(wrong, wrong)) return false;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes), PairBytes(lowValues, highValues));
    return true;
}

__attribute__((target("avx2"))) bool DecodeBareBlocksAvx2(const char* text, std::uint8_t* bytes)
{
    __m256i firstInvalid, secondInvalid;
    const __m256i first = DigitValues(Load32(text), firstInvalid);
    const __m256i second = DigitValues(Load32(text + 2 * Block), secondInvalid);
    const __m256i invalid = _mm256_or_si256(firstInvalid, secondInvalid);
    if (!_mm256_testz_si256(invalid, invalid)) return false;
    // The packing works lane by lane, leaving the bytes in the order 0, 2, 1, 3 of their quarters.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes), _mm256_permute4x64_epi64(PairBytes(first, second), 0xD8));
    return true;
}

// Runs a block decoder over the text while it decodes, each call reading
// Chars characters and writing Decoded bytes. One copy for each instruction
// set, flattened, so that every helper is inlined into the loop and its
// constants are loaded once.
template <std::size_t Chars, std::size_t Decoded, bool (*Decode)(const char*, std::uint8_t*)>
__attribute__((target("ssse3"), flatten)) void RunSsse3Blocks(std::string_view text, std::uint8_t* bytes, blocks::BlockProgress& progress)
{
    // Local counts: the byte stores might alias `progress` and make it be read again each time.
    std::size_t read = progress.read;
    std::size_t decoded = progress.decoded;
    while (read + Chars <= text.size() && Decode(text.data() + read, bytes + decoded)) {
        read += Chars;
        decoded += Decoded;
    }
    progress = {read, decoded};
}

template <std::size_t Chars, std::size_t Decoded, bool (*Decode)(const char*, std::uint8_t*)>
__attribute__((target("avx2"), flatten)) void RunAvx2Blocks(std::string_view text, std::uint8_t* bytes, blocks::BlockProgress& progress)
{
    // Local counts: the byte stores might alias `progress` and make it be read again each time.
    std::size_t read = progress.read;
    std::size_t decoded = progress.decoded;
    while (read + Chars <= text.size() && Decode(text.data() + read, bytes + decoded)) {
        read += Chars;
        decoded += Decoded;
    }
    progress = {read, decoded};
}

}  // namespace

namespace blocks {

std::size_t LowerCaseWithoutSpaces(const char* in, std::size_t size, char* out, std::size_t& written, Kernels kernels)
{
    written = 0;
    return kernels == Kernels::Scalar ? 0 : LowerCaseWithoutSpacesSsse3(in, size, out, written);
}

std::size_t DecodePairs(const char* text, std::size_t pairCount, std::uint8_t* bytes, Kernels kernels)
{
    return kernels == Kernels::Scalar ? 0 : DecodePairsSsse3(text, pairCount, bytes);
}

BlockProgress DecodeShapedBlocks(std::string_view text, std::uint8_t* bytes, Kernels kernels)
{
    BlockProgress progress;
    if (kernels == Kernels::Scalar) return progress;
    // The wide kernel first, then the narrow one for what is left.
    if (kernels == Kernels::Avx2) RunAvx2Blocks<6 * Block, 2 * Block, DecodeSpacedBlocksAvx2>(text, bytes, progress);
    RunSsse3Blocks<3 * Block, Block, DecodeSpacedBlockSsse3>(text, bytes, progress);
    if (progress.read > 0) return progress;
    if (kernels == Kernels::Avx2) RunAvx2Blocks<4 * Block, 2 * Block, DecodeBareBlocksAvx2>(text, bytes, progress);
    RunSsse3Blocks<2 * Block, Block, DecodeBareBlockSsse3>(text, bytes, progress);
    return progress;
}

std::size_t FindControlCharacter(std::string_view text, Kernels kernels)
{
    std::size_t done = 0;
    if (kernels != Kernels::Scalar) {
        for (; done + Block <= text.size(); done += Block) {
            const __m128i v = Load16(text.data() + done);
            const auto controls = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x1F)), v)));
            if (controls != 0) return done + static_cast<std::size_t>(std::countr_zero(controls));
        }
    }
    return FindControlCharacterScalar(text, done);
}

}  // namespace blocks
}  // namespace lorvane::detail

#else

namespace lorvane::detail::blocks {

std::size_t LowerCaseWithoutSpaces(const char*, std::size_t, char*, std::size_t& written, Kernels) { return written = 0; }
std::size_t DecodePairs(const char*, std::size_t, std::uint8_t*, Kernels) { return 0; }
BlockProgress DecodeShapedBlocks(std::string_view, std::uint8_t*, Kernels) { return {}; }
std::size_t FindControlCharacter(std::string_view text, Kernels) { return FindControlCharacterScalar(text, 0); }

}  // namespace lorvane::detail::blocks

#endif
