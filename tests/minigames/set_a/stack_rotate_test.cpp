// Coloured-ends stacking (542) on the harness: the drop that matches the ends and wins, drops that
// are refused (occupied slot, other orientation) and fly home, the free orientation's turns, the
// press sound, the link parser, an empty board and the skip from the data's start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/set_a/StackRotate.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kStackType = 542;
constexpr int kStackPastGate = 45;
// Points for the pointer, each 30 right of and 50 below the position of the piece or slot it falls
// on. A drag from (230, 300) to (430, 300) so carries piece_a from (200, 250) to (400, 250),
// exactly onto the top slot.
const engVector kStackPieceA{230, 300}, kStackSlotTop{430, 300}, kStackSlotBottom{430, 410};
// A piece's own position, for comparing with GetPosition, and not a point to press.
const engVector kStackHomeA{200, 250};

// The contract fixture with "Main" changed: the start slots, the free-orientation switch and
// whether the slots are listed at all.
MiniGameFixture StackFixture(std::vector<std::string> starts, bool freeTurns = false, bool withSlots = true) {
    // A copy; the shared contract fixture keeps its own behaviour file.
    MiniGameFixture f = *FindContractFixture(kStackType);
    ParamGroup main{"Main"}, sounds{"Sounds"};
    main.Text("value", "0|0|0").Text("value3", "1").Text("value4", "2").Text("value5", "3");
    if (freeTurns) main.Text("value2", "free");
    main.actions = {"piece_a", "piece_b"};
    if (withSlots) main.actions2 = {"slot_top", "slot_bottom"};
    // One start slot for each piece, in the order of the piece list: "none", "slot_bottom" leaves
    // piece_a at its scene place and puts piece_b on the lower slot.
    main.actions3 = std::move(starts);
    sounds.Text("value", "stack_press");
    f.File(set_fixtures::kBehaviorPath, set_fixtures::GateBehavior({"slot_top", "slot_bottom", "piece_a", "piece_b"},
                                                                   {main, sounds}));
    return f;
}

CStackRotate* Stack(MiniGameHarness& harness) { return dynamic_cast<CStackRotate*>(harness.game()); }

// Null when the game was not made or is of another class; otherwise the game is past its first 750
// ms and takes the pointer.
CStackRotate* MakeStack(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kStackType, fixture)) return nullptr;
    harness.frames(kStackPastGate);
    return Stack(harness);
}

// The button is down before the first move, so the piece is taken at the start point and carried
// by the second move. After the release the pointer moves once more to the same point, so the drop
// is judged at the target.
void StackDrag(MiniGameHarness& harness, engVector from, engVector to) {
    harness.input().Hold(1, true);
    harness.move(from.x, from.y);
    harness.move(to.x, to.y);
    harness.input().Hold(1, false);
    harness.move(to.x, to.y);
}

class StackRotateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST_F(StackRotateTest, LinksAreTrimmedAndSplitAtX) {
    // The text is cut at each bar and trimmed, and the empty part between the two bars gives no
    // link. The number after the x is the end; slotC has none and gets 0.
    const std::vector<NeighbourLink> links = CStackRotate::ParseLinks(" slotAx0 |slotBx1||slotC");
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].slot, "slotA");
    EXPECT_EQ(links[0].end, 0);
    EXPECT_EQ(links[1].slot, "slotB");
    EXPECT_EQ(links[1].end, 1);
    EXPECT_EQ(links[2].slot, "slotC");
    EXPECT_EQ(links[2].end, 0);
}

TEST_F(StackRotateTest, MatchingEndsOnEverySlotWinAndCloseTheGame) {
    MiniGameHarness harness;
    CStackRotate* game = MakeStack(harness, *FindContractFixture(kStackType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->slots.size(), 2u);
    EXPECT_EQ(game->slots[1].occupant, game->FindObject("piece_b"));
    EXPECT_EQ(game->pieces[0].colours, (std::array<int, 2>{1, 2}));
    StackDrag(harness, kStackPieceA, kStackSlotTop);
    // A whole drag makes one sound, for the press and not for the moves or the drop.
    EXPECT_EQ(CountSound(harness, "stack_press"), 1);
    EXPECT_EQ(game->slots[0].occupant, game->FindObject("piece_a"));
    // The lower end of piece_a is 2 and meets the upper end of piece_b, so the drop is accepted
    // and the piece stands exactly at the slot's position.
    EXPECT_EQ(*game->FindObject("piece_a")->GetPosition(), (engVector{400, 250}));
    // The win is read after two more frames and not straight after the drop.
    harness.frames(2);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->FindObject("piece_a")->GetStateIndex(), 3);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(StackRotateTest, MismatchedEndsShowTheMismatchAndDoNotWin) {
    MiniGameHarness harness;
    // piece_b on top (bottom end 3) over piece_a (top end 1).
    CStackRotate* game = MakeStack(harness, StackFixture({"slot_bottom", "slot_top"}));
    ASSERT_NE(game, nullptr);
    // Both slots are filled from the start, so this shows that full slots are not enough without
    // matching ends.
    harness.frames(2);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->FindObject("piece_a")->GetStateIndex(), 2);
}

// Refused drops fly the piece home (its scene place, even when it started on a slot) in 250 ms
// with the mismatch state.
TEST_F(StackRotateTest, RefusedDropsFlyHome) {
    // The home is where the scene puts the piece, which can differ from where it starts: piece_b
    // starts on the lower slot at (400, 360) but flies to (600, 250).
    struct Case {
        const char* what;
        std::vector<std::string> starts;
        engVector from, to;
        const char* piece;
        engVector home;
    };
    const std::vector<Case> cases = {
        {"onto an occupied slot", {"none", "slot_bottom"}, kStackPieceA, kStackSlotBottom, "piece_a", kStackHomeA},
        {"off every slot from a slot", {"none", "slot_bottom"}, kStackSlotBottom, {700, 500}, "piece_b", {600, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameHarness harness;
        CStackRotate* game = MakeStack(harness, StackFixture(c.starts));
        ASSERT_NE(game, nullptr);
        CWorldObject* piece = game->FindObject(c.piece);
        StackDrag(harness, c.from, c.to);
        // The phase is idle again at once, while the piece is still on its way home.
        EXPECT_EQ(game->phase, CStackRotate::kIdle);
        EXPECT_EQ(piece->GetStateIndex(), 2);
        harness.frames(14);
        EXPECT_NE(*piece->GetPosition(), c.home) << "still flying after 233 ms";
        // 16 frames are about 267 ms, past the 250 ms flight.
        harness.frames(2);
        EXPECT_EQ(*piece->GetPosition(), c.home);
        EXPECT_FALSE(game->solved);
    }
}

// While a piece is carried it stands in for the pointer: the game's cursor kind is none, so the
// frame's drawing does not bring the pointer back.
TEST_F(StackRotateTest, ACarriedPieceHidesThePointer) {
    MiniGameHarness harness;
    CStackRotate* game = MakeStack(harness, StackFixture({"none", "none"}));
    ASSERT_NE(game, nullptr);
    GameCursorGuiHost cursorHost(harness.input());
    harness.input().Hold(1, true);
    harness.move(kStackPieceA.x, kStackPieceA.y);
    harness.move(kStackPieceA.x + 40, kStackPieceA.y + 20);
    ASSERT_EQ(game->phase, CStackRotate::kCarrying);
    harness.frame();
    // Read after a full frame, as the drawing in that frame is what could bring the pointer back;
    // -1 stands for no cursor kind.
    EXPECT_EQ(g_GameCursor.CurrentKind(), -1);
    harness.input().Hold(1, false);
    harness.frame();
}

TEST_F(StackRotateTest, NoSlotsNeverSolve) {
    MiniGameHarness harness;
    // With no slots, a test that every slot is filled and matches would hold for the empty list,
    // so the game must not take that as a win.
    CStackRotate* game = MakeStack(harness, StackFixture({"none", "none"}, false, false));
    ASSERT_NE(game, nullptr);
    harness.frames(5);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->phase, CStackRotate::kIdle);
}

TEST_F(StackRotateTest, FreeOrientationTurnsAHoveredPieceOnlyOverASlotOfTheOtherKind) {
    MiniGameHarness harness;
    CStackRotate* game = MakeStack(harness, StackFixture({"none", "slot_bottom"}, true));
    ASSERT_NE(game, nullptr);
    CWorldObject* pieceB = game->FindObject("piece_b");
    CWorldObject* pieceA = game->FindObject("piece_a");
    // Both "vert": no turn over the slot; off every slot the turn is 0.
    pieceA->SetRotation(0.5f);
    harness.move(kStackPieceA.x, kStackPieceA.y);
    EXPECT_FLOAT_EQ(pieceA->GetRotation(), 0.0f);
    harness.move(kStackSlotBottom.x, kStackSlotBottom.y);
    EXPECT_FLOAT_EQ(pieceB->GetRotation(), 0.0f);
    // Changes the kind of piece_b alone; the slot under it keeps "vert", so the two now differ.
    game->pieces[1].div = "horiz";
    // The pointer goes to the point where it already is: the turn is worked out again on a move,
    // even one of no distance.
    harness.move(kStackSlotBottom.x, kStackSlotBottom.y);
    // -1.57, wrapped into one turn.
    EXPECT_NEAR(pieceB->GetRotation(), 6.2831853f - 1.57f, 1e-4f);
}

TEST_F(StackRotateTest, AnIdlePressOverNothingSoundsAndTakesNothing) {
    MiniGameHarness harness;
    CStackRotate* game = MakeStack(harness, *FindContractFixture(kStackType));
    ASSERT_NE(game, nullptr);
    harness.click(700, 550);
    // The sound belongs to the press itself and does not depend on a piece being under the
    // pointer.
    EXPECT_EQ(CountSound(harness, "stack_press"), 1);
    EXPECT_EQ(game->carried, nullptr);
    EXPECT_EQ(game->phase, CStackRotate::kIdle);
}

TEST_F(StackRotateTest, TheSkipFliesEveryPieceFromTheDataStartToItsSlot) {
    MiniGameHarness harness;
    CStackRotate* game = MakeStack(harness, *FindContractFixture(kStackType));
    ASSERT_NE(game, nullptr);
    // The player moved piece_b off its slot; the skip starts again from the data.
    StackDrag(harness, kStackSlotBottom, {700, 500});
    // 20 frames are about 333 ms, so the flight home of 250 ms is over before the skip begins.
    harness.frames(20);
    ASSERT_GE(harness.skip(), 0);
    // The skip may already have closed the game, so it is fetched again and the positions are
    // checked if it is still there; the closing is checked in either case.
    if (CStackRotate* still = Stack(harness)) {
        EXPECT_EQ(*still->FindObject("piece_a")->GetPosition(), (engVector{400, 250}));
        EXPECT_EQ(*still->FindObject("piece_b")->GetPosition(), (engVector{400, 360}));
    }
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(StackRotateTest, SaveRestoreSaveKeepsTheEmptyState) {
    MiniGameHarness harness;
    ASSERT_NE(MakeStack(harness, *FindContractFixture(kStackType)), nullptr);
    const MiniGameTexts saved = harness.save();
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    EXPECT_EQ(RawStateText(saved.texts[2]), kEmptyPointsText);
    // Saving again after the restore must give the same text, so a round trip adds nothing to the
    // empty state.
    EXPECT_EQ(RawStateText(harness.save().texts[2]), kEmptyPointsText);
}

}  // namespace
