// A probe template game of the sets' base, played by the harness in the place of the object game's
// class with a fixture written from a description: it counts the steps its gate lets through,
// drives the hint button, and answers its solved test from a flag a test sets.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "flow/GameFactory.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/SetTemplateGame.h"
#include "minigames/shared/TemplateBodies.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"

namespace template_probe {

constexpr int kProbeType = 3000;  // the object game's row; its class is put back after each test

class TemplateProbeGame : public SetTemplateGame {
public:
    bool InitFromDescription(const std::string& text) override { return InitFromDescriptionAndStamp(*this, text); }
    void Update(float) override {
        if (InputAllowed(gateMs)) ++steps;
        StepHintButton();
    }
    void Render() override { RenderSpriteImages(*this); }
    void Reset() override { ++resets; }
    // A test may fix the answers of the solved test and the restore (-1: the base's).
    bool IsSolved() override { return solvedAnswer < 0 ? SetTemplateGame::IsSolved() : solvedAnswer == 1; }
    bool LoadState(const char* text) override {
        return loadAnswer < 0 ? SetTemplateGame::LoadState(text) : loadAnswer == 1;
    }
    int solvedAnswer = -1;
    int loadAnswer = -1;
    uint32_t gateMs = kInputGateMs;
    int steps = 0;
    int resets = 0;
};

// One sprite of a description: id, "mutex", place, picture names.
inline TSpriteStates SpriteOf(int id, int mutex, engVector position, std::vector<std::string> states = {"spt_a"}) {
    TSpriteStates sprite;
    sprite.id = id;
    sprite.mutex = mutex;
    sprite.position = position;
    sprite.States = std::move(states);
    return sprite;
}

// A description at the field origin (300, 200) holding the sprites.
inline TWordsDesc DescriptionOf(std::vector<TSpriteStates> sprites) {
    TWordsDesc description;
    description.Puzzle.field_data.position = {300, 200};
    description.Sprites_Desc_States = std::move(sprites);
    return description;
}

class TemplateProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterGameClassOf<TemplateProbeGame>(FindGameTypeRow(kProbeType)->className);
    }
    void TearDown() override { RegisterTemplateMiniGames(); }
    TemplateProbeGame* Make(MiniGameHarness& harness, const MiniGameFixture& fixture) {
        if (!harness.make(kProbeType, fixture)) return nullptr;
        return dynamic_cast<TemplateProbeGame*>(harness.game());
    }
    TemplateProbeGame* Make(MiniGameHarness& harness, const TWordsDesc& description,
                    const std::map<std::string, MiniGameFixture::Picture>& pictures = {}) {
        return Make(harness, template_fixture::Describe(description, pictures));
    }
};

inline long CountLines(const std::vector<std::string>& log, const std::string& part) {
    return std::count_if(log.begin(), log.end(),
                         [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

}  // namespace template_probe
