#include "window/ClipboardText.h"

#include "core/NarrowCodePage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using lorvane::MaxInputChars;
using lorvane::NarrowCodePage;
using namespace lorvane::window;

struct AcceptanceCase {
    const char* name;
    std::string narrow;
    std::optional<std::string> accepted;
};

class Acceptance : public testing::TestWithParam<AcceptanceCase> {};

TEST_P(Acceptance, TakesTextsShorterThanTheLimitUpToTheirFirstZero)
{
    const std::optional<std::string_view> accepted = AcceptedClipboardText(GetParam().narrow);
    ASSERT_EQ(accepted.has_value(), GetParam().accepted.has_value());
    if (accepted) {
        EXPECT_EQ(*accepted, *GetParam().accepted);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ClipboardText, Acceptance,
    testing::Values(AcceptanceCase{"empty", "", ""},
                    AcceptanceCase{"limit_less_one", std::string(MaxInputChars - 1, '4'),
                                   std::string(MaxInputChars - 1, '4')},
                    AcceptanceCase{"limit", std::string(MaxInputChars, '4'), std::nullopt},
                    AcceptanceCase{"zero_ends_it", std::string("41\0", 3) + std::string(7000, '4'), "41"},
                    AcceptanceCase{"zero_after_the_limit", std::string(MaxInputChars, '4') + '\0', std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClipboardText, LengthCountsNarrowCharactersOfTheCodePage)
{
    const NarrowCodePage gbk = *NarrowCodePage::Open("windows-936");
    const std::u16string doubleByte(MaxInputChars / 2, u'\u4E2D');
    EXPECT_FALSE(AcceptedClipboardText(NarrowClipboardText(doubleByte, gbk)));
    const std::u16string oneLess = doubleByte.substr(1) + u'A';
    EXPECT_EQ(AcceptedClipboardText(NarrowClipboardText(oneLess, gbk))->size(), MaxInputChars - 1);
}

// A text past the unit limit is narrowed only that far, and still refused;
// one with a zero character within it is taken up to the zero.
TEST(ClipboardText, NarrowsNoMoreUnitsThanDecideTheLimit)
{
    const NarrowCodePage utf8 = *NarrowCodePage::Open("UTF-8");
    const std::u16string huge(10 * ClipboardUnitLimit, u'4');
    EXPECT_EQ(NarrowClipboardText(huge, utf8).size(), ClipboardUnitLimit);
    EXPECT_FALSE(AcceptedClipboardText(NarrowClipboardText(huge, utf8)));
    const std::u16string zeroInside = u"41" + std::u16string(1, u'\0') + huge;
    EXPECT_EQ(*AcceptedClipboardText(NarrowClipboardText(zeroInside, utf8)), "41");
    // A surrogate pair gives at least one character, so the limit is still reached.
    std::u16string pairs;
    for (std::size_t i = 0; i < MaxInputChars; ++i) pairs += u"\U0001F600";
    EXPECT_FALSE(AcceptedClipboardText(NarrowClipboardText(pairs, *NarrowCodePage::Open("windows-1252"))));
}

struct Utf8Case {
    const char* name;
    const char* character;
};

class Utf8Cap : public testing::TestWithParam<Utf8Case> {};

// A UTF-8 text read only as far as the byte cap still gives as many units as
// decide the limit, in every form's length.
TEST_P(Utf8Cap, GivesEnoughUnits)
{
    std::string text;
    while (text.size() < 2 * Utf8BytesForUnits(ClipboardUnitLimit)) text += GetParam().character;
    const std::u16string units =
        NarrowCodePage::Open("UTF-8")->ToWide(std::string_view(text).substr(0, Utf8BytesForUnits(ClipboardUnitLimit)));
    EXPECT_GE(units.size(), ClipboardUnitLimit);
}

INSTANTIATE_TEST_SUITE_P(ClipboardText, Utf8Cap,
                         testing::Values(Utf8Case{"one_byte", "4"}, Utf8Case{"two_bytes", "\xC3\xA9"},
                                         Utf8Case{"three_bytes", "\xE4\xB8\xAD"},
                                         Utf8Case{"four_bytes", "\xF0\x9F\x98\x80"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipboardText, ErrorSaysCannotOpenClipboard)
{
    EXPECT_STREQ(ClipboardError().what(), "Cannot open clipboard");
}

}  // namespace
