/*
 * Checks that a stalled clipboard owner is remembered until the clipboard changes hands, and that
 * before any stall not even 0 matches.
 */
#include "window/StalledOwner.h"

#include <gtest/gtest.h>

namespace {

using lorvane::window::StalledOwner;

TEST(StalledOwner, ReadsFromItFailAtOnceUntilTheClipboardChangesHands)
{
    StalledOwner stalled;
    EXPECT_FALSE(stalled.Remembered());
    EXPECT_FALSE(stalled.Is(0));
    stalled.Stalled(7);
    EXPECT_TRUE(stalled.Is(7));
    EXPECT_FALSE(stalled.Is(8));
    stalled.ChangedHands();
    EXPECT_FALSE(stalled.Is(7));
    EXPECT_FALSE(stalled.Remembered());
}

}  // namespace
