// Balance scales (322) on the harness: a 2 and a 1 swapped balance the pans, two weights of one pan
// only move the selection; a fixed weight does nothing; the picked weight clicked again drops; clicks
// during a swap or a pan's move are ignored and the pans move only after both weights arrive; a full
// load rests at the full height and a load scale of 0 keeps the empty height; the state text and a
// restore by type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/BalanceScales.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

namespace {

constexpr int kScalesTestType = 322;
constexpr engVector kTwoA{370, 352}, kTwoB{410, 352}, kOneA{620, 418};

class BalanceScalesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    PuzzleScales* Make(const std::vector<std::pair<std::string, std::string>>& changes = {}) {
        MiniGameFixture fixture = *FindContractFixture(kScalesTestType);
        for (const auto& [given, kept] : changes) EXPECT_TRUE(LeaveOutOfBehavior(fixture, given, kept)) << given;
        if (!harness.make(kScalesTestType, fixture)) return nullptr;
        harness.frames(30);  // faded in
        return dynamic_cast<PuzzleScales*>(harness.game());
    }
    void Click(const engVector& at) { harness.click(at.x, at.y); }
    static bool Highlighted(CWorldObject* object) {
        auto* sprite = dynamic_cast<CSpriteWorldObject*>(object);
        return sprite && sprite->forcedHover;
    }
    MiniGameHarness harness;
};

TEST_F(BalanceScalesTest, ATwoAndAOneSwappedBalanceThePans) {
    PuzzleScales* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->pans.size(), 2u);
    EXPECT_NEAR(game->pans[0].object->GetY(), 366.67f, 0.01f);
    EXPECT_NEAR(game->pans[1].object->GetY(), 433.33f, 0.01f);
    Click(kTwoA);
    EXPECT_EQ(game->first, game->FindObject("bs_two_a"));
    EXPECT_TRUE(Highlighted(game->first));
    EXPECT_EQ(CountSound(harness, "bs_pick"), 1);
    Click(kOneA);
    EXPECT_EQ(game->second, game->FindObject("bs_one_a"));
    EXPECT_EQ(CountSound(harness, "bs_swap"), 1);
    EXPECT_EQ(game->first->layer, PuzzleScales::kSwapLayer);
    EXPECT_GE(FramesUntilClosed(harness), 0);

    game = Make();
    ASSERT_NE(game, nullptr);
    Click(kTwoA);
    Click(kTwoB);  // the same pan: the selection moves
    EXPECT_EQ(game->first, game->FindObject("bs_two_b"));
    EXPECT_FALSE(Highlighted(game->FindObject("bs_two_a")));
    EXPECT_EQ(game->second, nullptr);
    Click(kTwoB);  // the picked weight again: dropped
    EXPECT_EQ(game->first, nullptr);
    EXPECT_FALSE(Highlighted(game->FindObject("bs_two_b")));
    harness.frames(30);
    EXPECT_NE(harness.game(), nullptr);
}

// A fixed weight ("value5" not 0) does nothing, with or without a selection.
TEST_F(BalanceScalesTest, AFixedWeightDoesNothing) {
    PuzzleScales* game = Make({{"<name>bs_one_a</name><value>1</value>", "<name>bs_one_a</name><value>1</value><value5>1</value5>"}});
    ASSERT_NE(game, nullptr);
    Click(kOneA);
    EXPECT_EQ(game->first, nullptr);
    Click(kTwoA);
    Click(kOneA);
    EXPECT_EQ(game->second, nullptr) << "no swap with a fixed weight";
    EXPECT_EQ(game->first, nullptr) << "a release on it drops the selection, as on nothing";
}

// During the swap the pans hold still and clicks are ignored; once both weights have arrived the
// pans move (99.9 units a second) and clicks wait for their rest.
TEST_F(BalanceScalesTest, ThePansMoveOnlyAfterTheWeightsArriveAndClicksWait) {
    PuzzleScales* game = Make();
    ASSERT_NE(game, nullptr);
    Click(kTwoA);
    Click(kOneA);
    CWorldObject* two = game->FindObject("bs_two_a");
    harness.frames(10);
    EXPECT_NEAR(game->pans[0].object->GetY(), 366.67f, 0.01f) << "held during the flight";
    Click(kTwoB);
    EXPECT_EQ(game->second, game->FindObject("bs_one_a")) << "a click during the swap is ignored";
    for (int i = 0; i < 40 && game->second; ++i) harness.frame();
    ASSERT_EQ(game->second, nullptr) << "the flight of 450 ms is over";
    EXPECT_EQ(two->layer, 1110);
    harness.frames(3);
    EXPECT_TRUE(game->IsAnyPanMoving());
    EXPECT_GT(game->pans[0].object->GetY(), 366.67f);
    Click(kTwoB);
    EXPECT_EQ(game->first, nullptr) << "ignored while a pan moves";
}

// Heights: the full load rests at the full height; with a load scale of 0 the pans keep the empty
// height instead of dividing by 0.
TEST_F(BalanceScalesTest, AFullLoadRestsAtTheFullHeightAndScaleZeroKeepsTheEmptyOne) {
    PuzzleScales* game = Make({{"<value3>6</value3>", "<value3>4</value3>"}});
    ASSERT_NE(game, nullptr);
    EXPECT_FLOAT_EQ(game->pans[0].object->GetY(), 300.0f) << "load 4 of 4";
    EXPECT_FLOAT_EQ(game->pans[1].object->GetY(), 400.0f);
    game = Make({{"<value3>6</value3>", "<value3>0</value3>"}});
    ASSERT_NE(game, nullptr);
    EXPECT_FLOAT_EQ(game->pans[0].object->GetY(), 500.0f);
    EXPECT_FLOAT_EQ(game->pans[1].object->GetY(), 500.0f);
}

// The state text: a "param" per weight with its type, pan and slot; a restore puts the weights back
// by type.
TEST_F(BalanceScalesTest, TheStateTextHoldsEachWeightsPanAndSlot) {
    PuzzleScales* game = Make();
    ASSERT_NE(game, nullptr);
    Click(kTwoA);
    Click(kOneA);
    harness.frames(3);
    std::vector<TParam> list;
    ASSERT_TRUE(LoadObjectFromXmlString(list, game->SaveState()->c_str(), "Serialize"));
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].name, "bs_two_a");
    EXPECT_EQ(list[0].value, "1");
    EXPECT_EQ(list[0].value2, "0");
    EXPECT_EQ(list[2].name, "bs_one_a");
    EXPECT_EQ(list[2].value, "0");
    EXPECT_EQ(list[2].value2, "0");
    EXPECT_NE(game->SaveState()->find("<param>"), std::string::npos);
    const MiniGameTexts saved = harness.save();
    game = dynamic_cast<PuzzleScales*>(harness.restore(saved));
    ASSERT_NE(game, nullptr);
    harness.frames(2);
    ASSERT_EQ(game->weights.size(), 4u);
    EXPECT_EQ(game->weights[0].pan, 1);
    EXPECT_EQ(game->weights[2].pan, 0);
    EXPECT_EQ(game->pans[0].load, 3);
}

}  // namespace
