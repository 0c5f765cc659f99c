// The dump reader on 64 KiB of dump text, as tshark -x and xxd print it.

#include "bench/DumpTexts.h"
#include "core/DumpReader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void ReadDumpText(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        std::string bytes = lorvane::ReadDump(text);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void ReadTsharkDump(benchmark::State& state) { ReadDumpText(state, bench::TsharkDump(bench::DumpBytes())); }
void ReadXxdDump(benchmark::State& state) { ReadDumpText(state, bench::XxdDump(bench::DumpBytes())); }

BENCHMARK(ReadTsharkDump);
BENCHMARK(ReadXxdDump);

}  // namespace

BENCHMARK_MAIN();
