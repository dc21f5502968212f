// The slider alignment (548) on the harness: sliders that follow the pointer's height alone and stop
// exactly at their limits, pieces moved by their factors or turned by pi times kr over a whole
// travel, the level test and the next level laid out at once, levels whose lists differ or that
// have no pieces, the skip through every level, and the empty state text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Motion.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/GoTrueParamsMini.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SliderAlignFixture.h"
#include "world/WorldObject.h"

namespace {

namespace sa = slider_align_fixture;
constexpr int kSliderAlignType = 548;
constexpr float kSliderPi = CGoTrueParamsMini::kPi;

class SliderAlignTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    CGoTrueParamsMini* Make(const sa::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kSliderAlignType, sa::Fixture(layout))) return nullptr;
        harness.frames(45);  // past the input gate
        return dynamic_cast<CGoTrueParamsMini*>(harness.game());
    }
    CWorldObject* Object(const char* name) { return game->FindObject(name); }
    // Held at `from`, moved to `to` in one frame, held there a frame and released (a release frame
    // moves nothing).
    void Drag(engVector from, engVector to) {
        harness.input().MoveTo(from.x, from.y);
        harness.input().Hold(1, true);
        harness.frame();
        harness.input().MoveTo(to.x, to.y);
        harness.frames(2);
        harness.input().Hold(1, false);
        harness.frames(2);
    }
    MiniGameHarness harness;
    CGoTrueParamsMini* game = nullptr;
};

TEST_F(SliderAlignTest, RaisingTheSlidersSolvesLevelAfterLevelAndAShortMoveDoesNot) {
    game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Object("gt_ind1")->GetStateIndex(), 1);
    Drag(sa::kMoveSlider, {sa::kMoveSlider.x, sa::kMoveSlider.y - 96});
    EXPECT_EQ(game->level, 0) << "4 px short of the true place, 3 allowed";
    EXPECT_NEAR(Object("gt_p1")->GetPosition()->y, 204.0f, 1e-3f);
    Drag({sa::kMoveSlider.x, sa::kMoveSlider.y - 96}, {sa::kMoveSlider.x, sa::kMoveSlider.y - 97});
    EXPECT_EQ(game->level, 1);
    EXPECT_EQ(Object("gt_ind1")->GetStateIndex(), 2) << "a level done lights its indicator";
    EXPECT_EQ(*Object("gt_move")->GetPosition(), (engVector{500, 300})) << "the slider back at its place";
    EXPECT_NEAR(Object("gt_p2")->GetRotation(), kSliderPi / 2, 1e-4f);
    Drag(sa::kTurnSlider, {sa::kTurnSlider.x, sa::kTurnSlider.y - 150});
    EXPECT_EQ(game->phase, CGoTrueParamsMini::kFinished);
    EXPECT_TRUE(game->finalMoved);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// The sliders are the game's world objects of their names, listed among its puzzle objects or not.
TEST_F(SliderAlignTest, ASliderNotListedAsAPuzzleObjectStillMovesThePieces) {
    MiniGameFixture fixture = sa::Fixture();
    ASSERT_TRUE(LeaveOutOfBehavior(fixture, "<name>gt_move</name>", ""));
    harness.forgetSavedGame();
    ASSERT_TRUE(harness.make(kSliderAlignType, fixture));
    harness.frames(45);
    game = dynamic_cast<CGoTrueParamsMini*>(harness.game());
    ASSERT_NE(game, nullptr);
    Drag(sa::kMoveSlider, {sa::kMoveSlider.x, sa::kMoveSlider.y - 96});
    EXPECT_NEAR(Object("gt_p1")->GetPosition()->y, 204.0f, 1e-3f);
}

TEST_F(SliderAlignTest, ASliderFollowsOnlyThePointersHeightAndStopsExactlyAtItsLimits) {
    struct Case {
        engVector to;
        float sliderY;  // the slider's top
    };
    for (const Case& c : std::vector<Case>{{{700, 280}, 260},     // x ignored
                                           {{520, 100}, 200},     // past the upper limit
                                           {{520, 220}, 200},     // exactly onto it
                                           {{520, 600}, 450}}) {  // past the lower limit
        sa::Layout layout;
        layout.levels[0].truePlace = {0, 0};  // out of reach: the level stays
        game = Make(layout);
        ASSERT_NE(game, nullptr);
        Drag(sa::kMoveSlider, c.to);
        EXPECT_EQ(*Object("gt_move")->GetPosition(), (engVector{500, c.sliderY})) << c.to.x << "," << c.to.y;
        EXPECT_EQ(Object("gt_p1")->GetPosition()->x, 300.0f) << "a rate of 0 across";
        EXPECT_NEAR(Object("gt_p1")->GetPosition()->y, 300.0f + (c.sliderY - 300.0f), 1e-3f);
    }
}

TEST_F(SliderAlignTest, ARotateSliderTurnsByPiTimesKrOverItsTravelAndEqualLimitsTurnNothing) {
    struct Case {
        std::string factors;
        engVector limits;
        float turn;  // from the upper to the lower limit
    };
    for (const Case& c : std::vector<Case>{{"1x1x1", {150, 450}, kSliderPi},
                                           {"1x0.5x0.5", {150, 450}, kSliderPi / 2},
                                           {"2x2", {150, 450}, kSliderPi},  // too few numbers: 1, 1, 1
                                           {"1x1x1", {300, 300}, 0.0f}}) {
        sa::Layout layout;
        layout.levels[0].pieces = {"gt_p2"};
        layout.levels[0].angles = {"10"};
        layout.levels[0].factors = {c.factors};
        layout.turnLimits = c.limits;
        game = Make(layout);
        ASSERT_NE(game, nullptr);
        // The turning slider up to its upper limit, then down the whole travel.
        Drag(sa::kTurnSlider, {sa::kTurnSlider.x, 0});
        const float before = Object("gt_p2")->GetRotation();
        Drag({sa::kTurnSlider.x, c.limits.x + 20}, {sa::kTurnSlider.x, 700});
        const float turned = NormalizeAngle2Pi(Object("gt_p2")->GetRotation() - before);
        EXPECT_NEAR(turned, c.turn, 1e-3f) << c.factors << " " << c.limits.x;
    }
}

TEST_F(SliderAlignTest, UnequalListsKeepThePiecesBeforeAndALevelWithoutPiecesPassesAtTheFirstDrag) {
    sa::Layout layout;
    layout.levels[1].angles = {};  // differs from the other lists
    layout.levels.push_back({"", {}, {}, {}, {}, {0, 0}, {0, 0}});
    game = Make(layout);
    ASSERT_NE(game, nullptr);
    Drag(sa::kMoveSlider, {sa::kMoveSlider.x, sa::kMoveSlider.y - 100});
    ASSERT_EQ(game->level, 1);
    ASSERT_EQ(game->pieces.size(), 1u);
    EXPECT_EQ(game->pieces[0]->object, Object("gt_p1")) << "level 1's piece stays";
    // gt_p1 stands on the true place already: the first dragging frame passes level 2, and the
    // third level (no pieces) at the next.
    harness.input().MoveTo(sa::kTurnSlider.x, sa::kTurnSlider.y);
    harness.input().Hold(1, true);
    harness.frame();
    harness.input().MoveTo(sa::kTurnSlider.x, sa::kTurnSlider.y + 1);
    harness.frame();
    EXPECT_EQ(game->level, 2);
    harness.input().Hold(1, false);
    harness.frame();
    PressFrame(harness, sa::kTurnSlider.x, sa::kTurnSlider.y);
    harness.input().Hold(1, true);
    harness.frame();
    EXPECT_EQ(game->phase, CGoTrueParamsMini::kFinished);
    harness.input().Hold(1, false);
}

TEST_F(SliderAlignTest, TheSkipPlaysEveryLevelInTurnEvenOneWithoutPieces) {
    sa::Layout layout;
    layout.levels.insert(layout.levels.begin() + 1, sa::Level{"", {}, {}, {}, {}, {0, 0}, {0, 0}});
    game = Make(layout);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->SaveState(), "<?xml version=\"1.0\"?>\n<Serialize>\n\t<eng_vec_array size=\"0\" />\n</Serialize>\n");
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->phase, CGoTrueParamsMini::kSkipping);
    harness.frames(10);  // 100 ms
    EXPECT_NEAR(Object("gt_p1")->GetPosition()->y, 200.0f, 1e-3f) << "level 1 glided to its true place";
    int frames = 0;
    while (harness.game() == game && game->phase != CGoTrueParamsMini::kFinished && frames < 200) harness.frame(), ++frames;
    ASSERT_EQ(harness.game(), game);
    EXPECT_EQ(game->phase, CGoTrueParamsMini::kFinished);
    EXPECT_NEAR(NormalizeAngle2Pi(Object("gt_p2")->GetRotation()), 0.0f, 1e-3f);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

}  // namespace
