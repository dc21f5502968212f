// Updating and drawing a display tree of 10,000 nodes, each with a running tween, through the
// recording device, against a flat loop doing the same per-node work on an array in draw order.
//
// Both sides, per node and per frame: advance the node's tween (eased yoyo, tween bookkeeping, the
// position set through the node's accessor), rebuild the local matrix and compose it with the
// parent's (PrepareRender, alpha included), and draw the node's sprite through the material (UVs
// from the texture size, colour with the alpha, the quad submitted to the renderer).
// The tree side reaches the nodes by the display tree's own walks (Update and RenderWithMaterial:
// recursion, child links, z-order tests); the flat side by an array of nodes with their parent's
// index, so the difference is the cost of the walk.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchEngine.h"
#include "core/BaseObject.h"
#include "core/CoreEngine.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/Material.h"
#include "engine/system/Engine_Impl.h"

namespace {

constexpr int kGroups = 100;
constexpr int kLeaves = 99;  // 1 root + 100 groups + 9,900 leaves = 10,001 nodes

struct SpriteNode : BaseObject {
    explicit SpriteNode(HTEXTURE tex) : sprite(tex, 0, 0, 8, 8) {}
    void DrawSelf(const CRenderContext* ctx) override { ctx->material->DrawSprite(&sprite, ctx); }
    Sprite sprite;
};

struct Scene {
    Scene() {
        engine = StartBenchEngine(&renderer, &device);
        tex = engine->Texture_Create(8, 8);
        root = new SpriteNode(tex);
        for (int g = 0; g < kGroups; ++g) {
            auto* group = Make(static_cast<float>(g % 10) * 100, static_cast<float>(g / 10) * 70);
            root->AddChild(group);
            for (int l = 0; l < kLeaves; ++l) group->AddChild(Make(static_cast<float>(l % 10) * 9, static_cast<float>(l / 10) * 7));
        }
    }
    ~Scene() {
        root = nullptr;
        SetCoreEngine(nullptr);
        engine->Texture_Free(tex);
        engine->Release();
    }
    SpriteNode* Make(float x, float y) {
        auto* n = new SpriteNode(tex);
        n->SetPosition(x, y);
        n->SetSize(8, 8);
        auto* t = new PositionTween(engVector{x + 50, y + 20});
        t->Setup(2000, 0, true, 0, 19);  // endless yoyo, ease_outSin
        n->AddTween(t);
        flat.push_back(n);
        return n;
    }
    void Frame() {
        root->Update(1.0f / 60.0f);
        engine->Gfx_BeginScene();
        CRenderContext ctx;
        ctx.material = &material;
        root->RenderWithMaterial(&ctx);
        engine->Gfx_EndScene();
        device->draws.clear();
    }

    Engine* engine = nullptr;
    Renderer* renderer = nullptr;
    RecordingDevice* device = nullptr;
    HTEXTURE tex = nullptr;
    STDMaterial material;
    intrusive_ptr<SpriteNode> root;
    std::vector<SpriteNode*> flat;
};

void BM_TreeUpdateAndDraw(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.Frame();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.flat.size()));
}
BENCHMARK(BM_TreeUpdateAndDraw)->Unit(benchmark::kMicrosecond);

// The same per-node work without the tree walk: the nodes in draw order (a parent before its
// children), each with the index of its parent's context.
void BM_FlatSameWork(benchmark::State& state) {
    Scene scene;
    std::vector<SpriteNode*> nodes{scene.root.get()};
    std::vector<size_t> parentOf{0};
    for (intrusive_ptr<BaseObject> g = scene.root->GetFirstChild(); g; g = g->next) {
        const size_t groupIndex = nodes.size();
        nodes.push_back(static_cast<SpriteNode*>(g.get()));
        parentOf.push_back(0);
        for (intrusive_ptr<BaseObject> l = g->GetFirstChild(); l; l = l->next) {
            nodes.push_back(static_cast<SpriteNode*>(l.get()));
            parentOf.push_back(groupIndex);
        }
    }
    std::vector<CRenderContext> contexts(nodes.size());
    CRenderContext top;
    top.material = &scene.material;
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        for (SpriteNode* n : nodes) n->UpdateTweens(dt);
        scene.engine->Gfx_BeginScene();
        for (size_t i = 0; i < nodes.size(); ++i) {
            const CRenderContext* parent = i == 0 ? &top : &contexts[parentOf[i]];
            if (nodes[i]->PrepareRender(&contexts[i], parent)) nodes[i]->DrawSelf(&contexts[i]);
        }
        scene.engine->Gfx_EndScene();
        scene.device->draws.clear();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.flat.size()));
}
BENCHMARK(BM_FlatSameWork)->Unit(benchmark::kMicrosecond);

}  // namespace
