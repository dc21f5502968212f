// The hint button's availability question on a location of 300 sprite objects whose exits lead to
// 20 games with scene files of 30 objects each (nothing to hint anywhere, so every game is read and
// asked): the first question with the scene file cache emptied, and the question with the files
// cached; against one frame of the same location (its update, its interface and the scene drawn
// through the display tree on the recording device).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "core/BaseObject.h"
#include "core/CoreEngine.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/Material.h"
#include "engine/system/Engine_Impl.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/RegistryWorldQueries.h"
#include "game/HintSearch.h"
#include "game/PlayLocationHost.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Each benchmark call builds its own HintLocation, which writes the scene files, fills the
// registry with objects and descriptions and points the game's globals at its own members. The
// timed loops then ask the game whether a hint is available, or run one frame of the same
// location. Because the globals point into the HintLocation, two of them must not be alive at
// once, and its destructor has to take those pointers back before the members go.
constexpr int kHintObjects = 300;
constexpr int kHintGames = 20;
constexpr int kSceneObjects = 30;
constexpr const char* kSceneFolder = "bench_hint_scenes";

struct HintBenchWorld : NeutralWorldQueries {
    CWorldObject* ObjectAtPoint(float x, float y, CBaseGame*, int) override {
        // The cast gives null both for a miss and for a picked object that is no world object.
        return dynamic_cast<CWorldObject*>(stage->PickAt(engVector{x, y}));
    }
    CBaseGame* MainGame() override { return main; }
    // Borrowed from HintLocation, which holds the owning references to the stage and the game.
    BaseObject* stage = nullptr;
    CBaseGame* main = nullptr;
};

struct HintBenchHost : PanelFreeLocationHost {
    // A pointer at rest at 205, 205 is just past the position 200, 200 of object 84 (column 4, row
    // 4), which is 32 wide and high.
    void PointerPosition(float* x, float* y) override { *x = *y = 205.0f; }
    bool KeyHeld(int) override { return false; }
    bool KeyWentDown(int) override { return false; }
    bool KeyWentUp(int) override { return false; }
    bool SavedSceneTexts(int, std::string*, std::string*) override { return false; }
};

struct HintLocation {
    HintLocation() {
        engine = StartBenchEngine(&renderer, &device);
        tex = engine->Texture_Create(32, 32);
        sprite = std::make_unique<Sprite>(tex, 0, 0, 32, 32);
        stage = new BaseObject();
        game = std::make_unique<CFindObject>();
        BuildLevel();
        // BuildLevel has to run first, as Games is empty until then and has no element 0 to point
        // at.
        game->SetDescription(&sub.Games[0]);
        world.stage = stage.get();
        world.main = game.get();
        SetGameWorldQueries(&world);
        SetLocationHost(&host);
        GameEntry* entry = GetWorldObjectRegistry().RegisterGame(0, 0, 1024, 768, game.get());
        // Sized once before the loop, because the objects are given the addresses of elements and
        // a growing vector would move them.
        descs.resize(kHintObjects);
        for (int i = 0; i < kHintObjects; ++i) {
            THidingObjectDesc& d = descs[static_cast<size_t>(i)];
            // The first 20 objects carry the names the exits look for in clk_object: object 0 is
            // exit_1 and object 19 is exit_20, while object 20 is plain object_20.
            d.name = d.type = i < kHintGames ? "exit_" + std::to_string(i + 1) : "object_" + std::to_string(i);
            d.states.resize(2);
            d.states[0].mode = "Wait";
            auto* o = new CSpriteWorldObject(game.get());
            o->InitFromDescription(&d);
            // The description names no sprite, so one is set by hand in the runtime's state 0. The
            // 300 objects share it and HintLocation owns it.
            o->GetDescRuntime()->states[0].sprite = sprite.get();
            // Twenty to a row, 50 apart: object 47 lands at 350, 100, and the last, 299, at 950,
            // 700, still inside the 1024 by 768 game area.
            o->SetPosition(static_cast<float>(i % 20) * 50, static_cast<float>(i / 20) * 50);
            o->SetSize(32, 32);
            stage->AddChild(o);
            entry->objects.push_back(WorldObjectRef(o));
        }
        // Init comes last, when the description, the globals and the registered objects are in
        // place.
        game->Init();
    }
    // The own game 0 with an exit to each of the 20 games, each with its scene file of objects
    // whose descriptions wait.
    void BuildLevel() {
        std::filesystem::create_directories(kSceneFolder);
        location.Location.resize(1);
        sub.Games.reserve(kHintGames + 1);
        TGame own;
        own.n = 0;
        for (int g = 1; g <= kHintGames; ++g) {
            TSubGameDesc exit;
            exit.clk_object = "exit_" + std::to_string(g);
            exit.game = g;
            own.subgames.push_back(exit);
        }
        // The own game goes in first to sit at index 0, which the constructor takes; game g then
        // lands at index g.
        sub.Games.push_back(own);
        for (int g = 1; g <= kHintGames; ++g) {
            TGame game;
            game.n = g;
            game.path = std::string(kSceneFolder) + "/scene_" + std::to_string(g) + ".xml";
            std::ofstream file(game.path);
            file << "<Scene><fields size='1'><field><objects size='" << kSceneObjects << "'>";
            // The names repeat from file to file, so the 30 descriptions registered below serve
            // the objects of all 20 scenes. State 0 is the one whose mode is Wait.
            for (int o = 0; o < kSceneObjects; ++o)
                file << "<object><name>scene_object_" << o << "</name><current_state>0</current_state></object>";
            file << "</objects></field></fields></Scene>";
            sub.Games.push_back(game);
        }
        // A copy, taken once the list of games is complete. The globals see this copy while the
        // game's description points into sub, so a later change to one would not reach the other.
        location.Location[0] = sub;
        g_pCurrentSubLocation = &location.Location[0];
        g_pLoadedLocation = &location;
        CWorldObjectRegistry& registry = GetWorldObjectRegistry();
        for (int o = 0; o < kSceneObjects; ++o) {
            auto entry = std::make_shared<WorldObjectDescEntry>();
            entry->description = std::make_unique<THidingObjectDesc>();
            entry->description->name = entry->description->type = "scene_object_" + std::to_string(o);
            entry->description->states.resize(2);
            entry->description->states[0].mode = "Wait";
            // emplace keeps an entry already under that name, so the destructor must clear the map
            // for the next HintLocation to get its own descriptions in.
            registry.descriptionsByName.emplace(entry->description->name, entry);
        }
    }
    ~HintLocation() {
        // The game and the stage reference are dropped before the registry is emptied, while the
        // engine, the sprite and the descriptions still exist.
        game.reset();
        stage = nullptr;
        GetWorldObjectRegistry().ReleaseAll();
        GetWorldObjectRegistry().ReleaseLocationData();
        GetWorldObjectRegistry().descriptionsByName.clear();
        // These two point into the location member and would dangle once it is destroyed.
        g_pCurrentSubLocation = nullptr;
        g_pLoadedLocation = nullptr;
        ClearGameSceneFileCache();
        std::filesystem::remove_all(kSceneFolder);
        SetGameWorldQueries(nullptr);
        SetLocationHost(nullptr);
        SetCoreEngine(nullptr);
        // The sprite was made on the texture and the texture belongs to the engine, so they go in
        // that order.
        sprite.reset();
        engine->Texture_Free(tex);
        engine->Release();
    }
    void DrawScene() {
        engine->Gfx_BeginScene();
        CRenderContext ctx;
        ctx.material = &material;
        stage->RenderWithMaterial(&ctx);
        engine->Gfx_EndScene();
        // Keeps the recorded draws of one frame from piling up over the run.
        device->draws.clear();
    }

    Engine* engine = nullptr;
    Renderer* renderer = nullptr;
    RecordingDevice* device = nullptr;
    HTEXTURE tex = 0;
    std::unique_ptr<Sprite> sprite;
    STDMaterial material;
    intrusive_ptr<BaseObject> stage;
    HintBenchWorld world;
    HintBenchHost host;
    TLocation location;
    TSubLocation sub;
    std::vector<THidingObjectDesc> descs;
    std::unique_ptr<CFindObject> game;
};

void BM_HintAvailableFirstCall(benchmark::State& state) {
    HintLocation scene;
    for (auto _ : state) {
        // Emptying the cache is inside the timing, so the figure holds that cost as well as
        // reading the 20 files again.
        ClearGameSceneFileCache();
        benchmark::DoNotOptimize(scene.game->IsHintAvailable());
    }
}
BENCHMARK(BM_HintAvailableFirstCall)->Unit(benchmark::kMicrosecond);

void BM_HintAvailableCached(benchmark::State& state) {
    HintLocation scene;
    // An untimed first question fills the scene file cache, so the loop measures answers from
    // cached files.
    scene.game->IsHintAvailable();
    for (auto _ : state) benchmark::DoNotOptimize(scene.game->IsHintAvailable());
}
BENCHMARK(BM_HintAvailableCached)->Unit(benchmark::kMicrosecond);

void BM_HintLocationFrameBaseline(benchmark::State& state) {
    // Built outside the loop, so the set-up is not timed, though it is repeated whenever the
    // library calls the function again with another iteration count.
    HintLocation scene;
    for (auto _ : state) {
        scene.game->Update(1.0f / 60.0f);
        scene.game->RenderInterface();
        scene.DrawScene();
    }
}
BENCHMARK(BM_HintLocationFrameBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
