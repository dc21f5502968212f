// Block pushing levels (347) on the harness: "right" pushes the block into its target (state 2, a
// layer lower, the target now floor; the figure resting in the frame of the push waits for a click)
// and the next level follows with its movie, then the win; a block against a block refuses without
// a sound; the figure or a pushed block off the floor restarts the level, which plays on; the debug
// keys and dots only with "value4"; blocks beyond a level's entries stay parked.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "minigames/set_c/Tipper.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kTipperTestType = 347;

class TipperTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    CTipper* Make() { return MakeWith({}); }
    // The fixture with texts of its behaviour file written otherwise, in order.
    CTipper* MakeWith(const std::vector<std::pair<std::string, std::string>>& changes) {
        MiniGameFixture fixture = *FindContractFixture(kTipperTestType);
        for (const auto& [from, to] : changes)
            if (!LeaveOutOfBehavior(fixture, from, to)) ADD_FAILURE() << from;
        if (!harness.make(kTipperTestType, fixture)) return nullptr;
        harness.frames(50);  // past the input gate
        return dynamic_cast<CTipper*>(harness.game());
    }
    // A click on a control, then frames until the game waits again and a pushed block has come to
    // rest (at most `cap`).
    void Press(CTipper* game, float x, float y, int cap = 60) {
        harness.click(x, y);
        harness.frame();
        const auto settled = [game] {
            const bool waiting = game->phase == CTipper::kWaiting || game->phase == CTipper::kWon;
            return waiting && !(game->movingBlock && game->movingBlock->GetFirstTween());
        };
        for (int i = 0; i < cap && !settled(); ++i) harness.frame();
    }
    static engVector At(CWorldObject* object) { return *object->GetPosition(); }
    MiniGameHarness harness;
};

constexpr float kTipRightX = 370, kTipRightY = 310, kTipLeftX = 250, kTipLeftY = 310, kTipUpX = 310, kTipUpY = 250;

TEST_F(TipperTest, RightPushesTheBlockInThenTheNextLevelThenTheWin) {
    CTipper* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->mainEntry.has_value());
    ASSERT_EQ(game->blocks.size(), 1u);
    CWorldObject* block = game->blocks[0];
    CWorldObject* indicator = game->FindObject("tp_indicator");
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->GetStateIndex(), 1);
    EXPECT_EQ(game->levelMovie, nullptr) << "level 1 has no movie";
    const int layer = block->layer;
    harness.click(kTipRightX, kTipRightY);
    harness.frame();
    EXPECT_EQ(game->phase, CTipper::kFigureMoving);
    EXPECT_EQ(CountSound(harness, "tp_move"), 1);
    EXPECT_EQ(game->mainEntry->main->GetBasePosition()->x, 364.0f);
    // The figure's place comes onto the block's picture less than a pixel before it arrives (pixel
    // places are truncated toward zero): the push starts in that frame, the figure on its last step.
    for (int i = 0; i < 60 && game->phase == CTipper::kFigureMoving; ++i) harness.frame();
    EXPECT_EQ(CountSound(harness, "tp_push"), 1);
    EXPECT_EQ(game->movingBlock, block);
    EXPECT_GT(At(game->mainEntry->main).x, 363.0f) << "within a pixel of its floor point";
    EXPECT_LE(At(game->mainEntry->main).x, 364.0f);
    EXPECT_EQ(game->phase, CTipper::kBlockMoving) << "the block pushed";
    ASSERT_NE(block->GetFirstTween(), nullptr) << "the block still slides";
    harness.frame();
    EXPECT_EQ(At(game->mainEntry->main).x, 364.0f) << "the figure on its floor point";
    for (int i = 0; i < 60 && game->level == 1; ++i) harness.frame();
    // Dropped: a new level of the same layout is built at once, which parks and places the block anew.
    EXPECT_EQ(CountSound(harness, "tp_drop"), 1);
    EXPECT_EQ(game->level, 2);
    EXPECT_EQ(game->phase, CTipper::kWaiting);
    EXPECT_EQ(indicator->GetStateIndex(), 2);
    EXPECT_NE(game->levelMovie, nullptr) << "level 2 plays its movie";
    EXPECT_EQ(block->layer, layer - 1);
    EXPECT_EQ(block->GetStateIndex(), 1) << "back in play on level 2";
    EXPECT_EQ(At(block).x, 364.0f);
    EXPECT_EQ(At(game->mainEntry->main).x, 300.0f);
    EXPECT_EQ(At(game->FindObject("tp_right")).x, 360.0f) << "the controls follow the figure's start";
    EXPECT_FALSE(game->solved);
    Press(game, kTipRightX, kTipRightY);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CTipper::kWon);
    EXPECT_EQ(block->GetStateIndex(), 2);
    EXPECT_EQ(At(block).x, 428.0f);
    EXPECT_EQ(game->SaveState(), SaveEmptyState());
}

TEST_F(TipperTest, TheTargetBecomesFloorAndTheBlockStopsBeingAnObstacle) {
    CTipper* game = Make();
    ASSERT_NE(game, nullptr);
    CWorldObject* block = game->blocks[0];
    EXPECT_FALSE(game->DropIntoTarget(block)) << "the block at (364, 300) reaches no target";
    // The test is the node's rectangle, which a world object keeps empty: only its place itself.
    block->SetPosition(427, 300);
    EXPECT_FALSE(game->DropIntoTarget(block));
    block->SetPosition(428, 300);
    ASSERT_TRUE(game->DropIntoTarget(block));
    EXPECT_TRUE(game->targetPoints.empty());
    ASSERT_EQ(game->floorPoints.size(), 3u);
    EXPECT_EQ(game->floorPoints.back().x, 428.0f);
    EXPECT_FALSE(game->DropIntoTarget(block)) << "no open target left";
}

TEST_F(TipperTest, ABlockAgainstABlockRefusesWithoutASound) {
    CTipper* game = Make();
    ASSERT_NE(game, nullptr);
    game->ClearLevel();
    ASSERT_TRUE(game->BuildLevel(5));
    ASSERT_EQ(game->blocks.size(), 2u);
    EXPECT_NE(game->blocks[0], game->blocks[1]);
    const engVector figure = At(game->mainEntry->main);
    EXPECT_TRUE(game->IsPushBlocked({-64, 0}));
    EXPECT_EQ(At(game->mainEntry->main).x, figure.x) << "the probe puts the figure back";
    const size_t sounds = harness.sounds().size();
    harness.click(kTipRightX, kTipRightY);
    harness.frames(3);
    EXPECT_EQ(game->phase, CTipper::kWaiting);
    EXPECT_EQ(harness.sounds().size(), sounds);
    EXPECT_EQ(At(game->mainEntry->main).x, figure.x);
    EXPECT_EQ(At(game->blocks[0]).x, 364.0f);
    EXPECT_FALSE(game->IsPushBlocked({0, 64})) << "upwards nothing stands in the way";
    EXPECT_EQ(At(game->mainEntry->main).y, figure.y);
}

TEST_F(TipperTest, OffTheFloorTheLevelRestarts) {
    CTipper* game = Make();
    ASSERT_NE(game, nullptr);
    struct Case {
        const char* what;
        float x, y;
    };
    for (const Case& c : {Case{"left of the floor", kTipLeftX, kTipLeftY}, Case{"above the floor", kTipUpX, kTipUpY}}) {
        SCOPED_TRACE(c.what);
        Press(game, c.x, c.y);
        EXPECT_EQ(game->phase, CTipper::kWaiting);
        EXPECT_EQ(game->level, 1);
        EXPECT_EQ(At(game->mainEntry->main).x, 300.0f) << "back at the level's start";
        EXPECT_EQ(At(game->mainEntry->main).y, 300.0f);
        EXPECT_EQ(At(game->FindObject("tp_left")).x, 240.0f);
        EXPECT_EQ(CountSound(harness, "tp_push"), 0);
    }
}

// A block pushed where there is neither floor nor target restarts the level; the level is played
// again from its start.
TEST_F(TipperTest, ABlockPushedOffTheFloorRestartsTheLevelAndTheGameGoesOn) {
    CTipper* game = MakeWith({{"<action>428|300</action>", "<action>600|300</action>"}});
    ASSERT_NE(game, nullptr);
    CWorldObject* block = game->blocks[0];
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        Press(game, kTipRightX, kTipRightY);
        EXPECT_EQ(CountSound(harness, "tp_push"), attempt + 1) << "the push is taken";
        EXPECT_EQ(game->phase, CTipper::kWaiting);
        EXPECT_EQ(game->level, 1);
        EXPECT_EQ(At(block).x, 364.0f) << "the block back at the level's start";
        EXPECT_EQ(At(game->mainEntry->main).x, 300.0f);
    }
}

TEST_F(TipperTest, TheDebugKeysAndDotsNeedValue4) {
    CTipper* game = Make();
    ASSERT_NE(game, nullptr);
    auto dots = [&] {
        int rims = 0;
        for (const RecordedDraw& draw : harness.drawn([game] { game->RenderInterface(); }))
            for (const Vertex& v : draw.vertices)
                for (const engVector& p : {engVector{300, 300}, engVector{364, 300}, engVector{428, 300}})
                    if (std::fabs(std::hypot(v.x - p.x, v.y - p.y) - 3.0f) < 0.01f &&
                        v.col == (p.x == 428.0f ? 0xFFFF0000u : 0xFFFFFFFFu))
                        ++rims;
        return rims;
    };
    EXPECT_EQ(dots(), 0);
    harness.key(50);
    harness.frames(2);
    EXPECT_EQ(game->level, 1) << "no debug keys without value4";
    game->addParams.value4 = "1";
    EXPECT_GT(dots(), 0);
    harness.key(50);
    harness.frames(2);
    EXPECT_EQ(game->level, 2);
    EXPECT_EQ(game->levelMovie, nullptr) << "the movie goes by the level held before the jump";
    harness.key(51);
    harness.frames(2);
    EXPECT_EQ(game->level, 3);
    EXPECT_FALSE(game->mainEntry.has_value()) << "no level 3: nothing to play";
    Press(game, kTipRightX, kTipRightY);
    EXPECT_EQ(game->phase, CTipper::kWaiting);
}

TEST_F(TipperTest, BlocksBeyondTheLevelsEntriesStayParked) {
    CTipper* game = Make();
    ASSERT_NE(game, nullptr);
    std::vector<CWorldObject*> all;
    ASSERT_EQ(game->blocks.size(), 1u);
    std::vector<CWorldObject*> blocks;
    GetWorldObjectRegistry().CollectObjectsByDescriptionName("tp_block", blocks, game);
    for (CWorldObject* object : blocks)
        if (object != game->blocks[0]) all.push_back(object);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(At(all[0]).x, -900.0f);
    EXPECT_EQ(At(all[0]).y, -900.0f);
    EXPECT_EQ(all[0]->GetStateIndex(), 1);
}

}  // namespace
