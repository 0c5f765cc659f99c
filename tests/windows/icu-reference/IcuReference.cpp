// icu_reference FILE: writes to FILE what the Linux build's ICU backend
// makes of the code pages that the Windows backend is checked against: for
// each, the bytes of every BMP unit but the surrogates, converted alone, of
// a surrogate pair, and the Utf8Text of each of the shared random dumps.
//
//   code-page windows-1252
//   0041 41                  a unit and its bytes
//   pair 3F                  the pair D800 DC00
//   dump 0 C3A9              a dump's number and its Utf8Text, "-" when empty

#include "core/HexConversion.h"
#include "core/NarrowCodePage.h"
#include "tests/core/RandomDumps.h"
#include "tests/core/TestBytes.h"
#include "tests/core/TestCodePage.h"
#include "tests/windows/IcuReferenceFile.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using namespace lorvane;

std::string Packed(const std::string& bytes)
{
    std::string hex = test::Hex(bytes);
    std::erase(hex, ' ');
    return hex.empty() ? "-" : hex;
}

void WriteCodePage(std::ofstream& out, const std::string& name)
{
    const NarrowCodePage codePage = test::CodePage(name);
    out << "code-page " << name << '\n';
    char unitHex[8];
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
        if (test::IsSurrogate(static_cast<char16_t>(unit))) continue;
        std::snprintf(unitHex, sizeof unitHex, "%04X", unit);
        out << unitHex << ' ' << Packed(codePage.FromWide(std::u16string(1, static_cast<char16_t>(unit)))) << '\n';
    }
    out << "pair " << Packed(codePage.FromWide(u"\xD800\xDC00")) << '\n';
    test::RandomDumps dumps;
    for (int number = 0; number < test::RandomDumps::Count; ++number)
        out << "dump " << number << ' ' << Packed(ConvertHexText(dumps.Next(), codePage).Utf8Text) << '\n';
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: icu_reference FILE\n", stderr);
        return 2;
    }
    std::ofstream out(argv[1]);
    for (const char* name : test::ComparedCodePages) WriteCodePage(out, name);
    return out.good() ? 0 : 1;
}
