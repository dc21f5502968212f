// Levers that step indicators (62) on the harness.
#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/Animation.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_k/GameLevers.h"
#include "minigames/set_k/MiniGamesSetK.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetKFixtures.h"
#include "world/AnimationManager.h"

namespace {

using set_k_fixture::OnScreen;
constexpr int kLeversType = 62;

class GameLeversTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetK();
    }
    CGameLevers* Make(const set_k_fixture::Edit& edit = {}) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kLeversType, set_k_fixture::LeversFixture(edit))) return nullptr;
        game = dynamic_cast<CGameLevers*>(harness->game());
        harness->frames(45);
        return game;
    }
    TSpriteStates& Sprite(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    void Click(const engVector& at) { harness->click(OnScreen(at).x, OnScreen(at).y); }

    std::unique_ptr<MiniGameHarness> harness;
    CGameLevers* game = nullptr;
};

TEST_F(GameLeversTest, Probe) {
    ASSERT_TRUE(Make());
    Click(set_k_fixture::kLever1);
    for (int i = 0; i < 150; ++i) {
        Animation* a = game->m_nAnimation == -1 ? nullptr : GetAnimationManager().GetCurrentFrameAnimation(game->m_nAnimation);
        printf("%d mode %d anim %d frame %d/%d img %d vis %d\n", i, game->m_nMode, game->m_nAnimation, a ? a->GetFrame() : -9,
               a ? a->GetFrames() : -9, Sprite(2).m_nImage, Sprite(0).visible);
        harness->frame();
    }
}

}  // namespace
