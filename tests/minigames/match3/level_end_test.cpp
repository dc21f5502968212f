// The match-3 game (14) as the location's main game, played by its own hints to its goal: the
// control centre's level end then keeps the game running, which hands out the level's artefact
// once, 1.5 s into the level end, and after 1.2 s flies the pieces off and zooms the board away.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "game/FindObject.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/match3/Match3Board.h"
#include "minigames/match3/Match3Game.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/match3/Match3BoardFixture.h"

namespace {

constexpr int kLevelEndType = 14;
constexpr int kLevelEndState = 4;

struct Match3LevelEndTest : ::testing::Test {
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterFieldMiniGames();
        RegisterMatch3Games();
    }

    // The main game made and played by its hints until the control centre enters the level end.
    CMatch3* PlayToLevelEnd(MiniGameHarness& harness, const std::string& artefact) {
        MiniGameFixture f = *FindContractFixture(kLevelEndType);
        f.play = MiniGameFixture::Play::MainGame;
        f.game.game_behavior = {"game"};  // the game's phase, as a location's main game has it
        f.game.game_params = {"game_accept:accepted_cells_cnt", "game_accept_param:12"};
        if (!artefact.empty()) f.game.game_params.push_back("bonus_artefact:" + artefact);
        f.game.time_wait_end = 30.0f;  // the level end lasts longer than the test looks
        f.Sprite("spt_artefact", 32, 32);
        f.Object("medal", MiniGameFixture::State("spt_artefact"), 1100);
        f.files["data/Maps/harness/Subs/match3.xml"] = match3_fixture::Match3Description(6);
        auto* game = dynamic_cast<CMatch3*>(harness.make(kLevelEndType, f));
        if (!game) return nullptr;
        harness.frames(150);
        for (int turn = 0; turn < 60 && harness.centre()->m_nPlayState != kLevelEndState; ++turn) {
            game->board->FindHint();
            const int a = game->board->hintPair[0], b = game->board->hintPair[1];
            if (a < 0 || b < 0) {
                harness.frames(60);
                continue;
            }
            const engVector pa = game->board->CellCentre(a), pb = game->board->CellCentre(b);
            harness.click(pa.x, pa.y);
            harness.click(pb.x, pb.y);
            for (int k = 0; k < 120 && harness.centre()->m_nPlayState != kLevelEndState; ++k) harness.frame();
        }
        return harness.centre()->m_nPlayState == kLevelEndState ? game : nullptr;
    }
};

int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

TEST_F(Match3LevelEndTest, TheLevelEndGivesTheArtefactOnceAndZoomsTheBoardAway) {
    MiniGameHarness harness;
    CMatch3* game = PlayToLevelEnd(harness, "medal");
    ASSERT_NE(game, nullptr) << "the hints did not reach the level end";
    ASSERT_EQ(harness.game(), game);
    EXPECT_FALSE(game->closingZoom);
    EXPECT_FLOAT_EQ(game->board->boardScale, 1.0f);

    // 1.2 s in: no artefact yet, the board still whole.
    harness.frames(72);
    EXPECT_EQ(Count(harness.sounds(), "end_level_artefact"), 0);
    EXPECT_TRUE(game->IsComplete()) << "the game stays complete through the level end";
    // Past 1.5 s: the artefact is given, once.
    harness.frames(30);
    EXPECT_EQ(Count(harness.sounds(), "end_level_artefact"), 1);
    EXPECT_TRUE(game->artefactGiven);
    // The pieces fly off, then the board shrinks and fades to nothing.
    harness.frames(180);
    EXPECT_TRUE(game->closingZoom);
    EXPECT_LT(game->board->boardScale, 0.5f);
    harness.frames(120);
    EXPECT_FLOAT_EQ(game->board->boardScale, 0.0f);
    EXPECT_FLOAT_EQ(game->board->pieceAlpha, 0.0f);
    EXPECT_EQ(Count(harness.sounds(), "end_level_artefact"), 1) << "the artefact is given once";
    EXPECT_EQ(harness.centre()->m_nPlayState, kLevelEndState);
}

TEST_F(Match3LevelEndTest, WithoutAnArtefactTheLevelEndPlaysNoArtefactSound) {
    MiniGameHarness harness;
    CMatch3* game = PlayToLevelEnd(harness, "");
    ASSERT_NE(game, nullptr) << "the hints did not reach the level end";
    harness.frames(200);
    EXPECT_EQ(Count(harness.sounds(), "end_level_artefact"), 0);
    EXPECT_TRUE(game->artefactGiven) << "the empty name is still handed over, adding nothing";
    EXPECT_TRUE(game->closingZoom);
}

// Inside the level-end phase the game's completion flag is set every frame: once the board's own
// steps stop (the end wait has run out) it stays set, whatever the goal test would say.
TEST_F(Match3LevelEndTest, TheCompletionFlagStaysSetThroughTheLevelEnd) {
    MiniGameHarness harness;
    CMatch3* game = PlayToLevelEnd(harness, "");
    ASSERT_NE(game, nullptr) << "the hints did not reach the level end";
    game->board->goal = kGoalNone;  // a goal that is never met
    harness.frames(90);
    EXPECT_TRUE(game->IsComplete());
    harness.frames(60);
    EXPECT_TRUE(game->IsComplete());
}

}  // namespace
