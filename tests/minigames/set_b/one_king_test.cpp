// Trap the wandering king (508) on the harness: the board's neighbours, the trap and its 1.5 s
// finish, the king's random steps (repeatable under one seed), selection looks and clears, moves
// onto any free cell and refusals of occupied ones, layers, the skip's replay and its refusals of
// bad steps, and data that puts the king or a token off the board.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/resources/ResourceManager.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/set_b/OneKing.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

using set_fixtures::ParamGroup;
using Place = COneKing::Place;
constexpr int kKingType = 508;
// Frames MakeKing runs before it hands the game over, so that a test's first click comes after the
// input gate. Tests that restore a game run the same count again before they look at the board.
constexpr int kKingPastGate = 45;
constexpr int kKingMoveFrames = 12;  // a 100 ms move and the frames around it
// Must equal "vec_val5" of the field and "vec_val2" of the tokens in KingFixture. A token the
// player moves loses this offset, while the king's own steps and the skip's moves keep it, so the
// position checks differ by who moved the object.
const engVector kKingInset{10, 10};   // the king's and the tokens' start offset into their cells

// Row comes first, as in Place; KingFixture writes the pair into "vec_val1" in that order, so x
// carries the row and y the column.
struct KingToken {
    std::string name;
    int row = 0, column = 0;
};

// The contract fixture's board with the case's king, tokens and options.
struct KingData {
    engVector kingAt{0, 0};
    // With the king in the corner (0, 0) its neighbours are (1, 0), (0, 1) and (1, 1). token_a and
    // token_b block two of them, so a single move of token_c from (2, 2) to (1, 1) traps it.
    // Several tests and the default skip script rest on this layout.
    std::vector<KingToken> tokens = {{"token_a", 1, 0}, {"token_b", 0, 1}, {"token_c", 2, 2}};
    std::string clearOnEmpty;  // "AddParams" "value5"
    std::string markOthers;    // "AddParams" "value6"
    std::string layerBase;     // "AddParams" "value4"
    float perRow = 3;
    // Pairs with skipPoints by index: step i sends skipActions[i] to the cell skipPoints[i]. The
    // default script is the one trapping move, token_c to (1, 1).
    std::vector<std::string> skipActions = {"token_c"};
    std::vector<engVector> skipPoints = {{1, 1}};
    std::string skipSpeed = "30";
};

// Works on a copy of the contract fixture and writes a behaviour text built from the case's data,
// so one case's settings do not reach the next. The object names given to GateBehavior stay the
// same whatever the case; the token groups decide which of them the game takes as tokens.
MiniGameFixture KingFixture(const KingData& data) {
    MiniGameFixture f = *FindContractFixture(kKingType);
    ParamGroup add{"AddParams"}, sounds{"Sounds"}, field{"Field"}, skip{"SkipParam"};
    add.Text("value", "100").Text("value4", data.layerBase).Text("value5", data.clearOnEmpty).Text("value6",
                                                                                                    data.markOthers);
    sounds.Text("value", "king_step");
    field.Text("value", "king_cell").Text("value5", "king");
    // The origin (400, 300) and the 60 px step are repeated as plain numbers in the KingCell
    // helpers below. Change them together, or the clicks and expected positions miss the cells.
    field.Vector("vec_val1", {data.perRow, 3}).Vector("vec_val2", {400, 300}).Vector("vec_val3", {60, 60});
    field.Vector("vec_val4", data.kingAt).Vector("vec_val5", {10, 10});
    skip.Text("value", data.skipSpeed);
    skip.actions = data.skipActions;
    skip.points = data.skipPoints;
    std::vector<ParamGroup> tokens;
    for (const KingToken& token : data.tokens) {
        ParamGroup entry;
        entry.Text("value", token.name);
        entry.Vector("vec_val1", {static_cast<float>(token.row), static_cast<float>(token.column)});
        entry.Vector("vec_val2", {10, 10});
        tokens.push_back(entry);
    }
    f.File(set_fixtures::kBehaviorPath,
           set_fixtures::GateBehavior({"king", "token_a", "token_b", "token_c"}, {add, sounds, field, skip}, tokens));
    return f;
}

// Null when the harness has no game or one of another type. Fetch the game again through this
// after a restore or a skip instead of keeping the old pointer, since the game may have been
// replaced or closed by then.
COneKing* King(MiniGameHarness& harness) { return dynamic_cast<COneKing*>(harness.game()); }

// Null means the harness could not make the game, so tests check the result before using it. On
// success the gate's frames have already run, which also counts for games that go straight to
// finishing on bad data.
COneKing* MakeKing(MiniGameHarness& harness, const KingData& data = {}) {
    if (!harness.make(kKingType, KingFixture(data))) return nullptr;
    harness.frames(kKingPastGate);
    return King(harness);
}

// Cell (row, column) stands at (400 + 60 column, 300 + 60 row), 50 px square; a token or the king
// covers its middle, the cell's lower right corner stays bare.
engVector KingCellCorner(int row, int column) { return {445.0f + 60.0f * column, 345.0f + 60.0f * row}; }
// x comes from the column and y from the row: cell (2, 1) gives (425 + 60, 325 + 120) = (485,
// 445). The point is 25 px into the cell and meets the occupant both with its 10 px inset and
// without it.
engVector KingCellMiddle(int row, int column) { return {425.0f + 60.0f * column, 325.0f + 60.0f * row}; }
engVector KingCellPosition(int row, int column) { return {400.0f + 60.0f * column, 300.0f + 60.0f * row}; }

void KingClick(MiniGameHarness& harness, engVector at) { harness.click(at.x, at.y); }
// Selects the token on the first cell and sends it to the second.
void KingMove(MiniGameHarness& harness, Place from, Place to) {
    // This press selects, so the token must not be selected already: pressing a selected token
    // clears the selection, and the second press would then have nothing to move. The move is
    // still under way on return, and the caller has to run the frames that finish it.
    KingClick(harness, KingCellMiddle(from.row, from.column));
    KingClick(harness, KingCellCorner(to.row, to.column));
}

// For cells on the board only, as CellAt gives null elsewhere and the result is used at once.
// State 1 is the plain look and 2 the lit one.
int KingCellState(COneKing* game, int row, int column) { return game->CellAt(row, column)->object->GetStateIndex(); }

class OneKingTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

// The lists are compared in sequence, not as sets: straight neighbours come before diagonal ones,
// and those off the board are left out, so a corner has three, an edge cell five and the middle
// cell eight.
TEST_F(OneKingTest, NeighboursOfCornerEdgeAndInnerCellsInTheKingsOrder) {
    MiniGameHarness harness;
    COneKing* game = MakeKing(harness);
    ASSERT_NE(game, nullptr);
    using Pairs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(game->CellAt(0, 0)->neighbours, (Pairs{{1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(game->CellAt(0, 1)->neighbours, (Pairs{{1, 1}, {0, 2}, {0, 0}, {1, 0}, {1, 2}}));
    EXPECT_EQ(game->CellAt(1, 1)->neighbours.size(), 8u);
    EXPECT_EQ(game->CellAt(1, 1)->neighbours.front(), (std::pair{0, 1}));
    EXPECT_EQ(game->CellAt(1, 1)->neighbours.back(), (std::pair{2, 2}));
    EXPECT_EQ(game->CellAt(3, 0), nullptr);
    // The column needs its own bound. Counted row by row with three cells to a row, (0, 3) would
    // land on the same index as (1, 0), which is a real cell.
    EXPECT_EQ(game->CellAt(0, 3), nullptr);
    // The tokens stand 10 px into their cells, the king likewise.
    EXPECT_EQ(*game->FindObject("token_c")->GetPosition(), KingCellPosition(2, 2) + kKingInset);
    EXPECT_EQ(game->CellAt(0, 0)->occupant, game->king);
}

TEST_F(OneKingTest, TrappingTheKingSolvesOnceMoreThanOneAndAHalfSecondsHavePassed) {
    MiniGameHarness harness;
    COneKing* game = MakeKing(harness);
    ASSERT_NE(game, nullptr);
    CWorldObject* token = game->FindObject("token_c");
    KingMove(harness, {2, 2}, {1, 1});
    EXPECT_EQ(game->phase, COneKing::kMoving);
    // The move ends on the cell itself: the start's offset is gone.
    for (int i = 0; i < kKingMoveFrames && game->phase != COneKing::kFinishing; ++i) harness.frame();
    ASSERT_EQ(game->phase, COneKing::kFinishing);
    EXPECT_EQ(*token->GetPosition(), KingCellPosition(1, 1));
    EXPECT_EQ(game->CellAt(1, 1)->occupant, token);
    EXPECT_EQ(game->CellAt(2, 2)->occupant, nullptr);
    EXPECT_EQ(CountSound(harness, "king_step"), 0) << "a trapped king does not step";
    // 90 frames of 1/60 s make 1.5 s: not yet more than that.
    harness.frames(89);
    EXPECT_FALSE(game->solved);
    // The loop above stops on the frame that enters kFinishing. 89 more frames are about 1.483 s,
    // and these two bring it to 91, about 1.517 s. Checking on both sides of 90 keeps the test
    // clear of rounding in the summed frame times.
    harness.frames(2);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, COneKing::kSolved);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// The king at (0, 0) with only (1, 0) open after token_a moves away: it steps there.
TEST_F(OneKingTest, AnEscapeRouteLetsTheKingStepAndTheGameGoesOn) {
    MiniGameHarness harness;
    COneKing* game = MakeKing(harness, KingData{.tokens = {{"token_a", 1, 0}, {"token_b", 0, 1}, {"token_c", 1, 1}}});
    ASSERT_NE(game, nullptr);
    KingMove(harness, {1, 0}, {2, 0});
    // Two moves follow each other here, the token's and then the king's answer, so the wait is
    // twice that of a single move.
    harness.frames(2 * kKingMoveFrames);
    EXPECT_EQ(game->phase, COneKing::kPlayerTurn);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->kingAt, (Place{1, 0}));
    EXPECT_EQ(game->CellAt(1, 0)->occupant, game->king);
    EXPECT_EQ(game->CellAt(0, 0)->occupant, nullptr);
    // Unlike a token moved by the player, which ends on the cell's own corner, the king keeps its
    // inset after a step.
    EXPECT_EQ(*game->king->GetPosition(), KingCellPosition(1, 0) + kKingInset);
    EXPECT_EQ(CountSound(harness, "king_step"), 1);
}

TEST_F(OneKingTest, OneSeedGivesTheKingTheSameSteps) {
    auto walk = [](uint32_t seed) {
        MiniGameHarness harness(seed);
        COneKing* game = MakeKing(harness, KingData{.kingAt = {1, 1}, .tokens = {{"token_a", 0, 0}}});
        std::vector<std::pair<int, int>> steps;
        // A fatal gtest assertion needs a function returning void, so a failed setup shows up as
        // an empty list instead.
        if (!game) return steps;
        // token_a goes back and forth between two corners; the king wanders the free cells.
        for (int i = 0; i < 6; ++i) {
            const Place from = game->PlaceOfOccupant(game->FindObject("token_a"));
            Place to = from == Place{0, 0} ? Place{0, 2} : Place{0, 0};
            if (game->CellAt(to)->occupant) to = Place{2, 0};
            // The cell (2, 0) may be the token's own. With token_a on (2, 0) and the king on (0,
            // 0), the first choice (0, 0) is taken, the second is where the token already stands,
            // and (2, 2) is left. With one token and one king, the target found this way is free.
            if (game->CellAt(to)->occupant) to = Place{2, 2};
            KingMove(harness, from, to);
            harness.frames(2 * kKingMoveFrames);
            steps.emplace_back(game->kingAt.row, game->kingAt.column);
        }
        return steps;
    };
    const auto first = walk(11);
    // Checked before the comparison, because two failed walks would both be empty and compare
    // equal.
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first, walk(11));
}

TEST_F(OneKingTest, SelectionLooksAndTheirClears) {
    struct Case {
        const char* what;
        KingData data;
        int othersWhenSelected;  // token_b's state while token_c is selected
        // The index moves with "value6": plainly the others stay at 1 and the selected token shows
        // 2, but when the others are marked they take 2 and the selected token shows 3.
        int selectedState;
        bool emptyClickClears;
    };
    const std::vector<Case> cases = {
        {"plain", {}, 1, 2, false},
        {"value5: empty space clears", KingData{.clearOnEmpty = "1"}, 1, 2, true},
        {"value6: the others marked", KingData{.markOthers = "1"}, 2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameHarness harness;
        COneKing* game = MakeKing(harness, c.data);
        ASSERT_NE(game, nullptr);
        CWorldObject* tokenC = game->FindObject("token_c");
        KingClick(harness, KingCellMiddle(2, 2));
        EXPECT_EQ(game->selected, tokenC);
        EXPECT_EQ(tokenC->GetStateIndex(), c.selectedState);
        EXPECT_EQ(game->FindObject("token_b")->GetStateIndex(), c.othersWhenSelected);
        // The free neighbours of (2, 2) light up; occupied and far cells do not.
        EXPECT_EQ(KingCellState(game, 1, 1), 2);
        EXPECT_EQ(KingCellState(game, 2, 1), 2);
        EXPECT_EQ(KingCellState(game, 0, 2), 1);
        // A press on empty space.
        harness.click(300, 560);
        // The board covers x from 400 to 570 and y from 300 to 470, so the press at (300, 560)
        // meets no cell. Whether it drops the selection depends on "value5".
        EXPECT_EQ(game->selected == nullptr, c.emptyClickClears);
        // The selected token pressed again clears the selection and every look.
        if (game->selected) KingClick(harness, KingCellMiddle(2, 2));
        // Both ways of clearing meet here. Where the empty press has already cleared the
        // selection, the second press is left out, since it would select token_c again.
        EXPECT_EQ(game->selected, nullptr);
        EXPECT_EQ(tokenC->GetStateIndex(), 1);
        EXPECT_EQ(game->FindObject("token_b")->GetStateIndex(), 1);
        EXPECT_EQ(KingCellState(game, 1, 1), 1);
        EXPECT_EQ(game->phase, COneKing::kPlayerTurn);
    }
}

TEST_F(OneKingTest, AnotherTokenTakesTheSelectionOver) {
    MiniGameHarness harness;
    COneKing* game = MakeKing(harness);
    ASSERT_NE(game, nullptr);
    KingClick(harness, KingCellMiddle(2, 2));
    KingClick(harness, KingCellMiddle(1, 0));
    EXPECT_EQ(game->selected, game->FindObject("token_a"));
    EXPECT_EQ(game->FindObject("token_c")->GetStateIndex(), 1);
    EXPECT_EQ(KingCellState(game, 2, 1), 2) << "a free neighbour of (1, 0)";
    // Proves that the old lights go out on a takeover. (2, 1) cannot show this, being a neighbour
    // of both tokens' cells and lit either way.
    EXPECT_EQ(KingCellState(game, 1, 2), 1) << "a neighbour of (2, 2) only";
}

TEST_F(OneKingTest, AFreeCellAnywhereTakesTheMoveButAnOccupiedOneIsRefused) {
    MiniGameHarness harness;
    COneKing* game = MakeKing(harness);
    ASSERT_NE(game, nullptr);
    CWorldObject* tokenA = game->FindObject("token_a");
    // The king's cell and token_b's cell, pressed where their occupants leave them bare.
    KingClick(harness, KingCellMiddle(1, 0));
    for (const Place& occupied : {Place{0, 0}, Place{0, 1}}) {
        // The press goes to the bare corner because the middle would hit the occupant; on (0, 1)
        // that would select token_b instead of testing the refusal. A refused press keeps the
        // selection, so the next target can be tried without selecting again.
        KingClick(harness, KingCellCorner(occupied.row, occupied.column));
        EXPECT_EQ(game->phase, COneKing::kPlayerTurn);
        EXPECT_EQ(game->selected, tokenA);
    }
    EXPECT_EQ(game->CellAt(0, 0)->occupant, game->king);
    EXPECT_EQ(game->CellAt(1, 0)->occupant, tokenA);
    // (0, 2) is no neighbour of (1, 0) and not lit, yet the move goes there.
    ASSERT_EQ(KingCellState(game, 0, 2), 1);
    KingClick(harness, KingCellCorner(0, 2));
    EXPECT_EQ(game->phase, COneKing::kMoving);
    harness.frames(kKingMoveFrames);
    EXPECT_EQ(game->CellAt(0, 2)->occupant, tokenA);
    EXPECT_EQ(*tokenA->GetPosition(), KingCellPosition(0, 2));
}

TEST_F(OneKingTest, ClicksWaitWhileATokenMoves) {
    MiniGameHarness harness;
    COneKing* game = MakeKing(harness);
    ASSERT_NE(game, nullptr);
    KingClick(harness, KingCellMiddle(1, 0));
    KingClick(harness, KingCellCorner(2, 0));
    ASSERT_EQ(game->phase, COneKing::kMoving);
    // In the player's turn this press would hand the selection to token_b. During the move it is
    // dropped, and token_a stays selected.
    KingClick(harness, KingCellMiddle(0, 1));
    EXPECT_EQ(game->selected, game->FindObject("token_a"));
}

// A cell's layer is the base plus its index counted row by row: base + 3 * row + column. From
// 1200, cell (1, 1) gives 1204 and (2, 0) gives 1206. An occupant takes its new cell's layer when
// it moves.
TEST_F(OneKingTest, LayersFollowTheOccupantsCells) {
    MiniGameHarness harness;
    COneKing* game = MakeKing(harness, KingData{.tokens = {{"token_a", 1, 0}, {"token_b", 0, 1}, {"token_c", 1, 1}},
                                                .layerBase = "1200"});
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->king->GetZOrder(), 1200);
    EXPECT_EQ(game->FindObject("token_c")->GetZOrder(), 1204);
    EXPECT_EQ(game->FindObject("token_a")->layer, 1203);
    EXPECT_EQ(game->FindObject("token_a")->layerCopy, 1203);
    const int base = game->king->secondLayer;
    // token_a goes to (2, 0); the king's only way is (1, 0), and both take that cell's layers.
    KingMove(harness, {1, 0}, {2, 0});
    harness.frames(2 * kKingMoveFrames);
    ASSERT_EQ(game->kingAt, (Place{1, 0}));
    EXPECT_EQ(game->FindObject("token_a")->GetZOrder(), 1206);
    EXPECT_EQ(game->king->GetZOrder(), 1203);
    EXPECT_EQ(game->king->layerCopy, 1203);
    EXPECT_EQ(game->king->secondLayer, base) << "the base layer between the two values stays";
}

TEST_F(OneKingTest, TheFreeCellsDrawTheirLitLook) {
    MiniGameHarness harness;
    COneKing* game = MakeKing(harness);
    ASSERT_NE(game, nullptr);
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    ASSERT_NE(resources, nullptr);
    Sprite* lit = resources->GetSprite("spt_king_cell_free");
    harness.frame();
    // With nothing selected no lit quad is drawn, so the three counted below come from the
    // selection alone.
    EXPECT_TRUE(SpriteQuadExtents(harness, lit).empty());
    KingClick(harness, KingCellMiddle(2, 2));
    harness.frame();
    // (2, 2) has three neighbours, all free.
    EXPECT_EQ(SpriteQuadExtents(harness, lit).size(), 3u);
}

TEST_F(OneKingTest, TheSkipReplaysTheScriptAndPassesOverStepsTheBoardCannotTake) {
    struct Case {
        const char* what;
        KingData data;
    };
    const std::vector<Case> cases = {
        {"the script", {}},
        {"an unknown token and an off-board cell first",
         KingData{.skipActions = {"nobody", "token_c", "token_a"}, .skipPoints = {{1, 1}, {1, 1}, {5, 0}}}},
        {"a speed of 0 places at once", KingData{.skipSpeed = "0"}},
        {"no steps", KingData{.skipActions = {}, .skipPoints = {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameHarness harness;
        COneKing* game = MakeKing(harness, c.data);
        ASSERT_NE(game, nullptr);
        // A move half done when the skip starts is dropped with the rest of the play.
        KingMove(harness, {1, 0}, {2, 0});
        ASSERT_GE(harness.skip(), 0);
        // The game may already have closed once the skip is through, so the board is checked only
        // if it is still there.
        if (COneKing* still = King(harness)) {
            EXPECT_TRUE(still->solved);
            if (!c.data.skipActions.empty())
                EXPECT_EQ(*still->FindObject("token_c")->GetPosition(), KingCellPosition(1, 1) + kKingInset);
            // token_a is back on its starting cell although the player had sent it to (2, 0), so
            // the skip starts from the initial board. In the case with bad steps it also stays
            // there, because its target (5, 0) is off the board. The unknown name uses up its own
            // point, so token_c still gets its (1, 1).
            EXPECT_EQ(*still->FindObject("token_a")->GetPosition(), KingCellPosition(1, 0) + kKingInset);
        }
        EXPECT_GE(FramesUntilClosed(harness), 0);
    }
}

// A step of the skip's move goes "SkipParam" "value" times the frame's seconds, as a speed of
// MoveTowards over the engine's frame time (333 units a second for a speed of 1).
TEST_F(OneKingTest, TheSkipMovesBySpeedTimesTheFramesSecondsAStep) {
    // The frame time enters twice, so doubling it makes a step four times as long: 30 / 60 * 333 /
    // 60 = 2.775 px at 1/60 s and 30 / 30 * 333 / 30 = 11.1 px at 1/30 s.
    for (const float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
        SCOPED_TRACE(dt);
        MiniGameHarness harness;
        COneKing* game = MakeKing(harness);
        ASSERT_NE(game, nullptr);
        game->Skip();
        for (int i = 0; i < 2 * kKingPastGate && game->phase != COneKing::kSkipMoving; ++i) harness.frame(dt);
        ASSERT_EQ(game->phase, COneKing::kSkipMoving);
        // token_c has about 85 px to go from (2, 2) to (1, 1), so the measured step is a full one
        // and is not cut short by arrival.
        CWorldObject* moved = game->FindObject("token_c");
        const engVector before = *moved->GetPosition();
        harness.frame(dt);
        const float expected = 30.0f * dt * 333.0f * dt;
        EXPECT_NEAR((*moved->GetPosition() - before).Length(), expected, 0.02f);
    }
}

TEST_F(OneKingTest, AKingOrTokenOffTheBoard) {
    struct Case {
        const char* what;
        KingData data;
        // Without a usable king or board the game does not wait for play: it goes to finishing
        // with no tokens and solves itself. A bad token is left out and play goes on with the
        // rest.
        bool finishing;
        size_t tokens;
    };
    const std::vector<Case> cases = {
        {"a king outside counts as missing", KingData{.kingAt = {3, 0}}, true, 0},
        {"a king at a negative cell", KingData{.kingAt = {0, -1}}, true, 0},
        {"a row length of 0 makes no board", KingData{.perRow = 0}, true, 0},
        {"a row length of 5 leaves too few rows", KingData{.perRow = 5}, true, 0},
        {"a token outside is skipped", KingData{.tokens = {{"token_a", 1, 0}, {"token_c", 0, 7}}}, false, 1},
        {"a token on the king's cell is skipped", KingData{.tokens = {{"token_a", 0, 0}, {"token_c", 2, 2}}}, false, 1},
        {"one token twice counts once", KingData{.tokens = {{"token_a", 1, 0}, {"token_a", 2, 2}}}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameHarness harness;
        COneKing* game = MakeKing(harness, c.data);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->phase == COneKing::kFinishing, c.finishing);
        EXPECT_EQ(game->tokens.size(), c.tokens);
        if (c.finishing) {
            // More than the 90 frames that make up the 1.5 s finish.
            harness.frames(100);
            EXPECT_TRUE(game->solved);
        }
    }
    MiniGameHarness harness;
    ASSERT_NE(MakeKing(harness, KingData{.tokens = {{"token_c", 9, 9}}}), nullptr);
    bool logged = false;
    // The skipped token has to be named in some log line; the wording and the line's place are
    // left open.
    for (const std::string& line : harness.log()) logged = logged || line.find("token_c") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(OneKingTest, SaveRestoreSaveGivesTheEmptyStateAndTheStartPosition) {
    MiniGameHarness harness;
    COneKing* game = MakeKing(harness);
    ASSERT_NE(game, nullptr);
    // Changes the board before saving, so that the starting position found after the restore shows
    // that moves are not kept in the state text.
    KingMove(harness, {1, 0}, {2, 0});
    harness.frames(2 * kKingMoveFrames);
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(RawStateText(saved.texts[2]), kEmptyPointsText);
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(kKingPastGate);
    ASSERT_NE(King(harness), nullptr);
    EXPECT_EQ(King(harness)->kingAt, (Place{0, 0}));
    EXPECT_EQ(King(harness)->CellAt(1, 0)->occupant, King(harness)->FindObject("token_a"));
    EXPECT_EQ(RawStateText(harness.save().texts[2]), kEmptyPointsText);
}

}  // namespace
