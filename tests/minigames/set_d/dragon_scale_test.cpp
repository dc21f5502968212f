// The block mirror-and-turn board (550) on the harness: the selection by a dragged rectangle with
// its limits and blockers, the mirrors about the block's centre (a tile turned a quarter flips its
// other axis), quarter turns that go on until the tiles land on their places, the home test, the
// rectangle drawn while dragging, the final object moved once, the skip that ends the game and a
// restored board that starts from its beginning.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/set_d/PuzzleDragonScale.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/DragonScaleFixture.h"
#include "world/WorldObject.h"

namespace {

namespace ds = dragon_scale_fixture;
constexpr int kDragonScaleType = 550;

class DragonScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    CPuzzleDragonScale* Make(const ds::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kDragonScaleType, ds::Fixture(layout))) return nullptr;
        harness.frames(45);  // past the input gate
        return dynamic_cast<CPuzzleDragonScale*>(harness.game());
    }
    CWorldObject* Tile(int i) { return game->FindObject("ds_t" + std::to_string(i)); }
    void Press(engVector at) {
        harness.click(at.x, at.y);
        harness.frames(2);
    }
    // Held from `from` to `to` and released there.
    void Drag(engVector from, engVector to) {
        harness.drag(from, to, 8);
        harness.frames(2);
    }
    MiniGameHarness harness;
    CPuzzleDragonScale* game = nullptr;
};

TEST_F(DragonScaleTest, MirroringTheWholeBlockLeftRightSolvesAndATopBottomMirrorDoesNot) {
    game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->tiles.size(), 4u);
    EXPECT_EQ(Tile(0)->GetScaleX(), -1.0f) << "the start scale";
    Drag(ds::kBlockFrom, ds::kBlockTo);
    ASSERT_EQ(game->selection.size(), 4u);
    Press(ds::kMirrorV);
    harness.frames(70);
    EXPECT_EQ(*Tile(0)->GetPosition(), (engVector{300, 240})) << "top-bottom about (320, 220)";
    EXPECT_EQ(Tile(0)->GetScaleY(), -1.0f);
    EXPECT_FALSE(game->finalMoved);
    EXPECT_FALSE(game->IsSolved());

    game = Make();
    Drag(ds::kBlockFrom, ds::kBlockTo);
    Press(ds::kMirrorH);
    harness.frames(30);
    EXPECT_FALSE(game->finalMoved) << "no step while the tiles glide";
    harness.frames(40);
    ASSERT_EQ(harness.game(), game);
    EXPECT_EQ(*Tile(0)->GetPosition(), (engVector{340, 200}));
    EXPECT_EQ(Tile(0)->GetScaleX(), 1.0f);
    EXPECT_TRUE(game->finalMoved);
    EXPECT_EQ(game->phase, CPuzzleDragonScale::kSolved);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(DragonScaleTest, SelectionsOutsideTheLimitsShowTheUnusableRectangleAndAreDroppedOnRelease) {
    struct Case {
        std::string limits;
        engVector to;  // from the first tile
        size_t kept;
    };
    for (const Case& c : std::vector<Case>{{"4|9999", {338, 238}, 0},      // one tile: under 4
                                           {"4|9999", ds::kBlockTo, 4},    // exactly 4
                                           {"1|3", ds::kBlockTo, 0},       // above 3
                                           {"1|3", {378, 230}, 2},         // a row of 2
                                           {"x", {378, 230}, 0},           // no number: 4 and 9999
                                           {"1", ds::kBlockTo, 4}}) {      // the lowest alone
        SCOPED_TRACE(c.limits + " to " + std::to_string(c.to.x));
        ds::Layout layout;
        layout.limits = c.limits;
        game = Make(layout);
        ASSERT_NE(game, nullptr);
        harness.input().MoveTo(ds::kBlockFrom.x, ds::kBlockFrom.y);
        harness.input().Hold(1, true);
        harness.frame();
        harness.input().MoveTo(c.to.x, c.to.y);
        harness.frames(2);
        ASSERT_EQ(game->phase, CPuzzleDragonScale::kDragging);
        // The rectangle drawn while dragging: the usable or the unusable picture, stretched to the drag.
        const std::vector<RecordedDraw> draws = harness.lastFrameDraws();
        const bool drawn = DrawnQuadAt(draws, ds::kBlockFrom.x, ds::kBlockFrom.y, c.to.x, c.to.y, 1.0f);
        EXPECT_TRUE(drawn) << "the rectangle over the drag";
        const bool usable = game->selection.size() == c.kept && c.kept > 0;
        EXPECT_EQ(game->SelectionUsable(), usable);
        harness.input().Hold(1, false);
        harness.frames(2);
        EXPECT_EQ(game->phase, CPuzzleDragonScale::kWaiting);
        EXPECT_EQ(game->selection.size(), c.kept);
        // A button ignores a dropped selection.
        Press(ds::kMirrorH);
        harness.frames(70);
        EXPECT_EQ(Tile(0)->GetScaleX(), c.kept > 0 ? 1.0f : -1.0f);
    }
}

TEST_F(DragonScaleTest, ARectangleTouchingABlockerEndsTheDragAndSelectsNothing) {
    game = Make();
    ASSERT_NE(game, nullptr);
    harness.input().MoveTo(ds::kBlockFrom.x, ds::kBlockFrom.y);
    harness.input().Hold(1, true);
    harness.frame();
    harness.input().MoveTo(378, 401);  // reaches the blocker's top edge at 400
    harness.frames(2);
    EXPECT_EQ(game->phase, CPuzzleDragonScale::kWaiting) << "ended at once, still held";
    EXPECT_TRUE(game->selection.empty());
    harness.input().Hold(1, false);
    harness.frames(2);
    game = Make();
    Drag(ds::kBlockFrom, {378, 399});
    EXPECT_EQ(game->selection.size(), 4u) << "one pixel short of the blocker";
}

TEST_F(DragonScaleTest, ATwoByOneBlockTurnsTwoQuartersBeforeItsTilesLandAgain) {
    ds::Layout layout;
    layout.limits = "2|2";
    game = Make(layout);
    ASSERT_NE(game, nullptr);
    Drag(ds::kBlockFrom, {378, 230});
    ASSERT_EQ(game->selection.size(), 2u);
    Press(ds::kTurnPlus);
    EXPECT_EQ(game->phase, CPuzzleDragonScale::kTurning);
    // A quarter at 3 rad/s takes about 31 frames; the tiles then stand across, off their places.
    harness.frames(40);
    EXPECT_EQ(game->phase, CPuzzleDragonScale::kTurning) << "still turning after one quarter";
    int frames = 0;
    while (game->phase == CPuzzleDragonScale::kTurning && frames < 200) harness.frame(), ++frames;
    EXPECT_EQ(game->phase, CPuzzleDragonScale::kWaiting);
    EXPECT_LT(frames, 60);
    // Half a turn: the two tiles have changed places, each turned by pi.
    EXPECT_EQ(*Tile(0)->GetPosition(), (engVector{340, 200}));
    EXPECT_EQ(*Tile(1)->GetPosition(), (engVector{300, 200}));
    EXPECT_NEAR(Tile(0)->GetRotation(), CPuzzleDragonScale::kPi, 1e-4f);
    EXPECT_EQ(Tile(0)->GetZOrder(), Tile(2)->GetZOrder()) << "the lifted layer is given back";
}

TEST_F(DragonScaleTest, ATileTurnedAQuarterMirrorsItsOtherAxis) {
    ds::Layout layout;
    layout.limits = "1";
    game = Make(layout);
    ASSERT_NE(game, nullptr);
    struct Case {
        float rotation;
        engVector mirror;
        engVector scale;
    };
    for (const Case& c : std::vector<Case>{{0.0f, ds::kMirrorH, {1, 1}},
                                           {CPuzzleDragonScale::kPi / 2, ds::kMirrorH, {-1, -1}},
                                           {CPuzzleDragonScale::kPi / 2, ds::kMirrorV, {1, 1}},
                                           {CPuzzleDragonScale::kPi, ds::kMirrorV, {-1, -1}}}) {
        game = Make(layout);
        Tile(0)->SetRotation(c.rotation);
        Drag({302, 202}, {304, 204});
        ASSERT_EQ(game->selection.size(), 1u);
        Press(c.mirror);
        harness.frames(70);
        EXPECT_EQ(Tile(0)->GetScaleX(), c.scale.x) << c.rotation;
        EXPECT_EQ(Tile(0)->GetScaleY(), c.scale.y) << c.rotation;
    }
}

TEST_F(DragonScaleTest, TheHomeTestTakesTenPixelsAndAlmostAFullTurnAsHome) {
    ds::Layout layout;
    layout.scales = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    layout.homes = {{300, 200}, {340, 200}, {300, 240}, {340, 240}};
    game = Make(layout);
    ASSERT_NE(game, nullptr);
    struct Case {
        engVector at;
        float rotation;
        engVector scale;
        bool home;
    };
    for (const Case& c : std::vector<Case>{{{310, 200}, 0.0f, {1, 1}, true},
                                           {{310.5f, 200}, 0.0f, {1, 1}, false},
                                           {{300, 200}, 6.25f, {1, 1}, true},
                                           {{300, 200}, 0.099f, {1, 1}, true},
                                           {{300, 200}, 0.2f, {1, 1}, false},
                                           {{300, 200}, 0.0f, {1, 0.999f}, false}}) {
        Tile(0)->SetPosition(c.at.x, c.at.y);
        Tile(0)->SetRotation(c.rotation);
        Tile(0)->SetScale(c.scale.x, c.scale.y);
        EXPECT_EQ(game->IsSolved(), c.home) << c.at.x << " " << c.rotation << " " << c.scale.y;
    }
}

TEST_F(DragonScaleTest, TheSkipEndsTheGameOnceAndTheStateTextIsEmpty) {
    game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->SaveState(), "<?xml version=\"1.0\"?>\n<Serialize>\n\t<eng_vec_array size=\"0\" />\n</Serialize>\n");
    EXPECT_GE(harness.skip(), 0);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(DragonScaleTest, ARestoredBoardStartsFromItsBeginningAndItsOneMirrorStillSolvesIt) {
    // The location keeps the tiles' places and turns, not their scales: played, saved and restored,
    // the board must still be the one its data lays out, or no sequence of moves could solve it.
    const struct {
        const char* name;
        engVector button;
    } cases[] = {{"a top-bottom mirror", ds::kMirrorV}, {"a quarter turn", ds::kTurnPlus}};
    const std::vector<engVector> starts = {{300, 200}, {340, 200}, {300, 240}, {340, 240}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game = Make();
        ASSERT_NE(game, nullptr);
        Drag(ds::kBlockFrom, ds::kBlockTo);
        Press(c.button);
        harness.frames(90);
        ASSERT_NE(*Tile(0)->GetPosition(), starts[0]) << "the block has moved";
        const MiniGameTexts played = harness.save();
        ASSERT_NE(harness.restore(played), nullptr);
        game = dynamic_cast<CPuzzleDragonScale*>(harness.game());
        ASSERT_NE(game, nullptr);
        harness.frames(45);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(*Tile(i)->GetPosition(), starts[static_cast<size_t>(i)]) << "tile " << i;
            EXPECT_NEAR(Tile(i)->GetRotation(), 0.0f, 1e-5f) << "tile " << i;
            EXPECT_EQ(Tile(i)->GetScaleX(), -1.0f) << "tile " << i;
            EXPECT_EQ(Tile(i)->GetScaleY(), 1.0f) << "tile " << i;
        }
        Drag(ds::kBlockFrom, ds::kBlockTo);
        Press(ds::kMirrorH);
        harness.frames(70);
        EXPECT_TRUE(game->finalMoved) << "the left-right mirror solves the restored board";
    }
}

}  // namespace
