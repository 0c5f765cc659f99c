#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lorvane {

namespace detail {
class DumpTextReader;
}

// Reads the bytes of a hex dump as tools print it: xxd (also -g1, -p and
// -a), hexdump -C, od -t x1 (with offsets in octal, decimal or hex, -v or
// not), tcpdump -x and -X, tshark -x, tshark -z follow,...,hex, spaced
// pairs over several lines, or one unspaced stream; or as analysers and
// scripts copy bytes: the C arrays of a followed stream ("0x47, 0x45,"),
// escaped strings ("\x47\x45", quoted or not), colon-separated pairs
// ("47:45"), pairs separated by tabs. The text comes in pieces of any
// size, with Unix or CRLF line ends, perhaps after a UTF-8 byte-order mark;
// memory stays bounded whatever its length.
//
// A line is a run of groups separated by single spaces (or single tabs,
// when the first separator of the dump is one; and by the two spaces in
// the middle of a line of hexdump -C), after an offset where the dump has
// them; a non-breaking space counts as a space. Two spaces or another
// blank end the run, and what follows (an ASCII column) is never read. The
// first line that holds a dump fixes the input's shape: whether lines
// start with an offset ("0x0010:", "00000010:" or a bare "0010"), what a
// group is and how many digits a group holds. Lines that do not fit it
// give nothing: packet headers and summaries between packets, prose, the
// declarations around C arrays, a line whose groups are followed by
// anything but an ASCII column. A dump that starts in the middle of a line
// of an offset dump, as a selection may, is read as spaced pairs up to its
// first line with an offset, which then fixes the shape.
//
// tshark -x heads the data sources of a packet that has several, the
// packet's own first as "Frame (N bytes):"; the blocks under the others'
// headings ("Reassembled TCP (N bytes):", ...) are no bytes of the frame
// and are skipped, up to the next line that is no dump line. A "*" line,
// as squeezed dumps print it, stands for the line above repeated up to the
// next line's offset; the "*" lines of one text stand for 16 MiB at most.
//
// A dump's bytes, packet after packet: a line that holds no dump (an empty
// line, a packet's header or summary, a skipped data source) ends a packet
// when dump lines follow.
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
    std::unique_ptr<detail::DumpTextReader> m_text;
};

// The bytes of the dump in `text`; empty when it holds none.
[[nodiscard]] std::string ReadDump(std::string_view text);

// The same, packet by packet.
[[nodiscard]] DumpPackets ReadDumpPackets(std::string_view text);

}  // namespace lorvane
