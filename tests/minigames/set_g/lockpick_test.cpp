// The lockpick (221) on the harness: the set-up's follow of the pointer; the lever to 3, then the
// slider to 1, slide the two pins and solve; a wrong first entry below 4 opens the hint and resets,
// 4 or more only resets, a second release on the same wrong number resets nothing; stop 0 is
// neutral; the lever keeps out of the upper-left quarter; the lit indicators while dragging; a tool
// without stops stays and is neutral; pins at speed 0 land at once; the state after one right entry
// and its read-back; a save in a slide; the reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "flow/GuiLookup.h"
#include "gui/XDialog.h"
#include "minigames/set_g/Lockpick.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"
#include "xml/XmlFiles.h"

namespace {

constexpr int kLockpickType = 221;
using lockpick_fixture::kLeverAt;
using lockpick_fixture::kLeverRightEnd;
using lockpick_fixture::kSliderAt;
// The lever turns about its place on the screen, (500, 250).
const engVector kAboveTheLever{500, 100};

class LockpickTest : public SetGGameTest<CLockpick> {
protected:
    // The set-up follows the pointer: by default the game opens with it straight above the lever
    // and right of the slider's stops, so the slider stays at its last stop and the lever at its
    // first.
    CLockpick* Make(const lockpick_fixture::Layout& layout = {}, engVector pointerAtOpen = kAboveTheLever) {
        MiniGameFixture fixture = lockpick_fixture::Fixture(layout);
        // The hint's text dialog of the game screen, found by its name.
        fixture.screenControls = "<ctrl><type>Dialog</type><name>BBTDialog</name><pos x=\"0\" y=\"0\"/>"
                                 "<size x=\"200\" y=\"100\"/><visible>0</visible><blackout>0</blackout></ctrl>";
        return MakeGame(kLockpickType, fixture, pointerAtOpen);
    }
    void Slide(float dx) {
        const engVector from = set_g_fixture::OnScreen(Sprite(50).position);
        harness->drag(from, from + engVector{dx, 0}, 8);
        harness->frames(2);
    }
    void Turn(engVector to) {
        harness->drag(set_g_fixture::OnScreen(kLeverAt), to, 8);
        harness->frames(2);
    }
    bool HintShown() {
        auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("BBTDialog"));
        return dialog && dialog->IsVisible();
    }

};

// At the set-up each tool follows the pointer once with the drag values 0: the slider goes to the
// pointer's x within its stops and its nearest stop's indicator lights; the lever turns toward a
// pointer that moved since its last sample ((0, 0) at first) and shows image 2. The flow opens a
// game with two set-ups, the second with the pointer where the first left it: that one puts the
// lever back at its "first_angle" and leaves it there.
TEST_F(LockpickTest, TheSetUpPutsTheSliderAtThePointersXAndTurnsTheLeverTowardIt) {
    struct Case {
        const char* what;
        engVector pointer;
        float sliderX;
        int sliderLamp;  // 0: none
        float leverAngle;
        int leverLamp;
    };
    const std::vector<Case> cases = {
        {"at (0, 0): the first stops", {0, 0}, 0, 0, 0, 0},
        {"down and left: slider stop 1, the lever past its last stop", {40, 700}, 40, 101, 3.1415927f, 104},
        {"right of the lever: slider's last stop, lever stop 1", {800, 250}, 80, 102, 1.5707964f, 103},
        {"straight above the lever: its first stop", kAboveTheLever, 80, 102, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Make({}, c.pointer));
        EXPECT_EQ(Sprite(50).position.x, c.sliderX);
        EXPECT_NE(Sprite(50).m_nImage, CLockpick::kImageHover) << "the slider keeps its image";
        for (int lamp = 101; lamp <= 104; ++lamp)
            EXPECT_EQ(Sprite(lamp).m_nImage == CLockpick::kImageLit, lamp == c.sliderLamp) << "lamp " << lamp;
        EXPECT_EQ(Sprite(60).m_fAngle, 0.0f) << "the flow's second set-up found the pointer unmoved";
        // A set-up with the pointer moved turns the lever toward it.
        harness->input().MoveTo(c.pointer.x, c.pointer.y);
        game->m_vLastPointer = {};
        ASSERT_TRUE(game->InitFromDescription(game->GetDescription()->path));
        EXPECT_EQ(Sprite(50).position.x, c.sliderX);
        EXPECT_NEAR(Sprite(60).m_fAngle, c.leverAngle, 1e-5f);
        for (int lamp = 101; lamp <= 104; ++lamp)
            EXPECT_EQ(Sprite(lamp).m_nImage == CLockpick::kImageLit, lamp == c.sliderLamp || lamp == c.leverLamp)
                << "lamp " << lamp;
        EXPECT_EQ(Sprite(60).m_nImage == CLockpick::kImageHover, c.pointer.x != 0 || c.pointer.y != 0);
    }
}

TEST_F(LockpickTest, TheLeverToThreeThenTheSliderToOneSlideBothPinsAndSolve) {
    ASSERT_TRUE(Make());
    Turn(kLeverRightEnd);
    EXPECT_FLOAT_EQ(Sprite(60).m_fAngle, 1.5707964f);
    EXPECT_EQ(game->m_nStep, 1);
    EXPECT_EQ(CountSound(*harness, "lock_step"), 1);
    EXPECT_EQ(Sprite(1).brush, 1) << "pin 1 slides";
    harness->frames(20);
    EXPECT_EQ(Sprite(1).position.y, -40);
    EXPECT_EQ(Sprite(1).brush, 0);
    EXPECT_EQ(game->m_nPhase, CLockpick::kIdle);
    Slide(-40);
    EXPECT_EQ(Sprite(50).position.x, 40);
    EXPECT_EQ(game->m_nStep, 2);
    for (int frames = 0; frames < 30 && game->m_nPhase == CLockpick::kSliding; ++frames) harness->frame();
    EXPECT_EQ(Sprite(2).position.y, -40);
    EXPECT_EQ(game->m_nPhase, CLockpick::kSolved);
    EXPECT_FALSE(HintShown());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(LockpickTest, WrongFirstEntriesResetAndOnlyThoseBelowFourOpenTheHint) {
    struct Case {
        const char* what;
        bool lever;
        float to;  // the slider's move, or the x the lever is turned toward (at y 380)
        bool hint;
    };
    const std::vector<Case> cases = {
        {"slider stop 2 is number 2", false, 0, true},
        {"slider stop 1 is number 1", false, -40, true},
        {"lever stop 2 is number 4", true, 516, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Make());
        if (c.lever) Turn({c.to, 380});
        else Slide(c.to);
        EXPECT_EQ(HintShown(), c.hint);
        EXPECT_EQ(CountSound(*harness, "lock_wrong"), 1);
        EXPECT_EQ(game->m_nStep, 0);
        EXPECT_EQ(Sprite(50).position.x, 80) << "back at its start";
        EXPECT_FLOAT_EQ(Sprite(60).m_fAngle, 0.0f);
        EXPECT_NE(game->m_nLastValue, 0) << "the number is kept after the reset";
    }
}

TEST_F(LockpickTest, TheSameWrongNumberTwiceResetsOnceAndStopZeroIsNeutral) {
    ASSERT_TRUE(Make());
    Turn(kLeverRightEnd);
    harness->frames(20);
    ASSERT_EQ(game->m_nStep, 1);
    Slide(-80);  // stop 0: neutral
    EXPECT_EQ(Sprite(50).position.x, 0);
    EXPECT_EQ(game->m_nStep, 1);
    EXPECT_EQ(CountSound(*harness, "lock_wrong"), 0);
    Slide(80);  // number 2: wrong
    EXPECT_EQ(game->m_nStep, 0);
    EXPECT_EQ(CountSound(*harness, "lock_wrong"), 1);
    EXPECT_FALSE(HintShown()) << "not the first entry";
    Slide(0);  // number 2 again
    EXPECT_EQ(CountSound(*harness, "lock_wrong"), 1);
}

TEST_F(LockpickTest, TheLeverKeepsOutOfTheUpperLeftQuarterAndLightsItsStopWhileTurned) {
    ASSERT_TRUE(Make());
    const engVector lever = set_g_fixture::OnScreen(kLeverAt);
    harness->input().MoveTo(lever.x, lever.y);
    harness->input().Hold(1, true);
    harness->frame();
    // The lever's place is (500, 250): a pointer right below it turns it to pi, number 4.
    harness->input().MoveTo(500, 400);
    harness->frame();
    EXPECT_NEAR(Sprite(60).m_fAngle, 3.1415927f, 1e-4f);
    EXPECT_EQ(Sprite(104).m_nImage, 3);
    EXPECT_EQ(Sprite(103).m_nImage, 1);
    // Left of it is 3 pi / 2, past the last stop: held at pi.
    harness->input().MoveTo(400, 250);
    harness->frame();
    EXPECT_NEAR(Sprite(60).m_fAngle, 3.1415927f, 1e-4f);
    // Up and to the left: beyond 3 pi / 2, back to the first stop.
    harness->input().MoveTo(450, 200);
    harness->frame();
    EXPECT_EQ(Sprite(60).m_fAngle, 0.0f);
    EXPECT_EQ(Sprite(104).m_nImage, 1);
    harness->input().Hold(1, false);
    harness->frames(3);
    EXPECT_EQ(game->m_nStep, 0);
    EXPECT_EQ(CountSound(*harness, "lock_wrong"), 0) << "stop 0";
}

TEST_F(LockpickTest, ToolsWithoutStopsStayAndAreNeutralAndPinsWithoutSpeedLandAtOnce) {
    lockpick_fixture::Layout layout;
    layout.sliderStops = {};
    layout.speed = 0;
    layout.sequence = {1, 2};  // the lever's stops 0, pi / 2 and pi are now numbers 0, 0 and 1
    ASSERT_TRUE(Make(layout));
    Slide(-60);
    EXPECT_EQ(Sprite(50).position.x, 80);
    EXPECT_EQ(game->m_nStep, 0);
    EXPECT_EQ(CountSound(*harness, "lock_wrong"), 0);
    Turn(kLeverRightEnd);
    EXPECT_EQ(game->m_nStep, 0) << "pi / 2 is neutral now";
    // Turned a quarter about its corner (500, 250), the lever lies below and left of it.
    harness->drag({490, 270}, {516, 380}, 8);
    harness->frames(2);
    EXPECT_EQ(game->m_nStep, 1);
    EXPECT_EQ(Sprite(1).position.y, -40) << "landed without a speed";
    EXPECT_EQ(game->m_nPhase, CLockpick::kIdle);
}

TEST_F(LockpickTest, AfterOneRightEntryTheStateHoldsEachSpritesPlaceAndAngleAndReadsBack) {
    ASSERT_TRUE(Make());
    Turn(kLeverRightEnd);
    // Saved in the slide: written as if the pin had arrived.
    ASSERT_EQ(game->m_nPhase, CLockpick::kSliding);
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(Sprite(1).position.y, -40);
    TSerializeEngVectorArray expected;
    expected.eng_vec_array.push_back({0, 0});
    for (const TSpriteStates& sprite : game->words.Sprites_Desc_States) {
        expected.eng_vec_array.push_back(sprite.position);
        expected.eng_vec_array.push_back({sprite.m_fAngle, 0});
    }
    expected.eng_vec_array.push_back({1, 0});
    EXPECT_EQ(RawStateText(saved.texts[0]), RawStateText(SaveObjectToXmlString(expected, "Serialize")));
    EXPECT_EQ(expected.eng_vec_array[2 * 1 + 2].x, Sprite(60).m_fAngle) << "the lever's angle";
    game = dynamic_cast<CLockpick*>(harness->restore(saved));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_nStep, 1);
    EXPECT_FLOAT_EQ(Sprite(60).m_fAngle, 1.5707964f);
    EXPECT_EQ(Sprite(1).position.y, -40);
    harness->frame();
    EXPECT_EQ(harness->save(), saved);
    harness->frames(50);
    Slide(-40);
    for (int frames = 0; frames < 30 && game->m_nPhase == CLockpick::kSliding; ++frames) harness->frame();
    EXPECT_EQ(game->m_nPhase, CLockpick::kSolved) << "the restored lock plays on";
}

TEST_F(LockpickTest, TheResetPutsEveryToolAndPinBack) {
    ASSERT_TRUE(Make());
    Turn(kLeverRightEnd);
    harness->frames(20);
    harness->reset();
    EXPECT_EQ(game->m_nStep, 0);
    EXPECT_EQ(Sprite(1).position.y, 0);
    EXPECT_EQ(Sprite(60).m_fAngle, 0.0f);
    EXPECT_EQ(game->m_nPhase, CLockpick::kIdle);
}

}  // namespace
