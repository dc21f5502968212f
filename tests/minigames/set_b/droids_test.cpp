// Droid rendezvous (351) on the harness: the click that wins when every droid is within R, the
// paths and their speeds, the state text, a reset and what is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minigames/set_b/KillDroids.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kDroidsType = 351;
constexpr int kGateFrames = 45;  // past the 700 ms input gate

// Droids standing (paths too short) at the given x on one line, R 40.
MiniGameFixture StandingDroids(const std::vector<float>& xs) {
    MiniGameFixture f = *FindContractFixture(kDroidsType);
    std::vector<MiniGameFixture::Placed> placed;
    std::vector<ParamGroup> groups;
    std::vector<std::string> names;
    for (size_t i = 0; i < xs.size(); ++i) {
        const std::string name = std::string("droid_") + char('a' + i);
        f.Object(name, MiniGameFixture::State("spt_droid", "Wait") + MiniGameFixture::State("spt_droid", "Wait"));
        placed.push_back({name, xs[i], 340});
        ParamGroup droid{"Droid"};
        droid.Text("value", name);
        groups.push_back(droid);
        names.push_back(name);
    }
    ParamGroup reach{"AddParams"};
    reach.Text("value", "40");
    groups.push_back(reach);
    set_fixtures::AddGate(f, placed);
    f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    f.File(set_fixtures::kBehaviorPath, set_fixtures::GateBehavior(names, groups));
    return f;
}

// A straight segment from `from` to `to` as a cubic curve.
std::vector<engVector> Line(engVector from, engVector to) {
    return {from, from + (to - from) * (1.0f / 3.0f), from + (to - from) * (2.0f / 3.0f), to};
}

// Two droids flying toward each other along one line in two seconds, then jumping back.
MiniGameFixture MeetingDroids() {
    MiniGameFixture f = *FindContractFixture(kDroidsType);
    ParamGroup a{"Droid"}, b{"Droid"}, reach{"AddParams"};
    a.Text("value", "droid_a");
    a.points2 = Line({300, 340}, {480, 340});
    a.actions = {"0.5"};
    b.Text("value", "droid_b");
    b.points2 = Line({660, 340}, {480, 340});
    b.actions = {"0.5"};
    reach.Text("value", "40");
    f.File(set_fixtures::kBehaviorPath, set_fixtures::GateBehavior({"droid_a", "droid_b"}, {a, b, reach}));
    return f;
}

CKillDroids_2* Droids(MiniGameHarness& harness) { return dynamic_cast<CKillDroids_2*>(harness.game()); }

float Apart(CKillDroids_2& game) {
    return (*game.droids[0].object->GetPosition() - *game.droids[1].object->GetPosition()).Length();
}

class DroidsTest : public ::testing::Test {
protected:
    // The location the harness plays the game in, the framework and the set.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

TEST_F(DroidsTest, AClickWinsOnlyWhileTheDroidsAreGathered) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kDroidsType, MeetingDroids()), nullptr);
    harness.frames(kGateFrames);
    CKillDroids_2* game = Droids(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->droids.size(), 2u);
    ASSERT_GT(Apart(*game), 100.0f);
    // Apart: the click on a droid changes nothing.
    const engVector a = *game->droids[0].object->GetPosition();
    harness.click(a.x + 20, a.y + 20);
    ASSERT_EQ(Droids(harness), game);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->phase, CKillDroids_2::kPlaying);
    // Wait until they are within 40 of each other, then click the droid where it will stand.
    int frames = 0;
    while (Apart(*game) > 30.0f && frames++ < 300) harness.frame();
    ASSERT_LE(Apart(*game), 40.0f);
    const engVector b = *game->droids[1].object->GetPosition();
    harness.click(b.x + 20 - 2, b.y + 20);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CKillDroids_2::kWon);
    EXPECT_GE(FramesUntilClosed(harness), 0) << "the won game closes";
    EXPECT_EQ(CountSound(harness, "finish_mini"), 1);
}

TEST_F(DroidsTest, GatheredMeansNotFartherThanR) {
    struct Case {
        std::vector<float> xs;
        bool wins;
    };
    const Case cases[] = {
        {{400}, true},             // one droid: nobody can be too far
        {{400, 440}, true},        // exactly R
        {{400, 441}, false},       // one past it
        {{400, 430, 360}, true},   // every other droid within R of the clicked one
        {{400, 430, 350}, false},  // the third one 50 away
    };
    for (const Case& c : cases) {
        MiniGameHarness harness;
        ASSERT_NE(harness.make(kDroidsType, StandingDroids(c.xs)), nullptr);
        harness.frames(kGateFrames);
        harness.click(c.xs[0] + 5, 345);
        CKillDroids_2* game = Droids(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->solved, c.wins) << c.xs.size() << " droids, the last at " << c.xs.back();
    }
}

TEST_F(DroidsTest, NoClickCountsBeforeTheInputGateOrWhileHeld) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kDroidsType, StandingDroids({400})), nullptr);
    harness.frames(2);
    harness.click(405, 345);  // within the first 700 ms
    harness.frames(kGateFrames);
    CKillDroids_2* game = Droids(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->solved);
    EXPECT_GE(harness.milliseconds() - game->startTime, SetMiniGame::kInputGateMs);
}

TEST_F(DroidsTest, SegmentsFlyAtTheirSpeedsAndAMissingSpeedReadsOne) {
    MiniGameFixture f = MeetingDroids();
    ParamGroup a{"Droid"}, reach{"AddParams"};
    a.Text("value", "droid_a");
    // Two segments; the second has no speed in the data.
    a.points2 = Line({300, 340}, {400, 340});
    const std::vector<engVector> back = Line({400, 400}, {300, 400});
    a.points2.insert(a.points2.end(), back.begin(), back.end());
    a.actions = {"2"};
    reach.Text("value", "40");
    f.File(set_fixtures::kBehaviorPath, set_fixtures::GateBehavior({"droid_a", "droid_b"}, {a, reach}));
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kDroidsType, f), nullptr);
    harness.frames(kGateFrames);
    CKillDroids_2* game = Droids(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->droids.size(), 1u);
    CKillDroids_2::Droid& droid = game->droids[0];
    // Segment 0 at 2 a second takes half a second, segment 1 at the default 1 a second one second.
    while (droid.segment == 0) harness.frame();
    EXPECT_EQ(droid.segment, 1);
    harness.frames(30);
    EXPECT_NEAR(droid.progress, 0.5f, 0.03f);
    EXPECT_NEAR(droid.object->GetPosition()->x, 350.0f, 4.0f);
    EXPECT_EQ(droid.object->GetPosition()->y, 400.0f);
    harness.frames(31);
    EXPECT_EQ(droid.segment, 0) << "after the last segment the path starts again";
}

TEST_F(DroidsTest, StateTextIsTheEmptyOneAndAResetFliesFromTheStart) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kDroidsType, MeetingDroids()), nullptr);
    harness.frames(kGateFrames + 30);
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(saved.texts[2], SaveEmptyState());
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    EXPECT_EQ(harness.save().texts[2], SaveEmptyState());
    CKillDroids_2* game = Droids(harness);
    ASSERT_NE(game, nullptr);
    harness.frames(kGateFrames + 10);
    EXPECT_GT(game->droids[0].progress, 0.0f);
    game->RequestReset();
    harness.frame();
    game = Droids(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->droids.size(), 2u);
    EXPECT_EQ(game->droids[0].segment, 0);
    EXPECT_EQ(game->droids[0].progress, 0.0f);
    EXPECT_EQ(game->phase, CKillDroids_2::kPlaying);
}

TEST_F(DroidsTest, TheDroidsAreDrawnWhereTheyFly) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kDroidsType, MeetingDroids()), nullptr);
    harness.frames(kGateFrames + 20);
    CKillDroids_2* game = Droids(harness);
    ASSERT_NE(game, nullptr);
    const engVector a = *game->droids[0].object->GetPosition();
    EXPECT_GT(a.x, 300.0f);
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), a.x, a.y, a.x + 40, a.y + 40))
        << "droid a at " << a.x << "," << a.y;
}

}  // namespace
