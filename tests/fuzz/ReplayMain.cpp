// Runs the fuzz target once on every file named, or found in a folder named.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Replay(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    // Binary mode above keeps the bytes exactly as stored; an empty file still runs the target,
    // with size 0.
    const std::string input{std::istreambuf_iterator<char>(stream), {}};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv)
{
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        if (std::filesystem::is_directory(path)) {
            // Goes one level deep: entries of nested folders are not visited.
            for (const auto& entry : std::filesystem::directory_iterator(path)) Replay(entry.path()), ++replayed;
        } else {
            Replay(path), ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    // With no arguments, or only empty folders, the count stays 0 and the run fails, so a missing
    // corpus cannot pass for success.
    return replayed > 0 ? 0 : 1;
}
