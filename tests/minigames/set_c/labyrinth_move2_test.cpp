// The shifting-rows labyrinth (504) on the harness: the lift, then the drag to the goal, wins 1.5 s
// later and not before; buttons refuse outside their modes, over the piece or outside the window;
// a row wraps (one piece alone does not); the drag step overshoots a near cursor, stops where its
// point lies on a piece outside the field and slides along a piece's edge; the target in another
// mode does not win; the skip glides, or starts nothing when it names nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/LabyrinthMove2.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

constexpr int kLabyrinth2TestType = 504;
using Lab = CLabyrinthMove_2;

class LabyrinthMove2Test : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    Lab* Make() {
        if (!harness.make(kLabyrinth2TestType, *FindContractFixture(kLabyrinth2TestType))) return nullptr;
        harness.frames(50);  // past the input gate
        return dynamic_cast<Lab*>(harness.game());
    }
    // A click on the button's middle, then frames until its shift is over.
    void PressButton(Lab* game, const char* name) {
        const engVector at = *game->FindObject(name)->GetPosition();
        harness.click(at.x + 15, at.y + 15);
        harness.frame();
        for (int i = 0; i < 30 && game->phase != Lab::kWaiting; ++i) harness.frame();
    }
    static engVector At(CWorldObject* object) { return *object->GetPosition(); }
    MiniGameHarness harness;
};

TEST_F(LabyrinthMove2Test, TheLiftThenTheDragToTheGoalWinsAfterTheWait) {
    Lab* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->buttons.size(), 4u);
    ASSERT_EQ(game->masks.size(), 3u);
    EXPECT_FALSE(game->masks[0]->object->IsVisible()) << "path pieces are hidden";
    EXPECT_EQ(game->SaveState(), SaveEmptyState());
    PressButton(game, "lm2_lift");
    EXPECT_EQ(game->mode, 2);
    EXPECT_EQ(At(game->FindObject("lm2_path_b")).y, 280.0f);
    harness.drag({315, 292}, {565, 292}, 40);
    EXPECT_GT(CountSound(harness, "lm2_move"), 0);
    EXPECT_TRUE(game->IsTargetReached()) << At(game->movingObject).x << "," << At(game->movingObject).y;
    EXPECT_EQ(game->phase, Lab::kSolvedWait);
    EXPECT_FALSE(game->IsComplete());
    harness.frames(60);
    EXPECT_FALSE(game->solved) << "a second is not enough";
    harness.frames(40);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, Lab::kFinished);
}

TEST_F(LabyrinthMove2Test, WithoutTheLiftTheRowEndsBeforeTheGoal) {
    Lab* game = Make();
    ASSERT_NE(game, nullptr);
    harness.drag({315, 292}, {565, 292}, 40);
    CWorldObject* mover = game->movingObject;
    EXPECT_LE(At(mover).x, 500.0f) << "the last place that still overlaps path a";
    EXPECT_GT(At(mover).x, 480.0f);
    EXPECT_FALSE(game->IsTargetReached());
}

TEST_F(LabyrinthMove2Test, ButtonsRefuseOutsideTheirModesOverThePieceAndOutsideTheWindow) {
    Lab* game = Make();
    ASSERT_NE(game, nullptr);
    PressButton(game, "lm2_left");
    EXPECT_EQ(At(game->FindObject("lm2_path_a")).x, 300.0f) << "modes 2 and 3 only, the mode is 1";
    EXPECT_EQ(game->phase, Lab::kWaiting);
    // Over path c, its direction button refuses.
    game->movingObject->SetPosition(410, 370);
    PressButton(game, "lm2_single");
    EXPECT_EQ(At(game->FindObject("lm2_path_c")).x, 400.0f);
    EXPECT_EQ(game->activeButton, nullptr);
    // Outside the window of a button without direction: y - 40 beyond 0 to 1000.
    game->addParams.vec_val5 = {0, 320};
    PressButton(game, "lm2_lift");
    EXPECT_EQ(game->mode, 1);
    EXPECT_EQ(At(game->FindObject("lm2_path_b")).y, 320.0f);
    game->addParams.vec_val5 = {0, 330};  // exactly at the upper bound
    PressButton(game, "lm2_lift");
    EXPECT_EQ(game->mode, 2);
}

TEST_F(LabyrinthMove2Test, ARowWrapsAndOnePieceAloneDoesNot) {
    Lab* game = Make();
    ASSERT_NE(game, nullptr);
    PressButton(game, "lm2_single");
    EXPECT_EQ(At(game->FindObject("lm2_path_c")).x, 440.0f) << "shifted, nothing wraps";
    PressButton(game, "lm2_lift");
    game->movingObject->SetPosition(450, 370);  // off row 1: its button would refuse over path a
    PressButton(game, "lm2_left");
    // Row 1 moved 40 left: path a (300 -> 260) and path b (500 -> 460); the leftmost piece then
    // goes to the base position of the rightmost (where path b's shift started).
    EXPECT_EQ(At(game->FindObject("lm2_path_b")).x, 460.0f);
    EXPECT_EQ(At(game->FindObject("lm2_path_a")).x, 500.0f);
    EXPECT_EQ(game->mode, 2) << "a button of mode -1 keeps the mode";
}

TEST_F(LabyrinthMove2Test, AButtonThatMovesNothingAppliesItsModeAtOnce) {
    Lab* game = Make();
    ASSERT_NE(game, nullptr);
    PressButton(game, "lm2_empty");
    EXPECT_EQ(game->phase, Lab::kWaiting);
    EXPECT_EQ(game->mode, 3);
}

TEST_F(LabyrinthMove2Test, TheStepOvershootsANearCursorAndSlidesAlongTheEdge) {
    Lab* game = Make();
    ASSERT_NE(game, nullptr);
    CWorldObject* mover = game->movingObject;
    harness.input().MoveTo(315, 292);
    harness.input().Hold(1, true);
    harness.frame();
    ASSERT_EQ(game->phase, Lab::kDragging);
    harness.input().MoveTo(313, 290);  // 3 to the right of the mover
    harness.frame();
    EXPECT_NEAR(At(mover).x, 320.0f, 0.05f) << "a full step of 10";
    EXPECT_NEAR(At(mover).y, 290.0f, 0.05f);
    // The field's top at the mover's row, path a reaching above it: up and right, the full step lies
    // on path a outside the field, which sends the search on to the next piece, not to the step's
    // horizontal part; no other piece takes the mover, and it stays.
    game->addParams.vec_val2 = {300, 290};
    harness.input().MoveTo(400, 210);
    harness.frame();
    EXPECT_NEAR(At(mover).x, 320.0f, 0.05f) << "no piece takes a point";
    EXPECT_NEAR(At(mover).y, 290.0f, 0.05f);
    // Along path a's own top edge (the mover 20 high at 265, the full step up and right off the
    // piece): only the horizontal part lies on it, and the mover slides along the edge.
    game->addParams.vec_val2 = {300, 200};
    mover->SetPosition(320, 265);
    harness.input().MoveTo(420, 165);
    harness.frame();
    EXPECT_NEAR(At(mover).x, 327.07f, 0.1f) << "the horizontal part of the diagonal step";
    EXPECT_NEAR(At(mover).y, 265.0f, 0.05f);
    harness.input().Hold(1, false);
    harness.frame();
    EXPECT_EQ(game->phase, Lab::kWaiting);
}

// The moving object's collision picture is its state's "mask_sprite_second_state" when it names one:
// a mask reaching 240 to the right touches the goal from the start place.
TEST_F(LabyrinthMove2Test, TheMoversSecondStateMaskIsItsCollisionPicture) {
    MiniGameFixture fixture = *FindContractFixture(kLabyrinth2TestType);
    fixture.Sprite("spt_lm2_reach", 240, 20, 0xFFE04040);
    std::string& mover = fixture.objects["lm2_mover"];
    const std::string sprite = "<sprite>spt_lm2_mover</sprite>";
    const std::string masked = sprite + "<mask_sprite_second_state>spt_lm2_reach</mask_sprite_second_state>";
    for (size_t at = mover.find(sprite); at != std::string::npos; at = mover.find(sprite, at + masked.size()))
        mover.replace(at, sprite.size(), masked);
    ASSERT_TRUE(harness.make(kLabyrinth2TestType, fixture));
    harness.frames(50);
    auto* game = dynamic_cast<Lab*>(harness.game());
    ASSERT_NE(game, nullptr);
    game->mode = 2;
    EXPECT_TRUE(game->IsTargetReached()) << "the mask reaches the goal at (520, 290)";
    EXPECT_FALSE(Lab::ObjectsOverlap(game->FindObject("lm2_goal"), game->movingObject, {520, 290}, {310, 290}))
        << "the other side's second-state mask counts for nothing";
}

TEST_F(LabyrinthMove2Test, TheTargetInAnotherModeDoesNotWin) {
    Lab* game = Make();
    ASSERT_NE(game, nullptr);
    game->movingObject->SetPosition(520, 290);
    harness.frames(2);
    EXPECT_FALSE(game->IsTargetReached());
    EXPECT_EQ(game->phase, Lab::kWaiting);
    game->mode = 2;
    harness.frame();
    EXPECT_EQ(game->phase, Lab::kSolvedWait) << "noticed in any phase";
}

TEST_F(LabyrinthMove2Test, TheSkipGlidesOrStartsNothingWhenItNamesNothing) {
    Lab* game = Make();
    ASSERT_NE(game, nullptr);
    game->skipParams.actions = {"lm2_mover"};
    game->skipParams.actions3 = {"100"};
    game->skipParams.points = {{520, 290}};
    EXPECT_FALSE(game->Skip());
    for (int i = 0; i < 20; ++i) harness.frame();
    EXPECT_EQ(At(game->movingObject).x, 520.0f);
    EXPECT_EQ(game->phase, Lab::kSolvedWait);
    harness.frames(100);
    EXPECT_TRUE(game->solved);

    // A skip naming no object of the game starts nothing: the game goes on and can still be won.
    Lab* other = Make();
    ASSERT_NE(other, nullptr);
    other->skipParams.actions = {"no_such_object"};
    EXPECT_FALSE(other->Skip());
    harness.frames(100);
    EXPECT_FALSE(other->solved);
    EXPECT_EQ(other->phase, Lab::kWaiting);
    PressButton(other, "lm2_lift");
    EXPECT_EQ(other->mode, 2) << "the buttons still work";
}

}  // namespace
