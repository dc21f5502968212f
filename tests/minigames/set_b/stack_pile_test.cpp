// Pile sorting (509) on the harness: taking only top objects, accepted and refused drops in both
// modes, the flight back to the source pile, the win, the skip's glide and the empty game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/set_b/StackPile.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
// The number the harness uses to make this game; MakePiles and the gate test both pass it to
// make().
constexpr int kPileType = 509;
// Frames to run before input counts. At about 60 frames a second this is 750 ms, while the gate is
// still shut after 36 frames (600 ms).
constexpr int kPilePastGate = 45;
// Has to outlast the flight of a dropped object, since the tests read final positions, stacks and
// the solved flag straight after this wait.
constexpr int kPileFlightFrames = 20;
const engVector kPileA{300, 400}, kPileB{600, 400};
// Within the pile's top object (48 x 48) and within the covered "cup" (72 x 72) only.
const engVector kPileTopPress = kPileA + engVector{20, 20}, kPileCoveredPress = kPileA + engVector{65, 65};
// Lies in the gap between the piles: pile_a spans x 300 to 380 and pile_b 600 to 680, both
// starting at y 400.
const engVector kPileNowhere{450, 250};

// Piles "pile_a" (wants "cup") and "pile_b" (wants "bowl"); each start entry names an object and
// its pile, in push order. "cup" is larger than "bowl", so under the bowl its edge shows.
struct PileBoard {
    // True writes "1" into "AdditionalParam"; false leaves that group without a value.
    bool swap = false;
    // False leaves out both "Pile" groups, though the pile objects still stand in the scene.
    bool withPiles = true;
    // The last entry for a pile ends up on top, and only that one can be picked up.
    std::vector<std::pair<std::string, std::string>> starts;
    // Look numbers in the order resting, carried, finished, given to every start object alike.
    std::string states = "0|1|1";
};

MiniGameFixture PileFixture(const PileBoard& board) {
    MiniGameFixture f;
    set_fixtures::UseFrameworkWindow(f);
    f.Sprite("spt_pile", 80, 80, 0xFF806040).Sprite("spt_cup", 72, 72, 0xFFE0E040);
    f.Sprite("spt_bowl", 48, 48, 0xFF40A0E0);
    // Each object gets two states, so the indices 0 and 1 used by the default "0|1|1" both exist.
    for (const char* name : {"pile_a", "pile_b"})
        f.Object(name, MiniGameFixture::State("spt_pile", "Wait") + MiniGameFixture::State("spt_pile", "Wait"),
                 1100, "<decorate>1</decorate>");
    for (const char* name : {"cup", "bowl"})
        f.Object(name,
                 MiniGameFixture::State(std::string("spt_") + name, "Wait") +
                     MiniGameFixture::State(std::string("spt_") + name, "Wait"),
                 1100, "<decorate>1</decorate>");
    // Cup and bowl are placed far from both piles, so finding one at a pile's position later shows
    // that the game itself put it there.
    std::vector<MiniGameFixture::Placed> placed = {
        {"pile_a", kPileA.x, kPileA.y}, {"pile_b", kPileB.x, kPileB.y}, {"cup", 100, 100}, {"bowl", 100, 200}};
    set_fixtures::AddGate(f, placed);
    f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    std::vector<ParamGroup> groups;
    ParamGroup sounds{"Sounds"}, add{"AdditionalParam"}, pileA{"Pile"}, pileB{"Pile"};
    sounds.Text("value", "pile_press").Text("value2", "pile_accepted").Text("value3", "pile_refused");
    if (board.swap) add.Text("value", "1");
    pileA.Text("value", "pile_a").Text("value2", "cup");
    pileB.Text("value", "pile_b").Text("value2", "bowl");
    // The order of the "Pile" groups decides the indices the tests rely on: piles[0] is pile_a and
    // piles[1] is pile_b.
    groups = {sounds, add};
    if (board.withPiles) groups.insert(groups.end(), {pileA, pileB});
    for (const auto& [object, pile] : board.starts) {
        ParamGroup entry{"StackObject"};
        entry.Text("value", object).Text("value2", pile).Text("value3", board.states);
        groups.push_back(entry);
    }
    f.File(set_fixtures::kBehaviorPath,
           set_fixtures::GateBehavior({"pile_a", "pile_b", "cup", "bowl"}, groups));
    f.game.path = set_fixtures::kScenePath;
    f.game.path_behavior = set_fixtures::kBehaviorPath;
    return f;
}

// Gives null when no game is running or it is of another type, so callers check the result before
// using it.
CStackPile* Piles(MiniGameHarness& harness) { return dynamic_cast<CStackPile*>(harness.game()); }

// Builds the game and runs it until the gate is open, so a test can press at once. Returns null if
// the game could not be made. Braced boards list swap, withPiles, then starts.
CStackPile* MakePiles(MiniGameHarness& harness, const PileBoard& board) {
    if (!harness.make(kPileType, PileFixture(board))) return nullptr;
    harness.frames(kPilePastGate);
    return Piles(harness);
}

// Lists a pile from bottom to top, so the last name is the object that can be taken.
std::vector<std::string> PileNames(const PileRecord& pile) {
    std::vector<std::string> names;
    for (const PileObject* entry : pile.stack) names.push_back(entry->object->GetName());
    return names;
}

// Presses at `from`, carries to `to` held, releases there and waits out the flight.
void PileDragAndLand(MiniGameHarness& harness, engVector from, engVector to) {
    // The button goes down before the first move, so the press happens at `from`. After the button
    // is let go another move to the same spot follows, which lets the game see the release there.
    harness.input().Hold(1, true);
    harness.move(from.x, from.y);
    harness.move(to.x, to.y);
    harness.input().Hold(1, false);
    harness.move(to.x, to.y);
    harness.frames(kPileFlightFrames);
}

class StackPileTest : public ::testing::Test {
protected:
    // Runs before each test in the same process, so the registrations have to bear being repeated.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

TEST_F(StackPileTest, MovingTheTopObjectToItsPileWinsAndClosesTheGame) {
    MiniGameHarness harness;
    // The bowl lies on the cup in pile_a. Moving the bowl to pile_b leaves both wanted objects on
    // top, so a single move wins.
    CStackPile* game = MakePiles(harness, {false, true, {{"cup", "pile_a"}, {"bowl", "pile_a"}}});
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->piles.size(), 2u);
    CWorldObject* bowl = game->FindObject("bowl");
    CWorldObject* cup = game->FindObject("cup");
    // Each level of a pile is drawn 10 above the one below it.
    EXPECT_EQ(bowl->GetZOrder(), cup->GetZOrder() + 10);
    EXPECT_EQ(*bowl->GetPosition(), kPileA);
    // Held, the bowl is raised and follows the pointer with the offset it was taken at.
    harness.input().Hold(1, true);
    harness.move(kPileTopPress.x, kPileTopPress.y);
    harness.move(kPileTopPress.x + 100, kPileTopPress.y);
    EXPECT_EQ(game->phase, CStackPile::kCarrying);
    EXPECT_EQ(bowl->GetZOrder(), CStackPile::kCarriedZ);
    EXPECT_EQ(bowl->GetStateIndex(), 1);
    // Taken at offset (20, 20), the bowl keeps it: pointer x 420 less 20 gives 400, which is 300 +
    // 100.
    EXPECT_NEAR(bowl->GetPosition()->x, kPileA.x + 100, 0.01f);
    // The game's cursor kind, which its drawing shows, is none while the bowl is carried.
    game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(game->cursor, -1);
    harness.move(kPileB.x + 20, kPileB.y + 20);
    harness.input().Hold(1, false);
    harness.move(kPileB.x + 20, kPileB.y + 20);
    // The sound and the resting look come with the release, but the win is only decided once the
    // flight has landed.
    EXPECT_EQ(CountSound(harness, "pile_accepted"), 1);
    EXPECT_EQ(bowl->GetStateIndex(), 0);
    EXPECT_FALSE(game->solved);
    harness.frames(kPileFlightFrames);
    EXPECT_EQ(*bowl->GetPosition(), kPileB);
    EXPECT_EQ(PileNames(game->piles[1]), std::vector<std::string>{"bowl"});
    EXPECT_EQ(PileNames(game->piles[0]), std::vector<std::string>{"cup"});
    EXPECT_TRUE(game->solved);
    // Finished piles' top objects show their finished state.
    EXPECT_EQ(cup->GetStateIndex(), 1);
    EXPECT_EQ(bowl->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(StackPileTest, OnlyTheTopObjectIsTakenAndEveryIdlePressSounds) {
    MiniGameHarness harness;
    CStackPile* game = MakePiles(harness, {false, true, {{"cup", "pile_a"}, {"bowl", "pile_a"}}});
    ASSERT_NE(game, nullptr);
    // The point (365, 465) is past the bowl's edge at 348 but inside the cup's at 372, so the
    // press hits only the covered cup.
    harness.click(kPileCoveredPress.x, kPileCoveredPress.y);
    harness.click(kPileNowhere.x, kPileNowhere.y);
    EXPECT_EQ(game->phase, CStackPile::kIdle);
    EXPECT_EQ(game->carried, nullptr);
    EXPECT_EQ(PileNames(game->piles[0]), (std::vector<std::string>{"cup", "bowl"}));
    // Both presses sound although neither takes anything.
    EXPECT_EQ(CountSound(harness, "pile_press"), 2);
}

// Where a drop lands: accepted drops move the object, refused ones fly it back on top of its source.
TEST_F(StackPileTest, DropsAreAcceptedOrSentBackByMode) {
    struct Case {
        const char* what;
        bool swap;
        engVector to;
        const char* sound;
        std::vector<std::string> pileA, pileB;
    };
    // A drop back on the source counts as accepted yet changes nothing. In swap mode an empty pile
    // refuses the drop, as it has no top object to trade. All three cases therefore end with the
    // bowl on the cup in pile_a.
    const std::vector<Case> cases = {
        {"normal, off every pile", false, kPileNowhere, "pile_refused", {"cup", "bowl"}, {}},
        {"normal, back on its source", false, kPileA + engVector{10, 10}, "pile_accepted", {"cup", "bowl"}, {}},
        {"swap, onto an empty pile", true, kPileB + engVector{20, 20}, "pile_refused", {"cup", "bowl"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new harness for each case keeps sounds from an earlier case out of the counts.
        MiniGameHarness harness;
        CStackPile* game = MakePiles(harness, {c.swap, true, {{"cup", "pile_a"}, {"bowl", "pile_a"}}});
        ASSERT_NE(game, nullptr);
        CWorldObject* bowl = game->FindObject("bowl");
        const int cupZ = game->FindObject("cup")->GetZOrder();
        PileDragAndLand(harness, kPileTopPress, c.to);
        EXPECT_EQ(CountSound(harness, c.sound), 1);
        EXPECT_EQ(game->phase, CStackPile::kIdle);
        EXPECT_EQ(PileNames(game->piles[0]), c.pileA);
        EXPECT_EQ(PileNames(game->piles[1]), c.pileB);
        EXPECT_EQ(*bowl->GetPosition(), kPileA);
        // Landing also brings the bowl down from kCarriedZ to its level above the cup.
        EXPECT_EQ(bowl->GetZOrder(), cupZ + 10);
        EXPECT_FALSE(game->solved);
    }
}

TEST_F(StackPileTest, ASwapTradesTheCarriedObjectWithTheTargetPilesTop) {
    MiniGameHarness harness;
    // Each object starts on the other's pile, so one trade puts both right.
    CStackPile* game = MakePiles(harness, {true, true, {{"bowl", "pile_a"}, {"cup", "pile_b"}}});
    ASSERT_NE(game, nullptr);
    // Only the cup is dragged; the bowl it lands on travels to pile_b by itself, and the trade
    // sounds once.
    PileDragAndLand(harness, kPileB + engVector{20, 20}, kPileA + engVector{20, 20});
    EXPECT_EQ(CountSound(harness, "pile_accepted"), 1);
    EXPECT_EQ(PileNames(game->piles[0]), std::vector<std::string>{"cup"});
    EXPECT_EQ(PileNames(game->piles[1]), std::vector<std::string>{"bowl"});
    EXPECT_EQ(*game->FindObject("bowl")->GetPosition(), kPileB);
    EXPECT_EQ(*game->FindObject("cup")->GetPosition(), kPileA);
    EXPECT_TRUE(game->solved);
}

TEST_F(StackPileTest, AnEmptyPileKeepsTheGameOpen) {
    MiniGameHarness harness;
    // The cup is on its pile but pile_b stays empty: never solved.
    CStackPile* game = MakePiles(harness, {false, true, {{"cup", "pile_a"}}});
    ASSERT_NE(game, nullptr);
    harness.frames(10);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->FindObject("cup")->GetStateIndex(), 1) << "the finished pile's top shows its finished state";
}

TEST_F(StackPileTest, NoPilesSolveOnceTheGateOpens) {
    MiniGameHarness empty;
    // MakePiles is not used here because it would run past the gate, and the state before it opens
    // is part of the test.
    ASSERT_NE(empty.make(kPileType, PileFixture({false, false, {{"cup", "pile_a"}}})), nullptr);
    empty.frames(36);  // 600 ms: the gate is still shut
    ASSERT_NE(Piles(empty), nullptr);
    EXPECT_FALSE(Piles(empty)->solved);
    // Now 46 frames, about 767 ms, have passed. With no piles to fill, the game counts as solved
    // without any move.
    empty.frames(10);
    ASSERT_NE(Piles(empty), nullptr);
    EXPECT_TRUE(Piles(empty)->solved);
}

TEST_F(StackPileTest, ObjectsOfAStartPileThatIsMissingOrWithShortStatesAreHandled) {
    MiniGameHarness harness;
    PileBoard board{false, true, {{"cup", "pile_a"}, {"bowl", "no_such_pile"}}, "3|2"};
    CStackPile* game = MakePiles(harness, board);
    ASSERT_NE(game, nullptr);
    // The bowl names a pile that does not exist and is left out; only the cup remains.
    ASSERT_EQ(game->objects.size(), 1u);
    // "3|2" holds two numbers where three are needed. Even the two given are not used: all three
    // looks fall back to 0.
    EXPECT_EQ(game->objects[0]->restState, 0);
    EXPECT_EQ(game->objects[0]->carriedState, 0);
    EXPECT_EQ(game->objects[0]->finishedState, 0);
}

TEST_F(StackPileTest, TheSkipGlidesTheTargetsToTheirPilesAndEndsTheGame) {
    MiniGameHarness harness;
    CStackPile* game = MakePiles(harness, {false, true, {{"cup", "pile_b"}, {"bowl", "pile_a"}}});
    ASSERT_NE(game, nullptr);
    ASSERT_GE(harness.skip(), 0);
    // The skip may already have closed the game, so the pointer is fetched again and the checks
    // run only if it is still there.
    game = Piles(harness);
    if (game) {
        EXPECT_EQ(*game->FindObject("cup")->GetPosition(), kPileA);
        EXPECT_EQ(*game->FindObject("bowl")->GetPosition(), kPileB);
        // The skip moves the objects but not the stack lists: the cup now stands at pile_a while
        // piles[0] still holds the bowl. The game is solved all the same, so the lists must not be
        // read as positions after a skip.
        EXPECT_EQ(PileNames(game->piles[0]), std::vector<std::string>{"bowl"});
        EXPECT_TRUE(game->solved);
    }
    EXPECT_GE(FramesUntilClosed(harness, 600), 0);
}

TEST_F(StackPileTest, SaveRestoreSaveGivesTheEmptyStateAndStartsAgainFromTheData) {
    MiniGameHarness harness;
    CStackPile* game = MakePiles(harness, {false, true, {{"bowl", "pile_a"}, {"cup", "pile_a"}}});
    ASSERT_NE(game, nullptr);
    // The cup is on top in this board, so it is the one dragged before saving.
    PileDragAndLand(harness, kPileTopPress, kPileB + engVector{20, 20});
    const MiniGameTexts saved = harness.save();
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(kPilePastGate);
    ASSERT_NE(Piles(harness), nullptr);
    // The stack is back in its start order, as the save carries no moves.
    EXPECT_EQ(PileNames(Piles(harness)->piles[0]), (std::vector<std::string>{"bowl", "cup"}));
    EXPECT_EQ(RawStateText(saved.texts[2]), kEmptyPointsText);
    EXPECT_EQ(RawStateText(harness.save().texts[2]), kEmptyPointsText);
}

}  // namespace
