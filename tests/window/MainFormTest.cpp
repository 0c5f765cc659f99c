/*
 * Runs the form's handlers without a window, against a fake front end that keeps the text boxes in
 * memory and logs what the form does to them. A test sets the clipboard or the check box on the
 * fake, calls a handler, and compares the log, the clipboard reads or the text shown. Control goes
 * round in a circle: setting Memo1 through the fake raises its change event, which calls back into
 * the form, which then sets the two views and their carets. The fixture ties both together and
 * shares its PasteDecisions with the form, so a test can question it directly.
 */
#include "window/MainForm.h"

#include "core/NarrowCodePage.h"
#include "window/ApplicationText.h"
#include "window/ClipboardText.h"
#include "window/FrontEnd.h"
#include "window/PasteDecisions.h"
#include "window/TextBoxText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using lorvane::NarrowCodePage;
using namespace lorvane::window;

using Calls = std::vector<std::string>;

// Indexed by the value of TextBox, so the names must keep the enumeration's order.
constexpr const char* BoxNames[] = {"Memo1", "Memo2", "Memo3"};

// A front end whose clipboard and check box the test sets. Its boxes follow
// the set rule, Memo1's change event running the form's refresh, and it
// writes down in order what the form does of it.
class FakeFrontEnd final : public FrontEnd {
public:
    // Set by the fixture once the form exists. It must be set before Memo1's text changes or the
    // paste button is clicked, as both call through it.
    MainForm* form = nullptr;
    std::string clipboard;
    bool clipboardHeldOpen = false;
    bool ticked = false;
    std::vector<InputMode> clipboardReads;
    std::function<void()> activation;
    Calls calls;

    // Another program's clipboard cuts a long text no shorter than the limit.
    std::string ClipboardText(InputMode mode) override
    {
        // Noted before the throw, so a read that fails is counted too.
        clipboardReads.push_back(mode);
        if (clipboardHeldOpen) throw ClipboardError();
        // A text over the limit comes back exactly as long as the limit, which the form still
        // refuses. With hex text's limit of 6000, a text of 7000 characters arrives as 6000 and is
        // ignored, not pasted in part.
        return clipboard.substr(0, MaxPasteChars(mode));
    }

    std::string_view Text(TextBox box) const override { return Box(box).Value(); }

    void SetText(TextBox box, std::string_view text) override
    {
        // Setting the text a box already holds is no change: nothing is logged and no refresh
        // runs, as the refresh test's last step relies on.
        if (!Box(box).Set(text)) return;
        calls.push_back(std::string("set ") + BoxNames[Index(box)]);
        // The call is logged before the change event runs, so "set Memo1" stands ahead of the view
        // and caret calls that the refresh makes from inside this one.
        if (box == TextBox::Memo1) form->Memo1Change();
    }

    void CaretToEnd(TextBox box) override { calls.push_back(std::string("caret ") + BoxNames[Index(box)]); }

    bool AlwaysOnTopTicked() const override { return ticked; }

    // Runs the button's handler at once, so a paste started by a clipboard change is finished when
    // the form's call returns.
    void ClickPasteButton() override
    {
        calls.push_back("click");
        form->SpeedButton1Click();
    }

    void SetTopmost(bool topmost) override { calls.push_back(topmost ? "topmost" : "bottom"); }

    void ShowAboutMessage(std::string_view text) override { calls.push_back("about: " + std::string(text)); }

    // Only stored; a test calls it to play the window's activation.
    void HookActivation(std::function<void()> paste) override { activation = std::move(paste); }

private:
    // The values of TextBox must lie from 0 to 2, as they index both the three boxes and their
    // names.
    static std::size_t Index(TextBox box) { return static_cast<std::size_t>(box); }
    TextBoxText& Box(TextBox box) { return m_boxes[Index(box)]; }
    const TextBoxText& Box(TextBox box) const { return m_boxes[Index(box)]; }

    TextBoxText m_boxes[3];
};

// Holds the form and all it works with. The fake keeps the address of this fixture's form, so a
// copied fixture's fake would call the first one's form.
struct FormFixture {
    explicit FormFixture(InputMode mode = InputMode::HexText)
        : codePage(*NarrowCodePage::Open("windows-1252")), form(frontEnd, paste, codePage, mode)
    {
        frontEnd.form = &form;
    }

    // The input box set as a paste sets it, the calls so far forgotten.
    void Input(std::string_view text)
    {
        frontEnd.SetText(TextBox::Memo1, text);
        frontEnd.calls.clear();
    }

    // Copies the text, since the front end hands out only a view of it and a later set may change
    // what lies behind.
    [[nodiscard]] std::string Shown(TextBox box) const { return std::string(frontEnd.Text(box)); }

    NarrowCodePage codePage;
    PasteDecisions paste;
    FakeFrontEnd frontEnd;
    // Declared last because members are constructed in order of declaration: the form is given the
    // three above, which must exist before it and outlive it.
    MainForm form;
};

// Each view is set only when its rendering is new; both carets go to the
// end, Memo2's first, whenever the input is new.
TEST(MainForm, RefreshSetsNewRenderingsThenBothCaretsToTheEnd)
{
    FormFixture f;
    // 48 C3 A9 decodes to H and the two UTF-8 bytes of é. Memo3 shows these as they are, and Memo2
    // shows é as the single windows-1252 byte E9.
    f.frontEnd.SetText(TextBox::Memo1, "48 C3 A9");
    EXPECT_EQ(f.frontEnd.calls, (Calls{"set Memo1", "set Memo3", "set Memo2", "caret Memo2", "caret Memo3"}));
    EXPECT_EQ(f.Shown(TextBox::Memo3), "H\xC3\xA9");
    EXPECT_EQ(f.Shown(TextBox::Memo2), "H\xE9");

    f.frontEnd.calls.clear();
    // Without the spaces the input is new but its bytes are the same, so neither view is set and
    // only the carets move.
    f.frontEnd.SetText(TextBox::Memo1, "48C3A9");
    EXPECT_EQ(f.frontEnd.calls, (Calls{"set Memo1", "caret Memo2", "caret Memo3"}));

    f.frontEnd.calls.clear();
    f.frontEnd.SetText(TextBox::Memo1, "48C3A9");
    EXPECT_TRUE(f.frontEnd.calls.empty());
}

TEST(MainForm, TabChangeMovesBothCaretsOnly)
{
    FormFixture f;
    f.Input("41");
    f.form.PageControl1Change();
    EXPECT_EQ(f.frontEnd.calls, (Calls{"caret Memo2", "caret Memo3"}));
}

// The earlier "41", shown as "A", tells the outcomes apart: a refused text leaves both in place,
// while an empty clipboard clears them.
struct PasteCase {
    const char* name;
    InputMode mode;
    std::string clipboard;
    // Memo1 and Memo3 after the paste, Memo1 holding "41" before it.
    std::string input;
    std::string raw;
};

class Paste : public testing::TestWithParam<PasteCase> {};

// The paste reads the clipboard once in the window's mode, takes a text
// shorter than the mode's limit, and the views show what the mode reads of it.
TEST_P(Paste, TakesTextsShorterThanTheLimitAndShowsWhatTheModeReads)
{
    const PasteCase& c = GetParam();
    FormFixture f(c.mode);
    f.Input("41");
    f.frontEnd.clipboard = c.clipboard;
    f.form.SpeedButton1Click();
    // One element, so the clipboard was read once only, even where the text was then refused.
    EXPECT_EQ(f.frontEnd.clipboardReads, std::vector<InputMode>{c.mode});
    EXPECT_EQ(f.Shown(TextBox::Memo1), c.input);
    EXPECT_EQ(f.Shown(TextBox::Memo3), c.raw);
}

const std::string Lines = "48 65 6C 6C 6F\r\n20 57 6F 72 6C 64\r\n";

// 5999 digits make 2999 pairs of 44, each a 'D', and the odd last digit adds nothing. The zero
// case needs its length of 5, since a string built from the literal alone would end at the zero.
// The literal is split because "\043" would be read as one octal escape.
INSTANTIATE_TEST_SUITE_P(
    MainForm, Paste,
    testing::Values(
        PasteCase{"hex_text", InputMode::HexText, "42 43", "42 43", "BC"},
        PasteCase{"hex_text_ends_at_the_line_end", InputMode::HexText, Lines, Lines, "Hello"},
        PasteCase{"dump_of_lines", InputMode::HexDump, Lines, Lines, "Hello World"},
        PasteCase{"no_text_empties_the_box", InputMode::HexText, "", "", ""},
        PasteCase{"up_to_the_first_zero", InputMode::HexText, std::string("42\0" "43", 5), "42", "B"},
        PasteCase{"hex_text_of_5999", InputMode::HexText, std::string(5999, '4'), std::string(5999, '4'),
                  std::string(2999, 'D')},
        PasteCase{"hex_text_of_6000_is_ignored", InputMode::HexText, std::string(6000, '4'), "41", "A"},
        PasteCase{"dump_of_6000", InputMode::HexDump, std::string(6000, '4'), std::string(6000, '4'),
                  std::string(3000, 'D')},
        PasteCase{"dump_of_65536_is_ignored", InputMode::HexDump, std::string(65536, '4'), "41", "A"}),
    [](const auto& info) { return std::string(info.param.name); });

// The error leaves the click handler and reaches its caller. The empty log shows that the read
// comes before any box is touched. FAIL leaves the test if no error comes.
TEST(MainForm, ClipboardThatCannotBeReadEndsThePasteWithTheBoxesKept)
{
    FormFixture f;
    f.Input("41");
    f.frontEnd.clipboardHeldOpen = true;
    try {
        f.form.SpeedButton1Click();
        FAIL() << "the paste went on";
    } catch (const ClipboardError& error) {
        EXPECT_STREQ(error.what(), "Cannot open clipboard");
    }
    EXPECT_TRUE(f.frontEnd.calls.empty());
    EXPECT_EQ(f.Shown(TextBox::Memo1), "41");
    EXPECT_EQ(f.Shown(TextBox::Memo3), "A");
}

TEST(MainForm, ClipboardChangeClicksPasteOnlyWhileAlwaysOnTopIsTicked)
{
    FormFixture f;
    f.frontEnd.clipboard = "42";
    // Unticked, the change is dropped before the clipboard is even read.
    f.form.ClipboardViewer1ClipboardChanged();
    EXPECT_TRUE(f.frontEnd.calls.empty());
    EXPECT_TRUE(f.frontEnd.clipboardReads.empty());

    f.frontEnd.ticked = true;
    f.form.ClipboardViewer1ClipboardChanged();
    // Ends the test if nothing was logged, as front() on an empty vector is undefined.
    ASSERT_FALSE(f.frontEnd.calls.empty());
    EXPECT_EQ(f.frontEnd.calls.front(), "click");
    EXPECT_EQ(f.Shown(TextBox::Memo3), "B");
}

TEST(MainForm, AlwaysOnTopPutsTheWindowOnTopTickedAndAtTheBottomUnticked)
{
    FormFixture f;
    // The box's state is set before the handler runs, because the handler asks the front end for
    // the state instead of being told it.
    f.frontEnd.ticked = true;
    f.form.CheckBox1Click();
    f.frontEnd.ticked = false;
    f.form.CheckBox1Click();
    EXPECT_EQ(f.frontEnd.calls, (Calls{"topmost", "bottom"}));
}

TEST(MainForm, QuestionMarkShowsTheAboutText)
{
    FormFixture f;
    f.form.SpeedButton2Click();
    EXPECT_EQ(f.frontEnd.calls, Calls{"about: " + AboutText()});
}

TEST(MainForm, FormCreateHooksThePasteToTheActivation)
{
    FormFixture f;
    EXPECT_FALSE(f.frontEnd.activation);
    f.form.FormCreate();
    // Calling an empty std::function would throw, so the test stops here if nothing was hooked.
    ASSERT_TRUE(f.frontEnd.activation);
    EXPECT_TRUE(f.frontEnd.clipboardReads.empty());
    // Filled only after the hook is set: the paste reads the clipboard at the activation, not when
    // it is hooked.
    f.frontEnd.clipboard = "48 69";
    f.frontEnd.activation();
    EXPECT_EQ(f.Shown(TextBox::Memo3), "Hi");
}

// atActivation is the clipboard's text when the window is activated; handOverAwaited says whether
// the next change is then taken as the activation's.
struct HandOverCase {
    const char* name;
    std::string atActivation;
    bool handOverAwaited;
};

class ActivationHandOver : public testing::TestWithParam<HandOverCase> {};

// Where the desktop hands the clipboard over late, an activation's paste
// that finds nothing new takes the next change as the activation's.
TEST_P(ActivationHandOver, ActivationPasteThatFindsNothingNewAwaitsTheHandOver)
{
    FormFixture f;
    // A minute is far longer than the test runs, so a slow machine does not let the wait run out
    // before the change is reported below.
    f.paste.SetHandOverDelay(1min);
    f.Input("41 42");
    f.form.FormCreate();
    f.frontEnd.clipboard = GetParam().atActivation;
    f.frontEnd.activation();
    // Asks the PasteDecisions that the form has just used, so the answer shows what the
    // activation's paste left behind there.
    EXPECT_EQ(f.paste.ClipboardChanged(PasteDecisions::Clock::now()),
              GetParam().handOverAwaited ? PasteStep::PasteForActivation : PasteStep::RaiseClipboardChanged);
}

// Nothing new means an empty clipboard, the text already in Memo1, or one at the limit of 6000
// that is refused. Only "43 44" is taken, and the change after it counts as an ordinary one.
INSTANTIATE_TEST_SUITE_P(MainForm, ActivationHandOver,
                         testing::Values(HandOverCase{"empty_clipboard", "", true},
                                         HandOverCase{"the_text_shown", "41 42", true},
                                         HandOverCase{"a_text_too_long_to_take", std::string(6000, '4'), true},
                                         HandOverCase{"a_new_text", "43 44", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
