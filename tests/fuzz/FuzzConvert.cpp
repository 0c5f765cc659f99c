// Checks the conversion's invariants on any input, in every code page the
// tests use, and that each set of kernels gives the reference conversion's
// results. Built as a libFuzzer target, and replayed over the corpus by
// ReplayMain.cpp as an ordinary test.

#include "core/HexConversion.h"
#include "core/NarrowCodePage.h"
#include "core/detail/HexStages.h"
#include "core/detail/Utf8.h"
#include "tests/core/ReferenceConversion.h"
#include "tests/core/TestKernels.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace lorvane;
using namespace lorvane::detail;
using lorvane::test::NormalizeHexText;
using lorvane::test::WideUnitBuffer;

void Require(bool holds, const char* invariant)
{
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", invariant);
    std::abort();
}

// The bytes that the whole pairs at the start of `normalized` stand for,
// decoded independently of the core.
std::string ReferencePairs(std::string_view normalized)
{
    const auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    std::string bytes;
    for (std::size_t i = 0; i + 1 < normalized.size(); i += 2) {
        const int high = digit(normalized[i]);
        const int low = digit(normalized[i + 1]);
        if (high < 0 || low < 0) break;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

// The normalised text, worked out byte by byte: a byte-order mark counts
// towards the length, and is then no part of the text.
std::string ReferenceNormalized(std::string_view input)
{
    const auto trimmed = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    std::string_view text = input.substr(0, MaxInputChars);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (input.size() < MaxInputChars) {
        while (!text.empty() && trimmed(text.front())) text.remove_prefix(1);
        while (!text.empty() && trimmed(text.back())) text.remove_suffix(1);
    }
    std::string normalized;
    for (const char c : text) {
        if (c != ' ') normalized.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c);
    }
    return normalized;
}

void CheckIn(const NarrowCodePage& codePage, std::string_view input)
{
    const NormalizedHexText normalized = NormalizeHexText(input);
    Require(normalized.View() == ReferenceNormalized(input), "the normalised text is the limited, trimmed, lower-cased text without spaces");
    Require(normalized.View().size() <= MaxInputChars, "normalised text holds at most 6000 characters");
    Require(normalized.View().find(' ') == std::string_view::npos, "normalised text holds no space");

    const HexConversion result = ConvertHexText(input, codePage);
    Require(result.RawText.size() <= MaxInputChars / 2, "at most 3000 bytes are decoded");
    Require(result.RawText.find('\0') == std::string::npos, "RawText holds no zero byte");
    const std::string pairs = ReferencePairs(normalized.View());
    Require(pairs.substr(0, pairs.find('\0')) == result.RawText, "RawText is what the pairs decode to");

    WideUnitBuffer units;
    const auto wide = DecodeUtf8Units(result.RawText, units);
    Require(result.Utf8Text.empty() == (!wide || wide->empty()), "Utf8Text is empty exactly when the reading fails");
    const auto referenceUnits = test::ReferenceUtf8Units(result.RawText);
    Require(wide.has_value() == referenceUnits.has_value() && (!wide || *wide == *referenceUnits),
            "the UTF-8 reading gives the reference reading's units");
    if (codePage.IsUtf8() && IsStrictUtf8(result.RawText, Kernels::Scalar))
        Require(result.Utf8Text == result.RawText, "strict UTF-8 is its own rendering in UTF-8");

    const HexConversion again = ConvertHexText(input, codePage);
    Require(again.RawText == result.RawText && again.Utf8Text == result.Utf8Text, "the same input gives the same results");

    const HexConversion reference = test::ReferenceConversion(input, codePage);
    for (const Kernels kernels : test::SupportedKernels()) {
        const HexConversion forced = detail::ConvertHexText(input, codePage, kernels);
        Require(forced.RawText == reference.RawText, "RawText is the reference conversion's, with every set of kernels");
        Require(forced.Utf8Text == reference.Utf8Text, "Utf8Text is the reference conversion's, with every set of kernels");
    }
}

// The bytes as a dump, upper-case pairs each followed by a space: the shape
// that the block kernels take, bringing every byte value to the UTF-8 reading.
std::string SpacedDumpOf(std::string_view bytes)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string dump;
    for (const char c : bytes.substr(0, MaxInputChars / 3)) {
        dump += Digits[static_cast<unsigned char>(c) >> 4];
        dump += Digits[static_cast<unsigned char>(c) & 0xF];
        dump += ' ';
    }
    return dump;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const NarrowCodePage codePages[] = {*NarrowCodePage::Open("UTF-8"), *NarrowCodePage::Open("windows-1252"),
                                               *NarrowCodePage::Open("windows-936"), *NarrowCodePage::Open("ISO-8859-1")};
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string dump = SpacedDumpOf(input);
    for (const NarrowCodePage& codePage : codePages) {
        CheckIn(codePage, input);
        CheckIn(codePage, dump);
    }
    return 0;
}
