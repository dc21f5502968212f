// The objects found again in order (309) on the harness: the grow, show and shrink cycle at a known
// time, a wrong click showing every object again, hidden objects clicked where they lie, found ones
// keeping scale 1 and image 3, the list entries drawn, the turning variant, the reset and the state
// text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_e/FindPair2.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/FindPairFixture.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

using PairLayout = find_pair_fixture::Layout;
using find_pair_fixture::ObjectOnScreen;
constexpr int kPairType = 309;

// The helpers use the game pointer unchecked, so a test has to assert the result of Make or
// MakeGame before it calls them.
class FindPairTest : public SetEGameTest<CFindPair2> {
protected:
    CFindPair2* Make(const PairLayout& layout = {}) {
        if (!MakeGame(kPairType, find_pair_fixture::Fixture(layout))) return nullptr;
        UntilGateOpen();
        return game;
    }
    // Ids count from 1 and the list from 0, so the objects must stay the first entries, in id
    // order. Id 0 would wrap to a huge index, which at() refuses.
    TSpriteStates& Object(int id) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(id - 1)); }
    // The press goes to the place the fixture gives, whether or not the object is visible there or
    // has since been carried elsewhere. Afterwards the pointer leaves the board so that it rests
    // on nothing.
    void Click(int id) {
        const engVector at = ObjectOnScreen(id);
        PressFrame(*harness, at.x, at.y);
        harness->move(100, 700);
    }
    // Frames until the game waits for a click (at most 240); -1 when it never does.
    int UntilWaiting() {
        for (int i = 0; i < 240; ++i) {
            // Compared before the state is read, because a closed game must not be reached through
            // the old pointer.
            if (harness->game() != game) return -1;
            if (game->m_nState == CFindPair2::kWaiting) return i;
            harness->frame();
        }
        return -1;
    }
};

TEST_F(FindPairTest, ObjectsGrowShowAndShrinkAndTheSoughtOnesFoundInOrderSolve) {
    PairLayout layout;
    layout.growth = 1.0f;  // a second to grow
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->m_nTargetId, 1);
    EXPECT_EQ(game->m_nState, CFindPair2::kGrowing);
    harness->frames(30);  // half a second of growth
    // 30 frames of 1/60 s at a speed of 1 give 0.5; the tolerance of 0.1 is worth six frames of
    // growth.
    EXPECT_NEAR(Object(2).m_fScale, 0.5f, 0.1f);
    EXPECT_EQ(game->m_nState, CFindPair2::kGrowing);
    ASSERT_GE(UntilWaiting(), 0);
    // Compared exactly: the shrink has to end on 0 itself, not on a small remainder.
    EXPECT_EQ(Object(1).m_fScale, 0.0f) << "hidden again";
    Click(1);
    ASSERT_EQ(harness->game(), game) << "the game is still open";
    EXPECT_EQ(Object(1).m_fScale, 1.0f);
    // "paint" 1 marks a found object; a wrong click leaves it at 0 and the reset clears it.
    EXPECT_EQ(Object(1).paint, 1);
    EXPECT_EQ(Object(1).m_nImage, CFindPair2::kImageFound);
    EXPECT_EQ(game->m_nTargetId, 2);
    EXPECT_EQ(game->m_nState, CFindPair2::kGrowing) << "every click shows the rest again";
    ASSERT_GE(UntilWaiting(), 0);
    EXPECT_EQ(Object(1).m_fScale, 1.0f) << "a found object keeps its scale";
    EXPECT_EQ(Object(1).m_nImage, CFindPair2::kImageFound);
    Click(2);
    ASSERT_GE(UntilWaiting(), 0);
    Click(3);
    // The last find ends the cycle at once, where the two before it went back to kGrowing, so
    // UntilWaiting would return -1 here.
    EXPECT_EQ(game->m_nState, CFindPair2::kSolved);
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(FindPairTest, AWrongClickShowsAllAgainAndChangesNothingElse) {
    ASSERT_TRUE(Make());
    ASSERT_GE(UntilWaiting(), 0);
    Click(2);
    EXPECT_EQ(game->m_nState, CFindPair2::kGrowing);
    EXPECT_EQ(game->m_nTargetId, 1);
    // The index is the place in the list of sought objects, from 0, while the target id names the
    // object itself. They part ways in a list such as {2, 1, 3}.
    EXPECT_EQ(game->m_nTargetIndex, 0);
    EXPECT_EQ(Object(2).paint, 0);
    ASSERT_GE(UntilWaiting(), 0);
    EXPECT_EQ(Object(2).m_fScale, 0.0f);
    // A click while the objects show is not heard.
    Click(2);
    harness->frame();
    // Object 1 is the one sought, so an index still at 0 afterwards proves that the click was
    // dropped.
    Click(1);
    EXPECT_EQ(game->m_nTargetIndex, 0);
}

TEST_F(FindPairTest, TheListShowsTheSoughtEntryAndKeepsTheFoundOnes) {
    ASSERT_TRUE(Make());
    ASSERT_GE(UntilWaiting(), 0);
    std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    // Entries are 20 by 10 and lie 20 apart: the first at y 100, the second at y 120.
    EXPECT_TRUE(DrawnQuadAt(draws, 600, 100, 620, 110)) << "entry 1 sought";
    EXPECT_FALSE(DrawnQuadAt(draws, 600, 120, 620, 130)) << "entry 2 not yet";
    Click(1);
    ASSERT_GE(UntilWaiting(), 0);
    draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 600, 100, 620, 110)) << "entry 1 found stays";
    EXPECT_TRUE(DrawnQuadAt(draws, 600, 120, 620, 130)) << "entry 2 sought";
    // The full 30 by 30 quad is looked for, so an object drawn at a smaller scale would not pass.
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 220, 330, 250)) << "the found object at scale 1";
    EXPECT_FALSE(DrawnQuadAt(draws, 360, 220, 390, 250)) << "the hidden one is not";
}

TEST_F(FindPairTest, NoGrowthSpeedShowsAtOnceAndTheResetHidesTheFoundOnes) {
    PairLayout layout;
    layout.growth = 0.0f;
    ASSERT_TRUE(Make(layout));
    harness->frame();
    EXPECT_EQ(game->m_nState, CFindPair2::kShown);
    // Exactly one line, so the message must not come again with every frame.
    EXPECT_EQ(LogLinesWith("no speed"), 1);
    ASSERT_GE(UntilWaiting(), 0);
    Click(1);
    game->Reset();
    EXPECT_EQ(Object(1).paint, 0);
    EXPECT_EQ(Object(1).m_fScale, 0.0f);
    EXPECT_EQ(Object(1).m_nImage, CFindPair2::kImageNormal);
    EXPECT_EQ(game->m_nTargetId, 1);
    EXPECT_EQ(game->m_nTargetIndex, 0);
    // The two fallbacks differ, so the line fails when there is no state at all as well as when
    // two saves differ.
    EXPECT_EQ(game->SaveState().value_or(""), game->SaveState().value_or("x"));
    EXPECT_TRUE(game->LoadState(game->SaveState()->c_str()));
    EXPECT_FALSE(game->LoadState("<not a state"));
    EXPECT_FALSE(game->LoadState(""));
}

TEST_F(FindPairTest, InTheTurningVariantTheHoldersSwapAnglesAndCarryTheirObjects) {
    PairLayout layout;
    // Object 2 comes first, so the click on it is a find, and object 1 is the next target after
    // the turn.
    layout.sought = {2, 1, 3};
    TWordsDesc description = find_pair_fixture::Description(layout);
    description.CheckButtonNeed = true;
    description.Sprites_Desc_States[1].brush = 3;  // object 2's partner is object 3
    // The holders lie 40 below their objects, found by their "paint" (the object's "id").
    for (int paint : {2, 3}) {
        TSpriteStates holder;
        // Ids 12 and 13 keep clear of the objects' 1 to 3. Appended behind the three objects, the
        // holders take the indices 3 and 4 used below.
        holder.id = 10 + paint;
        holder.paint = paint;
        holder.position = find_pair_fixture::ObjectCorner(paint) + engVector{0, 40};
        description.Sprites_Desc_States.push_back(holder);
    }
    ASSERT_TRUE(MakeGame(kPairType, template_fixture::Describe(description)));
    UntilGateOpen();
    // With equal angles a swap could not be seen. Set after the set-up, the 1 also gives the reset
    // something to undo.
    game->words.Sprites_Desc_States[4].m_fAngle = 1.0f;  // turned away from the set-up's 0
    ASSERT_GE(UntilWaiting(), 0);
    Click(2);
    EXPECT_EQ(game->m_nState, CFindPair2::kTurning);
    int frames = 0;
    while (game->m_nState == CFindPair2::kTurning && frames < 400) {
        harness->frame();
        ++frames;
    }
    EXPECT_LT(frames, 400);
    const TSpriteStates& holderA = game->words.Sprites_Desc_States[3];
    const TSpriteStates& holderB = game->words.Sprites_Desc_States[4];
    EXPECT_NEAR(holderA.m_fAngle, 1.0f, 1e-3f) << "the angles swapped";
    EXPECT_NEAR(holderB.m_fAngle, 0.0f, 1e-3f);
    // The offset starts as (0, -40). Turned by 1 radian it keeps its length of 40, but about 33.7
    // of it now lies along x.
    const engVector carried = Object(2).position - holderA.position;
    EXPECT_NEAR(std::sqrt(carried.x * carried.x + carried.y * carried.y), 40.0f, 0.01f) << "kept at its distance";
    EXPECT_GT(std::fabs(carried.x), 1.0f) << "turned about the holder";
    EXPECT_EQ(CountSound(*harness, "fp_turned"), 1);
    EXPECT_GE(CountSound(*harness, "fp_turn"), 1);
    // Read right after the loop, so the turn leads straight back to waiting without a new growth.
    EXPECT_EQ(game->m_nState, CFindPair2::kWaiting);
    EXPECT_EQ(game->m_nTargetId, 1);
    game->Reset();
    EXPECT_NEAR(holderA.m_fAngle, 0.0f, 1e-3f) << "the reset turns back to the angles of the set-up";
    // The reset has to move the carried object back as well as turn the holders.
    EXPECT_EQ(Object(2).position, find_pair_fixture::ObjectCorner(2));
}

}  // namespace
