// The tray puzzle (64 and 641) on the harness: the deal, right and wrong drops, the glide back that
// blocks a pick-up, Escape, batches and their lamps, the scroll bounds, the skip's glide, a restore
// that keeps the placed pieces, and the clipped tray drawn at its scale.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/EngineTypes.h"
#include "engine/system/InputEvent.h"
#include "game/BaseGame.h"
#include "game/FindObject.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "minigames/set_k/HelperPuzzle.h"
#include "minigames/shared/DeveloperDisplay.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::kHelperPuzzleCell;
using set_k_fixture::kHelperPuzzleTarget;
using set_k_fixture::kOriginX;
using set_k_fixture::kOriginY;
constexpr int kHelperPuzzleType = 64;
// The fade a pick-up starts lasts a quarter second (16 frames): a piece carried that long is judged
// on the press that puts it down.
constexpr int kHelperPuzzleFadeFrames = 16;

// The description's pieces become n copies of its first, their targets in a row 40 apart.
void HelperPuzzlePiecesInARow(TWordsDesc& d, int n) {
    TSpriteStates piece = d.Sprites_Desc_States.front();
    d.Sprites_Desc_States.clear();
    for (int i = 0; i < n; ++i) {
        piece.need_position = {200.0f + 40.0f * static_cast<float>(i), 300.0f};
        d.Sprites_Desc_States.push_back(piece);
    }
}

class HelperPuzzleTest : public SetKGameTest<CHelperPuzzle> {
protected:
    CHelperPuzzle* MakeTray(const set_k_fixture::Edit& edit = {}, int type = kHelperPuzzleType) {
        return Make(type, set_k_fixture::HelperPuzzleFixture(edit));
    }
    // A click 8 into the field point `at`.
    void HelperPuzzleClick(const engVector& at) { harness->click(kOriginX + at.x + 8.0f, kOriginY + at.y + 8.0f); }
    // A pick-up, the carry for a quarter second, and the drop at `to`.
    void HelperPuzzleCarry(const engVector& from, const engVector& to) {
        HelperPuzzleClick(from);
        harness->frames(kHelperPuzzleFadeFrames);
        HelperPuzzleClick(to);
    }
    void HelperPuzzlePlaceTop() {
        HelperPuzzleCarry(kHelperPuzzleCell, kHelperPuzzleTarget);
        harness->frames(3);
    }
    // n pieces in a tray of one column of 40-high cells, the second column beside it.
    static set_k_fixture::Edit HelperPuzzleNine(int n, int batch) {
        return [n, batch](TWordsDesc& d) {
            HelperPuzzlePiecesInARow(d, n);
            for (int i = 0; i < n; ++i) d.Sprites_Desc_States[i].position = {400.0f, 40.0f * static_cast<float>(i)};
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
    HelperPuzzleCarry(kHelperPuzzleCell, {150.0f, 150.0f});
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

// The input step's looks: hovered in the tray a piece is over, carried it is pressed; carried a
// quarter second, the press on its target places it with one effect (the carry and the look step
// meet in one frame); a drop made before the pick-up's fade has ended is judged once it has.
TEST_F(HelperPuzzleTest, APieceIsJudgedByItsLooksAndAQuickDropOnceItsFadeHasEnded) {
    auto spark = [](TWordsDesc& d) {
        d.particle_effect_time = 5.0f;
        for (TSpriteStates& piece : d.Sprites_Desc_States) piece.particle_fx = "hp_spark";
        // A third piece keeps the puzzle open after two drops.
        d.Sprites_Desc_States.push_back(d.Sprites_Desc_States.front());
    };
    MiniGameFixture f = set_k_fixture::HelperPuzzleFixture(spark);
    f.emitters = {"hp_spark"};
    ASSERT_TRUE(Make(kHelperPuzzleType, f));
    harness->move(kOriginX + kHelperPuzzleCell.x + 8.0f, kOriginY + kHelperPuzzleCell.y + 8.0f);
    harness->frames(kHelperPuzzleFadeFrames);
    EXPECT_EQ(Sprite(0).m_nLook, CHelperPuzzle::kLookOver);
    HelperPuzzleClick(kHelperPuzzleCell);
    TSpriteStates* carried = game->m_pNeedSpt;
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->m_nLook, CHelperPuzzle::kLookPressed);
    harness->frames(kHelperPuzzleFadeFrames);
    HelperPuzzleClick(kHelperPuzzleTarget);
    EXPECT_EQ(carried->m_nLook, CHelperPuzzle::kLookPlaced);
    EXPECT_EQ(game->m_vTray.size(), 2u);
    EXPECT_EQ(game->m_vTimedEmitters.size(), 1u) << "the placing effect starts once";

    // The second piece put down two frames after its pick-up: still pressed, still in the tray.
    HelperPuzzleClick(kHelperPuzzleCell);
    carried = game->m_pNeedSpt;
    ASSERT_TRUE(carried);
    HelperPuzzleClick(kHelperPuzzleTarget);
    EXPECT_EQ(carried->m_nLook, CHelperPuzzle::kLookPressed);
    EXPECT_EQ(game->m_vTray.size(), 2u);
    harness->frames(kHelperPuzzleFadeFrames);
    EXPECT_EQ(carried->m_nLook, CHelperPuzzle::kLookPlaced) << "judged without a further press";
    EXPECT_EQ(game->m_vTray.size(), 1u);
}

TEST_F(HelperPuzzleTest, ASlotGlidingBackCountsOnceHoweverOftenItsPieceIsJudged) {
    ASSERT_TRUE(MakeTray());
    HelperPuzzleCarry(kHelperPuzzleCell, {150.0f, 150.0f});
    ASSERT_EQ(game->m_nReturningSlots, 1);
    int index = -1;
    for (const TTraySlot& slot : game->m_vTray)
        if (slot.state == TTraySlot::kGlidingBack) index = static_cast<int>(slot.piece - &Sprite(0));
    ASSERT_GE(index, 0);
    game->OnSpritePressed(index);
    EXPECT_EQ(game->m_nReturningSlots, 1);
    harness->frames(60);
    EXPECT_EQ(game->m_nReturningSlots, 0) << "home: pick-ups are open again";
    HelperPuzzleClick(kHelperPuzzleCell);
    EXPECT_EQ(game->m_nDragState, CHelperPuzzle::kCarrying);
}

// The base render draws a record other than a lamp or the frame only out of looks 0 to 2: a special
// record at rest is not drawn, the frame always is, a lamp only while its batch count is reached.
TEST_F(HelperPuzzleTest, RecordsAtRestAreLeftOutAndTheFrameAndLampsDrawnByTheirOwnRule) {
    ASSERT_TRUE(MakeTray([](TWordsDesc& d) {
        for (auto [mutex, name] : std::vector<std::pair<int, std::string>>{{7, "hp_mark"}, {42, "hp_frame"},
                                                                            {1, "hp_lamp"}}) {
            TSpriteStates record;
            record.mutex = mutex;
            record.position = {300.0f, 300.0f};
            record.States = {name};
            d.Sprites_Desc_States.push_back(record);
        }
    }));
    auto image = [&](int i) { return Sprite(i).m_vImages[TSpriteStates::kStatesList].at(0); };
    harness->frame();
    EXPECT_TRUE(SpriteQuadExtents(*harness, image(2)).empty()) << "special record at rest";
    EXPECT_FALSE(SpriteQuadExtents(*harness, image(3)).empty()) << "the frame";
    EXPECT_TRUE(SpriteQuadExtents(*harness, image(4)).empty()) << "no piece of the batch placed";
    Sprite(2).m_nLook = CHelperPuzzle::kLookPlaced;
    game->m_nBatchCount = 1;
    harness->frame();
    EXPECT_FALSE(SpriteQuadExtents(*harness, image(2)).empty());
    EXPECT_FALSE(SpriteQuadExtents(*harness, image(4)).empty());
}

// The developer display (cheat mode and its switch) draws the carried piece's finished picture on
// its target, blend mode 0 while drawn and 2 after.
TEST_F(HelperPuzzleTest, TheDeveloperDisplayShowsWhereTheCarriedPieceBelongs) {
    ASSERT_TRUE(MakeTray([](TWordsDesc& d) {
        for (TSpriteStates& piece : d.Sprites_Desc_States) piece.States_Finished = {"hp_done"};
    }));
    HelperPuzzleClick(kHelperPuzzleCell);
    ASSERT_TRUE(game->m_pNeedSpt);
    ::Sprite* done = game->m_pNeedSpt->m_vImages[TSpriteStates::kFinishedList].at(0);
    auto& gui = static_cast<HarnessGuiHost&>(GetGuiHost());
    for (auto [cheat, display] : std::vector<std::pair<bool, bool>>{{false, true}, {true, false}, {true, true}}) {
        gui.cheat = cheat;
        MiniGameDeveloperDisplay() = display;
        harness->frame();
        const auto corners = SpriteQuadCorners(*harness, done);
        if (!(cheat && display)) {
            EXPECT_TRUE(corners.empty()) << cheat << display;
            continue;
        }
        ASSERT_EQ(corners.size(), 1u);
        EXPECT_NEAR(corners[0].x, kOriginX + kHelperPuzzleTarget.x - done->hotX, 0.01f);
        EXPECT_NEAR(corners[0].y, kOriginY + kHelperPuzzleTarget.y - done->hotY, 0.01f);
        EXPECT_EQ(done->GetBlendMode(), 2);
    }
    MiniGameDeveloperDisplay() = false;
    gui.cheat = false;
}

// A drop within the piece's "min_length" (10) of its target, the length itself included, snaps
// there with the right sound and is counted; one past the length is sent home with the wrong sound.
// "min_length" 10: a drop nearer than 10 snaps; one exactly 10 off is a wrong drop, yet the input
// step's judge (within "min_length", the length itself included) counts the piece placed where it
// lies; past 10 it glides back.
TEST_F(HelperPuzzleTest, ADropSnapsNearerThanItsMinLengthAndNotAtIt) {
    const struct {
        float off;
        bool snaps, placed;
    } cases[] = {{9.5f, true, true}, {10.0f, false, true}, {10.5f, false, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(MakeTray());
        HelperPuzzleClick(kHelperPuzzleCell);
        TSpriteStates* carried = game->m_pNeedSpt;
        ASSERT_TRUE(carried);
        harness->frames(kHelperPuzzleFadeFrames);
        HelperPuzzleClick({kHelperPuzzleTarget.x + c.off, kHelperPuzzleTarget.y});
        EXPECT_EQ(CountSound(*harness, "hp_right"), c.snaps ? 1 : 0) << c.off;
        EXPECT_EQ(CountSound(*harness, "hp_wrong"), c.snaps ? 0 : 1) << c.off;
        if (c.placed)
            EXPECT_EQ(carried->position, (engVector{kHelperPuzzleTarget.x + (c.snaps ? 0.0f : c.off), kHelperPuzzleTarget.y}))
                << c.off;
        EXPECT_EQ(game->m_nPlacedTotal, c.placed ? 1 : 0) << c.off;
        EXPECT_EQ(game->m_nReturningSlots, c.placed ? 0 : 1) << c.off;
    }
}

// The interface's arrows and help button take the game's alpha in the game's own pass, and are
// drawn by it: they fade with the mini window.
TEST_F(HelperPuzzleTest, TheArrowAndHelpButtonsTakeTheGamesAlpha) {
    MiniGameFixture f = set_k_fixture::HelperPuzzleFixture([](TWordsDesc& d) { d.CheckButtonNeed = true; });
    for (const char* name : {"ButtonHelperHiddenArrowUp", "ButtonHelperHiddenArrowDown", "ButtonHelperGameHelp"})
        f.screenControls += std::string("<ctrl><type>Button</type><name>") + name +
                            "</name><pos x=\"900\" y=\"600\"/><size x=\"40\" y=\"20\"/></ctrl>";
    ASSERT_TRUE(Make(kHelperPuzzleType, f));
    ASSERT_TRUE(game->m_pArrowUpButton && game->m_pArrowDownButton && game->m_pHelpButton);
    const float alphaWas = static_cast<float>(game->GetGameAlpha());
    game->SetGameAlpha(96);
    game->Render();
    for (CBaseGui* button : {game->m_pArrowUpButton, game->m_pArrowDownButton, game->m_pHelpButton})
        EXPECT_EQ(button->GetAlpha(), 96);
    game->SetGameAlpha(alphaWas);
}

// A full batch keeps its lamps lit through exactly one second and puts them out just after.
TEST_F(HelperPuzzleTest, TheLampsOfAFullBatchGoOutJustPastOneSecond) {
    ASSERT_TRUE(MakeTray([](TWordsDesc& d) { d.max_count = 1; }));
    HelperPuzzlePlaceTop();
    ASSERT_EQ(game->m_nBatchCount, 1);
    game->m_fBatchTimer = 0.0f;
    game->Update(0.5f);
    game->Update(0.5f);
    EXPECT_EQ(game->m_nBatchCount, 1) << "at 1 s: still lit";
    game->Update(0.001f);
    EXPECT_EQ(game->m_nBatchCount, 0);
}

// One update of a known time moves a slot's piece by its speed (a "MoveTowards" speed of 1 is
// 333 units a second; the scroll is 600 units a second), not only to its end.
TEST_F(HelperPuzzleTest, ASlotsPieceMovesAtItsStatesSpeed) {
    const struct {
        int state;
        float moved;
    } cases[] = {{TTraySlot::kGlidingBack, 33.3f}, {TTraySlot::kMovingUp, 9.99f}, {TTraySlot::kScrolling, 6.0f}};
    for (const auto& c : cases) {
        ASSERT_TRUE(MakeTray());
        TTraySlot& slot = game->m_vTray.at(0);
        const engVector home = slot.piecePoint;
        const float y = slot.y;
        slot.state = c.state;
        if (c.state == TTraySlot::kScrolling) {
            slot.targetY = y - 100.0f;
        } else {
            slot.piece->position = {home.x, home.y + 100.0f};
            if (c.state == TTraySlot::kGlidingBack) game->m_nReturningSlots = 1;
        }
        game->Update(0.01f);
        if (c.state == TTraySlot::kScrolling) {
            EXPECT_NEAR(slot.y, y - c.moved, 0.001f);
            EXPECT_NEAR(slot.piece->position.y, home.y - c.moved, 0.001f) << "the piece scrolls with its slot";
        } else {
            EXPECT_NEAR(slot.piece->position.y, home.y + 100.0f - c.moved, 0.001f) << c.state;
            EXPECT_EQ(slot.piece->position.x, home.x);
        }
        EXPECT_EQ(slot.state, c.state) << "still on its way";
    }
}

// "max_count" and "step" set the batch and the tray scale; left out (0) or below 1 they are 4 and
// 0.9.
TEST_F(HelperPuzzleTest, TheBatchAndTrayScaleFallBackOnlyWhenTheDataLeavesThemOut) {
    const struct {
        int maxCount;
        float step;
        int batch;
        float scale;
    } cases[] = {{0, 0.0f, 4, 0.9f}, {1, 0.5f, 1, 0.5f}, {3, 1.0f, 3, 1.0f}, {-1, 0.0f, 4, 0.9f}};
    for (const auto& c : cases) {
        ASSERT_TRUE(MakeTray([&](TWordsDesc& d) {
            d.max_count = c.maxCount;
            d.step = c.step;
        }));
        EXPECT_EQ(game->BatchSize(), c.batch) << c.maxCount;
        EXPECT_FLOAT_EQ(game->TrayScale(), c.scale) << c.step;
    }
}

// The developer display's target picture is drawn additively (blend 0) in white at the game's
// alpha.
TEST_F(HelperPuzzleTest, TheDeveloperTargetIsDrawnAdditivelyInWhite) {
    ASSERT_TRUE(MakeTray([](TWordsDesc& d) {
        for (TSpriteStates& piece : d.Sprites_Desc_States) piece.States_Finished = {"hp_done"};
    }));
    HelperPuzzleClick(kHelperPuzzleCell);
    ASSERT_TRUE(game->m_pNeedSpt);
    ::Sprite* done = game->m_pNeedSpt->m_vImages[TSpriteStates::kFinishedList].at(0);
    auto& gui = static_cast<HarnessGuiHost&>(GetGuiHost());
    gui.cheat = true;
    MiniGameDeveloperDisplay() = true;
    harness->frame();
    int drawn = 0;
    const uint32_t white = (static_cast<uint32_t>(game->GetGameAlpha()) << 24) | 0x00FFFFFFu;
    for (const RecordedDraw& draw : harness->lastFrameDraws()) {
        if (draw.call.handle != done->GetTexture()) continue;
        ++drawn;
        EXPECT_EQ(draw.call.blend, 0);
        for (const Vertex& v : draw.vertices) EXPECT_EQ(v.col, white);
    }
    EXPECT_EQ(drawn, 1);
    MiniGameDeveloperDisplay() = false;
    gui.cheat = false;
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
    harness->frames(kHelperPuzzleFadeFrames);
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
        HelperPuzzlePiecesInARow(d, 6);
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

namespace {

class HelperPuzzleSyncTest : public SetKGameTest<CHelperPuzzle> {};

// Two pieces of a batch of 4 placed, then the player goes to the scene and back while it answers r
// finds: the two stay, 4 x r more are placed (no more than the tray holds), and the batch count is
// the placed total less 4 x r; its lamps are lit.
TEST_F(HelperPuzzleSyncTest, AReturnKeepsThePlacedPiecesAndPlacesFourPerFindOfTheScene) {
    auto eight = [](TWordsDesc& d) {
        HelperPuzzlePiecesInARow(d, 8);
        for (int lamp = 1; lamp <= 4; ++lamp) {
            TSpriteStates record;
            record.mutex = lamp;
            record.position = {100.0f * static_cast<float>(lamp), 400.0f};
            record.States = {"hp_lamp" + std::to_string(lamp)};
            d.Sprites_Desc_States.push_back(record);
        }
    };
    const struct {
        int finds;
        size_t tray;
        int placed, batch;
    } cases[] = {{0, 6, 2, 2}, {1, 2, 6, 2}, {2, 0, 8, 0}};
    for (const auto& c : cases) {
        MiniGameFixture named = set_k_fixture::HelperPuzzleFixture(eight);
        named.locationHelperGame = "1";
        ASSERT_TRUE(Make(kHelperPuzzleType, named));
        ASSERT_TRUE(game->m_pLinkedGame);
        CFindObject* scene = game->m_pLinkedGame;
        for (int i : {0, 1}) Sprite(i).position = Sprite(i).need_position;
        for (int i = 0; i < c.finds; ++i) scene->toFindList.push_back({"hp_find" + std::to_string(i), 0});
        ASSERT_EQ(scene->CountDoneFinds(), c.finds);
        harness->reopen(harness->save());
        game = dynamic_cast<CHelperPuzzle*>(harness->game());
        ASSERT_TRUE(game) << c.finds;
        for (int i : {0, 1}) EXPECT_EQ(Sprite(i).position, Sprite(i).need_position) << c.finds;
        int onTarget = 0;
        for (int i = 0; i < 8; ++i) onTarget += Sprite(i).position == Sprite(i).need_position;
        EXPECT_EQ(onTarget, c.placed) << c.finds;
        EXPECT_EQ(game->m_nPlacedTotal, c.placed) << c.finds;
        EXPECT_EQ(game->m_vTray.size(), c.tray) << c.finds;
        EXPECT_EQ(game->m_nBatchCount, c.batch) << c.finds;
        if (c.finds == 1) {
            harness->frames(2);
            for (int lamp = 1; lamp <= 4; ++lamp)
                EXPECT_EQ(SpriteQuadExtents(*harness, Sprite(7 + lamp).m_vImages[TSpriteStates::kStatesList].at(0)).empty(),
                          lamp > 2)
                    << "lamp " << lamp;
        }
        scene->toFindList.clear();
    }
}

}  // namespace
