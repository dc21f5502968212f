// Carry and unlock (525) on the harness: carrying jars to shelves, the cancelled carry, the lever
// that answers only when every shelf is filled, the delayed check with its looks, the restart after
// a wrong pair, the skip, and data variants (no delay, an empty look list, "SkipParam").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/set_b/StackPot.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kPotType = 525;
constexpr int kPotPastGate = 45;
const engVector kPotJarA{320, 320}, kPotJarB{420, 320}, kPotShelfA{330, 465}, kPotShelfB{480, 465};
const engVector kPotLever{670, 340}, kPotNowhere{520, 200}, kPotHomeA{300, 300};

// The contract fixture's groups, changed by the case: the delay ("" drops "AdditionalParam"), the
// look list W, and the button's group name.
struct PotData {
    std::string delay = "0.05";
    std::string looks = "0|1|2|3";
    std::string buttonGroup = "UnlockButton";
};

MiniGameFixture PotFixture(const PotData& data) {
    MiniGameFixture f = *FindContractFixture(kPotType);
    ParamGroup add{"AdditionalParam"}, drag{"DragObjects"}, watch{"WatchElements"}, button{data.buttonGroup};
    add.Text("value", data.delay);
    drag.actions = {"jar_a", "jar_b"};
    drag.actions2 = {"0|1|2|3", "0|1|2|3"};
    drag.Vector("vec_val1", {800, 150});
    watch.Text("value", data.looks);
    watch.actions = {"shelf_a", "shelf_b"};
    watch.actions2 = {"2", "3"};
    watch.actions3 = {"0", "0"};
    button.Text("value", "lever").Text("value2", "0|1");
    button.actions = {"2", "3"};
    std::vector<ParamGroup> groups = {drag, watch, button};
    if (!data.delay.empty()) groups.insert(groups.begin(), add);
    if (data.buttonGroup != "UnlockButton") {
        // A decoy button group the "SkipParam" group replaces.
        ParamGroup decoy{"UnlockButton"};
        decoy.Text("value", "jar_a").Text("value2", "3|3");
        decoy.actions = {"0", "0"};
        groups.push_back(decoy);
    }
    f.File(set_fixtures::kBehaviorPath,
           set_fixtures::GateBehavior({"jar_a", "jar_b", "shelf_a", "shelf_b", "lever"}, groups));
    return f;
}

CStackPot* Pot(MiniGameHarness& harness) { return dynamic_cast<CStackPot*>(harness.game()); }

CStackPot* MakePot(MiniGameHarness& harness, const PotData& data = {}) {
    if (!harness.make(kPotType, PotFixture(data))) return nullptr;
    harness.frames(kPotPastGate);
    return Pot(harness);
}

void PotCarry(MiniGameHarness& harness, engVector from, engVector to) {
    harness.click(from.x, from.y);
    harness.click(to.x, to.y);
}

int PotState(CStackPot* game, const char* name) { return game->FindObject(name)->GetStateIndex(); }

class StackPotTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

TEST_F(StackPotTest, TheRightJarsOnTheirShelvesAndTheLeverSolveAfterTheDelay) {
    MiniGameHarness harness;
    CStackPot* game = MakePot(harness);
    ASSERT_NE(game, nullptr);
    CWorldObject* jar = game->FindObject("jar_a");
    harness.click(kPotJarA.x, kPotJarA.y);
    EXPECT_EQ(game->phase, CStackPot::kCarrying);
    EXPECT_EQ(jar->GetStateIndex(), 1);
    EXPECT_EQ(jar->GetZOrder(), CStackPot::kCarriedZ);
    harness.move(kPotShelfA.x, kPotShelfA.y);
    EXPECT_NEAR(jar->GetPosition()->x, kPotShelfA.x - 20, 0.01f);
    // The game's cursor kind, which its drawing shows, is none while a jar is carried.
    game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(game->cursor, -1);
    harness.click(kPotShelfA.x, kPotShelfA.y);
    EXPECT_EQ(jar->GetStateIndex(), 2);
    EXPECT_EQ(*jar->GetPosition(), (engVector{800, 150}));
    EXPECT_EQ(PotState(game, "shelf_a"), 2);
    EXPECT_EQ(game->fillFlags, (std::vector<std::string>{"1", "0"}));
    // One shelf empty: the lever stays locked and a click on it does nothing.
    harness.click(kPotLever.x, kPotLever.y);
    EXPECT_EQ(PotState(game, "lever"), 0);
    EXPECT_EQ(game->phase, CStackPot::kIdle);
    // A placed jar is never taken again.
    harness.click(810, 160);
    EXPECT_EQ(game->phase, CStackPot::kIdle);
    PotCarry(harness, kPotJarB, kPotShelfB);
    EXPECT_EQ(PotState(game, "lever"), 1);
    harness.click(kPotLever.x, kPotLever.y);
    EXPECT_EQ(game->phase, CStackPot::kChecking);
    EXPECT_EQ(PotState(game, "shelf_a"), 3);
    EXPECT_EQ(PotState(game, "shelf_b"), 3);
    EXPECT_FALSE(game->solved);
    harness.frames(6);
    EXPECT_TRUE(game->solved);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(StackPotTest, AWrongPairShowsTheWrongLooksAndRestartsTheGame) {
    MiniGameHarness harness;
    CStackPot* game = MakePot(harness);
    ASSERT_NE(game, nullptr);
    PotCarry(harness, kPotJarA, kPotShelfB);
    PotCarry(harness, kPotJarB, kPotShelfA);
    harness.click(kPotLever.x, kPotLever.y);
    ASSERT_EQ(game->phase, CStackPot::kChecking);
    // jar_a went to place 3, jar_b to place 2: both wrong.
    EXPECT_EQ(PotState(game, "shelf_a"), 2);
    EXPECT_EQ(PotState(game, "shelf_b"), 2);
    harness.frames(10);
    game = Pot(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->phase, CStackPot::kIdle);
    EXPECT_EQ(game->fillFlags, (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(PotState(game, "jar_a"), 0);
    EXPECT_EQ(PotState(game, "lever"), 0);
    // The restarted game takes a jar again.
    harness.frames(kPotPastGate);
    harness.click(kPotJarA.x, kPotJarA.y);
    EXPECT_EQ(game->phase, CStackPot::kCarrying);
}

TEST_F(StackPotTest, AClickOffAFreeShelfSendsTheJarHome) {
    MiniGameHarness harness;
    CStackPot* game = MakePot(harness);
    ASSERT_NE(game, nullptr);
    CWorldObject* jar = game->FindObject("jar_a");
    PotCarry(harness, kPotJarA, kPotShelfA);
    // The filled shelf refuses the second jar as nothing would.
    for (engVector to : {kPotNowhere, kPotShelfA}) {
        SCOPED_TRACE(to.x);
        CWorldObject* other = game->FindObject("jar_b");
        PotCarry(harness, kPotJarB, to);
        EXPECT_EQ(game->phase, CStackPot::kIdle);
        EXPECT_EQ(other->GetStateIndex(), 0);
        EXPECT_TRUE(other->hitTest);
        harness.frames(16);
        EXPECT_EQ(*other->GetPosition(), (engVector{400, 300}));
    }
    EXPECT_EQ(jar->GetStateIndex(), 2);
    EXPECT_EQ(game->fillFlags, (std::vector<std::string>{"1", "0"}));
}

TEST_F(StackPotTest, DataVariantsOfTheCheck) {
    struct Case {
        const char* what;
        PotData data;
        int framesToDecide;  // frames after the lever's click before the solve (0: decided at once)
        int shelfLook;       // shelf_a's state during the check
    };
    const std::vector<Case> cases = {
        {"no delay decides at once", {"", "0|1|2|3"}, 0, 3},
        {"an empty look list keeps the places' looks", {"0.05", ""}, 6, 0},
        {"SkipParam replaces the button group", {"0.05", "0|1|2|3", "SkipParam"}, 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameHarness harness;
        CStackPot* game = MakePot(harness, c.data);
        ASSERT_NE(game, nullptr);
        PotCarry(harness, kPotJarA, kPotShelfA);
        PotCarry(harness, kPotJarB, kPotShelfB);
        harness.click(kPotLever.x, kPotLever.y);
        EXPECT_EQ(PotState(game, "shelf_a"), c.shelfLook);
        // The first frame of the check decides when there is no delay.
        EXPECT_EQ(game->phase == CStackPot::kSolved, c.framesToDecide == 0);
        EXPECT_FALSE(game->solved);
        harness.frames(c.framesToDecide + 1);
        EXPECT_TRUE(game->solved);
    }
}

TEST_F(StackPotTest, TheSkipPutsTheJarsInPlaceAndTheCheckEndsTheGame) {
    MiniGameHarness harness;
    CStackPot* game = MakePot(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_GE(harness.skip(), 0);
    if (CStackPot* still = Pot(harness)) {
        EXPECT_EQ(PotState(still, "jar_a"), 2);
        EXPECT_EQ(PotState(still, "jar_b"), 3);
        EXPECT_EQ(*still->FindObject("jar_b")->GetPosition(), (engVector{800, 150}));
    }
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(StackPotTest, SaveRestoreSaveGivesTheEmptyStateAndStartsFromTheData) {
    MiniGameHarness harness;
    CStackPot* game = MakePot(harness);
    ASSERT_NE(game, nullptr);
    PotCarry(harness, kPotJarA, kPotShelfA);
    const MiniGameTexts saved = harness.save();
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(kPotPastGate);
    ASSERT_NE(Pot(harness), nullptr);
    EXPECT_EQ(Pot(harness)->fillFlags, (std::vector<std::string>{"0", "0"}));
    // The jar placed before (moved out of the window) stands at home again and can be taken.
    CWorldObject* jar = Pot(harness)->FindObject("jar_a");
    EXPECT_EQ(*jar->GetPosition(), kPotHomeA) << "the placed jar is back where it first stood";
    EXPECT_EQ(jar->GetStateIndex(), 0);
    harness.click(kPotJarA.x, kPotJarA.y);
    EXPECT_EQ(Pot(harness)->carried, jar);
    EXPECT_EQ(RawStateText(saved.texts[2]), kEmptyPointsText);
    EXPECT_EQ(RawStateText(harness.save().texts[2]), kEmptyPointsText);
}

}  // namespace
