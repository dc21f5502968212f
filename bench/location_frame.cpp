// One frame of a playable location with 300 sprite objects in the registry (the frame update with
// the pointer over the scene, the interface drawing and the scene drawn through the display tree,
// recording device), against the object-under-point pick over the same display tree and the
// drawing of the same objects.
#include <benchmark/benchmark.h>

#include <memory>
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
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/RegistryWorldQueries.h"
#include "game/PlayLocationHost.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kLocationObjects = 300;
// The pointer falls on object 44, in column 4 and row 2, which is placed at (200, 100) and is 32
// wide and high. As 44 % 3 is 2, that object has an empty mode.
constexpr float kPointerX = 205.0f;
constexpr float kPointerY = 110.0f;

// The registry's objects, with the point pick of the registry over the scene's display node.
struct BenchLocationWorld : NeutralWorldQueries {
    // The game and the integer argument are ignored. The result is null both when nothing is hit
    // and when the picked node is not a world object.
    CWorldObject* ObjectAtPoint(float x, float y, CBaseGame*, int) override {
        return dynamic_cast<CWorldObject*>(stage->PickAt(engVector{x, y}));
    }
    CBaseGame* MainGame() override { return main; }
    // Both pointers are borrowed from the scene, which sets them before it publishes this object.
    BaseObject* stage = nullptr;
    CBaseGame* main = nullptr;
};

// The pointer rests over the scene; no button is held.
struct BenchLocationHost : PanelFreeLocationHost {
    void PointerPosition(float* x, float* y) override {
        *x = kPointerX;
        *y = kPointerY;
    }
    bool KeyHeld(int) override { return false; }
    bool KeyWentDown(int) override { return false; }
    bool KeyWentUp(int) override { return false; }
};

// Builds a complete location around one game: every object goes both into the display tree, which
// is picked and drawn, and into the registry entry of the game. The global hooks point at members
// of this scene, so only one scene should exist at a time.
struct LocationScene {
    LocationScene() {
        engine = StartBenchEngine(&renderer, &device);
        tex = engine->Texture_Create(32, 32);
        sprite = std::make_unique<Sprite>(tex, 0, 0, 32, 32);
        stage = new BaseObject();
        game = std::make_unique<CFindObject>();
        desc.n = 0;
        desc.game_type = 0;
        game->SetDescription(&desc);
        world.stage = stage.get();
        world.main = game.get();
        SetGameWorldQueries(&world);
        SetLocationHost(&host);
        GameEntry* entry = GetWorldObjectRegistry().RegisterGame(0, 0, 1024, 768, game.get());
        // Sized once before the loop, so the description addresses passed to the objects stay
        // valid while more are filled in.
        descs.resize(kLocationObjects);
        for (int i = 0; i < kLocationObjects; ++i) {
            THidingObjectDesc& d = descs[static_cast<size_t>(i)];
            d.name = d.type = "object_" + std::to_string(i);
            d.states.resize(2);
            // Every third object, 100 of the 300, gets the Click mode.
            d.states[0].mode = i % 3 == 0 ? "Click" : "";
            auto* o = new CSpriteWorldObject(game.get());
            o->InitFromDescription(&d);
            // All objects share one sprite through a plain pointer, so it has to outlive them.
            o->GetDescRuntime()->states[0].sprite = sprite.get();
            // Twenty columns and fifteen rows, 50 apart: the last object, 299, lands at (950,
            // 700), inside the 1024 by 768 game area.
            o->SetPosition(static_cast<float>(i % 20) * 50, static_cast<float>(i / 20) * 50);
            o->SetSize(32, 32);
            stage->AddChild(o);
            entry->objects.push_back(WorldObjectRef(o));
        }
        // Runs after the registry entry is filled, so the game starts with all its objects
        // present.
        game->Init();
    }
    // The order matters: the game goes first, then the stage and registry let go of the objects,
    // and only then is their sprite destroyed. The texture is freed while the engine still exists,
    // and the engine is released last.
    ~LocationScene() {
        game.reset();
        stage = nullptr;
        GetWorldObjectRegistry().ReleaseAll();
        GetWorldObjectRegistry().ReleaseLocationData();
        SetGameWorldQueries(nullptr);
        SetLocationHost(nullptr);
        SetCoreEngine(nullptr);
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
        // Keeps the recording to one frame, so memory does not grow with the iteration count.
        device->draws.clear();
    }

    Engine* engine = nullptr;
    Renderer* renderer = nullptr;
    RecordingDevice* device = nullptr;
    HTEXTURE tex = 0;
    std::unique_ptr<Sprite> sprite;
    STDMaterial material;
    intrusive_ptr<BaseObject> stage;
    BenchLocationWorld world;
    BenchLocationHost host;
    TGame desc;
    std::vector<THidingObjectDesc> descs;
    std::unique_ptr<CFindObject> game;
};

void BM_LocationFrame(benchmark::State& state) {
    LocationScene scene;
    for (auto _ : state) {
        // A fixed step of a sixtieth of a second makes each frame advance the same game time
        // however long it really took.
        scene.game->Update(1.0f / 60.0f);
        scene.game->RenderInterface();
        scene.DrawScene();
    }
    state.SetItemsProcessed(state.iterations() * kLocationObjects);
}
BENCHMARK(BM_LocationFrame)->Unit(benchmark::kMicrosecond);

void BM_PickAndDrawBaseline(benchmark::State& state) {
    LocationScene scene;
    for (auto _ : state) {
        // The result is handed to the benchmark library so that the compiler cannot drop the pick
        // as unused.
        benchmark::DoNotOptimize(scene.world.ObjectAtPoint(kPointerX, kPointerY, scene.game.get(), 0));
        scene.DrawScene();
    }
    state.SetItemsProcessed(state.iterations() * kLocationObjects);
}
BENCHMARK(BM_PickAndDrawBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace


