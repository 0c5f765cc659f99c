/*
 * Checks the limits that each input mode puts on pasted text, with texts built just below, at and
 * beyond them. Wide text goes through NarrowClipboardText with a code page, and the result goes to
 * AcceptedClipboardText with the same mode, which gives either the accepted characters or no
 * value. The acceptance table leaves out the narrowing and hands over narrow text directly. The
 * parameterized suites run for each entry of Modes, so they work out their lengths from
 * MaxPasteChars and ClipboardUnitLimit instead of fixed numbers.
 */
#include "window/ClipboardText.h"

#include "core/NarrowCodePage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using lorvane::MaxInputChars;
using lorvane::NarrowCodePage;
using namespace lorvane::window;

// Every parameterized suite here draws its modes from this array, so a new mode is covered only
// once it is listed.
constexpr InputMode Modes[] = {InputMode::HexText, InputMode::HexDump};

// Whatever is not HexDump is named HexText; a third mode needs a name of its own, since test names
// within a suite must be unique.
std::string ModeName(InputMode mode) { return mode == InputMode::HexDump ? "HexDump" : "HexText"; }

TEST(ClipboardText, EachModeTakesTextsShorterThanItsLimit)
{
    EXPECT_EQ(MaxPasteChars(InputMode::HexText), MaxInputChars);
    // The limit itself is already refused, so the longest dump taken has 65535 characters.
    EXPECT_EQ(MaxPasteChars(InputMode::HexDump), 65536u);
}

struct AcceptanceCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Built for the mode's limit.
    std::string (*narrow)(std::size_t limit);
    // No value means that the text is refused, which is not the same as an accepted empty text.
    std::optional<std::string> (*accepted)(std::size_t limit);
};

class Acceptance : public testing::TestWithParam<std::tuple<InputMode, AcceptanceCase>> {};

TEST_P(Acceptance, TakesTextsShorterThanTheLimitUpToTheirFirstZero)
{
    const auto& [mode, row] = GetParam();
    const std::string narrow = row.narrow(MaxPasteChars(mode));
    const std::optional<std::string> expected = row.accepted(MaxPasteChars(mode));
    const std::optional<std::string_view> accepted = AcceptedClipboardText(narrow, mode);
    // Stops the test on a mismatch, so that below one check covers the dereference of both
    // optionals.
    ASSERT_EQ(accepted.has_value(), expected.has_value());
    if (accepted) {
        EXPECT_EQ(*accepted, *expected);
    }
}

using Text = std::optional<std::string>;

// Five rows for each of two modes give ten tests. In zero_ends_it the explicit length 3 keeps the
// zero in the string; the whole text is limit + 4 characters long, yet it is taken as "41" because
// only the two characters before the zero count. In zero_after_the_limit the zero comes too late:
// limit characters stand before it.
INSTANTIATE_TEST_SUITE_P(
    ClipboardText, Acceptance,
    testing::Combine(
        testing::ValuesIn(Modes),
        testing::Values(
            AcceptanceCase{"empty", [](std::size_t) { return std::string(); }, [](std::size_t) -> Text { return ""; }},
            AcceptanceCase{"limit_less_one", [](std::size_t limit) { return std::string(limit - 1, '4'); },
                           [](std::size_t limit) -> Text { return std::string(limit - 1, '4'); }},
            AcceptanceCase{"limit", [](std::size_t limit) { return std::string(limit, '4'); },
                           [](std::size_t) -> Text { return std::nullopt; }},
            AcceptanceCase{"zero_ends_it",
                           [](std::size_t limit) { return std::string("41\0", 3) + std::string(limit + 1, '4'); },
                           [](std::size_t) -> Text { return "41"; }},
            AcceptanceCase{"zero_after_the_limit", [](std::size_t limit) { return std::string(limit, '4') + '\0'; },
                           [](std::size_t) -> Text { return std::nullopt; }})),
    [](const auto& info) { return ModeName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name; });

class EachMode : public testing::TestWithParam<InputMode> {};

TEST_P(EachMode, LengthCountsNarrowCharactersOfTheCodePage)
{
    const InputMode mode = GetParam();
    const NarrowCodePage gbk = *NarrowCodePage::Open("windows-936");
    // This character takes two bytes in windows-936, so half the limit in units gives exactly the
    // limit in bytes: 32768 units make 65536 for HexDump, which is refused. The halving relies on
    // an even limit.
    const std::u16string doubleByte(MaxPasteChars(mode) / 2, u'\u4E2D');
    EXPECT_FALSE(AcceptedClipboardText(NarrowClipboardText(doubleByte, gbk, mode), mode));
    // Trades one two-byte character for a one-byte one: 32767 * 2 + 1 = 65535, the longest length
    // taken.
    const std::u16string oneLess = doubleByte.substr(1) + u'A';
    EXPECT_EQ(AcceptedClipboardText(NarrowClipboardText(oneLess, gbk, mode), mode)->size(), MaxPasteChars(mode) - 1);
}

// A text past the unit limit is narrowed only that far, and still refused;
// one with a zero character within it is taken up to the zero.
TEST_P(EachMode, NarrowsNoMoreUnitsThanDecideTheLimit)
{
    const InputMode mode = GetParam();
    const NarrowCodePage utf8 = *NarrowCodePage::Open("UTF-8");
    // Each '4' is one byte in UTF-8, so the narrowed size below equals the number of units that
    // were read.
    const std::u16string huge(4 * ClipboardUnitLimit(mode), u'4');
    EXPECT_EQ(NarrowClipboardText(huge, utf8, mode).size(), ClipboardUnitLimit(mode));
    EXPECT_FALSE(AcceptedClipboardText(NarrowClipboardText(huge, utf8, mode), mode));
    // The zero is added by count, because a string made from a plain literal would end at it.
    const std::u16string zeroInside = u"41" + std::u16string(1, u'\0') + huge;
    EXPECT_EQ(*AcceptedClipboardText(NarrowClipboardText(zeroInside, utf8, mode), mode), "41");
    // A surrogate pair gives at least one character, so the limit is still reached.
    std::u16string pairs;
    for (std::size_t i = 0; i < MaxPasteChars(mode); ++i) pairs += u"\U0001F600";
    EXPECT_FALSE(
        AcceptedClipboardText(NarrowClipboardText(pairs, *NarrowCodePage::Open("windows-1252"), mode), mode));
}

INSTANTIATE_TEST_SUITE_P(ClipboardText, EachMode, testing::ValuesIn(Modes),
                         [](const auto& info) { return ModeName(info.param); });

struct Utf8Case {
    const char* name;
    const char* character;
};

class Utf8Cap : public testing::TestWithParam<std::tuple<InputMode, Utf8Case>> {};

// A UTF-8 text read only as far as the byte cap still gives as many units as
// decide the limit, in every form's length.
TEST_P(Utf8Cap, GivesEnoughUnits)
{
    // Three-byte characters need the most bytes for a unit: 3 for one, against 2 for one with
    // two-byte characters and 4 for a surrogate pair, which is two units.
    const auto& [mode, row] = GetParam();
    const std::size_t units = ClipboardUnitLimit(mode);
    // Filled to at least twice the cap, so that the cap and not the text's end decides where
    // reading stops. The cut may fall inside a character.
    std::string text;
    while (text.size() < 2 * Utf8BytesForUnits(units)) text += row.character;
    const std::u16string read =
        NarrowCodePage::Open("UTF-8")->ToWide(std::string_view(text).substr(0, Utf8BytesForUnits(units)));
    EXPECT_GE(read.size(), units);
}

INSTANTIATE_TEST_SUITE_P(ClipboardText, Utf8Cap,
                         testing::Combine(testing::ValuesIn(Modes),
                                          testing::Values(Utf8Case{"one_byte", "4"}, Utf8Case{"two_bytes", "\xC3\xA9"},
                                                          Utf8Case{"three_bytes", "\xE4\xB8\xAD"},
                                                          Utf8Case{"four_bytes", "\xF0\x9F\x98\x80"})),
                         [](const auto& info) {
                             return ModeName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

TEST(ClipboardText, ErrorSaysCannotOpenClipboard)
{
    EXPECT_STREQ(ClipboardError().what(), "Cannot open clipboard");
}

}  // namespace
