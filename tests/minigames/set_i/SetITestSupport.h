// What the tests of set I share: a harness making one of the set's games from its fixture, past its
// input wait with the pointer away from the field, a state text in one line, a press and a release
// of the left button stepped on the game alone, and the pictures drawn in the last frame.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_i/MiniGamesSetI.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetIButtonFixtures.h"
#include "tests/minigames/harness/StateTexts.h"

namespace set_i_test {

constexpr int kLeft = 1;

inline void RegisterSetI() {
    RegisterFindObjectGame();
    RegisterMiniGameFramework();
    RegisterTemplateMiniGames();
    RegisterMiniGamesSetI();
}

inline std::string IntsText(const std::vector<int>& values) {
    if (values.empty()) return "<Serialize><int_array size=\"0\"/></Serialize>";
    std::string text = "<Serialize><int_array size=\"" + std::to_string(values.size()) + "\">";
    for (int value : values) text += "<param>" + std::to_string(value) + "</param>";
    return text + "</int_array></Serialize>";
}

// The log lines that hold both parts.
inline long LogLinesWith(const MiniGameHarness& harness, const std::string& a, const std::string& b) {
    const std::vector<std::string> log = harness.log();
    return std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
    });
}

// An "eng_vec_array" state text of whole numbers, as the writer gives it.
inline std::string VectorsText(const std::vector<engVector>& values) {
    std::string text = "<Serialize><eng_vec_array size=\"" + std::to_string(values.size()) + "\">";
    for (const engVector& v : values) {
        const std::string x = std::to_string(static_cast<int>(v.x)), y = std::to_string(static_cast<int>(v.y));
        text += "<eng_vector x=\"" + x + "\" y=\"" + y + "\"><x>" + x + "</x><y>" + y + "</y></eng_vector>";
    }
    return text + "</eng_vec_array></Serialize>";
}

// The game of the type made from the fixture in a harness of its own.
template <class Game>
struct SetIGame {
    std::unique_ptr<MiniGameHarness> harness;
    Game* game = nullptr;

    Game* Make(int type, const MiniGameFixture& fixture, int frames = 50) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(type, fixture)) return nullptr;
        game = dynamic_cast<Game*>(harness->game());
        harness->move(100, 700);
        harness->frames(frames);
        return game;
    }
    TSpriteStates& Sprite(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    void ClickOn(const engVector& field) {
        const engVector at = set_i_fixture::OnScreen(field);
        harness->click(at.x, at.y);
    }
    // The game alone stepped with the left button going down (down) or up over the field point.
    void StepWithButton(const engVector& field, bool down) {
        const engVector at = set_i_fixture::OnScreen(field);
        HarnessInput& input = harness->input();
        input.MoveTo(at.x, at.y);
        input.Hold(kLeft, !down);
        input.NextFrame();
        input.Hold(kLeft, down);
        game->Update(MiniGameHarness::kFrame);
        input.Hold(kLeft, false);
        input.NextFrame();
    }
    bool Completed() { return harness->game() != game || game->GetIsComplete(); }
    // The game's own drawing alone, recorded.
    std::vector<RecordedDraw> Drawn() { return harness->drawn([this] { game->Render(); }); }
    // The alpha of every quad the game's drawing gives the named picture, in drawing order.
    std::vector<uint32_t> AlphasOf(const std::string& name) {
        std::vector<uint32_t> alphas;
        ::Sprite* picture = game->GetResourceSprite(name);
        if (!picture) return alphas;
        for (const RecordedDraw& draw : Drawn()) {
            if (draw.call.handle != picture->GetTexture()) continue;
            for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
                float u0 = 1e9f;
                for (size_t i = q; i < q + 4; ++i) u0 = std::min(u0, draw.vertices[i].tx);
                if (std::fabs(u0 - picture->texX / picture->texWidth) > 1e-4f) continue;
                alphas.push_back(draw.vertices[q].col >> 24);
            }
        }
        return alphas;
    }
    // The quads the game's drawing gives the named picture.
    int DrawsOf(const std::string& name) { return static_cast<int>(AlphasOf(name).size()); }
    // A key-down over the field point with the gate started 499, 500 and 501 ms before: only the
    // last is taken (the game's state then reads `taken`, else `waiting`).
    template <class State>
    void ExpectTakenOnlyAfter500Ms(const engVector& field, const State& state, int waiting, int taken) {
        for (const uint32_t since : {499u, 500u, 501u}) {
            game->gateStart = harness->milliseconds() - since;
            StepWithButton(field, true);
            EXPECT_EQ(state(), since > 500 ? taken : waiting) << since << " ms";
        }
    }
};

}  // namespace set_i_test
