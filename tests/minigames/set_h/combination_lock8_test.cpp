// The four-step pair lock (195) on the harness: a pair in either order opens its step (the bars
// drop 60 at a known pace, the parts fly and vanish, the indicator shows), a pair of another step
// or a wrong second button resets to step 1, step 4 solves, the hover sound again only after
// leaving, a lock without bars or parts and a part of no speed, the empty state text, the reset,
// the skip and the drawn look of an opened step.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/CombinationLock8.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHCodeFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using LockLayout = combination_lock8_fixture::Layout;
using combination_lock8_fixture::ButtonOnScreen;
constexpr int kLockType = 195;

class CombinationLock8Test : public SetHGameTest<CCombinationLock_8, kLockType> {
protected:
    CCombinationLock_8* Make(const LockLayout& layout = {}) { return MakeGame(combination_lock8_fixture::Fixture(layout)); }
    void Press(int id) {
        const engVector at = ButtonOnScreen(id);
        harness->click(at.x, at.y);
    }
    // Both buttons of a pair and the frames the step takes.
    void OpenPair(int first, int second) {
        Press(first);
        Press(second);
        harness->frames(30);
    }
    TSpriteStates& Of(int mutex, int id) { return *game->FindOfMutex(mutex, id); }
    TSpriteStates& Bar() { return Of(CCombinationLock_8::kBarMutex, 1); }
    int Sound(const char* name) { return CountSound(*harness, name); }
};

TEST_F(CombinationLock8Test, EitherOrderOfTheStepsPairOpensIt) {
    for (const bool lowFirst : {true, false}) {
        SCOPED_TRACE(lowFirst ? "11, 21" : "21, 11");
        ASSERT_TRUE(Make());
        Press(lowFirst ? 11 : 21);
        TSpriteStates& first = Of(100, lowFirst ? 11 : 21);
        EXPECT_EQ(first.m_nImage, CCombinationLock_8::kImageChosen);
        EXPECT_FALSE(first.active_factor);
        Press(lowFirst ? 21 : 11);
        ASSERT_EQ(game->m_iState, CCombinationLock_8::kMoving);
        EXPECT_EQ(Sound("lk_win"), 1);
        EXPECT_EQ(Sound("lk_drop"), 1);
        for (int id : {11, 21}) {
            EXPECT_EQ(Of(100, id).m_nImage, CCombinationLock_8::kImageOpened) << id;
            EXPECT_FALSE(Of(100, id).active_factor) << id;
        }
        // The bar drops at 333 units a second: 16.65 after three frames.
        harness->frames(3);
        EXPECT_NEAR(Bar().position.y, 16.65f, 0.1f);
        EXPECT_TRUE(Of(200, 201).visible) << "the step's parts fly";
        EXPECT_FALSE(Of(200, 202).visible) << "the next step's parts wait";
        ASSERT_TRUE(RunWhileState(CCombinationLock_8::kMoving, 40));
        harness->frames(1);
        EXPECT_FLOAT_EQ(Bar().position.y, 60.0f);
        for (int id : {201, 211}) {
            EXPECT_FALSE(Of(200, id).visible) << id;
            EXPECT_EQ(Of(200, id).position, (engVector{300, 120})) << id;
        }
        EXPECT_TRUE(Of(400, 1).visible);
        EXPECT_FALSE(Of(400, 2).visible);
        EXPECT_EQ(game->m_Step, 2);
        EXPECT_EQ(game->m_iState, CCombinationLock_8::kWaiting);
        EXPECT_EQ(Sound("lk_lose"), 0);
    }
}

TEST_F(CombinationLock8Test, AWrongPairResetsTheLockToStepOne) {
    struct Case {
        const char* what;
        int first, second;
    };
    const std::vector<Case> cases = {
        {"the pair of step 3 at step 2", 13, 23},
        {"a right first button and another step's second", 12, 23},
        {"two of one row", 12, 13},
        {"the second row first, then another step's first row", 22, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Make());
        OpenPair(11, 21);
        ASSERT_EQ(game->m_Step, 2);
        Press(11);
        EXPECT_EQ(game->m_pFirstButton, nullptr) << "an opened button does not react";
        Press(c.first);
        Press(c.second);
        EXPECT_EQ(Sound("lk_lose"), 1);
        EXPECT_EQ(game->m_Step, 1);
        EXPECT_EQ(game->m_iState, CCombinationLock_8::kWaiting);
        EXPECT_FALSE(Of(400, 1).visible);
        EXPECT_FLOAT_EQ(Bar().position.y, 0.0f) << "the bars are back at their start";
        harness->move(10, 10);  // off the buttons
        harness->frames(1);
        for (int id : {11, 12, 13, 21, 22, 23}) {
            EXPECT_TRUE(Of(100, id).active_factor) << id;
            EXPECT_EQ(Of(100, id).m_nImage, CCombinationLock_8::kImageNormal) << id;
        }
        // The lock opens again from step 1.
        OpenPair(21, 11);
        EXPECT_EQ(game->m_Step, 2);
    }
}

TEST_F(CombinationLock8Test, StepFourSolvesAndStepsWithoutPartsOrBarsEnd) {
    for (const bool bar : {true, false}) {
        SCOPED_TRACE(bar ? "with the bar" : "without bars");
        LockLayout layout;
        layout.bar = bar;
        ASSERT_TRUE(Make(layout));
        for (int step = 1; step <= 3; ++step) OpenPair(10 + step, 20 + step);
        ASSERT_EQ(game->m_Step, 4) << "steps 3 and 4 have no parts";
        if (bar) EXPECT_FLOAT_EQ(Bar().position.y, 180.0f);
        EXPECT_FALSE(game->completeFlag);
        Press(24);
        Press(14);
        ASSERT_TRUE(RunWhileState(CCombinationLock_8::kMoving, 40));
        EXPECT_EQ(game->m_iState, CCombinationLock_8::kSolved);
        EXPECT_FALSE(Of(400, 4).visible) << "step 4 ends in the solve, not in an indicator";
        harness->frames(2);
        EXPECT_TRUE(Completed());
    }
}

TEST_F(CombinationLock8Test, APartOfNoSpeedLandsAtOnceWithOneLogLine) {
    LockLayout layout;
    layout.partSpeed = 0.0f;
    ASSERT_TRUE(Make(layout));
    const size_t logged = harness->log().size();
    Press(11);
    Press(21);
    harness->frames(1);
    EXPECT_FALSE(Of(200, 201).visible);
    EXPECT_EQ(Of(200, 201).position, (engVector{300, 120}));
    EXPECT_TRUE(Of(200, 211).visible) << "its companion still flies";
    ASSERT_TRUE(RunWhileState(CCombinationLock_8::kMoving, 40));
    harness->frames(1);
    EXPECT_EQ(game->m_Step, 2);
    int lines = 0;
    const std::vector<std::string> log = harness->log();
    for (size_t i = logged; i < log.size(); ++i) lines += log[i].find("a part") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// The step's parts show and sound in every frame of the move, also once on their places while the
// bar still drops: a part sound that ended plays again until the bar is down.
TEST_F(CombinationLock8Test, PartsOnTheirPlacesSoundOnWhileTheBarDrops) {
    LockLayout layout;
    layout.partSpeed = layout.companionSpeed = 30.0f;  // 9990 units a second: the 120 in one frame
    ASSERT_TRUE(Make(layout));
    Press(11);
    Press(21);
    ASSERT_EQ(game->m_iState, CCombinationLock_8::kMoving);
    harness->frames(1);
    for (int id : {201, 211}) EXPECT_FALSE(Of(200, id).visible) << id << " is on its place";
    EXPECT_EQ(Sound("lk_fly"), 1);
    GetMediaServices().sound->StopName("lk_fly");
    harness->frames(1);
    ASSERT_EQ(game->m_iState, CCombinationLock_8::kMoving) << "the bar drops for 11 frames";
    EXPECT_EQ(Sound("lk_fly"), 2) << "the parts sound again";
    for (int id : {201, 211}) EXPECT_FALSE(Of(200, id).visible) << id << " hides again on its place";
}

TEST_F(CombinationLock8Test, TheHoverSoundPlaysAgainOnlyAfterThePointerLeft) {
    ASSERT_TRUE(Make());
    const engVector at = ButtonOnScreen(11);
    harness->move(at.x, at.y);
    harness->frames(1);
    EXPECT_EQ(Sound("lk_hover"), 1);
    EXPECT_EQ(Of(100, 11).m_nImage, CCombinationLock_8::kImageHover);
    GetMediaServices().sound->StopName("lk_hover");
    harness->move(at.x + 5, at.y + 5);
    harness->frames(3);
    EXPECT_EQ(Sound("lk_hover"), 1) << "still over the button";
    harness->move(at.x, at.y + 200);
    harness->frames(1);
    EXPECT_EQ(Of(100, 11).m_nImage, CCombinationLock_8::kImageNormal);
    harness->move(at.x, at.y);
    harness->frames(1);
    EXPECT_EQ(Sound("lk_hover"), 2);
    EXPECT_GE(Sound("lk_ambient"), 1) << "the ambient sound";
}

TEST_F(CombinationLock8Test, NoStateIsKeptAndTheResetClosesTheLock) {
    ASSERT_TRUE(Make());
    OpenPair(11, 21);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><int_array size=\"0\"/></Serialize>");
    EXPECT_FALSE(game->LoadState(text->c_str()));
    EXPECT_EQ(game->m_Step, 2) << "a restore changes nothing";

    // The opened step as drawn: the indicator shows, the bar stands 60 lower, the parts are gone.
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 320, 360, 336, 376)) << "indicator 1";
    EXPECT_FALSE(DrawnQuadAt(draws, 340, 360, 356, 376)) << "indicator 2";
    EXPECT_TRUE(DrawnQuadAt(draws, 500, 260, 520, 340)) << "the bar, dropped";
    EXPECT_FALSE(DrawnQuadAt(draws, 600, 320, 632, 352)) << "the parts vanished";

    game->Reset();
    EXPECT_EQ(game->m_Step, 1);
    EXPECT_FALSE(Of(400, 1).visible);
    EXPECT_FLOAT_EQ(Bar().position.y, 0.0f);
    EXPECT_EQ(Of(200, 201).position, (engVector{300, 0}));
    EXPECT_TRUE(Of(100, 11).active_factor);
    EXPECT_GE(harness->skip(), 0) << "the skip is answered within the cap";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

}  // namespace
