#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lorvane {

namespace detail {
class DumpLineReader;
}

// Reads the bytes of a hex dump as tools print it: xxd (also -g1 and -p),
// hexdump -C, od -A x -t x1z, tcpdump -x and -X, tshark -x, spaced pairs
// over several lines, or one unspaced stream. The text comes in pieces of
// any size, with Unix or CRLF line ends; memory stays bounded whatever its
// length.
//
// A line is a run of groups of hex digits separated by single spaces (and
// by the two in the middle of a line of hexdump -C), after an offset where
// the dump has them; two spaces or a tab end the run, and what follows (an
// ASCII column) is never read. The first line that holds a dump fixes the
// input's shape: whether lines start with an offset ("0x0010:",
// "00000010:" or a bare "0010"), and how many digits a group holds. Lines
// that do not fit it give nothing: packet headers and summaries between
// packets, prose, a line whose groups are followed by anything but an
// ASCII column. A dump that starts in the middle of a line of an offset
// dump, as a selection may, is read as spaced pairs up to its first line
// with an offset, which then fixes the shape.
// A dump's bytes, packet after packet: a line that holds no dump (an empty
// line, a packet's header or summary) ends a packet when dump lines follow.
struct DumpPackets {
    std::string bytes;
    // Where each packet after the first starts in `bytes`, in order.
    std::vector<std::size_t> starts;
};

class DumpReader {
public:
    DumpReader();
    DumpReader(DumpReader&&) noexcept;
    DumpReader& operator=(DumpReader&&) noexcept;
    ~DumpReader();

    // Reads the next piece of the text, in which the last line may go on
    // in the next piece. Appends the bytes of the lines it completes to
    // `bytes`.
    void Read(std::string_view text, std::string& bytes);

    // Reads the text's last line, which has no line end, and appends its
    // bytes. Reading may go on with another text of the same shape.
    void Finish(std::string& bytes);

    // The same, telling where packets start in what they append.
    void Read(std::string_view text, DumpPackets& packets);
    void Finish(DumpPackets& packets);

private:
    std::unique_ptr<detail::DumpLineReader> m_lines;
};

// The bytes of the dump in `text`; empty when it holds none.
[[nodiscard]] std::string ReadDump(std::string_view text);

// The same, packet by packet.
[[nodiscard]] DumpPackets ReadDumpPackets(std::string_view text);

}  // namespace lorvane
