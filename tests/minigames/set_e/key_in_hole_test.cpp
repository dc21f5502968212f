// The keys fitted into a turning lock (335) on the harness: the re-layout centred on the slots, the
// keys pushed in at the keyhole and turned with the lock (and drawn so), a key at an angle another
// key holds going half way and back, the swap mode's selection and its saved places, the check run
// that ends with keys left, and the demonstration of the skip (its state text, its frame time, its
// end with keys left, the reset after it and the restore that plays it again).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "data/StateRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/system/Engine.h"
#include "gui/XDialog.h"
#include "minigames/set_e/KeyInHole.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/KeyInHoleFixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"
#include "xml/XmlFiles.h"

namespace {

using KeyLayout = key_in_hole_fixture::Layout;
using key_in_hole_fixture::ButtonAt;
using key_in_hole_fixture::KeyAt;
constexpr float kKeyTop = key_in_hole_fixture::kTop, kKeyMiddle = key_in_hole_fixture::kMiddle,
                kKeyBottom = key_in_hole_fixture::kBottom;
constexpr int kKeyType = 335;
constexpr float kKeyPi = 3.1415927f;

// The plain mode with the key fitting at 0 degrees at the keyhole, 90 above it and 180 below.
KeyLayout PlainKeys() {
    KeyLayout layout;
    layout.swap = false;
    layout.brushes = {90, 0, 180};
    return layout;
}

class KeyInHoleTest : public SetEGameTest<CKeyInHole> {
protected:
    CKeyInHole* Make(const KeyLayout& layout = {}) {
        if (!MakeGame(kKeyType, key_in_hole_fixture::Fixture(layout))) return nullptr;
        UntilGateOpen();
        return game;
    }
    void Click(const engVector& at, int settle = 1) {
        PressFrame(*harness, at.x, at.y);
        harness->move(100, 700);
        harness->frames(settle);
    }
    TSpriteStates& Key(int id) {
        for (TSpriteStates& sprite : game->words.Sprites_Desc_States)
            if (sprite.mutex == CKeyInHole::kKey && sprite.id == id) return sprite;
        ADD_FAILURE() << "no key " << id;
        return game->words.Sprites_Desc_States.front();
    }
    std::vector<engVector> SavedPlaces() {
        TSerializeEngVectorArray state;
        const std::optional<std::string> text = game->SaveState();
        EXPECT_TRUE(text && LoadObjectFromXmlString(state, text->c_str()));
        return state.eng_vec_array;
    }
};

TEST_F(KeyInHoleTest, FreeKeysReLayCentredOnTheSlotsInHeightOrder) {
    KeyLayout layout = PlainKeys();
    layout.brushes = {0, 0, 0, 0, 0};
    layout.rows = {500, 100, 300, 200, 400};  // the slots, set directly (no click)
    ASSERT_TRUE(Make(layout));
    ASSERT_EQ(game->m_Slots.size(), 5u);
    Key(2).m_bPlaced = true;
    Key(4).m_bPlaced = true;
    // The free keys in height order (300, 400, 500) take slots 1 to 3 of the five.
    game->RelayoutKeys();
    ASSERT_EQ(game->m_Queue.size(), 3u);
    EXPECT_EQ(Key(3).position, (engVector{300, 200}));
    EXPECT_EQ(Key(5).position, (engVector{300, 300}));
    EXPECT_EQ(Key(1).position, (engVector{300, 400}));
    // Four free keys take slots 0 to 3 ((5 - 4) / 2 = 0).
    Key(2).m_bPlaced = false;
    game->RelayoutKeys();
    EXPECT_EQ(game->m_Queue.front()->position, (engVector{300, 100}));
    EXPECT_EQ(game->m_Queue.back()->position, (engVector{300, 400}));
}

TEST_F(KeyInHoleTest, KeysPushedAtTheirAnglesStayTurnWithTheLockAndSolveTheGame) {
    ASSERT_TRUE(Make(PlainKeys()));
    // A key away from the keyhole does not react.
    Click(KeyAt(kKeyTop), 20);
    EXPECT_EQ(Key(1).position, (engVector{300, kKeyTop}));
    Click(KeyAt(kKeyMiddle), 20);
    EXPECT_TRUE(Key(2).m_bPlaced);
    EXPECT_EQ(Key(2).position, (engVector{450, kKeyMiddle}));
    EXPECT_EQ(CountSound(*harness, "kh_place"), 1);
    // The two free keys re-lay on slots 0 and 1.
    EXPECT_EQ(Key(1).position, (engVector{300, kKeyTop}));
    EXPECT_EQ(Key(3).position, (engVector{300, kKeyMiddle}));
    // A turn: the lock and the placed key turn 90 degrees, the column moves down.
    Click(ButtonAt(key_in_hole_fixture::kTurnButton));
    EXPECT_EQ(game->m_nState, CKeyInHole::kTurning);
    EXPECT_EQ(Key(1).position, (engVector{300, kKeyMiddle}));
    EXPECT_EQ(Key(3).position, (engVector{300, kKeyTop}));
    harness->frames(14);
    EXPECT_GT(Key(2).m_fAngle, 0.5f) << "a quarter second at 3 a second";
    EXPECT_LT(Key(2).m_fAngle, 1.0f);
    harness->frames(30);
    EXPECT_EQ(game->m_nState, CKeyInHole::kIdle);
    EXPECT_FLOAT_EQ(Key(2).m_fAngle, kKeyPi / 2);
    // The placed key is drawn turned: 20 wide and 40 high from its place.
    const auto boxes = DrawnQuadBoxes(harness->drawn([&] { game->Render(); }));
    const bool turned = HasQuadBox(boxes, 430, kKeyMiddle, 450, kKeyMiddle + 40) ||
                        HasQuadBox(boxes, 450, kKeyMiddle, 470, kKeyMiddle + 40);
    EXPECT_TRUE(turned);
    Click(KeyAt(kKeyMiddle), 20);
    EXPECT_TRUE(Key(1).m_bPlaced);
    Click(ButtonAt(key_in_hole_fixture::kTurnButton), 45);
    Click(KeyAt(kKeyMiddle), 1);
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(KeyInHoleTest, ATurnOfMoreThanACircleTurnsTheLockByWhatIsLeftOver) {
    KeyLayout layout = PlainKeys();
    layout.lockTurn = 360 * (1 << 20) + 128;  // turned through, the lock would turn for days
    ASSERT_TRUE(Make(layout));
    Click(ButtonAt(key_in_hole_fixture::kTurnButton), 60);
    EXPECT_EQ(game->m_nState, CKeyInHole::kIdle) << "128 degrees at 3 a second";
    ASSERT_TRUE(game->m_pLock);
    EXPECT_NEAR(game->m_pLock->m_fAngle, 128 * kKeyPi / 180, 1e-4f);
}

TEST_F(KeyInHoleTest, AKeyAtAHeldAngleGoesHalfWayAndSlidesBackThenTheDialogShows) {
    KeyLayout layout = PlainKeys();
    layout.brushes = {0, 0, 180};
    layout.dialog = "harness_modal";
    layout.showDialog = true;
    ASSERT_TRUE(Make(layout));
    Click(KeyAt(kKeyMiddle), 20);
    ASSERT_TRUE(Key(2).m_bPlaced);
    // The cycle button moves the two free keys without a turn: key 1 comes to the keyhole.
    Click(ButtonAt(key_in_hole_fixture::kCycleButton));
    ASSERT_EQ(Key(1).position, (engVector{300, kKeyMiddle}));
    PressFrame(*harness, KeyAt(kKeyMiddle).x, KeyAt(kKeyMiddle).y);
    harness->move(100, 700);
    float farthest = 0;
    for (int i = 0; i < 30 && game->m_nState != CKeyInHole::kIdle; ++i) {
        harness->frame();
        farthest = std::max(farthest, Key(1).position.x);
    }
    EXPECT_FLOAT_EQ(farthest, 375) << "half of the push";
    EXPECT_EQ(Key(1).position, (engVector{300, kKeyMiddle}));
    EXPECT_FALSE(Key(1).m_bPlaced) << "it fits, but the angle is held";
    EXPECT_EQ(CountSound(*harness, "kh_back"), 1);
    auto* dialog = dynamic_cast<CXDialog*>(game->m_pWrongDialog);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsVisible());
    dialog->Close(1);
    harness->frames(2);
    EXPECT_FALSE(Key(2).m_bPlaced) << "the dialog's close resets";
    EXPECT_EQ(Key(2).position, (engVector{300, kKeyMiddle}));
}

TEST_F(KeyInHoleTest, SwapModeExchangesTwoKeysKeepsOneClickedTwiceAndSavesThePlaces) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(SavedPlaces(), (std::vector<engVector>{{0, 0}, {300, kKeyTop}, {300, kKeyMiddle}, {300, kKeyBottom}}));
    Click(KeyAt(kKeyBottom));
    EXPECT_EQ(Key(3).m_nImage, 3);
    Click(KeyAt(kKeyBottom));
    EXPECT_EQ(Key(3).position, (engVector{300, kKeyBottom})) << "selected as both keys, it stays";
    EXPECT_EQ(Key(3).m_nImage, 1);
    EXPECT_EQ(game->m_pSelectedA, nullptr);
    Click(KeyAt(kKeyTop));
    Click(KeyAt(kKeyMiddle));
    EXPECT_EQ(SavedPlaces(), (std::vector<engVector>{{0, 0}, {300, kKeyMiddle}, {300, kKeyTop}, {300, kKeyBottom}}));
    // The check button tries them: 0, a turn, 90, a turn, 180.
    Click(ButtonAt(key_in_hole_fixture::kCheckButton));
    EXPECT_TRUE(game->m_bCheckRun);
    EXPECT_EQ(game->m_Steps, (std::vector<int>{-1, 101, -1, 101, -1, 101}));
    EXPECT_GE(FramesUntilClosed(*harness, 300), 0);
}

TEST_F(KeyInHoleTest, ACheckRunWithKeysLeftShowsTheWrongDialogOrResets) {
    for (const std::string& dialogName : {std::string("harness_modal"), std::string("no_such_dialog")}) {
        SCOPED_TRACE(dialogName);
        KeyLayout layout;
        layout.dialog = dialogName;
        ASSERT_TRUE(Make(layout));
        // Unswapped, the key at the keyhole fits at 90 degrees: it slides back, the next does not fit.
        Click(ButtonAt(key_in_hole_fixture::kCheckButton), 200);
        EXPECT_FALSE(Completed());
        auto* dialog = dynamic_cast<CXDialog*>(game->m_pWrongDialog);
        EXPECT_EQ(CountSound(*harness, "kh_left"), dialog ? 1 : 0) << "the sound goes with the dialog";
        if (dialog) {
            EXPECT_TRUE(dialog->IsVisible());
            EXPECT_TRUE(game->m_bCheckRun) << "no pointer input until the close";
            dialog->Close(0);
            harness->frames(2);
            EXPECT_TRUE(dialog->IsVisible()) << "closed without a result: shown again, the run goes on";
            EXPECT_EQ(CountSound(*harness, "kh_left"), 2);
            EXPECT_TRUE(game->m_bCheckRun);
            dialog->Close(1);
            harness->frames(2);
        }
        EXPECT_FALSE(game->m_bCheckRun);
        EXPECT_TRUE(game->m_bSwapMode);
        EXPECT_EQ(SavedPlaces()[2], (engVector{300, kKeyMiddle}));
    }
}

TEST_F(KeyInHoleTest, TheSkipDemonstratesSavesItAndEndsEvenWithKeysLeft) {
    ASSERT_TRUE(Make());
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(SavedPlaces().front(), (engVector{1, 0}));
    EXPECT_FALSE(game->Skip()) << "a second skip changes nothing";
    EXPECT_EQ(game->m_Steps.size(), 7u);
    EXPECT_GE(FramesUntilClosed(*harness, 300), 0);

    // After the skip a reset completes at the next active frame (the steps are gone).
    ASSERT_TRUE(Make());
    game->Skip();
    game->Reset();
    EXPECT_TRUE(game->m_Steps.empty());
    UntilGateOpen();
    harness->frame();
    EXPECT_TRUE(Completed());

    // Steps that run out with keys left show the wrong dialog; its close starts over, and as the
    // demonstration's mark stays the game then ends. Without the dialog it ends solved at once,
    // with one log line.
    KeyLayout shortSteps;
    shortSteps.steps = "100|-1";
    shortSteps.dialog = "harness_modal";
    ASSERT_TRUE(Make(shortSteps));
    game->Skip();
    harness->frames(120);
    ASSERT_EQ(harness->game(), game) << "the game waits under the dialog";
    auto* dialog = dynamic_cast<CXDialog*>(game->m_pWrongDialog);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(CountSound(*harness, "kh_left"), 1);
    EXPECT_FALSE(Completed());
    dialog->Close(1);
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
    EXPECT_EQ(LogLinesWith("ran out of steps"), 0);

    shortSteps.dialog = "no_such_dialog";
    ASSERT_TRUE(Make(shortSteps));
    game->Skip();
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
    EXPECT_EQ(LogLinesWith("ran out of steps"), 1);
}

TEST_F(KeyInHoleTest, TheDemonstrationsFrameTimeIsSetOnlyWhenAboveZero) {
    struct Case {
        float given, expected;
    };
    for (const Case& c : {Case{50, 0.5f}, Case{0, -1}, Case{-20, -1}}) {
        SCOPED_TRACE(c.given);
        KeyLayout layout;
        layout.frameTime = c.given;
        ASSERT_TRUE(Make(layout));
        game->Skip();
        UntilGateOpen();
        Engine* engine = GetCoreEngine();
        ASSERT_TRUE(engine);
        engine->Timer_SetDelta(0.02f, 0);
        game->Update(0.02f);
        EXPECT_FLOAT_EQ(engine->Timer_GetDelta(0), c.expected > 0 ? c.expected : 0.02f);
    }
}

TEST_F(KeyInHoleTest, ARestoreOfTheDemonstrationsMarkPlaysItAgainAndPlacesComeBack) {
    ASSERT_TRUE(Make());
    EXPECT_FALSE(game->LoadState("garbage"));
    TSerializeEngVectorArray state;
    state.eng_vec_array = {{0, 0}, {300, kKeyBottom}, {300, kKeyTop}};
    ASSERT_TRUE(game->LoadState(SaveObjectToXmlString(state, "Serialize").c_str()));
    EXPECT_FALSE(game->m_bDemonstration);
    EXPECT_EQ(Key(1).position, (engVector{300, kKeyBottom}));
    EXPECT_EQ(Key(2).icon_position, (engVector{300, kKeyTop}));
    EXPECT_EQ(Key(3).position, (engVector{300, kKeyBottom})) << "no entry left for it";
    state.eng_vec_array = {{1, 0}};
    ASSERT_TRUE(game->LoadState(SaveObjectToXmlString(state, "Serialize").c_str()));
    EXPECT_TRUE(game->m_bDemonstration);
    EXPECT_GE(FramesUntilClosed(*harness, 300), 0);
}

}  // namespace
