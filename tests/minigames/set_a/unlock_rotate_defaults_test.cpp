// The arrows that exchange angles and press into place (520) without the durations in their data:
// an exchange and a press then take 1000 ms each (eased in and out, so half the way at half the
// time), where the fixture's own keys make them 60 ms.
#include <gtest/gtest.h>

#include <string>

#include "engine/util/engVector.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/set_a/UnlockRotate.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

constexpr int kUrDefaultsType = 520;
constexpr float kUrDefaultsDegree = 3.1415927f / 180.0f;

class UnlockRotateDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST_F(UnlockRotateDefaultsTest, WithoutItsDurationsAnExchangeAndAPressTakeASecond) {
    MiniGameFixture f = *FindContractFixture(kUrDefaultsType);
    std::string& behavior = f.files[set_fixtures::kBehaviorPath];
    const std::string given = "<name>AddParams</name><value>60</value><value2>60</value2>";
    const size_t at = behavior.find(given);
    ASSERT_NE(at, std::string::npos) << "the fixture's durations";
    behavior.replace(at, given.size(), "<name>AddParams</name>");

    MiniGameHarness harness;
    ASSERT_TRUE(harness.make(kUrDefaultsType, f));
    harness.frames(45);  // past the set-up gate
    auto* game = dynamic_cast<CUnlockRotate_4*>(harness.game());
    ASSERT_NE(game, nullptr);
    UnlockRotateTile& a = game->tiles[0];
    UnlockRotateTile& b = game->tiles[1];
    auto degrees = [](const UnlockRotateTile& tile) { return tile.object->GetRotation() / kUrDefaultsDegree; };

    // a (30 degrees) and b (40) exchange.
    harness.click(a.object->GetPosition()->x, a.object->GetPosition()->y);
    harness.click(b.object->GetPosition()->x, b.object->GetPosition()->y);
    ASSERT_EQ(game->phase, CUnlockRotate_4::kExchanging);
    harness.frames(10, 0.05f);
    EXPECT_NEAR(degrees(a), 35.0f, 0.5f) << "half-way after half a second";
    EXPECT_EQ(game->phase, CUnlockRotate_4::kExchanging);
    harness.frames(8, 0.05f);
    EXPECT_EQ(game->phase, CUnlockRotate_4::kExchanging) << "still turning after 0.9 s";
    harness.frames(4, 0.05f);
    EXPECT_EQ(game->phase, CUnlockRotate_4::kWaiting);
    EXPECT_NEAR(degrees(a), 40.0f, 1e-3f);

    // Every arrow now faces its right angle: "Play" presses them 100 px up.
    const engVector home = a.home;
    harness.click(500, 500);  // its middle
    ASSERT_EQ(game->phase, CUnlockRotate_4::kPressing);
    harness.frames(10, 0.05f);
    EXPECT_NEAR(a.object->GetPosition()->y, home.y - 50, 3) << "half-way after half a second";
    harness.frames(8, 0.05f);
    EXPECT_EQ(game->phase, CUnlockRotate_4::kPressing) << "still moving after 0.9 s";
    harness.frames(4, 0.05f);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(*a.object->GetPosition(), a.pressed);
}

}  // namespace
