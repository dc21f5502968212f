// The mechanism assembly game (512) on the harness: the carriage carrying its hung hook, the crane
// taking and dropping the crate, the buttons' limits and swings, "Action" runs and refusals (and
// the trigger they free), the win conditions, the skip script, the saved positions and the debug
// overlays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStage.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/set_b/PutMechanism.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

namespace {

constexpr int kMechType = 512;
// About 750 ms at 60 frames a second, just past the 700 ms in which the game ignores clicks.
constexpr int kMechPastGate = 45;
// Screen points inside the three buttons. mech_left stands at (300, 480), so its click lands 20
// right of that place and 15 below it.
const engVector kMechLeft{320, 495}, kMechRight{380, 495}, kMechGrab{440, 495};
// Multiply by this to turn degrees into the radians that SetRotation takes, and divide GetRotation
// by it to read degrees.
constexpr float kMechDegrees = 3.1415927f / 180.0f;

// The cast gives null when there is no game or it is of another class, so callers can use the
// result to tell whether the assembly game is still there.
CPutMechanism* Mech(MiniGameHarness& harness) { return dynamic_cast<CPutMechanism*>(harness.game()); }

// Gives null when the harness cannot make the game, so tests assert on the result before using it.
// On success the input gate has passed and clicks count at once.
CPutMechanism* MakeMech(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kMechType, fixture)) return nullptr;
    harness.frames(kMechPastGate);
    return Mech(harness);
}

CWorldObject* MechObject(CPutMechanism& game, const char* name) { return game.FindObjectByName(name); }

// Frames until nothing is busy, at most 120; the frames taken.
int MechSettle(MiniGameHarness& harness) {
    // The check comes before the frame, so an idle game returns 0 and no time passes. The game is
    // looked up again on each pass because it may close during a frame, and a pointer kept from
    // before would then be stale.
    for (int i = 0; i < 120; ++i) {
        CPutMechanism* game = Mech(harness);
        if (!game || !game->HasBusyMechanism()) return i;
        harness.frame();
    }
    // About two seconds, twice the longest move these tests wait for. A machine that never settles
    // also ends here, so tests that care about timing put an upper bound on the result.
    return 120;
}

// A click followed by the whole move it starts, so the next press does not meet a busy machine.
// Use a bare click where the test must look at the machine in mid-move or count its frames.
void MechPress(MiniGameHarness& harness, const engVector& at) {
    harness.click(at.x, at.y);
    MechSettle(harness);
}

// The mechanism belongs to the game's own list, so the pointer is good only while that entry and
// the game live.
CPutMechanism::CMechanism* MechNamed(CPutMechanism& game, const char* name) {
    return game.FindMechanismByObject(MechObject(game, name));
}

// Builds one parameter group as the fixture's XML would give it. The value is text even when it
// stands for a number, such as a tolerance of "5".
TParam MechGroup(const std::string& kind, std::vector<std::string> actions, std::vector<engVector> points,
                 const std::string& value = "") {
    TParam group;
    group.name = kind;
    group.actions = std::move(actions);
    group.points = std::move(points);
    group.value = value;
    return group;
}

class PutMechanismTest : public ::testing::Test {
protected:
    // Runs before each test, since the harness can only make type 512 once the games are
    // registered.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

TEST_F(PutMechanismTest, GrabRightRightGrabCarriesTheCrateToItsSpotAndWins) {
    MiniGameHarness harness;
    CPutMechanism* game = MakeMech(harness, *FindContractFixture(kMechType));
    ASSERT_NE(game, nullptr);
    CWorldObject* carriage = MechObject(*game, "mech_carriage");
    CWorldObject* hook = MechObject(*game, "mech_hook");
    CWorldObject* crate = MechObject(*game, "mech_crate");
    ASSERT_EQ(hook->GetParent(), carriage) << "hung under its parent at set-up";
    // The carriage stands at (300, 200), so the hook is at (320, 220) on the stage, straight above
    // the crate at x 320.
    EXPECT_EQ(*hook->GetPosition(), (engVector{20, 20})) << "the same screen place, in the parent's space";

    harness.click(kMechGrab.x, kMechGrab.y);
    // The click already advances the move, so one is added to the frames counted after it.
    const int run = MechSettle(harness) + 1;
    // Out and back, 100 ms each: about 12 frames at 60 a second.
    EXPECT_GE(run, 11);
    EXPECT_LE(run, 15);
    EXPECT_EQ(crate->GetParent(), hook) << "the crate was taken";
    EXPECT_EQ(*hook->GetPosition(), (engVector{20, 20})) << "the hook came back up";
    EXPECT_FALSE(game->solved);

    MechPress(harness, kMechRight);
    EXPECT_EQ(*carriage->GetPosition(), (engVector{340, 200}));
    // 340 + 20: only the carriage was moved, and the hook's own position stays (20, 20) in its
    // parent's space.
    EXPECT_EQ(hook->GetWorldPosition().x, 360.0f) << "the hook moves with its parent";
    MechPress(harness, kMechRight);
    MechPress(harness, kMechRight);
    EXPECT_EQ(*carriage->GetPosition(), (engVector{380, 200})) << "the limit refuses a third step";
    EXPECT_FALSE(game->solved) << "a crate on the hook does not stand on its spot";

    harness.click(kMechGrab.x, kMechGrab.y);
    MechSettle(harness);
    // The win is looked for once the machine is idle, so a few more frames are needed after the
    // drop. They must be few, because a solved game goes on to close.
    harness.frames(2);
    // Guards the object pointers taken at the start: if the game had closed or been replaced, they
    // would no longer be valid.
    ASSERT_EQ(Mech(harness), game);
    EXPECT_EQ(crate->GetParent(), g_pGameControlCenter->GetGameStage(game).get()) << "dropped onto the stage";
    // The carriage at 380 plus the hook's 20 gives x 400, and y is the 390 at which the crate was
    // picked up.
    EXPECT_EQ(*crate->GetPosition(), (engVector{400, 390}));
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1) << "moved on once";
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(PutMechanismTest, ClicksBeforeTheGateAndAWrongMoveDoNotWin) {
    MiniGameHarness harness;
    ASSERT_TRUE(harness.make(kMechType, *FindContractFixture(kMechType)));
    harness.frames(2);
    harness.click(kMechRight.x, kMechRight.y);
    // Long enough for an accepted press to have moved the carriage, yet still short of 700 ms in
    // all, so the unchanged position shows that the click was ignored and not merely slow.
    harness.frames(20);
    CPutMechanism* game = Mech(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(*MechObject(*game, "mech_carriage")->GetPosition(), (engVector{300, 200})) << "inside the 700 ms";
    harness.frames(kMechPastGate);
    // The crate dropped where it was taken does not win.
    MechPress(harness, kMechGrab);
    // The second grab releases the crate with the carriage still at 300, so it lands at 300 + 20 =
    // 320, its starting place. A complete take and drop must not count as a win by itself.
    MechPress(harness, kMechGrab);
    EXPECT_EQ(*MechObject(*game, "mech_crate")->GetPosition(), (engVector{320, 390}));
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 0);
}

// Move_add subtracts its step, so a step of 10 takes the target from 70 to 60. Each axis is judged
// alone: a positive step needs the target above the limit, a negative one below it, and a zero
// step needs it anywhere but on the limit. One willing axis is enough.
TEST_F(PutMechanismTest, MoveAddRunsWhileTheTargetIsOnTheStepsSideOfTheLimit) {
    MiniGameHarness harness;
    CPutMechanism* game = MakeMech(harness, *FindContractFixture(kMechType));
    ASSERT_NE(game, nullptr);
    CPutMechanism::CMechanism* button = MechNamed(*game, "mech_left");
    CWorldObject* carriage = MechObject(*game, "mech_carriage");
    struct Case {
        engVector step, limit, at;
        bool runs;
    };
    // With step (10, 0) and limit (50, 0), x 60 may still go to 50, while x 50 is refused. At (50,
    // 1) the x axis refuses but y is off its limit, so the move runs. A step of -10 would lead
    // from 60 further away from 50, so it is refused.
    const Case cases[] = {
        {{10, 0}, {50, 0}, {70, 0}, true},   {{10, 0}, {50, 0}, {60, 0}, true},  {{10, 0}, {50, 0}, {50, 0}, false},
        {{10, 0}, {50, 0}, {50, 1}, true},   {{0, 0}, {50, 0}, {40, 0}, true},   {{0, 0}, {50, 0}, {50, -1}, true},
        {{0, 0}, {50, 0}, {50, 0}, false},   {{-10, 0}, {50, 0}, {60, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step.x << " " << c.at.x << "," << c.at.y);
        button->action.step = c.step;
        button->action.limit = c.limit;
        carriage->SetPosition(c.at.x, c.at.y);
        EXPECT_EQ(button->CanRun(), c.runs);
    }
    // The presses from 70: two are allowed, the third refused.
    button->action.step = {10, 0};
    carriage->SetPosition(70, 0);
    // 70 - 10 = 60 and 60 - 10 = 50; at 50 the target is no longer above the limit. CanRun is
    // asked first because the limit is judged there, apart from the move itself.
    for (float expected : {60.0f, 50.0f, 50.0f}) {
        if (button->CanRun()) button->Run();
        MechSettle(harness);
        EXPECT_EQ(carriage->GetX(), expected);
    }
    // Another action kind always runs; a missing target never does for "Move_add".
    button->action.action = "Move_set";
    EXPECT_TRUE(button->CanRun());
    button->action.action = "Move_add";
    button->action.target = "no_such_object";
    EXPECT_FALSE(button->CanRun());
}

TEST_F(PutMechanismTest, TurnsSwingBetweenTheLimitsAndScalesAndSetsReachTheirValues) {
    MiniGameHarness harness;
    CPutMechanism* game = MakeMech(harness, *FindContractFixture(kMechType));
    ASSERT_NE(game, nullptr);
    CPutMechanism::CMechanism* button = MechNamed(*game, "mech_left");
    CWorldObject* carriage = MechObject(*game, "mech_carriage");
    button->action.step = {30, 0};
    // For a swing, x is the upper limit and y the lower one, both in degrees.
    button->action.limit = {75, -15};
    std::vector<int> degrees;
    // The direction is kept between runs and turns round when the next step would pass a limit.
    // From 0 it goes to 30 and 60; 90 would pass 75, so it goes back to 30 and 0; -30 would pass
    // -15, so it climbs to 30 again.
    for (int i = 0; i < 5; ++i) {
        button->RunAction("Rotate_min_max");
        MechSettle(harness);
        // Rounding to whole degrees removes the float error of going through radians.
        degrees.push_back(static_cast<int>(std::lround(carriage->GetRotation() / kMechDegrees)));
    }
    EXPECT_EQ(degrees, (std::vector<int>{30, 60, 30, 0, 30}));

    struct Case {
        const char* action;
        engVector step;
        float rotation, scale;
        engVector at;
    };
    // The swing above left the carriage at 30 degrees, and the table counts from 0.
    carriage->SetRotation(0);
    // The cases build on each other, so their order matters: Rotate_add takes the 90 of the first
    // case to 60, and Scale_add takes 2 to 2.5. Move_add subtracts, so (10, 20) with step (-5, 5)
    // becomes (15, 15). The unknown action "Spin" changes nothing.
    const Case cases[] = {{"Rotate_set", {90, 0}, 90, 1, {300, 200}},  {"Rotate_add", {-30, 0}, 60, 1, {300, 200}},
                          {"Scale_set", {2, 0}, 60, 2, {300, 200}},    {"Scale_add", {0.5f, 0}, 60, 2.5f, {300, 200}},
                          {"Move_set", {10, 20}, 60, 2.5f, {10, 20}},  {"Move_add", {-5, 5}, 60, 2.5f, {15, 15}},
                          {"Spin", {5, 5}, 60, 2.5f, {15, 15}}};
    carriage->SetPosition(300, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        button->action.step = c.step;
        button->RunAction(c.action);
        MechSettle(harness);
        EXPECT_NEAR(carriage->GetRotation() / kMechDegrees, c.rotation, 0.01);
        EXPECT_NEAR(carriage->GetScaleX(), c.scale, 1e-5);
        EXPECT_NEAR(carriage->GetScaleY(), c.scale, 1e-5);
        EXPECT_EQ(*carriage->GetPosition(), c.at);
        // Holds for the unknown action too: a mechanism left busy by it would keep the whole
        // machine from settling.
        EXPECT_FALSE(button->busy);
    }
}

TEST_F(PutMechanismTest, AnActionRefusesAllWhenOnlySomeCanRunAndFreesItsTrigger) {
    MiniGameHarness harness;
    CPutMechanism* game = MakeMech(harness, *FindContractFixture(kMechType));
    ASSERT_NE(game, nullptr);
    CWorldObject* hook = MechObject(*game, "mech_hook");
    CWorldObject* crate = MechObject(*game, "mech_crate");
    CPutMechanism::CMechanism* grab = MechNamed(*game, "mech_grab");
    // A second grabber on a coloured piece, with nothing below it.
    auto second = std::make_unique<CPutMechanism::CGrabber>(*game, MechObject(*game, "mech_piece_a"));
    // This grabber hangs at x 600, far from the crate at 320, so it cannot run while the hook can.
    // That mix is what makes the linked action refuse.
    second->action.step = {0, -20};
    second->items = {"mech_crate"};
    second->duration = 100;
    // The game owns the grabber from here on, and the local pointer is empty after the move.
    game->mechanisms.push_back(std::move(second));
    grab->action.actions = {"mech_hook", "mech_piece_a"};
    harness.click(kMechGrab.x, kMechGrab.y);
    EXPECT_TRUE(game->HasBusyMechanism());
    // A refusal is shown as a movement, so the hook has left its rest place although nothing will
    // be taken.
    EXPECT_NE(*hook->GetPosition(), (engVector{20, 20}));
    const int frames = MechSettle(harness) + 1;
    // A refusal goes half way and back over 1000 ms, whatever the duration.
    EXPECT_GE(frames, 58);
    EXPECT_LE(frames, 67);
    EXPECT_EQ(crate->GetParent(), g_pGameControlCenter->GetGameStage(game).get()) << "a refusal takes nothing";
    EXPECT_EQ(*hook->GetPosition(), (engVector{20, 20}));
    EXPECT_EQ(*MechObject(*game, "mech_piece_a")->GetPosition(), (engVector{600, 300}));
    // Neither can run (the crate moved away): both run.
    crate->SetX(200);
    harness.click(kMechGrab.x, kMechGrab.y);
    // With the crate at 200, 120 from the hook, both grabbers answer alike. Only a mixed answer is
    // refused, so they go out and back empty in the short time of a normal run.
    const int run = MechSettle(harness) + 1;
    EXPECT_LE(run, 20) << "a run, not a refusal";
    crate->SetX(320);

    // Linked to two buttons, of which only one can run: both refuse (buttons do nothing then), and
    // the trigger is free again instead of locking every button.
    grab->action.actions = {"mech_left", "mech_right"};
    // The button's links and its started list are reset before pop_back destroys the second
    // grabber, the last entry of the list.
    grab->started.clear();
    game->mechanisms.pop_back();
    harness.click(kMechGrab.x, kMechGrab.y);
    harness.frames(2);
    EXPECT_FALSE(game->HasBusyMechanism());
    MechPress(harness, kMechRight);
    // The carriage was still at 300, where only the right button could move it, and one press adds
    // 40.
    EXPECT_EQ(MechObject(*game, "mech_carriage")->GetX(), 340.0f) << "the other buttons answer";
    // Both can run: both run, and the trigger is free once they are done.
    harness.click(kMechGrab.x, kMechGrab.y);
    // At 340 the carriage has room on both sides, so both linked buttons can run. The trigger
    // stays busy for as long as they move, which is why it is checked before settling.
    EXPECT_TRUE(grab->busy);
    EXPECT_FALSE(MechNamed(*game, "mech_left")->IsIdle());
    MechSettle(harness);
    EXPECT_FALSE(grab->busy);
    EXPECT_EQ(grab->buttonState, 0);
    // An action linked to itself does not run itself again.
    grab->action.actions = {"mech_grab"};
    // If the link were followed, the button would start itself and wait for its own end, and the
    // machine would stay busy.
    harness.click(kMechGrab.x, kMechGrab.y);
    harness.frames(2);
    EXPECT_FALSE(game->HasBusyMechanism());
}

// Reach is measured sideways only: the hook is at y 220 and the crate at 390, yet the crate is
// taken. The distance must be below 20, so with the hook at x 320 the crate at 339.9 or 300.1 is
// in reach and at 340 or 300 it is not.
TEST_F(PutMechanismTest, TheHookTakesAnItemWithinTwentyAndKeepsItOverAnotherListedItem) {
    struct Case {
        float crateX;
        bool taken;
    };
    for (const Case& c : {Case{339.9f, true}, Case{340.0f, false}, Case{300.1f, true}, Case{300.0f, false}}) {
        SCOPED_TRACE(c.crateX);
        // A fresh game for each case, since a crate taken in one would hang on the hook in the
        // next.
        MiniGameHarness harness;
        CPutMechanism* game = MakeMech(harness, *FindContractFixture(kMechType));
        ASSERT_NE(game, nullptr);
        CWorldObject* crate = MechObject(*game, "mech_crate");
        crate->SetX(c.crateX);
        auto* hook = dynamic_cast<CPutMechanism::CGrabber*>(MechNamed(*game, "mech_hook"));
        ASSERT_NE(hook, nullptr);
        // Asked before the press, because the grab changes both what the hook holds and where the
        // crate is.
        EXPECT_EQ(hook->CanRun(), c.taken);
        MechPress(harness, kMechGrab);
        EXPECT_EQ(crate->GetParent() == MechObject(*game, "mech_hook"), c.taken);
        EXPECT_EQ(hook->handEmpty, !c.taken);
    }
    // Over another listed item the load stays on the hook.
    MiniGameHarness harness;
    CPutMechanism* game = MakeMech(harness, *FindContractFixture(kMechType));
    ASSERT_NE(game, nullptr);
    MechPress(harness, kMechGrab);
    CWorldObject* crate = MechObject(*game, "mech_crate");
    ASSERT_EQ(crate->GetParent(), MechObject(*game, "mech_hook"));
    auto* hook = dynamic_cast<CPutMechanism::CGrabber*>(MechNamed(*game, "mech_hook"));
    // Listing the piece makes it count as an item for this hook, and so as something that can
    // stand in the way of a drop.
    hook->items.push_back("mech_piece_a");
    // 10 from the hook's x of 320, so inside the reach of 20.
    MechObject(*game, "mech_piece_a")->SetPosition(330, 300);
    MechPress(harness, kMechGrab);
    EXPECT_EQ(crate->GetParent(), MechObject(*game, "mech_hook"));
    MechObject(*game, "mech_piece_a")->SetPosition(340, 300);
    MechPress(harness, kMechGrab);
    EXPECT_EQ(*crate->GetPosition(), (engVector{320, 390})) << "20 away no longer blocks the drop";
}

TEST_F(PutMechanismTest, WinConditionsHoldOnlyWhenEveryGroupHolds) {
    MiniGameHarness harness;
    CPutMechanism* game = MakeMech(harness, *FindContractFixture(kMechType));
    ASSERT_NE(game, nullptr);
    CWorldObject* carriage = MechObject(*game, "mech_carriage");
    // An angle just short of a full turn, so the rotation cases must measure across the step from
    // 360 to 0: 355 is 5 away from 0.
    carriage->SetRotation(355 * kMechDegrees);
    // Unequal on purpose: the scale is judged by the mean of both axes, here (1.5 + 0.5) / 2 = 1.
    carriage->SetScale(1.5f, 0.5f);
    struct Case {
        const char* what;
        std::vector<TParam> groups;
        bool wins;
    };
    // No groups at all never wins, but a group of unknown kind, or one whose objects are all
    // missing, counts as held. RotationDelta needs the angle within the tolerance of either
    // number: 355 is 5 from 350, so 6 is enough. RotationCrop takes a centre and a reach to each
    // side. Rotation and Scale take a range; the one for 355 is written from 356 down to 350, so
    // its ends may come in either order.
    const std::vector<Case> cases = {
        {"no group", {}, false},
        {"an unknown kind", {MechGroup("Colour", {}, {})}, true},
        {"every object missing", {MechGroup("Positions", {"nothing"}, {{0, 0}}, "1")}, true},
        {"no points", {MechGroup("Positions", {"mech_carriage"}, {}, "1")}, false},
        {"at the place", {MechGroup("Positions", {"mech_carriage"}, {{303, 204}}, "5")}, true},
        {"just beyond", {MechGroup("Positions", {"mech_carriage"}, {{303, 204.1f}}, "5")}, false},
        {"355 within 10 of 0", {MechGroup("RotationDelta", {"mech_carriage"}, {{0, 0}}, "10")}, true},
        {"355 not within 4 of 0", {MechGroup("RotationDelta", {"mech_carriage"}, {{0, 0}}, "4")}, false},
        {"355 within 6 of the second", {MechGroup("RotationDelta", {"mech_carriage"}, {{90, 350}}, "6")}, true},
        {"a crop round 0", {MechGroup("RotationCrop", {"mech_carriage"}, {{0, 6}})}, true},
        {"a narrow crop", {MechGroup("RotationCrop", {"mech_carriage"}, {{0, 5}})}, false},
        {"a range", {MechGroup("Rotation", {"mech_carriage"}, {{356, 350}})}, true},
        {"below the range", {MechGroup("Rotation", {"mech_carriage"}, {{356, 360}})}, false},
        {"scale mean 1", {MechGroup("Scale", {"mech_carriage"}, {{1, 1}})}, true},
        {"scale above", {MechGroup("Scale", {"mech_carriage"}, {{0.5f, 0.9f}})}, false},
        {"one of two fails",
         {MechGroup("Scale", {"mech_carriage"}, {{1, 1}}), MechGroup("Scale", {"mech_carriage"}, {{2, 3}})},
         false},
    };
    // The place the distance cases measure from: (303, 204) is 3 and 4 off, exactly 5 away, and
    // still holds. With 204.1 the distance is about 5.08 and fails.
    carriage->SetPosition(300, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->winConditions.params = c.groups;
        EXPECT_EQ(game->CheckWinConditions(), c.wins);
    }
    // The win debug table records each object's result, when its overlay is on.
    game->winDebugOverlay = true;
    // Starts as false, so a true afterwards can only have been written by the check.
    game->winDebug = {{"mech_carriage", false}};
    game->winConditions.params = {MechGroup("Scale", {"mech_carriage"}, {{1, 1}})};
    game->CheckWinConditions();
    EXPECT_TRUE(game->winDebug["mech_carriage"]);
}

TEST_F(PutMechanismTest, ColouredPiecesFillTheirTargetsAndShowIt) {
    MiniGameHarness harness;
    CPutMechanism* game = MakeMech(harness, *FindContractFixture(kMechType));
    ASSERT_NE(game, nullptr);
    CWorldObject* a = MechObject(*game, "mech_piece_a");
    CWorldObject* b = MechObject(*game, "mech_piece_b");
    TParam colours;
    colours.name = "ColorInPos";
    colours.value = "5";
    // The pieces come in actions, the colour wanted at each target in actions2 and the targets'
    // places in points. Each entry of points2 belongs to the piece at the same index: x is its
    // state while off a target, y its state once placed.
    colours.actions = {"mech_piece_a", "mech_piece_b"};
    colours.actions2 = {"2", "2"};
    colours.actions3 = {"mech_crate"};
    colours.points = {{600, 300}, {700, 300}};
    colours.points2 = {{0, 1}, {0, 2}};
    game->winConditions.params = {colours};
    // Piece a on the first target, b beside the second: a placed, b not; b's states go to the
    // first piece of its colour (a) and its companion.
    EXPECT_FALSE(game->CheckWinConditions());
    // Piece a is placed and would show 1, but b comes later in the list, is not placed, and writes
    // the 0 of its own pair over it.
    EXPECT_EQ(a->GetStateIndex(), 0);
    EXPECT_EQ(MechObject(*game, "mech_crate")->GetStateIndex(), 0);
    b->SetPosition(700, 300);
    EXPECT_TRUE(game->CheckWinConditions());
    // Both are placed now: a's pair gives 1 and then b's gives 2, so the last one written stands.
    EXPECT_EQ(a->GetStateIndex(), 2);
    EXPECT_EQ(MechObject(*game, "mech_crate")->GetStateIndex(), 2);
    EXPECT_EQ(b->GetStateIndex(), 0) << "a later piece of a colour never gets states of its own";
    // Set again on every evaluation.
    a->SetState(0, false);
    game->CheckWinConditions();
    EXPECT_EQ(a->GetStateIndex(), 2);
    // A piece without its pair of states keeps them.
    game->winConditions.params[0].points2 = {{0, 1}};
    game->CheckWinConditions();
    // Only a has a pair left, so its placed state 1 is no longer overwritten by b's 2.
    EXPECT_EQ(a->GetStateIndex(), 1);
    // One piece for two targets of its colour fails; no targets fails.
    b->SetPosition(900, 300);
    // b is now 200 from the second target, and a can fill only the first.
    EXPECT_FALSE(game->CheckWinConditions());
    game->winConditions.params[0].actions2.clear();
    EXPECT_FALSE(game->CheckWinConditions());
}

// A piece whose state carries parameters but no colour is of colour 0; an object without any
// parameter is no piece at all.
TEST_F(PutMechanismTest, APieceWithParametersButNoColourIsOfColourZero) {
    // A copy, so that the edit below does not reach the shared fixture the other tests use.
    MiniGameFixture f = *FindContractFixture(kMechType);
    std::string& piece = f.objects["mech_piece_b"];
    // Replaces each colour entry, 26 characters long, in all states of the piece. The new text
    // does not contain the searched one, so the loop ends, and it still leaves a parameter in
    // place, which keeps the object a piece.
    for (size_t at = piece.find("<mech_color>2</mech_color>"); at != std::string::npos;
         at = piece.find("<mech_color>2</mech_color>"))
        piece.replace(at, 26, "<mech_note>plain</mech_note>");
    MiniGameHarness harness;
    CPutMechanism* game = MakeMech(harness, f);
    ASSERT_NE(game, nullptr);
    CWorldObject* b = MechObject(*game, "mech_piece_b");
    TParam colours;
    colours.name = "ColorInPos";
    colours.value = "5";
    colours.actions = {"mech_piece_b"};
    colours.actions2 = {"0"};
    colours.actions3 = {"mech_crate"};
    colours.points = {{700, 300}};
    colours.points2 = {{0, 1}};
    game->winConditions.params = {colours};
    EXPECT_FALSE(game->CheckWinConditions()) << "beside its target";
    b->SetPosition(700, 300);
    EXPECT_TRUE(game->CheckWinConditions());
    // b is itself the first piece of colour 0 here, so it takes the placed state 1 along with the
    // companion.
    EXPECT_EQ(b->GetStateIndex(), 1);
    EXPECT_EQ(MechObject(*game, "mech_crate")->GetStateIndex(), 1);
    // The crate, without parameters, fills no target of colour 0.
    MechObject(*game, "mech_crate")->SetPosition(700, 300);
    // b still stands on the target but is no longer listed, so only the crate could fill it.
    game->winConditions.params[0].actions = {"mech_crate"};
    EXPECT_FALSE(game->CheckWinConditions());
}

TEST_F(PutMechanismTest, TheSkipResetsAndPlaysItsScriptAtTheSkipSpeed) {
    {
        MiniGameHarness harness;
        CPutMechanism* game = MakeMech(harness, *FindContractFixture(kMechType));
        ASSERT_NE(game, nullptr);
        // Puts the carriage at 340 first, so the skip has something to reset: its script must
        // bring the crate to x 400 from the starting layout, not from wherever the player left it.
        MechPress(harness, kMechRight);
        const int frames = harness.skip();
        EXPECT_GE(frames, 0) << "the skip ends";
        // Answered once the game closed or solved itself.
        if (CPutMechanism* still = Mech(harness)) {
            EXPECT_TRUE(still->solved);
            EXPECT_EQ(*MechObject(*still, "mech_crate")->GetPosition(), (engVector{400, 390}));
        }
        EXPECT_GE(FramesUntilClosed(harness), 0);
    }

    // While skipping every move lasts 100 ms, whatever the duration.
    MiniGameHarness again;
    CPutMechanism* game = MakeMech(again, *FindContractFixture(kMechType));
    ASSERT_NE(game, nullptr);
    CPutMechanism::CMechanism* right = MechNamed(*game, "mech_right");
    right->duration = 1000;
    EXPECT_EQ(right->ActionMs(), 1000);
    // Set by hand, so only the timing changes and no reset or script runs. The Skip call at the
    // end then finds a skip already under way.
    game->skipping = true;
    EXPECT_EQ(right->ActionMs(), 100);
    // A speed of 0 does not change the 100 ms.
    game->skipSpeed = 0;
    EXPECT_EQ(right->ActionMs(), 100);
    EXPECT_TRUE(game->Skip()) << "a later call answers at once";
}

TEST_F(PutMechanismTest, AnEmptySkipScriptSolvesOnTheFirstIdleFrame) {
    MiniGameFixture fixture = *FindContractFixture(kMechType);
    // Cuts the group from its opening tag through the first closing tag after it; the 8 is the
    // length of that tag. This fits only while the group holds no nested group.
    for (auto& [path, text] : fixture.files)
        if (const size_t at = text.find("<param><name>Skip</name>"); at != std::string::npos)
            text.erase(at, text.find("</param>", at) + 8 - at);
    MiniGameHarness harness;
    CPutMechanism* game = MakeMech(harness, fixture);
    ASSERT_NE(game, nullptr);
    // The first call only starts the skip and answers false; the solving is left to the next
    // frame.
    EXPECT_FALSE(game->Skip());
    harness.frame();
    ASSERT_EQ(Mech(harness), game);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(*MechObject(*game, "mech_crate")->GetPosition(), (engVector{320, 390})) << "nothing moved";
}

// Left with the crate on the hook one step along: the restored machine has its hook under the
// carriage where the button left it, the crate hangs on the hook again, and the next grab puts it
// down where an unbroken game would have.
TEST_F(PutMechanismTest, ACrateCarriedWhenTheGameIsLeftHangsOnTheHookAgainAfterTheRestore) {
    MiniGameHarness harness;
    CPutMechanism* game = MakeMech(harness, *FindContractFixture(kMechType));
    ASSERT_NE(game, nullptr);
    MechPress(harness, kMechGrab);
    MechPress(harness, kMechRight);
    ASSERT_EQ(MechObject(*game, "mech_crate")->GetParent(), MechObject(*game, "mech_hook"));
    // The restore yields a game to be used in place of the old one, so the game pointer is
    // replaced and the objects are looked up again by name.
    game = dynamic_cast<CPutMechanism*>(harness.restore(harness.save()));
    ASSERT_NE(game, nullptr);
    harness.frames(2);
    CWorldObject* carriage = MechObject(*game, "mech_carriage");
    CWorldObject* hook = MechObject(*game, "mech_hook");
    CWorldObject* crate = MechObject(*game, "mech_crate");
    EXPECT_EQ(*carriage->GetPosition(), (engVector{340, 200})) << "the carriage where the button left it";
    ASSERT_EQ(hook->GetParent(), carriage);
    EXPECT_EQ(*hook->GetPosition(), (engVector{20, 20})) << "the hook under its carriage, not off the stage";
    EXPECT_EQ(crate->GetParent(), hook) << "the carried crate is on the hook again";
    harness.frames(45);  // the restored game's 700 ms before it takes input
    MechPress(harness, kMechGrab);
    EXPECT_EQ(crate->GetParent(), g_pGameControlCenter->GetGameStage(game).get());
    // 340 + 20 = 360, the same sum as in a game that was never left.
    EXPECT_EQ(*crate->GetPosition(), (engVector{360, 390})) << "put down where the unbroken game puts it";
}

TEST_F(PutMechanismTest, TheSavedPositionsComeBackInNameOrder) {
    MiniGameHarness harness;
    CPutMechanism* game = MakeMech(harness, *FindContractFixture(kMechType));
    ASSERT_NE(game, nullptr);
    MechPress(harness, kMechGrab);
    MechPress(harness, kMechRight);
    MechPress(harness, kMechGrab);
    // The crate dropped at (360, 390); the hook in its carriage's space.
    const MiniGameTexts saved = harness.save();
    TSerializeEngVectorArray expected;
    // The points carry no names, so only their order ties them to objects: mech_crate sorts before
    // mech_hook. The hook is stored as (20, 20), in its parent's space, not as its place on the
    // stage.
    expected.eng_vec_array = {{360, 390}, {20, 20}};
    EXPECT_EQ(saved.texts[2], SaveObjectToXmlString(expected, "Serialize"));
    game = dynamic_cast<CPutMechanism*>(harness.restore(saved));
    ASSERT_NE(game, nullptr);
    harness.frames(2);
    EXPECT_EQ(*MechObject(*game, "mech_crate")->GetPosition(), (engVector{360, 390}));
    // Saving again gives the same text, so a save and restore round trip loses nothing.
    EXPECT_EQ(harness.save().texts[2], saved.texts[2]);

    // Fewer points restore the first entries in name order; an empty list restores nothing.
    TSerializeEngVectorArray one;
    one.eng_vec_array = {{500, 390}};
    ASSERT_TRUE(game->RestoreState(SaveObjectToXmlString(one, "Serialize")));
    EXPECT_EQ(*MechObject(*game, "mech_crate")->GetPosition(), (engVector{500, 390}));
    EXPECT_EQ(*MechObject(*game, "mech_hook")->GetPosition(), (engVector{20, 20}));
    // An empty list, a cut-off document and an empty text are all answered with false, and the
    // crate must stay at the 500 set just before.
    EXPECT_FALSE(game->RestoreState(SaveObjectToXmlString(TSerializeEngVectorArray{}, "Serialize")));
    EXPECT_FALSE(game->RestoreState("<Serialize><eng_vec_array"));
    EXPECT_FALSE(game->RestoreState(""));
    EXPECT_EQ(*MechObject(*game, "mech_crate")->GetPosition(), (engVector{500, 390}));

    // Two equal names make one entry; a later set-up enters only names the table lacks, so the
    // hook's entry stays with the place it had.
    for (TParam& group : game->behavior.params)
        if (group.name == "SaveData") group.actions = {"mech_crate", "mech_crate"};
    game->InitGame();
    // The crate's single entry and the hook's from the first set-up, although the group no longer
    // names the hook: InitGame does not clear the table.
    EXPECT_EQ(game->savedPositions.size(), 2u);
    // The entry holds the restored place, not the crate's starting 320.
    EXPECT_EQ(game->savedPositions["mech_crate"], (engVector{500, 390}));
}

TEST_F(PutMechanismTest, GroupsWithoutTheirObjectsAreLeftOutWithALogLine) {
    MiniGameHarness harness;
    CPutMechanism* game = MakeMech(harness, *FindContractFixture(kMechType));
    ASSERT_NE(game, nullptr);
    TParam button;
    button.name = "Button";
    button.value = "no_button";
    TParam grabber;
    grabber.name = "Grabber";
    grabber.value = "no_hook";
    TParam parent;
    parent.name = "Parent";
    parent.value = "no_parent";
    // The child exists and only the parent is missing, so the check further down can show that the
    // crate was not taken off the stage.
    parent.params = {MechGroup("Child", {}, {})};
    parent.params[0].value = "mech_crate";
    // Two names but one point: the crate gets (10, 10), and the button, left without a point,
    // stays where it was.
    TParam positions = MechGroup("Positions", {"mech_crate", "mech_left"}, {{10, 10}});
    // Added behind the fixture's own groups, so the second set-up goes through those again as
    // well.
    game->behavior.params.insert(game->behavior.params.end(), {button, grabber, parent, positions});
    const size_t before = game->mechanisms.size();
    game->InitGame();
    // An equal count shows two things: the groups without objects added nothing, and the existing
    // buttons and hook were not entered twice.
    EXPECT_EQ(game->mechanisms.size(), before);
    EXPECT_EQ(*MechObject(*game, "mech_crate")->GetPosition(), (engVector{10, 10}));
    EXPECT_EQ(*MechObject(*game, "mech_left")->GetPosition(), (engVector{300, 480})) << "a name without a point";
    EXPECT_EQ(MechObject(*game, "mech_crate")->GetParent(), g_pGameControlCenter->GetGameStage(game).get());
    int lines = 0;
    for (const std::string& line : harness.log())
        if (line.find("no_button") != std::string::npos || line.find("no_hook") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 2);
    // The hook still hangs under its carriage after the second set-up, at the same place.
    EXPECT_EQ(MechObject(*game, "mech_hook")->GetParent(), MechObject(*game, "mech_carriage"));
    EXPECT_EQ(*MechObject(*game, "mech_hook")->GetPosition(), (engVector{20, 20}));
}

TEST_F(PutMechanismTest, TheDebugOverlaysDrawTheHookGuidesAndTheResults) {
    MiniGameHarness harness;
    CPutMechanism* game = MakeMech(harness, *FindContractFixture(kMechType));
    ASSERT_NE(game, nullptr);
    game->debugOverlay = true;
    game->winDebugOverlay = true;
    // One result of each kind, so both result colours have to appear among the vertices.
    game->winDebug = {{"mech_grab", true}, {"mech_left", false}};
    const std::vector<RecordedDraw> draws = harness.drawn([&] { game->RenderInterface(); });
    std::vector<uint32_t> colours;
    bool guideLeft = false, guideRight = false;
    for (const RecordedDraw& draw : draws)
        for (const Vertex& v : draw.vertices) {
            colours.push_back(v.col);
            // The hook is at x 300 + 20 = 320 on the stage, so its guides lie at 310 and 330. The
            // margin of 1.5 allows for the corners of a line drawn with some width.
            guideLeft = guideLeft || std::fabs(v.x - 310) < 1.5f;
            guideRight = guideRight || std::fabs(v.x - 330) < 1.5f;
        }
    EXPECT_TRUE(guideLeft && guideRight) << "the lines 10 either side of the hook";
    EXPECT_NE(std::find(colours.begin(), colours.end(), 0xFF00FF00u), colours.end());
    EXPECT_NE(std::find(colours.begin(), colours.end(), 0xFFFF0000u), colours.end());
}

}  // namespace
