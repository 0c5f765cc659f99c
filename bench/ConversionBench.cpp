// ConvertHexText on the inputs a user meets, for a single- and a double-byte target.

#include "core/HexConversion.h"
#include "core/NarrowCodePage.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using lorvane::NarrowCodePage;

// A spaced dump of 5999 characters: ASCII words and UTF-8 characters.
std::string MixedDump()
{
    const std::string unit = "48 65 6C 6C 6F 20 E4 B8 AD E6 96 87 20 C3 A9 74 C3 A9 20 ";
    std::string dump;
    while (dump.size() < 5999) dump += unit;
    dump.resize(5999);
    dump.back() = '0';
    return dump;
}

std::string Unspaced7000() { return std::string(7000, '4').replace(1, std::string::npos, 6999, '1'); }

void Convert(benchmark::State& state, const char* codePageName, std::string input)
{
    const NarrowCodePage codePage = *NarrowCodePage::Open(codePageName);
    for (auto _ : state) {
        auto result = lorvane::ConvertHexText(input, codePage);
        benchmark::DoNotOptimize(result);
    }
}

}  // namespace

BENCHMARK_CAPTURE(Convert, Empty_UTF8, "UTF-8", "");
BENCHMARK_CAPTURE(Convert, Hello_UTF8, "UTF-8", "48 65 6C 6C 6F");
BENCHMARK_CAPTURE(Convert, Dump5999_UTF8, "UTF-8", MixedDump());
BENCHMARK_CAPTURE(Convert, Unspaced7000_UTF8, "UTF-8", Unspaced7000());
BENCHMARK_CAPTURE(Convert, Empty_CP936, "windows-936", "");
BENCHMARK_CAPTURE(Convert, Hello_CP936, "windows-936", "48 65 6C 6C 6F");
BENCHMARK_CAPTURE(Convert, Dump5999_CP936, "windows-936", MixedDump());
BENCHMARK_CAPTURE(Convert, Unspaced7000_CP936, "windows-936", Unspaced7000());
