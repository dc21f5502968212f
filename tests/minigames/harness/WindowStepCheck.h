// The check that a game leaves the mini window's skip button to the control centre: its update does
// not run the field's mini-window step, which would show the button again in every frame.
#pragma once
#include <gtest/gtest.h>

#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "tests/minigames/harness/MiniGameHarness.h"

// The game open in the harness: the skip button, shown at the start, hidden by the test, shows
// again over the next frames exactly when the game's update runs the field's step (`shownAgain`).
// `type` names the game in the failures.
inline void ExpectTheSkipButtonAfterHiding(MiniGameHarness& harness, int type, bool shownAgain) {
    CBaseGui* skip = GetGuiHost().FindGuiObject("SkipMiniWindowBtn");
    ASSERT_NE(skip, nullptr) << "type " << type;
    EXPECT_TRUE(skip->IsVisible()) << "type " << type << ": the control centre shows it at the start";
    skip->SetVisible(false);
    harness.frames(3);
    EXPECT_EQ(skip->IsVisible(), shownAgain) << "type " << type;
}

// The same for a game whose update leaves the field's step out: the button stays hidden.
inline void ExpectASkipButtonHiddenToStayHidden(MiniGameHarness& harness, int type) {
    ExpectTheSkipButtonAfterHiding(harness, type, false);
}
