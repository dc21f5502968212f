// 500 sprite world objects updated, hover-tested and drawn per frame through the display tree
// (recording device), against drawing the same 500 sprites directly through the material.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchEngine.h"
#include "core/BaseObject.h"
#include "core/CoreEngine.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/Material.h"
#include "engine/system/Engine_Impl.h"
#include "world/SpriteWorldObject.h"

namespace {

constexpr int kSpriteObjects = 500;

struct SpriteObjectScene {
    SpriteObjectScene() {
        engine = StartBenchEngine(&renderer, &device);
        tex = engine->Texture_Create(32, 32);
        plain = std::make_unique<Sprite>(tex, 0, 0, 32, 32);
        over = std::make_unique<Sprite>(tex, 0, 0, 32, 32);
        root = new BaseObject();
        desc.name = "object";
        desc.states.resize(1);
        desc.states[0].mode = "Click";
        for (int i = 0; i < kSpriteObjects; ++i) {
            auto* o = new CSpriteWorldObject(nullptr);
            o->InitFromDescription(&desc);
            o->GetDescRuntime()->states[0].sprite = plain.get();
            o->GetDescRuntime()->states[0].overSprite = over.get();
            o->SetPosition(static_cast<float>(i % 25) * 40, static_cast<float>(i / 25) * 36);
            o->SetSize(32, 32);
            root->AddChild(o);
            objects.push_back(o);
        }
    }
    ~SpriteObjectScene() {
        root = nullptr;
        SetCoreEngine(nullptr);
        plain.reset();
        over.reset();
        engine->Texture_Free(tex);
        engine->Release();
    }
    void TreeFrame() {
        root->Update(1.0f / 60.0f);
        engine->Gfx_BeginScene();
        CRenderContext ctx;
        ctx.material = &material;
        root->RenderWithMaterial(&ctx);
        engine->Gfx_EndScene();
        device->draws.clear();
    }
    void DirectFrame() {
        engine->Gfx_BeginScene();
        CRenderContext ctx;
        ctx.material = &material;
        for (CSpriteWorldObject* o : objects) {
            ctx.m.tx = o->GetX();
            ctx.m.ty = o->GetY();
            material.DrawSprite(plain.get(), &ctx);
        }
        engine->Gfx_EndScene();
        device->draws.clear();
    }

    Engine* engine = nullptr;
    Renderer* renderer = nullptr;
    RecordingDevice* device = nullptr;
    HTEXTURE tex = nullptr;
    std::unique_ptr<Sprite> plain, over;
    THidingObjectDesc desc;
    STDMaterial material;
    intrusive_ptr<BaseObject> root;
    std::vector<CSpriteWorldObject*> objects;
};

void BM_SpriteObjectsThroughTree(benchmark::State& state) {
    SpriteObjectScene scene;
    for (auto _ : state) scene.TreeFrame();
    state.SetItemsProcessed(state.iterations() * kSpriteObjects);
}
BENCHMARK(BM_SpriteObjectsThroughTree)->Unit(benchmark::kMicrosecond);

void BM_SpritesDrawnDirectly(benchmark::State& state) {
    SpriteObjectScene scene;
    for (auto _ : state) scene.DirectFrame();
    state.SetItemsProcessed(state.iterations() * kSpriteObjects);
}
BENCHMARK(BM_SpritesDrawnDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace
