// The weighing puzzle (354) on the harness: the beam's target and swings, the scoop's steps and
// pours, the vat's fill and its win, the pans' tags, the level weight, the state text, the gauge,
// the developer melody and the skip.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "engine/platform/SdlWindow.h"
#include "engine/system/Engine.h"
#include "engine/system/Engine_Impl.h"
#include "flow/GameCursor.h"
#include "flow/GuiLookup.h"
#include "game/GameWorldQueries.h"
#include "gui/XDialog.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/set_a/WeightController.h"
#include "minigames/shared/BeepMelody.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "tests/support/EngineHarness.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kWeighType = 354;
constexpr int kWeighPastGate = 45;
constexpr float kDeg = 3.1415927f / 180.0f;
const engVector kScoopAt{620, 465}, kSandAt{270, 470}, kVatAt{640, 330}, kBobAt{165, 465};
// Where a weight taken at its centre lands on a pan: its corner just inside the pan's picture.
const engVector kOverLeftPan{300, 278};

// The groups of the contract fixture, open to change.
struct WeighData {
    std::vector<std::string> panTags = {};  // "Weight" "actions" (three entries or none)
    std::vector<engVector> starts = {};     // "Weight" "points2"
    std::vector<std::string> fixed = {"0", "1"}, weights = {"2", "1"};
    std::vector<std::string> vat = {"sand:2"};
    std::vector<std::string> levels = {};
    std::string vatName = "vat", scoopName = "scoop", style, failDialog;
    std::vector<std::string> puzzleObjects = {"beam", "pan_l", "pan_r", "bob_a", "sand", "scoop", "vat"};
};

MiniGameFixture WeighFixture(const WeighData& d) {
    MiniGameFixture f = *FindContractFixture(kWeighType);
    ParamGroup weight{"Weight"}, bobs{"Bobs"}, grabber{"Grabber"}, chan{"Chan"}, extra{"AdditionalParams"},
        level{"LevelSettings"};
    weight.Text("value", "beam").Text("value2", "pan_l").Text("value3", "pan_r").Text("value4", "-15");
    weight.Text("value5", "15");
    weight.points = {{0, 0}, {260, 260}, {460, 260}, {150, 450}, {250, 450}};
    weight.points2 = d.starts;
    weight.actions = d.panTags;
    bobs.actions = {"bob_a", "sand"};
    bobs.actions2 = d.fixed;
    bobs.actions3 = d.weights;
    grabber.Text("value", d.scoopName);
    grabber.actions = {"sand:3:1"};
    chan.Text("value", d.vatName).Text("value2", d.failDialog);
    chan.actions = d.vat;
    extra.Text("value", "spt_gauge_back|spt_gauge_fill").Vector("vec_val1", {700, 150});
    if (!d.style.empty()) extra.Text("value7", d.style);
    level.actions = d.levels;
    f.File(set_fixtures::kBehaviorPath,
           set_fixtures::GateBehavior(d.puzzleObjects, {weight, bobs, grabber, chan, extra, level}));
    return f;
}

// The fixture whose game the skip leaves running: the final object is to move on from a state it
// is not in (so the skip itself does not end the conditions), and, unless `gateFinishes`, the gate
// is no object the game must take to its last state.
MiniGameFixture WeighKeptBySkip(MiniGameFixture f, bool gateFinishes = false) {
    std::string& behavior = f.files[set_fixtures::kBehaviorPath];
    const std::string from = "<final_object><object>gate</object><state>0</state>";
    const size_t at = behavior.find(from);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) behavior.replace(at, from.size(), "<final_object><object>gate</object><state>5</state>");
    if (gateFinishes) return f;
    std::string& gate = f.objects["gate"];
    gate.insert(gate.find("</layer>") + 8, "<decorate>1</decorate>");
    return f;
}

CWeightController* Weigh(MiniGameHarness& harness) { return dynamic_cast<CWeightController*>(harness.game()); }

CWeightController* MakeWeigh(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kWeighType, fixture)) return nullptr;
    harness.frames(kWeighPastGate);
    return Weigh(harness);
}

class WeightControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

// ---- the balance ----

TEST(WeighBalance, TheTargetFollowsTheDifferenceUpToTheLimits) {
    struct Case {
        int left, right;
        float expected;
    };
    const float lower = -15 * kDeg, upper = 15 * kDeg;
    const std::vector<Case> cases = {
        {3, 1, 2 * lower / 20},  // -1.5 degrees
        {1, 3, 2 * upper / 20},
        {25, 0, lower},          // one pan empty: the full limit
        {0, 25, upper},
        {30, 5, lower},          // 25 x lower / 20, clamped
        {21, 1, lower},          // exactly 20 apart
        {4, 4, 0.0f},
    };
    for (const Case& c : cases) {
        Balance balance(nullptr, nullptr, nullptr, c.left, c.right);
        balance.lowerLimit = lower;
        balance.upperLimit = upper;
        balance.ComputeTarget();
        EXPECT_NEAR(balance.target, c.expected, 1e-6f) << c.left << " against " << c.right;
    }
}

TEST_F(WeightControllerTest, SwingsLastThreeSecondsOverTheDifferenceAndASecondWhenBalanced) {
    MiniGameHarness harness;
    CWeightController* game = MakeWeigh(harness, WeighFixture({}));
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->balance, nullptr);
    Balance& balance = *game->balance;
    balance.left.weight = 3;
    balance.right.weight = 1;
    balance.Kick(balance.kick);
    balance.Step(false);
    EXPECT_EQ(balance.lastSwingMs, 1500);
    EXPECT_NEAR(balance.lastSwingTo, -1.5f * kDeg - 5.0f * kDeg, 1e-5f) << "the target less the halved kick";
    // Loaded alike: the level flags go and the swing lasts a second.
    balance.left.weight = balance.right.weight = 2;
    balance.left.matched = balance.right.matched = true;
    balance.Kick(0.0f);
    balance.Step(false);
    EXPECT_EQ(balance.lastSwingMs, 1000);
    EXPECT_FALSE(balance.left.matched || balance.right.matched);
    // The wobble dies out: -5, 2.5, -1.25, 0.63, -0.31 degrees, then 0.
    balance.Kick(balance.kick);
    std::vector<float> wobbles;
    for (int i = 0; i < 7; ++i) {
        game->balance->beam->StopAllTweens(false);
        balance.Step(false);
        wobbles.push_back(balance.wobble / kDeg);
    }
    EXPECT_NEAR(wobbles[0], -5.0f, 1e-3f);
    EXPECT_NEAR(wobbles[4], -0.3125f, 1e-3f);
    EXPECT_EQ(wobbles[5], 0.0f);
}

TEST_F(WeightControllerTest, TheVerticalBalanceMovesThePansStraightUpAndDown) {
    MiniGameHarness harness;
    WeighData d;
    d.style = "UpAndDown";
    CWeightController* game = MakeWeigh(harness, WeighFixture(d));
    ASSERT_NE(game, nullptr);
    Balance& balance = *game->balance;
    balance.lowerLimit = -40;
    balance.upperLimit = 40;
    balance.left.weight = 1;
    balance.beam->StopAllTweens(false);
    balance.Step(false);
    EXPECT_FLOAT_EQ(balance.target, -40.0f);
    ASSERT_NE(balance.beam->GetFirstTween(), nullptr);
    balance.Step(false);  // the beam swings: the pans follow
    EXPECT_EQ(*balance.left.object->GetPosition(), (engVector{260, 300})) << "40 px lower";
    EXPECT_EQ(*balance.right.object->GetPosition(), (engVector{460, 220})) << "40 px higher";
}

// ---- the scoop and the vat ----

TEST(WeighScoop, StepsGoByTheNamesSortedOrder) {
    Grabber scoop;
    scoop.ReadEntries({"sand:3|1", "flour:5|2", "broken:1", "sand:9:9"});
    EXPECT_EQ(scoop.StateOf("sand"), 3) << "the first entry of a name wins";
    EXPECT_EQ(scoop.StepOf("flour"), 1);
    EXPECT_EQ(scoop.StepOf("sand"), 2);
    EXPECT_EQ(scoop.FirstStep(), 1);
    EXPECT_EQ(scoop.MapIndex("salt"), -1);
    scoop.Take("salt", 4);
    EXPECT_TRUE(scoop.empty) << "an unknown content leaves the scoop as it was";
}

TEST(WeighVat, FillRatioAndItsTargets) {
    Chan vat;
    vat.ReadEntries({"sand:2", "flour:2", "odd", "a:b:c"});
    ASSERT_EQ(vat.targets.size(), 2u);
    vat.Add("sand", 2);
    EXPECT_FLOAT_EQ(vat.FillRatio(), 0.5f);
    EXPECT_FALSE(vat.AllReached());
    vat.Add("flour", 3);
    EXPECT_TRUE(vat.AnyOver());
    Chan empty;
    EXPECT_TRUE(empty.AllReached());
    Chan zero;
    zero.ReadEntries({"sand:0"});
    EXPECT_EQ(zero.FillRatio(), 0.0f) << "targets summing to 0";
    zero.Add("sand", 1);
    EXPECT_EQ(zero.FillRatio(), 0.0f);
}

// 2 units of flour (a source of 1; map state 5, step 1) poured onto the pans.
TEST_F(WeightControllerTest, PouringFollowsThePansTable) {
    MiniGameHarness harness;
    CWeightController* game = MakeWeigh(harness, WeighFixture({}));
    ASSERT_NE(game, nullptr);
    Grabber& scoop = *game->grabber;
    scoop.stateMap = {{"flour", 5}};
    scoop.steps = {1};
    game->weightOfName["flour"] = 1;
    Balance& balance = *game->balance;
    auto fill = [&scoop] { scoop.Take("flour", 2); };

    fill();
    game->PourRight("flour", 2);
    EXPECT_EQ(balance.right.object->GetStateIndex(), 6) << "the empty right pan: by the unit";
    EXPECT_TRUE(scoop.empty);
    fill();
    game->PourLeft("flour", 2);
    EXPECT_EQ(balance.left.object->GetStateIndex(), 0) << "refused while the right is loaded";
    EXPECT_FALSE(scoop.empty);

    balance.right.weight = 0;
    balance.right.hasDust = false;
    game->PourLeft("flour", 2);
    EXPECT_EQ(balance.left.object->GetStateIndex(), 5);
    EXPECT_EQ(balance.left.weight, 2);
    balance.left.object->SetState(6, false);
    fill();
    game->PourLeft("flour", 2);
    EXPECT_EQ(balance.left.object->GetStateIndex(), 5) << "more of it on the left with the right empty starts again";
    EXPECT_EQ(balance.left.weight, 4);
}

TEST_F(WeightControllerTest, ScoopingTheTargetsIntoTheVatWins) {
    MiniGameHarness harness;
    CWeightController* game = MakeWeigh(harness, WeighFixture({}));
    ASSERT_NE(game, nullptr);
    for (engVector at : {kScoopAt, kSandAt, kVatAt, kSandAt}) harness.click(at.x, at.y);
    EXPECT_EQ(game->chan->current[0].second, 1);
    EXPECT_EQ(game->grabber->amount, 1);
    EXPECT_FALSE(game->solved);
    harness.click(kVatAt.x, kVatAt.y);
    EXPECT_EQ(game->chan->current[0].second, 2);
    harness.frames(2);
    EXPECT_TRUE(game->solved);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(WeightControllerTest, ExactlyTheTargetWinsAndOneUnitTooManyFails) {
    WeighData d;
    {
        MiniGameHarness harness;
        d.vat = {"sand:1"};
        CWeightController* game = MakeWeigh(harness, WeighFixture(d));
        ASSERT_NE(game, nullptr);
        for (engVector at : {kScoopAt, kSandAt, kVatAt}) harness.click(at.x, at.y);
        harness.frames(2);
        ASSERT_TRUE(game->solved) << "exactly the target";
    }
    // Too much: the fail dialog, whose close starts again; without one the game starts again at once.
    d.vat = {"sand:1", "flour:1"};
    for (const std::string dialog : {"harness_modal", ""}) {
        SCOPED_TRACE(dialog.empty() ? "without a fail dialog" : "with the fail dialog");
        d.failDialog = dialog;
        MiniGameHarness harness;
        CWeightController* game = MakeWeigh(harness, WeighFixture(d));
        ASSERT_NE(game, nullptr);
        for (engVector at : {kScoopAt, kSandAt, kVatAt, kSandAt, kVatAt}) harness.click(at.x, at.y);
        harness.frames(2);
        if (!dialog.empty()) {
            ASSERT_TRUE(GetGameWorldQueries().ModalDialogOpen());
            EXPECT_EQ(game->chan->current[0].second, 2) << "the vat waits for the dialog";
            auto* shown = dynamic_cast<CXDialog*>(FindGuiObject(dialog));
            ASSERT_NE(shown, nullptr);
            shown->Close(1);
        }
        harness.frames(3);
        ASSERT_EQ(Weigh(harness), game);
        ASSERT_NE(game->chan, nullptr);
        EXPECT_EQ(game->chan->current[0].second, 0) << "the game started again";
        EXPECT_FALSE(game->solved);
    }
}

TEST_F(WeightControllerTest, AVatWithoutEntriesIsSolvedAtTheFirstStep) {
    MiniGameHarness harness;
    WeighData d;
    d.vat = {};
    CWeightController* game = MakeWeigh(harness, WeighFixture(d));
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->solved);
}

TEST_F(WeightControllerTest, AMissingScoopEndsTheGameByItsFinishedFlag) {
    MiniGameHarness harness;
    WeighData d;
    d.scoopName = "no_scoop";
    ASSERT_NE(harness.make(kWeighType, WeighFixture(d)), nullptr);
    EXPECT_GE(FramesUntilClosed(harness, 120), 0);
}

// ---- weights, tags and levels ----

TEST_F(WeightControllerTest, AWeightIsLiftedAndPutDownOnTheButtonsRelease) {
    MiniGameHarness harness;
    CWeightController* game = MakeWeigh(harness, WeighFixture({}));
    ASSERT_NE(game, nullptr);
    GameCursorGuiHost cursorHost(harness.input());
    harness.input().Hold(1, true);
    harness.move(kBobAt.x, kBobAt.y);
    EXPECT_EQ(game->carried, nullptr) << "not on the press";
    harness.input().Hold(1, false);
    harness.move(kBobAt.x, kBobAt.y);
    EXPECT_EQ(game->carried, game->FindObject("bob_a"));
    harness.frame();
    EXPECT_EQ(game->FindObject("bob_a")->GetStateIndex(), 1) << "lifted";
    // Carried over the scene, the weight stands in for the pointer: the game's cursor kind is none,
    // so the interface pass of the frame does not bring the pointer back.
    harness.move(400, 380);
    harness.frame();
    EXPECT_EQ(g_GameCursor.CurrentKind(), -1);
    harness.click(kOverLeftPan.x, kOverLeftPan.y);
    EXPECT_EQ(game->carried, nullptr);
    EXPECT_EQ(game->balance->left.weight, 2);
    EXPECT_TRUE(game->bobs[0].onPan && game->bobs[0].onLeft);
    harness.frame();
    EXPECT_EQ(game->FindObject("bob_a")->GetStateIndex(), 2) << "on a pan";
    // Lifted again off the pan: the pan loses its weight.
    const engVector onPan = *game->FindObject("bob_a")->GetPosition();
    harness.click(onPan.x + 15, onPan.y + 15);
    EXPECT_EQ(game->balance->left.weight, 0);
    EXPECT_EQ(game->carried, game->FindObject("bob_a"));
}

TEST_F(WeightControllerTest, TaggedPansRefuseWhatTheirTagKeepsOut) {
    MiniGameHarness harness;
    WeighData d;
    d.panTags = {"unused", "dust", "bob"};
    CWeightController* game = MakeWeigh(harness, WeighFixture(d));
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->balance->left.hasDust);
    harness.click(kBobAt.x, kBobAt.y);
    harness.click(kOverLeftPan.x, kOverLeftPan.y);
    EXPECT_EQ(game->balance->left.weight, 0) << "the dust pan takes no weight";
    harness.frames(20);
    EXPECT_EQ(*game->FindObject("bob_a")->GetPosition(), (engVector{150, 450}));
    EXPECT_EQ(game->phase, CWeightController::kIdle);
    // The bob pan takes no material while it weighs 0.
    game->grabber->Take("sand", 1);
    game->PourRight("sand", 1);
    EXPECT_EQ(game->balance->right.weight, 0);
    EXPECT_FALSE(game->grabber->empty);
}

TEST_F(WeightControllerTest, TheLevelWeightFlagsItsPanAndMovesTheLevelOnOnceThePansBalance) {
    MiniGameHarness harness;
    WeighData d;
    d.fixed = {"0", "0"};
    d.weights = {"2", "2"};
    d.levels = {"bob_a", "sand"};
    CWeightController* game = MakeWeigh(harness, WeighFixture(d));
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->levelMode);
    harness.click(kBobAt.x, kBobAt.y);
    harness.click(kOverLeftPan.x, kOverLeftPan.y);
    ASSERT_TRUE(game->balance->left.matched);
    // Refused while a pan is flagged and the other weighs 0.
    harness.frames(80);
    const engVector onPan = *game->FindObject("bob_a")->GetPosition();
    harness.click(onPan.x + 15, onPan.y + 15);
    EXPECT_EQ(game->carried, nullptr);
    EXPECT_EQ(game->balance->left.weight, 2);
    // The other weight on the right pan: balanced, the flags clear, and lifting moves the level on.
    harness.click(kSandAt.x, kSandAt.y);
    const engVector rightPan = *game->balance->right.object->GetPosition();
    harness.click(rightPan.x + 40, rightPan.y + 30);
    ASSERT_EQ(game->balance->right.weight, 2);
    harness.frames(80);
    EXPECT_FALSE(game->balance->left.matched);
    const engVector again = *game->FindObject("bob_a")->GetPosition();
    harness.click(again.x + 15, again.y + 15);
    EXPECT_EQ(game->levelIndex, 1);
    EXPECT_EQ(game->carried, game->FindObject("bob_a"));
}

TEST_F(WeightControllerTest, TheVerticalBalanceRunsThroughItsLevelsAndSolves) {
    MiniGameHarness harness;
    WeighData d;
    d.style = "UpAndDown";
    d.panTags = {"unused", "bob:2", "bob:2"};
    d.levels = {"bob_a"};
    CWeightController* game = MakeWeigh(harness, WeighFixture(d));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->levelIndex, 1);
    EXPECT_EQ(game->FindObject("bob_a")->GetStateIndex(), 0) << "moved on once, then shown at rest";
    EXPECT_TRUE(game->solved);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(WeightControllerTest, AWeightAtItsHomeDoesNotFollowItsPan) {
    MiniGameHarness harness;
    CWeightController* game = MakeWeigh(harness, WeighFixture({}));
    ASSERT_NE(game, nullptr);
    CWeightController::Bob& bob = game->bobs[0];
    bob.onPan = bob.onLeft = true;
    bob.panOffset = {0, -30};
    game->BobsFollowPans();
    EXPECT_EQ(*bob.object->GetPosition(), bob.home);
    bob.object->SetPosition(151, 450);
    game->BobsFollowPans();
    EXPECT_EQ(*bob.object->GetPosition(), (engVector{260, 230}));
    // Without a balance a weight on a pan stays at its home.
    game->balance.reset();
    bob.object->SetPosition(151, 450);
    game->BobsFollowPans();
    EXPECT_EQ(*bob.object->GetPosition(), bob.home);
}

// ---- state, drawing, melody, skip ----

TEST_F(WeightControllerTest, SaveRestoreSaveGivesTheWeightsAndTheirPlaces) {
    MiniGameHarness harness;
    WeighData d;
    d.panTags = {"unused", "bob:1", "bob:1"};
    d.starts = {{0, 0}, {0, 0}, {0, 0}, {1, 0}};
    CWeightController* game = MakeWeigh(harness, WeighFixture(d));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->balance->left.weight, 3);
    const MiniGameTexts saved = harness.save();
    TSerializeEngVectorArray state;
    ASSERT_TRUE(LoadObjectFromXmlString(state, saved.texts[2].c_str(), "Serialize"));
    const std::vector<engVector> golden = {{3, 1},     {260, 260}, {460, 260}, {1, 1}, {150, 450}, {-110, 190},
                                           {0, 0},     {250, 450}, {0, 0},     {0, 0}};
    EXPECT_EQ(state.eng_vec_array, golden);
    // The game plays on after the save: the balance keeps its weights and its tilt.
    const float target = game->balance->target;
    ASSERT_NE(target, 0.0f);
    harness.frames(30);
    EXPECT_EQ(game->balance->left.weight, 3);
    EXPECT_EQ(game->balance->right.weight, 1);
    EXPECT_EQ(game->balance->target, target);
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    game = Weigh(harness);
    ASSERT_NE(game, nullptr);
    // The weights lie where they were saved; a pan's weight given by the data ("bob:1") is its start
    // again, whatever the text kept.
    EXPECT_TRUE(game->bobs[0].onPan && game->bobs[0].onLeft);
    EXPECT_EQ(game->bobs[0].panOffset, (engVector{-110, 190}));
    EXPECT_EQ(game->balance->left.weight, 1);
    EXPECT_EQ(game->balance->right.weight, 1);
    TSerializeEngVectorArray again;
    ASSERT_TRUE(LoadObjectFromXmlString(again, harness.save().texts[2].c_str(), "Serialize"));
    std::vector<engVector> expected = golden;
    expected[0] = {1, 1};
    EXPECT_EQ(again.eng_vec_array, expected);
}

TEST_F(WeightControllerTest, TheRestoredStartWeightsHoldForPansTheDataGivesNoWeight) {
    MiniGameHarness harness;
    WeighData d;
    d.panTags = {"unused", "bob", "bob:1"};
    d.starts = {{0, 0}, {0, 0}, {0, 0}, {1, 0}};
    CWeightController* game = MakeWeigh(harness, WeighFixture(d));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->balance->left.weight, 2);
    // bob_a goes from the left pan to the right one: (0, 3) is saved.
    const engVector onPan = *game->FindObject("bob_a")->GetPosition();
    harness.click(onPan.x + 15, onPan.y + 15);
    const engVector rightPan = *game->balance->right.object->GetPosition();
    harness.click(rightPan.x + 40, rightPan.y + 30);
    ASSERT_EQ(game->balance->right.weight, 3);
    const MiniGameTexts saved = harness.save();
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    game = Weigh(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->balance->left.weight, 0) << "the saved weight of a pan tagged alone";
    EXPECT_EQ(game->balance->right.weight, 1) << "the data's weight";
}

TEST_F(WeightControllerTest, TheGaugeIsDrawnUntilTheVatIsFull) {
    MiniGameHarness harness;
    CWeightController* game = MakeWeigh(harness, WeighFixture({}));
    ASSERT_NE(game, nullptr);
    for (engVector at : {kScoopAt, kSandAt, kVatAt}) harness.click(at.x, at.y);
    harness.frame();
    // The back and the fill, each 20 x 100 at (700, 150) (the fill within its clip of half the vat).
    int bars = 0;
    for (const RecordedDraw& draw : harness.lastFrameDraws()) bars += DrawnQuadAt({draw}, 700, 150, 720, 250) ? 1 : 0;
    EXPECT_EQ(bars, 2);
    EXPECT_FLOAT_EQ(game->chan->FillRatio(), 0.5f);
    // Solved, the gauge is no longer drawn.
    for (engVector at : {kSandAt, kVatAt}) harness.click(at.x, at.y);
    harness.frames(2);
    ASSERT_EQ(Weigh(harness), game);
    bars = 0;
    for (const RecordedDraw& draw : harness.lastFrameDraws()) bars += DrawnQuadAt({draw}, 700, 150, 720, 250) ? 1 : 0;
    EXPECT_EQ(bars, 0);
}

TEST(WeighMelody, TheDeveloperMelodyIsOneVoiceOfItsWholeLength) {
    const PcmData pcm = RenderBeepMelody(CWeightController::kDeveloperMelody, 44100);
    // 3600 ms of notes and three pauses of 200 ms.
    EXPECT_EQ(pcm.Frames(), 44100u * 42 / 10);
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(RenderBeepMelody("C1|bad:x:y|#", 1000).Frames(), 400u) << "a bare note and a pause, 200 ms each";
    EXPECT_EQ(RenderBeepMelody("C1:99999999", 1000).Frames(), static_cast<size_t>(kLongestNoteMs));
}

// The cheat keys held as the game starts play the melody on the engine's own mixer, once, whole.
TEST_F(WeightControllerTest, TheDeveloperMelodyPlaysOnTheEngine) {
    EngineHarness engine;
    ASSERT_TRUE(engine.Initiate());
    const auto play = [&](bool cheat, std::vector<int> keys) {
        MiniGameHarness harness;
        static_cast<HarnessGuiHost&>(GetGuiHost()).cheat = cheat;
        for (int key : keys) harness.input().Hold(key, true);
        CWeightController* game = MakeWeigh(harness, WeighFixture({}));
        static_cast<HarnessGuiHost&>(GetGuiHost()).cheat = false;
        return game ? game->melodyChannel : ~0u;
    };
    const uint32_t channel = play(true, {'S', 'N', 'A'});
    ASSERT_NE(channel, 0u);
    ASSERT_NE(channel, ~0u);
    EXPECT_TRUE(engine.engine->Channel_IsPlaying(channel));
    EXPECT_NEAR(engine.engine->Channel_GetLength(channel), 4.2f, 0.01f);
    EXPECT_EQ(play(false, {'S', 'N', 'A'}), 0u) << "not without cheat mode";
    EXPECT_EQ(play(true, {'S', 'N'}), 0u) << "not without all three keys";
    EXPECT_EQ(PlayBeepMelody("x:y:z"), 0u) << "a melody of no note plays nothing";
}

// The cheat keys that start the melody go no further: the engine's keys of the frame are cleared.
TEST_F(WeightControllerTest, TheDeveloperMelodyClearsTheEnginesKeys) {
    EngineHarness engine;
    ASSERT_TRUE(engine.Initiate());
    static bool before, after;
    before = after = false;
    const uint32_t window = SDL_GetWindowID(engine.engine->Window()->Handle());
    for (SDL_Scancode code : {SDL_SCANCODE_S, SDL_SCANCODE_N, SDL_SCANCODE_A}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = window;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    }
    harness::onFrame = [] {
        Engine* e = Engine_Impl::Current();
        before = e->Input_KeyDown('S') && e->Input_KeyDown('N') && e->Input_KeyDown('A');
        MiniGameHarness harness;
        static_cast<HarnessGuiHost&>(GetGuiHost()).cheat = true;
        for (int key : {'S', 'N', 'A'}) harness.input().Hold(key, true);
        CWeightController* game = MakeWeigh(harness, WeighFixture({}));
        static_cast<HarnessGuiHost&>(GetGuiHost()).cheat = false;
        after = game && game->melodyChannel != 0 && !e->Input_KeyDown('S') && !e->Input_KeyDown('N') &&
                !e->Input_KeyDown('A');
        return true;
    };
    EXPECT_TRUE(engine.engine->System_Start());
    EXPECT_TRUE(before);
    EXPECT_TRUE(after);
}

// The game's objects are found by their names among the location's objects of this game, listed
// among the puzzle objects or not.
TEST_F(WeightControllerTest, ObjectsOutsideThePuzzleListPlayAsWell) {
    MiniGameHarness harness;
    WeighData d;
    d.puzzleObjects = {"beam"};
    CWeightController* game = MakeWeigh(harness, WeighFixture(d));
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->balance, nullptr);
    EXPECT_NE(game->grabber, nullptr);
    EXPECT_NE(game->chan, nullptr);
    ASSERT_EQ(game->bobs.size(), 2u);
    harness.click(kBobAt.x, kBobAt.y);
    harness.click(kOverLeftPan.x, kOverLeftPan.y);
    EXPECT_EQ(game->balance->left.weight, 2);
    // And the vat fills to its win.
    for (engVector at : {kScoopAt, kSandAt, kVatAt, kSandAt, kVatAt}) harness.click(at.x, at.y);
    harness.frames(2);
    EXPECT_TRUE(game->solved);
}

// Solved, the frame still runs: the beam swings on, its pans and their weights with it.
TEST_F(WeightControllerTest, TheBeamSwingsOnAfterTheSkip) {
    MiniGameHarness harness;
    CWeightController* game = MakeWeigh(harness, WeighKeptBySkip(WeighFixture({}), true));
    ASSERT_NE(game, nullptr);
    harness.click(kBobAt.x, kBobAt.y);
    harness.click(kOverLeftPan.x, kOverLeftPan.y);
    ASSERT_EQ(game->balance->left.weight, 2);
    harness.frame();
    EXPECT_GE(harness.skip(), 0);
    ASSERT_EQ(Weigh(harness), game);
    ASSERT_EQ(game->phase, CWeightController::kSolved);
    CWorldObject* pan = game->FindObject("pan_l");
    const engVector at = *pan->GetPosition();
    harness.frames(3);
    ASSERT_EQ(Weigh(harness), game);
    EXPECT_NE(*pan->GetPosition(), at) << "the pan hangs from the swinging beam";
    EXPECT_EQ(*game->FindObject("bob_a")->GetPosition(), *pan->GetPosition() + game->bobs[0].panOffset)
        << "and the weight lies on it";
}

// After a skip of the rotating balance's levels, the game's objects go to their last states, one
// a frame, before the game counts as solved.
TEST_F(WeightControllerTest, ASkipOfTheLevelsTakesTheObjectsToTheirLastStatesFirst) {
    MiniGameHarness harness;
    WeighData d;
    d.fixed = {"0", "0"};
    d.levels = {"bob_a"};
    MiniGameFixture f = WeighKeptBySkip(WeighFixture(d));
    // The right pan is an object of eight states that the game must finish on.
    std::string& pan = f.objects["pan_r"];
    const std::string decorate = "<decorate>1</decorate>";
    pan.erase(pan.find(decorate), decorate.size());
    CWeightController* game = MakeWeigh(harness, f);
    ASSERT_NE(game, nullptr);
    CWorldObject* right = game->FindObject("pan_r");
    const int last = right->GetStateCount() - 1;
    ASSERT_GT(last, 2);
    harness.skip();
    std::vector<int> states;
    for (int i = 0; i < 20 && Weigh(harness) == game && !game->solved; ++i) {
        harness.frame();
        states.push_back(right->GetStateIndex());
    }
    ASSERT_EQ(Weigh(harness), game);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(right->GetStateIndex(), last);
    EXPECT_GE(states.size(), static_cast<size_t>(last)) << "one state a frame";
}

TEST_F(WeightControllerTest, SkipEndsTheGame) {
    MiniGameHarness harness;
    ASSERT_NE(MakeWeigh(harness, WeighFixture({})), nullptr);
    EXPECT_GE(harness.skip(), 0);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

}  // namespace
