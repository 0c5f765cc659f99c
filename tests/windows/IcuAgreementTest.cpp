// The Windows backend, under Wine, against the Linux build's ICU backend,
// whose results icu_reference wrote to LORVANE_ICU_REFERENCE. Windows
// converts without flags, so a unit its code page lacks may become a
// look-alike ('Ā' gives 'A' in windows-1252) where ICU gives the default
// character '?'. Wherever Windows gives no look-alike, the two agree, on
// every BMP unit of the compared code pages and on the shared random dumps,
// but for surrogate pairs and the differences of ICU's listed below.

#include "core/HexConversion.h"
#include "core/NarrowCodePage.h"
#include "core/detail/Utf8.h"
#include "tests/core/RandomDumps.h"
#include "tests/core/ReferenceConversion.h"
#include "tests/core/TestBytes.h"
#include "tests/core/TestCodePage.h"
#include "tests/windows/IcuReferenceFile.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lorvane {
namespace {

using test::Hex;
using test::IsSurrogate;

constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

const std::map<std::string, test::IcuReference>& Reference()
{
    static const auto reference = test::ReadIcuReference(LORVANE_ICU_REFERENCE);
    return reference;
}

// Where ICU's windows-932, which is IBM's table for the code page, is not
// Microsoft's: three control codes in another order, the units that
// Microsoft's gives the single bytes 80, A0 and FD to FF, and one unit of
// the private use area that only IBM's maps.
struct KnownDifference {
    const char* codePage;
    char16_t unit;
    const char* icu;
    const char* windows;
};
constexpr KnownDifference KnownDifferences[] = {
    {"windows-932", 0x001A, "7F", "1A"}, {"windows-932", 0x001C, "1A", "1C"}, {"windows-932", 0x007F, "1C", "7F"},
    {"windows-932", 0x0080, "3F", "80"}, {"windows-932", 0xF86F, "87 82", "3F"}, {"windows-932", 0xF8F0, "3F", "A0"},
    {"windows-932", 0xF8F1, "3F", "FD"}, {"windows-932", 0xF8F2, "3F", "FE"}, {"windows-932", 0xF8F3, "3F", "FF"},
};

// One compared code page as Windows converts each unit alone, and what ICU
// gives the unit by that rule: the same bytes, but the default character for
// a look-alike and the listed bytes for a known difference.
class WindowsUnits {
public:
    explicit WindowsUnits(const char* name) : codePage(test::CodePage(name))
    {
        for (unsigned value = 0; value <= 0xFFFF; ++value) {
            const std::u16string unit(1, static_cast<char16_t>(value));
            m_bytes[value] = codePage.FromWide(unit);
            m_lookAlike[value] = m_bytes[value] != "?" && codePage.ToWide(m_bytes[value]) != unit;
            m_asIcu[value] = m_lookAlike[value] || test::IsSurrogate(unit[0]) ? "?" : m_bytes[value];
        }
        for (const KnownDifference& difference : KnownDifferences) {
            if (codePage.Name() == difference.codePage) m_asIcu[difference.unit] = test::Bytes(difference.icu);
        }
    }

    [[nodiscard]] const std::string& BytesOf(char16_t unit) const { return m_bytes[unit]; }

    // A substitute for a unit the code page lacks that is not the default
    // character: its bytes read back as another unit.
    [[nodiscard]] bool IsLookAlike(char16_t unit) const { return m_lookAlike[unit]; }

    [[nodiscard]] const std::string& AsIcuGivesIt(char16_t unit) const { return m_asIcu[unit]; }

    const NarrowCodePage codePage;

private:
    std::vector<std::string> m_bytes = std::vector<std::string>(0x10000);
    std::vector<bool> m_lookAlike = std::vector<bool>(0x10000);
    std::vector<std::string> m_asIcu = std::vector<std::string>(0x10000);
};

class IcuAgreement : public testing::TestWithParam<const char*> {};

TEST_P(IcuAgreement, EveryBmpUnitIsIcusOrALookAlikeWhereIcuHasNone)
{
    const WindowsUnits windows(GetParam());
    const test::IcuReference& icu = Reference().at(GetParam());
    int lookAlikes = 0;
    for (unsigned value = 0; value <= 0xFFFF; ++value) {
        const auto unit = static_cast<char16_t>(value);
        if (IsSurrogate(unit)) continue;
        lookAlikes += windows.IsLookAlike(unit);
        ASSERT_EQ(Hex(icu.units[unit]), Hex(windows.AsIcuGivesIt(unit)))
            << "unit " << value << ", which Windows gives " << Hex(windows.BytesOf(unit));
    }
    for (const KnownDifference& difference : KnownDifferences) {
        if (GetParam() == std::string_view(difference.codePage)) {
            EXPECT_EQ(Hex(windows.BytesOf(difference.unit)), difference.windows) << "unit " << int(difference.unit);
        }
    }
    std::cout << GetParam() << ": " << lookAlikes << " units with a look-alike\n";
}

// ICU reads a surrogate pair as the one character it stands for, which
// none of these code pages has; Windows converts each unit on its own.
TEST_P(IcuAgreement, SurrogatePairIsOneDefaultCharacterInIcuAndTwoInWindows)
{
    EXPECT_EQ(Hex(Reference().at(GetParam()).surrogatePair), "3F");
    EXPECT_EQ(Hex(test::CodePage(GetParam()).FromWide(u"\xD800\xDC00")), "3F 3F");
}

// Windows converts a text unit by unit. ICU's result follows from it unit
// by unit too, but for surrogate pairs.
TEST_P(IcuAgreement, RandomDumpsDifferOnlyByLookAlikesAndSurrogatePairs)
{
    const WindowsUnits windows(GetParam());
    const test::IcuReference& icu = Reference().at(GetParam());
    ASSERT_EQ(icu.dumps.size(), static_cast<std::size_t>(test::RandomDumps::Count));
    test::RandomDumps dumps;
    test::WideUnitBuffer buffer;
    for (int number = 0; number < test::RandomDumps::Count; ++number) {
        const HexConversion result = ConvertHexText(dumps.Next(), windows.codePage);
        const auto units = detail::DecodeUtf8Units(result.RawText, buffer);
        std::string unitByUnit, asIcu;
        for (std::size_t i = 0; units && i < units->size(); ++i) {
            const char16_t unit = (*units)[i];
            unitByUnit += windows.BytesOf(unit);
            if (IsHighSurrogate(unit) && i + 1 < units->size() && IsLowSurrogate((*units)[i + 1])) {
                unitByUnit += windows.BytesOf((*units)[++i]);
                asIcu += '?';
            } else {
                asIcu += windows.AsIcuGivesIt(unit);
            }
        }
        ASSERT_EQ(Hex(result.Utf8Text), Hex(unitByUnit)) << "dump " << number;
        ASSERT_EQ(Hex(icu.dumps[number]), Hex(asIcu)) << "dump " << number;
    }
}

INSTANTIATE_TEST_SUITE_P(ComparedCodePages, IcuAgreement, testing::ValuesIn(test::ComparedCodePages),
                         [](const auto& info) { return std::string(info.param).substr(8); });

}  // namespace
}  // namespace lorvane
