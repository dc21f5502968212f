// 500 sprite world objects updated, hover-tested and drawn per frame through the display tree
// (recording device), against a floor that does the same steps for the same objects in one plain
// loop. The objects stand still in a plain "Click" state, the pointer over one of them; they
// belong to no running game, so the interface checks keep that one from lighting up. Both scenes
// run two seconds of frames through the tree first, so that the state's first fade is over and
// every object is quiet (the set-up checks it: the floor does only a quiet object's work).
//
// What both sides do per object and frame:
// - update: the state look-up (the state record and its run-time half for the current index),
//   the test that the frame has nothing to advance (lists, movies, emitters, the state's parts),
//   the effects' quiet test, the swap delay's countdown and the swap's quiet test (the crossfade,
//   movies, group check, fade and slide at rest), the visibility fade's test;
// - draw: the drag, visibility and skip tests, the state look-up, the context (the parent's
//   matrix composed with the object's, the alpha), the over sprite, the hover test (the pointer
//   into the object's space through its inverse world matrix, less the mask offset, the texel
//   region test, the pixel test where the region holds the pointer, then the interface checks: a
//   movie blocking the screen, a modal dialog, the object's running game), the hover level (moved
//   only when off its target), the movie and click-movie tests, the plain sprite drawn through the
//   material with the alpha of the hover level (the over sprite as well while the level is up),
//   the quiet test of the state's media and the static texts' test.
// The tree side does it through root->Update and the display tree's draw: the walks, the virtual
// calls, the objects' own general branches, a look-up cache, the pointer asked per object. The
// floor asks the pointer once a frame and writes each step out for this scene's objects. Both ask
// for the next object's leading cache lines while an object runs. The
// set-up checks once that both sides record the same frame, draw call for draw call and vertex
// for vertex.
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
#include "gui/GuiManager.h"
#include "world/MovieManager.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObjectLinks.h"

namespace {

constexpr int kSpriteObjects = 500;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 120;

// A level times an alpha over 255 as a byte, rounded half up and clamped, as the objects draw it.
uint8_t ByteOfLevel(float level, float alpha) {
    const float value = alpha == 255.0f ? level : level * alpha / 255.0f;
    if (!(value > 0.0f)) return 0;
    return value >= 255.0f ? 255 : static_cast<uint8_t>(value + 0.5f);
}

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
        top.material = &material;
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
        for (int f = 0; f < kSettleFrames; ++f) TreeFrame();
        device->draws.clear();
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
        root->Update(kFrame);
        engine->Gfx_BeginScene();
        CRenderContext ctx = top;
        root->RenderWithMaterial(&ctx);
        engine->Gfx_EndScene();
    }

    // The object's current state and its run-time half.
    static CWorldObject::StateView StateOf(CSpriteWorldObject* o) {
        const size_t count = o->description->states.size();
        const size_t index = std::min(static_cast<size_t>(o->stateIndex), count - 1);
        return {&o->description->states[index], &o->descRuntime->states[index]};
    }
    // The update of a quiet object: every test says there is nothing to advance. Answers the
    // number of objects that had something.
    int FloorUpdate() {
        int busy = 0;
        for (size_t i = 0; i < objects.size(); ++i) {
            CSpriteWorldObject* o = objects[i];
            PrefetchNextNode(i + 1 < objects.size() ? objects[i + 1] : nullptr);
            const CWorldObject::StateView view = StateOf(o);
            const TStateHidingObjDesc* st = view.st;
            const bool effectsQuiet = (o->effectMode == 0) & (o->ownEmitter == -1) &
                                      (o->requestedSide == o->shownSide) & (o->flipAnimation == -1) &
                                      (o->mouseEmitter == -1) & st->click_sprite_sound.empty() & !st->discord &
                                      st->particle_on_mouse.empty();
            o->swapDelay -= kFrame;
            const engVector target = o->m_bGeneralState ? engVector() : st->swap_sprite_pos_offset;
            const bool swapQuiet = o->swapDelay > 0.0f ||
                                   (!o->swapFrom & !o->swapTo & !o->swapMovie & !o->handedOverMovie &
                                    !o->swapGroupCheckPending & (o->swapAlpha == 0.0f) & (o->swapOffset.x == target.x) &
                                    (o->swapOffset.y == target.y));
            busy += !(o->IsQuietFrame(view) & effectsQuiet & !o->ownedEffect & swapQuiet & (o->visibilityFade == 0));
        }
        return busy;
    }
    bool FloorHovered(CSpriteWorldObject* o, const CWorldObject::StateView& view, const CRenderContext& ctx,
                      const engVector& mouse) {
        if (!o->IsVisible() || !o->hitTest) return false;
        Sprite* hit = view.rt->sprite;
        const engVector local = ctx.m.Inverse().TransformPoint(mouse) - view.st->mask_pos;
        const engVector texel{local.x + hit->hotX + hit->texX, local.y + hit->hotY + hit->texY};
        if (SpriteTexelOutsideRegion(*hit, texel) || !TestSpritePixelHitInRect(hit, texel, 0.0f, 0.1f, false, 0, 0))
            return false;
        return !GetMovieManager().LiveMovieBlocksScreen() && !GetGuiManager().IsModalDialogOpen() &&
               WorldObjectLinks::EntryGameOf(o);
    }
    void FloorDraw() {
        float mx = 0, my = 0;
        engine->Input_GetMousePos(&mx, &my);
        const engVector mouse{mx, my};
        engine->Gfx_BeginScene();
        CRenderContext rootCtx;
        root->PrepareRender(&rootCtx, &top);
        for (size_t i = 0; i < objects.size(); ++i) {
            CSpriteWorldObject* o = objects[i];
            PrefetchNextNode(i + 1 < objects.size() ? objects[i + 1] : nullptr);
            CRenderContext ctx;
            if (!o->PrepareRender(&ctx, &rootCtx) || o->beingDragged || !o->IsVisible() || o->skipDraw) continue;
            const CWorldObject::StateView view = StateOf(o);
            const TStateRuntime* rt = view.rt;
            Sprite* overSprite = rt->overSprite;
            const bool hovered = overSprite && FloorHovered(o, view, ctx, mouse);
            const float target = (hovered && o->active) ? 255.0f : 0.0f;
            if (o->hoverLevel != target) ApproachValueFrame(o->hoverLevel, target, view.st->over_sprite_change_speed);
            if (rt->movie || rt->clickAnim || o->effectMode != 0 || o->swapFrom || o->swapTo || !o->enabled) continue;
            CRenderContext local = ctx;
            local.alpha = ByteOfLevel(255.0f - o->hoverLevel, ctx.alpha);
            material.DrawSprite(rt->sprite, &local);
            if (o->hoverLevel > 0.0f) {
                local.alpha = ByteOfLevel(o->hoverLevel, ctx.alpha);
                material.DrawSprite(overSprite, &local);
            }
            o->previousHoverLevel = o->hoverLevel;
            o->DrawStateMediaOf(&ctx, view);
            benchmark::DoNotOptimize(rt->staticTextsReady && rt->staticTexts.empty());
        }
        engine->Gfx_EndScene();
    }
    void FloorFrame() {
        benchmark::DoNotOptimize(FloorUpdate());
        FloorDraw();
    }

    Engine* engine = nullptr;
    Renderer* renderer = nullptr;
    RecordingDevice* device = nullptr;
    HTEXTURE tex = nullptr;
    std::unique_ptr<Sprite> plain, over;
    THidingObjectDesc desc;
    STDMaterial material;
    CRenderContext top;
    intrusive_ptr<BaseObject> root;
    std::vector<CSpriteWorldObject*> objects;
};

// Every object quiet after the settling, and the same frame drawn by both sides, each on a
// scene of its own.
const char* SpriteFloorFault() {
    std::vector<RecordedDraw> tree;
    {
        SpriteObjectScene scene;
        scene.TreeFrame();
        tree = std::move(scene.device->draws);
    }
    SpriteObjectScene scene;
    if (scene.FloorUpdate() != 0) return "an object is not quiet after the settling";
    scene.FloorDraw();
    if (tree.empty() || !SameRecordedFrames(tree, scene.device->draws)) return "the floor draws another frame";
    return nullptr;
}

void BM_SpriteObjectsThroughTree(benchmark::State& state) {
    SpriteObjectScene scene;
    for (auto _ : state) {
        scene.TreeFrame();
        scene.device->draws.clear();
    }
    state.SetItemsProcessed(state.iterations() * kSpriteObjects);
}
BENCHMARK(BM_SpriteObjectsThroughTree)->Unit(benchmark::kMicrosecond);

void BM_SpriteObjectsFloorSameSteps(benchmark::State& state) {
    static const char* fault = SpriteFloorFault();
    if (fault) return state.SkipWithError(fault);
    SpriteObjectScene scene;
    for (auto _ : state) {
        scene.FloorFrame();
        scene.device->draws.clear();
    }
    state.SetItemsProcessed(state.iterations() * kSpriteObjects);
}
BENCHMARK(BM_SpriteObjectsFloorSameSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
