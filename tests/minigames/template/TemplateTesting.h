// What the template base's tests share: a small game on the base whose hooks a test switches, its
// description file of coloured squares, and the alphas a draw gave each picture.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/GameClassSets.h"
#include "core/CoreEngine.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "game/minigames/TemplateMiniGame.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"

namespace template_testing {

// Solved when every sprite is finished; accepts the sprites in `accepted`; keeps one sprite active
// when asked; answers its saved state as set.
class TestTemplateGame : public CTemplateMiniGame {
public:
    bool IsSolved() override {
        for (const TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.m_nLook != kLookFinished) return false;
        return true;
    }
    bool IsSpriteAccepted(int index) override { return accepted.count(index) > 0; }
    bool HasSingleActiveSprite() override { return single; }
    void OnSpritePressed(int index) override { pressed.push_back(index); }
    std::optional<std::string> SaveState() override {
        savedDelta = GetCoreEngine() ? GetCoreEngine()->Timer_GetDelta(0) : -1.0f;
        return state;
    }
    bool LoadState(const char* text) override { return text && *text; }

    std::set<int> accepted;
    bool single = false;
    std::vector<int> pressed;
    std::optional<std::string> state;
    float savedDelta = -1.0f;
};

inline const char* const kDescriptionPath = "data/Maps/harness/Subs/template.xml";

// One sprite of the description: its id, place, "need_position", "min_length", "visible" and the
// names of its "States" and "States_Over" lists.
struct SpriteLine {
    int id = 0;
    float x = 0, y = 0;
    float needX = 0, needY = 0, minLength = 0;
    bool visible = true;
    std::vector<std::string> states = {"spt_sq_a"};
    std::vector<std::string> over = {};
};

inline std::string NameList(const char* tag, const std::vector<std::string>& names) {
    std::string text = std::string("<") + tag + " size=\"" + std::to_string(names.size()) + "\">";
    for (const std::string& name : names) text += "<action>" + name + "</action>";
    return text + "</" + tag + ">";
}

inline std::string Point(const char* tag, float x, float y) {
    return std::string("<") + tag + "><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) + "</y></" + tag + ">";
}

// A description of the sprites at field origin (100, 50); `extra` adds elements of its own.
inline std::string Description(const std::vector<SpriteLine>& sprites, const std::string& extra = "") {
    std::string text = "<TWordsDesc><Puzzle><field_data>" + Point("position", 100, 50) + "</field_data></Puzzle>" +
                       "<Sprites_Desc_States size=\"" + std::to_string(sprites.size()) + "\">";
    for (const SpriteLine& s : sprites)
        text += "<sprite>" + NameList("States", s.states) + NameList("States_Over", s.over) + "<id>" +
                std::to_string(s.id) + "</id>" + Point("position", s.x, s.y) +
                Point("need_position", s.needX, s.needY) + "<min_length>" + std::to_string(s.minLength) +
                "</min_length><visible>" + (s.visible ? "1" : "0") + "</visible><particle_fx>fx_done</particle_fx>" +
                "</sprite>";
    return text + "</Sprites_Desc_States>" + extra + "</TWordsDesc>";
}

// The object game's fixture with the squares the descriptions name (32 x 32 each) and the file.
inline MiniGameFixture WithDescription(const std::string& description) {
    MiniGameFixture f = template_fixture::ObjectGame("");
    f.Sprite("spt_sq_a", 32, 32, 0xFF2040C0).Sprite("spt_sq_b", 32, 32, 0xFF20C040).Sprite("spt_sq_c", 32, 32,
                                                                                          0xFFC04020);
    f.File(kDescriptionPath, description);
    return f;
}

// The alpha of every quad drawn with the picture's texture, in drawing order.
inline std::vector<int> AlphasOf(const std::vector<RecordedDraw>& draws, Sprite* picture) {
    std::vector<int> alphas;
    if (!picture) return alphas;
    for (const RecordedDraw& draw : draws) {
        if (draw.call.handle != picture->quad.tex) continue;
        for (size_t v = 0; v + 3 < draw.vertices.size(); v += 4)
            alphas.push_back(static_cast<int>(draw.vertices[v].col >> 24));
    }
    return alphas;
}

// The order in which the pictures' textures were first drawn (indices into `pictures`).
inline std::vector<int> DrawOrder(const std::vector<RecordedDraw>& draws, const std::vector<Sprite*>& pictures) {
    std::vector<int> order;
    for (const RecordedDraw& draw : draws)
        for (size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i] && draw.call.handle == pictures[i]->quad.tex)
                for (size_t v = 0; v + 3 < draw.vertices.size(); v += 4) order.push_back(static_cast<int>(i));
    return order;
}

// The harness with the object game running (its location holds the squares), and a test game
// read from the description.
struct TemplateBed {
    explicit TemplateBed(const std::string& description) {
        RegisterGameClassSets();
        harness.make(3000, WithDescription(description));
        harness.frames(2);
        game = std::make_unique<TestTemplateGame>();
        read = game->InitFromDescription(kDescriptionPath);
    }
    TSpriteStates& Sprite(int i) { return game->words.Sprites_Desc_States[static_cast<size_t>(i)]; }
    // The pointer at the middle of sprite i (32 x 32 at the origin plus its place), button as given.
    void PointAt(int i, bool down) {
        harness.input().NextFrame();
        const engVector at = game->m_vFieldOrigin + Sprite(i).position;
        harness.input().MoveTo(at.x + 16, at.y + 16);
        harness.input().Hold(1, down);
    }
    void PointAway(bool down) {
        harness.input().NextFrame();
        harness.input().MoveTo(5, 5);
        harness.input().Hold(1, down);
    }
    ::Sprite* Picture(const char* name) { return game->GetResourceSprite(name); }
    // What the game's render draws on its own.
    std::vector<RecordedDraw> Draw() {
        return harness.drawn([this] { game->Render(); });
    }
    MiniGameHarness harness;
    std::unique_ptr<TestTemplateGame> game;
    bool read = false;
};


}  // namespace template_testing
