// The lockpick rows (324) on the harness: a pick, a put-down past the other button and a check
// solve; the nearest slot point takes the earlier of two equal ones; the pointer beyond the margin
// leaves the carried button; a wrong check lets the rows fall back; the skip solves at once; a name
// in both lists is picked as a button of row 2; a wrong one-row check without both extra objects
// lifts the row by V5 over V3 / 2 and leaves it there.
#include <gtest/gtest.h>

#include <string>

#include "data/ParamLookup.h"

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/Lockpick2.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

using Pick = CLockpick_2;

class Lockpick2Test : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    Pick* Make() {
        if (!harness.make(324, *FindContractFixture(324))) return nullptr;
        harness.frames(2);
        return dynamic_cast<Pick*>(harness.game());
    }
    // Picks up the left button and waits for the lockpick's two 300 ms moves.
    void PickLeft(Pick* game) {
        harness.click(320, 420);
        for (int i = 0; i < 60 && game->phase != Pick::kCarrying; ++i) harness.frame();
    }
    MiniGameHarness harness;
};

TEST_F(Lockpick2Test, APickAPutDownPastTheOtherButtonAndACheckSolve) {
    Pick* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->row1.size(), 2u);
    ASSERT_NE(game->lockpick, nullptr);
    EXPECT_FALSE(game->IsArrangementRight());
    PickLeft(game);
    ASSERT_EQ(game->phase, Pick::kCarrying);
    EXPECT_EQ(game->carried->GetName(), "lp_a");
    EXPECT_EQ(game->carried->layer, Pick::kCarriedLayer);
    EXPECT_EQ(game->lockpick->GetPosition()->y, 400.0f) << "the lockpick came down to the button";
    harness.click(410, 420);
    EXPECT_EQ(game->phase, Pick::kResting);
    EXPECT_EQ(game->row1[0]->GetName(), "lp_b");
    EXPECT_EQ(game->row1[0]->GetPosition()->x, 300.0f);
    EXPECT_EQ(game->row1[1]->GetPosition()->x, 400.0f);
    EXPECT_TRUE(game->IsArrangementRight());
    harness.frames(30);
    EXPECT_EQ(game->phase, Pick::kIdle);
    EXPECT_EQ(game->lockpick->GetPosition()->y, 200.0f) << "back at its rest height";
    EXPECT_TRUE(game->done) << "set by the rest move";
    harness.click(620, 420);
    EXPECT_EQ(game->phase, Pick::kSolved) << "with the done flag set, 8 goes to 10 a frame later";
    harness.frame();
    EXPECT_TRUE(game->solved);
}

TEST_F(Lockpick2Test, TheNearestPointIsTheEarlierOfTwoEqualOnesAndTheMarginBoundsTheCarry) {
    Pick* game = Make();
    ASSERT_NE(game, nullptr);
    PickLeft(game);
    ASSERT_EQ(game->phase, Pick::kCarrying);
    game->carried->SetPosition(350, 400);
    const engVector nearest = game->NearestSlotPoint();
    EXPECT_EQ(nearest.x, 300.0f) << "50 from both: the first point";
    // The row spans 300 to 400 with a margin of 20: x 280 is out, 281 is in.
    harness.move(280, 420);
    EXPECT_EQ(game->carried->GetPosition()->x, 350.0f);
    harness.move(281, 420);
    EXPECT_EQ(game->carried->GetPosition()->x, 281.0f);
    harness.move(419, 420);
    EXPECT_EQ(game->carried->GetPosition()->x, 419.0f);
    harness.move(420, 420);
    EXPECT_EQ(game->carried->GetPosition()->x, 419.0f) << "at 400 + 20: out";
}

TEST_F(Lockpick2Test, AWrongCheckLetsTheRowsFallBackAndTheSkipSolvesAtOnce) {
    Pick* game = Make();
    ASSERT_NE(game, nullptr);
    CWorldObject* a = game->row1[0];
    CWorldObject* extra = game->extraA;
    ASSERT_NE(extra, nullptr);
    harness.click(620, 420);
    EXPECT_EQ(game->phase, Pick::kChecking);
    // The extra object rises 30 in 100 ms; the rows' lift is 30 - 30 when wrong.
    EXPECT_LT(extra->GetPosition()->y, 100.0f);
    EXPECT_GT(extra->GetPosition()->y, 70.0f);
    harness.frames(6);
    EXPECT_EQ(extra->GetPosition()->y, 70.0f);
    EXPECT_EQ(a->GetPosition()->y, 400.0f);
    for (int i = 0; i < 40 && game->phase == Pick::kChecking; ++i) harness.frame();
    EXPECT_EQ(game->phase, Pick::kIdle);
    EXPECT_FALSE(game->solved);
    harness.frames(12);
    EXPECT_EQ(extra->GetPosition()->y, 100.0f) << "back after 200 ms";

    game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_GE(harness.skip(), 0);
    EXPECT_TRUE(game->solved || !harness.game());
}

TEST_F(Lockpick2Test, APutDownWithoutARestHeightIdlesAtOnceAndNoExpectedNamesAreAlwaysRight) {
    Pick* game = Make();
    ASSERT_NE(game, nullptr);
    game->lockpickParam.vec_val1.y = 0.0f;
    PickLeft(game);
    ASSERT_EQ(game->phase, Pick::kCarrying);
    harness.click(360, 420);
    EXPECT_EQ(game->phase, Pick::kIdle);
    EXPECT_EQ(game->carried, nullptr);
    EXPECT_EQ(game->lockpick->GetPosition()->y, 400.0f) << "no rest move";
    EXPECT_FALSE(game->IsArrangementRight());
    game->buttons.actions2.clear();
    EXPECT_TRUE(game->IsArrangementRight());
}

// Two rows, "lp_b" named by both: a press on it picks it from row 2 (the later test wins), and the
// pick waits for the release; "lp_a", named by row 1 alone, is picked from row 1.
TEST_F(Lockpick2Test, ANameInBothRowsIsPickedAsARowTwoButton) {
    for (const char* name : {"lp_b", "lp_a"}) {
        Pick* game = Make();
        ASSERT_NE(game, nullptr);
        for (TParam& group : game->behavior.params) {
            if (group.name == "Lockpick") group.value5 = "1";
            if (group.name == "Buttons2") {
                group.actions = {"lp_b"};
                group.actions2 = {"lp_b"};
                group.points = {{400, 400}};
            }
        }
        game->InitGameAgain();
        ASSERT_TRUE(game->twoRows);
        ASSERT_EQ(game->row2.size(), 1u);
        const engVector at = *game->FindObject(name)->GetPosition();
        harness.click(at.x + 20, at.y + 20);
        ASSERT_NE(game->carried, nullptr) << name;
        EXPECT_EQ(game->carried->GetName(), name);
        EXPECT_EQ(game->fromRow2, std::string(name) == "lp_b") << name;
    }
}

// Without extra object A the check lifts no extras: a wrong check in one row raises the buttons by
// V5 (30) over V3 / 2 (100 ms) after V1 (100 ms), with no way back, and they stay raised.
TEST_F(Lockpick2Test, AWrongOneRowCheckWithoutBothExtrasRisesAndStays) {
    MiniGameFixture fixture = *FindContractFixture(324);
    ASSERT_TRUE(LeaveOutOfBehavior(fixture, "<value2>lp_extra</value2>", "<value2>lp_missing</value2>"));
    ASSERT_NE(harness.make(324, fixture), nullptr);
    harness.frames(2);
    Pick* game = dynamic_cast<Pick*>(harness.game());
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->extraA, nullptr);
    ASSERT_FALSE(game->IsArrangementRight());
    CWorldObject* a = game->row1[0];
    CWorldObject* extra = game->FindObject("lp_extra");
    harness.click(620, 420);
    EXPECT_EQ(game->phase, Pick::kChecking);
    harness.frames(8);  // the delay and a third of the rise
    EXPECT_LT(a->GetPosition()->y, 400.0f);
    EXPECT_GT(a->GetPosition()->y, 370.0f);
    harness.frames(6);  // 250 ms after the press: over V3 (200 ms) it would stand near 377
    EXPECT_EQ(a->GetPosition()->y, 370.0f);
    harness.frames(60);
    EXPECT_EQ(a->GetPosition()->y, 370.0f) << "no yoyo: the row stays raised";
    EXPECT_EQ(extra->GetPosition()->y, 100.0f) << "the extra object does not rise";
    EXPECT_FALSE(game->solved);
}

}  // namespace
