// ConvertHexText on the inputs a user meets, for a single- and a double-byte
// target, with the best kernels and with each set forced.
//
//   conversion_bench [benchmark flags] [--input=FILE]   also converts FILE's text
//   conversion_bench --write-mixed-dump=FILE            writes the mixed dump and ends

#include "bench/MixedDump.h"
#include "core/HexConversion.h"
#include "core/NarrowCodePage.h"
#include "core/detail/HexStages.h"

#include <benchmark/benchmark.h>

#include <unicode/ustring.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using lorvane::NarrowCodePage;
using lorvane::detail::Kernels;

// 5999 characters of the mixed dump's pairs in lines of 16, as a hex view
// copies them: only the first line decodes.
std::string DumpInLines()
{
    const std::string line = "48 65 6C 6C 6F 20 E4 B8 AD E6 96 87 20 C3 A9 74\r\n";
    std::string dump;
    while (dump.size() < 5999) dump += line;
    dump.resize(5999);
    return dump;
}

std::string Unspaced7000() { return std::string(7000, '4').replace(1, std::string::npos, 6999, '1'); }

void Convert(benchmark::State& state, const char* codePageName, const std::string& input)
{
    const NarrowCodePage codePage = *NarrowCodePage::Open(codePageName);
    for (auto _ : state) {
        auto result = lorvane::ConvertHexText(input, codePage);
        benchmark::DoNotOptimize(result);
    }
}

void ConvertWith(benchmark::State& state, Kernels kernels, const char* codePageName, const std::string& input)
{
    if (!lorvane::detail::Supports(kernels)) {
        state.SkipWithError("the processor lacks these instructions");
        return;
    }
    const NarrowCodePage codePage = *NarrowCodePage::Open(codePageName);
    for (auto _ : state) {
        auto result = lorvane::detail::ConvertHexText(input, codePage, kernels);
        benchmark::DoNotOptimize(result);
    }
}

// The mixed dump's units, as the UTF-8 reading gives them.
std::u16string MixedUnits()
{
    const std::u16string unit = u"Hello \x4E2D\x6587 \xE9t\xE9 ";
    std::u16string wide;
    while (wide.size() < 1370) wide += unit;
    return wide;
}

// The UTF-8 code page's own writer, which the window uses for the
// clipboard's text and the conversion for text that is not strict UTF-8...
void Utf8WriterFromWide(benchmark::State& state)
{
    const std::u16string wide = MixedUnits();
    const NarrowCodePage codePage = *NarrowCodePage::Open("UTF-8");
    for (auto _ : state) {
        auto narrow = codePage.FromWide(wide);
        benchmark::DoNotOptimize(narrow);
    }
}

// ...against ICU's, which gives the same bytes.
void Utf8WriterIcu(benchmark::State& state)
{
    const std::u16string wide = MixedUnits();
    for (auto _ : state) {
        std::string narrow(3 * wide.size(), '\0');
        int32_t length = 0;
        UErrorCode error = U_ZERO_ERROR;
        u_strToUTF8WithSub(narrow.data(), static_cast<int32_t>(narrow.size()), &length, wide.data(),
                           static_cast<int32_t>(wide.size()), 0xFFFD, nullptr, &error);
        narrow.resize(static_cast<std::size_t>(length));
        benchmark::DoNotOptimize(narrow);
    }
}

const std::string TheMixedDump = MixedDump();

// Opening a single- or double-byte code page and converting the mixed dump
// once: its table fills the blocks of 256 units that the dump meets...
void FirstConversion(benchmark::State& state, const char* codePageName)
{
    for (auto _ : state) {
        const NarrowCodePage codePage = *NarrowCodePage::Open(codePageName);
        auto result = lorvane::ConvertHexText(TheMixedDump, codePage);
        benchmark::DoNotOptimize(result);
    }
}

// ...against filling the whole table at once, which converting every unit does.
void WholeTable(benchmark::State& state, const char* codePageName)
{
    std::u16string everyUnit;
    for (unsigned unit = 1; unit <= 0xFFFF; ++unit) {
        if (unit < 0xD800 || unit > 0xDFFF) everyUnit.push_back(static_cast<char16_t>(unit));
    }
    for (auto _ : state) {
        const NarrowCodePage codePage = *NarrowCodePage::Open(codePageName);
        auto narrow = codePage.FromWide(everyUnit);
        benchmark::DoNotOptimize(narrow);
    }
}

void RegisterConversions()
{
    for (const auto& [suffix, codePage] : {std::pair{"UTF8", "UTF-8"}, std::pair{"CP936", "windows-936"}}) {
        const std::string name(suffix);
        benchmark::RegisterBenchmark(("Convert/Empty_" + name).c_str(), Convert, codePage, std::string());
        benchmark::RegisterBenchmark(("Convert/Hello_" + name).c_str(), Convert, codePage, std::string("48 65 6C 6C 6F"));
        benchmark::RegisterBenchmark(("Convert/Dump5999_" + name).c_str(), Convert, codePage, TheMixedDump);
        benchmark::RegisterBenchmark(("Convert/Lines5999_" + name).c_str(), Convert, codePage, DumpInLines());
        benchmark::RegisterBenchmark(("Convert/Unspaced7000_" + name).c_str(), Convert, codePage, Unspaced7000());
        for (const auto& [kernelsName, kernels] :
             {std::pair{"Scalar", Kernels::Scalar}, std::pair{"Ssse3", Kernels::Ssse3}, std::pair{"Avx2", Kernels::Avx2}}) {
            benchmark::RegisterBenchmark(("ConvertWith" + std::string(kernelsName) + "/Dump5999_" + name).c_str(),
                                         ConvertWith, kernels, codePage, TheMixedDump);
        }
    }
    benchmark::RegisterBenchmark("FirstUse/Dump5999_CP936", FirstConversion, "windows-936")->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FirstUse/WholeTable_CP936", WholeTable, "windows-936")->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Utf8Writer/FromWide", Utf8WriterFromWide);
    benchmark::RegisterBenchmark("Utf8Writer/Icu", Utf8WriterIcu);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RegisterConversions();
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--write-mixed-dump=")) {
            std::ofstream(std::string(argument.substr(19)), std::ios::binary) << TheMixedDump;
            return 0;
        }
        if (!argument.starts_with("--input=")) {
            std::fprintf(stderr, "conversion_bench: unknown argument %s\n", argv[i]);
            return 2;
        }
        const std::string input = ReadFile(std::string(argument.substr(8)));
        benchmark::RegisterBenchmark("ConvertFile/UTF8", Convert, "UTF-8", input);
        benchmark::RegisterBenchmark("ConvertFile/CP936", Convert, "windows-936", input);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
