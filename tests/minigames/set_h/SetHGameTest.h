// The test base of set H's games: the location, the framework and the set registered, a game of
// one type made in a harness of its own and played past its input gate, and the frames until its
// motion (a state value) has ended.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/MediaServices.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_h/MiniGamesSetH.h"
#include "minigames/shared/TemplateBodies.h"
#include "tests/minigames/harness/MiniGameFixture.h"
#include "tests/minigames/harness/MiniGameHarness.h"

template <class Game, int Type>
class SetHGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetH();
    }

    // A fresh harness with the game of the fixture; `frames` run first (50: past the 700 ms gate).
    Game* MakeGame(const MiniGameFixture& fixture, int frames = 50) { return MakeOfType(Type, fixture, frames); }
    // The same with the game of another type.
    Game* MakeOfType(int type, const MiniGameFixture& fixture, int frames = 50) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(type, fixture)) return nullptr;
        game = dynamic_cast<Game*>(harness->game());
        harness->frames(frames);
        return game;
    }
    TSpriteStates& Sprite(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    // Frames while the game's state is `moving`; false when the flow closed the game or it still
    // moves after `cap` frames.
    bool RunWhileState(int moving, int cap = 200) {
        for (int i = 0; i < cap; ++i) {
            if (harness->game() != game) return false;
            if (game->m_iState != moving) return true;
            harness->frames(1);
        }
        return false;
    }
    // The completion flag, or the game already closed by the flow after it.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness = std::make_unique<MiniGameHarness>();
    Game* game = nullptr;
};

// A movie that never ends and marks where it is drawn with a dark 4 x 4 square, to find the
// movie's place and its turn among a game's draws.
class SetHMarkingMovie : public IMoviePlayer {
public:
    void Reset(bool) override {}
    void Update(float) override {}
    void RenderWithContext(const CRenderContext*) override {}
    bool IsFinished() override { return false; }
    void SetInUse(bool) override {}
    void RenderAt(const engVector& position, const float*) override { DrawDarkRect(position.x, position.y, 4, 4, 255); }
};
