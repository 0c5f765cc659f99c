/*
 * Checks when an activation of the window or a clipboard change leads to a paste. An activation
 * asks for a notice to be posted, and the paste follows when that notice is taken, unless an error
 * box opened in the background uses the activation up. An activation paste that brought nothing
 * new starts a wait, during which the next clipboard change is pasted as if it belonged to the
 * activation. Times are passed in, so no test waits for a real clock.
 */
#include "window/PasteDecisions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::chrono_literals;
using lorvane::window::PasteDecisions;
using lorvane::window::PasteStep;

const PasteDecisions::Clock::time_point Start{};

// Notices are counted, not flagged: two activations allow two pastes, and the third notice finds
// none left.
TEST(PasteDecisions, EachActivationPastesOnceWhenItsNoticeIsTaken)
{
    PasteDecisions paste;
    EXPECT_EQ(paste.Activated(), PasteStep::PostActivationNotice);
    EXPECT_EQ(paste.Activated(), PasteStep::PostActivationNotice);
    EXPECT_EQ(paste.ActivationNoticeTaken(), PasteStep::PasteForActivation);
    EXPECT_EQ(paste.ActivationNoticeTaken(), PasteStep::PasteForActivation);
    EXPECT_EQ(paste.ActivationNoticeTaken(), PasteStep::Nothing);
}

TEST(PasteDecisions, ErrorBoxOpenedInTheBackgroundTakesTheNextActivation)
{
    PasteDecisions paste;
    const int box = paste.ErrorBoxOpening(false);
    EXPECT_EQ(paste.Activated(), PasteStep::Nothing);
    // The activation that the box used up posted no notice, so there is none to take.
    EXPECT_EQ(paste.ActivationNoticeTaken(), PasteStep::Nothing);
    EXPECT_EQ(paste.Activated(), PasteStep::PostActivationNotice);
    // The box's activation has already come, so closing it now changes nothing for later ones.
    paste.ErrorBoxClosed(box);
    EXPECT_EQ(paste.Activated(), PasteStep::PostActivationNotice);
}

TEST(PasteDecisions, ErrorBoxClosedBeforeAnyActivationLeavesTheNextOneAPaste)
{
    PasteDecisions paste;
    paste.ErrorBoxClosed(paste.ErrorBoxOpening(false));
    EXPECT_EQ(paste.Activated(), PasteStep::PostActivationNotice);
}

TEST(PasteDecisions, ErrorBoxOpenedWhileActiveLeavesActivationsAlone)
{
    PasteDecisions paste;
    const int box = paste.ErrorBoxOpening(true);
    EXPECT_EQ(paste.Activated(), PasteStep::PostActivationNotice);
    paste.ErrorBoxClosed(box);
}

// A box over a box: the one opened last in the background awaits the
// activation, and only its own closing forgets it.
TEST(PasteDecisions, NestedErrorBoxes)
{
    PasteDecisions paste;
    const int outer = paste.ErrorBoxOpening(false);
    // A box opened while active awaits no activation and leaves the outer one's claim in place;
    // closing it by its own number does too.
    const int inner = paste.ErrorBoxOpening(true);
    paste.ErrorBoxClosed(inner);
    EXPECT_EQ(paste.Activated(), PasteStep::Nothing);
    paste.ErrorBoxClosed(outer);

    const int first = paste.ErrorBoxOpening(false);
    const int second = paste.ErrorBoxOpening(false);
    // The second box has taken over the wait, so the first one's number no longer matches and its
    // closing cancels nothing.
    paste.ErrorBoxClosed(first);
    EXPECT_EQ(paste.Activated(), PasteStep::Nothing);
    paste.ErrorBoxClosed(second);
}

struct HandOverCase {
    const char* name;
    std::chrono::milliseconds delay;
    std::string before;
    std::string after;
    std::chrono::milliseconds changeAfter;
    PasteStep step;
};

class HandOver : public testing::TestWithParam<HandOverCase> {};

TEST_P(HandOver, ActivationThatFoundNothingNewTakesTheNextChangeWithinTheDelay)
{
    const HandOverCase& c = GetParam();
    PasteDecisions paste;
    paste.SetHandOverDelay(c.delay);
    // No activation paste has ended yet, so there is no wait and the change is an ordinary one.
    EXPECT_EQ(paste.ClipboardChanged(Start), PasteStep::RaiseClipboardChanged);
    paste.ActivationPasteEnded(c.before, c.after, Start);
    EXPECT_EQ(paste.ClipboardChanged(Start + c.changeAfter), c.step);
    // One change for each wait.
    EXPECT_EQ(paste.ClipboardChanged(Start + c.changeAfter), PasteStep::RaiseClipboardChanged);
}

// The wait starts when the text after the paste is empty or equal to the one before. The delay's
// end is excluded: 999 ms still belongs to the activation, 1000 ms does not, and a delay of 0
// leaves no time at all.
INSTANTIATE_TEST_SUITE_P(
    PasteDecisions, HandOver,
    testing::Values(HandOverCase{"emptied", 1000ms, "41", "", 10ms, PasteStep::PasteForActivation},
                    HandOverCase{"empty_before_and_after", 1000ms, "", "", 10ms, PasteStep::PasteForActivation},
                    HandOverCase{"unchanged", 1000ms, "41 42", "41 42", 999ms, PasteStep::PasteForActivation},
                    HandOverCase{"a_new_text", 1000ms, "41 42", "43 44", 10ms, PasteStep::RaiseClipboardChanged},
                    HandOverCase{"after_the_delay", 1000ms, "41", "41", 1000ms, PasteStep::RaiseClipboardChanged},
                    HandOverCase{"no_delay", 0ms, "41", "41", 0ms, PasteStep::RaiseClipboardChanged}),
    [](const auto& info) { return std::string(info.param.name); });

// A change after the delay ends the wait: the next change within a new delay
// is an ordinary one too.
TEST(PasteDecisions, LateChangeEndsTheWait)
{
    PasteDecisions paste;
    paste.SetHandOverDelay(1000ms);
    paste.ActivationPasteEnded("", "", Start);
    EXPECT_EQ(paste.ClipboardChanged(Start + 2s), PasteStep::RaiseClipboardChanged);
    // This time lies within the first delay again, so an ordinary answer shows that the late
    // change ended the wait and not merely that time ran out.
    EXPECT_EQ(paste.ClipboardChanged(Start + 1ms), PasteStep::RaiseClipboardChanged);
}

}  // namespace
