// Falls, refills and new pieces on fixed boards with scripted random numbers: the fall plan of one
// pass (straight, slides beside blocked cells, never into a hole), the fall speed, cascades that
// resolve run after run, the refill against gravity after a quarter turn, the no-spawn switch, the
// types a new piece may be, the rising of mode 4, pieces that fall out of the board.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "data/GameParamsGlobal.h"
#include "engine/files/GameLog.h"
#include "tests/minigames/match3/Match3BoardFixture.h"

namespace {

using Rows = std::vector<std::string>;

struct FallsTest : Match3BoardFixture {
    // Frames until the cascade has ended and no piece moves (at most ten seconds).
    int Settle() {
        int frames = 0;
        for (int still = 0; still < 3 && frames < 600; ++frames) {
            Frame({900, 700}, false);
            still = board->refillState == kBoardIdle && board->IsBoardIdle() && !board->settling ? still + 1 : 0;
        }
        return frames;
    }
    std::map<int, int> Moves(int c1, int r1, int c2, int r2) const {
        return {{board->IndexOf(c1, r1), board->IndexOf(c2, r2)}};
    }
};

TEST_F(FallsTest, OnePassPlansEachPieceOneCellDownAndSlidesOnlyPastABlockedSide) {
    struct Case {
        const char* what;
        Rows kinds, pieces;
        std::map<int, int> moves;  // cell -> target, on a 3 x 3 board
    };
    const auto at = [](int c, int r) { return c + r * 3; };
    const Case cases[] = {
        {"above a hole, both sides open: it stays", {"111", "101", "111"}, {".R.", "...", "..."}, {}},
        {"side B (left) blocked: down-left", {"011", "101", "111"}, {".R.", "...", "..."}, {{at(1, 0), at(0, 1)}}},
        {"side A (right) blocked: down-right", {"110", "101", "111"}, {".R.", "...", "..."}, {{at(1, 0), at(2, 1)}}},
        {"both blocked: side A first", {"010", "101", "111"}, {".R.", "...", "..."}, {{at(1, 0), at(2, 1)}}},
        {"side A blocked, its diagonal held: side B", {"010", "101", "100"}, {".R.", "..G", "..."},
         {{at(1, 0), at(0, 1)}}},
        {"a gap blocks a side", {"161", "011", "111"}, {"R..", "...", "..."}, {{at(0, 0), at(1, 1)}}},
        {"never into a hole below", {"111", "111", "101"}, {".R.", ".G.", "..."}, {}},
        {"a stone blocks its side", {"151", "110", "111"}, {"..R", "...", "..."}, {{at(2, 0), at(1, 1)}}},
        {"a column moves one cell each", {"111", "111", "111"}, {"R..", "G..", "..."},
         {{at(0, 1), at(0, 2)}, {at(0, 0), at(0, 1)}}},
        {"a covering layer holds its piece", {"121", "111", "111"}, {".R.", "...", "..."}, {}},
    };
    for (const Case& c : cases) {
        Build(c.kinds, c.pieces, {"010", "000", "000"});
        EXPECT_EQ(board->PlanFalls(), !c.moves.empty()) << c.what;
        EXPECT_EQ(board->moving, c.moves) << c.what;
    }
    // A stone's own piece never falls.
    Build({"151", "111", "111"}, {".S.", "...", "..."}, {"010", "000", "000"});
    EXPECT_FALSE(board->PlanFalls());
    // An empty covering layer takes a piece, which arrives in the layer's look.
    Build({"1", "2"}, {"R", "."}, {"0", "1"});
    CMatch3WorldObject* piece = At(0, 0);
    ASSERT_TRUE(board->PlanFalls());
    board->CommitFalls();
    EXPECT_EQ(At(0, 1), piece);
    EXPECT_EQ(piece->CurrentMode(), CMatch3WorldObject::ModeBaseBlock);
    EXPECT_TRUE(board->moving.empty());
}

TEST_F(FallsTest, FallingPiecesMoveAtTheGameSpeedAndFasterAlongADiagonal) {
    TGameParams& params = GameParams();
    const float saved = params.fallen_counters_coeff;
    for (float coeff : {1.0f, 2.0f}) {
        params.fallen_counters_coeff = coeff;
        Build({"111", "111"}, {"R.G", "..."}, {});
        board->moving = {{0, 3}, {2, 4}};  // straight down and down-left
        const engVector straight0{At(0, 0)->GetX(), At(0, 0)->GetY()}, slide0{At(2, 0)->GetX(), At(2, 0)->GetY()};
        EXPECT_TRUE(board->MoveFallingPieces(kFrame));
        const float step = 1.1f * coeff * 333.0f * kFrame;
        EXPECT_NEAR(At(0, 0)->GetY() - straight0.y, step, 0.01f);
        EXPECT_NEAR((engVector{At(2, 0)->GetX(), At(2, 0)->GetY()} - slide0).Length(), step * std::sqrt(2.0f), 0.01f);
    }
    params.fallen_counters_coeff = saved;
}

TEST_F(FallsTest, CascadesOfTwoAndThreeRunsResolveOneAfterTheOther) {
    // The column of three red goes; the green fall into a row; the blue then close up into a column.
    Build({"111", "111", "111", "111", "111"}, {"G..", "YBP", "RBY", "RGG", "RBP"});
    board->noSpawn = true;
    board->scoring = true;
    std::vector<int> scores{board->score};
    std::vector<Rows> boards;
    for (int frame = 0; frame < 600 && scores.size() < 4; ++frame) {
        Frame({900, 700}, false);
        if (board->score != scores.back()) {
            scores.push_back(board->score);
            boards.push_back(Pieces());
        }
    }
    EXPECT_EQ(scores, (std::vector<int>{0, 150, 300, 450}));
    ASSERT_EQ(boards.size(), 3u);
    EXPECT_EQ(boards[0], (Rows{"G..", "YBP", ".BY", ".GG", ".BP"}));
    EXPECT_EQ(boards[1], (Rows{"...", ".BP", ".BY", "...", "YBP"}));
    EXPECT_EQ(boards[2], (Rows{"...", "...", "..P", "..Y", "Y.P"}));
    Settle();
    EXPECT_EQ(Pieces(), (Rows{"...", "...", "..P", "..Y", "Y.P"}));
    EXPECT_EQ(board->removedPieces, 9);
}

TEST_F(FallsTest, TheRefillFillsTheFirstUsableCellAgainstGravityOncePerLineAndNotWithNoSpawn) {
    for (bool noSpawn : {false, true}) {
        Build({"0111", "1111", "1111"}, {".RGB", "YBRP", "GPYB"});
        board->noSpawn = noSpawn;
        board->spawns.clear();
        board->Refill();  // every first usable cell holds a piece: nothing comes
        EXPECT_TRUE(board->spawns.empty());
        board->RemoveCell(board->IndexOf(0, 1), true);
        board->RemoveCell(board->IndexOf(1, 0), true);
        board->RemoveCell(board->IndexOf(1, 1), true);
        board->scriptedInts = {0, 1, 2, 3};
        board->Refill();
        // Column 0 starts below its hole; column 1 gets one piece, in its top cell.
        const std::vector<std::pair<int, std::string>> expected{{board->IndexOf(0, 1), ""}, {board->IndexOf(1, 0), ""}};
        EXPECT_EQ(board->spawns, noSpawn ? decltype(expected){} : expected) << noSpawn;
    }
    // With no-spawn a board only empties as its runs go.
    Build({"111", "111", "111"}, {"RGB", "GBR", "RRR"});
    board->noSpawn = true;
    Settle();
    EXPECT_EQ(Pieces(), (Rows{"...", "RGB", "GBR"}));
    Build({"111", "111", "111"}, {"RGB", "GBR", "RRR"});
    board->scriptedInts = {3, 4, 3};  // yellow, purple, yellow in the top row
    Settle();
    EXPECT_EQ(Pieces(), (Rows{"YPY", "RGB", "GBR"}));
}

TEST_F(FallsTest, ANewPieceIsOfAPlainTypeFromTheDifficultyOnAndNeverOfACounterType) {
    struct Case {
        int difficulty;
        std::vector<std::string> counters;
        std::vector<std::string> types;
    };
    const Case cases[] = {
        {0, {}, {"red", "green", "blue", "yellow", "purple", "twin"}},  // no wall, faller or relic
        {1, {}, {"green", "blue", "yellow", "purple", "twin"}},
        {2, {}, {"blue", "yellow", "purple", "twin"}},
        {3, {"purple"}, {"yellow", "twin"}},
    };
    for (const Case& c : cases) {
        player.difficulty = c.difficulty;
        TWordsDesc words = Words({"11"});
        for (const std::string& type : c.counters) words.special_counters_pos.push_back({type, -1, -1, true});
        board->InitFromWords(words);
        EXPECT_EQ(board->SpawnCandidates(), c.types) << c.difficulty;
    }
    // The scripted draw picks among the candidates; a given type is taken as it is.
    player.difficulty = 2;
    Build({"111"}, {"..."});
    board->scriptedInts = {1};
    ASSERT_NE(board->SpawnPiece(0, ""), nullptr);
    EXPECT_EQ(Pieces(), (Rows{"Y.."}));
    ASSERT_NE(board->SpawnPiece(1, "red"), nullptr);
    EXPECT_EQ(At(1, 0)->colour, 0);
    // Among no candidates (custom difficulty past every plain type) the cell stays empty, logged once.
    player.difficulty = 3;
    TWordsDesc words = Words({"111"});
    words.random_objects = {"red", "green", "blue", "stone"};
    board = std::make_unique<RecordingBoard>(&game);
    board->InitFromWords(words, "Data/match.xml");
    EXPECT_EQ(board->SpawnPiece(0, ""), nullptr);
    EXPECT_EQ(board->SpawnPiece(1, ""), nullptr);
    EXPECT_EQ(board->GetPieceAt(0), nullptr);
    std::ifstream log(gameLogPath);
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    size_t lines = 0;
    for (size_t at = text.find("Data/match.xml"); at != std::string::npos; at = text.find("Data/match.xml", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << text;
}

TEST_F(FallsTest, ANewPieceCarriesItsTimersItsSpecialBonusEffectAndTheAcceptParticle) {
    FakeParticles particles;
    particles.known = {"glow", "accept"};
    TWordsDesc words = Words({"11"});
    words.accept_particle = "accept";
    TBonusesSpecArray bonus;
    bonus.type_bonus = "blue";
    bonus.special_bonus_cell_fx = "glow";
    bonus.special_bonus_cell_fx_delta = {5, -5};
    bonus.percent = 30;
    bonus.min_limit_start = 2, bonus.max_limit_start = 4;
    bonus.max = 7;
    words.bonus_special_array = {bonus};
    board->InitFromWords(words);
    board->scriptedFloats = {29.0f, 3.5f};  // within the percent: a start timer is drawn
    CMatch3WorldObject* piece = board->SpawnPiece(0, "blue");
    ASSERT_NE(piece, nullptr);
    EXPECT_NE(piece->specialBonusEmitter, -1);
    EXPECT_EQ(particles.positions[piece->specialBonusEmitter], (Centre(0, 0) + engVector{5, -5}));
    EXPECT_FLOAT_EQ(piece->specialBonusStartTimer, 3.5f);
    EXPECT_NE(piece->ownEmitter, -1);
    for (float draw : {30.0f, 31.0f}) {  // the percent itself is outside
        board->scriptedFloats = {draw};
        EXPECT_FLOAT_EQ(board->SpawnPiece(1, "blue")->specialBonusStartTimer, 0) << draw;
    }
    EXPECT_EQ(board->SpawnPiece(1, "red")->specialBonusEmitter, -1);

    // The special-bonus limit: the item's "max", 0 without collection, 10000 with an inactive sprite.
    struct LimitCase {
        bool noCollect;
        std::string inactiveSprite;
        int limit;
    };
    for (const LimitCase& c : {LimitCase{false, "", 7}, LimitCase{true, "", 0}, LimitCase{true, "spt_off", 10000}}) {
        words.bonus_special_array[0].no_active_collect = c.noCollect;
        words.bonus_special_array[0].no_active_cell_spt = c.inactiveSprite;
        board->InitFromWords(words);
        int limit = -1;
        EXPECT_TRUE(board->GetSpecialBonusLimit(piece, limit));
        EXPECT_EQ(limit, c.limit);
    }
    int limit = -1;
    EXPECT_FALSE(board->GetSpecialBonusLimit(At(1, 0), limit));
}

TEST_F(FallsTest, AStartRunNeedsTwoEqualValuesWithinTwoCellsInALine) {
    Build({"11111", "11111", "11111", "11111", "11111"}, {});
    const int centre = board->IndexOf(2, 2);
    struct Case {
        std::vector<std::pair<int, int>> cells;  // (c, r) holding the value 1
        bool free;
    };
    const Case cases[] = {
        {{}, true},
        {{{2, 0}, {2, 1}}, false},  // two above
        {{{2, 1}, {2, 3}}, false},  // one above, one below
        {{{0, 2}, {4, 2}}, false},  // two cells left and right
        {{{2, 1}, {1, 2}}, true},   // one in the column, one in the row
        {{{1, 1}, {3, 3}}, true},   // diagonals do not count
        {{{2, 4}, {4, 2}}, true},
    };
    for (const Case& c : cases) {
        std::vector<int> values(25, -1);
        for (auto [cc, rr] : c.cells) values[static_cast<size_t>(board->IndexOf(cc, rr))] = 1;
        EXPECT_EQ(board->HasNoStartRun(values, centre, 1), c.free) << c.cells.size();
    }
}

TEST_F(FallsTest, AfterAQuarterTurnPiecesFallTowardColumnZeroAndNewOnesComeInTheLastColumn) {
    Build({"111", "111"}, {"RGB", "YPR"});
    board->RotateField(true);
    for (int i = 0; i < 120 && board->IsTurning(); ++i) Frame({900, 700}, false);
    ASSERT_EQ(board->orientation, 1);
    ASSERT_FALSE(board->IsTurning());
    board->spawns.clear();
    board->RemoveCell(board->IndexOf(0, 0), true);
    board->scriptedInts = {0};
    Settle();
    EXPECT_EQ(Pieces(), (Rows{"GBR", "YPR"}));
    ASSERT_EQ(board->spawns.size(), 1u);
    EXPECT_EQ(board->spawns[0].first, board->IndexOf(2, 0));
    for (int i = 0; i < board->CellCount(); ++i)
        EXPECT_LT((engVector{board->GetPieceAt(i)->GetX(), board->GetPieceAt(i)->GetY()} - board->CellCentre(i)).Length(), 0.5f);
}

TEST_F(FallsTest, InTheGunsModePiecesRiseOneCellAFrameUnderEmptyPlainCells) {
    struct Case {
        Rows kinds, pieces;
        std::vector<int> rows;  // the rising piece's row after each frame
    };
    const Case cases[] = {
        {{"1", "1", "1", "1"}, {".", ".", ".", "R"}, {2, 1, 0, 0}},
        {{"1", "4", "1", "1"}, {".", ".", ".", "R"}, {2, 2, 2}},  // a layer cell above: no rise
        {{"1", "1", "1", "1"}, {"G", ".", ".", "R"}, {2, 1, 1}},
        {{"1", "0", "1", "1"}, {".", ".", ".", "R"}, {2, 2}},
    };
    for (const Case& c : cases) {
        Build(c.kinds, c.pieces, {"0", "1", "0", "0"});
        board->mode = kModeGun;
        board->refillPasses = 0;
        CMatch3WorldObject* riser = At(0, 3);
        for (size_t f = 0; f < c.rows.size(); ++f) {
            Frame({900, 700}, false);
            int col = 0, row = -1;
            board->GetPieceCell(riser, col, row);
            EXPECT_EQ(row, c.rows[f]) << c.kinds[1] << c.pieces[0] << " frame " << f;
        }
    }
    // A timed spawn waits while pieces still rise, then comes.
    Build({"11", "11", "11"}, {"..", "..", "R."});
    board->mode = kModeGun;
    board->refillPasses = 0;
    board->spawnCountdown = 0.001f;
    Frames(2, {900, 700}, false);
    EXPECT_TRUE(board->spawns.empty());
    EXPECT_EQ(Pieces(), (Rows{"R.", "..", ".."}));
    board->scriptedInts = {2, 3};
    Frames(3, {900, 700}, false);
    EXPECT_FALSE(board->spawns.empty());
    // While no refill pass is left nothing falls; a timed spawn's pass brings the stack down a row
    // and a new row in at the top.
    Build({"11", "11", "11"}, {"RG", "..", ".."});
    board->mode = kModeGun;
    board->refillPasses = 0;
    board->spawnCountdown = 0.5f;  // once, then the description's far period
    Frames(20, {900, 700}, false);
    EXPECT_EQ(Pieces(), (Rows{"RG", "..", ".."}));
    board->scriptedInts = {2, 3};
    Frames(60, {900, 700}, false);
    EXPECT_EQ(Pieces(), (Rows{"BY", "RG", ".."}));
}

TEST_F(FallsTest, APieceThatFallsOutLeavesTheBoardDownwardAndIsReportedFound) {
    Build({"1", "1"}, {"R", "F"});
    board->noSpawn = true;
    CMatch3WorldObject* faller = At(0, 1);
    EXPECT_TRUE(board->PlanFalls());
    ASSERT_EQ(board->leaving.size(), 1u);
    EXPECT_EQ(board->leaving[0].get(), faller);
    EXPECT_EQ(board->moving, Moves(0, 0, 0, 1));
    // Not while a hole stands in the way further down the column.
    Build({"1", "1", "1", "0", "1"}, {"R", "F", ".", ".", "."});
    board->PlanFalls();
    EXPECT_TRUE(board->leaving.empty());
    // Nor while the column's last cell, past the holes under it, is a cell.
    Build({"1", "1", "0", "1"}, {"R", "F", ".", "."});
    board->PlanFalls();
    EXPECT_TRUE(board->leaving.empty());
    Build({"1", "1", "0", "0"}, {"R", "F", ".", "."});
    board->PlanFalls();
    EXPECT_EQ(board->leaving.size(), 1u);

    Build({"1", "1"}, {"R", "F"});
    board->noSpawn = true;
    faller = At(0, 1);
    const float x = faller->GetX();
    Frame({900, 700}, false);
    ASSERT_EQ(board->leaving.size(), 1u);
    EXPECT_FALSE(registry.FoundList().contains(faller));
    const int frames = Settle();
    for (int i = 0; i < 600 && !board->leaving.empty(); ++i) Frame({900, 700}, false);
    EXPECT_LT(frames, 150);  // the board is still long before the piece is off the screen
    EXPECT_TRUE(registry.FoundList().contains(faller));
    EXPECT_FLOAT_EQ(faller->GetX(), x);
    EXPECT_FLOAT_EQ(faller->GetY(), 1000);
    EXPECT_TRUE(board->leaving.empty());
    EXPECT_EQ(Pieces(), (Rows{".", "R"}));
}

TEST_F(FallsTest, SettlingMovesPiecesHomeOnlyWhileTheBoardIsStillAndSnapsOnRequest) {
    Build({"11"}, {"RG"});
    At(0, 0)->SetPositionV(Centre(0, 0) + engVector{0, 100});
    EXPECT_TRUE(board->SettlePieces());
    board->refillState = kBoardFalling;
    const float y = At(0, 0)->GetY();
    EXPECT_FALSE(board->SettlePieces());
    EXPECT_FLOAT_EQ(At(0, 0)->GetY(), y);
    board->refillState = kBoardIdle;
    // Nor while a dragged line is held or slides back; once it settles (state 2) they move.
    for (int line : {1, 3}) {
        board->lineState = line;
        EXPECT_FALSE(board->SettlePieces()) << line;
        EXPECT_FLOAT_EQ(At(0, 0)->GetY(), y) << line;
    }
    board->lineState = 2;
    EXPECT_TRUE(board->SettlePieces());
    board->lineState = 0;
    board->snapSettle = true;
    EXPECT_FALSE(board->SettlePieces());
    EXPECT_EQ((engVector{At(0, 0)->GetX(), At(0, 0)->GetY()}), Centre(0, 0));
    EXPECT_FALSE(board->snapSettle);
}

}  // namespace
