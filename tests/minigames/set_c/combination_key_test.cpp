// The key and pistons (338) on the harness: a click on the piston of the order brings the key in
// two legs and solves when the push ends; another piston first sends everything back and restarts;
// a vertical drag pushes a resting piston, an equal movement does not, a moving piston blocks; the
// key stays in its rectangle; a piston's next stop from every group naming it; a speed of 0 reads
// as the default; without a key the game waits.
#include <gtest/gtest.h>

#include <string>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/CombinationKey.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

constexpr int kCombinationKeyTestType = 338;
using Key = CCombinationKey;

class CombinationKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    Key* Make() {
        if (!harness.make(kCombinationKeyTestType, *FindContractFixture(kCombinationKeyTestType))) return nullptr;
        harness.frames(2);
        return dynamic_cast<Key*>(harness.game());
    }
    // Presses on the key's middle, then holds and moves the cursor by (dx, dy) a frame, `frames` times.
    void DragKey(Key* game, float dx, float dy, int frames) {
        engVector at = *game->keyRecord->key->GetPosition() + engVector{10, 10};
        harness.input().MoveTo(at.x, at.y);
        harness.frame();  // the key drawn where it now stands, which the pointer's hit test reads
        harness.input().Hold(1, true);
        harness.frame();
        for (int i = 0; i < frames; ++i) {
            at = at + engVector{dx, dy};
            harness.input().MoveTo(at.x, at.y);
            harness.frame();
        }
        harness.input().Hold(1, false);
        harness.frame();
    }
    static engVector At(CWorldObject* object) { return *object->GetPosition(); }
    MiniGameHarness harness;
};

TEST_F(CombinationKeyTest, AClickOnThePistonOfTheOrderBringsTheKeyInTwoLegsAndSolves) {
    Key* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->pistons.size(), 2u);
    EXPECT_EQ(game->SaveState(), SaveEmptyIntState());
    CWorldObject* key = game->keyRecord->key;
    harness.click(350, 280);
    EXPECT_EQ(game->phase, Key::kListening);
    for (int i = 0; i < 6; ++i) harness.frame();  // 100 ms: the first leg, across at the key's height
    EXPECT_NEAR(At(key).x, 340.0f, 0.5f);
    EXPECT_NEAR(At(key).y, 330.0f, 0.5f);
    for (int i = 0; i < 8; ++i) harness.frame();  // the second leg, up to 40 under the piston
    EXPECT_NEAR(At(key).y, 300.0f, 0.5f);
    for (int i = 0; i < 40 && !game->solved; ++i) harness.frame();
    EXPECT_TRUE(game->solved) << "the push of the only name of the order ended";
    EXPECT_EQ(At(game->pistons[0]).y, 230.0f);
    EXPECT_EQ(game->orderState, Key::kOrderDone);
}

TEST_F(CombinationKeyTest, AnotherPistonFirstSendsEverythingBackAndRestarts) {
    Key* game = Make();
    ASSERT_NE(game, nullptr);
    harness.click(390, 280);
    bool returned = false;
    for (int i = 0; i < 120 && !(returned && game->phase == Key::kWaiting); ++i) {
        harness.frame();
        returned = returned || game->phase == Key::kReturning;
    }
    EXPECT_TRUE(returned);
    EXPECT_EQ(game->phase, Key::kWaiting);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->orderState, Key::kInOrder) << "set up anew";
    ASSERT_EQ(game->pistons.size(), 2u);
    EXPECT_EQ(At(game->pistons[1]).y, 260.0f);
    EXPECT_EQ(At(game->keyRecord->key).x, 300.0f);
    EXPECT_EQ(At(game->keyRecord->key).y, 330.0f);
}

TEST_F(CombinationKeyTest, AVerticalDragPushesAnEqualOneIsBlockedAMovingPistonBlocks) {
    Key* game = Make();
    ASSERT_NE(game, nullptr);
    CWorldObject* key = game->keyRecord->key;
    CWorldObject* a = game->pistons[0];
    // Diagonal, as much across as up, into piston a from below-left: blocked, no push.
    key->SetPosition(325, 305);
    DragKey(game, 2, -2, 4);
    EXPECT_EQ(At(a).y, 260.0f);
    EXPECT_EQ(*a->GetBasePosition(), (engVector{340, 260}));
    EXPECT_LT(At(key).x, 330.0f) << "held back at the contact";
    // Straight up under it: pushed toward its next stop (state 2).
    key->SetPosition(340, 305);
    DragKey(game, 0, -3, 3);
    EXPECT_EQ(game->pistons[0]->GetBasePosition()->y, 230.0f);
    EXPECT_EQ(a->GetStateIndex(), 2);
    // While it moves, a piston blocks the key as any contact does.
    key->SetPosition(340, 301);
    a->SetPosition(340, 262);  // between its stops
    DragKey(game, 0, -3, 1);
    EXPECT_GE(At(key).y, 300.0f);
}

TEST_F(CombinationKeyTest, TheKeyStaysInItsRectangle) {
    Key* game = Make();
    ASSERT_NE(game, nullptr);
    CWorldObject* key = game->keyRecord->key;
    DragKey(game, 30, 0, 10);
    EXPECT_EQ(At(key).x, 500.0f);
    EXPECT_EQ(At(key).y, 330.0f);
}

// A piston's next stop comes from every group naming it, in order: standing on the last stop of its
// own group, it goes on to the stop after the same point in a later group that names it.
TEST_F(CombinationKeyTest, TheNextStopIsTakenFromEveryGroupNamingThePiston) {
    Key* game = Make();
    ASSERT_NE(game, nullptr);
    CWorldObject* piston = game->FindObject("ck_a");
    ASSERT_NE(piston, nullptr);
    EXPECT_EQ(game->NextPistonStop(piston), (engVector{340, 230})) << "from its start to its second stop";
    piston->SetPosition(340, 230);
    EXPECT_EQ(game->NextPistonStop(piston), (engVector{340, 230})) << "its last stop: nowhere further";
    TParam more;
    more.name = "piston";
    more.value2 = "ck_a";
    more.points = {{340, 230}, {340, 200}};
    game->paramList.push_back(more);
    EXPECT_EQ(game->NextPistonStop(piston), (engVector{340, 200})) << "the later group takes it on";
}

TEST_F(CombinationKeyTest, SpeedsOfZeroReadAsTheDefaultAndDurationsFollowTheDistance) {
    EXPECT_EQ(Key::DurationAt(2000.0f, "0"), 2);
    EXPECT_EQ(Key::DurationAt(2000.0f, ""), 2);
    EXPECT_EQ(Key::DurationAt(30.0f, "1"), 30);
    EXPECT_EQ(Key::DurationAt(0.0f, "5"), 5) << "no distance: the number itself";
    EXPECT_EQ(Key::DurationAt(3000.0f, "-1"), -3000) << "below 0: the tween's shortest";
    EXPECT_EQ(Key::DurationAt(0.0f, "-5"), -5);
}

TEST_F(CombinationKeyTest, WithoutAKeyTheGameWaitsForTheSkip) {
    Key* game = Make();
    ASSERT_NE(game, nullptr);
    game->keyParams.value2 = "no_key";
    game->behavior.params[0].value2 = "no_key";
    game->InitGame();
    EXPECT_EQ(game->phase, Key::kKeyBack);
    harness.frames(5);
    EXPECT_EQ(game->phase, Key::kKeyBack);
    harness.click(350, 280);
    EXPECT_FALSE(game->solved);
}

}  // namespace
