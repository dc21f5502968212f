// The tray puzzle (64 and 641) on the harness: the deal, right and wrong drops, the glide back that
// blocks a pick-up, Escape, batches and their lamps, the scroll bounds, the skip's glide, a restore
// that keeps the placed pieces, and the clipped tray drawn at its scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/InputEvent.h"
#include "minigames/set_k/HelperPuzzle.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::kHelperPuzzleCell;
using set_k_fixture::kHelperPuzzleTarget;
using set_k_fixture::kOriginX;
using set_k_fixture::kOriginY;
constexpr int kHelperPuzzleType = 64;

class HelperPuzzleTest : public SetKGameTest<CHelperPuzzle> {
protected:
    CHelperPuzzle* MakeTray(const set_k_fixture::Edit& edit = {}, int type = kHelperPuzzleType) {
        return Make(type, set_k_fixture::HelperPuzzleFixture(edit));
    }
    // A click 8 into the field point `at`.
    void HelperPuzzleClick(const engVector& at) { harness->click(kOriginX + at.x + 8.0f, kOriginY + at.y + 8.0f); }
    void HelperPuzzlePlaceTop() {
        HelperPuzzleClick(kHelperPuzzleCell);
        HelperPuzzleClick(kHelperPuzzleTarget);
        harness->frames(3);
    }
    // n pieces in a tray of one column of 40-high cells, the second column beside it.
    static set_k_fixture::Edit HelperPuzzleNine(int n, int batch) {
        return [n, batch](TWordsDesc& d) {
            TSpriteStates piece = d.Sprites_Desc_States.front();
            d.Sprites_Desc_States.clear();
            for (int i = 0; i < n; ++i) {
                piece.position = {400.0f, 40.0f * static_cast<float>(i)};
                piece.need_position = {200.0f + 40.0f * static_cast<float>(i), 300.0f};
                d.Sprites_Desc_States.push_back(piece);
            }
            d.points = {{0, 0}, {100, 130}, {0, 0}, {40, 40}, {50, 0}, {40, 40}};
            d.max_count = batch;
        };
    }
};

TEST_F(HelperPuzzleTest, TheDealFillsTheTrayAndTwoRightDropsSolve) {
    for (int type : {64, 641}) {
        ASSERT_TRUE(MakeTray({}, type)) << type;
        ASSERT_EQ(game->m_vTray.size(), 2u);
        EXPECT_EQ(game->m_nScrollIndex, 0);
        for (int i : {0, 1}) EXPECT_EQ(Sprite(i).position, kHelperPuzzleCell) << "cell corner + 32 - 16";
        EXPECT_FLOAT_EQ(game->TrayScale(), 0.9f);
        EXPECT_EQ(game->BatchSize(), 4);
        HelperPuzzlePlaceTop();
        EXPECT_EQ(game->m_vTray.size(), 1u);
        EXPECT_EQ(game->m_nPlacedTotal, 1);
        EXPECT_EQ(game->m_nBatchCount, 1);
        EXPECT_EQ(CountSound(*harness, "hp_take"), 1);
        EXPECT_EQ(CountSound(*harness, "hp_right"), 1);
        EXPECT_FALSE(game->GetIsComplete());
        HelperPuzzleClick(kHelperPuzzleCell);
        HelperPuzzleClick(kHelperPuzzleTarget);
        EXPECT_GE(FramesUntilClosed(*harness, 30), 0) << type;
    }
}

TEST_F(HelperPuzzleTest, AWrongDropGlidesBackAndBlocksAPickUpUntilHome) {
    ASSERT_TRUE(MakeTray());
    HelperPuzzleClick(kHelperPuzzleCell);
    HelperPuzzleClick({150.0f, 150.0f});
    EXPECT_EQ(CountSound(*harness, "hp_wrong"), 1);
    ASSERT_EQ(game->m_nReturningSlots, 1);
    EXPECT_EQ(game->m_vTray[0].state, TTraySlot::kGlidingBack);
    HelperPuzzleClick(kHelperPuzzleCell);
    EXPECT_EQ(game->m_nDragState, CHelperPuzzle::kIdle) << "no pick-up while a piece glides back";
    EXPECT_EQ(CountSound(*harness, "hp_take"), 1);
    harness->frames(60);
    EXPECT_EQ(game->m_nReturningSlots, 0);
    EXPECT_EQ(game->m_vTray[0].piece->position, kHelperPuzzleCell);
    HelperPuzzleClick(kHelperPuzzleCell);
    EXPECT_EQ(game->m_nDragState, CHelperPuzzle::kCarrying);
}

TEST_F(HelperPuzzleTest, EscapePutsTheCarriedPieceBackAtOnceAndAPressOutsideTheTrayTakesNothing) {
    ASSERT_TRUE(MakeTray());
    HelperPuzzleClick(kHelperPuzzleCell);
    harness->move(kOriginX + 100.0f, kOriginY + 300.0f);
    ASSERT_EQ(game->m_nDragState, CHelperPuzzle::kCarrying);
    TSpriteStates* carried = game->m_pNeedSpt;
    ASSERT_TRUE(carried);
    harness->key(KEY_ESCAPE);
    EXPECT_EQ(game->m_nDragState, CHelperPuzzle::kIdle);
    EXPECT_EQ(game->m_pNeedSpt, nullptr);
    EXPECT_EQ(carried->position, kHelperPuzzleCell);
    EXPECT_EQ(game->m_nReturningSlots, 0);
    // A tray that ends before the cell: the piece there cannot be taken.
    ASSERT_TRUE(MakeTray([](TWordsDesc& d) { d.points[1] = {10, 10}; }));
    HelperPuzzleClick(kHelperPuzzleCell);
    EXPECT_EQ(game->m_nDragState, CHelperPuzzle::kIdle);
}

TEST_F(HelperPuzzleTest, AFullBatchLightsEveryLampAndTheLampsGoOutASecondLater) {
    ASSERT_TRUE(MakeTray([](TWordsDesc& d) {
        d.max_count = 2;
        d.Sprites_Desc_States.push_back(d.Sprites_Desc_States.front());
    }));
    HelperPuzzlePlaceTop();
    HelperPuzzlePlaceTop();
    EXPECT_EQ(game->m_nBatchCount, 2);
    harness->frames(30);
    EXPECT_EQ(game->m_nBatchCount, 2) << "half a second: still lit";
    harness->frames(40);
    EXPECT_EQ(game->m_nBatchCount, 0);
}

TEST_F(HelperPuzzleTest, NinePiecesScrollDownFromIndexesZeroToFiveOnly) {
    ASSERT_TRUE(MakeTray(HelperPuzzleNine(9, 4)));
    ASSERT_EQ(game->m_vTray.size(), 9u);
    EXPECT_EQ(game->m_vTray[1].x, 50.0f) << "the second piece goes to column 2";
    EXPECT_EQ(game->m_vTray[2].y, 40.0f);
    for (int i = 0; i < 8; ++i) {
        game->ScrollTrayDown();
        harness->frames(20);
    }
    EXPECT_EQ(game->m_nScrollIndex, 6) << "index + 3 below the size: 0 to 5 scroll on";
    EXPECT_TRUE(game->m_bScrollReady);
    game->ScrollTrayDown();
    EXPECT_EQ(game->m_nScrollIndex, 6);
    for (int i = 0; i < 8; ++i) {
        game->ScrollTrayUp();
        harness->frames(20);
    }
    EXPECT_EQ(game->m_nScrollIndex, 0);
    EXPECT_FLOAT_EQ(game->m_vTray[0].y, 0.0f) << "back where the deal put it";
    // A scroll step waits for the last one.
    game->ScrollTrayDown();
    game->ScrollTrayDown();
    EXPECT_EQ(game->m_nScrollIndex, 1);
}

TEST_F(HelperPuzzleTest, SkipDealsAgainAndGlidesEveryPieceHome) {
    ASSERT_TRUE(MakeTray());
    HelperPuzzlePlaceTop();
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->m_nDragState, CHelperPuzzle::kSolving);
    EXPECT_EQ(game->m_nPlacedTotal, 0);
    harness->frame();
    EXPECT_NE(Sprite(0).position, kHelperPuzzleTarget) << "a glide, not a jump";
    EXPECT_FALSE(game->GetIsComplete());
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

TEST_F(HelperPuzzleTest, ARestoreKeepsThePlacedPieceAndDealsTheRest) {
    ASSERT_TRUE(MakeTray());
    HelperPuzzlePlaceTop();
    const std::string state = State();
    EXPECT_NE(state.find("200"), std::string::npos) << state;
    ExpectRestoredStateSavesAlike();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_vTray.size(), 1u);
    EXPECT_EQ(game->m_nPlacedTotal, 1);
    EXPECT_FALSE(game->GetIsComplete());
}

TEST_F(HelperPuzzleTest, TheTrayIsDrawnAtItsScaleAndThePlacedPieceAtFullSize) {
    ASSERT_TRUE(MakeTray());
    HelperPuzzlePlaceTop();
    harness->frame();
    const TSpriteStates& inTray = *game->m_vTray.at(0).piece;
    const TSpriteStates* placed = &Sprite(0) == &inTray ? &Sprite(1) : &Sprite(0);
    const auto trayQuads = SpriteQuadExtents(*harness, inTray.m_vImages[TSpriteStates::kStatesList].at(0));
    ASSERT_FALSE(trayQuads.empty());
    for (const engVector& quad : trayQuads) EXPECT_NEAR(quad.x, trayQuads[0].x, 0.01f) << "never at full size";
    const auto placedQuads = SpriteQuadExtents(*harness, placed->m_vImages[TSpriteStates::kStatesList].at(0));
    ASSERT_FALSE(placedQuads.empty());
    EXPECT_NEAR(trayQuads[0].x / placedQuads[0].x, 0.9f, 0.01f) << "\"step\" 0 draws the tray at 0.9";
}

}  // namespace

namespace {

class HelperPuzzleLinkTest : public SetKGameTest<CHelperPuzzle> {};

TEST_F(HelperPuzzleLinkTest, OnlyASceneThatNamesTheGameIsServed) {
    MiniGameFixture plain = set_k_fixture::HelperPuzzleFixture([](TWordsDesc& d) { d.max_count = 1; });
    ASSERT_TRUE(Make(kHelperPuzzleType, plain));
    EXPECT_EQ(game->m_pLinkedGame, nullptr);
    MiniGameFixture named = plain;
    named.locationHelperGame = "1";
    ASSERT_TRUE(Make(kHelperPuzzleType, named));
    ASSERT_NE(game->m_pLinkedGame, nullptr);
    EXPECT_EQ(game->m_vTray.size(), 2u) << "a scene of no finds places nothing";
    EXPECT_EQ(game->m_nBatchCount, 0);
    // A full batch of one asks the scene for its next find; a scene with nothing left to find answers
    // nothing and the play goes on.
    harness->click(kOriginX + kHelperPuzzleCell.x + 8.0f, kOriginY + kHelperPuzzleCell.y + 8.0f);
    harness->click(kOriginX + kHelperPuzzleTarget.x + 8.0f, kOriginY + kHelperPuzzleTarget.y + 8.0f);
    EXPECT_EQ(game->m_nBatchCount, 1);
    EXPECT_EQ(game->m_nPlacedTotal, 1);
}

}  // namespace

namespace {

class HelperPuzzleArrowTest : public SetKGameTest<CHelperPuzzle> {};

// An in-field arrow (400) of 32 x 32 at (400, 0): its press sound and one scroll step; a press just
// inside its picture but past the tray-scaled extent ("step" 0.5) hits nothing.
TEST_F(HelperPuzzleArrowTest, AnInFieldArrowScrollsAndAnswersAtTheTrayScale) {
    auto edit = [](TWordsDesc& d) {
        TSpriteStates piece = d.Sprites_Desc_States.front();
        d.Sprites_Desc_States.clear();
        for (int i = 0; i < 6; ++i) {
            piece.need_position = {200.0f + 40.0f * static_cast<float>(i), 300.0f};
            d.Sprites_Desc_States.push_back(piece);
        }
        TSpriteStates arrow;
        arrow.mutex = CHelperPuzzle::kArrowOnMutex;
        arrow.position = {400.0f, 0.0f};
        arrow.press_sound = "hp_arrow";
        arrow.States = {"hp_arrow0", "hp_arrow1"};
        d.Sprites_Desc_States.push_back(arrow);
        d.points = {{0, 0}, {100, 130}, {0, 0}, {40, 40}, {50, 0}, {40, 40}};
        d.step = 0.5f;
    };
    ASSERT_TRUE(Make(kHelperPuzzleType, set_k_fixture::HelperPuzzleFixture(edit)));
    harness->click(kOriginX + 400.0f + 24.0f, kOriginY + 4.0f);
    EXPECT_EQ(CountSound(*harness, "hp_arrow"), 0) << "past the half-size picture";
    harness->click(kOriginX + 400.0f + 8.0f, kOriginY + 8.0f);
    EXPECT_EQ(CountSound(*harness, "hp_arrow"), 1);
    EXPECT_EQ(game->m_nScrollIndex, 1);
}

}  // namespace
