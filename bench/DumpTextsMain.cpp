// Writes the dump benchmarks' bytes, COPIES times over (1 by default), and
// their tshark -x and xxd texts to DIR/bytes.bin, DIR/tshark-x.txt and
// DIR/xxd.txt, and the 5999-character spaced dump to DIR/dump5999.txt, for
// filter.sh.

#include "bench/DumpTexts.h"
#include "bench/Dumps.h"

#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) return 2;
    const std::string folder = argv[1];
    const int copies = argc == 3 ? std::atoi(argv[2]) : 1;
    std::string bytes;
    for (int i = 0; i < copies; ++i) bytes += bench::DumpBytes();
    std::ofstream(folder + "/bytes.bin", std::ios::binary) << bytes;
    std::ofstream(folder + "/tshark-x.txt", std::ios::binary) << bench::TsharkDump(bytes);
    std::ofstream(folder + "/xxd.txt", std::ios::binary) << bench::XxdDump(bytes);
    std::ofstream(folder + "/dump5999.txt", std::ios::binary) << RefreshDumps()[0];
    return 0;
}
