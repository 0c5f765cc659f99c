#pragma once

#include <cstddef>
#include <string_view>

namespace lorvane::detail {

// What a line that holds no dump may tell about the lines after it.
enum class DumpLineKind : unsigned char {
    // tshark -x's heading of a packet's own bytes, "Frame (N bytes):",
    // printed when the packet has other data sources too.
    FrameHeading,
    // The heading of another data source's bytes: "Reassembled TCP (N
    // bytes):", "De-chunked entity body (N bytes):", ...
    SourceHeading,
    // "*", which stands for lines repeated.
    Squeeze,
    Other,
};

// No heading is longer than this; a longer line is of no kind.
inline constexpr std::size_t LongestKindedLine = 128;

// The kind of a line without its line end.
[[nodiscard]] DumpLineKind KindOfLine(std::string_view line);

}  // namespace lorvane::detail
