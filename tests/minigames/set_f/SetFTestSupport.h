// What the tests of set F share: a game of the set made on a harness of its own from a description
// (SetFFixture.h) and played past its input gate, clicks on field points, a piece by its place in
// the list, whether a look was drawn at a field point in the last frame, and the raw saved text.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/MiniGameRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_f/MiniGamesSetF.h"
#include "minigames/set_f/SetFGame.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFFixture.h"

// The text as one line of XML without its declaration ("unparsable" when it does not parse).
inline std::string SetFRaw(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) return "unparsable";
    std::ostringstream out;
    doc.first_child().print(out, "", pugi::format_raw);
    return out.str();
}

inline const char* const kSetFEmptyVectors = "<Serialize><eng_vec_array size=\"0\"/></Serialize>";
// What SavedRaw gives for a game without a state text of its own.
inline const char* const kSetFNoStateText = "none";

template <class Game>
class SetFTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetF();
    }

    // The game made from `description`, past its gate, the pointer away from every sprite.
    Game* Make(int type, const TWordsDesc& description, int frames = 50) {
        return Make(type, set_f_fixture::Fixture(type, description), frames);
    }
    // The same from a fixture made of such a description (with data of its own added).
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
    // A press on the piece whose corner is the field point (down this frame, up the next).
    void Click(const engVector& field) {
        const engVector at = set_f_fixture::OnScreen(field);
        harness->click(at.x, at.y);
        harness->move(100, 700);
    }
    // One frame in which the left button goes down over the piece (released for the next).
    void Press(const engVector& field) {
        const engVector at = set_f_fixture::OnScreen(field);
        PressFrame(*harness, at.x, at.y);
    }
    // A press and its release over the piece (the release games read it in the second frame), the
    // pointer left there: what the release did is seen before any further frame.
    void ReleaseOn(const engVector& field) {
        const engVector at = set_f_fixture::OnScreen(field);
        harness->input().MoveTo(at.x, at.y);
        harness->input().Hold(1, true);
        harness->frame();
        harness->input().Hold(1, false);
        harness->frame();
    }
    bool Closed() { return harness->game() != game; }
    bool Completed() { return Closed() || game->completeFlag; }
    // Whether the sprite's image `image` of its "States" was drawn in the last frame with its corner
    // at the field point (the piece's size from the fixture).
    bool DrawnAt(const TSpriteStates& sprite, size_t image, const engVector& field, float size = set_f_fixture::kPieceSize) {
        const std::vector<::Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (image >= images.size() || !images[image]) return false;
        std::vector<RecordedDraw> draws;
        for (const RecordedDraw& draw : harness->lastFrameDraws())
            if (draw.call.handle == images[image]->GetTexture()) draws.push_back(draw);
        const float left = set_f_fixture::kOriginX + field.x, top = set_f_fixture::kOriginY + field.y;
        return DrawnQuadAt(draws, left, top, left + size, top + size);
    }
    // The look of sprite `i` (whose corner is the field point) after the pointer rested on it, the
    // game was reset and the pointer left it in the next frame: a reset keeps the sprite of the previous
    // frame, so the sprite shows its image 1 again.
    int LookAfterResetAndLeave(size_t i, const engVector& field) {
        const engVector over = set_f_fixture::OnScreen(field);
        harness->move(over.x, over.y);
        harness->frame();
        if (Sprite(i).m_nImage != SetFGame::kImageHover) return -1;
        game->Reset();
        harness->move(100, 700);
        harness->frame();
        return Sprite(i).m_nImage;
    }
    // The positions of sprites first to last, in list order.
    std::vector<engVector> Places(size_t first, size_t last) {
        std::vector<engVector> places;
        for (size_t i = first; i <= last; ++i) places.push_back(Sprite(i).position);
        return places;
    }
    std::string SavedRaw() {
        const std::optional<std::string> text = game->SaveState();
        return text ? SetFRaw(*text) : "none";
    }

    std::unique_ptr<MiniGameHarness> harness = std::make_unique<MiniGameHarness>();
    Game* game = nullptr;
};
