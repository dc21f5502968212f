// The program's answers about flying objects and the level score: the play host makes a flight
// ("GMB_MOVE") into a game's flight list with its speed and end scale, the game's world queries
// name, step and delete it until it lands, and the GUI host restarts one from an inventory flight.
#include <gtest/gtest.h>

#include "app/GameServices.h"
#include "app/ShellPlayHost.h"
#include "game/GameWorldQueries.h"
#include "game/hidden/FlyingObject.h"
#include "game/hidden/LevelScore.h"
#include "tests/support/FakeGame.h"

namespace {

struct FlyingObjectHostsTest : ::testing::Test {
    void SetUp() override { InstallShellWorldQueries(true); }
    void TearDown() override {
        game.FinishInventoryFlights();
        game.FinishAllFlights();
        InstallShellWorldQueries(false);
    }
    ShellPlayHost host;
    FakeGame game;
};

TEST_F(FlyingObjectHostsTest, AMadeFlightFliesInItsGameAndLands) {
    ASSERT_TRUE(host.CreateFlyingObject(&game, 9, "star", "200|0", CFlyingObject::kStraight, 3.0f, 2.0f));
    ASSERT_EQ(game.flyingObjects.size(), 1u);
    CFlyingObject* flying = game.FindFlyingObject("star");
    ASSERT_NE(flying, nullptr);
    EXPECT_FLOAT_EQ(flying->speed, 3.0f);
    EXPECT_FLOAT_EQ(flying->endScale, 2.0f);
    EXPECT_EQ(game.FindFlyingObject("moon"), nullptr);
    // Without timings the record's own speed and end scale stay.
    ASSERT_TRUE(host.CreateFlyingObject(&game, 9, "moon", "10|0", CFlyingObject::kStraight, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(game.FindFlyingObject("moon")->speed, 2.0f);
    EXPECT_FLOAT_EQ(game.FindFlyingObject("moon")->endScale, 1.0f);
    for (int frame = 0; frame < 200 && !game.flyingObjects.empty(); ++frame) game.UpdateFlyingObjects(0.05f);
    EXPECT_TRUE(game.flyingObjects.empty()) << "both landed and were deleted";
}

TEST_F(FlyingObjectHostsTest, AFlightRestartsFromAnInventoryFlight) {
    GameServices services;
    host.CreateFlyingObject(&game, 9, "star", "500|500", CFlyingObject::kStraight, 0.0f, 0.0f);
    GuiInventoryFlight from;
    from.position = {40, 60};
    EXPECT_TRUE(services.RestartFlyingObject(&game, "star", from, 4.0f));
    CFlyingObject* flying = game.FindFlyingObject("star");
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->start, (engVector{40, 60}));
    EXPECT_EQ(flying->current, (engVector{40, 60}));
    EXPECT_FLOAT_EQ(flying->speed, 4.0f);
    EXPECT_FALSE(services.RestartFlyingObject(&game, "moon", from, 4.0f));
}

TEST_F(FlyingObjectHostsTest, TheLevelScoreBonusAndItsReset) {
    GetLevelScore().bonus = 250;
    EXPECT_EQ(host.LevelScoreBonus(), 250);
    host.ResetLevelScore();
    EXPECT_EQ(host.LevelScoreBonus(), 0);
}

}  // namespace
