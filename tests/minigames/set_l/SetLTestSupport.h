// What the tests of mini-game set L share: one game of a set-L description in a harness of its own,
// past the input gate, with presses and drags at field points and the pictures drawn last frame.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/engVector.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/bases/MiniGameBases.h"
#include "minigames/set_l/MiniGamesSetL.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetLFixtures.h"

template <class Game>
class SetLGameTest : public ::testing::Test {
protected:
    // Frames that pass the 700 ms input gate.
    static constexpr int kGateFrames = 45;

    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGameBases();
        RegisterMiniGamesSetL();
    }

    // The game made and its first `frames` frames played.
    Game* Make(int type, const TWordsDesc& description, int frames = kGateFrames) {
        return MakeFrom(type, set_l_fixture::Fixture(description), frames);
    }
    // The same from a fixture the test changed (movies, emitters).
    Game* MakeFrom(int type, const MiniGameFixture& fixture, int frames = kGateFrames) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(type, fixture)) return nullptr;
        harness->frames(frames);
        game = dynamic_cast<Game*>(harness->game());
        return game;
    }
    TSpriteStates& Piece(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    // The button held (or not) at a field point for one frame.
    void Press(const engVector& field, bool down) {
        const engVector at = set_l_fixture::OnScreen(field);
        harness->input().MoveTo(at.x, at.y);
        harness->input().Hold(1, down);
        harness->frame();
    }
    // The button held (or not) with the pointer at a screen point, the field origin not added.
    void PressOnScreen(const engVector& screen, bool down) {
        harness->input().MoveTo(screen.x, screen.y);
        harness->input().Hold(1, down);
        harness->frame();
    }
    // Down for a frame at the field point, up the next.
    void Click(const engVector& field) {
        Press(field, true);
        Press(field, false);
    }
    int Count(const std::string& sound) const { return CountSound(*harness, sound); }
    // The log lines that hold `part` and name the game's description file.
    long LogLines(const std::string& part) const {
        const std::vector<std::string> log = harness->log();
        const std::string file = game ? game->DescriptionName() : std::string();
        return std::count_if(log.begin(), log.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos && line.find(file) != std::string::npos;
        });
    }
    // Frames played (at most `frames`) until the completion flag is set or the window has closed,
    // the game gone; false when neither came. The game is not read once it is gone.
    bool SolvedWithin(int frames) {
        for (int frame = 0; frame <= frames; ++frame) {
            if (!harness->game() || game->completeFlag) return true;
            harness->frame();
        }
        return false;
    }
    // A quad of the picture drawn last frame: the screen place of its centre (the hot spot) and the
    // colour of its first corner.
    struct DrawnQuad {
        engVector at;
        uint32_t colour = 0;
    };
    std::vector<DrawnQuad> QuadsOf(Sprite* picture) const {
        std::vector<DrawnQuad> quads;
        if (!picture) return quads;
        for (const RecordedDraw& draw : harness->lastFrameDraws()) {
            if (draw.call.handle != picture->GetTexture()) continue;
            for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
                float u0 = 1e9f, x = 0, y = 0;
                for (size_t i = q; i < q + 4; ++i) {
                    u0 = std::min(u0, draw.vertices[i].tx);
                    x += draw.vertices[i].x / 4;
                    y += draw.vertices[i].y / 4;
                }
                if (std::fabs(u0 - picture->texX / picture->texWidth) > 1e-4f) continue;
                quads.push_back({{x, y}, draw.vertices[q].col});
            }
        }
        return quads;
    }
    // The screen places (field origin added) where the picture was drawn last frame, its hot spot
    // at the centre of its quad; with `seenOnly` the quads drawn at alpha 0 are left out.
    std::vector<engVector> DrawnAt(Sprite* picture, bool seenOnly = false) const {
        std::vector<engVector> places;
        for (const DrawnQuad& quad : QuadsOf(picture))
            if (!seenOnly || (quad.colour >> 24) != 0) places.push_back(quad.at);
        return places;
    }
    bool DrawnNear(Sprite* picture, const engVector& field, float tolerance = 0.6f, bool seenOnly = false) const {
        const engVector at = set_l_fixture::OnScreen(field);
        for (const engVector& place : DrawnAt(picture, seenOnly))
            if (std::fabs(place.x - at.x) <= tolerance && std::fabs(place.y - at.y) <= tolerance) return true;
        return false;
    }
    // The colours of the picture's quads drawn last frame at the field point at an alpha above 0.
    std::vector<uint32_t> ColoursShownNear(Sprite* picture, const engVector& field) const {
        const engVector at = set_l_fixture::OnScreen(field);
        std::vector<uint32_t> colours;
        for (const DrawnQuad& quad : QuadsOf(picture))
            if ((quad.colour >> 24) != 0 && std::fabs(quad.at.x - at.x) <= 0.6f && std::fabs(quad.at.y - at.y) <= 0.6f)
                colours.push_back(quad.colour);
        return colours;
    }
    // Drawn there at an alpha above 0.
    bool ShownNear(Sprite* picture, const engVector& field) const { return DrawnNear(picture, field, 0.6f, true); }
    static Sprite* Image(const TSpriteStates& sprite, int list) {
        const std::vector<Sprite*>& images = sprite.m_vImages[list];
        return images.empty() ? nullptr : images.front();
    }

    std::unique_ptr<MiniGameHarness> harness = std::make_unique<MiniGameHarness>();
    Game* game = nullptr;
};
