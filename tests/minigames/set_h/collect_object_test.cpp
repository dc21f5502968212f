// The path sorter (169) on the harness: the objects' travel by the segment factor, the catch of the
// first object in reach in list order, the pile places (the third at base + 2 x spacing x the
// direction), the pile of no direction, a wrong catch starting over at its arrival, the solve, the
// empty state text, the skip, the reset and the objects drawn on the path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_h/CollectObject.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHMotionFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

constexpr int kSorterType = 169;
using SorterLayout = collect_object_fixture::Layout;

// Keeps the layout of the last Make, because SorterClick needs the catchers' places. A click
// before Make would therefore use the default layout and not the test's.
class CollectObjectTest : public SetHGameTest<CCollectObject, kSorterType> {
protected:
    CCollectObject* Make(const SorterLayout& layout = {}) {
        lay = layout;
        return MakeGame(collect_object_fixture::Fixture(layout));
    }
    // Takes the index in the layout's list, not the catcher's kind, while m_Piles is keyed by the
    // kind: catcher 0 fills pile 1 and catcher 1 fills pile 2.
    void SorterClick(size_t catcher) {
        const engVector at = collect_object_fixture::CatcherOnScreen(lay.catchers.at(catcher));
        PressFrame(*harness, at.x, at.y);
        harness->frames(1);
    }
    SorterLayout lay;
};

TEST_F(CollectObjectTest, ObjectsTravelTheClosedPathByTheirStep) {
    SorterLayout layout;
    layout.speed = 0.1f;
    layout.objects = {{1, 1.95f}};
    ASSERT_TRUE(Make(layout));
    // A factor of 1 leaves the step equal to the speed, which the sum below relies on.
    EXPECT_FLOAT_EQ(game->SegmentFactor(0.5f), 1.0f) << "segments of one length";
    const float t = Sprite(0).m_fSpare;
    harness->frames(1);
    const float next = Sprite(0).m_fSpare;
    // The parameter runs from 0 up to, but not including, 2. From 1.95 a step of 0.1 gives 2.05,
    // which wraps to 0.05. The value is read after Make and may have wrapped already, hence both
    // cases.
    EXPECT_NEAR(next, t + 0.1f > 2.0f ? t + 0.1f - 2.0f : t + 0.1f, 1e-4f) << "one step an update, wrapped at the end";
    EXPECT_LT(next, 2.0f);
}

TEST_F(CollectObjectTest, TheFirstObjectInReachInListOrderIsCaught) {
    SorterLayout layout;
    layout.objects = {{1, 0.05f}, {1, 0.0f}};  // both within 30 of (20, 100)
    ASSERT_TRUE(Make(layout));
    SorterClick(0);
    ASSERT_EQ(game->m_Piles[1].size(), 1u);
    EXPECT_EQ(game->m_Piles[1][0], &Sprite(0)) << "the first of the list, though the second is nearer";
    EXPECT_EQ(game->m_FreeObjects.size(), 1u);
    EXPECT_GE(CountSound(*harness, "co_press"), 1);
    SorterClick(1);
    // The count also shows that a miss leaves no empty pile behind in the map.
    EXPECT_EQ(game->m_Piles.count(2), 0u) << "nothing in reach of the other catcher: only its sound";
}

TEST_F(CollectObjectTest, TheThirdOfAPileLandsTwoSpacingsAlongItsDirection) {
    SorterLayout layout;
    layout.objects = {{1, 0.0f}, {1, 0.01f}, {1, 0.02f}};
    ASSERT_TRUE(Make(layout));
    // All three stand within reach of catcher 0, so each click takes the next one of the list and
    // the pile keeps that order.
    for (int i = 0; i < 3; ++i) SorterClick(0);
    ASSERT_EQ(game->m_Piles[1].size(), 3u);
    // The base (20, 250); the direction from the pile to the catch point is (0, -1); spacing 20.
    EXPECT_EQ(game->m_Piles[1][0]->m_vTargetPosition, (engVector{20, 250}));
    EXPECT_EQ(game->m_Piles[1][1]->m_vTargetPosition, (engVector{20, 230}));
    EXPECT_EQ(game->m_Piles[1][2]->m_vTargetPosition, (engVector{20, 210}));
    // The direction (0, -1) is an angle of -90 degrees, held here as 270 degrees.
    EXPECT_NEAR(game->m_Piles[1][2]->m_fAngle, 3.1415927f * 1.5f, 1e-4f) << "turned along the pile";
    // An empty path is not enough: the caught objects first have to glide to their places.
    ASSERT_TRUE(RunWhileState(CCollectObject::kPlaying, 120));
    EXPECT_TRUE(Completed()) << "no object left on the path";
}

TEST_F(CollectObjectTest, APileWithoutDirectionStandsOnItsBase) {
    SorterLayout layout;
    layout.objects = {{1, 0.0f}, {1, 0.01f}};
    // The pile and the catch point have the same offset, so the direction between them is (0, 0).
    // The base is (20, 150) + (0, -50) = (20, 100), and the second object lands on it too,
    // unturned.
    layout.catchers = {{1, {20, 150}, {0, -50}, {0, -50}}};
    ASSERT_TRUE(Make(layout));
    SorterClick(0);
    SorterClick(0);
    ASSERT_EQ(game->m_Piles[1].size(), 2u);
    EXPECT_EQ(game->m_Piles[1][1]->m_vTargetPosition, (engVector{20, 100}));
    EXPECT_EQ(game->m_Piles[1][1]->m_fAngle, 0.0f);
}

TEST_F(CollectObjectTest, AWrongCatchStartsOverWhenItReachesThePile) {
    SorterLayout layout;
    layout.objects = {{1, 0.6667f}, {2, 0.0f}};  // a kind-1 object over catcher 11 (kind 2)
    ASSERT_TRUE(Make(layout));
    SorterClick(1);
    // The catcher's kind chooses the pile, not the object's, so the wrong object does enter pile 2
    // and is judged there later.
    ASSERT_EQ(game->m_Piles[2].size(), 1u);
    harness->frames(3);
    EXPECT_EQ(game->m_FreeObjects.size(), 1u) << "still gliding: nothing punished yet";
    // Goes frame by frame and stops as soon as the piles are emptied, with a limit of 60 so that a
    // missing restart fails the test instead of hanging it.
    for (int i = 0; i < 60 && !game->m_Piles.empty(); ++i) harness->frames(1);
    EXPECT_TRUE(game->m_Piles.empty()) << "started over at the arrival";
    EXPECT_EQ(game->m_FreeObjects.size(), 2u);
    EXPECT_EQ(game->m_iState, CCollectObject::kPlaying);
}

TEST_F(CollectObjectTest, TheStateIsEmptyAndARestoreStartsOver) {
    ASSERT_TRUE(Make());
    SorterClick(0);
    const MiniGameTexts saved = harness->save();
    // One object is already caught, yet nothing is written, so the restored game has both objects
    // on the path again.
    EXPECT_EQ(RawStateText(saved.texts[0]), "<Serialize><eng_vec_array size=\"0\"/></Serialize>");
    game = dynamic_cast<CCollectObject*>(harness->restore(saved));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_FreeObjects.size(), 2u);
    harness->frame();
    EXPECT_EQ(harness->save(), saved);
    SorterClick(0);
    harness->reset();
    EXPECT_TRUE(game->m_Piles.empty());
    EXPECT_EQ(game->m_FreeObjects.size(), 2u);
    EXPECT_GE(harness->skip(), 0);
}

TEST_F(CollectObjectTest, ObjectsAreDrawnAtTheirPlacesOnThePath) {
    ASSERT_TRUE(Make());
    harness->frame();
    const engVector at = Sprite(0).position;
    EXPECT_NEAR(at.y, 100.0f, 1e-3f);
    // The object is 16 pixels wide and high and is drawn around its position. The path's y of 100
    // is 300 on the screen; x is read from the sprite, since it depends on how far the object has
    // travelled.
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 300 + at.x - 8, 300 - 8, 300 + at.x + 8, 300 + 8, 1.0f))
        << "the centred object on the path";
}

}  // namespace
