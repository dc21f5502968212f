// The cat to be trapped on a hexagonal board (type 268), its path search and its walk at 333 units
// a second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/video/AVIObject.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "minigames/set_f/GoCatchCat.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

using set_f_fixture::kCatCell;
using set_f_fixture::kCatLeft;
using set_f_fixture::kCatTop;

constexpr int kCatTrapType = 268;
const char* const kCatTrapIntroGiven = "<Serialize><int_array size=\"1\"><param>0</param></int_array></Serialize>";

engVector CatTrapCellPoint(int column, int row = 0) {
    return {kCatLeft + kCatCell * static_cast<float>(column) + 20, kCatTop + kCatCell * static_cast<float>(row) + 20};
}

// A board of the size, no cell blocked at random, the cat on the cell.
TWordsDesc CatTrapBoard(int width, int height, int catColumn, int catRow) {
    TWordsDesc d = set_f_fixture::CatDescription();
    d.width = width;
    d.height = height;
    d.Sprites_Desc_States[1].need_position = {static_cast<float>(catColumn), static_cast<float>(catRow)};
    return d;
}

class CatTrapTest : public SetFTest<CGoCatchCat> {
protected:
    CGoCatchCat* MakeCat(const TWordsDesc& description) { return Make(kCatTrapType, description); }
    // A game of a fixture the test has changed, in a harness of its own.
    CGoCatchCat* MakeCatFrom(const MiniGameFixture& fixture) {
        harness.reset();  // the old harness's services go before the new one's come
        harness = std::make_unique<MiniGameHarness>();
        game = harness->make(kCatTrapType, fixture) ? dynamic_cast<CGoCatchCat*>(harness->game()) : nullptr;
        return game;
    }
    CGoCatchCat::CatCell& At(int column, int row = 0) { return *game->FindCellByColRow(column, row); }
    void ClickCell(int column, int row = 0) {
        const engVector at = CatTrapCellPoint(column, row);
        harness->click(at.x, at.y);
        harness->move(100, 700);
    }
    int FramesUntilClosed(int most) {
        for (int i = 0; i < most; ++i) {
            if (Closed()) return i;
            harness->frame();
        }
        return Closed() ? most : -1;
    }
};

TEST_F(CatTrapTest, TheMiddleCellTrapsTheCatAndAWrongCellLetsItEscapeToANewBoard) {
    ASSERT_NE(MakeCat(set_f_fixture::CatDescription()), nullptr);
    EXPECT_EQ(SavedRaw(), kCatTrapIntroGiven) << "no intro movie: given up";
    // A click on the cat's own cell does nothing.
    ClickCell(0);
    harness->frames(3);
    EXPECT_EQ(game->m_nPhase, CGoCatchCat::kPhaseTurn);
    EXPECT_EQ(At(0).state, CGoCatchCat::kCellFree);
    // The right cell: the cat steps to the middle, which lies on the outer row: it escapes and the
    // board starts again with the cat home.
    ClickCell(2);
    EXPECT_EQ(game->m_nPhase, CGoCatchCat::kPhaseMove);
    EXPECT_EQ(game->m_nCatCol, 1);
    EXPECT_EQ(game->m_pCat->m_vTargetPosition, (engVector{kCatLeft + kCatCell, kCatTop}));
    for (int i = 0; i < 60 && game->m_nPhase == CGoCatchCat::kPhaseMove; ++i) harness->frame();
    EXPECT_EQ(game->m_nPhase, CGoCatchCat::kPhaseTurn);
    EXPECT_EQ(game->m_nCatCol, 0) << "a new board";
    EXPECT_EQ(At(2).state, CGoCatchCat::kCellFree);
    EXPECT_EQ(CountSound(*harness, "f_lose"), 1);
    EXPECT_FALSE(Completed());
    // The middle cell: trapped, won; complete after the pause, and the window closes.
    harness->frames(45);
    ClickCell(1);
    EXPECT_EQ(game->m_nPhase, CGoCatchCat::kPhaseWon);
    EXPECT_GE(FramesUntilClosed(60), 0);
}

// A won game stays in its win phase, complete, and its window shows the win for its "time_win";
// only a game complete in the player's turn closes at once.
TEST_F(CatTrapTest, TheWonGameShowsItsWinAndOnlyOneCompleteInThePlayersTurnClosesAtOnce) {
    MiniGameFixture fixture = set_f_fixture::Fixture(kCatTrapType, set_f_fixture::CatDescription());
    fixture.game.time_win = 2.0f;
    ASSERT_NE(MakeCatFrom(fixture), nullptr);
    harness->move(100, 700);
    harness->frames(50);
    ClickCell(1);
    ASSERT_EQ(game->m_nPhase, CGoCatchCat::kPhaseWon);
    // The pause of 0.1 s without a win movie: complete, the phase stays.
    harness->frames(12);
    ASSERT_FALSE(Closed());
    EXPECT_TRUE(game->completeFlag);
    harness->frames(48);
    ASSERT_FALSE(Closed()) << "one second into a win of two";
    EXPECT_EQ(game->m_nPhase, CGoCatchCat::kPhaseWon);
    EXPECT_GE(FramesUntilClosed(120), 0) << "closed once its win has been shown";

    // Complete while it is the player's turn: the window closes at once, no win shown.
    ASSERT_NE(MakeCatFrom(fixture), nullptr);
    harness->frames(50);
    ASSERT_EQ(game->m_nPhase, CGoCatchCat::kPhaseTurn);
    game->completeFlag = true;
    EXPECT_GE(FramesUntilClosed(5), 0);
}

TEST_F(CatTrapTest, AStepOfOneBlocksEveryOrdinaryCellButTheCatsAndBelowOneNone) {
    TWordsDesc d = CatTrapBoard(3, 2, 1, 0);
    d.iterations_matrix = "1|1|1|2|1|0";
    d.step = 1;
    ASSERT_NE(MakeCat(d), nullptr);
    EXPECT_EQ(At(1).state, CGoCatchCat::kCellFree) << "the cat's start cell";
    EXPECT_EQ(At(0, 1).state, CGoCatchCat::kCellFree) << "a special cell";
    EXPECT_TRUE(At(0, 1).special);
    EXPECT_TRUE(At(2, 1).hole);
    for (const auto& [column, row] : {std::pair{0, 0}, std::pair{2, 0}, std::pair{1, 1}}) {
        EXPECT_EQ(At(column, row).state, CGoCatchCat::kCellBlocked) << column << ", " << row;
        EXPECT_EQ(At(column, row).distance, -1);
    }
    for (float step : {0.5f, 0.0f, -3.0f}) {
        d.step = step;
        ASSERT_NE(MakeCat(d), nullptr);
        for (const CGoCatchCat::CatCell& cell : game->m_vCells) EXPECT_EQ(cell.state, CGoCatchCat::kCellFree) << step;
    }
}

TEST_F(CatTrapTest, TheSearchBlocksWhatTheCatCannotReachAndPenalisesSpecialCellsPerNeighbour) {
    ASSERT_NE(MakeCat(CatTrapBoard(4, 1, 0, 0)), nullptr);
    At(1).state = CGoCatchCat::kCellBlocked;
    At(1).distance = -1;
    game->ClearPath();
    game->FindCatPath();
    EXPECT_EQ(At(2).state, CGoCatchCat::kCellBlocked) << "cut off from the cat";
    EXPECT_EQ(At(3).distance, -1);
    EXPECT_TRUE(game->m_vPath.empty());
    // On a 3 x 3 board the cat in the middle; the special cell on its left touches it and two
    // cells of distance 1: 1 + 101, then 101 from each of those.
    TWordsDesc d = CatTrapBoard(3, 3, 1, 1);
    d.iterations_matrix = "1|1|1|2|1|1|1|1|1";
    ASSERT_NE(MakeCat(d), nullptr);
    game->ClearPath();
    game->FindCatPath();
    EXPECT_EQ(At(0, 1).distance, 1 + 101 + 2 * 101);
    EXPECT_EQ(At(0, 0).distance, 1);
    ASSERT_FALSE(game->m_vPath.empty());
    EXPECT_FALSE(game->m_vPath.front()->special);
    EXPECT_EQ(game->m_vPath.back(), &At(1, 1)) << "the way ends on the cat";
}

TEST_F(CatTrapTest, NeighboursFollowTheRowParityAndTheNextCellInwardReplacesTheFirstCandidate) {
    TWordsDesc d = CatTrapBoard(3, 3, 1, 1);
    ASSERT_NE(MakeCat(d), nullptr);
    auto places = [&](int column, int row) {
        std::vector<std::pair<int, int>> out;
        for (const CGoCatchCat::CatCell* cell : game->GetNeighbours(column, row)) out.emplace_back(cell->column, cell->row);
        return out;
    };
    using Places = std::vector<std::pair<int, int>>;
    EXPECT_EQ(places(1, 1), (Places{{0, 0}, {1, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}})) << "an odd row";
    EXPECT_EQ(places(1, 0), (Places{{0, 0}, {2, 0}, {1, 1}, {2, 1}})) << "an even row";
    d.alpha_matrix = "1";
    ASSERT_NE(MakeCat(d), nullptr);
    EXPECT_EQ(places(1, 1), (Places{{1, 0}, {2, 0}, {0, 1}, {2, 1}, {1, 2}, {2, 2}})) << "the parity inverted";
    // One row, the cat on the right end: the left scan holds the end cell (2 away) and takes the
    // next one inward (1 away).
    ASSERT_NE(MakeCat(CatTrapBoard(3, 1, 2, 0)), nullptr);
    game->ClearPath();
    game->FindCatPath();
    ASSERT_EQ(game->m_vPath.size(), 2u);
    EXPECT_EQ(game->m_vPath.front(), &At(1));
}

TEST_F(CatTrapTest, ACatOnTheOutermostCellOfItsRowIsOnTheBorder) {
    TWordsDesc d = CatTrapBoard(3, 3, 1, 1);
    ASSERT_NE(MakeCat(d), nullptr);
    EXPECT_FALSE(game->IsCatOnBorder());
    d.iterations_matrix = "1|1|1|0|1|1|1|1|1";
    ASSERT_NE(MakeCat(d), nullptr);
    EXPECT_TRUE(game->IsCatOnBorder()) << "the hole left of the cat";
    EXPECT_EQ(game->FindCellAt(CatTrapCellPoint(0, 1)), nullptr) << "a hole is never pointed at";
    EXPECT_EQ(game->FindCellAt({kCatLeft + kCatCell, kCatTop + 20}), nullptr) << "the border of two cells";
}

TEST_F(CatTrapTest, TheIntroPlaysOncePerSavedState) {
    TWordsDesc d = set_f_fixture::CatDescription();
    d.back_translate_1 = "f_movie";
    MiniGameFixture fixture = set_f_fixture::Fixture(kCatTrapType, d);
    ASSERT_NE(MakeCatFrom(fixture), nullptr);
    EXPECT_EQ(game->m_nPhase, CGoCatchCat::kPhaseIntro);
    EXPECT_EQ(SavedRaw(), "<Serialize><int_array size=\"1\"><param>1</param></int_array></Serialize>");
    harness->frames(50);
    EXPECT_EQ(game->m_nPhase, CGoCatchCat::kPhaseIntro) << "a movie of 2 s";
    EXPECT_EQ(SavedRaw(), kCatTrapIntroGiven) << "once begun it is given up";
    const MiniGameTexts saved = harness->save();
    ASSERT_NE(harness->restore(saved), nullptr);
    game = dynamic_cast<CGoCatchCat*>(harness->game());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_nPhase, CGoCatchCat::kPhaseTurn) << "restored: no intro again";
    EXPECT_EQ(harness->save(), saved);
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_FALSE(game->m_bIntroPending);
}

TEST_F(CatTrapTest, WithMatrixFillATrappedCatShowsTheLoseDialog) {
    TWordsDesc d = set_f_fixture::CatDescription();
    d.matrix_fill = "1";
    d.steam_wrong_anim = "harness_modal";
    ASSERT_NE(MakeCat(d), nullptr);
    CBaseGui* dialog = GetGuiManager().GetDialog(2, "harness_modal");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsVisible());
    ClickCell(1);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_FALSE(Completed());
}

TEST_F(CatTrapTest, TheShotLandsAfterASecond) {
    TWordsDesc d = set_f_fixture::CatDescription();
    d.blink_mg_objects_particle = true;
    d.gun_anim = "f_sparkle";
    d.gun_delta_pos = {300, 500};
    ASSERT_NE(MakeCat(d), nullptr);
    ClickCell(1);
    EXPECT_EQ(game->m_nPhase, CGoCatchCat::kPhaseShot);
    harness->frames(54);
    EXPECT_EQ(game->m_nPhase, CGoCatchCat::kPhaseShot) << "0.9 s";
    EXPECT_NE(At(1).state, CGoCatchCat::kCellBlocked);
    harness->frames(12);
    EXPECT_NE(game->m_nPhase, CGoCatchCat::kPhaseShot) << "1.1 s";
    EXPECT_EQ(At(1).state, CGoCatchCat::kCellBlocked);
}

TEST_F(CatTrapTest, TheWinMovieFadesTheGameOutAndSkipEndsIt) {
    TWordsDesc d = set_f_fixture::CatDescription();
    d.steam_right_anim = "f_movie";
    ASSERT_NE(MakeCat(d), nullptr);
    ClickCell(1);
    ASSERT_EQ(game->m_nPhase, CGoCatchCat::kPhaseWon);
    harness->frames(3);
    EXPECT_FALSE(game->m_bFadeOut) << "within the pause";
    harness->frames(5);
    EXPECT_TRUE(game->m_bFadeOut);
    EXPECT_EQ(game->frameMode, 3) << "no window frame";
    // The game's own pictures are drawn at alpha 0 (the window steps its alpha back after).
    const ::Sprite* topImage = ShownSpriteImage(game->GetSpriteById(10000));
    ASSERT_NE(topImage, nullptr);
    int drawn = 0;
    for (const RecordedDraw& draw : harness->lastFrameDraws())
        if (draw.call.handle == topImage->GetTexture() && !draw.vertices.empty()) {
            ++drawn;
            EXPECT_EQ(draw.vertices[0].col >> 24, 0u);
        }
    EXPECT_GT(drawn, 0);
    EXPECT_GE(FramesUntilClosed(200), 0);
    // Skip from the start.
    ASSERT_NE(MakeCat(set_f_fixture::CatDescription()), nullptr);
    EXPECT_GE(harness->skip(), 0);
}

TEST_F(CatTrapTest, BlockedCellsShowImageThreeAndSprite10000IsDrawnOverTheBoard) {
    ASSERT_NE(MakeCat(CatTrapBoard(3, 2, 0, 0)), nullptr);
    ClickCell(2);
    harness->move(100, 700);
    harness->frame();
    ASSERT_EQ(At(2).state, CGoCatchCat::kCellBlocked);
    const std::vector<::Sprite*>& looks = game->GetSpriteById(1)->m_vImages[TSpriteStates::kStatesList];
    ASSERT_GT(looks.size(), 3u);
    const std::vector<RecordedDraw> draws = harness->lastFrameDraws();
    std::vector<RecordedDraw> blocked;
    size_t lastCell = 0, top = 0;
    const ::Sprite* topImage = ShownSpriteImage(game->GetSpriteById(10000));
    ASSERT_NE(topImage, nullptr);
    for (size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].call.handle == looks[3]->GetTexture()) blocked.push_back(draws[i]);
        for (size_t look = 1; look < looks.size(); ++look)
            if (draws[i].call.handle == looks[look]->GetTexture()) lastCell = i;
        if (draws[i].call.handle == topImage->GetTexture()) top = i;
    }
    EXPECT_TRUE(DrawnQuadAt(blocked, kCatLeft + 2 * kCatCell, kCatTop, kCatLeft + 2 * kCatCell + 32, kCatTop + 32));
    EXPECT_GT(top, lastCell) << "sprite 10000 over the cells and the interface";
    // The reset deals a new board with the cat home.
    game->Reset();
    EXPECT_EQ(At(2).state, CGoCatchCat::kCellFree);
    EXPECT_EQ(game->m_nPhase, CGoCatchCat::kPhaseTurn);
}

TEST_F(CatTrapTest, WithoutTheCatTheBoardIsInertAndACatWithoutMoveVideosWalksStraightOn) {
    TWordsDesc d = set_f_fixture::CatDescription();
    d.Sprites_Desc_States.erase(d.Sprites_Desc_States.begin() + 1);
    ASSERT_NE(MakeCat(d), nullptr);
    EXPECT_EQ(game->m_nPhase, CGoCatchCat::kPhaseInert);
    EXPECT_FALSE(game->IsBoardReady());
    ClickCell(1);
    EXPECT_EQ(game->m_nPhase, CGoCatchCat::kPhaseInert);
    // A cat whose move has no video of its own walks straight on.
    ASSERT_NE(MakeCat(CatTrapBoard(3, 3, 1, 1)), nullptr);
    ClickCell(0, 1);
    ASSERT_EQ(game->m_nPhase, CGoCatchCat::kPhaseMove);
    // Past the turn, the cat walks at MoveTowards' speed 1: 333 units a second, 11.1 in two frames.
    const engVector target = game->m_pCat->m_vTargetPosition;
    const auto left = [&] { return (target - game->m_pCat->position).Length(); };
    const float start = left();
    ASSERT_GT(start, 30.0f);
    for (int i = 0; i < 10 && left() == start; ++i) harness->frame();
    const float walking = left();
    harness->frames(2);
    EXPECT_NEAR(walking - left(), 2 * 333.0f / 60, 0.05f);
    harness->frames(30);
    EXPECT_NE(game->m_nPhase, CGoCatchCat::kPhaseMove);
}

// A cat with move videos and no idle video: the turn's video starts turned to the facing the cat
// turns from; once it has played the cat walks on at once, no walk set up afresh.
TEST_F(CatTrapTest, ACatWithoutAnIdleVideoTurnsFromItsFacingAndWalksOnOnceTheTurnHasPlayed) {
    TWordsDesc d = CatTrapBoard(3, 3, 1, 1);
    d.user_sound1 = "f_walk_start";
    TSpriteStates& cat = d.Sprites_Desc_States[1];
    cat.first_angle = 10;
    cat.Animations = {"f_cat_walk", "f_cat_turn1", "f_cat_turn2", "f_cat_turn3", "f_cat_turn4", "f_cat_turn5"};
    ASSERT_NE(MakeCat(d), nullptr);
    harness->frames(45);
    const engVector at = CatTrapCellPoint(0, 1);
    harness->click(at.x, at.y);
    ASSERT_EQ(game->m_nPhase, CGoCatchCat::kPhaseMove);
    ASSERT_NE(game->m_pTurnVideo, nullptr) << "a move that turns the cat";
    EXPECT_FALSE(game->m_pCat->accept_good_state) << "turning, not walking";
    EXPECT_NEAR(game->m_pTurnVideo->GetRotation(), 10 * 3.1415927f / 180, 1e-5f) << "turned as the cat stood";
    EXPECT_NE(game->m_pCat->m_fAngle, 10 * 3.1415927f / 180) << "the cat's own facing is the new one";
    harness->move(100, 700);  // the turn's video (one that cannot be read) has played
    EXPECT_EQ(game->m_pTurnVideo, nullptr);
    const engVector before = game->m_pCat->position;
    harness->frame();
    EXPECT_NE(game->m_pCat->position, before) << "walking in the next frame";
    EXPECT_EQ(game->m_pTurnVideo, nullptr) << "no walk video set up afresh";
    EXPECT_EQ(CountSound(*harness, "f_walk_start"), 0) << "the walk was never started as a move of its own";
}

TEST_F(CatTrapTest, TheWalkLoopSoundsOnThroughAResetUntilTheNextWalkArrives) {
    TWordsDesc d = CatTrapBoard(3, 3, 1, 1);
    d.Sprites_Desc_States[1].move_sound = "f_glide";
    ASSERT_NE(MakeCat(d), nullptr);
    ISoundService* sounds = GetMediaServices().sound;
    ASSERT_NE(sounds, nullptr);
    ClickCell(0, 1);
    ASSERT_EQ(game->m_nPhase, CGoCatchCat::kPhaseMove);
    for (int i = 0; i < 10 && !sounds->IsPlayingName("f_glide"); ++i) harness->frame();
    ASSERT_TRUE(sounds->IsPlayingName("f_glide")) << "walking";
    game->Reset();
    harness->frame();
    EXPECT_TRUE(sounds->IsPlayingName("f_glide")) << "the reset leaves the loop running";
    harness->frames(45);  // the reset's input gate
    ClickCell(0, 1);
    ASSERT_EQ(game->m_nPhase, CGoCatchCat::kPhaseMove);
    for (int i = 0; i < 60 && game->m_nPhase == CGoCatchCat::kPhaseMove; ++i) harness->frame();
    EXPECT_FALSE(sounds->IsPlayingName("f_glide")) << "the next walk's arrival stops it";
}

}  // namespace
