// The take-everything location (25) on the harness: the location's own completion held back while
// the coin still shows its "ToInventory" state, a completion of the second flag waiting for the
// coin's flight, and completion once the coin has arrived.
#include <gtest/gtest.h>

#include <memory>

#include "minigames/set_l/AllToInventoryGame.h"
#include "world/SpriteEffect.h"
#include "world/WorldObjectRegistry.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
constexpr int kTakeAllType = 25;

// A flight into the inventory that has not arrived yet.
class FlightOnItsWay : public CSpriteEffect {
public:
    bool IsFinished() override { return false; }
};

class AllToInventoryTest : public SetLGameTest<CAllToInventoryGame> {
protected:
    CAllToInventoryGame* MakeLocation() { return MakeFrom(kTakeAllType, set_l_fixture::AllToInventoryFixture()); }
    void ClickScreen(float x, float y) {
        harness->click(x, y);
        harness->frames(2);
    }
};
}  // namespace

TEST_F(AllToInventoryTest, TheLocationsCompletionWaitsWhileTheCoinIsToBeTaken) {
    ASSERT_TRUE(MakeLocation());
    EXPECT_TRUE(game->HasObjectToTake());
    ClickScreen(324, 324);
    EXPECT_TRUE(game->IsAllFound(true)) << "the find list is done";
    for (int i = 0; i < 20; ++i) harness->frame();
    EXPECT_TRUE(game->HasObjectToTake());
    EXPECT_FALSE(game->IsComplete());
    EXPECT_FALSE(game->IsFinished());
}

TEST_F(AllToInventoryTest, TheSecondFlagWaitsForTheFlightTheCompletionFlagDoesNot) {
    ASSERT_TRUE(MakeLocation());
    ClickScreen(324, 324);
    // The key's flight has not arrived when the coin is taken.
    game->inventoryFlights.push_back(std::make_unique<FlightOnItsWay>());
    ClickScreen(624, 324);
    ASSERT_FALSE(game->HasObjectToTake()) << "the coin was taken";
    for (int i = 0; i < 10; ++i) harness->frame();
    EXPECT_TRUE(game->IsComplete()) << "the location's completion stands at once";
    EXPECT_FALSE(game->IsFinished()) << "the second flag waits for the flight";
    game->inventoryFlights.clear();
    harness->frame();
    EXPECT_TRUE(game->IsComplete());
    // Finished once the found objects have left the scene too (the registry's found list).
    int frames = 1;
    for (; frames < 600 && !GetWorldObjectRegistry().FoundList().empty(); ++frames) harness->frame();
    harness->frame();
    EXPECT_TRUE(game->IsFinished()) << frames;
}
