// The program's world queries around a game's exit hover and its end: the pointer over an exit
// brings the cursor back for the frame once a player is chosen, and a game that goes takes the mini
// window's close button off the stage it was hung on.
#include <gtest/gtest.h>

#include "app/GameServices.h"
#include "app/ShellPlayHost.h"
#include "core/BaseObject.h"
#include "flow/FlowGlobals.h"
#include "game/GameWorldQueries.h"
#include "gui/BaseGui.h"
#include "gui/ButtonFrameFlags.h"
#include "player/ProfileManager.h"
#include "tests/support/FakeGame.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/ScratchPlayerData.h"

namespace {

struct ProgramWorldQueriesTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        scratch.Enter(root / "home");
        InstallShellWorldQueries(true);
    }
    void TearDown() override {
        InstallShellWorldQueries(false);
        FrameCursorShown() = true;
        g_pCloseMiniWindowBtn = nullptr;
        scratch.Leave();
        GuiFixture::TearDown();
    }
    ScratchPlayerData scratch;
};

TEST_F(ProgramWorldQueriesTest, AnExitUnderThePointerShowsTheCursorOnceAPlayerIsChosen) {
    FakeGame game;
    // Something earlier in the frame hid the cursor (a carried item, a movie).
    FrameCursorShown() = false;
    game.SetExitHover(false);
    EXPECT_FALSE(FrameCursorShown()) << "no player yet: the switch stays as it was";
    ASSERT_NE(GetProfileManager().AddProfile(L"Anna", "Recruit"), nullptr);
    game.SetExitHover(true);
    EXPECT_FALSE(FrameCursorShown()) << "leaving the exit does not bring it back";
    game.SetExitHover(false);
    EXPECT_TRUE(FrameCursorShown()) << "over the exit the cursor shows";
}

TEST_F(ProgramWorldQueriesTest, AGameThatEndsTakesTheCloseButtonOffItsStage) {
    intrusive_ptr<BaseObject> stage(new BaseObject);
    CBaseGui* close = new CBaseGui;  // the interface's control, which the layout owns
    close->name = "close_btn";
    stage->AddChild(close);
    g_pCloseMiniWindowBtn = close;
    {
        FakeGame game;
        ASSERT_EQ(close->GetParent(), stage.get());
    }
    EXPECT_EQ(close->GetParent(), nullptr);
    EXPECT_EQ(stage->GetFirstChild(), nullptr);
    // Without the button (no location scene) a game ends as well.
    g_pCloseMiniWindowBtn = nullptr;
    { FakeGame other; }
    CBaseGui::DeleteControl(close);
}

}  // namespace
