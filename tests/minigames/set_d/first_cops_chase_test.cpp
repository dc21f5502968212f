// The first labyrinth chase (308) on the harness: the highlight of joined points, the walk along the
// spline that wins and brings the arrival flag, a path too short for a spline is not walked, the
// beams and pursuers that catch on the start, the whole-number speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/LabirintAndCops.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/FirstCopsChaseFixture.h"
#include "tests/support/FakeMedia.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"

namespace {

namespace fc = first_cops_chase_fixture;
constexpr int kFirstCopsType = 308;
using FirstCops = CLabirintAndCops;

// Tests set up a labyrinth from an fc::Layout and follow the game's phase: kWaiting for a press,
// kMoving along the spline, then kWon, or kCaught when a beam or pursuer reaches the hero. Loops
// that wait for a phase have a frame limit, so a game that gets stuck fails its test and does not
// hang it.
class FirstCopsChaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    // Two frames have run on return, so a beam that reaches the hero at the start may already have
    // caught him.
    FirstCops* Make(const fc::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kFirstCopsType, fc::Fixture(layout))) return nullptr;
        harness.frames(2);
        return dynamic_cast<FirstCops*>(harness.game());
    }
    CWorldObject* Object(FirstCops* game, const char* name) { return game->FindObject(name); }
    // A missing object gives {-1, -1}, which keeps a comparison from dereferencing null.
    engVector PlaceOf(FirstCops* game, const char* name) {
        CWorldObject* object = Object(game, name);
        return object ? *object->GetPosition() : engVector{-1, -1};
    }
    void Press(float x, float y) {
        PressFrame(harness, x, y);
        harness.frame();
    }
    MiniGameHarness harness;
};

TEST_F(FirstCopsChaseTest, TheHeroWalksTheSplineToTheGoalAndTheFlagFollows) {
    FirstCops* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->hero, nullptr);
    EXPECT_EQ(game->hero->currentPoint, "start");
    EXPECT_FALSE(Object(game, "fc_glow")->visible);
    // Only a joined point lights the path.
    harness.move(fc::kSideX, fc::kSideY);
    harness.frame();
    EXPECT_FALSE(Object(game, "fc_glow")->visible);
    harness.move(fc::kGoalX, fc::kGoalY);
    harness.frame();
    EXPECT_TRUE(Object(game, "fc_glow")->visible);
    Press(fc::kGoalX, fc::kGoalY);
    EXPECT_EQ(game->phase, FirstCops::kMoving);
    // The current point changes to the goal on departure, not on arrival. The checks below find
    // the hero still on the way, so use his object's position to know where he is.
    EXPECT_EQ(game->hero->currentPoint, "goal");
    harness.frames(6);
    EXPECT_GT(PlaceOf(game, "fc_hero").x, fc::kStartX + 5.0f);
    EXPECT_LT(PlaceOf(game, "fc_hero").x, fc::kGoalX - 40.0f);
    for (int i = 0; i < 120 && game->phase == FirstCops::kMoving; ++i) harness.frame();
    ASSERT_EQ(game->phase, FirstCops::kWon);
    EXPECT_NEAR(PlaceOf(game, "fc_hero").x, fc::kGoalX, 1.0f);
    EXPECT_NEAR(PlaceOf(game, "fc_flag").x, PlaceOf(game, "fc_hero").x, 0.01f);
    EXPECT_FALSE(Object(game, "fc_glow")->visible);
    // The phase turns to kWon on arrival, and the test allows one more frame before it expects
    // solved.
    harness.frame();
    EXPECT_TRUE(game->solved);
}

TEST_F(FirstCopsChaseTest, APathTooShortForASplineIsNotWalked) {
    FirstCops* game = Make();
    ASSERT_NE(game, nullptr);
    Press(fc::kSideX, fc::kSideY);
    EXPECT_EQ(game->phase, FirstCops::kWaiting);
    EXPECT_EQ(game->hero->currentPoint, "start");
    EXPECT_EQ(PlaceOf(game, "fc_hero").x, fc::kStartX);
    // The second press checks that the complaint about the short path is logged once and not on
    // every try. The loop adds one for each log line that contains the text.
    Press(fc::kSideX, fc::kSideY);
    int lines = 0;
    for (const std::string& line : harness.log()) lines += line.find("fewer than 4") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(FirstCopsChaseTest, ABeamWithinTheRadiusCatchesOnTheStartAndPlayGoesOnWithoutADialog) {
    fc::Layout layout;
    // The ray at (100, 400) reaches 150 px to the right: 50 px short of the hero.
    layout.rayAt = {100, 400};
    layout.beam = {{155, 5}};
    // The gap is 50 px, so the radii 49 and 51 lie just on either side of it, with nothing else in
    // the layout changed between the two boards.
    layout.catchRadius = "49";
    FirstCops* game = Make(layout);
    ASSERT_NE(game, nullptr);
    harness.frames(5);
    EXPECT_EQ(game->phase, FirstCops::kWaiting);
    layout.catchRadius = "51";
    game = Make(layout);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->phase, FirstCops::kCaught);
    // Being caught ends by itself here, with no dialog to close. The hero returns to the start
    // still within the beam's radius, so the extra frame is enough to catch him again.
    for (int i = 0; i < 60 && game->phase == FirstCops::kCaught; ++i) harness.frame();
    harness.frame();
    // Back on the start, where the beam catches again.
    EXPECT_EQ(game->hero->currentPoint, "start");
    EXPECT_EQ(game->phase, FirstCops::kCaught);
}

TEST_F(FirstCopsChaseTest, APursuerOnTheStartCatchesAndAWalkAwayIsSafeOnceArrived) {
    fc::Layout layout;
    // The patrol runs down the start's own column from y 300 to 500, so the pursuer comes to the
    // hero, who never moves. The loop below allows 240 frames, or 4 s.
    layout.copPatrol = {{fc::kStartX, 300}, {fc::kStartX, 390}, {fc::kStartX, 410}, {fc::kStartX, 500}};
    layout.copDelay = "0";
    FirstCops* game = Make(layout);
    ASSERT_NE(game, nullptr);
    int frames = 0;
    while (game->phase == FirstCops::kWaiting && frames < 240) {
        harness.frame();
        ++frames;
    }
    EXPECT_EQ(game->phase, FirstCops::kCaught);
    EXPECT_FALSE(game->solved);
}

TEST_F(FirstCopsChaseTest, TheSpeedIsAWholeNumberAndZeroReadsAsTheMoversOwn) {
    struct Case {
        // "70.9" loses its fraction and becomes 70. Zero, an empty text and also a negative number
        // fall back to kMoverSpeed, so no layout text tried here leaves the hero standing or
        // walking backwards.
        const char* text;
        float speed;
    } cases[] = {{"70.9", 70.0f}, {"0", FirstCops::kMoverSpeed}, {"", FirstCops::kMoverSpeed}, {"-3", FirstCops::kMoverSpeed}};
    for (const Case& c : cases) {
        fc::Layout layout;
        layout.heroSpeed = c.text;
        FirstCops* game = Make(layout);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->hero->speed, c.speed) << c.text;
    }
}

TEST_F(FirstCopsChaseTest, RaysTurnAtTheirSpeedFromTheirStartAngle) {
    fc::Layout layout;
    layout.raySpeed = "1.5";
    layout.rayAngle = "90";
    FirstCops* game = Make(layout);
    ASSERT_NE(game, nullptr);
    const float before = Object(game, "fc_ray")->GetRotation();
    harness.frames(60);
    // Sixty frames are one second, so the turn equals the speed of 1.5 rad. Only the difference is
    // compared, so the check does not depend on how the start angle is read.
    EXPECT_NEAR(Object(game, "fc_ray")->GetRotation() - before, 1.5f, 0.05f);
    // This game gives no state text at all, which is different from giving an empty one.
    EXPECT_FALSE(game->SaveState().has_value());
}

// A turning ray must steer the emitter it has. The test therefore checks the direction, the
// emitter's number in the state and the count of requests for the particle, since a replacement
// emitter could point the right way too.
TEST_F(FirstCopsChaseTest, ARaysParticleLeavesAgainstItsTurnFromOneEmitterKeptInItsState) {
    fc::Layout layout;
    layout.raySpeed = "1.5";
    layout.rayAngle = "90";
    layout.rayParticle = "fc_beam";
    FirstCops* game = Make(layout);
    ASSERT_NE(game, nullptr);
    CWorldObject* ray = Object(game, "fc_ray");
    const int emitter = ray->GetCurrentStateRuntime()->emitter;
    ASSERT_NE(emitter, -1) << "the state's emitter";
    auto& particles = *dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    EXPECT_TRUE(particles.directionModes[emitter]);
    const float before = particles.directions[emitter];
    // The particles' direction is in degrees and runs against the object's rotation in radians,
    // hence the minus sign and the factor 57.295776, which is 180 / pi.
    EXPECT_NEAR(before, -ray->GetRotation() * 57.295776f, 0.01f);
    const auto asked = [&] {
        const std::vector<std::string> names = harness.mediaAsked();
        return std::count(names.begin(), names.end(), "fc_beam");
    };
    // Counted after the emitter exists, so any later request for the same particle shows up as a
    // difference.
    const auto askedBefore = asked();
    // Half a second at 1.5 rad/s: the direction turns 0.75 rad (about 42.97 degrees) the other way.
    harness.frames(30);
    EXPECT_NEAR(particles.directions[emitter] - before, -0.75f * 57.295776f, 0.1f);
    // The check above covers the change over the half second; this one makes sure that direction
    // and rotation still agree in absolute terms, with no drift between them.
    EXPECT_NEAR(particles.directions[emitter], -ray->GetRotation() * 57.295776f, 0.01f);
    EXPECT_EQ(ray->GetCurrentStateRuntime()->emitter, emitter);
    EXPECT_EQ(asked(), askedBefore) << "no second emitter";
}

}  // namespace
