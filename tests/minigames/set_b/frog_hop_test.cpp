// The frog hop puzzle (516) on the harness: selecting and hopping, the targets ahead (free pads
// only), the win per point and the final object moved once, the dead end with its result dialog
// and the easy mode's return, the skip script with its dropped hops, and the state text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_b/FrogHop.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kFrogType = 516;
// The gate, then the frogs' first turn (1 s).
constexpr int kFrogPastStart = 110;

// A board: a pad on every point, a frog of kind actions[i] on point i (kinds 1 and 2).
struct FrogBoard {
    std::vector<engVector> points;
    std::vector<std::string> kinds, turns, expected;
    std::string easy;
    std::string dialog = "harness_modal";
    std::string script;
};

MiniGameFixture FrogFixture(const FrogBoard& board) {
    MiniGameFixture f;
    set_fixtures::UseFrameworkWindow(f);
    set_fixtures::AddCentredSprite(f, "spt_frog_pad", 40, 40, 0xFF306030);
    set_fixtures::AddCentredSprite(f, "spt_frog", 30, 30, 0xFF40F040);
    const std::string decorate = "<decorate>1</decorate>";
    const std::string two =
        MiniGameFixture::State("spt_frog_pad", "Wait") + MiniGameFixture::State("spt_frog_pad", "Wait");
    const std::string frog = MiniGameFixture::State("spt_frog", "Wait") + MiniGameFixture::State("spt_frog", "Wait");
    f.Object("frog_pad", two, 1100, decorate).Object("frog_one", frog, 1200, decorate);
    f.Object("frog_two", frog, 1200, decorate);
    std::vector<MiniGameFixture::Placed> placed;
    for (size_t i = 0; i < board.points.size(); ++i) placed.push_back({"frog_pad", 700, 100});
    for (const std::string& kind : board.kinds)
        if (kind == "1" || kind == "2") placed.push_back({kind == "1" ? "frog_one" : "frog_two", 700, 100});
    set_fixtures::AddGate(f, placed);
    f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    ParamGroup main{"MainParam"}, sounds{"Sounds"};
    main.Text("value", "120").Text("value2", "20").Text("value4", board.easy).Text("value5", board.dialog);
    main.Text("value6", board.script);
    main.points = board.points;
    main.actions = board.kinds;
    main.actions2 = board.turns;
    main.actions3 = board.expected;
    sounds.Text("value", "frog_hop");
    std::string behavior = set_fixtures::GateBehavior({}, {main, sounds});
    behavior.insert(behavior.find("<params"),
                    "<spawn_objects size=\"3\"><object><name>frog_pad</name></object><object><name>frog_one</name>"
                    "</object><object><name>frog_two</name></object></spawn_objects>");
    f.File(set_fixtures::kBehaviorPath, behavior);
    f.game.path = set_fixtures::kScenePath;
    f.game.path_behavior = set_fixtures::kBehaviorPath;
    return f;
}

CFroggerHop* Frogs(MiniGameHarness& harness) { return dynamic_cast<CFroggerHop*>(harness.game()); }

CFroggerHop* MakeFrogs(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kFrogType, fixture)) return nullptr;
    harness.frames(kFrogPastStart);
    return Frogs(harness);
}

// Frames until no frog moves, at most 120.
void FrogsRest(MiniGameHarness& harness) {
    for (int i = 0; i < 120; ++i) {
        CFroggerHop* game = Frogs(harness);
        if (!game || !game->AnyFrogMoving()) return;
        harness.frame();
    }
}

int FrogLogLines(const MiniGameHarness& harness, const std::string& text) {
    int lines = 0;
    for (const std::string& line : harness.log()) lines += line.find(text) != std::string::npos;
    return lines;
}

class FrogHopTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

TEST_F(FrogHopTest, ASelectedFrogHopsOntoAFreePadAheadAndWinsOnItsPoint) {
    MiniGameHarness harness;
    CFroggerHop* game = MakeFrogs(harness, *FindContractFixture(kFrogType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->frogs.size(), 1u);
    ASSERT_EQ(game->pads.size(), 3u);
    EXPECT_EQ(game->frogs[0].targets, (std::vector<engVector>{{300, 300}})) << "the top pad is out of reach";
    // The top pad before a selection, and out of reach after it, starts nothing.
    harness.click(300, 200);
    harness.click(300, 400);
    EXPECT_EQ(game->selected, 0);
    harness.click(300, 200);
    EXPECT_FALSE(game->AnyFrogMoving());
    harness.click(300, 300);
    EXPECT_TRUE(game->AnyFrogMoving());
    // A hop lifts both layer values; the base layer between them stays.
    CWorldObject* frog = game->frogs[0].object;
    EXPECT_EQ(frog->layer, CFroggerHop::kHopLayer);
    EXPECT_EQ(frog->layerCopy, CFroggerHop::kHopLayer);
    EXPECT_EQ(frog->secondLayer, 1200);
    EXPECT_EQ(CountSound(harness, "frog_hop"), 1);
    FrogsRest(harness);
    harness.frames(2);
    EXPECT_EQ(*frog->GetPosition(), (engVector{300, 300}));
    EXPECT_EQ(frog->layer, 1200) << "back on its base layer at rest";
    EXPECT_EQ(frog->layerCopy, 1200);
    EXPECT_FALSE(game->solved) << "the middle point expects no frog";
    // Still selected: the next pad ahead.
    harness.click(300, 200);
    FrogsRest(harness);
    harness.frames(2);
    EXPECT_TRUE(game->solved);
    harness.frames(20);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1) << "the final object moved on once";
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(FrogHopTest, TargetsAreFreePadsNearTheForwardLineAndNeverOccupiedOrOwnPads) {
    // Frog one on (300, 400) facing up; pads left and right of its line at (290, 320) and (315, 290);
    // frog two sits on (300, 350), in the line; a pad at (420, 400) lies to the right.
    FrogBoard board;
    board.points = {{300, 400}, {290, 320}, {315, 290}, {300, 350}, {420, 400}};
    board.kinds = {"1", "0", "0", "2", "0"};
    board.turns = {"0", "0", "0", "90", "0"};
    MiniGameHarness harness;
    CFroggerHop* game = MakeFrogs(harness, FrogFixture(board));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->frogs.size(), 2u);
    HopFrog& one = game->frogs[0].kind == 1 ? game->frogs[0] : game->frogs[1];
    HopFrog& two = game->frogs[0].kind == 1 ? game->frogs[1] : game->frogs[0];
    game->ComputeTargets(one);
    EXPECT_EQ(one.targets, (std::vector<engVector>{{290, 320}, {315, 290}})) << "both pads near the line";
    // Turned right by 90 degrees, frog two's line runs toward (420, 350): no pad within 20 of it.
    game->ComputeTargets(two);
    EXPECT_TRUE(two.targets.empty());
    // Frog one turned toward the pad on the right, which frog two then takes.
    one.object->SetRotation(3.1415927f / 2);
    game->ComputeTargets(one);
    EXPECT_EQ(one.targets, (std::vector<engVector>{{420, 400}}));
    two.object->SetPosition(420, 400);
    game->ComputeTargets(one);
    EXPECT_TRUE(one.targets.empty()) << "an occupied pad";
}

TEST_F(FrogHopTest, ASelectionWithNoHopAnywhereLosesAndTheEasyModeReturnsToTheStartPadOnce) {
    // One frog facing right on (300, 400) with the only other pad above it: no target at all.
    FrogBoard stuck;
    stuck.points = {{300, 400}, {300, 300}};
    stuck.kinds = {"1", "0"};
    stuck.turns = {"90", "0"};
    {
        MiniGameHarness harness;
        CFroggerHop* game = MakeFrogs(harness, FrogFixture(stuck));
        ASSERT_NE(game, nullptr);
        harness.click(300, 400);
        harness.frames(2);
        EXPECT_TRUE(GetGameWorldQueries().ModalDialogOpen()) << "the result dialog";
    }
    // Easy: the frog hops up to the dead end (300, 300) and is sent back to its start pad.
    FrogBoard easy;
    easy.points = {{300, 400}, {300, 300}};
    easy.kinds = {"1", "0"};
    easy.easy = "EaSy";
    MiniGameHarness harness;
    CFroggerHop* game = MakeFrogs(harness, FrogFixture(easy));
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->easyMode);
    harness.click(300, 400);
    ASSERT_NE(game->startPad, nullptr);
    EXPECT_EQ(*game->startPad->GetPosition(), (engVector{300, 400})) << "the pad it stood on";
    harness.click(300, 300);
    FrogsRest(harness);
    harness.frames(1);
    EXPECT_TRUE(game->AnyFrogMoving()) << "the way back";
    EXPECT_EQ(game->startPad, nullptr);
    FrogsRest(harness);
    EXPECT_EQ(*game->frogs[0].object->GetPosition(), (engVector{300, 400}));
    EXPECT_FALSE(GetGameWorldQueries().ModalDialogOpen());
    // A second dead end without a start pad only recomputes the targets.
    game->frogs[0].targets.clear();
    EXPECT_FALSE(game->DeadEnd());
    EXPECT_FALSE(game->AnyFrogMoving());
    EXPECT_EQ(game->frogs[0].targets, (std::vector<engVector>{{300, 300}}));
}

TEST_F(FrogHopTest, TheSkipReplaysItsHopsAndDropsThoseThatStartNone) {
    struct Case {
        const char* what;
        std::string script;
        int dropped;
    };
    const Case cases[] = {
        {"the script", " 0 : 1 | 1:2 |", 0},
        {"no frog at the first point", "2:0|0:1|1:2", 1},
        {"no reachable pad at the second point", "0:2", 1},
        {"an empty script", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrogBoard board;
        board.points = {{300, 400}, {300, 300}, {300, 200}};
        board.kinds = {"1", "0", "0"};
        board.expected = {"0", "0", "1"};
        board.script = c.script;
        MiniGameHarness harness;
        CFroggerHop* game = MakeFrogs(harness, FrogFixture(board));
        ASSERT_NE(game, nullptr);
        const int before = FrogLogLines(harness, "the hop is dropped");
        EXPECT_GE(harness.skip(), 0);
        game = Frogs(harness);
        if (game) EXPECT_TRUE(game->solved);
        EXPECT_EQ(FrogLogLines(harness, "the hop is dropped") - before, c.dropped);
    }
}

TEST_F(FrogHopTest, TheStateTextHoldsTheSkipFlagAndAFlagWithAnEmptyQueueWins) {
    MiniGameHarness harness;
    CFroggerHop* game = MakeFrogs(harness, *FindContractFixture(kFrogType));
    ASSERT_NE(game, nullptr);
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(saved.texts[2], "<?xml version=\"1.0\"?>\n<Serialize>\n\t<int_array size=\"1\">\n\t\t<param>0</param>\n"
                              "\t</int_array>\n</Serialize>\n");
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    EXPECT_EQ(harness.save().texts[2], saved.texts[2]);
    game = Frogs(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->LoadState("not a state"));
    EXPECT_FALSE(game->skipFlag);
    ASSERT_TRUE(game->LoadState("<Serialize><int_array size=\"0\"></int_array></Serialize>"));
    EXPECT_FALSE(game->skipFlag);
    ASSERT_TRUE(game->LoadState("<Serialize><int_array size=\"1\"><param>1</param></int_array></Serialize>"));
    EXPECT_TRUE(game->skipFlag);
    harness.frames(kFrogPastStart);
    game = Frogs(harness);
    if (game) EXPECT_TRUE(game->solved) << "whatever the frogs";
}

}  // namespace
