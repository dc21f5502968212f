// The ground of set G's game tests: the location, the framework and the set registered, a game of
// the set made in a harness of its own and played past its input gate with the pointer away from
// every sprite, its sprites by id, a press of one frame or a click on a piece and the log lines
// naming a fault.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_g/MiniGamesSetG.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameFixture.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"

template <class Game>
class SetGGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetG();
    }
    // The game opens with the pointer at `pointerAtOpen` (design coordinates) when one is given.
    Game* MakeGame(int type, const MiniGameFixture& fixture, std::optional<engVector> pointerAtOpen = std::nullopt) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (pointerAtOpen) harness->input().MoveTo(pointerAtOpen->x, pointerAtOpen->y);
        if (!harness->make(type, fixture)) return nullptr;
        game = dynamic_cast<Game*>(harness->game());
        harness->move(100, 700);
        harness->frames(50);
        return game;
    }
    TSpriteStates& Sprite(int id) { return *game->GetSpriteById(id); }
    // The button goes down over the piece whose corner is the field point for one frame; the pointer
    // then moves away (a frame).
    void PressOn(const engVector& field) {
        const engVector at = set_g_fixture::OnScreen(field);
        PressFrame(*harness, at.x, at.y);
        harness->move(100, 700);
    }
    // A click (down, up: two frames) on the piece whose corner is the field point; the pointer then
    // moves away (a frame).
    void ClickAt(const engVector& field) {
        const engVector at = set_g_fixture::OnScreen(field);
        harness->click(at.x, at.y);
        harness->move(100, 700);
    }
    // The log lines so far that hold the text.
    int LogLinesWith(const std::string& text) const {
        int lines = 0;
        for (const std::string& line : harness->log()) lines += line.find(text) != std::string::npos;
        return lines;
    }

    std::unique_ptr<MiniGameHarness> harness = std::make_unique<MiniGameHarness>();
    Game* game = nullptr;
};
