// The grid walked in order of kinds (352) on the harness: the layout by kind, the neighbours
// within 1.1 cell widths, the order that repeats from its first entry, the failures (a wrong kind,
// a dead end), the toggle, the skip, the empty state text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "engine/resources/Font.h"
#include "flow/GuiLookup.h"
#include "gui/XDialog.h"
#include "minigames/set_b/CheckInOrder.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "world/WorldObject.h"

namespace {

// The registered type number asked of the harness. The same number picks the contract fixture, so
// the game made and the data it reads belong together.
constexpr int kWalkType = 352;
constexpr int kWalkPastGate = 45;
// State indices read back from a cell's object: 1 is closed, 2 is open as a next step, 3 is
// visited, which includes the start.
constexpr int kWalkNormal = 1, kWalkOpen = 2, kWalkSeen = 3;

// Gives null when the harness holds no game or one of another class, so a test can tell that the
// game has gone.
CCheckInOrder* Walk(MiniGameHarness& harness) { return dynamic_cast<CCheckInOrder*>(harness.game()); }

// Gives null when the game cannot be made. Otherwise 45 frames run first, so the start is already
// visited and its neighbours are open when a test looks.
CCheckInOrder* MakeWalk(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kWalkType, fixture)) return nullptr;
    harness.frames(kWalkPastGate);
    return Walk(harness);
}

// Works on a copy, so the shared contract fixture stays unchanged for other tests. Only the first
// match of from is replaced; a missing one fails the test but still returns the unaltered copy.
MiniGameFixture WalkWith(const std::string& from, const std::string& to) {
    MiniGameFixture f = *FindContractFixture(kWalkType);
    std::string& behavior = f.files[f.game.path_behavior];
    const size_t at = behavior.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) behavior.replace(at, from.size(), to);
    return f;
}

// Clicks the cell (column, row) and lets the step's second frame run.
void WalkTo(MiniGameHarness& harness, int column, int row) {
    // The click lands 24 units inside the corner that WalkCell compares with: cell (1, 0) lies at
    // (400, 250) and is clicked at (424, 274).
    harness.click(324.0f + 100.0f * column, 274.0f + 100.0f * row);
    harness.frame();
}

// The grid's object at the cell, null for none.
CWorldObject* WalkCell(CCheckInOrder& game, int column, int row) {
    // Searches by position because the list also holds an object that has no cell. The comparison
    // is exact, so an object even slightly off its place counts as absent.
    for (CWorldObject* cell : game.cells)
        if (*cell->GetPosition() == (engVector{300.0f + 100.0f * column, 250.0f + 100.0f * row})) return cell;
    return nullptr;
}

// -1 matches none of the three states, so an empty cell fails the comparison instead of
// dereferencing null.
int WalkState(CCheckInOrder& game, int column, int row) {
    CWorldObject* cell = WalkCell(game, column, row);
    return cell ? cell->GetStateIndex() : -1;
}

class CheckInOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

TEST_F(CheckInOrderTest, CellsTakeTheirKindsPlacesAndOnlyStraightNeighboursOpen) {
    MiniGameHarness harness;
    CCheckInOrder* game = MakeWalk(harness, *FindContractFixture(kWalkType));
    ASSERT_NE(game, nullptr);
    // Asserted rather than expected, because cells[5] is read below and a shorter list must end
    // the test first.
    ASSERT_EQ(game->cells.size(), 6u) << "every gathered object is listed, the one without a cell too";
    EXPECT_EQ(WalkCell(*game, 1, 1), nullptr) << "the kind without objects leaves its cell empty";
    EXPECT_EQ(game->cells[5]->GetPosition()->x, 650.0f) << "the third walk_b has no cell and stays";
    EXPECT_EQ(game->cells[5]->GetPosition()->y, 420.0f);
    EXPECT_EQ(game->start, WalkCell(*game, 0, 0));
    EXPECT_EQ(game->end, WalkCell(*game, 2, 1));
    EXPECT_EQ(WalkState(*game, 0, 0), kWalkSeen);
    EXPECT_EQ(WalkState(*game, 1, 0), kWalkOpen);
    EXPECT_EQ(WalkState(*game, 0, 1), kWalkOpen);
    // (2, 0) is two cell widths from the start, beyond the 1.1 limit, while (1, 0) and (0, 1) are
    // one width away.
    EXPECT_EQ(WalkState(*game, 2, 0), kWalkNormal);
    // The right kind (walk_b, entry 1), then the diagonal (0, 1) and (2, 1) are closed again.
    WalkTo(harness, 1, 0);
    // The start uses up entry 0, so a fresh walk waits at position 1; this step moves it to 2.
    EXPECT_EQ(game->position, 2u);
    EXPECT_EQ(CountSound(harness, "walk_step"), 1);
    EXPECT_EQ(WalkState(*game, 1, 0), kWalkSeen);
    EXPECT_EQ(WalkState(*game, 0, 1), kWalkNormal) << "a diagonal, 1.41 cells away";
    EXPECT_EQ(WalkState(*game, 2, 1), kWalkNormal);
    EXPECT_EQ(WalkState(*game, 2, 0), kWalkOpen);
    EXPECT_EQ(WalkState(*game, 0, 0), kWalkSeen) << "visited cells are never offered again";
    // A click on a closed or visited cell does nothing.
    WalkTo(harness, 0, 1);
    WalkTo(harness, 0, 0);
    EXPECT_EQ(game->position, 2u);
    EXPECT_FALSE(GetGameWorldQueries().ModalDialogOpen());
    // walk_b (entry 2), then the order runs past its last entry back to entry 0 (walk_a): the end.
    WalkTo(harness, 2, 0);
    EXPECT_EQ(game->position, 3u);
    WalkTo(harness, 2, 1);
    // The order 0|1|1|0 has four entries, so the step taken at position 3 wraps round to 0.
    EXPECT_EQ(game->position, 0u);
    harness.frame();
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CCheckInOrder::kSolved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    harness.frames(3);
    // The pointer is fetched again since the game may have closed during these frames; if it is
    // still there, finalObject must not have advanced past state 1.
    if (CCheckInOrder* still = Walk(harness)) EXPECT_EQ(still->finalObject->GetStateIndex(), 1) << "moved on once";
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(CheckInOrderTest, AWrongKindOrADeadEndFailsAndTheDialogsCloseResets) {
    struct Case {
        const char* name;
        const char* order;
        int column, row;
        bool dialog;
    };
    // All three cases click (0, 1), which holds a walk_a. Under 0|1|1|0 entry 1 asks for walk_b,
    // so the kind is wrong. Under 0|0 the kind is right, but (0, 0) is visited and (1, 1) is
    // empty, so no step remains.
    const Case cases[] = {{"walk_a where walk_b is asked", "0|1|1|0", 0, 1, true},
                          {"a right step into a dead end", "0|0", 0, 1, true},
                          {"a dead end without a dialog", "0|0", 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiniGameHarness harness;
        MiniGameFixture f = WalkWith("<value4>0|1|1|0</value4>", std::string("<value4>") + c.order + "</value4>");
        if (!c.dialog) {
            std::string& behavior = f.files[f.game.path_behavior];
            // 13 is the length of "harness_modal". The name has to be present in the behaviour
            // text, since replace throws when find returns npos.
            behavior.replace(behavior.find("harness_modal"), 13, "");
        }
        CCheckInOrder* game = MakeWalk(harness, f);
        ASSERT_NE(game, nullptr);
        WalkTo(harness, c.column, c.row);
        EXPECT_FALSE(game->solved);
        if (c.dialog) {
            ASSERT_TRUE(GetGameWorldQueries().ModalDialogOpen());
            EXPECT_EQ(CountSound(harness, "walk_failed"), 1);
            dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"))->Close(1);
        }
        harness.frames(3);
        game = Walk(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(GetGameWorldQueries().ModalDialogOpen());
        // The reset walk has the start counted again as entry 0, so entry 1 is next.
        EXPECT_EQ(game->position, 1u);
        EXPECT_EQ(WalkState(*game, 0, 1), kWalkOpen) << "back at the start";
        EXPECT_EQ(WalkState(*game, 0, 0), kWalkSeen);
    }
}

TEST_F(CheckInOrderTest, TheToggleClosesEveryCellAndOpensTheWalkAgainFromTheStart) {
    MiniGameHarness harness;
    CCheckInOrder* game = MakeWalk(harness, *FindContractFixture(kWalkType));
    ASSERT_NE(game, nullptr);
    WalkTo(harness, 1, 0);
    WalkTo(harness, 2, 0);
    // This spot is the toggle: the first click switches the walk off, the same click further down
    // switches it on.
    harness.click(660, 530);
    EXPECT_FALSE(game->on);
    for (CWorldObject* cell : game->cells) EXPECT_EQ(cell->GetStateIndex(), kWalkNormal);
    WalkTo(harness, 0, 1);
    // Two steps had moved the position from 1 to 3, and switching off leaves it there. It goes
    // back to 1 only when the walk is switched on again.
    EXPECT_EQ(game->position, 3u) << "nothing opens while switched off";
    harness.click(660, 530);
    harness.frame();
    EXPECT_TRUE(game->on);
    EXPECT_EQ(game->position, 1u);
    EXPECT_EQ(game->current, game->start);
    EXPECT_EQ(WalkState(*game, 0, 0), kWalkSeen);
    EXPECT_EQ(WalkState(*game, 1, 0), kWalkOpen);
    EXPECT_EQ(WalkState(*game, 2, 0), kWalkNormal) << "the earlier walk is forgotten";
    // Walks the whole way once more, to show that the reopened walk can still be solved.
    WalkTo(harness, 1, 0);
    WalkTo(harness, 2, 0);
    WalkTo(harness, 2, 1);
    harness.frame();
    EXPECT_TRUE(game->solved);
}

TEST_F(CheckInOrderTest, SkipEndsAndTheStateTextIsTheEmptyOne) {
    {
        // The inner block destroys this harness before the next one is made, so the two games do
        // not overlap.
        MiniGameHarness harness;
        ASSERT_NE(MakeWalk(harness, *FindContractFixture(kWalkType)), nullptr);
        WalkTo(harness, 1, 0);
        const MiniGameTexts saved = harness.save();
        // One step has been taken, yet the state text is the empty one: progress is not written,
        // so the restore below finds (1, 0) open rather than visited.
        EXPECT_EQ(RawStateText(saved.texts[2]), kEmptyPointsText);
        ASSERT_NE(harness.restore(saved), nullptr);
        harness.frames(2);
        EXPECT_EQ(RawStateText(harness.save().texts[2]), kEmptyPointsText);
        CCheckInOrder* game = Walk(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(WalkState(*game, 1, 0), kWalkOpen) << "a restore starts from the beginning";
    }
    MiniGameHarness harness;
    ASSERT_NE(MakeWalk(harness, *FindContractFixture(kWalkType)), nullptr);
    EXPECT_GE(harness.skip(), 0);
}

}  // namespace
