// conversion_timing CODE_PAGE
// ConvertHexText on the 5999-character mixed dump, timed the same way in
// every build, so that the Windows build under Wine and the Linux build can
// stand side by side (bench/windows-perf.sh): the best of 9 rounds of 2000
// conversions, in nanoseconds per conversion.
//   ns_per_conversion=1723

#include "bench/MixedDump.h"
#include "core/HexConversion.h"
#include "core/NarrowCodePage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

int main(int argc, char** argv)
{
    const std::optional<lorvane::NarrowCodePage> codePage =
        argc == 2 ? lorvane::NarrowCodePage::Open(argv[1]) : std::nullopt;
    if (!codePage) {
        std::fprintf(stderr, "usage: conversion_timing CODE_PAGE (a code page the build knows)\n");
        return 2;
    }
    const std::string dump = MixedDump();
    constexpr int Rounds = 9;
    constexpr int Conversions = 2000;
    std::size_t written = 0;
    double best = 0;
    for (int round = 0; round < Rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Conversions; ++i) written += lorvane::ConvertHexText(dump, *codePage).Utf8Text.size();
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        const double each = elapsed.count() / Conversions;
        best = round == 0 ? each : std::min(best, each);
    }
    // The sizes are printed so that no conversion can be left out.
    std::printf("ns_per_conversion=%.0f bytes=%zu\n", best, written);
    return 0;
}
