// The ground the tests of set E share: the registrations, one game of a type made from a fixture in a
// harness of its own (the pointer parked away from the field), whether it has ended, and the number
// of log lines that hold a text.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_e/MiniGamesSetE.h"
#include "tests/minigames/harness/MiniGameFixture.h"
#include "tests/minigames/harness/MiniGameHarness.h"

template <class Game>
class SetEGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetE();
    }

    // The game of the type in a new harness, the pointer at (100, 700); null when none is made.
    Game* MakeGame(int type, const MiniGameFixture& fixture, uint32_t seed = 1) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>(seed);
        if (!harness->make(type, fixture)) return nullptr;
        game = dynamic_cast<Game*>(harness->game());
        harness->move(100, 700);
        return game;
    }
    // Frames until the game's input gate is open (at most 80).
    void UntilGateOpen() {
        for (int i = 0; i < 80 && game && !game->InputGateOpen(); ++i) harness->frame();
    }
    bool Completed() { return harness->game() != game || game->completeFlag; }
    int LogLinesWith(const std::string& text) const {
        int lines = 0;
        for (const std::string& line : harness->log()) lines += line.find(text) != std::string::npos;
        return lines;
    }

    std::unique_ptr<MiniGameHarness> harness = std::make_unique<MiniGameHarness>();
    Game* game = nullptr;
};
