// The ground the tests of set E share: the registrations, one game of a type made from a fixture in a
// harness of its own (the pointer parked away from the field), whether it has ended, the number
// of log lines that hold a text, and the quads that show a picture.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_e/MiniGamesSetE.h"
#include "tests/minigames/harness/MiniGameFixture.h"
#include "tests/minigames/harness/MiniGameHarness.h"

// A bitmap font of the digits 0 to 9 (6 x 10 glyphs, 7 apart) added to the fixture's files as
// "data/Maps/harness/<stem>.xml" over a picture of its own; answers the font's path.
inline std::string AddDigitFont(MiniGameFixture& fixture, const std::string& stem) {
    const std::string picture = "data/Maps/harness/" + stem + ".png", path = "data/Maps/harness/" + stem + ".xml";
    fixture.PictureFile(picture, 64, 16, 0xFFFFFFFF);
    std::string chars;
    for (int i = 0; i < 10; ++i)
        chars += "<char id=\"" + std::to_string(48 + i) + "\" x=\"" + std::to_string(6 * i) +
                 "\" y=\"0\" width=\"6\" height=\"10\" xadvance=\"7\" page=\"0\"/>";
    fixture.File(path, "<font><common lineHeight=\"12\" base=\"10\"/><pages><page id=\"0\" file=\"" + picture +
                           "\"/></pages><chars>" + chars + "</chars></font>");
    return path;
}

// The bounding box (left, top, right, bottom) of every quad of the draws.
inline std::vector<std::array<float, 4>> DrawnQuadBoxes(const std::vector<RecordedDraw>& draws) {
    std::vector<std::array<float, 4>> boxes;
    for (const RecordedDraw& draw : draws)
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
            std::array<float, 4> box{1e9f, 1e9f, -1e9f, -1e9f};
            for (size_t i = q; i < q + 4; ++i) {
                box[0] = std::min(box[0], draw.vertices[i].x), box[2] = std::max(box[2], draw.vertices[i].x);
                box[1] = std::min(box[1], draw.vertices[i].y), box[3] = std::max(box[3], draw.vertices[i].y);
            }
            boxes.push_back(box);
        }
    return boxes;
}

// Whether some quad's bounding box is the given one, each side within 0.6.
inline bool HasQuadBox(const std::vector<std::array<float, 4>>& boxes, float left, float top, float right, float bottom) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const std::array<float, 4>& b) {
        return std::fabs(b[0] - left) < 0.6f && std::fabs(b[1] - top) < 0.6f && std::fabs(b[2] - right) < 0.6f &&
               std::fabs(b[3] - bottom) < 0.6f;
    });
}

// The quads of the draws that show the picture: its texture, the corner of its texture rectangle at
// the quad's smallest texture coordinates (pictures sharing a texture told apart so).
inline int QuadsOfPicture(const std::vector<RecordedDraw>& draws, const Sprite* picture) {
    int quads = 0;
    for (const RecordedDraw& draw : draws) {
        if (!picture || draw.call.handle != picture->GetTexture()) continue;
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
            float u = 1e9f, v = 1e9f;
            for (size_t i = q; i < q + 4; ++i) u = std::min(u, draw.vertices[i].tx), v = std::min(v, draw.vertices[i].ty);
            quads += std::fabs(u - picture->texX / picture->texWidth) < 1e-4f &&
                     std::fabs(v - picture->texY / picture->texHeight) < 1e-4f;
        }
    }
    return quads;
}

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
