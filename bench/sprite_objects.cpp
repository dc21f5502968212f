// 500 sprite world objects updated, hover-tested and drawn per frame through the display tree
// (recording device), against a hand-written loop over the same 500 sprites.
//
// Tree side: the root's Update runs each object's frame update (state look-up, the state's media,
// effects, swap and fades) and the display tree's draw runs each object's DrawSelf (the hover test
// with the pointer's pixel test, the hover level, the plain sprite with its alpha, the over sprite
// while hovered, the state's media, the mouse particle and the static texts).
// Direct side, per sprite: the same pointer test (into the sprite's space, the pixel test at the
// same threshold), the same hover level step, and the plain sprite (and the over sprite while the
// level is up) drawn through the same material at the sprite's place with the same alpha.
#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/BenchEngine.h"
#include "core/BaseObject.h"
#include "core/CoreEngine.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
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
        // An opaque picture, so that the pixel test answers true where the pointer is.
        std::vector<uint32_t> pixels(32 * 32, 0xFFFFFFFFu);
        std::vector<unsigned char> png;
        auto append = [](void* out, void* data, int size) {
            auto* bytes = static_cast<unsigned char*>(data);
            auto* to = static_cast<std::vector<unsigned char>*>(out);
            to->insert(to->end(), bytes, bytes + size);
        };
        stbi_write_png_to_func(append, &png, 32, 32, 4, pixels.data(), 32 * 4);
        tex = engine->Texture_LoadFromMemory(png.data(), static_cast<uint32_t>(png.size()), nullptr, "objects");
        engine->Input_SetMousePos(500, 300);  // over one of the objects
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
        float mx = 0, my = 0;
        engine->Input_GetMousePos(&mx, &my);
        engine->Gfx_BeginScene();
        CRenderContext ctx;
        ctx.material = &material;
        for (size_t i = 0; i < objects.size(); ++i) {
            CSpriteWorldObject* o = objects[i];
            const engVector texel{mx - o->GetX() + plain->hotX + plain->texX, my - o->GetY() + plain->hotY + plain->texY};
            const bool hovered = TestSpritePixelHitInRect(plain.get(), texel, 0.0f, 0.1f, false, 0, 0);
            float& level = hoverLevels[i];
            ApproachValueFrame(level, hovered ? 255.0f : 0.0f, 400.0f);
            ctx.m.tx = o->GetX();
            ctx.m.ty = o->GetY();
            ctx.alpha = static_cast<uint8_t>(255.0f - level);
            material.DrawSprite(plain.get(), &ctx);
            if (level > 0.0f) {
                ctx.alpha = static_cast<uint8_t>(level);
                material.DrawSprite(over.get(), &ctx);
            }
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
    std::vector<float> hoverLevels = std::vector<float>(kSpriteObjects, 0.0f);
};

void BM_SpriteObjectsThroughTree(benchmark::State& state) {
    SpriteObjectScene scene;
    for (auto _ : state) scene.TreeFrame();
    state.SetItemsProcessed(state.iterations() * kSpriteObjects);
}
BENCHMARK(BM_SpriteObjectsThroughTree)->Unit(benchmark::kMicrosecond);

void BM_SpritesHoverTestedAndDrawnDirectly(benchmark::State& state) {
    SpriteObjectScene scene;
    for (auto _ : state) scene.DirectFrame();
    state.SetItemsProcessed(state.iterations() * kSpriteObjects);
}
BENCHMARK(BM_SpritesHoverTestedAndDrawnDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace
