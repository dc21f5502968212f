// The driving game (336) and its road scenery on the harness: lane changes through the buttons'
// click notices (the tilt and its sound, the road's corners and home, the rows' swing), a lane
// change without a tilt object, the skip's finish (ignored while finishing, the fade 2 s after the
// skip, the finished flag on the frame the overlay is black, the overlay's alpha), crashes and the
// lost game, a drive without lives never lost, the end after the entry without keep-driving; the
// scenery's recycling, the ratio, the collision window and its refusals, a recycled carrier, an
// unknown row and the lane width of 0; the cheat-mode Shift.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/DrivingGame.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "gui/GuiHost.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/DrivingFixture.h"
#include "world/WorldObject.h"

namespace {

constexpr int kDrivingTestType = 336;

class DrivingGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    Car3D* Make(const driving_fixture::Layout& layout = {}) {
        if (!harness.make(kDrivingTestType, driving_fixture::Fixture(layout))) return nullptr;
        harness.frames(2);
        return dynamic_cast<Car3D*>(harness.game());
    }
    MiniGameHarness harness;
};

// Presses from lane 0: a press towards a lane beyond the last changes nothing (no tilt, no sound,
// no shift); each accepted one moves the lane, the corner targets and the home by the lane width
// and swings every row's direction.
TEST_F(DrivingGameTest, LaneChangesStopAtTheOuterLanes) {
    struct Case {
        std::vector<int> presses;  // +1 right, -1 left
        int lane;
        int rightSounds, leftSounds;
    };
    const std::vector<Case> cases = {
        {{1}, 1, 1, 0}, {{1, 1}, 1, 1, 0}, {{-1, -1}, -1, 0, 1}, {{-1, 1, 1}, 1, 2, 1}, {{1, -1, -1, -1}, -1, 1, 2}};
    for (const Case& c : cases) {
        Car3D* game = Make();
        ASSERT_NE(game, nullptr);
        ASSERT_FALSE(game->roadsideLeft.empty());
        const int rightBefore = CountSound(harness, "cd_right_snd"), leftBefore = CountSound(harness, "cd_left_snd");
        const engVector home = game->roadHome;
        const engVector direction = game->roadsideLeft.front().direction;
        int accepted = 0;
        for (int press : c.presses) {
            const int before = game->lane;
            press > 0 ? game->OnRightButton() : game->OnLeftButton();
            if (game->lane != before) accepted += press;
        }
        EXPECT_EQ(game->lane, c.lane);
        EXPECT_EQ(CountSound(harness, "cd_right_snd") - rightBefore, c.rightSounds);
        EXPECT_EQ(CountSound(harness, "cd_left_snd") - leftBefore, c.leftSounds);
        EXPECT_FLOAT_EQ(game->cornerTargets[0].x, 100.0f * accepted);
        EXPECT_FLOAT_EQ(game->cornerTargets[3].x, -100.0f * accepted);
        EXPECT_FLOAT_EQ(game->roadHome.x, home.x - 100.0f * accepted);
        engVector swung = direction;
        swung.Rotate(0.2f * accepted);
        // Rotations back and forth add up within float rounding.
        EXPECT_NEAR(game->roadsideLeft.front().direction.x, swung.x, 1e-3f);
        EXPECT_NEAR(game->roadsideLeft.front().direction.y, swung.y, 1e-3f);
    }
}

// The right button's click notice reaches the game: the wheel tilts to +0.3 and back in 100 ms
// each, the road's corners follow their targets and both road images draw with those offsets.
TEST_F(DrivingGameTest, AClickOnTheRightButtonTiltsTheWheelAndBendsTheRoad) {
    Car3D* game = Make();
    ASSERT_NE(game, nullptr);
    harness.click(driving_fixture::kRightButton.x, driving_fixture::kRightButton.y);
    ASSERT_EQ(game->lane, 1);
    EXPECT_EQ(CountSound(harness, "cd_right_snd"), 1);
    harness.frames(3);  // 50 ms into the first half of the tilt
    ASSERT_NE(game->tilt, nullptr);
    EXPECT_GT(game->tilt->GetRotation(), 0.05f);
    EXPECT_LT(game->tilt->GetRotation(), 0.3f);
    harness.frames(20);
    EXPECT_FLOAT_EQ(game->tilt->GetRotation(), 0.0f) << "back after both halves";
    // Corner speed 1 moves 333 units a second: 100 units in well under a second.
    harness.frames(30);
    EXPECT_FLOAT_EQ(game->cornerOffsets[0].x, 100.0f);
    EXPECT_FLOAT_EQ(game->cornerOffsets[2].x, -100.0f);
    EXPECT_EQ(game->road->cornerOffsets, game->cornerOffsets);
    EXPECT_EQ(game->road2->cornerOffsets, game->cornerOffsets);
}

// Without a tilt object a lane change still shifts the road and the rows, silently.
TEST_F(DrivingGameTest, WithoutATiltObjectTheRowsShiftSilently) {
    driving_fixture::Layout layout;
    layout.tilt = false;
    Car3D* game = Make(layout);
    ASSERT_NE(game, nullptr);
    ASSERT_FALSE(game->nearLeft.empty());
    const float target = game->nearLeft.front().lateralTarget.x;
    game->OnRightButton();
    EXPECT_EQ(game->lane, 1);
    EXPECT_NE(game->nearLeft.front().lateralTarget.x, target);
    EXPECT_FLOAT_EQ(game->cornerTargets[0].x, 100.0f);
    EXPECT_EQ(CountSound(harness, "cd_right_snd"), 0);
}

// The skip's finish: a second skip is ignored and its sound not restarted; the overlay stays clear
// for 2 s, then darkens at 200 a second, drawn black at the truncated alpha; the finished flag comes
// on the frame it is full, and the window closes.
TEST_F(DrivingGameTest, TheSkipFadesToBlackAfterTwoSecondsAndFinishes) {
    Car3D* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->Skip());
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(CountSound(harness, "cd_skip"), 1);
    EXPECT_FLOAT_EQ(game->finishMode, 1.0f);
    harness.frames(118);  // at most 1.98 s
    EXPECT_FLOAT_EQ(game->fadeAlpha, 0.0f);
    harness.frames(8);  // past 2 s
    EXPECT_GT(game->fadeAlpha, 0.0f);
    EXPECT_LT(game->fadeAlpha, 40.0f);
    const uint32_t alpha = static_cast<uint32_t>(game->fadeAlpha);
    bool overlayDrawn = false;
    for (const RecordedDraw& draw : harness.lastFrameDraws())
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4)
            if (DrawnQuadAt({draw}, 0, 0, 1280, 800) && draw.vertices[q].col == (alpha << 24)) overlayDrawn = true;
    EXPECT_TRUE(overlayDrawn) << "the black overlay at alpha " << alpha;
    bool finishedBeforeBlack = false;
    int frames = 0;
    for (; frames < 120 && game->fadeAlpha < 255.0f; ++frames) {
        harness.frame();
        if (game->fadeAlpha < 255.0f && game->carState->GetStateIndex() == 2) finishedBeforeBlack = true;
    }
    ASSERT_FLOAT_EQ(game->fadeAlpha, 255.0f);
    EXPECT_FALSE(finishedBeforeBlack);
    EXPECT_EQ(game->carState->GetStateIndex(), 2);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// Crashes: only in the obstacle's lane, with alpha above 0, strictly inside the collision window
// (0.5, 3) and not while the car-state object is above state 0. A crash plays its sound, hides the
// obstacle, uses up the last life and moves the car-state object on.
TEST_F(DrivingGameTest, ACrashNeedsTheLaneAVisibleObstacleAndTheWindow) {
    struct Case {
        int laneTag;
        uint8_t alpha;
        float scale;
        int carState;
        bool crash;
    };
    const std::vector<Case> cases = {
        {0, 255, 1.0f, 0, true},  {-2, 255, 1.0f, 0, false}, {1, 255, 1.0f, 0, false}, {0, 0, 1.0f, 0, false},
        {0, 255, 0.5f, 0, false}, {0, 255, 0.51f, 0, true},  {0, 255, 3.0f, 0, false}, {0, 255, 1.0f, 1, false}};
    driving_fixture::Layout layout;
    layout.crashesOff = "0";
    for (const Case& c : cases) {
        Car3D* game = Make(layout);
        ASSERT_NE(game, nullptr);
        ASSERT_FALSE(game->roadsideLeft.empty());
        game->carState->SetState(c.carState, true);
        Car3D::Row row = {game->roadsideLeft.front()};
        row[0].scale = {c.scale, c.scale};
        row[0].scaleTarget = {5.0f, 5.0f};  // far from it: no recycling
        row[0].ratio = 1.0f;
        row[0].laneTag = c.laneTag;
        row[0].object->SetAlpha(c.alpha);
        const size_t lives = game->lives.size();
        ASSERT_EQ(lives, 1u);
        const int crashes = CountSound(harness, "cd_crash");
        game->speed = 0.0f;  // the scale stays where it was put
        game->UpdateRoadsideRow(0.0f, row);
        EXPECT_EQ(CountSound(harness, "cd_crash") - crashes, c.crash ? 1 : 0) << c.laneTag << " " << c.scale;
        EXPECT_EQ(game->lives.size(), c.crash ? lives - 1 : lives);
        EXPECT_EQ(game->carState->GetStateIndex(), c.crash ? 1 : c.carState);
        if (c.crash) EXPECT_EQ(row[0].object->GetAlpha(), 0);
    }
}

// The last life's crash loses the game only once the car-state object is back in state 0: then the
// lose sound plays and the drive starts again with its lives.
TEST_F(DrivingGameTest, TheLastLifeRestartsOnlyOnceTheCarStateIsBackAtZero) {
    driving_fixture::Layout layout;
    layout.crashesOff = "0";
    Car3D* game = Make(layout);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->lives.size(), 1u);
    game->HitObstacle(game->roadsideLeft.front());
    EXPECT_TRUE(game->lives.empty());
    EXPECT_EQ(game->carState->GetStateIndex(), 1);
    game->HitObstacle(game->roadsideLeft.front());
    EXPECT_EQ(CountSound(harness, "cd_crash"), 1) << "no second crash above state 0";
    harness.frames(5);
    EXPECT_EQ(CountSound(harness, "cd_lose"), 0);
    EXPECT_TRUE(game->lives.empty());
    game->carState->SetState(0, true);
    harness.frames(2);
    game = dynamic_cast<Car3D*>(harness.game());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(CountSound(harness, "cd_lose"), 1);
    EXPECT_EQ(game->lives.size(), 1u) << "the drive set up again";
}

// A drive whose data names no life object ("common" "actions" empty) has no life to lose: a crash
// moves the car-state object on and back, the lose sound never plays, and the skip finishes the
// game (a drive set up again on every frame would drop the skip's finish each time).
TEST_F(DrivingGameTest, WithoutLifeObjectsTheDriveIsNeverLost) {
    driving_fixture::Layout layout;
    layout.lives = {};
    layout.crashesOff = "0";
    Car3D* game = Make(layout);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->lives.empty());
    game->HitObstacle(game->roadsideLeft.front());
    EXPECT_EQ(game->carState->GetStateIndex(), 1);
    game->carState->SetState(0, true);
    harness.frames(5);
    EXPECT_EQ(CountSound(harness, "cd_lose"), 0);
    EXPECT_FALSE(game->Skip());
    harness.frames(3);
    EXPECT_FLOAT_EQ(game->finishMode, 1.0f);
    EXPECT_GE(FramesUntilClosed(harness, 400), 0);
    EXPECT_EQ(CountSound(harness, "cd_lose"), 0);
}

// Without keep-driving the car-state object reaches state 2 on the first frame after the entry
// (1.6 s) and the game ends; with it the game drives on.
TEST_F(DrivingGameTest, WithoutKeepDrivingTheGameEndsAfterTheEntry) {
    for (const char* keep : {"0", "1"}) {
        driving_fixture::Layout layout;
        layout.keepDriving = keep;
        Car3D* game = Make(layout);
        ASSERT_NE(game, nullptr);
        int frames = 2;
        while (frames < 200 && game->car->GetCurrentTween()) {
            EXPECT_EQ(game->carState->GetStateIndex(), 0);
            harness.frame();
            ++frames;
        }
        // 0.1 s and the first leg's 1.5 s, from the game's first step a few frames after the make.
        EXPECT_GE(frames * 16.67f, 1600.0f);
        EXPECT_LT(frames * 16.67f, 1800.0f);
        if (std::string(keep) == "0") {
            EXPECT_EQ(game->carState->GetStateIndex(), 2);
            EXPECT_GE(FramesUntilClosed(harness), 0);
        } else {
            harness.frames(30);
            EXPECT_EQ(game->carState->GetStateIndex(), 0);
            EXPECT_NE(harness.game(), nullptr);
        }
    }
}

// The scenery recycles nothing on the set-up's own frame; on the next each row's first item goes to
// the end, a roadside item with lane tag -2, its recorded shifts taken back exactly (the size target
// of a near item stays changed).
TEST_F(DrivingGameTest, RecyclingWaitsAFrameAndTakesBackTheShifts) {
    Car3D* game = Make();
    ASSERT_NE(game, nullptr);
    game->SetupDrive();
    Car3D::RoadItem& post = game->roadsideLeft.front();
    EXPECT_EQ(post.laneTag, -2) << "no obstacle before a ghost starts";
    post.laneTag = 7;
    game->firstFrame = true;  // as the set-up leaves it for its own frame
    game->UpdateGame(0.0f);
    EXPECT_EQ(post.laneTag, 7) << "not recycled on the set-up's frame";
    const engVector target = post.lateralTarget, direction = post.direction;
    game->ShiftItemLeft(post, false, 1.0f, true);
    game->ShiftItemRight(post, false, 2.0f, true);
    EXPECT_NE(post.lateralTarget.x, target.x);
    Car3D::RoadItem& stone = game->nearLeft.front();
    game->ShiftItemLeft(stone, true, 1.0f, true);
    const float stoneSize = stone.sizeTarget.x;
    EXPECT_NE(stoneSize, 1.0f);
    harness.frame();
    EXPECT_EQ(post.laneTag, -2);
    EXPECT_TRUE(post.leftShifts.empty() && post.rightShifts.empty());
    EXPECT_NEAR(post.lateralTarget.x, target.x, 1e-4f);
    EXPECT_NEAR(post.direction.x, direction.x, 1e-4f);
    EXPECT_NEAR(post.direction.y, direction.y, 1e-4f);
    EXPECT_FLOAT_EQ(stone.sizeTarget.x, stoneSize);
}

// A later item's scale is the one before divided by its ratio: ratio 1 keeps one scale, 2 halves
// it, and a ratio of 0 gives the later items the scale 0.
TEST_F(DrivingGameTest, LaterItemsTakeTheScaleDividedByTheRatio) {
    struct Case {
        float ratio, second;
    };
    const std::vector<Case> cases = {{1.0f, 2.0f}, {2.0f, 1.0f}, {0.0f, 0.0f}};
    Car3D* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_FALSE(game->nearLeft.empty());
    ASSERT_FALSE(game->nearRight.empty());
    for (const Case& c : cases) {
        Car3D::Row row = {game->nearLeft.front(), game->nearRight.front()};
        row[0].scale = row[0].scaleTarget = {2.0f, 2.0f};
        row[0].ratio = c.ratio;
        game->UpdateItems(0.016f, row, 1.0f);
        EXPECT_FLOAT_EQ(row[1].scale.x, c.second) << c.ratio;
        EXPECT_TRUE(std::isfinite(row[1].object->GetPosition()->x));
    }
}

// When a ghost's carrier is recycled the ghost is hidden at once and stays on the row's first place.
TEST_F(DrivingGameTest, ARecycledCarrierHidesItsGhost) {
    Car3D* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->leftGhost, nullptr);
    game->leftGhost->carrier = &game->roadsideLeft.front();
    game->leftGhost->object->SetAlpha(255);
    harness.frame();
    EXPECT_EQ(game->leftGhost->object->GetAlpha(), 0);
    EXPECT_EQ(game->leftGhost->carrier, &game->roadsideLeft.front());
}

// A ghost starts from a roadside item when ghosts are on and three lane values are given: it shows,
// the carrier becomes an obstacle in the car's lane, and after the ghost time the carrier is pushed.
// With two lane values no ghost starts.
TEST_F(DrivingGameTest, AGhostNeedsThreeLaneValues) {
    for (size_t values : {3u, 2u}) {
        driving_fixture::Layout layout;
        layout.ghostsOff = "0";
        layout.laneValues.resize(values);
        Car3D* game = Make(layout);
        ASSERT_NE(game, nullptr);
        harness.frames(122);  // the first 2 s, less the ghost time of 0.2 s
        if (values == 2) {
            EXPECT_FALSE(game->ghostState.active);
            EXPECT_EQ(game->leftGhost->carrier, nullptr);
            EXPECT_EQ(game->rightGhost->carrier, nullptr);
            continue;
        }
        ASSERT_TRUE(game->ghostState.active) << "a ghost started";
        EXPECT_EQ(game->ghostState.ghost->object->GetStateIndex(), 1);
        EXPECT_FLOAT_EQ(game->ghostState.laneValue, 1.0f);
    }
}

// A roadside group naming no object builds an empty row, and the game plays on; a lane width of 0
// (the key left out) reads as 200, so the scenery keeps finite places.
TEST_F(DrivingGameTest, AnUnknownRowStaysEmptyAndALaneWidthOfZeroReadsAs200) {
    driving_fixture::Layout layout;
    layout.postGroup = "cd_nothing";
    layout.laneWidth = "";
    Car3D* game = Make(layout);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->roadsideLeft.empty());
    EXPECT_TRUE(game->roadsideRight.empty());
    EXPECT_FLOAT_EQ(game->SceneryLaneWidth(), 200.0f);
    game->OnRightButton();
    harness.frames(20);
    EXPECT_TRUE(game->roadsideLeft.empty());
    const Car3D::RoadItem& stone = game->nearLeft.front();
    EXPECT_TRUE(std::isfinite(stone.lateralOffset.x));
    EXPECT_NE(stone.lateralOffset.x, 0.0f) << "the stone moves sideways";
    EXPECT_TRUE(std::isfinite(stone.object->GetPosition()->x));
}

// In cheat mode a held Shift runs the rest of the frame's step on a whole second: the road's corners
// reach a lane width (100 at 333 a second) in one frame. Shift alone, or cheat mode alone, steps the
// frame's own time.
TEST_F(DrivingGameTest, ShiftInCheatModeStepsASecondAFrame) {
    auto& gui = static_cast<HarnessGuiHost&>(GetGuiHost());
    struct Case {
        bool cheat, shift, whole;
    };
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        Car3D* game = Make();
        ASSERT_NE(game, nullptr);
        game->OnRightButton();
        harness.frame();
        ASSERT_LT(game->cornerOffsets[0].x, 100.0f);
        gui.cheat = c.cheat;
        harness.input().Hold(Car3D::kShiftKey, c.shift);
        harness.frame();
        harness.input().Hold(Car3D::kShiftKey, false);
        gui.cheat = false;
        EXPECT_EQ(game->cornerOffsets[0].x == 100.0f, c.whole) << c.cheat << c.shift;
    }
}

}  // namespace
