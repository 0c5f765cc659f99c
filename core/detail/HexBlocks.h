#pragma once

#include "core/detail/Kernels.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Vector kernels for the hex passes of the conversion. Each handles whole
// blocks at the start of its input, as far as it can, and returns how far it
// got; the scalar loop that calls it goes on from there, so every result is
// the scalar loop's own.
namespace lorvane::detail::blocks {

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

}  // namespace lorvane::detail::blocks
