/*
 * Checks that setting a text box's value reports whether it was taken and cuts it at the first
 * zero character, and where the caret goes at the end of a text.
 */
#include "window/TextBoxText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lorvane::window;

struct SetCase {
    const char* name;
    std::string held;
    std::string value;
    bool changed;
    std::string after;
};

class SetRule : public testing::TestWithParam<SetCase> {};

TEST_P(SetRule, EqualValueChangesNothingAndAnyOtherIsTakenUpToItsFirstZero)
{
    TextBoxText text;
    // A new box is already empty, so setting "" would report no change and fail the assertion.
    if (!GetParam().held.empty()) {
        ASSERT_TRUE(text.Set(GetParam().held));
    }
    EXPECT_EQ(text.Set(GetParam().value), GetParam().changed);
    EXPECT_EQ(text.Value(), GetParam().after);
}

// The comparison uses the whole value, before the cut: "A\0B" differs from the held "A", so Set
// reports true although the text stays "A". The explicit lengths keep the zeros in the strings.
INSTANTIATE_TEST_SUITE_P(TextBoxText, SetRule,
                         testing::Values(SetCase{"empty_on_empty", "", "", false, ""},
                                         SetCase{"equal", "41 42", "41 42", false, "41 42"},
                                         SetCase{"other", "41 42", "41 43", true, "41 43"},
                                         SetCase{"emptied", "41", "", true, ""},
                                         SetCase{"zero_cuts", "", std::string("A\0B", 3), true, "A"},
                                         // Never equal to what it leaves: always taken anew.
                                         SetCase{"zero_after_the_text_held", "A", std::string("A\0B", 3), true, "A"},
                                         SetCase{"leading_zero", "A", std::string("\0B", 2), true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextBoxText, CaretToEndSelectsNothingAfterTheLastCharacter)
{
    EXPECT_EQ(CaretToEnd(0), (Selection{0, 0}));
    EXPECT_EQ(CaretToEnd(5), (Selection{5, 5}));
}

}  // namespace
