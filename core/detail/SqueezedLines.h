#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lorvane::detail {

// A line's offset as printed: its digits, one per nibble, read in the
// line's radix only when needed.
struct DumpOffset {
    std::uint64_t nibbles = 0;
    std::size_t digits = 0;
    bool labelled = false;  // "0x0010:" or "00000010:", which tools print in hex
};

// The squeezed dumps of hexdump, od without -v and xxd -a: a "*" line
// stands for the line above it, repeated up to the offset of the next
// line (or of the closing line that holds an offset alone). The radix of
// the offsets is learnt from two lines in a row: od prints octal offsets
// by default, decimal ones with -A d, hexadecimal ones with -A x.
class SqueezedLines {
public:
    // The most bytes the "*" lines of one text stand for; a "*" that would
    // pass it stands for nothing.
    static constexpr std::uint64_t MaxExpandedBytes = std::uint64_t{16} << 20;

    // A line starts with `offset`: appends to `bytes` what a "*" line
    // right above it stands for.
    void TakeOffset(const DumpOffset& offset, std::string& bytes);

    // A dump line at `offset` held `lineBytes`: a "*" line may follow.
    void TakeLine(const DumpOffset& offset, std::string_view lineBytes);

    // A "*" line.
    void TakeStar();

    // Any other line: a "*" after it stands for nothing.
    void TakeOtherLine();

private:
    void Expand(const DumpOffset& next, std::string& bytes);
    void LearnRadix(const DumpOffset& next);

    std::string m_lastBytes;
    DumpOffset m_lastOffset;
    bool m_hasLast = false;
    bool m_starPending = false;
    std::optional<unsigned> m_radix;
    std::uint64_t m_expanded = 0;
};

}  // namespace lorvane::detail
