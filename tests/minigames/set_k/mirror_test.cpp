// Mirrors that turn a beam (75) on the harness.
#include <gtest/gtest.h>

#include <memory>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_k/GameMirror.h"
#include "minigames/set_k/MiniGamesSetK.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetKFixtures.h"

namespace {

using set_k_fixture::OnScreen;
constexpr int kMirrorType = 75;

class GameMirrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetK();
    }
    CGameMirror* Make(const set_k_fixture::Edit& edit = {}) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kMirrorType, set_k_fixture::MirrorFixture(edit))) return nullptr;
        game = dynamic_cast<CGameMirror*>(harness->game());
        harness->frames(45);
        return game;
    }
    TSpriteStates& Sprite(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    void Click(const engVector& at) { harness->click(OnScreen(at).x, OnScreen(at).y); }

    std::unique_ptr<MiniGameHarness> harness;
    CGameMirror* game = nullptr;
};

TEST_F(GameMirrorTest, Probe) {
    ASSERT_TRUE(Make());
    printf("emitter %d rect %f %f %f %f\n", game->BeamEmitter(), game->m_rcBeamField.x1, game->m_rcBeamField.y1, game->m_rcBeamField.x2, game->m_rcBeamField.y2);
    Click(set_k_fixture::kMirror);
    for (int i = 0; i < 60 && harness->game(); ++i) {
        printf("%d dir %d pos %f %f last %p done %d\n", i, game->m_nBeamDirection, Sprite(0).position.x, Sprite(0).position.y, (void*)game->m_pLastMirror, game->completeFlag);
        harness->frame();
    }
}

}  // namespace
