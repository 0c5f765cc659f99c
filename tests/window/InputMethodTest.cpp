/*
 * Checks which keyboard layout is activated when a text box gains or loses the focus. Each row
 * gives the system's layout names and the index of its default, and LayoutOnFocusChange answers
 * with an index to activate or with no value.
 */
#include "window/InputMethod.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace lorvane::window;

constexpr bool DoubleByte = true;
constexpr bool SingleByte = false;
// Stands for a result without a value, so that a row can hold a plain number; no real layout index
// is this large.
constexpr std::size_t Unchanged = SIZE_MAX;

struct LayoutCase {
    const char* name;
    FocusChange change;
    bool doubleByteCodePage;
    std::vector<std::u16string> layoutNames;
    std::size_t defaultLayout;
    std::size_t activated;  // Unchanged for none
};

class LayoutOnFocus : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutOnFocus, IsTheNamedInputMethodOrTheDefaultOnDoubleByteSystemsAlone)
{
    const LayoutCase& c = GetParam();
    const std::optional<std::size_t> activated =
        LayoutOnFocusChange(c.change, c.doubleByteCodePage, c.layoutNames, c.defaultLayout, TextBoxInputMethod);
    EXPECT_EQ(activated.value_or(Unchanged), c.activated);
}

// A system's layouts as Windows names them: a keyboard without an input
// method has no name; the name asked for, a look-alike of it, another
// input method's.
const std::u16string Pinyin(TextBoxInputMethod);
const std::u16string OtherInputMethod = u"中文 (简体) - 全拼";
const std::u16string PinyinWithoutItsSpaces = u"中文(简体)-微软拼音";

// In "installed" the name is found at index 2 while the default is 0, so 2 is activated; where the
// name found is itself the default, nothing is. Without an exact match the default is activated,
// even when no names were read. Losing the focus also gives the default, and a single-byte code
// page never changes the layout.
INSTANTIATE_TEST_SUITE_P(
    InputMethod, LayoutOnFocus,
    testing::Values(
        LayoutCase{"installed", FocusChange::Gained, DoubleByte, {u"", OtherInputMethod, Pinyin}, 0, 2},
        LayoutCase{"installed_and_the_default", FocusChange::Gained, DoubleByte, {u"", Pinyin}, 1, Unchanged},
        LayoutCase{"not_installed", FocusChange::Gained, DoubleByte, {u"", OtherInputMethod}, 1, 1},
        LayoutCase{"only_a_look_alike_installed", FocusChange::Gained, DoubleByte, {PinyinWithoutItsSpaces, u""}, 1,
                   1},
        LayoutCase{"no_layouts_read", FocusChange::Gained, DoubleByte, {}, 0, 0},
        LayoutCase{"lost", FocusChange::Lost, DoubleByte, {u"", Pinyin}, 0, 0},
        LayoutCase{"single_byte_installed", FocusChange::Gained, SingleByte, {u"", Pinyin}, 0, Unchanged},
        LayoutCase{"single_byte_lost", FocusChange::Lost, SingleByte, {u"", Pinyin}, 1, Unchanged}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
