// The fresco of turned tiles (129) on the harness: a swap trades places and angles and solves; the
// three deselections and the reach at exactly "step"; a swap at a known time; tiles in place within
// 2 and 0.1 without wrapping; tiles a whole turn apart; the replayed solution as skip, a stored
// swap a frame; speeds of 0; the 500 ms gate; the state with its golden text, a save that ends a
// swap, a restore that only refreshes the looks; a reset that a replay outlasts; the drawing turned
// by the angle.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "minigames/set_i/FrescoTiles.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetISwapFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using FrescoLayout = set_i_fixture::fresco::Layout;

constexpr int kFrescoType = 129;
constexpr float kFrescoQuarter = 1.5707964f;
// Tile 1 of the fixture, turned a quarter, is clicked at its body left of its corner.
const engVector kFrescoTileOne{-32, 0}, kFrescoTileTwo{60, 0};

class FrescoTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CFresco* Make(const FrescoLayout& layout = {}, int frames = 50) {
        return play.Make(kFrescoType, set_i_fixture::fresco::Fixture(layout), frames);
    }
    void Pick(const engVector& at) { play.StepWithButton(at, true); }
    void Settle() {
        for (int i = 0; i < 600 && play.game->m_nGameState != CFresco::kIdle &&
                        play.game->m_nGameState != CFresco::kSolved;
             ++i)
            play.game->Update(MiniGameHarness::kFrame);
    }
    set_i_test::SetIGame<CFresco> play;
};

TEST_F(FrescoTest, ASwapTradesPlacesAndAnglesAndSolves) {
    ASSERT_TRUE(Make());
    Pick(kFrescoTileOne);
    EXPECT_EQ(play.game->m_pSwapObject1, &play.Sprite(0));
    // The evaluation after every pick gives the picked tile its in-place look again.
    EXPECT_EQ(play.Sprite(0).m_nImage, CFresco::kImageNormal);
    Pick(kFrescoTileTwo);
    EXPECT_EQ(play.game->m_nGameState, CFresco::kSwapping);
    EXPECT_EQ(CountSound(*play.harness, "fresco_start"), 1);
    Settle();
    EXPECT_EQ(play.game->m_nGameState, CFresco::kSolved);
    EXPECT_EQ(play.Sprite(0).position, (engVector{60, 0}));
    EXPECT_EQ(play.Sprite(1).position, (engVector{0, 0}));
    EXPECT_FLOAT_EQ(play.Sprite(0).m_fAngle, 0.0f);
    EXPECT_FLOAT_EQ(play.Sprite(1).m_fAngle, kFrescoQuarter);
    EXPECT_EQ(play.Sprite(0).m_nImage, CFresco::kImageInPlace);
    EXPECT_EQ(play.Sprite(1).m_nImage, CFresco::kImageInPlace);
    EXPECT_EQ(play.game->m_pSwapObject1, nullptr);
    EXPECT_EQ(CountSound(*play.harness, "fresco_press"), 2);
    EXPECT_GE(CountSound(*play.harness, "fresco_move"), 1);
    EXPECT_FALSE(play.game->m_pMoveSound) << "the looping move sound ends with the swap";
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.Completed());

    // On the harness: the fixture's solving clicks win.
    ASSERT_TRUE(Make());
    for (const engVector& at : {kFrescoTileOne, kFrescoTileTwo}) play.ClickOn(at);
    for (int i = 0; i < 60 && !play.Completed(); ++i) play.harness->frame();
    EXPECT_TRUE(play.Completed());
}

TEST_F(FrescoTest, TilesAWholeTurnApartTradeTheirAnglesAndTheSwapEnds) {
    // Tile 1 at 0 takes -360 degrees, tile 2 at -360 takes 0: a gap of a whole turn glides at
    // "coeff_swap" (the angle approach would bring tile 1 back by a turn in every step for ever).
    FrescoLayout layout;
    layout.tiles = {{1, {0, 0}, {60, 0}, 0, -360}, {2, {60, 0}, {0, 0}, -360, 0}};
    layout.coeffSwap = 1;
    ASSERT_TRUE(Make(layout));
    Pick({0, 0});
    Pick(kFrescoTileTwo);
    ASSERT_EQ(play.game->m_nGameState, CFresco::kSwapping);
    for (int i = 0; i < 30; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, -0.5f, 1e-4f);
    EXPECT_NEAR(play.Sprite(1).m_fAngle, -2 * 3.1415927f + 0.5f, 1e-4f);
    Settle();
    EXPECT_EQ(play.game->m_nGameState, CFresco::kSolved);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, -2 * 3.1415927f, 1e-5f);
}

TEST_F(FrescoTest, TheSameTileAnotherGroupOrAReachBeyondStepDropBothPicks) {
    struct Case {
        const char* what;
        float step;
        int secondGroup;
        engVector secondAt;
        bool swaps;
    };
    // Tile 2 at (60, 0) from tile 1 at (0, 0): 60 apart.
    const Case cases[] = {
        {"the same tile twice", 100, 1, kFrescoTileOne, false},
        {"another group", 100, 2, kFrescoTileTwo, false},
        {"a reach one past step", 59, 1, kFrescoTileTwo, false},
        {"a reach of exactly step", 60, 1, kFrescoTileTwo, true},
    };
    for (const Case& c : cases) {
        FrescoLayout layout;
        layout.step = c.step;
        layout.tiles[1].group = c.secondGroup;
        ASSERT_TRUE(Make(layout)) << c.what;
        Pick(kFrescoTileOne);
        Pick(c.secondAt);
        EXPECT_EQ(play.game->m_nGameState, c.swaps ? CFresco::kSwapping : CFresco::kIdle) << c.what;
        if (c.swaps) continue;
        EXPECT_EQ(play.game->m_pSwapObject1, nullptr) << c.what;
        EXPECT_EQ(play.game->m_pSwapObject2, nullptr) << c.what;
        EXPECT_EQ(play.Sprite(0).m_nImage, CFresco::kImageNormal) << c.what;
        EXPECT_EQ(play.Sprite(0).position, (engVector{0, 0})) << c.what;
        EXPECT_EQ(CountSound(*play.harness, "fresco_start"), 0) << c.what;
    }
    // "step" 0: only tiles lying on each other could swap.
    FrescoLayout none;
    none.step = 0;
    ASSERT_TRUE(Make(none));
    Pick(kFrescoTileOne);
    Pick(kFrescoTileTwo);
    EXPECT_EQ(play.game->m_nGameState, CFresco::kIdle);
}

TEST_F(FrescoTest, ASwapRunsAtItsSpeedsAndAnglesAreTradedAtCoeffSwap) {
    FrescoLayout layout;
    layout.tiles[0].speed = layout.tiles[1].speed = 0.1f;  // 33.3 units a second
    layout.coeffSwap = 1.0f;                                // a quarter turn takes about 1.57 s
    ASSERT_TRUE(Make(layout));
    Pick(kFrescoTileOne);
    Pick(kFrescoTileTwo);
    for (int i = 0; i < 30; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NEAR(play.Sprite(0).position.x, 30 * MiniGameHarness::kFrame * 33.3f, 0.05f);
    EXPECT_NEAR(play.Sprite(1).position.x, 60 - 30 * MiniGameHarness::kFrame * 33.3f, 0.05f);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, kFrescoQuarter - 0.5f, 1e-4f);
    EXPECT_NEAR(play.Sprite(1).m_fAngle, 0.5f, 1e-4f);
    EXPECT_EQ(play.game->m_nGameState, CFresco::kSwapping);
    // A description without "coeff_swap" turns at 1 radian a second, as above.
    FrescoLayout plain;
    plain.coeffSwap = 0;
    ASSERT_TRUE(Make(plain));
    EXPECT_EQ(play.game->words.coeff_swap, 1.0f);
}

TEST_F(FrescoTest, SpeedsOfNoneEndTheSwapAtOnceWithOneLogLine) {
    FrescoLayout layout;
    layout.tiles[0].speed = 0;
    layout.tiles[1].speed = -2;
    layout.coeffSwap = -1;
    ASSERT_TRUE(Make(layout));
    Pick(kFrescoTileOne);
    Pick(kFrescoTileTwo);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CFresco::kSolved);
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "no speed", "a tile's glide"), 1);
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "no speed", "a tile's turn"), 1);
}

TEST_F(FrescoTest, ATileIsInPlaceStrictlyWithinTwoAndATenthOfARadianWithoutWrapping) {
    struct Case {
        const char* what;
        engVector at;
        float angleOff;  // radians off the wanted angle
        bool placed;
    };
    const Case cases[] = {
        {"on its place", {60, 0}, 0, true},
        {"1.9 off", {61.9f, 0}, 0, true},
        {"exactly 2 off", {62, 0}, 0, false},
        {"an angle 0.09 off", {60, 0}, 0.09f, true},
        {"an angle 0.1 off", {60, 0}, 0.1f, false},
        {"a whole turn off", {60, 0}, 6.2831855f, false},
    };
    ASSERT_TRUE(Make());
    for (const Case& c : cases) {
        play.Sprite(0).position = c.at;
        play.Sprite(0).m_fAngle = c.angleOff;
        play.Sprite(1).position = {0, 0};
        play.Sprite(1).m_fAngle = kFrescoQuarter;
        EXPECT_EQ(play.game->Evaluate(), c.placed) << c.what;
        EXPECT_EQ(play.Sprite(0).m_nImage, c.placed ? CFresco::kImageInPlace : CFresco::kImageNormal) << c.what;
        EXPECT_EQ(play.Sprite(1).m_nImage, CFresco::kImageInPlace) << c.what;
    }
}

TEST_F(FrescoTest, SkipReplaysTheSolutionFromTheStartOnceAndNeedsFinalCells) {
    FrescoLayout layout;
    layout.tiles[2] = {3, {200, 0}, {200, 0}};
    // A pair naming a missing tile is passed over; tiles 1 and 2 are swapped away and back first.
    layout.finalCells = {{1, 9}, {1, 2}, {2, 1}, {2, 1}};
    ASSERT_TRUE(Make(layout));
    play.Sprite(2).position = {150, 0};  // moved off: the skip starts from the reset
    EXPECT_FALSE(play.game->Skip());
    EXPECT_EQ(play.game->m_nGameState, CFresco::kReplaying);
    EXPECT_EQ(play.Sprite(2).position, (engVector{200, 0}));
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nSkipStep, 1) << "the missing pair passed over in a frame of its own";
    EXPECT_EQ(play.game->m_nGameState, CFresco::kReplaying);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nSkipStep, 2) << "the next one started";
    EXPECT_EQ(play.game->m_nGameState, CFresco::kSwapping);
    EXPECT_FLOAT_EQ(play.Sprite(0).speed, CFresco::kReplaySpeed);
    EXPECT_FALSE(play.game->Skip()) << "a second skip while replaying changes nothing";
    EXPECT_EQ(play.game->m_nSkipStep, 2);
    // The first swap solves: the replay stops there.
    for (int i = 0; i < 300 && !play.game->GetIsComplete(); ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(play.game->m_nSkipStep, 2);

    FrescoLayout without;
    without.finalCells = {};
    ASSERT_TRUE(Make(without));
    EXPECT_TRUE(play.game->Skip());
    EXPECT_EQ(play.game->m_nGameState, CFresco::kIdle);

    // A replay that does not solve ends solved all the same, once its list is used up.
    FrescoLayout wrong;
    wrong.finalCells = {{1, 2}, {1, 2}};
    ASSERT_TRUE(Make(wrong));
    EXPECT_FALSE(play.game->Skip());
    for (int i = 0; i < 300 && !play.game->GetIsComplete(); ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete());
}

TEST_F(FrescoTest, InputWaitsMoreThan500Milliseconds) {
    ASSERT_TRUE(Make({}, 0));
    play.ExpectTakenOnlyAfter500Ms(kFrescoTileOne, [&] { return play.game->m_pSwapObject1 ? 1 : 0; }, 0, 1);
    ASSERT_TRUE(Make());
    play.harness->showModal();
    play.StepWithButton(kFrescoTileOne, true);
    EXPECT_EQ(play.game->m_pSwapObject1, nullptr);
}

TEST_F(FrescoTest, TheStateIsEachPositionThenTheAngleAndARestoreOnlyRefreshesTheLooks) {
    FrescoLayout layout;
    layout.tiles = {{1, {200, 300}, {300, 300}}, {2, {300, 300}, {200, 300}}};
    layout.step = 200;
    ASSERT_TRUE(Make(layout));
    Pick({200, 300});
    Pick({300, 300});
    // A save while the swap runs ends it first, even under an open dialog.
    play.harness->showModal();
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"4\">" + PointXml("300", "300") +
                                       PointXml("0", "0") + PointXml("200", "300") + PointXml("0", "0") +
                                       "</eng_vec_array></Serialize>");
    EXPECT_EQ(play.game->m_nGameState, CFresco::kSolved);
    play.harness->closeModal();

    // A solved arrangement restored shows its tiles home but completes only after a swap.
    ASSERT_TRUE(Make(layout));
    ASSERT_TRUE(play.game->LoadState(text->c_str()));
    EXPECT_EQ(play.Sprite(0).position, (engVector{300, 300}));
    EXPECT_EQ(play.Sprite(0).m_nImage, CFresco::kImageInPlace);
    EXPECT_EQ(play.game->m_nGameState, CFresco::kIdle);
    for (int i = 0; i < 5; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_FALSE(play.game->GetIsComplete());
    for (int swap = 0; swap < 2; ++swap) {
        Pick({200, 300});
        Pick({300, 300});
        Settle();
    }
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete());

    // Save, restore, save gives the same texts; bad texts change nothing.
    ASSERT_TRUE(Make());
    Pick(kFrescoTileOne);
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CFresco*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_FALSE(restored->LoadState("garbage"));
    EXPECT_FALSE(restored->LoadState(nullptr));
    EXPECT_EQ(play.Sprite(0).position, (engVector{0, 0}));
    EXPECT_NEAR(play.Sprite(0).m_fAngle, kFrescoQuarter, 1e-6f);
    restored->Reset();
    EXPECT_EQ(restored->m_nGameState, CFresco::kIdle);
    EXPECT_EQ(play.Sprite(0).m_nImage, CFresco::kImageNormal);
}

TEST_F(FrescoTest, AResetPutsTilesBackAndTheNextSwapGoesOnWithAReplayItCutShort) {
    ASSERT_TRUE(Make());
    Pick(kFrescoTileOne);
    Pick(kFrescoTileTwo);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->m_pMoveSound);
    play.game->Reset();
    EXPECT_FALSE(play.game->m_pMoveSound);
    EXPECT_EQ(play.game->m_nGameState, CFresco::kIdle);
    EXPECT_EQ(play.Sprite(0).position, (engVector{0, 0}));
    EXPECT_FLOAT_EQ(play.Sprite(0).m_fAngle, kFrescoQuarter);
    EXPECT_EQ(play.game->m_pSwapObject1, nullptr);

    // The replay swaps 2 and 3 away and back, then 1 and 2; a reset in its first swap leaves it
    // marked, so a skip changes nothing and the player's next swap hands on to the stored ones.
    FrescoLayout layout;
    layout.finalCells = {{2, 3}, {2, 3}, {1, 2}};
    ASSERT_TRUE(Make(layout));
    EXPECT_FALSE(play.game->Skip());
    play.game->Update(MiniGameHarness::kFrame);
    ASSERT_EQ(play.game->m_nGameState, CFresco::kSwapping);
    play.game->Reset();
    EXPECT_EQ(play.game->m_nGameState, CFresco::kIdle);
    EXPECT_EQ(play.Sprite(1).position, (engVector{60, 0}));
    EXPECT_FALSE(play.game->Skip());
    EXPECT_EQ(play.game->m_nGameState, CFresco::kIdle) << "the replay still counts as running";
    Pick(kFrescoTileTwo);
    Pick({120, 0});
    ASSERT_EQ(play.game->m_nGameState, CFresco::kSwapping);
    for (int i = 0; i < 300 && play.game->m_nGameState == CFresco::kSwapping; ++i)
        play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CFresco::kReplaying) << "the swap ends into the replay";
    EXPECT_EQ(play.Sprite(1).position, (engVector{120, 0}));
    for (int i = 0; i < 300 && !play.game->GetIsComplete(); ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(play.Sprite(0).position, (engVector{60, 0}));
    EXPECT_EQ(play.Sprite(2).position, (engVector{120, 0})) << "the replay swapped 3 out and back";
}

TEST_F(FrescoTest, EachTileIsDrawnTurnedByItsAngleWhateverVisibleSays) {
    ASSERT_TRUE(Make());
    play.Sprite(0).visible = false;
    const std::vector<RecordedDraw> drawn = play.Drawn();
    const float x1 = set_i_fixture::kOriginX, y = set_i_fixture::kOriginY, x2 = x1 + 60;
    EXPECT_TRUE(DrawnQuadAt(drawn, x1 - 32, y, x1, y + 32)) << "a quarter turn clockwise about the corner";
    EXPECT_FALSE(DrawnQuadAt(drawn, x1, y, x1 + 32, y + 32));
    EXPECT_TRUE(DrawnQuadAt(drawn, x2, y, x2 + 32, y + 32));
}

}  // namespace
