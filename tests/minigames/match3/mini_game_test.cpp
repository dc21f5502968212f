// The leaner match-3 game (51): its corner start, its scoring and spawning on a hard difficulty,
// its falls in the board state, its row and column hint passes (cells outside the board read as
// empty), the rebuild on a click of the current type, the bomb that hits at once and leaves empty
// layered cells alone, and the freeze under a modal dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "flow/GuiLookup.h"
#include "flow/ScoreCounter.h"
#include "game/FindObject.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/match3/Match3Mini.h"
#include "minigames/match3/Match3MiniBoard.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/match3/Match3BoardFixture.h"
#include "world/Match3WorldObject.h"

namespace {

constexpr int kMiniType = 51;

// The leaner board with its random numbers scripted.
class ScriptedMiniBoard : public CMatch3MiniBoard {
public:
    using CMatch3MiniBoard::CMatch3MiniBoard;
    int RandomInt(int low, int high) const override { return low; }
};

MiniGameFixture MiniFixture(int side, std::vector<std::string> params = {}) {
    MiniGameFixture f = *FindContractFixture(kMiniType);
    f.files["data/Maps/harness/Subs/match3.xml"] = match3_fixture::Match3Description(side);
    f.game.game_params = {"game_accept:accepted_cells_cnt", "game_accept_param:400"};
    for (std::string& param : params) f.game.game_params.push_back(param);
    f.screenControls = "<ctrl><type>CheckBox</type><name>classic_btn</name><pos x=\"20\" y=\"20\"/>"
                       "<size x=\"40\" y=\"40\"/></ctrl>";
    return f;
}

}  // namespace

struct MiniBoardTest : Match3BoardFixture {
    // A fresh leaner board of those kinds and pieces.
    void BuildMini(const std::vector<std::string>& kinds, const std::vector<std::string>& pieces,
                   const std::vector<std::string>& hits = {}) {
        mini = std::make_unique<ScriptedMiniBoard>(&game);
        mini->InitFromWords(Words(kinds, hits));
        static const std::pair<char, const char*> kTypes[] = {
            {'R', "red"}, {'G', "green"}, {'B', "blue"}, {'Y', "yellow"}, {'P', "purple"}};
        for (int r = 0; r < static_cast<int>(pieces.size()); ++r)
            for (int c = 0; c < static_cast<int>(pieces[r].size()); ++c)
                for (const auto& [letter, type] : kTypes)
                    if (pieces[r][c] == letter) mini->PlacePiece(type, mini->IndexOf(c, r));
    }
    void TearDown() override {
        mini.reset();
        Match3BoardFixture::TearDown();
    }
    std::unique_ptr<ScriptedMiniBoard> mini;
};

struct MiniGameTest : ::testing::Test {
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterFieldMiniGames();
        RegisterMatch3Games();
    }
};

// ---------------------------------------------------------------- the board

TEST_F(MiniBoardTest, OnHardARunOfFiveScoresTheExtraAboveThreeAndEveryTypeSpawns) {
    player.difficulty = 2;
    BuildMini({"111111"}, {"RRRRRG"});
    mini->scoring = true;
    std::vector<Match3MatchEntry> line;
    for (int i = 0; i < 5; ++i) line.push_back({0, i});
    mini->matchLines = {line};
    mini->ResolveMatches();
    EXPECT_EQ(mini->score, 5 * 50 + 2 * 5);
    EXPECT_EQ(mini->state, kBoardPlanning);  // the falls follow in the board state
    EXPECT_EQ(mini->refillState, kBoardIdle);
    const std::vector<std::string> types = mini->SpawnCandidates();
    EXPECT_EQ(types.front(), "red");  // hard takes none away
    EXPECT_EQ(types[1], "green");
}

// While the start board settles at full speed a covering cell splits a run; from speed 1 on it
// matches like any other cell.
TEST_F(MiniBoardTest, ACoveringCellSplitsRunsOnlyWhileTheStartBoardSettles) {
    const std::pair<float, bool> cases[] = {{1000.0f, false}, {1.01f, false}, {1.0f, true}};
    for (const auto& [multiplier, matches] : cases) {
        BuildMini({"121"}, {"RRR"}, {"010"});
        mini->speedMultiplier = multiplier;
        EXPECT_EQ(mini->FindMatches(), matches) << multiplier;
    }
    BuildMini({"111"}, {"RRR"});
    mini->speedMultiplier = 1000.0f;
    EXPECT_TRUE(mini->FindMatches()) << "plain cells match at any speed";
}

TEST_F(MiniBoardTest, HintPassesFindRunsAndGapsAndReadNothingBeyondTheBoard) {
    struct Case {
        std::vector<std::string> pieces;
        bool found;
        std::pair<int, int> pair;  // cell and neighbour (the scripted draw takes the first)
    };
    const Case cases[] = {
        // A row run of two: the cell after it takes the red from below.
        {{"RRGB", "BGRY", "GYBG"}, true, {2, 6}},
        // A gap: the middle cell takes the red from below.
        {{"RGRB", "BRYG", "GYBY"}, true, {1, 5}},
        // No move; read past the first row's end, column 4 would be the next row's first cell and
        // the blue two columns on would seem to need only the last cell's lower neighbour.
        {{"RGBY", "BRGB"}, false, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces[0]);
        std::vector<std::string> kinds(c.pieces.size(), std::string(c.pieces[0].size(), '1'));
        BuildMini(kinds, c.pieces);
        mini->FindHint();
        EXPECT_EQ(mini->noMove, !c.found);
        if (c.found) {
            EXPECT_EQ(mini->hintPair[0], c.pair.first);
            EXPECT_EQ(mini->hintPair[1], c.pair.second);
        }
    }
    // A classic board off the easiest difficulty finds nothing and raises no splash.
    player.difficulty = 1;
    BuildMini({"1111", "1111"}, {"RRGB", "BGRY"});
    mini->FindHint();
    EXPECT_FALSE(mini->noMove);
    EXPECT_EQ(mini->hintPair[0], -1);
}

TEST_F(MiniBoardTest, FallsRunInTheBoardStateAndNeverEnterAHoldingCell) {
    BuildMini({"1", "2", "1"}, {"R", ".", "."}, {"0", "1", "0"});
    EXPECT_FALSE(mini->TryMovePiece(0, 1));  // an empty covering layer
    EXPECT_TRUE(mini->TryMovePiece(0, 2));
    BuildMini({"1", "1", "1"}, {"R", "G", "."});
    mini->speedMultiplier = 1000.0f;
    mini->state = kBoardPlanning;
    for (int k = 0; k < 10 && mini->state != kBoardIdle; ++k) mini->StepBoardState(kFrame);
    EXPECT_EQ(mini->state, kBoardIdle);
    EXPECT_EQ(mini->GetPieceAt(2)->colour, 1);
    EXPECT_EQ(mini->GetPieceAt(1)->colour, 0);
    // The first idle step with nothing to plan sets the speed back.
    for (int k = 0; k < 300 && mini->speedMultiplier != 1.0f; ++k) mini->StepBoardState(kFrame);
    EXPECT_FLOAT_EQ(mini->speedMultiplier, 1.0f);
}

// A bomb over a layered cell with no piece: the match-3 game hits the layer, the leaner one leaves it.
TEST_F(MiniBoardTest, TheLeanerBombTakesOnlyPieces) {
    BuildMini({"111", "141", "111"}, {"RGB", "G.R", "BRG"}, {"000", "010", "000"});
    for (bool leanBonus : {false, true}) {
        std::map<int, Match3PieceRef> pieces;
        std::set<int> layers;
        mini->CollectBonusCells(kBonusBomb, 1, mini->CellCentre(4), leanBonus, pieces, layers);
        EXPECT_EQ(pieces.size(), 8u);
        EXPECT_EQ(layers, leanBonus ? std::set<int>{} : std::set<int>{4});
    }
    // "tri" on the leaner board: plain cells and layers under a piece only, no stone in its stead.
    BuildMini({"55", "11"}, {"RG", "GB"}, {"11", "00"});
    std::map<int, Match3PieceRef> pieces;
    std::set<int> layers;
    mini->CollectBonusCells(kBonusTri, 0, mini->CellCentre(0), true, pieces, layers);
    EXPECT_TRUE(pieces.empty());
    mini->CollectBonusCells(kBonusTri, 0, mini->CellCentre(0), false, pieces, layers);
    EXPECT_EQ(pieces.size(), 1u);
}

// ---------------------------------------------------------------- the game

TEST_F(MiniGameTest, TwoByTwoBoardComesInFromItsCorners) {
    MiniGameHarness harness;
    auto* game = dynamic_cast<CMatch3Mini*>(harness.make(kMiniType, MiniFixture(2)));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->shellStage, kShellPlay);
    CMatch3Board& b = *game->board;
    const std::pair<int, engVector> corners[] = {{0, {-10, -10}}, {1, {1034, -10}}, {2, {-10, 1034}}, {3, {1034, 1034}}};
    for (const auto& [cell, at] : corners) {
        CMatch3WorldObject* piece = b.GetPieceAt(cell);
        ASSERT_NE(piece, nullptr) << cell;
        EXPECT_EQ((engVector{piece->GetX(), piece->GetY()}), at) << cell;
        EXPECT_EQ(piece->GetAlpha(), 0) << cell;
    }
    harness.frames(300);
    for (int cell = 0; cell < 4; ++cell) {
        CMatch3WorldObject* piece = b.GetPieceAt(cell);
        ASSERT_NE(piece, nullptr);
        EXPECT_LT((engVector{piece->GetX(), piece->GetY()} - b.CellCentre(cell)).Length(), 1.0f) << cell;
        EXPECT_EQ(piece->GetAlpha(), 255) << cell;
    }
    EXPECT_FLOAT_EQ(b.speedMultiplier, 1.0f);
    engVector snap;
    EXPECT_FALSE(game->GetScrollSnap(snap));
    EXPECT_FALSE(b.IsInputHeld());
}

TEST_F(MiniGameTest, AClickOnTheCurrentTypeRebuildsTheBoard) {
    MiniGameHarness harness;
    auto* game = dynamic_cast<CMatch3Mini*>(harness.make(kMiniType, MiniFixture(4)));
    ASSERT_NE(game, nullptr);
    harness.frames(300);
    ASSERT_EQ(game->gameType, 0);
    GetScoreCounter().score = 500;
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(FindGuiObject("classic_btn")));
    harness.frames(2);
    const std::vector<std::string> sounds = harness.sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "change_game_type"), 1);
    EXPECT_EQ(game->gameType, 0);
    EXPECT_NE(game->shellStage, kShellPlay);
    EXPECT_FALSE(game->board->oldBoard.empty());
    EXPECT_EQ(GetScoreCounter().score, 0);
}

TEST_F(MiniGameTest, AModalDialogFreezesTheWholeGame) {
    MiniGameHarness harness;
    auto* game = dynamic_cast<CMatch3Mini*>(harness.make(kMiniType, MiniFixture(4)));
    ASSERT_NE(game, nullptr);
    harness.frames(3);
    const auto snapshot = [&] {
        std::vector<float> values{game->m_fFieldScale, game->m_fFieldAlpha, game->board->hintWait,
                                  static_cast<float>(game->m_nFieldIntroPhase)};
        for (const Match3PieceRef& piece : game->board->cells)
            if (piece) values.insert(values.end(), {piece->GetX(), piece->GetY(), static_cast<float>(piece->GetAlpha())});
        return values;
    };
    harness.showModal();
    const std::vector<float> before = snapshot();
    harness.frames(30);
    EXPECT_EQ(snapshot(), before);
    harness.closeModal();
    harness.frames(5);
    EXPECT_NE(snapshot(), before);
}
