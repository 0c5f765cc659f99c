// What a clipboard read costs against a well-behaved owner (xclip): the time
// from asking to having the text, and the time to find that a text served in
// chunks is too long and to end its transfer. Needs an X display with xclip;
// bench/perf.sh runs it on one of its own.

#include "qt/platform/XcbSelectionReader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

using namespace lorvane::qt::platform;

namespace {

// About what the window asks of the X11 clipboard: three bytes for each of
// 12,000 units.
constexpr std::size_t ByteLimit = 36'004;

// xclip takes the clipboard with `text` and serves it from a child of its own,
// which must not hold on to our output.
bool Copy(const std::string& text)
{
    FILE* xclip = popen("xclip -selection clipboard -i >/dev/null 2>&1", "w");
    if (!xclip) return false;
    std::fwrite(text.data(), 1, text.size(), xclip);
    return pclose(xclip) == 0;
}

std::string Dump(std::size_t size)
{
    std::string dump;
    while (dump.size() < size) dump += "41 ";
    dump.resize(size);
    return dump;
}

void ReadClipboard(benchmark::State& state, std::size_t textSize)
{
    if (!Copy(Dump(textSize))) return state.SkipWithError("xclip could not take the clipboard");
    XcbSelectionReader reader(std::chrono::seconds(3));
    for (auto _ : state) {
        const auto text = reader.Read(ByteLimit);
        if (!text) return state.SkipWithError("the owner did not answer in time");
        benchmark::DoNotOptimize(text->bytes.data());
    }
}

}  // namespace

BENCHMARK_CAPTURE(ReadClipboard, dump_5999_bytes, 5999)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadClipboard, text_5MB_cut_and_ended, 5'000'000)->Unit(benchmark::kMillisecond);
