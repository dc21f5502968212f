// Trains and track switches (327) on the harness: the switch sends the train to its own end, which
// solves once; without it the train reaches a wrong end (the lose dialog or a new start); a train
// over its switch blocks it; the exit wraps and two points on one switch both move; trains past the
// delays leave after 3 s; a speed of 0 reads as the default; the counter of waiting trains and its
// second place from 10 on; a heading outside [0, 360); without "Train" never solved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Font.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "minigames/set_c/TrainSwitches.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

// Names both the contract fixture and the game class to build, so the two must stay the same
// number.
constexpr int kTrainsType = 327;
using Train = CTrainsMove::TTrain;

// Plays the track game frame by frame and reads its live points and trains. GoogleTest builds a
// new object for each test, so the harness, its recorded sounds and the running game are not
// shared between tests.
class TrainSwitchesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    // Gives null both when the harness cannot build the game and when the running game is of
    // another class, so each test asserts on the result before using it.
    CTrainsMove* Make(const MiniGameFixture& fixture, int frames = 2) {
        if (!harness.make(kTrainsType, fixture)) return nullptr;
        harness.frames(frames);
        return dynamic_cast<CTrainsMove*>(harness.game());
    }
    // Frames until the train leaves `phase` (at most `cap`).
    void FramesWhile(const Train& train, int phase, int cap = 240) {
        // The cap ends the loop for a train that is stuck; the phase check after the call then
        // fails instead of the test hanging. At 60 frames a second, 240 frames are 4 s, longer
        // than the default delay of 3 s.
        for (int i = 0; i < cap && train.phase == phase; ++i) harness.frame();
    }
    MiniGameHarness harness;
};

TEST_F(TrainSwitchesTest, TheSwitchSendsTheTrainToItsOwnEndAndSolvesOnce) {
    CTrainsMove* game = Make(*FindContractFixture(kTrainsType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->points.size(), 4u);
    ASSERT_EQ(game->trains.size(), 1u);
    Train& train = *game->trains[0];
    EXPECT_FALSE(train.object->IsVisible()) << "hidden until it leaves";
    EXPECT_EQ(train.object->GetStateIndex(), 1);
    EXPECT_EQ(game->points[1]->switchObject->GetStateIndex(), 1) << "exit 0 + 1";
    EXPECT_EQ(game->SaveState(), SaveEmptyIntState());
    EXPECT_EQ(game->TrainsWaiting(), 1);
    // The switch is thrown while the train still waits, so exit 1 is in use before the train gets
    // to the fork. The switch's state is the exit plus 1, here 2.
    harness.click(420, 300);
    harness.frames(2);
    EXPECT_EQ(game->points[1]->exitIndex, 1);
    EXPECT_EQ(game->points[1]->switchObject->GetStateIndex(), 2);
    EXPECT_EQ(CountSound(harness, "tm_switch"), 1);
    FramesWhile(train, Train::kWaiting);
    EXPECT_EQ(train.phase, Train::kRunning);
    EXPECT_TRUE(train.object->IsVisible());
    EXPECT_EQ(CountSound(harness, "tm_depart"), 1);
    EXPECT_EQ(train.nextPointId, 2);
    EXPECT_EQ(game->TrainsWaiting(), 0);
    // Running ends at the fork. By then the next point already names the one behind the exit, and
    // the heading holds the goal of the turn, 90 degrees or pi / 2, not the angle reached so far.
    FramesWhile(train, Train::kRunning);
    EXPECT_EQ(train.phase, Train::kTurning);
    EXPECT_EQ(train.nextPointId, 4) << "the exit in use";
    EXPECT_NEAR(train.heading, 3.1415927f / 2.0f, 1e-5f);
    FramesWhile(train, Train::kTurning);
    // After the turn the train runs a second stretch, from the fork to its end point.
    FramesWhile(train, Train::kRunning);
    EXPECT_EQ(train.phase, Train::kArrived);
    EXPECT_EQ(CountSound(harness, "tm_arrive"), 1);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    harness.frame();
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1) << "moved on once";
}

TEST_F(TrainSwitchesTest, AWrongEndShowsTheLoseDialogOrStartsAgain) {
    // A copy, so the changed text stays within this test.
    MiniGameFixture withDialog = *FindContractFixture(kTrainsType);
    // The call puts the third text in place of the second; here it keeps "value2" and adds a
    // "value3" naming the dialog to open on a loss.
    ASSERT_TRUE(LeaveOutOfBehavior(withDialog, "<value2>100</value2>", "<value2>100</value2><value3>harness_modal</value3>"));
    CTrainsMove* game = Make(withDialog);
    ASSERT_NE(game, nullptr);
    // Nobody clicks the switch, so exit 0 stays in use and leads the train to the wrong end.
    for (int i = 0; i < 400 && !GetGameWorldQueries().ModalDialogOpen(); ++i) harness.frame();
    ASSERT_TRUE(GetGameWorldQueries().ModalDialogOpen()) << "the train reached \"east\"";
    EXPECT_EQ(CountSound(harness, "tm_lose"), 1);
    EXPECT_FALSE(game->solved);
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
    ASSERT_NE(dialog, nullptr);
    dialog->Close(1);
    harness.frames(2);
    ASSERT_EQ(game->trains.size(), 1u);
    EXPECT_EQ(game->trains[0]->phase, Train::kWaiting) << "the board again";

    // A lose sound left over from the first half would end the loop below before its first frame.
    harness.startOver();
    game = Make(*FindContractFixture(kTrainsType));
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 400 && CountSound(harness, "tm_lose") == 0; ++i) harness.frame();
    EXPECT_EQ(CountSound(harness, "tm_lose"), 1);
    ASSERT_EQ(game->trains.size(), 1u);
    EXPECT_EQ(game->trains[0]->phase, Train::kWaiting) << "without a dialog the board is built again";
    // The loop stops in the frame that played the sound, so a timer this small shows that the wait
    // began anew.
    EXPECT_LT(game->trains[0]->timer, 0.1f);
    EXPECT_FALSE(GetGameWorldQueries().ModalDialogOpen());
}

TEST_F(TrainSwitchesTest, SwitchRulesTheTrainOverItTheWrapAndTwoPointsOnOneSwitch) {
    CTrainsMove* game = Make(*FindContractFixture(kTrainsType));
    ASSERT_NE(game, nullptr);
    // The list holds the points by unique_ptr, so this reference outlives the push_back below even
    // when the list moves its pointers.
    CTrainsMove::TTrackPoint& fork = *game->points[1];
    // A train over the switch blocks it.
    Train& train = *game->trains[0];
    // The train still waits and is hidden here: its place alone blocks the switch.
    train.object->SetPosition(405, 290);
    EXPECT_TRUE(game->IsTrainOverSwitch(fork));
    harness.click(420, 300);
    harness.frames(2);
    EXPECT_EQ(fork.exitIndex, 0);
    EXPECT_EQ(CountSound(harness, "tm_switch"), 0);
    // Moved 120 pixels left of the click, or the following clicks would be refused as well.
    train.object->SetPosition(300, 300);
    // The exit wraps; a second point naming the switch moves with it.
    game->points.push_back(std::make_unique<CTrainsMove::TTrackPoint>(fork));
    // The copy starts at the fork's exit 0 and names the same switch object, so one click takes
    // both to 1.
    CTrainsMove::TTrackPoint& twin = *game->points.back();
    harness.click(420, 300);
    harness.frames(2);
    EXPECT_EQ(fork.exitIndex, 1);
    EXPECT_EQ(twin.exitIndex, 1);
    // The sound counts per point moved, not per click: one click, two points, two sounds.
    EXPECT_EQ(CountSound(harness, "tm_switch"), 2);
    harness.click(420, 300);
    harness.frames(2);
    EXPECT_EQ(fork.exitIndex, 0) << "past the last exit: 0";
    EXPECT_EQ(fork.switchObject->GetStateIndex(), 1);
    // A point without exits goes to exit 0.
    twin.exits.clear();
    // An index out of range on an empty exit list must come back to 0, not go on to 6.
    twin.exitIndex = 5;
    harness.click(420, 300);
    harness.frames(2);
    EXPECT_EQ(twin.exitIndex, 0);
}

TEST_F(TrainSwitchesTest, DelaysSpeedsHeadingsAndTheCounter) {
    CTrainsMove* game = Make(*FindContractFixture(kTrainsType));
    ASSERT_NE(game, nullptr);
    // Trains beyond the delays given leave after 3 s, from the group's start.
    TParam more;
    more.name = "Train";
    more.value = "tm_train";
    more.value2 = "1";
    // Degrees: -90 + 360 = 270, which is the 1.5 pi expected below.
    more.value5 = "-90";
    more.vec_val1 = {310, 320};
    // Reading a group adds to the trains already on the board, so the count goes from 1 to 2.
    game->ReadGroup(more);
    ASSERT_EQ(game->trains.size(), 2u);
    EXPECT_EQ(game->trains[1]->delay, CTrainsMove::kDefaultDelay);
    EXPECT_EQ(game->trains[1]->object->GetPosition()->x, 310.0f);
    EXPECT_NEAR(game->trains[1]->object->GetRotation(), 1.5f * 3.1415927f, 1e-5f) << "brought into [0, 2 pi)";
    // A speed of 0 or none reads as 1000; one below 0 is the data's.
    for (const char* speed : {"0", ""}) {
        // Speed() reads this text on each call, so a new value counts at once.
        game->settings.value = speed;
        EXPECT_EQ(game->Speed(), CTrainsMove::kDefaultSpeed) << speed;
    }
    game->settings.value = "-3";
    EXPECT_EQ(game->Speed(), -3.0f);
    game->settings.value = "2";
    EXPECT_EQ(game->Speed(), 2.0f);
    // The counter: the trains not yet gone, at its second place from 10 on.
    ASSERT_NE(game->font, nullptr);
    Sprite* one = game->font->GetSprite('1');
    ASSERT_NE(one, nullptr);
    // The glyphs share a texture, so the one of '1' also finds the 9 drawn later. With nothing
    // drawn the result stays at 1e9 and the comparison fails.
    auto leftmostGlyph = [&] {
        float left = 1e9f;
        for (const RecordedDraw& draw : harness.lastFrameDraws())
            if (draw.call.handle == one->GetTexture())
                for (const Vertex& v : draw.vertices) left = std::min(left, v.x);
        return left;
    };
    for (int i = 0; i < 8; ++i) {
        game->trains.push_back(std::make_unique<Train>());
        // 100 s keep these trains waiting through the frames below; with the two already there
        // they make 10.
        game->trains.back()->delay = 100.0f;
    }
    EXPECT_EQ(game->TrainsWaiting(), 10);
    harness.frame();
    // Two digits start 10 pixels further left than one, at 590 instead of 600.
    EXPECT_NEAR(leftmostGlyph(), 590.0f, 1.0f);
    game->trains.pop_back();
    harness.frame();
    EXPECT_EQ(game->TrainsWaiting(), 9);
    EXPECT_NEAR(leftmostGlyph(), 600.0f, 1.0f);
}

TEST_F(TrainSwitchesTest, AHeadingBelowZeroEndsItsTurnOnThatValue) {
    MiniGameFixture f = *FindContractFixture(kTrainsType);
    ASSERT_TRUE(LeaveOutOfBehavior(f, "<action>90</action>", "<action>-90</action>"));
    CTrainsMove* game = Make(f);
    ASSERT_NE(game, nullptr);
    Train& train = *game->trains[0];
    harness.click(420, 300);
    harness.frames(2);
    FramesWhile(train, Train::kWaiting);
    FramesWhile(train, Train::kRunning);
    ASSERT_EQ(train.phase, Train::kTurning);
    // The turn takes about 6 frames, so 30 leave room while still catching one that does not end.
    FramesWhile(train, Train::kTurning, 30);
    EXPECT_EQ(train.phase, Train::kRunning) << "the turn of 100 ms ended";
    // Compared exactly: the turn ends on -pi / 2 itself, unlike a start rotation, which is brought
    // to 1.5 pi.
    EXPECT_EQ(train.object->GetRotation(), -3.1415927f / 2.0f);
}

TEST_F(TrainSwitchesTest, WithoutTrainsTheGameIsNeverSolvedAndAnEmptyListStops) {
    MiniGameFixture f = *FindContractFixture(kTrainsType);
    ASSERT_TRUE(LeaveOutOfBehavior(f, "<name>Train</name>", "<name>NoTrain</name>"));
    // 200 frames are about 3.3 s, past the default delay, so a late departure or win would show.
    CTrainsMove* game = Make(f, 200);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->trains.empty());
    // With no trains, "all have arrived" would hold from the start; that must not count as a win.
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->phase, CTrainsMove::kPlaying);
    game->behavior.params.clear();
    // Started again on the emptied list, the same game object must leave kPlaying for
    // kNoParameters.
    game->InitGame();
    EXPECT_EQ(game->phase, CTrainsMove::kNoParameters);
}

}  // namespace
