// The saved state an additional game is started from: the texts stored for its number, and the
// scene of its current difficulty phase when its scene comes only through "diffuculty_phases".
#include "data/LocationRecords.h"
#include "flow/GameControlCenter.h"
#include "player/PlayerHost.h"
#include "tests/flow/MiniWindowFixture.h"

namespace {

struct AddlyRestoreTest : miniwindow::Fixture {
    void SetUp() override {
        miniwindow::Fixture::SetUp();
        InstallControlCentrePlayerHooks();  // as at start-up: the phases follow the sub-location played
    }
    void TearDown() override {
        ResetPlayerHost();
        miniwindow::Fixture::TearDown();
    }
};

TEST_F(AddlyRestoreTest, AGameWhoseSceneComesThroughItsPhasesIsRestoredWithThePhasesScene) {
    // Game 1 names no "path" of its own; its scenes are those of its difficulty phases (the first
    // on easy, normal and custom, the second on hard).
    LevelPhase easy;
    easy.path = "sub0/lock_easy.xml";
    LevelPhase hard;
    hard.path = "sub0/lock_hard.xml";
    Game(1).diffuculty_phases = {easy, hard};
    owner.mainRecord.m_mapGames[0].m_mapTexts1[1] = "scene snapshot";
    miniwindow::MarkerGame* game = Start(1);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->restoredFrom.m_srNameDescGlobal, "sub0/lock_easy.xml");
    EXPECT_EQ(game->restoredFrom.m_srText1, "scene snapshot");
}

}  // namespace
