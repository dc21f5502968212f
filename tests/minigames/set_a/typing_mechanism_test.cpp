// The typing machine with paired levers (534) on the harness: the colour of a lever pair, the typed
// and fixed symbols, the choice moved between rows, no pair while levers swing, a wrong symbol kept
// or restarting, colours outside the lists, the skip script and its second call, the empty state
// text and the drawn display.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/set_a/TypingMechanism.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

constexpr int kTypingType = 534;
// Frames a test lets pass before its first click, so that the set-up gate is behind the game;
// clicks sent earlier would not test the switches.
constexpr int kTypingPastGate = 45;
// The switches' centres.
const engVector kTypingLeftA{315, 315}, kTypingLeftB{315, 375}, kTypingRightA{515, 315}, kTypingRightB{515, 375};
// Enough frames for one lever swing. In the solving test a pair is still uncounted 2 frames after
// the click and is counted once 22 more have run.
constexpr int kTypingSwingFrames = 22;

// Gives null when the harness holds no game or one of another class. Ask again after a restart
// instead of keeping the earlier pointer.
CTypingMechanism* Typing(MiniGameHarness& harness) { return dynamic_cast<CTypingMechanism*>(harness.game()); }

// Null means the game could not be made, so a test must assert on the result before using it.
CTypingMechanism* MakeTyping(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kTypingType, fixture)) return nullptr;
    harness.frames(kTypingPastGate);
    return Typing(harness);
}

// The name must belong to an object of the game, because the lookup's result is used without a
// check.
int TypingState(CTypingMechanism& game, const char* name) { return game.FindObjectByName(name)->GetStateIndex(); }

// Presses the switch, then lets the levers come to rest.
void TypingPress(MiniGameHarness& harness, const engVector& at) {
    harness.click(at.x, at.y);
    harness.frames(kTypingSwingFrames);
}

// The contract fixture with its "AddParams" "value" set (a wrong symbol restarts).
MiniGameFixture TypingRestarting() {
    // A copy is edited, so the shared contract fixture stays as it is for the other tests.
    MiniGameFixture f = *FindContractFixture(kTypingType);
    // In each file that names the parameter, the value goes straight after the first such name. If
    // no file holds it, the fixture comes back unchanged and the restart check fails, as the fixed
    // place would then stay.
    for (auto& [path, text] : f.files)
        if (const size_t at = text.find("<param><name>AddParams</name>"); at != std::string::npos)
            text.insert(at + std::string("<param><name>AddParams</name>").size(), "<value>1</value>");
    return f;
}

class TypingMechanismTest : public ::testing::Test {
protected:
    // The registrations must run before the harness makes a game of this type. The colour test
    // below calls a static method and needs no game, so it does without them.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST(TypingMechanismCombine, TheFirstSharedColourLessOneElseZero) {
    struct Case {
        std::vector<int> left, right;
        int index;
    };
    // {1, 3, 5} and {2, 3, 4} first share 3, which gives index 2. Without a shared colour the
    // result is 0, the same as for a shared colour 1, so 0 alone does not tell the two apart.
    const Case cases[] = {{{1, 3, 5}, {2, 3, 4}, 2}, {{1, 2}, {3, 4}, 0}, {{1, 2}, {2, 4}, 1},
                          {{}, {1}, 0},               {{4}, {4}, 3},          {{1, 5, 9}, {2, 6, 9}, 8}};
    for (const Case& c : cases) EXPECT_EQ(CTypingMechanism::CombineLists(c.left, c.right), c.index);
}

// The fixture wants colour index 1 and then 0. Left b with right a gives 1, left a with right b
// gives 0.
TEST_F(TypingMechanismTest, TwoRightPairsTypeTheSequenceAndSolve) {
    MiniGameHarness harness;
    CTypingMechanism* game = MakeTyping(harness, *FindContractFixture(kTypingType));
    ASSERT_NE(game, nullptr);
    TypingPress(harness, kTypingLeftB);
    EXPECT_EQ(TypingState(*game, "type_left_b"), 1);
    // A left switch turns its lever by -30 degrees, about -0.524 radians. A right switch turns it
    // the other way, to +30.
    EXPECT_NEAR(game->FindObjectByName("type_lever_b")->GetRotation(), -30 * 3.1415927f / 180, 1e-4);
    // A plain click instead of TypingPress, because the state in the middle of the swing is
    // checked two frames later.
    harness.click(kTypingRightA.x, kTypingRightA.y);
    harness.frames(2);
    EXPECT_EQ(game->fixedPlaces, 0) << "no pair while the right lever swings";
    harness.frames(kTypingSwingFrames);
    EXPECT_EQ(game->fixedPlaces, 1);
    EXPECT_EQ(game->typed[0], 1);
    EXPECT_EQ(TypingState(*game, "type_left_b"), 0) << "the switches are released";
    // Fixing the symbol releases the switches, but the levers need a swing of their own to get
    // back to 0, so the angle is read after another full swing.
    harness.frames(kTypingSwingFrames);
    EXPECT_NEAR(game->FindObjectByName("type_lever_a")->GetRotation(), 0, 1e-4) << "swung back";
    EXPECT_FALSE(game->solved);
    TypingPress(harness, kTypingLeftA);
    TypingPress(harness, kTypingRightB);
    EXPECT_EQ(game->fixedPlaces, 2);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(TypingMechanismTest, AWrongSymbolStaysUntilASwitchChangesOrRestartsWhenAsked) {
    {
        MiniGameHarness harness;
        CTypingMechanism* game = MakeTyping(harness, *FindContractFixture(kTypingType));
        ASSERT_NE(game, nullptr);
        TypingPress(harness, kTypingLeftA);
        TypingPress(harness, kTypingRightB);  // colour index 0, the first place wants 1
        // The pair is written to typed[0] even though it is wrong; fixedPlaces counts just the
        // right ones and stays 0.
        harness.frames(5);
        EXPECT_EQ(game->fixedPlaces, 0);
        EXPECT_EQ(game->typed[0], 0);
        EXPECT_EQ(TypingState(*game, "type_chip_0"), 1) << "the wrong colour's chip stays lit";
        EXPECT_EQ(TypingState(*game, "type_left_a"), 1);
        // Changing the left switch gives the right pair.
        TypingPress(harness, kTypingLeftB);
        // Left b with right a gives colour index 1, which place 0 still wants. The wrong symbol
        // did not use up the place: it is typed over and then fixed.
        TypingPress(harness, kTypingRightA);
        EXPECT_EQ(game->fixedPlaces, 1);
    }
    MiniGameHarness harness;
    CTypingMechanism* game = MakeTyping(harness, TypingRestarting());
    ASSERT_NE(game, nullptr);
    TypingPress(harness, kTypingLeftB);
    TypingPress(harness, kTypingRightA);
    // One place has to be fixed first, otherwise the 0 expected after the wrong symbol would also
    // hold without a restart.
    ASSERT_EQ(game->fixedPlaces, 1);
    TypingPress(harness, kTypingLeftB);
    TypingPress(harness, kTypingRightA);  // index 1 again, the second place wants 0: a restart
    // The game is fetched again so that the checks do not rest on the pointer from before the
    // restart.
    game = Typing(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->fixedPlaces, 0);
    EXPECT_EQ(TypingState(*game, "type_left_b"), 0);
}

TEST_F(TypingMechanismTest, TheSameLeverFromTheOtherRowMovesTheChoice) {
    MiniGameHarness harness;
    CTypingMechanism* game = MakeTyping(harness, *FindContractFixture(kTypingType));
    ASSERT_NE(game, nullptr);
    TypingPress(harness, kTypingLeftA);
    // Both rows work the same lever objects: leftLever and rightLever point to the lever chosen in
    // their row, or are null. One lever cannot serve both rows, so it makes no pair with itself.
    ASSERT_EQ(game->leftLever, game->FindObjectByName("type_lever_a"));
    TypingPress(harness, kTypingRightA);
    EXPECT_EQ(game->leftLever, nullptr);
    EXPECT_EQ(game->rightLever, game->FindObjectByName("type_lever_a"));
    EXPECT_EQ(TypingState(*game, "type_left_a"), 0) << "the other row's switch is released";
    EXPECT_EQ(TypingState(*game, "type_right_a"), 1);
    // The lever has gone from -30 to +30 degrees, and one press with its 22 frames covers that
    // wider swing too.
    EXPECT_NEAR(game->rightLever->GetRotation(), 30 * 3.1415927f / 180, 1e-4);
    EXPECT_EQ(game->fixedPlaces, 0);
    EXPECT_EQ(TypingState(*game, "type_chip_0"), 0) << "no pair, no chip";
    // Another left switch of the same row releases the first and swings its lever back.
    TypingPress(harness, kTypingLeftB);
    TypingPress(harness, kTypingLeftA);
    EXPECT_EQ(TypingState(*game, "type_left_b"), 0);
    EXPECT_NEAR(game->FindObjectByName("type_lever_b")->GetRotation(), 0, 1e-4);
}

TEST_F(TypingMechanismTest, AColourOutsideTheListsLightsNoChipAndTypesNothingRight) {
    MiniGameHarness harness;
    CTypingMechanism* game = MakeTyping(harness, *FindContractFixture(kTypingType));
    ASSERT_NE(game, nullptr);
    // Shorter lists: colour index 1 lies outside both.
    game->chips.actions = {"type_chip_0"};
    // One symbol is left, so index 1 has none, and place 0 now requires an empty entry. A lookup
    // that answered a missing colour with an empty text would match that entry and fix the place.
    game->counters.actions = {"spt_sym_0"};
    game->counters.actions3 = {"", "spt_sym_0"};
    TypingPress(harness, kTypingLeftB);
    TypingPress(harness, kTypingRightA);
    EXPECT_EQ(game->fixedPlaces, 0) << "an empty required entry is not met by a colour outside the list";
    EXPECT_EQ(TypingState(*game, "type_chip_0"), 0);
    EXPECT_EQ(TypingState(*game, "type_chip_1"), 0);
}

TEST_F(TypingMechanismTest, TheSkipPlaysItsScriptAndASecondSkipSolvesAtOnce) {
    {
        MiniGameHarness harness;
        CTypingMechanism* game = MakeTyping(harness, *FindContractFixture(kTypingType));
        ASSERT_NE(game, nullptr);
        // The skip starts here with a switch already pressed, so the script has to cope with a
        // half-made choice.
        TypingPress(harness, kTypingLeftA);
        EXPECT_GE(harness.skip(), 0);
        // The script plays its presses and swings over many frames, hence the wider limit of 400.
        EXPECT_GE(FramesUntilClosed(harness, 400), 0);
    }
    // A save or a load ends a running skip: the next skip starts the script again, and a skip
    // while the script runs solves at once.
    MiniGameHarness harness;
    CTypingMechanism* game = MakeTyping(harness, *FindContractFixture(kTypingType));
    ASSERT_NE(game, nullptr);
    // Skip returns false when it starts the script and true when a running script is cut short.
    // skipStep is the place in the script, and -1 means that none runs.
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->skipStep, 0);
    EXPECT_EQ(game->SaveState(), SaveEmptyState());
    EXPECT_EQ(game->skipStep, -1) << "a save ends the skip";
    EXPECT_FALSE(game->Skip()) << "no skip runs: the script starts again";
    EXPECT_TRUE(game->LoadState(SaveEmptyState()));
    EXPECT_EQ(game->skipStep, -1) << "a load ends the skip";
    EXPECT_FALSE(game->Skip());
    // No save or load comes between these two calls, so the second finds the script running and
    // solves.
    EXPECT_TRUE(game->Skip());
    harness.frames(kTypingPastGate);
    EXPECT_TRUE(game->solved);
}

TEST_F(TypingMechanismTest, AShortSkipScriptEndsSolvedAfterItsLastEntry) {
    MiniGameHarness harness;
    CTypingMechanism* game = MakeTyping(harness, *FindContractFixture(kTypingType));
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->Skip());
    // Swapped after the skip has begun, so the running script reads the new list. Its two switches
    // make a single pair, which can fix one place at most, while the sequence needs two.
    game->addParams.actions3 = {"type_left_b", "type_right_a"};
    // Stops in the frame that solves the game; the limit of 200 keeps a script that does not end
    // from hanging the test.
    for (int i = 0; i < 200 && !game->solved; ++i) harness.frame();
    EXPECT_TRUE(game->solved);
    EXPECT_LT(game->fixedPlaces, 2) << "solved by the script's end, not by the sequence";
}

TEST_F(TypingMechanismTest, TheDisplayDrawsTypedAndRequiredSymbols) {
    MiniGameHarness harness;
    CTypingMechanism* game = MakeTyping(harness, *FindContractFixture(kTypingType));
    ASSERT_NE(game, nullptr);
    const std::vector<RecordedDraw> draws = harness.drawn([&] { game->Render(); });
    // Place 0: the colour-0 symbol at (300, 450), the required one at half size at (300, 500).
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 450, 320, 470));
    // The symbol is 20 x 20 px at full size, so the half-size one ends 10 px from its corner, at
    // (310, 510).
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 500, 310, 510));
    EXPECT_TRUE(DrawnQuadAt(draws, 340, 500, 350, 510));
    // Typing progress is not saved: the state text is the empty one.
    EXPECT_EQ(game->SaveState(), SaveEmptyState());
}

// A display of more places than its points draws every place, those without a point at (0, 0).
TEST_F(TypingMechanismTest, EveryPlaceOfTheCountIsDrawnThoseWithoutAPointAtTheOrigin) {
    MiniGameFixture f = *FindContractFixture(kTypingType);
    // The count goes from 2 to 3 while the list of points stays as it was, which leaves place 2
    // without a point.
    for (auto& [path, text] : f.files)
        if (const size_t at = text.find("<param><name>Counters</name><value>2</value>"); at != std::string::npos)
            text.replace(at, std::string("<param><name>Counters</name><value>2</value>").size(),
                         "<param><name>Counters</name><value>3</value>");
    MiniGameHarness harness;
    CTypingMechanism* game = MakeTyping(harness, f);
    ASSERT_NE(game, nullptr);
    // Shows that the replacement above found its text. Had it not, the game would have two places
    // and the check at the origin would fail for the wrong reason.
    ASSERT_EQ(game->counters.value, "3");
    const std::vector<RecordedDraw> draws = harness.drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 450, 320, 470));
    EXPECT_TRUE(DrawnQuadAt(draws, 0, 0, 20, 20)) << "place 2's colour-0 symbol";
}

}  // namespace
