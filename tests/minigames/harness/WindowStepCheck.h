// The check that a game leaves the mini window's skip button to the control centre: its update does
// not run the field's mini-window step, which would show the button again in every frame; and the
// fixture that opens a set's games for it.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameFixture.h"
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

// The window-step test of a set whose games stand on the template games: the find-object game, the
// mini-game framework and the template games are registered, then the set's own (`RegisterSet`).
template <void (*RegisterSet)()>
class WindowStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterSet();
    }
    // The game of the type on its contract fixture, 50 frames on with the pointer away from the field
    // (past the input gates the games keep at their start); null, with the failure said, when the
    // type has no fixture or its game does not open.
    static std::unique_ptr<MiniGameHarness> Played(int type) {
        const MiniGameFixture* fixture = FindContractFixture(type);
        if (!fixture) {
            ADD_FAILURE() << "type " << type << ": no contract fixture";
            return nullptr;
        }
        auto harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(type, *fixture)) {
            ADD_FAILURE() << "type " << type << ": the game does not open";
            return nullptr;
        }
        harness->move(100, 700);
        harness->frames(50);
        return harness;
    }
};
