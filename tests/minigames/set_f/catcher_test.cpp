// The catcher of flying objects (245) on the harness: a shot catches every object its mask touches
// on the way out and steps their counters down, a shot that touches nothing changes no counter, a
// counter at image 1 stays, presses wait for the 700 ms gate while objects fly, the streams' intervals
// from "ints", flights at their speed (away from the edge below 0), every object that never arrives
// kept in flight, the ambience stopped by a save.
#include <algorithm>
#include <vector>

#include "minigames/set_f/CollectLayers7.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kCatcherType = 245;
using CatcherTest = SetFTest<CCollectLayers7>;

// Sprites: the catcher 0, template 1, counter 2.
TEST_F(CatcherTest, AShotCatchesTheObjectStepsItsCounterDownAndSolvesBackHome) {
    ASSERT_TRUE(Make(kCatcherType, set_f_fixture::CatcherDescription()));
    ASSERT_EQ(game->m_vFlying.size(), 1u);
    EXPECT_FALSE(Sprite(1).visible) << "templates hidden";
    EXPECT_EQ(Sprite(2).m_nImage, 2) << "the counter starts at its last image";
    EXPECT_GE(CountSound(*harness, "f_ambience"), 1);
    Click({0, 100});
    EXPECT_EQ(game->m_nPhase, CCollectLayers7::kPhaseFlying);
    EXPECT_EQ(CountSound(*harness, "f_shoot"), 1);
    harness->frames(6);
    EXPECT_TRUE(game->m_bReturning);
    EXPECT_TRUE(game->m_vFlying.empty()) << "the caught object is gone";
    EXPECT_EQ(Sprite(2).m_nImage, CCollectLayers7::kImageNormal);
    EXPECT_EQ(Sprite(0).m_nImage, 3) << "the object's \"sequence\"";
    EXPECT_EQ(CountSound(*harness, "f_catch"), 1);
    EXPECT_FALSE(Completed()) << "not before the catcher is home";
    harness->frames(20);
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(CatcherTest, AMissACounterAtImageOneAndTwoObjectsCaughtTogether) {
    struct Case {
        const char* what;
        float objectY;
        std::vector<std::string> counterLooks;
        bool secondObject;
        int counterAfter;
        size_t flyingAfter;
        bool solved;
    };
    using namespace set_f_fixture;
    const Case cases[] = {
        {"a shot that touches nothing", 300, {kPlain, kHome, kTwo}, false, 2, 1, false},
        {"a counter at image 1 already", 100, {kPlain, kHome}, false, 1, 0, true},
        {"two objects caught in one frame", 100, {kPlain, kHome, kTwo, kThree}, true, 1, 1, true},
    };
    for (const Case& c : cases) {
        TWordsDesc description = CatcherDescription();
        description.Sprites_Desc_States[1].position.y = c.objectY;
        description.Sprites_Desc_States[2].States = c.counterLooks;
        if (c.secondObject) {
            TSpriteStates second = description.Sprites_Desc_States[1];
            second.id = 12;
            second.mutex = 200;
            description.Sprites_Desc_States.push_back(second);
        }
        ASSERT_TRUE(Make(kCatcherType, description));
        ASSERT_EQ(game->m_vFlying.size(), c.secondObject ? 2u : 1u) << c.what;
        const int counterBefore = Sprite(2).m_nImage;
        Click({0, 100});
        harness->frames(6);  // out past the object's place
        EXPECT_EQ(Sprite(2).m_nImage, c.counterAfter) << c.what << " (from " << counterBefore << ")";
        EXPECT_EQ(game->m_vFlying.size(), c.flyingAfter) << c.what << ": the later one in flight order goes";
        if (c.secondObject && !game->m_vFlying.empty()) EXPECT_EQ(game->m_vFlying[0].sprite->id, 11);
        EXPECT_EQ(game->m_bReturning, c.solved) << c.what << ": a catch turns the catcher back";
        if (!c.solved) {
            harness->frames(30);
            EXPECT_EQ(Sprite(0).position, (engVector{0, 100})) << c.what << ": home again";
            EXPECT_EQ(game->m_nPhase, CCollectLayers7::kPhasePlay) << c.what;
        }
        harness->frames(30);
        EXPECT_EQ(Completed(), c.solved) << c.what;
    }
}

TEST_F(CatcherTest, PressesInsideTheGateDoNothingWhileObjectsFlyAtTheirSpeed) {
    TWordsDesc description = set_f_fixture::CatcherDescription();
    description.Sprites_Desc_States[1].speed = 10;  // 333 units a second
    ASSERT_TRUE(Make(kCatcherType, description, 3));
    ASSERT_EQ(game->m_vFlying.size(), 1u);
    const float startX = game->m_vFlying[0].position.x;
    Click({0, 100});
    EXPECT_EQ(game->m_nPhase, CCollectLayers7::kPhasePlay);
    EXPECT_EQ(CountSound(*harness, "f_shoot"), 0);
    // The click's two frames and the pointer's move, 16 or 17 ms each: 16.0 to 17.0 units.
    const float moved = startX - game->m_vFlying[0].position.x;
    EXPECT_GT(moved, 15.9f);
    EXPECT_LT(moved, 17.1f);
    EXPECT_EQ(game->m_vFlying[0].position.y, 100.0f);
    // After the gate the catcher flies out at 1000 units a second: 16 or 17 units a frame.
    harness->frames(50);
    Press({0, 100});
    EXPECT_EQ(game->m_nPhase, CCollectLayers7::kPhaseFlying);
    harness->frames(2);
    EXPECT_GE(Sprite(0).position.x, 32.0f);
    EXPECT_LE(Sprite(0).position.x, 34.0f);
}

TEST_F(CatcherTest, IntervalsComeFromSixIntsElseOneToThreeSeconds) {
    ASSERT_TRUE(Make(kCatcherType, set_f_fixture::CatcherDescription()));
    struct Case {
        std::vector<int> ints;
        float least, most;
    };
    // A max below its min: min plus the remainder of a random number by a negative difference,
    // below 600 ms.
    for (const Case& c : {Case{{500, 600, 0, 0, 0, 0}, 0.5f, 0.599f}, Case{{700, 700, 0, 0, 0, 0}, 0.7f, 0.7f},
                          Case{{900, 300, 0, 0, 0, 0}, 0.9f, 1.499f}, Case{{}, 1.0f, 3.0f}, Case{{500, 600, 0, 0, 0}, 1.0f, 3.0f}}) {
        game->words.ints = c.ints;
        float longest = 0.0f;
        for (int i = 0; i < 40; ++i) {
            const float interval = game->NextInterval(0);
            EXPECT_GE(interval, c.least) << c.ints.size();
            EXPECT_LE(interval, c.most) << c.ints.size();
            longest = std::max(longest, interval);
        }
        if (c.most > c.least + 0.05f) EXPECT_GT(longest, c.least + 0.05f) << "the waits spread: " << c.least;
    }
}

TEST_F(CatcherTest, AnObjectOfASpeedBelow0FliesAwayFromTheLeftEdge) {
    TWordsDesc description = set_f_fixture::CatcherDescription();
    description.Sprites_Desc_States[1].speed = -10;  // 333 units a second, to the right
    ASSERT_TRUE(Make(kCatcherType, description, 3));
    ASSERT_EQ(game->m_vFlying.size(), 1u);
    const float startX = game->m_vFlying[0].position.x;
    harness->frames(6);  // 6 frames of 16 or 17 ms: 33 to 34 units
    ASSERT_EQ(game->m_vFlying.size(), 1u);
    EXPECT_GT(game->m_vFlying[0].position.x - startX, 32.9f);
    EXPECT_LT(game->m_vFlying[0].position.x - startX, 34.1f);
    EXPECT_EQ(game->m_vFlying[0].position.y, 100.0f);
}

TEST_F(CatcherTest, ObjectsThatNeverArriveAllStayInFlight) {
    // Stream 0 spawns in every frame; its objects have no speed and never reach the edge.
    TWordsDesc description = set_f_fixture::CatcherDescription();
    description.ints = {0, 0, 100000, 100000, 100000, 100000};
    ASSERT_TRUE(Make(kCatcherType, description, 300));
    EXPECT_GT(game->m_vFlying.size(), 290u) << "one a frame, none dropped";
    // Only absurd data meets the bound.
    game->m_vFlying.resize(CCollectLayers7::kMostFlying - 1, game->m_vFlying.front());
    harness->frames(3);
    EXPECT_EQ(game->m_vFlying.size(), CCollectLayers7::kMostFlying);
}

TEST_F(CatcherTest, ASaveStopsTheAmbienceAndKeepsNothingAndTheObjectIsDrawnWhereItFlies) {
    ASSERT_TRUE(Make(kCatcherType, set_f_fixture::CatcherDescription()));
    EXPECT_TRUE(DrawnAt(Sprite(1), 0, {100, 100})) << "the standing object";
    EXPECT_FALSE(DrawnAt(Sprite(1), 0, {100, 300}));
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->m_LoopSound) << "stopped by the save";
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    harness->frames(1);
    EXPECT_TRUE(game->m_LoopSound) << "played again by the next update";
    game->Reset();
    EXPECT_TRUE(game->m_vFlying.empty());
    EXPECT_EQ(Sprite(2).m_nImage, 2);
}

}  // namespace
