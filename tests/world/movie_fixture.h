// A small world for movie tests: files in a fresh folder, the engine drawing to the recording
// device, a movie manager of the test's own, the game events 24-26 and 40 recorded and a movie
// host that records triggers.
#pragma once
#include <string>
#include <vector>

#include "core/AnimObject.h"
#include "core/CoreEngine.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "tests/media/res_test_fixture.h"
#include "tests/support/NullMovieHost.h"
#include "tests/support/RecordingEvents.h"
#include "world/MovieHost.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "xml/XmlFiles.h"

struct MovieTestHost : NullMovieHost {
    bool HasControlCentre() override { return false; }
    void ShowMiniWindowInterface(bool) override {}
    void FireTrigger(int kind, const std::string& name, const std::string&) override {
        triggers.push_back(std::to_string(kind) + ":" + name);
    }
    void OpenHintDialogByName(const std::string&) override {}
    void SetGameCursor(int) override {}
    bool LeftButtonReleased() override { return released; }
    bool LocationReplay() override { return replay; }
    ISpriteSource* Sprites() override { return &sprites; }
    // The interface's sprites: "btn" (40 x 20) and "btn_over" (50 x 30), over no texture.
    struct NamedSprites : ISpriteSource {
        Sprite* GetSprite(const std::string& name) override {
            if (name == "btn") return &button;
            return name == "btn_over" ? &over : nullptr;
        }
        Sprite button{nullptr, 0, 0, 40, 20}, over{nullptr, 0, 0, 50, 30};
    } sprites;
    std::vector<std::string> triggers;
    bool released = false;
    bool replay = false;
};

struct MovieFixture : ResFixture {
    void SetUp() override {
        ResFixture::SetUp();
        SetCoreEngine(engine);
        SetMovieHost(&host);
        GetMovieGlobals() = MovieGlobals{};
        GetMovieGlobals().clickConsumed = &clickConsumed;
        PlayedMovieNames().clear();
        GameParams() = TGameParams{};
        device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    }
    void TearDown() override {
        manager.DestroyAllMovies();
        GetMovieGlobals() = MovieGlobals{};
        SetMovieHost(nullptr);
        GameParams() = TGameParams{};
        SetCoreEngine(nullptr);
        ResFixture::TearDown();
    }
    // Declares a movie from the inner XML of its "Scene" element.
    void Declare(const std::string& name, const std::string& scene) {
        TTarvexMovie record;
        std::string text = "<Scene>" + scene + "</Scene>";
        ASSERT_TRUE(LoadObjectFromXmlString(record, text.c_str(), "Scene")) << text;
        manager.DeclareMovie(name, record);
    }
    static std::string Point(const char* key, float x, float y) {
        return std::string("<") + key + " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
    }
    static std::string Layers(const std::string& layers) { return "<Layers>" + layers + "</Layers>"; }
    // A layer; one without its own "life_time" lives 9 s.
    static std::string Layer(const std::string& inner) {
        bool timed = inner.find("<life_time>") != std::string::npos;
        return "<Layer>" + inner + (timed ? "" : "<life_time>9</life_time>") + "</Layer>";
    }
    static std::string Action(const std::string& type, float coeff, const std::string& more, float onTime = 0) {
        return "<action><type>" + type + "</type><coeff>" + std::to_string(coeff) + "</coeff><on_time>" +
               std::to_string(onTime) + "</on_time>" + more + "</action>";
    }
    void Steps(CMoviePlayer* p, int n, float dt) {
        for (int i = 0; i < n; ++i) p->Update(dt);
    }
    // Draws the player inside one scene and answers the recorded draws.
    std::vector<RecordedDraw> Draw(CMoviePlayer* p, const engVector* offset = nullptr, const float* scale = nullptr) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        p->Render(offset, scale);
        engine->Gfx_EndScene();
        return device->draws;
    }

    CMovieManager manager;
    MovieTestHost host;
    bool clickConsumed = false;
    RecordingDevice* device = nullptr;
    RecordingEvents events{{24, 25, 26, 40}};
};
