// The filter's code pages: the shortcuts for UTF-8 and ASCII against ICU's
// converters of the same names, from the plugin.

#include "core/detail/CodePageBackend.h"
#include "core/detail/IcuCodePage.h"
#include "core/detail/IcuOnDemand.h"
#include "tests/core/TestBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lorvane::detail {
namespace {

using test::Bytes;
using test::Hex;

// Two backends opened under one name. Open returns a Pair only when both pointers are set, so the
// tests dereference them unchecked.
struct Pair {
    std::unique_ptr<CodePageBackend> shortcut;
    std::unique_ptr<CodePageBackend> icu;
};

Pair Open(const char* name)
{
    Pair pair{OpenCodePageBackend(name), OpenIcuPluginCodePage(name)};
    // The exception fails the running test with the name in its message; the names after it are
    // then not tried.
    if (!pair.shortcut || !pair.icu) throw std::invalid_argument(std::string("no code page ") + name);
    return pair;
}

// The names that locales give their codesets, and the ways users write them.
constexpr const char* ShortcutNames[] = {"UTF-8", "utf-8", "UTF8", "utf8", "ANSI_X3.4-1968", "US-ASCII",
                                         "us-ascii", "ASCII", "ascii"};

TEST(IcuOnDemand, ShortcutsConvertAsIcu)
{
    // The text with a zero unit needs its length of 3: built from the bare literal it would end
    // after the A.
    const std::u16string texts[] = {
        u"",
        std::u16string(u"A\0B", 3),
        u"plain ASCII, all of it: ~\x7F",
        u"caf\xE9 \x4E2D\x6587 \xFFFD\xFFFF",
        u"\xD83D\xDE00 pair",
        u"\xD800 lone high, lone low \xDC00",
        u"ends on a high \xD83D",
    };
    for (const char* name : ShortcutNames) {
        const Pair pair = Open(name);
        EXPECT_EQ(pair.shortcut->Kind(), pair.icu->Kind()) << name;
        for (const std::u16string& text : texts)
            EXPECT_EQ(Hex(pair.shortcut->FromWide(text)), Hex(pair.icu->FromWide(text))) << name;
    }
}

TEST(IcuOnDemand, ShortcutsReadAsIcu)
{
    // In order: nothing, a zero inside, whole forms of two to four bytes, an impossible byte and a
    // lone lead, an encoded surrogate and an overlong zero, a form cut short, and bytes on both
    // sides of ASCII's end at 7F.
    const char* texts[] = {"", "41 00 42", "C3 A9 E4 B8 AD F0 9F 98 80", "FF C3", "ED A0 80 C0 80 80 41", "E4 B8", "7F 80 A0 FE"};
    for (const char* name : ShortcutNames) {
        const Pair pair = Open(name);
        for (const char* text : texts) EXPECT_EQ(pair.shortcut->ToWide(Bytes(text)), pair.icu->ToWide(Bytes(text))) << name;
    }
}

TEST(IcuOnDemand, ShortcutsGiveIcusBytesForEveryUnit)
{
    for (const char* name : ShortcutNames) {
        const Pair pair = Open(name);
        if (pair.icu->Kind() != CodePageKind::SingleOrDoubleByte) continue;
        // The counter is wider than a unit, since a char16_t would wrap from 0xFFFF to 0 and the
        // loop would not end.
        for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
            // Surrogate halves are no characters by themselves; ShortcutsConvertAsIcu covers them
            // inside texts.
            if (unit >= 0xD800 && unit <= 0xDFFF) continue;
            const UnitBytes shortcut = pair.shortcut->BytesOfUnit(static_cast<char16_t>(unit));
            const UnitBytes icu = pair.icu->BytesOfUnit(static_cast<char16_t>(unit));
            ASSERT_EQ(shortcut.length, icu.length) << name << " unit " << unit;
            ASSERT_EQ(shortcut.bytes[0], icu.bytes[0]) << name << " unit " << unit;
            // Compared whatever the length, so a byte that a shorter result leaves unused must
            // match too.
            ASSERT_EQ(shortcut.bytes[1], icu.bytes[1]) << name << " unit " << unit;
        }
    }
}

TEST(IcuOnDemand, OtherNamesAreIcus)
{
    const auto windows1252 = OpenCodePageBackend("windows-1252");
    // An assertion that ends the test, because the lines below dereference the pointer.
    ASSERT_NE(windows1252, nullptr);
    EXPECT_EQ(windows1252->Kind(), CodePageKind::SingleOrDoubleByte);
    EXPECT_EQ(Hex(windows1252->FromWide(u"\x20AC\xE9")), "80 E9");
    EXPECT_EQ(windows1252->ToWide("\x80"), u"\x20AC");
    EXPECT_EQ(OpenCodePageBackend("klingon-1"), nullptr);
    EXPECT_EQ(OpenCodePageBackend(""), nullptr);
    EXPECT_TRUE(IsLegacyCodeset("ISO-8859-1"));
    EXPECT_FALSE(IsLegacyCodeset("ANSI_X3.4-1968"));
    EXPECT_FALSE(IsLegacyCodeset("UTF-8"));
}

}  // namespace
}  // namespace lorvane::detail
