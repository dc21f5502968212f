// The frame of the set K games' own tests: a game of one type made from its fixture in a harness of
// its own and played past its input gate, its sprites, clicks on them and its state text read raw.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/MiniGameRecords.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_k/MiniGamesSetK.h"
#include "tests/minigames/bases/BaseStateTexts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/fixtures/SetKFixtures.h"

template <class Game>
class SetKGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetK();
    }
    // The game past its 700 ms gate (45 frames).
    Game* Make(int type, const MiniGameFixture& fixture, int frames = 45) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(type, fixture)) return nullptr;
        game = dynamic_cast<Game*>(harness->game());
        harness->frames(frames);
        return game;
    }
    TSpriteStates& Sprite(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    void Click(const engVector& at) { harness->click(set_k_fixture::OnScreen(at).x, set_k_fixture::OnScreen(at).y); }
    // The game's state text as one raw line of its root.
    std::string State() { return RawStateText(game->SaveState().value_or("")); }
    // Save, restore in a fresh location and save again: both state texts (text 3) must agree.
    void ExpectRestoredStateSavesAlike() {
        const MiniGameTexts saved = harness->save();
        ASSERT_TRUE(harness->restore(saved));
        game = dynamic_cast<Game*>(harness->game());
        ASSERT_TRUE(game);
        harness->frame();
        EXPECT_EQ(harness->save().texts[2], saved.texts[2]);
    }

    std::unique_ptr<MiniGameHarness> harness;
    Game* game = nullptr;
};
