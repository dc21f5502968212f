// The safe of combination rings (357) on the harness: the step test across 0, the normal mode's
// turn rules and the easy mode's release rule, a solving drag script, the failure dialog and the
// reset without one, the state text of one and of several rings, the skip run (also with a
// tolerance of 0) and the debug panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/resources/BitmapFont.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/set_b/SafeRings.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;

// Turns the rings of a combination lock with simulated mouse drags and compares the steps reached,
// the indicator states, the failures and the saved text with the lock's rules. SafeFixture turns a
// SafeData into behaviour data, MakeSafe builds the game from it and waits out the input gate, and
// SafeTurn drags a ring between two angles and lets it go. The step and turn rules are also tested
// directly, by setting a ring's fields without any mouse input. Angles are written in degrees in
// the tests and held in radians by the game, with kSafeDegree converting between them.
constexpr int kSafeType = 357;
// Frames run before the first drag, so that the game already takes input.
constexpr int kSafePastGate = 45;
constexpr float kSafeDegree = 3.14159265f / 180.0f;
// The centres are 300 px apart, so a grip 40 px from one centre is nowhere near the other ring.
const engVector kSafeRingA{300, 300}, kSafeRingB{600, 300};

// What the tests change in the contract fixture's behaviour.
struct SafeData {
    // Degrees allowed on either side of a step: with 5, the step at 30 is reached from about 25 to
    // 35.
    std::string tolerance = "5";
    // The y of each point is the step's angle. Angles are absolute, not added up: the second step
    // stands at 60, which is 30 further than the first.
    std::vector<engVector> steps = {{0, 30}, {0, 60}};
    // One indicator for each step, in the same order; the list may be shorter than the steps.
    std::vector<std::string> dials = {"safe_dial_a", "safe_dial_b"};
    bool secondRing = false;  // "safe_ring_b": one step at 30 degrees, indicator "safe_dial_c"
    // Left empty, a failure resets the rings at once instead of opening a dialog.
    std::string dialog = "harness_modal";
    // Empty selects the normal mode, "easy" the one that judges only the release.
    std::string mode;
    bool debug = false;
    std::string debugFont;  // "Debug" "value2"
};

MiniGameFixture SafeFixture(const SafeData& data) {
    // A copy, so the shared contract fixture stays as it is for the next test.
    MiniGameFixture f = *FindContractFixture(kSafeType);
    ParamGroup lock{"SafeLock"}, second{"SafeLock"}, sounds{"Sounds"}, add{"AdditionalParams"}, debug{"Debug"};
    lock.Text("value", "safe_ring_a").Text("value2", "FF20C020").Text("value3", data.tolerance);
    lock.points = data.steps;
    lock.actions = data.dials;
    // An indicator shows state 4 until its step is reached and state 5 afterwards. Both lists must
    // be as long as the list of indicators they belong to.
    lock.actions2 = std::vector<std::string>(data.dials.size(), "4");
    lock.actions3 = std::vector<std::string>(data.dials.size(), "5");
    second.Text("value", "safe_ring_b").Text("value2", "FFC02020").Text("value3", data.tolerance);
    second.points = {{0, 30}};
    second.actions = {"safe_dial_c"};
    second.actions2 = {"4"};
    second.actions3 = {"5"};
    sounds.Text("value", "ring_grab").Text("value2", "ring_turn").Text("value3", "1").Text("value4", "ring_fail");
    add.Text("value", data.dialog).Text("value2", data.mode);
    debug.Text("value", "1").Vector("vec_val1", {20, 20}).Vector("vec_val2", {1, 0});
    if (!data.debugFont.empty()) debug.Text("value2", data.debugFont);
    // The order of the lock groups is the order of game->rings: ring a is rings[0] and, where
    // asked for, ring b is rings[1].
    std::vector<ParamGroup> groups = {lock};
    if (data.secondRing) groups.push_back(second);
    groups.push_back(sounds);
    groups.push_back(add);
    if (data.debug) groups.push_back(debug);
    f.File(set_fixtures::kBehaviorPath,
           set_fixtures::GateBehavior({"safe_ring_a", "safe_ring_b", "safe_dial_a", "safe_dial_b", "safe_dial_c"},
                                      groups));
    return f;
}

CCircleLockpick_2* Safe(MiniGameHarness& harness) { return dynamic_cast<CCircleLockpick_2*>(harness.game()); }

// Null when the game cannot be made, so callers assert the result before touching the rings.
CCircleLockpick_2* MakeSafe(MiniGameHarness& harness, const SafeData& data = {}) {
    if (!harness.make(kSafeType, SafeFixture(data))) return nullptr;
    harness.frames(kSafePastGate);
    return Safe(harness);
}

// The point 40 px from the ring's centre in the direction of the angle (degrees, clockwise from up).
engVector SafeGrip(const engVector& centre, float degrees) {
    // Screen y grows downwards, hence the minus before the cosine. For the centre (300, 300), 0
    // degrees gives (300, 260) and 90 degrees gives (340, 300).
    return {centre.x + 40.0f * std::sin(degrees * kSafeDegree), centre.y - 40.0f * std::cos(degrees * kSafeDegree)};
}

// Grabs the ring 40 px out at the first angle (degrees) and drags it round along the circle through
// the others, letting it go at the last.
void SafeTurnThrough(MiniGameHarness& harness, const engVector& centre, const std::vector<float>& angles) {
    // Each leg is cut into small moves, 3.75 degrees apiece for a drag from 0 to 30, so the game
    // sees a steady turn and not one jump.
    constexpr int kSafeTurnSteps = 8;
    // The button is down before the cursor comes to the grip, so the first move is the one that
    // grabs the ring.
    harness.input().Hold(1, true);
    const engVector start = SafeGrip(centre, angles.front());
    harness.move(start.x, start.y);
    for (size_t leg = 1; leg < angles.size(); ++leg)
        for (int i = 1; i <= kSafeTurnSteps; ++i) {
            const float from = angles[leg - 1], to = angles[leg];
            // The angle is interpolated, not the point, which keeps the cursor on the circle and
            // the grip 40 px out.
            const engVector at = SafeGrip(centre, from + (to - from) * static_cast<float>(i) / kSafeTurnSteps);
            harness.move(at.x, at.y);
        }
    // The release is followed by a move to the point already reached, so the game notices it
    // without the ring turning any further.
    harness.input().Hold(1, false);
    const engVector end = SafeGrip(centre, angles.back());
    harness.move(end.x, end.y);
}

void SafeTurn(MiniGameHarness& harness, const engVector& centre, float from, float to) {
    SafeTurnThrough(harness, centre, {from, to});
}

// Not reduced to one turn, so a test can see whether the game itself has done that.
float SafeDegrees(CWorldObject* ring) { return ring->GetRotation() / kSafeDegree; }
// The name must belong to an object of the game; the result of the lookup is used unchecked.
int SafeState(CCircleLockpick_2& game, const char* name) { return game.FindObjectByName(name)->GetStateIndex(); }
bool SafeDialogOpen() { return GetGameWorldQueries().ModalDialogOpen(); }

// Writes the numbers without the XML declaration and indentation the game puts in its own text. It
// is meant as input for RestoreState, not for comparison with SaveState.
std::string SafeStateText(const std::vector<int>& numbers) {
    std::string text = "<Serialize><int_array size=\"" + std::to_string(numbers.size()) + "\">";
    for (int n : numbers) text += "<param>" + std::to_string(n) + "</param>";
    return text + "</int_array></Serialize>";
}

// Registers the game types before each test, so the tests can run singly or in any order.
class SafeRingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

// StepReached needs only a ring, so no game is built here.
TEST_F(SafeRingsTest, AStepIsReachedWithinTheToleranceOnBothSidesOfZero) {
    SafeLockRing ring;
    ring.tolerance = 5 * kSafeDegree;
    struct Case {
        float step, angle;
        bool reached;
    };
    // With a tolerance of 5 the step at 0 is reached from 355.5, which is 4.5 away across 0, but
    // not from 354.9, which is 5.1 away. 390 is 30 after a full turn. The values keep a tenth of a
    // degree or more from the limit, out of reach of float rounding.
    const Case cases[] = {{0, 359, true}, {0, 355.5f, true}, {0, 354.9f, false}, {0, 4.9f, true},
                          {0, 5.1f, false}, {30, 34.9f, true}, {30, 35.1f, false}, {30, 390, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ring.steps = {{0, c.step * kSafeDegree}};
        ring.step = 0;
        EXPECT_EQ(CCircleLockpick_2::StepReached(ring, c.angle * kSafeDegree), c.reached);
    }
    // A step index equal to the number of steps marks a finished ring; there is no due step left
    // to compare with.
    ring.step = 1;
    EXPECT_FALSE(CCircleLockpick_2::StepReached(ring, 0)) << "a finished ring reaches nothing";
}

// Sets the three values the rule depends on by hand: a is the last accepted angle, b the reference
// angle and r the ring's present rotation. No frame runs in between, so the game cannot change
// them before TurnAllowed reads them.
TEST_F(SafeRingsTest, TheNormalModeAllowsTurnsUpToTheNextStepAndBackToTheLastAcceptedAngle) {
    MiniGameHarness harness;
    CCircleLockpick_2* game = MakeSafe(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->rings.size(), 1u);
    SafeLockRing& ring = *game->rings[0];
    struct Case {
        int step;           // the due step: 30 or 60 degrees
        float a, b, r;      // degrees
        bool allowed;
    };
    // With the step at 30 due, 34.9 is inside 30 + 5 and 35.1 is past it. Below a, closeness to b
    // decides: with a at 10, r = 8 fails when b is 40, but r = -18 passes when b is -20. With the
    // step at 60 due and a at 70, the ring may come back to 55, so 56 passes and 54.9 does not;
    // going on to 71 needs b within 5 degrees, which 70 and 72 are and 60 is not.
    const Case cases[] = {
        {0, 0, 0, 20, true},    {0, 0, 0, 34.9f, true},  {0, 0, 0, 35.1f, false},  // past the step
        {0, 0, 0, -4.9f, true}, {0, 0, 0, -5.1f, false},                            // back below a, near b
        {0, 10, 40, 8, false},  {0, 10, -20, -18, true}, {0, 10, -20, -26, false}, // b apart from a
        {1, 60, 60, 62, true},  {1, 70, 70, 56, true},   {1, 70, 70, 54.9f, false}, // the step behind a
        {1, 70, 70, 71, true},  {1, 70, 60, 71, false},  {1, 70, 72, 71, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " a " << c.a << " b " << c.b << " r " << c.r);
        ring.step = c.step;
        game->lastAllowed = c.a * kSafeDegree;
        game->reference = c.b * kSafeDegree;
        ring.object->SetRotation(c.r * kSafeDegree);
        EXPECT_EQ(game->TurnAllowed(ring), c.allowed);
    }
}

TEST_F(SafeRingsTest, DraggingToEachStepInTurnOpensTheSafe) {
    MiniGameHarness harness;
    CCircleLockpick_2* game = MakeSafe(harness);
    ASSERT_NE(game, nullptr);
    CWorldObject* ring = game->rings[0]->object;
    SafeTurn(harness, kSafeRingA, 0, 30);
    // Allows for the small differences that build up from turning the ring in many moves.
    EXPECT_NEAR(SafeDegrees(ring), 30.0f, 0.5f);
    EXPECT_EQ(game->rings[0]->step, 1);
    EXPECT_EQ(SafeState(*game, "safe_dial_a"), 5);
    // Reaching one step must leave the indicators of later steps alone.
    EXPECT_EQ(SafeState(*game, "safe_dial_b"), 4);
    EXPECT_EQ(game->phase, CCircleLockpick_2::kWaiting);
    EXPECT_EQ(CountSound(harness, "ring_grab"), 1);
    EXPECT_GE(CountSound(harness, "ring_turn"), 1);
    EXPECT_FALSE(game->turningSound) << "let go, the turning sound is stopped";
    SafeTurn(harness, kSafeRingA, 30, 60);
    EXPECT_EQ(SafeState(*game, "safe_dial_b"), 5);
    EXPECT_EQ(game->phase, CCircleLockpick_2::kSolved);
    // The phase is already kSolved on the release; the solved flag and the final object are looked
    // at after one more frame.
    harness.frame();
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(SafeRingsTest, ANormalTurnPastTheStepOrBackBelowTheAcceptedAngleFailsWhenLetGo) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> drags;  // the last one is judged
        bool fails;
    };
    // 45 lies past 30 + 5 and fails, while 20 merely falls short and may be continued. Once 30 is
    // accepted, going back to 20 fails, and going on to 50 is fine because the next step is at 60.
    const Case cases[] = {{"past the step", {{0, 45}}, true},
                          {"short of the step", {{0, 20}}, false},
                          {"back below the accepted step", {{0, 30}, {30, 20}}, true},
                          {"forward from the accepted step", {{0, 30}, {30, 50}}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameHarness harness;
        CCircleLockpick_2* game = MakeSafe(harness);
        ASSERT_NE(game, nullptr);
        // Every drag is a complete grab and release, so the earlier ones must be accepted for the
        // last to be judged from the right step.
        for (const auto& [from, to] : c.drags) SafeTurn(harness, kSafeRingA, from, to);
        EXPECT_EQ(SafeDialogOpen(), c.fails);
        EXPECT_EQ(CountSound(harness, "ring_fail"), c.fails ? 1 : 0);
        // The rest is about the dialog, which does not open for an accepted turn.
        if (!c.fails) continue;
        EXPECT_TRUE(game->failed);
        // Each sound goes to the sound log under the label of its entry.
        const std::vector<std::string> sounds = harness.sounds(), labels = harness.soundLabels();
        for (size_t i = 0; i < sounds.size() && i < labels.size(); ++i)
            if (sounds[i] == "ring_fail") EXPECT_EQ(labels[i], "m_SoundParam.m_Value4.c_str()");
        // The dialog's positive close resets the game.
        auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
        ASSERT_NE(dialog, nullptr);
        // A positive close starts the lock over: the step, the rotation and the indicators all
        // return to their first values, not just the failure flag.
        dialog->Close(1);
        harness.frames(3);
        game = Safe(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(game->failed);
        EXPECT_EQ(game->rings[0]->step, 0);
        EXPECT_EQ(SafeDegrees(game->rings[0]->object), 0.0f);
        EXPECT_EQ(SafeState(*game, "safe_dial_a"), 4);
    }
}

TEST_F(SafeRingsTest, WithoutADialogAFailureResetsAtOnce) {
    MiniGameHarness harness;
    SafeData data;
    data.dialog.clear();
    CCircleLockpick_2* game = MakeSafe(harness, data);
    ASSERT_NE(game, nullptr);
    // Past the step at 30 by more than the tolerance, so this fails. The reset must have happened
    // by the time the drag returns, as no further frame is run.
    SafeTurn(harness, kSafeRingA, 0, 45);
    EXPECT_FALSE(SafeDialogOpen());
    game = Safe(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->failed);
    EXPECT_EQ(SafeDegrees(game->rings[0]->object), 0.0f);
    EXPECT_EQ(game->phase, CCircleLockpick_2::kWaiting);
}

TEST_F(SafeRingsTest, TheEasyModeJudgesOnlyWhereTheRingIsLetGo) {
    struct Case {
        float to;
        int step;  // after the release
        bool fails;
    };
    // Any turning is accepted on the way: every drag passes 45 degrees before it is let go. The
    // distance to where the drag began (0) is the plain difference of the angles: let go at -4, the
    // ring brought into one turn stands at 356, far from 0.
    const Case cases[] = {{32, 1, false}, {27, 1, false}, {4, 0, false}, {-4, 0, true}, {15, 0, true}, {45, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        MiniGameHarness harness;
        SafeData data;
        data.mode = "easy";
        CCircleLockpick_2* game = MakeSafe(harness, data);
        ASSERT_NE(game, nullptr);
        // The middle angle takes the ring past the step and back again in a single grab.
        SafeTurnThrough(harness, kSafeRingA, {0, 45, c.to});
        EXPECT_EQ(game->rings[0]->step, c.step);
        EXPECT_EQ(SafeDialogOpen(), c.fails);
        if (!c.fails) {
            const float degrees = SafeDegrees(game->rings[0]->object);
            EXPECT_TRUE(degrees >= 0.0f && degrees < 360.0f) << "the rotation is brought into one turn: " << degrees;
        }
    }
}

TEST_F(SafeRingsTest, StepsPastTheIndicatorsCountAndTheLastStepOfTheLastRingOpens) {
    MiniGameHarness harness;
    SafeData data;
    data.steps = {{0, 30}, {0, 60}, {0, 90}};
    // One indicator for three steps: the second and third are reached without any object to show
    // it.
    data.dials = {"safe_dial_a"};
    data.secondRing = true;
    CCircleLockpick_2* game = MakeSafe(harness, data);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->rings.size(), 2u);
    // Ring b goes first to show that the rings may be finished in any order.
    SafeTurn(harness, kSafeRingB, 0, 30);
    EXPECT_TRUE(game->rings[1]->Finished());
    EXPECT_EQ(SafeState(*game, "safe_dial_c"), 5);
    // A finished ring does not open the safe while another still has a step due.
    EXPECT_EQ(game->phase, CCircleLockpick_2::kWaiting) << "ring a still has steps";
    SafeTurn(harness, kSafeRingA, 0, 30);
    SafeTurn(harness, kSafeRingA, 30, 60);
    EXPECT_EQ(game->rings[0]->step, 2) << "a step past the indicator list counts";
    EXPECT_EQ(SafeState(*game, "safe_dial_a"), 5);
    EXPECT_EQ(game->phase, CCircleLockpick_2::kWaiting);
    SafeTurn(harness, kSafeRingA, 60, 90);
    EXPECT_EQ(game->phase, CCircleLockpick_2::kSolved) << "the last step of the last ring opens";
}

TEST_F(SafeRingsTest, TheStateTextKeepsTheIndicatorsAndStepsRingByRing) {
    MiniGameHarness harness;
    CCircleLockpick_2* game = MakeSafe(harness);
    ASSERT_NE(game, nullptr);
    SafeTurn(harness, kSafeRingA, 0, 30);
    const MiniGameTexts saved = harness.save();
    // Read in order: the states 5 and 4 of the ring's two indicators, 999 after them, the step
    // index 1, and 777 at the end of the text.
    EXPECT_EQ(saved.texts[2],
              "<?xml version=\"1.0\"?>\n<Serialize>\n\t<int_array size=\"5\">\n\t\t<param>5</param>\n"
              "\t\t<param>4</param>\n\t\t<param>999</param>\n\t\t<param>1</param>\n\t\t<param>777</param>\n"
              "\t</int_array>\n</Serialize>\n");
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    game = Safe(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->rings[0]->step, 1);
    EXPECT_EQ(SafeState(*game, "safe_dial_a"), 5);
    EXPECT_EQ(harness.save().texts[2], saved.texts[2]);
    // The result tells the caller about the failure, and the step restored before must survive it.
    EXPECT_FALSE(game->RestoreState("not a state"));
    EXPECT_EQ(game->rings[0]->step, 1) << "a text that does not parse changes nothing";
}

TEST_F(SafeRingsTest, TextsOfSeveralRingsAndFinishedRingsReadBackAsWritten) {
    MiniGameHarness harness;
    SafeData data;
    data.secondRing = true;
    CCircleLockpick_2* game = MakeSafe(harness, data);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->rings.size(), 2u);
    struct Case {
        const char* what;
        std::vector<int> numbers;
        int stepA, stepB, dialA, dialB, dialC;
    };
    // Each ring has its indicator states, 999 and its step index; a single -1 stands in for all
    // the indicator states of a finished ring. In the third case -1 replaces both of ring a's
    // states, so its indicators stay at 4. The step numbers 7 and -3 fit no ring and become 0,
    // although the indicator states beside them are still applied. The extra 3, 3 before 777 are
    // passed over.
    const Case cases[] = {
        {"ring a at its second step, ring b due", {5, 4, 999, 1, 3, 999, 0, 777}, 1, 0, 5, 4, 3},
        {"ring b finished", {2, 3, 999, 0, -1, 999, 1, 777}, 0, 1, 2, 3, 4},
        {"ring a finished", {-1, 999, 2, 5, 999, 0, 777}, 2, 0, 4, 4, 5},
        {"a step number outside the steps", {1, 1, 999, 7, 2, 999, -3, 777}, 0, 0, 1, 1, 2},
        {"numbers after the last ring", {5, 5, 999, 1, 5, 999, 1, 3, 3, 777}, 1, 1, 5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed between cases because -1 leaves indicators as they are: without it, the 2 and 3
        // of the second case would still show in the third.
        game->InitGame();
        ASSERT_TRUE(game->RestoreState(SafeStateText(c.numbers)));
        EXPECT_EQ(game->rings[0]->step, c.stepA);
        EXPECT_EQ(game->rings[1]->step, c.stepB);
        EXPECT_EQ(SafeState(*game, "safe_dial_a"), c.dialA);
        EXPECT_EQ(SafeState(*game, "safe_dial_b"), c.dialB);
        EXPECT_EQ(SafeState(*game, "safe_dial_c"), c.dialC);
    }
    // As the game writes it: ring a at step 1, ring b finished.
    game->InitGame();
    // The gate is waited out again after InitGame, before the drags that follow.
    harness.frames(kSafePastGate);
    SafeTurn(harness, kSafeRingA, 0, 30);
    SafeTurn(harness, kSafeRingB, 0, 30);
    // Copied into a string, so the text outlives the InitGame below.
    const std::string written = *game->SaveState();
    // Ring b has only one step, so its single drag finishes it and the text must contain the -1
    // form.
    EXPECT_NE(written.find(">-1<"), std::string::npos);
    game->InitGame();
    ASSERT_TRUE(game->RestoreState(written));
    // Writing the restored state again must give the same text, which covers the indicators, the
    // steps and the finished ring together.
    EXPECT_EQ(*game->SaveState(), written);
}

// Goes through the harness's skip to the closing of the game; the next test follows the turning
// itself.
TEST_F(SafeRingsTest, TheSkipEndsTheGame) {
    MiniGameHarness harness;
    ASSERT_NE(MakeSafe(harness), nullptr);
    EXPECT_GE(harness.skip(), 0);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// With a tolerance of 0 a turning ring can hardly stop exactly on an angle, so the run must
// complete its steps without relying on the closeness test used for drags.
TEST_F(SafeRingsTest, TheSkipRunTurnsEveryStepInEvenWithATolerance0) {
    for (const char* tolerance : {"5", "0"}) {
        SCOPED_TRACE(tolerance);
        MiniGameHarness harness;
        SafeData data;
        data.tolerance = tolerance;
        CCircleLockpick_2* game = MakeSafe(harness, data);
        ASSERT_NE(game, nullptr);
        // Called on the game directly, so that its phase can be followed frame by frame.
        game->OnSkip();
        EXPECT_TRUE(game->skipRun);
        int frames = 0;
        // The loop has its own limit well above the one expected below, so a run that does not end
        // fails the test instead of hanging it.
        for (; frames < 240 && game->phase != CCircleLockpick_2::kSolved; ++frames) harness.frame();
        EXPECT_EQ(game->phase, CCircleLockpick_2::kSolved);
        EXPECT_FALSE(game->skipRun);
        // Three half-second turns (to 30, to 60, and back to 0 for the finished ring) at most.
        EXPECT_LE(frames, 100);
        EXPECT_EQ(game->rings[0]->step, 2);
        EXPECT_EQ(SafeState(*game, "safe_dial_a"), 4) << "the skip run changes no indicator";
        // A second skip on an open safe must not start the turning over.
        game->OnSkip();
        EXPECT_EQ(game->phase, CCircleLockpick_2::kSolved);
    }
}

TEST_F(SafeRingsTest, TheDebugPanelDrawsTheRingsCircleSectorsAndHand) {
    MiniGameHarness harness;
    SafeData data;
    data.debug = true;
    CCircleLockpick_2* game = MakeSafe(harness, data);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->debug);
    // Counts vertices of exactly this colour over all the recorded draws. The counts are compared
    // with zero or with each other, so the tests do not depend on how many triangles make up a
    // shape.
    auto colours = [](const std::vector<RecordedDraw>& draws, uint32_t colour) {
        size_t count = 0;
        for (const RecordedDraw& draw : draws)
            for (const Vertex& v : draw.vertices) count += v.col == colour;
        return count;
    };
    // The last accepted angle 0, the step at 30 degrees: a sector of the ring's colour.
    std::vector<RecordedDraw> drawn = harness.drawn([&] { game->RenderInterface(); });
    EXPECT_GT(colours(drawn, 0xFF101010u), 0u) << "the panel's circle";
    EXPECT_GT(colours(drawn, 0xFF20C020u), 0u) << "the sector to the step and the hand";
    // Kept as a baseline, because red may already be in the picture before the failure.
    const size_t red = colours(drawn, 0xFFFF0000u);  // the sector from the reached step to the ring
    // Set directly, so the ring and its sectors stay as they were and only the circle's colour
    // should differ.
    game->failed = true;
    drawn = harness.drawn([&] { game->RenderInterface(); });
    EXPECT_GT(colours(drawn, 0xFFFF0000u), red) << "the circle turns red on a failure";
    EXPECT_EQ(colours(drawn, 0xFF101010u), 0u);
}

// The panel writes the ring's angles with the font of that name from the fonts list.
TEST_F(SafeRingsTest, TheDebugPanelWritesTheAnglesWithTheFontOfTheFontsList) {
    SafeData data;
    data.debug = true;
    data.debugFont = "data/Maps/harness/safe_digits.xml";
    MiniGameFixture f = SafeFixture(data);
    // The ten digits are 6 px wide and side by side, taking 60 of the 64 px; the white picture
    // leaves the colour of the glyphs to the draw colour.
    f.PictureFile("data/Maps/harness/safe_digits.png", 64, 16, 0xFFFFFFFF);
    std::string chars;
    // The ids are the character codes of the digits, 48 for "0". Digit 3, for example, gets id 51
    // and starts at x 18.
    for (int i = 0; i < 10; ++i)
        chars += "<char id=\"" + std::to_string(48 + i) + "\" x=\"" + std::to_string(6 * i) +
                 "\" y=\"0\" width=\"6\" height=\"10\" xadvance=\"7\" page=\"0\"/>";
    f.File(data.debugFont, "<font><common lineHeight=\"12\" base=\"10\"/><pages><page id=\"0\" "
                           "file=\"data/Maps/harness/safe_digits.png\"/></pages><chars>" + chars + "</chars></font>");
    MiniGameHarness harness;
    // The list has to exist before the game is made, as the game is expected to hold its font from
    // there afterwards.
    FontList::Create();
    ASSERT_NE(harness.make(kSafeType, f), nullptr);
    harness.frames(kSafePastGate);
    CCircleLockpick_2* game = Safe(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->debugFont, nullptr);
    // The game must use the list's own font object, not a second one loaded from the same file.
    EXPECT_EQ(game->debugFont, GetFont(data.debugFont.c_str()));
    // An unusual colour set beforehand, so that the last check can tell a restored colour from one
    // that happens to match.
    game->debugFont->SetDrawColor(0x12345678u);
    const std::vector<RecordedDraw> drawn = harness.drawn([&] { game->RenderInterface(); });
    // "0" for the ring and "30" for its step: three glyphs in the ring's colour.
    size_t glyphs = 0;
    // Glyphs are recorded as four vertices each. The sector and the hand are drawn in the same
    // colour, so the width of 6 px between the first two vertices is what picks out the digits.
    for (const RecordedDraw& draw : drawn)
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4)
            glyphs += draw.vertices[q].col == 0xFF20C020u &&
                      std::fabs(draw.vertices[q + 1].x - draw.vertices[q].x) == 6.0f;
    EXPECT_EQ(glyphs, 3u);
    EXPECT_EQ(game->debugFont->GetDrawColor(), 0x12345678u) << "the colour is set back";
    FontList::Destroy();
}

}  // namespace
