// The gear train on a grid (533) on the harness: the drag along the piece's axes (the axis lock of
// a drag), the area and the other pieces stopping it, the snap onto the grid with a state's offset,
// the touch of two gears, the chain's turning directions, the finishing run, the skip and its
// mended form, and the empty state text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/GameControlCenter.h"
#include "game/FindObject.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/GearTrain.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameFixture.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

constexpr int kGearType = 533;
constexpr int kGearPastGate = 45;
// The loose gear's picture (its top left corner 20 px up and left of its place).
const engVector kGearLooseAt{320, 365};

CSpriteOnTheWay_4* Gears(MiniGameHarness& harness) { return dynamic_cast<CSpriteOnTheWay_4*>(harness.game()); }

CSpriteOnTheWay_4* MakeGears(MiniGameHarness& harness,
                             const MiniGameFixture& fixture = *FindContractFixture(kGearType)) {
    if (!harness.make(kGearType, fixture)) return nullptr;
    harness.frames(kGearPastGate);
    return Gears(harness);
}

CWorldObject* GearNamed(CSpriteOnTheWay_4& game, const char* name) { return game.FindObjectByName(name); }

// Frames until the released piece has settled (back to waiting or on in the finishing run).
void GearSettle(MiniGameHarness& harness) {
    for (int i = 0; i < 120; ++i) {
        CSpriteOnTheWay_4* game = Gears(harness);
        if (!game || (game->phase != CSpriteOnTheWay_4::kDragging && game->phase != CSpriteOnTheWay_4::kSliding))
            return;
        harness.frame();
    }
}

class GearTrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST_F(GearTrainTest, TheLooseGearDraggedIntoTheGapJoinsTheChainAndSolves) {
    MiniGameHarness harness;
    CSpriteOnTheWay_4* game = MakeGears(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->pieces.size(), 2u);
    EXPECT_EQ(*GearNamed(*game, "gear_block")->GetPosition(), (engVector{419, 378})) << "node, pivot and 4x-2";
    CWorldObject* drive = GearNamed(*game, "gear_drive");
    CWorldObject* loose = GearNamed(*game, "gear_loose");
    CWorldObject* target = GearNamed(*game, "gear_target");
    EXPECT_NE(drive->GetRotation(), 0.0f) << "the driving gear turns from the start";
    EXPECT_EQ(loose->GetRotation(), 0.0f);
    harness.drag(kGearLooseAt, {kGearLooseAt.x, kGearLooseAt.y - 80}, 16);
    GearSettle(harness);
    EXPECT_EQ(*loose->GetPosition(), (engVector{335, 300}));
    harness.frame();
    EXPECT_EQ(game->phase, CSpriteOnTheWay_4::kFinishing) << "the chain reaches the target";
    // The chain's even places turn one way, the odd ones the other.
    const float driveBefore = drive->GetRotation(), looseBefore = loose->GetRotation(),
                targetBefore = target->GetRotation();
    harness.frame();
    auto turned = [](float before, float after) { return std::remainder(after - before, 6.2831855f); };
    EXPECT_LT(turned(driveBefore, drive->GetRotation()), 0.0f);
    EXPECT_GT(turned(looseBefore, loose->GetRotation()), 0.0f);
    EXPECT_LT(turned(targetBefore, target->GetRotation()), 0.0f);
    // No drag once the chain is complete.
    harness.drag({315, 285}, {315, 365}, 10);
    EXPECT_EQ(*loose->GetPosition(), (engVector{335, 300}));
    harness.frames(15);
    EXPECT_EQ(game->phase, CSpriteOnTheWay_4::kSolved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(GearTrainTest, TheFirstMoveLocksTheAxisAndAPieceMovesOnlyAlongItsAxes) {
    MiniGameHarness harness;
    CSpriteOnTheWay_4* game = MakeGears(harness);
    ASSERT_NE(game, nullptr);
    CWorldObject* loose = GearNamed(*game, "gear_loose");
    // 5 right and 3 down each step: along x only for the whole drag.
    harness.drag(kGearLooseAt, {kGearLooseAt.x + 25, kGearLooseAt.y + 15}, 5);
    EXPECT_EQ(loose->GetY(), 380.0f);
    GearSettle(harness);
    EXPECT_EQ(*loose->GetPosition(), (engVector{355, 380})) << "moved 25 along x, onto the nearest node";
    // The blocker moves along y only, however the pointer goes.
    CWorldObject* block = GearNamed(*game, "gear_block");
    harness.drag({405, 363}, {445, 383}, 4);
    GearSettle(harness);
    EXPECT_EQ(block->GetX(), 419.0f);
    EXPECT_EQ(block->GetY(), 398.0f);
}

TEST_F(GearTrainTest, AreaAndOtherPiecesStopTheDragWhileThePointerGoesOn) {
    MiniGameHarness harness;
    CSpriteOnTheWay_4* game = MakeGears(harness);
    ASSERT_NE(game, nullptr);
    GearPiece& loose = game->pieces[0];
    struct Case {
        engVector at;
        bool inside, free;
    };
    const Case cases[] = {{{280, 280}, true, true},  {{279.9f, 280}, false, true}, {{460, 460}, true, true},
                          {{460.1f, 460}, false, true}, {{300, 340}, true, true},   {{305, 305}, true, false},
                          {{420, 380}, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(game->IsInsideArea(loose, c.at), c.inside);
        EXPECT_EQ(game->IsPlaceFree(loose, c.at), c.free);
    }
    // Pulled far left, the gear stops at the area's edge.
    harness.drag(kGearLooseAt, {kGearLooseAt.x - 150, kGearLooseAt.y}, 30);
    GearSettle(harness);
    EXPECT_EQ(*loose.object->GetPosition(), (engVector{295, 380}));
}

TEST_F(GearTrainTest, GearsTouchBelowTheSumOfTheirPivots) {
    MiniGameHarness harness;
    CSpriteOnTheWay_4* game = MakeGears(harness);
    ASSERT_NE(game, nullptr);
    CWorldObject* loose = GearNamed(*game, "gear_loose");
    CWorldObject* target = GearNamed(*game, "gear_target");
    for (const auto& [distance, touch] : {std::pair{49.9f, true}, std::pair{50.0f, false}}) {
        loose->SetPosition(370, 300 + distance);
        EXPECT_EQ(CSpriteOnTheWay_4::GearsTouch(loose, target), touch) << distance;
    }
    // Touching the target, but not the chain: no finish.
    harness.frames(3);
    EXPECT_EQ(game->phase, CSpriteOnTheWay_4::kWaiting);
}

TEST_F(GearTrainTest, TheSkipSlidesEveryPieceToItsPointAndAMismatchedSkipChangesNothing) {
    {
        MiniGameHarness harness;
        CSpriteOnTheWay_4* game = MakeGears(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_GE(harness.skip(), 0);
        if (CSpriteOnTheWay_4* still = Gears(harness))
            EXPECT_EQ(*GearNamed(*still, "gear_loose")->GetPosition(), (engVector{335, 300}));
        EXPECT_GE(FramesUntilClosed(harness), 0);
    }
    MiniGameHarness harness;
    CSpriteOnTheWay_4* game = MakeGears(harness);
    ASSERT_NE(game, nullptr);
    game->skipParams.points.pop_back();
    const size_t before = harness.log().size();
    harness.centre()->OnSkipMiniGame(nullptr);
    harness.frames(60);
    ASSERT_EQ(Gears(harness), game) << "the game goes on";
    EXPECT_EQ(*GearNamed(*game, "gear_loose")->GetPosition(), (engVector{335, 380})) << "the pieces stay";
    EXPECT_EQ(game->phase, CSpriteOnTheWay_4::kWaiting);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(harness.log().size(), before + 1) << "one line names the skip's points";
    EXPECT_EQ(game->SaveState(), SaveEmptyState());
}

}  // namespace
