// Snakes dragged into the goal area (361) on the harness: the step on the dominant axis and its
// bound, the reversal, the own body and the other snakes, the body turning round the area's edge by
// head and by tail, the win on release, the missing pictures, the skip, the state text and a reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_b/DraggedSnakes.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kSnakesType = 361;
constexpr int kSnakeGateFrames = 45;
const char* const kSnakeNames[] = {"seg_a1", "seg_a2", "seg_a3", "seg_b1", "seg_b2"};

struct SnakeLayout {
    std::vector<engVector> a = {{560, 300}, {580, 300}, {600, 300}};
    std::vector<engVector> b = {{560, 400}, {580, 400}};
    std::string factor = "60";
    std::string area = "snake_area";
};

// The contract fixture with the snakes at other places, another factor or area.
MiniGameFixture SnakeFixture(const SnakeLayout& layout) {
    MiniGameFixture f = *FindContractFixture(kSnakesType);
    ParamGroup add{"AddParams"}, a{"Snake"}, b{"Snake"};
    add.Text("value", layout.factor).Text("value2", layout.area);
    a.Text("value2", "goal");
    a.actions = {"seg_a1", "seg_a2", "seg_a3"};
    a.points = layout.a;
    b.actions = {"seg_b1", "seg_b2"};
    b.points = layout.b;
    f.File(set_fixtures::kBehaviorPath,
           set_fixtures::GateBehavior({"snake_area", "seg_a1", "seg_a2", "seg_a3", "seg_b1", "seg_b2"}, {add, a, b}));
    return f;
}

// The area's playing state with other extra elements.
void SnakeAreaState(MiniGameFixture& f, const std::string& extra) {
    f.Object("snake_area",
             MiniGameFixture::State("spt_snake_area", "Wait") + MiniGameFixture::State("spt_snake_area", "Wait", extra),
             1000, "<decorate>1</decorate>");
}

CSnakes* SnakeGame(MiniGameHarness& harness) { return dynamic_cast<CSnakes*>(harness.game()); }

engVector SnakeAt(CSnakes& game, size_t snake, size_t segment) {
    return *game.snakes[snake].segments[segment]->GetPosition();
}

// Grabs at the segment's middle, moves the pointer by `by` in `moves` equal moves, releases (the
// harness's drag releases one more such move away, which moves nothing).
void SnakeDrag(MiniGameHarness& harness, engVector segment, engVector by, int moves) {
    const engVector from = segment + engVector{10, 10};
    harness.drag(from, from + by * (static_cast<float>(moves + 1) / static_cast<float>(moves)), moves);
}

// Presses at the segment's middle, moves the held pointer by each offset in turn, releases.
void SnakeHeldMoves(MiniGameHarness& harness, engVector segment, const std::vector<engVector>& moves) {
    HarnessInput& input = harness.input();
    engVector at = segment + engVector{10, 10};
    input.MoveTo(at.x, at.y);
    input.Hold(1, true);
    harness.frame();
    for (const engVector& by : moves) {
        at = at + by;
        input.MoveTo(at.x, at.y);
        harness.frame();
    }
    input.Hold(1, false);
    harness.frame();
}

int SnakeLogLines(const MiniGameHarness& harness, const std::string& part) {
    int count = 0;
    for (const std::string& line : harness.log()) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

class DraggedSnakesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
    // The game made from the layout, past the input gate.
    CSnakes* Make(MiniGameHarness& harness, const MiniGameFixture& f) {
        if (!harness.make(kSnakesType, f)) return nullptr;
        harness.frames(kSnakeGateFrames);
        return SnakeGame(harness);
    }
};

TEST_F(DraggedSnakesTest, AStepFollowsTheDominantAxisAtMostFiveUnits) {
    struct Case {
        engVector pointer;
        std::string factor;
        engVector moved;
    };
    // One move of the pointer while the head is held; factor 60 turns a unit a frame into one unit.
    const Case cases[] = {
        {{-3, 0}, "60", {-3, 0}},  {{-5, 0}, "60", {-5, 0}},  {{-6, 0}, "60", {-5, 0}},
        {{-100, 0}, "60", {-5, 0}}, {{-10, 4}, "60", {-5, 0}}, {{-4, -4}, "60", {-4, 0}},
        {{3, -7}, "60", {0, -5}},  {{-8, 0}, "30", {-4, 0}},  {{-8, 0}, "0", {0, 0}},
    };
    for (const Case& c : cases) {
        SnakeLayout layout;
        layout.factor = c.factor;
        MiniGameHarness harness;
        CSnakes* game = Make(harness, SnakeFixture(layout));
        ASSERT_NE(game, nullptr);
        SnakeDrag(harness, layout.a[0], c.pointer, 1);
        const engVector moved = SnakeAt(*game, 0, 0) - layout.a[0];
        EXPECT_NEAR(moved.x, c.moved.x, 0.01f) << c.pointer.x << "," << c.pointer.y << " factor " << c.factor;
        EXPECT_NEAR(moved.y, c.moved.y, 0.01f) << c.pointer.x << "," << c.pointer.y << " factor " << c.factor;
        // Straight inside the area the body goes the same way.
        const engVector tail = SnakeAt(*game, 0, 2) - layout.a[2];
        EXPECT_NEAR(tail.x, c.moved.x, 0.01f);
        EXPECT_NEAR(tail.y, c.moved.y, 0.01f);
    }
}

TEST_F(DraggedSnakesTest, AReversalStopsTheDragUntilTheSnakeIsGrabbedAgain) {
    SnakeLayout layout;
    MiniGameHarness harness;
    CSnakes* game = Make(harness, SnakeFixture(layout));
    ASSERT_NE(game, nullptr);
    // Up three times, then down twice and up once more in the same drag: down is refused, up goes on.
    SnakeHeldMoves(harness, layout.a[0], {{0, -5}, {0, -5}, {0, -5}, {0, 5}, {0, 5}, {0, -5}});
    EXPECT_EQ(SnakeAt(*game, 0, 0), (engVector{560, 280}));
    EXPECT_EQ(SnakeAt(*game, 0, 2), (engVector{600, 280}));
    // Grabbed again, down is a new drag.
    SnakeHeldMoves(harness, SnakeAt(*game, 0, 0), {{0, 5}, {0, 5}});
    EXPECT_EQ(SnakeAt(*game, 0, 0), (engVector{560, 290}));
    // The release emptied the drag history.
    EXPECT_TRUE(game->snakes[0].history.empty());
}

TEST_F(DraggedSnakesTest, TheOwnBodyAndOtherSnakesBlockTheHead) {
    struct Case {
        const char* what;
        engVector b0;
        engVector pointer;
        bool moves;
    };
    // The head at (560, 300), its body to the right along the row.
    const Case cases[] = {
        {"into the own body", {560, 400}, {5, 0}, false},
        {"away from the own body", {560, 400}, {-5, 0}, true},
        {"into the other snake below", {560, 321}, {0, 5}, false},
        {"touching the other snake's edge is no overlap", {560, 325}, {0, 5}, true},
    };
    for (const Case& c : cases) {
        SnakeLayout layout;
        layout.b = {c.b0, c.b0 + engVector{20, 0}};
        MiniGameHarness harness;
        CSnakes* game = Make(harness, SnakeFixture(layout));
        ASSERT_NE(game, nullptr);
        SnakeDrag(harness, layout.a[0], c.pointer, 1);
        EXPECT_EQ(SnakeAt(*game, 0, 0) != layout.a[0], c.moves) << c.what;
    }
}

TEST_F(DraggedSnakesTest, ABodySegmentOutsideTheAreaTurnsTowardItsNeighbour) {
    struct Case {
        const char* what;
        size_t grabbed;  // 0 the head, 2 the tail
        std::vector<engVector> a;
    };
    // The last segment handled lies left of the area (x 300): going up it would leave it, so it
    // turns toward its neighbour (right) instead.
    const Case cases[] = {
        {"dragged by the head", 0, {{320, 300}, {300, 300}, {280, 300}}},
        {"dragged by the tail, the head last", 2, {{280, 300}, {300, 300}, {320, 300}}},
    };
    for (const Case& c : cases) {
        SnakeLayout layout;
        layout.a = c.a;
        MiniGameHarness harness;
        CSnakes* game = Make(harness, SnakeFixture(layout));
        ASSERT_NE(game, nullptr);
        SnakeDrag(harness, c.a[c.grabbed], {0, -5}, 1);
        const size_t outside = 2 - c.grabbed;
        EXPECT_EQ(SnakeAt(*game, 0, c.grabbed), (c.a[c.grabbed] + engVector{0, -5})) << c.what;
        EXPECT_EQ(SnakeAt(*game, 0, 1), (c.a[1] + engVector{0, -5})) << c.what;
        EXPECT_EQ(SnakeAt(*game, 0, outside), (c.a[outside] + engVector{5, 0})) << c.what;
    }
}

TEST_F(DraggedSnakesTest, ACorneredSegmentSnapsOntoItsNeighboursRowWithinFour) {
    // The head goes up; the middle segment, left of the area, turns right toward the head. The tail,
    // farther left, can go neither right nor up toward its neighbour: it turns right once more
    // without a test, and onto its neighbour's row when it lies within 4 of it.
    struct Case {
        float tailY;
        float endY;
    };
    const Case cases[] = {{282, 280}, {283.5f, 280}, {284, 284}, {278, 280}};
    for (const Case& c : cases) {
        SnakeLayout layout;
        layout.a = {{300, 260}, {279, 280}, {259, c.tailY}};
        MiniGameHarness harness;
        CSnakes* game = Make(harness, SnakeFixture(layout));
        ASSERT_NE(game, nullptr);
        SnakeDrag(harness, layout.a[0], {0, -5}, 1);
        EXPECT_EQ(SnakeAt(*game, 0, 0), (engVector{300, 255}));
        EXPECT_EQ(SnakeAt(*game, 0, 1), (engVector{284, 280}));
        EXPECT_EQ(SnakeAt(*game, 0, 2), (engVector{264, c.endY})) << "tail at y " << c.tailY;
    }
}

TEST_F(DraggedSnakesTest, TheWinComesOnReleaseWithEveryGoalSegmentOnTheGoal) {
    SnakeLayout layout;
    MiniGameHarness harness;
    CSnakes* game = Make(harness, SnakeFixture(layout));
    ASSERT_NE(game, nullptr);
    // 40 moves of 5: the tail stops at x 400, just right of the goal part (x 300 to 400).
    SnakeDrag(harness, layout.a[0], {-200, 0}, 40);
    ASSERT_EQ(SnakeAt(*game, 0, 2), (engVector{400, 300}));
    EXPECT_FALSE(game->solved) << "all but one segment on the goal";
    EXPECT_EQ(game->phase, CSnakes::kWaiting);
    SnakeDrag(harness, SnakeAt(*game, 0, 0), {-5, 0}, 1);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CSnakes::kSolved);
    EXPECT_GE(FramesUntilClosed(harness), 0) << "the solved game closes";
    EXPECT_EQ(CountSound(harness, "finish_mini"), 1);
}

TEST_F(DraggedSnakesTest, MissingPicturesAreLoggedAndGuarded) {
    {
        // Without the mask every place is allowed: the head goes above the area.
        SnakeLayout layout;
        layout.a = {{560, 200}, {580, 200}, {600, 200}};
        MiniGameFixture f = SnakeFixture(layout);
        SnakeAreaState(f, "<sprite_drag>spt_snake_goal</sprite_drag>");
        MiniGameHarness harness;
        CSnakes* game = Make(harness, f);
        ASSERT_NE(game, nullptr);
        SnakeDrag(harness, layout.a[0], {0, -40}, 8);
        EXPECT_EQ(SnakeAt(*game, 0, 0), (engVector{560, 160}));
        EXPECT_EQ(SnakeLogLines(harness, "no \"mask_sprite\""), 1);
    }
    {
        // Without the goal part the game cannot be won.
        MiniGameFixture f = SnakeFixture({});
        SnakeAreaState(f, "<mask_sprite>spt_snake_area</mask_sprite>");
        MiniGameHarness harness;
        CSnakes* game = Make(harness, f);
        ASSERT_NE(game, nullptr);
        SnakeDrag(harness, {560, 300}, {-250, 0}, 50);
        EXPECT_EQ(SnakeAt(*game, 0, 2), (engVector{350, 300}));
        EXPECT_FALSE(game->solved);
        EXPECT_EQ(SnakeLogLines(harness, "no \"sprite_drag\""), 1);
    }
    {
        // A segment without a mask is tested with its sprite; one without any picture overlaps
        // nothing: the goal snake can never lie on the goal.
        MiniGameFixture f = SnakeFixture({});
        f.Object("seg_a3", MiniGameFixture::State("spt_segment", "Wait") + MiniGameFixture::State("spt_segment", "Wait"),
                 1100, "<decorate>1</decorate>");
        f.Object("seg_a2", MiniGameFixture::State("spt_segment", "Wait") + MiniGameFixture::State("", "Wait"), 1100,
                 "<decorate>1</decorate>");
        MiniGameHarness harness;
        CSnakes* game = Make(harness, f);
        ASSERT_NE(game, nullptr);
        EXPECT_NE(CSnakes::SegmentBodyPicture(game->snakes[0].segments[2]), nullptr);
        EXPECT_EQ(CSnakes::SegmentBodyPicture(game->snakes[0].segments[1]), nullptr);
        EXPECT_EQ(SnakeLogLines(harness, "segment \"seg_a2\" has neither"), 1);
        EXPECT_EQ(SnakeLogLines(harness, "seg_a3"), 0);
        SnakeDrag(harness, {560, 300}, {-250, 0}, 50);
        EXPECT_FALSE(game->solved);
    }
    {
        // Without the area object nothing bounds the snakes and nothing wins.
        SnakeLayout layout;
        layout.area = "no_such_area";
        MiniGameHarness harness;
        CSnakes* game = Make(harness, SnakeFixture(layout));
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(SnakeLogLines(harness, "no area object"), 1);
        SnakeDrag(harness, {560, 300}, {0, -200}, 40);
        EXPECT_EQ(SnakeAt(*game, 0, 0), (engVector{560, 100}));
        EXPECT_FALSE(game->solved);
    }
}

TEST_F(DraggedSnakesTest, SkipEndsTheGame) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kSnakesType, SnakeFixture({})), nullptr);
    harness.frames(2);
    EXPECT_GE(harness.skip(), 0);
    EXPECT_GE(FramesUntilClosed(harness), 0);
    EXPECT_EQ(CountSound(harness, "finish_mini"), 1);
}

TEST_F(DraggedSnakesTest, StateTextIsTheEmptyOneAndAResetPutsTheSnakesBack) {
    SnakeLayout layout;
    MiniGameHarness harness;
    CSnakes* game = Make(harness, SnakeFixture(layout));
    ASSERT_NE(game, nullptr);
    SnakeDrag(harness, layout.a[0], {-20, 0}, 4);
    ASSERT_NE(SnakeAt(*game, 0, 0), layout.a[0]);
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(RawStateText(saved.texts[2]), kEmptyPointsText);
    ASSERT_NE(harness.restore(saved), nullptr);
    EXPECT_EQ(harness.save(), saved);
    harness.frame();
    game = SnakeGame(harness);
    ASSERT_NE(game, nullptr);
    game->RequestReset();
    harness.frame();
    game = SnakeGame(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(SnakeAt(*game, 0, 0), layout.a[0]);
    EXPECT_EQ(game->phase, CSnakes::kWaiting);
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 560, 300, 580, 320)) << "the head drawn at its place";
}

}  // namespace
