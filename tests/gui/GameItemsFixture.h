// What the tests of the game-screen items share: the real control factory, a fake world behind the
// host, sprites of known sizes on separate textures (the overlap test places whole textures), a
// recording movie and particle service whose players finish when the test says, and a loader of a
// small layout of real controls.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "gui/IterateGuiObject.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGuiWorld.h"

namespace gameitems {

struct Player : IMoviePlayer {
    explicit Player(std::string n) : movieName(std::move(n)) {}
    void Reset(bool) override { ++resets; finished = false; }
    void Update(float dt) override { advanced += dt; ++updates; }
    void RenderWithContext(const CRenderContext*) override {}
    bool IsFinished() override { return finished; }
    void SetInUse(bool) override {}
    const std::string& GetMovieName() override { return movieName; }
    void RenderAt(const engVector& at, const float*) override { drawnAt.push_back(at); }
    void PauseLayerSounds() override { ++pauses; }
    void ResumeLayerSounds() override { ++resumes; }
    std::string movieName;
    bool finished = false;
    float advanced = 0;
    int updates = 0, resets = 0, pauses = 0, resumes = 0;
    std::vector<engVector> drawnAt;
};

// Movies and particles: known names only; every player and emitter is counted alive until freed.
struct Media : IMovieService, IParticleService {
    Media() {
        GetMediaServices().movies = this;
        GetMediaServices().particles = this;
    }
    ~Media() override {
        GetMediaServices().movies = nullptr;
        GetMediaServices().particles = nullptr;
    }
    IMoviePlayer* CreateMovie(const std::string& n) override {
        if (!knownMovies.count(n)) return nullptr;
        players.push_back(std::make_unique<Player>(n));
        alivePlayers.insert(players.back().get());
        return players.back().get();
    }
    void DestroyMovie(IMoviePlayer* p) override { EXPECT_EQ(alivePlayers.erase(static_cast<Player*>(p)), 1u) << "freed twice"; }
    void ReleaseLater(IMoviePlayer* p) override { DestroyMovie(p); }
    IMoviePlayer* FindMovie(const std::string&) override { return nullptr; }
    Player* Last(const std::string& n) {
        for (auto it = players.rbegin(); it != players.rend(); ++it)
            if ((*it)->movieName == n) return it->get();
        return nullptr;
    }

    struct Emitter {
        std::string name;
        bool working = false;
        bool alive = true;
        engVector at;
        bool carried = false;  // its live particles went along with the last move
        int renders = 0;
        int stops = 0;
    };
    int CreateEmitter(const std::string& n) override {
        if (!knownEmitters.count(n)) return -1;
        emitters.emplace_back();
        emitters.back().name = n;
        return static_cast<int>(emitters.size()) - 1;
    }
    void StartEmitter(int e) override { emitters.at(size_t(e)).working = true; }
    void SetEmitterLoopMode(int, int) override {}
    void StopEmitter(int e, bool) override {
        emitters.at(size_t(e)).working = false;
        ++emitters.at(size_t(e)).stops;
    }
    void DestroyEmitter(int& e) override {
        if (e < 0) return;
        EXPECT_TRUE(emitters.at(size_t(e)).alive) << "emitter destroyed twice";
        emitters.at(size_t(e)).alive = false;
        e = -1;
    }
    bool IsWorking(int e) override { return e >= 0 && emitters.at(size_t(e)).working; }
    void SetEmitterPosition(int e, float x, float y) override { SetEmitterPosition(e, x, y, false); }
    void SetEmitterPosition(int e, float x, float y, bool carry) override {
        emitters.at(size_t(e)).at = {x, y};
        emitters.at(size_t(e)).carried = carry;
    }
    void RenderEmitter(int e) override { ++emitters.at(size_t(e)).renders; }
    int AliveEmitters() const {
        int n = 0;
        for (const Emitter& e : emitters) n += e.alive;
        return n;
    }

    std::set<std::string> knownMovies, knownEmitters;
    std::vector<std::unique_ptr<Player>> players;
    std::set<Player*> alivePlayers;
    std::vector<Emitter> emitters;
};

}  // namespace gameitems

struct GameItemsFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        GetGuiManager().ResetControlMaker();
        GetEventManager().Clear();
        engine->Timer_SetDelta(0.1f, 0);
        WritePng("w40.png", 40, 20);
        WritePng("w60.png", 60, 20);
        WritePng("item.png", 16, 16);
        WritePng("target.png", 32, 32);
        WritePng("box.png", 100, 50);
        Write("gui.res",
              "Texture tex_w40 { filename = \"w40.png\" }\nSprite spt_w40 { texture = tex_w40 rect = 0, 0, 40, 20 }\n"
              "Texture tex_w60 { filename = \"w60.png\" }\nSprite spt_w60 { texture = tex_w60 rect = 0, 0, 60, 20 }\n"
              "Texture tex_item { filename = \"item.png\" }\nSprite spt_item { texture = tex_item rect = 0, 0, 16, 16 }\n"
              "Texture tex_target { filename = \"target.png\" }\n"
              "Sprite spt_target { texture = tex_target rect = 0, 0, 32, 32 }\n"
              "Texture tex_box { filename = \"box.png\" }\nSprite spt_box { texture = tex_box rect = 0, 0, 100, 50 }\n");
    }
    void TearDown() override {
        DraggedIterateItem() = nullptr;
        worldSprites.reset();
        ResetGuiManagerForTest();
        GetEventManager().Clear();
        GuiFixture::TearDown();
    }
    // Loads the controls as layer 2 and answers the first one.
    CBaseGui* LoadControls(const std::string& ctrls) {
        WriteLayout("items.xml", ctrls);
        EXPECT_TRUE(Load(2, "items.xml"));
        CInterface* layer = Layer(2);
        return layer && !layer->controls.empty() ? layer->controls.front() : nullptr;
    }
    CBaseGui* Control(const char* n) { return GetGuiManager().FindControl(2, n); }
    // The layout's sprite of that name; before any layout, one of the world's own copy of the script.
    Sprite* SpriteNamed(const std::string& n) {
        if (Layer(2) && Layer(2)->resources) return Layer(2)->resources->GetSprite(n);
        if (!worldSprites) worldSprites = std::make_unique<GuiResources>("gui.res");
        return worldSprites->GetSprite(n);
    }
    // A world object whose active sprite is spt_target at the position.
    GuiFakeObject& Target(GuiFakeGame& game, const std::string& objectName, engVector at, size_t states = 2) {
        GuiFakeObject& o = world.AddObject(game, objectName, states);
        o.sprite = SpriteNamed("spt_target");
        o.position = at;
        return o;
    }
    void Mouse(float x, float y, bool down = false, bool up = false) {
        world.mouseX = x;
        world.mouseY = y;
        world.pressed = down;
        world.held = down;
        world.released = up;
    }

    std::unique_ptr<GuiResources> worldSprites;
    FakeGuiWorldHost world;  // installed after the fixture's plain host, so it answers
    gameitems::Media media;
};

// A "ctrl" element of a real control by class name.
inline std::string RealCtrl(const std::string& cls, const std::string& name, const std::string& body) {
    return "<ctrl><class_name>" + cls + "</class_name><name>" + name + "</name>" + body + "</ctrl>";
}
// A "ctrl" element of a real control by type.
inline std::string TypedCtrl(const std::string& type, const std::string& name, const std::string& body) {
    return "<ctrl><type>" + type + "</type><name>" + name + "</name>" + body + "</ctrl>";
}
