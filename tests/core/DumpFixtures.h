#pragma once

// The dumps that real tools printed of a loopback capture, each with the
// bytes it stands for, as tests/fixtures/dumps/make-fixtures.sh wrote them.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace lorvane::test {

struct DumpFixture {
    std::string name;  // the dump's file name
    std::string text;
    std::string bytes;
};

// A failing case is reported by its file's name rather than its bytes.
inline void PrintTo(const DumpFixture& fixture, std::ostream* out) { *out << fixture.name; }

inline std::string ReadFixtureFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

inline std::vector<DumpFixture> DumpFixtures()
{
    const std::filesystem::path folder = LORVANE_DUMP_FIXTURES;
    std::vector<DumpFixture> fixtures;
    std::ifstream list(folder / "dumps.list");
    for (std::string dump, bytes; list >> dump >> bytes;) {
        fixtures.push_back({dump, ReadFixtureFile(folder / dump), ReadFixtureFile(folder / bytes)});
    }
    return fixtures;
}

// "tshark-x-P.txt" -> "tshark_x_P", a name GoogleTest takes.
inline std::string FixtureTestName(const DumpFixture& fixture)
{
    std::string name = fixture.name.substr(0, fixture.name.find('.'));
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    return name;
}

}  // namespace lorvane::test
