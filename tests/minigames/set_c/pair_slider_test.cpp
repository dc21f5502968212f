// Pair sliders (342) on the harness: the shift through the lift point, the matched fronts' pause
// that ignores clicks, the pair's flight and the sorted final flight that solves, a wrong pair, a
// one-slot slider, the last pair starting the final flight, the skip's sort that keeps a slider
// with unlisted types, a skip with more pairs than slots and data without its groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/StateRecords.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "minigames/set_c/PairSlider.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

namespace {

constexpr int kPairType = 342;
// Make runs this many frames before handing the game over, so a test's first press reaches a game
// that already takes input.
constexpr int kPairPastGate = 45;
using PS = CPairSlider;

MiniGameFixture PairWith(std::vector<std::pair<std::string, std::string>> changes) {
    MiniGameFixture f = *FindContractFixture(kPairType);
    // The changes are made one after another on the same copy, so a later one searches the text
    // the earlier ones left. ASSERT_TRUE can't stand here because the function returns a value. A
    // text that isn't replaced therefore marks the test as failed, names itself and lets the test
    // run on.
    for (const auto& [from, to] : changes) EXPECT_TRUE(LeaveOutOfBehavior(f, from, to)) << from;
    return f;
}

class PairSliderTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so these registrations are repeated within
    // one process.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    // Null means either that the harness could not make the game or that it made one of another
    // class. Tests must assert on the result before using it.
    PS* Make(const MiniGameFixture& fixture) {
        if (!harness.make(kPairType, fixture)) return nullptr;
        harness.frames(kPairPastGate);
        return dynamic_cast<PS*>(harness.game());
    }
    // Gives the objects' names from the slider's front to its end: index 0 is the piece that Play
    // compares with the other slider's front. Each slot must hold an object, since the pointer is
    // followed directly.
    static std::vector<std::string> Order(const PS::Slider& slider) {
        std::vector<std::string> names;
        for (const PS::TSlot* slot : slider) names.push_back(slot->object->GetName());
        return names;
    }
    static CWorldObject* Named(PS& game, const char* name) { return game.FindObjectByName(name); }
    MiniGameHarness harness;
};

// At the start the fronts are ps_cup1 and ps_jug2, which don't match. One shift of slider 2 brings
// ps_cup2 forward. Play then removes the cups, which leaves the jugs as fronts, and a second Play
// removes the last pair.
TEST_F(PairSliderTest, AShiftPairsTheFrontsWhichFlyToTheShelfAndTheSortedShelfSolves) {
    PS* game = Make(*FindContractFixture(kPairType));
    ASSERT_NE(game, nullptr);
    TSVecStringSerialize empty;
    EXPECT_EQ(game->SaveState(), SaveObjectToXmlString(empty, "Serialize"));
    EXPECT_EQ(Order(game->slider2), (std::vector<std::string>{"ps_jug2", "ps_cup2"}));
    CWorldObject* jug2 = Named(*game, "ps_jug2");
    PressFrame(harness, 320, 420);
    EXPECT_EQ(game->phase, PS::kShifting2);
    EXPECT_EQ(CountSound(harness, "ps_shift"), 1);
    // Half-way to the lift point after 50 of its 100 ms (the in-out sine is at half at half time).
    harness.frames(3);
    // The lift point lies 30 px right of the slot and 70 px below it, so half-way is about (315,
    // 435). The tolerance is there because whole frames don't land exactly on 50 ms.
    const float toLift = FractionAlong({300, 400}, {330, 470}, *jug2->GetPosition());
    EXPECT_NEAR(toLift, 0.5f, 0.12f);
    // The loop stops on the frame in which the phase changes, so the pause is seen from its start
    // instead of being stepped over. The limit of 40 keeps a shift that never ends from hanging
    // the test.
    for (int frame = 0; frame < 40 && game->phase == PS::kShifting2; ++frame) harness.frame();
    EXPECT_EQ(Order(game->slider2), (std::vector<std::string>{"ps_cup2", "ps_jug2"}));
    EXPECT_EQ(jug2->layer, 10) << "the last slot's layer";
    // The fronts are two cups: the match shows for the pause, and a click meanwhile does nothing.
    ASSERT_EQ(game->phase, PS::kPause);
    EXPECT_EQ(Named(*game, "ps_cup1")->GetStateIndex(), PS::kMatch);
    PressFrame(harness, 320, 270);
    EXPECT_EQ(game->phase, PS::kPause);
    harness.frames(8);
    EXPECT_EQ(game->phase, PS::kWaiting);
    EXPECT_EQ(Named(*game, "ps_cup1")->GetStateIndex(), PS::kPlain);
    // Play: the cups fly to the first two shelf places.
    PressFrame(harness, 520, 336);
    EXPECT_EQ(game->phase, PS::kFlying);
    EXPECT_EQ(CountSound(harness, "ps_pair"), 1);
    // The base position is already the shelf place while the phase is still kFlying, so it can be
    // checked before the cup lands.
    EXPECT_EQ(*Named(*game, "ps_cup2")->GetBasePosition(), (engVector{660, 200}));
    harness.frames(10);
    EXPECT_EQ(game->pairsLeft, 1);
    EXPECT_EQ(game->phase, PS::kWaiting);
    EXPECT_EQ(Named(*game, "ps_cup1")->GetStateIndex(), PS::kShelved);
    // The two halves of a pair end in different states: the piece from slider 1 is kShelved, the
    // one from slider 2 kWrongOrFlown, the same value that marks a wrong pair during the pause.
    EXPECT_EQ(Named(*game, "ps_cup2")->GetStateIndex(), PS::kWrongOrFlown);
    EXPECT_EQ(game->slider1.size(), 1u);
    // The jugs are the fronts now: the last pair starts the sorted flight, cups before jugs.
    PressFrame(harness, 520, 336);
    harness.frames(10);
    EXPECT_EQ(game->phase, PS::kSortedFlight);
    // With both cups sorted first, ps_jug1 takes the third shelf place, which is already its base
    // position as the flight begins.
    EXPECT_EQ(*Named(*game, "ps_jug1")->GetBasePosition(), (engVector{600, 260}));
    harness.frames(10);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    harness.frames(3);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1) << "the final object moved on once";
}

TEST_F(PairSliderTest, AWrongPairShowsForThePauseAndStays) {
    PS* game = Make(*FindContractFixture(kPairType));
    ASSERT_NE(game, nullptr);
    // Play is pressed without a shift, so the fronts are still a cup and a jug.
    PressFrame(harness, 520, 336);
    EXPECT_EQ(game->phase, PS::kPause);
    EXPECT_EQ(Named(*game, "ps_cup1")->GetStateIndex(), PS::kWrongOrFlown);
    EXPECT_EQ(CountSound(harness, "ps_pair"), 0);
    harness.frames(8);
    EXPECT_EQ(game->phase, PS::kWaiting);
    EXPECT_EQ(Named(*game, "ps_cup1")->GetStateIndex(), PS::kPlain);
    EXPECT_EQ(game->slider1.size(), 2u);
    EXPECT_EQ(game->pairsLeft, 2);
}

TEST_F(PairSliderTest, AOneSlotSliderGoesToTheLiftAndBackToItsSlot) {
    PS* game = Make(PairWith({{"<actions size=\"2\"><action>ps_cup1</action><action>ps_jug1</action></actions>",
                               "<actions size=\"1\"><action>ps_cup1</action></actions>"}}));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->slider1.size(), 1u);
    CWorldObject* cup = Named(*game, "ps_cup1");
    PressFrame(harness, 320, 270);
    // Which frame comes closest to the lift point isn't known beforehand, so the loop keeps the
    // smallest distance seen. The way from (300, 250) to (330, 180) is about 76 px, so a piece
    // that stayed in its slot would fail the 6 px limit.
    float nearest = 1e9f;
    for (int frame = 0; frame < 20; ++frame) {
        harness.frame();
        const engVector at = *cup->GetPosition();
        nearest = std::min(nearest, (at - engVector{330, 180}).Length());
    }
    EXPECT_LT(nearest, 6.0f) << "it passed the lift point";
    EXPECT_EQ(*cup->GetPosition(), (engVector{300, 250}));
    EXPECT_EQ(game->phase, PS::kWaiting);
}

TEST_F(PairSliderTest, ThePairThatLeavesNoneStartsTheSortedFlight) {
    struct Case {
        const char* pairs;
        // The value of Win is the number of pairs to find. With 1, the cups bring the count to 0
        // and the sorted flight starts although the jugs are still in the sliders. With 2, one
        // pair is left and the game waits.
        int phase;
    } cases[] = {{"1", PS::kSortedFlight}, {"2", PS::kWaiting}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pairs);
        PS* game = Make(PairWith({{"<name>Win</name><value>2</value>", std::string("<name>Win</name><value>") + c.pairs + "</value>"}}));
        ASSERT_NE(game, nullptr);
        PressFrame(harness, 320, 420);
        // These frames cover both the shift and the pause after it. Play pressed any earlier would
        // be ignored.
        harness.frames(32);
        PressFrame(harness, 520, 336);
        harness.frame();
        harness.frames(8);
        // The sorted flight may already be over by this frame, so a solved game also counts, but
        // only in the case that expects the flight.
        EXPECT_TRUE(game->phase == c.phase || (c.phase == PS::kSortedFlight && game->solved)) << game->phase;
    }
}

TEST_F(PairSliderTest, TheSkipSortsEachSliderWhoseTypesAreAllListed) {
    struct Case {
        const char* what;
        std::string types;
        std::vector<std::string> first, second;
    } cases[] = {
        {"cup before jug", "<action>cup</action><action>jug</action>", {"ps_cup1", "ps_jug1"}, {"ps_cup2", "ps_jug2"}},
        {"jug unlisted", "<action>cup</action>", {"ps_cup1", "ps_jug1"}, {"ps_jug2", "ps_cup2"}},
        {"jug before cup", "<action>jug</action><action>cup</action>", {"ps_jug1", "ps_cup1"}, {"ps_jug2", "ps_cup2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PS* game = Make(PairWith({{"<action>cup</action><action>jug</action>", c.types}}));
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(game->Skip());
        EXPECT_EQ(game->phase, PS::kSkipPlacing);
        EXPECT_EQ(Order(game->slider1), c.first);
        EXPECT_EQ(Order(game->slider2), c.second);
        // Checked straight after Skip with no frame run between, so the pieces are put on their
        // slots at once and don't fly there.
        EXPECT_EQ(*Named(*game, c.second[0].c_str())->GetPosition(), (engVector{300, 400})) << "placed on the slots";
        EXPECT_GE(FramesUntilClosed(harness), 0);
    }
}

TEST_F(PairSliderTest, ASkipWithMorePairsThanSlotsAndDataWithoutItsGroupsEnd) {
    struct Case {
        const char* what;
        std::string from, to;
        int phase;
    } cases[] = {
        {"three pairs of two slots", "<name>Win</name><value>2</value>", "<name>Win</name><value>3</value>", PS::kWaiting},
        {"no Play group", "<name>Play</name>", "<name>Other</name>", PS::kMissingGroup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log carries over from one case to the next, so only the lines added after this point
        // are counted.
        const size_t logged = harness.log().size();
        PS* game = Make(PairWith({{c.from, c.to}}));
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->phase, c.phase);
        EXPECT_GE(harness.skip(), 0);
        EXPECT_EQ(harness.game(), nullptr);
        size_t lines = 0;
        const std::vector<std::string> log = harness.log();
        for (size_t i = logged; i < log.size(); ++i) lines += log[i].find("the skip ends it at once") != std::string::npos;
        EXPECT_EQ(lines, 1u);
    }
}

}  // namespace
