// The combination dial (296) on the harness: stops that no longer lock are passed, the turn's size
// and sense, progress counted at the press and the solve at the arrival, the turn at a known time
// and its default length, the wrong stop's error and turn back to 0 with the lose dialog asked in
// every frame there, a save turning the lamps back, and presses that find no stop, no angles or a
// sequence too short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_d/CombinationDial.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/CombinationDialFixture.h"
#include "world/WorldObject.h"

namespace {

namespace cd = combination_dial_fixture;
constexpr int kCombinationDialType = 296;
// Radians in one degree. The dial keeps its rotation in radians while angles and turns are given
// in degrees, so a target of 90 degrees is compared as about 1.5708.
constexpr float kDialDegree = CUnlockRotate::kPi / 180.0f;

// GoogleTest builds a new fixture for each test, so no test sees another's harness. Within one
// test Make may run several times on the same harness, and each time the test goes on with the
// pointer that Make returned last.
class CombinationDialTest : public ::testing::Test {
protected:
    // The registrations have to come before any Make, which asks the harness for the game by its
    // type number alone.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    // Gives null when the harness can't make the game or made one of another class, so callers
    // assert on the result before using it. The saved game is dropped first, so that a loop over
    // several layouts starts each one afresh.
    CUnlockRotate* Make(const cd::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kCombinationDialType, cd::Fixture(layout))) return nullptr;
        harness.frames(2);
        return dynamic_cast<CUnlockRotate*>(harness.game());
    }
    // The tests read progress, phase and target straight after this call without running a frame
    // of their own, so the click by itself must be enough for the press to be handled.
    void Right() { harness.click(cd::kRightButton.x, cd::kRightButton.y); }
    void Left() { harness.click(cd::kLeftButton.x, cd::kLeftButton.y); }
    // An indicator is in state 1 while unlit and 2 once lit. A name that isn't found gives -1, so
    // a missing lamp can't be taken for an unlit one.
    int LampState(const char* name) {
        CWorldObject* lamp = harness.game() ? dynamic_cast<CUnlockRotate*>(harness.game())->FindObject(name) : nullptr;
        return lamp ? lamp->GetStateIndex() : -1;
    }
    MiniGameHarness harness;
};

TEST(CombinationDialTurn, ALeftTurnIsNeverPositiveAndARightOneNeverZeroOrBelow) {
    struct Case {
        int previous, next;
        bool left;
        int turn;
    };
    for (const Case& c : std::vector<Case>{{0, 90, false, 90},
                                           {90, 0, false, 270},
                                           {90, 90, false, 360},
                                           {90, 90, true, 0},
                                           {90, 0, true, -90},
                                           {0, 90, true, -270},
                                           {270, 0, true, -270}}) {
        // The plain difference is moved by 360 when its sign doesn't fit the button. Right from 90
        // to 0 is -90, so it becomes 270; left from 0 to 90 is 90, so it becomes -270. Equal
        // angles give 360 to the right and 0 to the left.
        EXPECT_EQ(CUnlockRotate::TurnDegrees(c.previous, c.next, c.left), c.turn)
            << c.previous << " to " << c.next << (c.left ? " left" : " right");
    }
}

TEST_F(CombinationDialTest, TwoRightStopsSolveAtTheSecondArrivalAndProgressCountsAtThePress) {
    CUnlockRotate* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(LampState("cd_lamp90"), 1);
    Right();
    EXPECT_EQ(game->progress, 1u) << "counted at the press";
    EXPECT_EQ(game->phase, CUnlockRotate::kTurning);
    // The stop is used up at the press, before the dial gets there. That is why the second right
    // press below goes on to 180.
    EXPECT_EQ(game->stops[0].value2, "unlock");
    EXPECT_NEAR(game->targetRotation, 90 * kDialDegree, 1e-5);
    EXPECT_EQ(CountSound(harness, "cd_turn"), 1);
    // A frame is 16 ms, so ten give the turn 160 ms to finish.
    harness.frames(10);
    EXPECT_EQ(game->phase, CUnlockRotate::kWaiting);
    EXPECT_EQ(LampState("cd_lamp90"), 2);
    EXPECT_FALSE(game->solved);
    Right();
    EXPECT_EQ(game->progress, 2u);
    EXPECT_FALSE(game->solved) << "the solve waits for the arrival";
    harness.frames(10);
    EXPECT_EQ(game->phase, CUnlockRotate::kSolved);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(LampState("cd_lamp180"), 2);
    EXPECT_EQ(game->FindObject("gate")->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(CombinationDialTest, StopsThatNoLongerLockArePassed) {
    struct Case {
        const char* what;
        std::vector<cd::DialStop> stops;
        std::vector<bool> presses;  // true: left
        long index;                 // where the dial stops at the last press
    };
    // The index counts the angles 0, 90, 180 and 270 from 0. In the second case the right press
    // uses up 90, then the left press passes 0, which has no entry, and stops at 270, index 3. In
    // the last case a left press from 0 wraps round to index 3.
    const std::vector<Case> cases = {
        {"an unlocked stop", {{"90", "cd_lamp90", "unlock"}, {"180", "cd_lamp180"}}, {false}, 2},
        {"a stop used once", {{"90", "cd_lamp90"}, {"180", "cd_lamp180"}, {"270", ""}}, {false, true}, 3},
        {"no entry at 0", {{"90", "cd_lamp90"}, {"270", ""}}, {true}, 3},
    };
    for (const Case& c : cases) {
        cd::Layout layout;
        layout.stops = c.stops;
        layout.sequence = {"90", "270", "180"};
        CUnlockRotate* game = Make(layout);
        ASSERT_NE(game, nullptr) << c.what;
        for (bool left : c.presses) {
            if (left) Left();
            else Right();
            harness.frames(10);
        }
        // Only the stopping place matters here. In the first case 180 isn't the sequence's first
        // entry, so that stop counts as wrong, yet the index still names it after ten frames.
        EXPECT_EQ(game->angleIndex, c.index) << c.what;
    }
}

TEST_F(CombinationDialTest, ARightTurnBackToItsAngleIsAWholeTurnAndALeftOneNone) {
    cd::Layout layout;
    layout.startIndex = "1";
    // With a single stop, which is also where the dial starts, the search has to go past every
    // other angle and come back to its own.
    layout.stops = {{"90", "cd_lamp90"}};
    layout.sequence = {"90", "90"};
    CUnlockRotate* game = Make(layout);
    ASSERT_NE(game, nullptr);
    const float at = game->dial->GetRotation();
    EXPECT_NEAR(at, 90 * kDialDegree, 1e-5);
    Right();
    EXPECT_EQ(game->angleIndex, 1);
    // The target isn't wrapped: from 90 degrees it is 450, which lets the dial pass through a full
    // circle. The rotation comes back to 90 only when the turn ends.
    EXPECT_NEAR(game->targetRotation, at + 360 * kDialDegree, 1e-5);
    harness.frames(4);
    EXPECT_GT(game->dial->GetRotation(), at + 0.5f) << "the dial goes round";
    harness.frames(8);
    EXPECT_EQ(game->phase, CUnlockRotate::kWaiting);
    EXPECT_NEAR(game->dial->GetRotation(), at, 1e-5) << "wrapped at the arrival";
    // The right press has used up the only stop, so it is locked again by hand; otherwise the left
    // press would find nothing to stop at.
    game->stops[0].value2 = "lock";
    Left();
    EXPECT_EQ(game->targetRotation, game->dial->GetRotation()) << "no turn at all";
    // A turn of 0 degrees needs just this one frame to arrive. It is the second 90 of the
    // sequence, so it also solves the game.
    harness.frame();
    EXPECT_TRUE(game->solved);
}

TEST_F(CombinationDialTest, TheTurnIsHalfWayAtHalfItsTimeAndTakesASecondWithoutItsTime) {
    for (const std::string& ms : {std::string("400"), std::string()}) {
        cd::Layout layout;
        layout.turnMs = ms;
        CUnlockRotate* game = Make(layout);
        ASSERT_NE(game, nullptr);
        const float total = ms.empty() ? 1000.0f : 400.0f;
        int frames = 0, elapsedMs = 0;
        PressFrame(harness, cd::kRightButton.x, cd::kRightButton.y);
        // For 400 ms the loop ends after 13 frames (208 ms), for the default 1000 ms after 32 (512
        // ms). The overshoot of up to one frame is part of why the share is compared with a
        // tolerance of 0.1.
        while (elapsedMs < static_cast<int>(total / 2) && frames < 200) {
            harness.frame();
            ++frames;
            elapsedMs = frames * 16;
        }
        // ease_inOutSin is half way at half the time.
        const float share = game->dial->GetRotation() / (90 * kDialDegree);
        EXPECT_NEAR(share, 0.5f, 0.1f) << (ms.empty() ? "default" : ms);
        // Brings the total to about nine tenths of the turn: 13 + 10 frames are 368 of 400 ms, and
        // 32 + 25 are 912 of 1000 ms. The last run of frames then goes past the end, to 496 and
        // 1152 ms.
        const int rest = static_cast<int>(total * 0.4f / 16.0f);
        harness.frames(rest);
        EXPECT_EQ(game->phase, CUnlockRotate::kTurning) << "still turning a little before its end";
        harness.frames(static_cast<int>(total * 0.2f / 16.0f) + 3);
        EXPECT_EQ(game->phase, CUnlockRotate::kWaiting) << (ms.empty() ? "default" : ms);
    }
}

TEST_F(CombinationDialTest, AWrongStopTurnsBackToZeroAndRestartsWithoutADialog) {
    cd::Layout layout;
    layout.sequence = {"180", "90"};
    CUnlockRotate* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Right();
    // The right press can only reach 90 while the sequence asks for 180 first. The step is judged
    // at the press, but the error sound and the turn back are checked after the arrival.
    EXPECT_FALSE(game->stepCorrect);
    harness.frames(10);
    EXPECT_EQ(game->phase, CUnlockRotate::kTurningBack);
    EXPECT_EQ(CountSound(harness, "cd_error"), 1);
    EXPECT_EQ(LampState("cd_lamp90"), 1) << "a wrong stop lights nothing";
    EXPECT_GT(game->dial->GetRotation(), 0.0f);
    harness.frames(20);  // 700 ms back
    // Together with the 20 frames before, this makes 800 ms, enough for the way back and the
    // restart.
    harness.frames(30);
    EXPECT_EQ(game->phase, CUnlockRotate::kWaiting) << "restarted";
    EXPECT_EQ(game->progress, 0u);
    EXPECT_EQ(game->stops[0].value2, "lock") << "the stops lock again";
    // Compared exactly: the dial must stand at 0 itself, not merely near it.
    EXPECT_EQ(game->dial->GetRotation(), 0.0f);
    EXPECT_FALSE(game->solved);
}

TEST_F(CombinationDialTest, TheLoseDialogIsAskedInEveryFrameAtZeroAndItsCloseRestarts) {
    cd::Layout layout;
    layout.sequence = {"180"};
    layout.dialog = "harness_modal";
    CUnlockRotate* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Right();
    // 1120 ms cover the turn, the way back and the opening of the dialog. The phase stays
    // kTurningBack while the dialog is open, because the restart waits for its result.
    harness.frames(70);
    EXPECT_EQ(game->phase, CUnlockRotate::kTurningBack);
    ASSERT_TRUE(GetGameWorldQueries().ModalDialogOpen());
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
    ASSERT_NE(dialog, nullptr);
    dialog->Close(0);  // closed without a result: no restart
    harness.frames(30);
    EXPECT_TRUE(GetGameWorldQueries().ModalDialogOpen()) << "shown again at 0";
    EXPECT_EQ(game->phase, CUnlockRotate::kTurningBack);
    // The same dialog object is shown again, so the earlier pointer still serves. A result of 1
    // lets the game restart, where 0 only led to the dialog being asked for again.
    dialog->Close(1);
    harness.frames(30);
    EXPECT_EQ(game->phase, CUnlockRotate::kWaiting);
    EXPECT_EQ(game->progress, 0u);
}

TEST_F(CombinationDialTest, ASaveWhilePlayingTurnsTheLampsBackAndKeepsTheEmptyList) {
    CUnlockRotate* game = Make();
    ASSERT_NE(game, nullptr);
    // An unlit indicator is not sent into its state again: no state change, no state-change game
    // event (34), at a save of an untouched dial.
    const auto stateChanges = [&] {
        const std::vector<int> events = harness.gameEvents();
        return std::count(events.begin(), events.end(), 34);
    };
    const auto before = stateChanges();
    ASSERT_EQ(LampState("cd_lamp90"), 1);
    ASSERT_EQ(LampState("cd_lamp180"), 1);
    EXPECT_TRUE(game->SaveState().has_value());
    EXPECT_EQ(stateChanges() - before, 0);
    Right();
    harness.frames(10);
    // The lamp must be lit before the save, or finding it unlit afterwards would prove nothing.
    ASSERT_EQ(LampState("cd_lamp90"), 2);
    // Saving changes the running game as well as returning text: the lit lamp goes back to state
    // 1. The text holds an empty list even though one step has been made.
    EXPECT_EQ(game->SaveState(), "<?xml version=\"1.0\"?>\n<Serialize>\n\t<int_array size=\"0\" />\n</Serialize>\n");
    EXPECT_EQ(LampState("cd_lamp90"), 1);
    EXPECT_TRUE(game->LoadState(SaveEmptyIntState()));
    EXPECT_FALSE(game->LoadState("garbage"));
}

TEST_F(CombinationDialTest, APressThatFindsNoStopNoAnglesOrNoSequenceEntryReturns) {
    struct Case {
        const char* what;
        cd::Layout layout;
        int phaseAfter;
    };
    cd::Layout noLock, noAngles, shortSequence;
    // Neither "unlock" nor "open" stops the dial, so both entries are passed and the search ends
    // without a stop.
    noLock.stops = {{"90", "cd_lamp90", "unlock"}, {"180", "", "open"}};
    noAngles.angles = {};
    shortSequence.sequence = {};
    for (const Case& c : std::vector<Case>{{"no stop locks", noLock, CUnlockRotate::kWaiting},
                                           {"no angles", noAngles, CUnlockRotate::kWaiting},
                                           {"an empty sequence", shortSequence, CUnlockRotate::kTurningBack}}) {
        CUnlockRotate* game = Make(c.layout);
        ASSERT_NE(game, nullptr) << c.what;
        const long before = game->angleIndex;
        Right();
        Left();
        harness.frames(10);
        EXPECT_EQ(game->phase, c.phaseAfter) << c.what;
        EXPECT_FALSE(game->solved) << c.what;
        // With an empty sequence the press does turn the dial and is then judged wrong, so index
        // and progress are held to their old values only where no turn began.
        if (c.phaseAfter == CUnlockRotate::kWaiting) {
            EXPECT_EQ(game->angleIndex, before) << c.what;
            EXPECT_EQ(game->progress, 0u) << c.what;
        }
    }
}

}  // namespace
