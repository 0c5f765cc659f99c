/*
 * Checks the window's layout at three levels: the stored table of controls, the tab order drawn
 * from parents and tab numbers, and the arithmetic that arranges and scales the client area. The
 * expected values are written out here, so a change to the form shows as a failing row. The
 * parameterised suites run one body over a table of cases, and each case's name becomes part of
 * its test's name. The tab order tests compare names joined into one string, first for the stored
 * controls and then for a small made-up window.
 */
#include "window/Layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lorvane::window;

// The control is pointed to, not copied, so a row reads the table's own entry and the other fields
// spell out what it must hold.
struct StoredCase {
    const ControlLayout* control;
    std::string_view parent;
    Bounds bounds;
    Align align;
    std::string_view caption;
};

class StoredControl : public testing::TestWithParam<StoredCase> {};

// The table made from the form at build time holds the form's values.
TEST_P(StoredControl, HoldsTheFormsValues)
{
    const StoredCase& c = GetParam();
    EXPECT_EQ(c.control->parent, c.parent);
    EXPECT_EQ(c.control->bounds, c.bounds);
    EXPECT_EQ(c.control->align, c.align);
    EXPECT_EQ(c.control->caption, c.caption);
}

// The rows fit together as the window does: the heights 89 + 111 + 23 make the client height 223,
// and SpeedButton1 ends at 222 + 97 = 319, where SpeedButton2 starts. The caption keeps its
// doubled ampersand, which Windows shows as a single one. GoogleTest needs the names unique and
// made of letters, digits and underscores, so the controls' names must stay so.
INSTANTIATE_TEST_SUITE_P(
    Layout, StoredControl,
    testing::Values(StoredCase{&stored::Memo1, "TfmMain", {0, 0, 343, 89}, Align::Top, ""},
                    StoredCase{&stored::PageControl1, "TfmMain", {0, 89, 343, 111}, Align::Client, ""},
                    StoredCase{&stored::TabSheet1, "PageControl1", {}, Align::Client, "Raw"},
                    StoredCase{&stored::Memo3, "TabSheet1", {0, 0, 335, 80}, Align::Client, ""},
                    StoredCase{&stored::TabSheet2, "PageControl1", {}, Align::Client, "UTF8 Decode"},
                    StoredCase{&stored::Memo2, "TabSheet2", {0, 0, 335, 80}, Align::Client, ""},
                    StoredCase{&stored::Panel1, "TfmMain", {0, 200, 343, 23}, Align::Bottom, ""},
                    StoredCase{&stored::SpeedButton1, "Panel1", {222, 2, 97, 18}, Align::None, "Paste && Convert"},
                    StoredCase{&stored::SpeedButton2, "Panel1", {319, 2, 23, 18}, Align::None, "?"},
                    StoredCase{&stored::CheckBox1, "Panel1", {8, 4, 97, 17}, Align::None, "Always On Top"},
                    StoredCase{&stored::CheckBox2, "Panel1", {128, 4, 89, 17}, Align::None, "Auto Convert"}),
    [](const auto& info) { return std::string(info.param.control->name); });

TEST(Layout, StoredWindowAndStates)
{
    EXPECT_EQ(stored::TfmMain.caption, "Lorvane");
    // The outer bounds take in the window's frame: 351 x 250 outside against 343 x 223 inside, 8
    // and 27 pixels more.
    EXPECT_EQ(stored::TfmMain.outerBounds, (Bounds{589, 331, 351, 250}));
    EXPECT_EQ(stored::TfmMain.clientWidth, 343);
    EXPECT_EQ(stored::TfmMain.clientHeight, 223);
    EXPECT_TRUE(stored::CheckBox1.enabled && !stored::CheckBox1.checked);
    EXPECT_TRUE(!stored::CheckBox2.enabled && stored::CheckBox2.checked);
    EXPECT_EQ(stored::Memo1.accessibleName, "Hex input");
    EXPECT_EQ(stored::Memo3.accessibleName, "Raw text");
    EXPECT_EQ(stored::Memo2.accessibleName, "UTF-8 text");
    std::string order;
    // A space follows the last name too, hence the one that ends the expected text. In this order
    // a parent stands before the controls inside it.
    for (const ControlLayout* control : stored::Controls) order += std::string(control->name) + ' ';
    EXPECT_EQ(order, "Memo1 PageControl1 TabSheet1 Memo3 TabSheet2 Memo2 Panel1 SpeedButton1 SpeedButton2 "
                     "CheckBox1 CheckBox2 ");
}

std::string Names(const std::vector<const ControlLayout*>& controls)
{
    std::string names;
    // The assignments group from the right: the separator is chosen while names is still
    // unchanged, the control's name joins that temporary, and the whole goes onto names. The first
    // name so gets no space before it.
    for (const ControlLayout* control : controls) names += std::string(names.empty() ? "" : " ") += control->name;
    return names;
}

TEST(Layout, StoredTabOrder)
{
    // The tab sheets and speed buttons are left out, while the memos inside the sheets stay.
    EXPECT_EQ(Names(TabOrder()), "Memo1 PageControl1 Memo3 Memo2 Panel1 CheckBox1 CheckBox2");
}

// Only what the tab order depends on is set. Without the last argument the control has no place in
// the order.
ControlLayout Control(std::string_view name, std::string_view parent, int tabOrder = NoTabOrder)
{
    ControlLayout control;
    control.name = name;
    control.parent = parent;
    control.tabOrder = tabOrder;
    return control;
}

// Siblings go by their tab order, not the layout's; a control without one
// is left out, the controls inside it kept, after the siblings with one.
TEST(Layout, TabOrderGoesByEachParentsOrderDepthFirst)
{
    // bar is listed before first but has the higher number, so first and its child lead. Inside
    // bar, box has a number and goes ahead; group has none and is dropped, but its child inGroup
    // follows box. button has neither a number nor children and leaves no trace.
    const ControlLayout layout[] = {Control("bar", "window", 1), Control("first", "window", 0),
                                    Control("button", "bar"),    Control("group", "bar"),
                                    Control("inGroup", "group", 0), Control("box", "bar", 0),
                                    Control("inFirst", "first", 0)};
    std::vector<const ControlLayout*> controls;
    for (const ControlLayout& control : layout) controls.push_back(&control);
    EXPECT_EQ(Names(TabOrder(controls, "window")), "first inFirst bar box inGroup");
}

// arranged is the height the arrangement takes up, which is more than the given height where the
// strips do not fit.
struct ArrangeCase {
    const char* name;
    int width, height;
    Scale scale;
    Bounds memo1, pageControl1, panel1;
    int arranged;
};

class Arrange : public testing::TestWithParam<ArrangeCase> {};

TEST_P(Arrange, TopAndBottomStripsKeepTheirHeightsAndThePagesTakeTheRest)
{
    const ArrangeCase& c = GetParam();
    const ClientArrangement placed = ArrangeClientArea(c.width, c.height, c.scale);
    EXPECT_EQ(placed.Memo1, c.memo1);
    EXPECT_EQ(placed.PageControl1, c.pageControl1);
    EXPECT_EQ(placed.Panel1, c.panel1);
    EXPECT_EQ(placed.height, c.arranged);
}

// As designed, the pages get 223 - 89 - 23 = 111. At a height of 80 the strips still need 89 + 23
// = 112, so the pages stop at 0 instead of going negative, and Panel1 runs past the client area.
// In scaled_and_low each strip is rounded by itself, 133.5 to 134 and 34.5 to 35, which makes 169;
// scaling the sum of 112 would make 168.
INSTANTIATE_TEST_SUITE_P(
    Layout, Arrange,
    testing::Values(
        ArrangeCase{"designed", 343, 223, {}, {0, 0, 343, 89}, {0, 89, 343, 111}, {0, 200, 343, 23}, 223},
        ArrangeCase{"larger", 600, 400, {}, {0, 0, 600, 89}, {0, 89, 600, 288}, {0, 377, 600, 23}, 400},
        ArrangeCase{"exactly_the_strips", 300, 112, {}, {0, 0, 300, 89}, {0, 89, 300, 0}, {0, 89, 300, 23}, 112},
        ArrangeCase{"lower_than_the_strips", 200, 80, {}, {0, 0, 200, 89}, {0, 89, 200, 0}, {0, 89, 200, 23}, 112},
        ArrangeCase{"scaled", 686, 446, {2, 1}, {0, 0, 686, 178}, {0, 178, 686, 222}, {0, 400, 686, 46}, 446},
        ArrangeCase{"scaled_and_low", 686, 100, {3, 2}, {0, 0, 686, 134}, {0, 134, 686, 0}, {0, 134, 686, 35}, 169}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
    const char* name;
    int dpi, fontHeight, designedFontHeight;
    Scale scale;
};

class FontScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(FontScale, IsTheLargerOfTheTextHeightsAndTheResolutionsRatios)
{
    const ScaleCase& c = GetParam();
    EXPECT_EQ(ScaleForFont(c.dpi, c.fontHeight, c.designedFontHeight), c.scale);
}

// At 144 dpi the text's 20/13 (1.54) beats 144/96 (1.5); at 120 dpi 120/96 (1.25) beats 15/13
// (1.15). At 96 dpi the scale stays one to one although 15 exceeds 13. Equal ratios are expected
// as the resolution's pair.
INSTANTIATE_TEST_SUITE_P(Layout, FontScale,
                         testing::Values(ScaleCase{"designed_resolution", 96, 15, 13, {}},
                                         ScaleCase{"text_height_ahead", 144, 20, 13, {20, 13}},
                                         ScaleCase{"resolution_ahead", 120, 15, 13, {120, 96}},
                                         ScaleCase{"equal_ratios", 192, 26, 13, {192, 96}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Layout, ScaleRoundsToTheNearestPixel)
{
    const Scale half{3, 2};
    // 5 * 3 / 2 = 7.5 goes up to 8, so a half rounds upwards.
    EXPECT_EQ(half(5), 8);
    EXPECT_EQ(half(4), 6);
    // Position and size are scaled one by one: 222 * 20 / 13 = 341.5 gives 342, and 97 * 20 / 13 =
    // 149.2 gives 149.
    EXPECT_EQ((Scale{20, 13})(Bounds{222, 2, 97, 18}), (Bounds{342, 3, 149, 28}));
    EXPECT_EQ(Scale{}(343), 343);
}

}  // namespace
