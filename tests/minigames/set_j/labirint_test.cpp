// The token walked along the right path of nodes (101) on the harness: the reach at exactly
// "max_count" and one past it, the glide at a known time and at "step" x 333 units a second (1 when
// "step" is 0), the wrong step that goes home and opens the dialog, the indicator that hands the
// token its next step, the goal reached only exactly, the positions in the state text and the reach
// look drawn on the nodes in reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "gui/XDialog.h"
#include "minigames/set_j/Labirint.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/LabirintFixture.h"

namespace {

using PathLayout = labirint_fixture::Layout;
constexpr int kPathType = 101;
// Indexes into Sprites_Desc_States. The fixture lists the four nodes, then the token, then the
// indicator, and the saved state text follows the same order, so a change to the fixture's order
// has to be made here too.
constexpr size_t kNodeA = 0, kNodeB = 1, kNodeC = 2, kNodeD = 3, kPathToken = 4, kPathIndicator = 5;

class LabirintTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    CLabirint* Make(const PathLayout& layout = {}, int frames = 30) {
        // The game lives in the harness, so the raw pointer is cleared before the harness goes. If
        // make then fails, game stays null instead of pointing at a destroyed object.
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kPathType, labirint_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CLabirint*>(harness->game());
        harness->move(100, 700);
        if (frames > 0) harness->frames(frames);
        return game;
    }
    TSpriteStates& At(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    // A click on the node, the pointer then away, and `frames` frames.
    void Step(size_t node, int frames = 30) {
        // The default 30 frames are half a second, enough for a step between neighbours: at a
        // "step" of 1, 100 units at 333 a second take about 0.3 s, or 19 frames. Fewer frames
        // catch the token under way.
        const engVector at = labirint_fixture::NodeOnScreen(At(node).position);
        harness->click(at.x, at.y);
        harness->move(100, 700);
        harness->frames(frames);
    }
    bool DialogShown() {
        auto* shown = dynamic_cast<CXDialog*>(game->m_pDialog);
        return shown && shown->IsVisible();
    }
    std::vector<engVector> Corners(Sprite* picture) { return SpriteQuadCorners(*harness, picture); }
    // The pointers are compared first: once the harness holds another game or none, the old
    // pointer may dangle, and completeFlag must not be read through it.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CLabirint* game = nullptr;
};

TEST_F(LabirintTest, ANodeExactlyMaxCountAwayIsInReachAndOneFartherOnlyPlaysItsSound) {
    for (int reach : {100, 99}) {
        SCOPED_TRACE(reach);
        PathLayout layout;
        layout.reach = reach;
        ASSERT_TRUE(Make(layout));
        const bool near = reach == 100;
        EXPECT_EQ(At(kNodeB).m_nImage, near ? CLabirint::kImageNear : CLabirint::kImageNormal);
        EXPECT_EQ(At(kNodeC).m_nImage, CLabirint::kImageNormal) << "200 away";
        // Two frames leave the token short of B, since at a "step" of 1 a frame covers 333 / 60 =
        // 5.55 of the 100 units, so the moving state can still be seen. The press sound plays in
        // both cases, in reach or not.
        Step(kNodeB, 2);
        EXPECT_EQ(CountSound(*harness, "lab_press"), 1);
        EXPECT_EQ(game->m_nGameState, near ? CLabirint::kStateMoving : CLabirint::kStateIdle);
        harness->frames(30);
        EXPECT_EQ(At(kPathToken).position, near ? (engVector{100, 0}) : (engVector{0, 0}));
    }
}

TEST_F(LabirintTest, TheRightPathWinsAndTheIndicatorHandsTheTokenItsNextStep) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(At(kPathIndicator).m_nImage, 1) << "node A's need_state";
    const engVector b = labirint_fixture::NodeOnScreen(At(kNodeB).position);
    harness->click(b.x, b.y);
    harness->move(100, 700);
    harness->frames(3);
    EXPECT_EQ(At(kPathToken).m_nImage, CLabirint::kImageNear) << "the moving look";
    EXPECT_GT(At(kPathToken).position.x, 0.0f);
    EXPECT_LT(At(kPathToken).position.x, 30.0f);
    EXPECT_GE(CountSound(*harness, "lab_walk"), 1);
    // At a "step" of 1 these frames would carry the token past 100 (23 x 5.55 is about 127), so
    // the exact position below shows that the arrival sets it onto the node instead of
    // overshooting.
    harness->frames(20);
    EXPECT_EQ(At(kPathToken).position, (engVector{100, 0}));
    EXPECT_EQ(CountSound(*harness, "lab_stop"), 1);
    EXPECT_EQ(At(kPathToken).icon_position, (engVector{200, 0})) << "node B's next step";
    EXPECT_EQ(At(kPathIndicator).m_nImage, 2);
    EXPECT_EQ(At(kNodeC).m_nImage, CLabirint::kImageNear);
    EXPECT_FALSE(Completed());
    Step(kNodeC);
    EXPECT_TRUE(Completed());
}

TEST_F(LabirintTest, TheTokenGlidesAtStepTimes333UnitsASecondAndAStepOfNoneIsOne) {
    struct Case {
        float step;
        float unitsASecond;
    };
    for (const Case& c : {Case{1, 333}, Case{2.5f, 832.5f}, Case{0, 333}}) {
        SCOPED_TRACE(c.step);
        PathLayout layout;
        layout.step = c.step;
        ASSERT_TRUE(Make(layout));
        Step(kNodeB, 1);
        ASSERT_EQ(game->m_nGameState, CLabirint::kStateMoving);
        // The speed is measured between two points of the glide, so the frames spent on the click
        // do not count. At step 2.5 the two frames cover 832.5 x 2 / 60 = 27.75 units, at step 0
        // or 1 they cover 11.1.
        const float from = At(kPathToken).position.x;
        harness->frames(2);
        EXPECT_NEAR(At(kPathToken).position.x - from, c.unitsASecond * 2 / 60, 0.05f) << "two frames of 1/60 s";
    }
}

TEST_F(LabirintTest, AWrongStepGoesHomeOpensTheDialogAndRefreshesTheNodes) {
    ASSERT_TRUE(Make());
    Step(kNodeB);
    // A lies at the token's home, so the position alone could not tell a plain walk to A from a
    // wrong step; the dialog does.
    Step(kNodeA);  // node B names C
    EXPECT_EQ(At(kPathToken).position, (engVector{0, 0})) << "home";
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(At(kNodeD).m_nImage, CLabirint::kImageNear) << "the reach around home again";
    // C was in reach from B, 100 away, but lies 200 from home, so its plain look shows that the
    // nodes were worked out again after the return.
    EXPECT_EQ(At(kNodeC).m_nImage, CLabirint::kImageNormal);

    // Without a dialog name the token only goes home.
    PathLayout quiet;
    quiet.dialog.clear();
    ASSERT_TRUE(Make(quiet));
    Step(kNodeD);
    EXPECT_EQ(At(kPathToken).position, (engVector{0, 0}));
    EXPECT_EQ(game->m_pDialog, nullptr);
}

TEST_F(LabirintTest, WithoutAnIndicatorTheDescriptionsNextStepStaysTheWay) {
    PathLayout layout;
    layout.indicator = false;
    ASSERT_TRUE(Make(layout));
    Step(kNodeB);
    EXPECT_EQ(At(kPathToken).position, (engVector{100, 0})) << "the description's icon_position";
    EXPECT_EQ(At(kPathToken).icon_position, (engVector{100, 0}));
    // With no indicator, reaching B does not move icon_position on, so B's own place is still the
    // next step and C is a wrong one.
    Step(kNodeC);
    EXPECT_EQ(At(kPathToken).position, (engVector{0, 0})) << "C is not the way the token keeps";
    EXPECT_FALSE(Completed());
}

TEST_F(LabirintTest, TheGoalCountsOnlyWhenReachedExactly) {
    PathLayout layout;
    // The goal lies half a unit from C, where the right path ends. The token comes to rest at
    // (200, 0) itself, and a comparison that allowed 0.5 or more would win here.
    layout.goal = {200, 0.5f};
    ASSERT_TRUE(Make(layout));
    Step(kNodeB);
    Step(kNodeC);
    EXPECT_EQ(At(kPathToken).position, (engVector{200, 0}));
    EXPECT_FALSE(Completed());
}

TEST_F(LabirintTest, TheStateTextKeepsEveryPositionAndARestoreRefreshesTheNodes) {
    ASSERT_TRUE(Make());
    Step(kNodeB);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"6\">" + PointXml("0", "0") + PointXml("100", "0") +
                                       PointXml("200", "0") + PointXml("0", "100") + PointXml("100", "0") +
                                       PointXml("0", "-60") + "</eng_vec_array></Serialize>");
    // A fresh game has its token at home, so the place at B below comes from the text. The text
    // holds positions alone, which means the reach look and the indicator's image have to be
    // worked out again from where the token lies.
    ASSERT_TRUE(Make());
    ASSERT_TRUE(game->LoadState(text->c_str()));
    EXPECT_EQ(At(kPathToken).position, (engVector{100, 0}));
    EXPECT_EQ(At(kNodeC).m_nImage, CLabirint::kImageNear);
    EXPECT_EQ(At(kPathIndicator).m_nImage, 2);
    EXPECT_FALSE(game->LoadState("not xml"));
    game->Reset();
    EXPECT_EQ(At(kPathToken).position, (engVector{0, 0}));
    EXPECT_EQ(At(kNodeC).m_nImage, CLabirint::kImageNormal);
}

TEST_F(LabirintTest, TheReachLookIsDrawnOnTheNodesInReach) {
    ASSERT_TRUE(Make());
    // The nodes share this picture, so asking for B's finds it wherever it is drawn. The corners
    // are the node positions moved by (300, 200); C in reach would add (500, 200).
    Sprite* near = At(kNodeB).m_vImages[TSpriteStates::kStatesList].at(3);
    ASSERT_TRUE(near);
    harness->frame();
    std::vector<engVector> drawn = Corners(near);
    std::sort(drawn.begin(), drawn.end(), [](const engVector& a, const engVector& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    EXPECT_EQ(drawn, (std::vector<engVector>{{300, 200}, {300, 300}, {400, 200}})) << "A, D and B; not C";
}

}  // namespace

namespace {

TEST_F(LabirintTest, AStepEndingInItsFirstFramePlaysTheWalkingSoundThenTheArrival) {
    PathLayout layout;
    layout.step = 100;  // 33300 units a second: node B, 100 away, is reached in the frame of the click
    ASSERT_TRUE(Make(layout));
    // One frame could cover 33300 / 60 = 555 units, yet the token is held at B's 100. The second
    // frame shows that neither sound is repeated after the arrival.
    Step(kNodeB, 2);
    EXPECT_EQ(At(kPathToken).position, (engVector{100, 0}));
    EXPECT_EQ(CountSound(*harness, "lab_walk"), 1) << "the move plays its sound in every frame, the last one too";
    EXPECT_EQ(CountSound(*harness, "lab_stop"), 1);
}

}  // namespace
