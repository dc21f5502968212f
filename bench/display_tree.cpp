// Updating and drawing a display tree of 10,001 nodes, each with a running tween, through the
// recording device, against a flat loop doing the same per-node work on an array in draw order.
//
// Both sides, per node and per frame: advance the node's tween (eased yoyo, tween bookkeeping, the
// position set through the node's accessor), rebuild the local matrix and compose it with the
// parent's (PrepareRender, alpha included) into a context, and draw the node's sprite through the
// material (UVs from the texture size, colour with the alpha, the quad submitted to the renderer).
// Both keep one context per level of the tree (three), written once per node: the tree's walk on
// its stack, the flat loop in a three-slot array indexed by the node's depth. Both ask for the
// next node's leading cache lines while a node runs (the walk its next sibling, the loop the next
// node of the array).
// The tree side reaches the nodes by the display tree's own walks (Update and RenderWithMaterial:
// recursion, child links, z-order tests, the virtual calls of the walk); the flat side by an array
// of nodes with their depths, so the difference is the cost of the walk. The set-up checks once
// that both sides record the same first frame, draw call for draw call and vertex for vertex.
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
    }

    Engine* engine = nullptr;
    Renderer* renderer = nullptr;
    RecordingDevice* device = nullptr;
    HTEXTURE tex = nullptr;
    STDMaterial material;
    intrusive_ptr<SpriteNode> root;
    std::vector<SpriteNode*> flat;
};

// The nodes in draw order (a parent before its children), each with its depth below the root.
struct FlatOrder {
    explicit FlatOrder(Scene& scene) {
        Add(scene.root.get(), 0);
        top.material = &scene.material;
    }
    void Add(BaseObject* node, int depth) {
        nodes.push_back(static_cast<SpriteNode*>(node));
        depths.push_back(depth);
        for (intrusive_ptr<BaseObject> c = node->GetFirstChild(); c; c = c->next) Add(c.get(), depth + 1);
    }
    void Frame(Scene& scene) {
        const size_t count = nodes.size();
        for (size_t i = 0; i < count; ++i) {
            PrefetchNextNode(i + 1 < count ? nodes[i + 1] : nullptr);
            nodes[i]->UpdateTweens(1.0f / 60.0f);
        }
        scene.engine->Gfx_BeginScene();
        // contexts[d + 1] is the context of the node last reached at depth d; contexts[0] the top.
        CRenderContext contexts[kDepths + 1];
        contexts[0] = top;
        for (size_t i = 0; i < count; ++i) {
            PrefetchNextNode(i + 1 < count ? nodes[i + 1] : nullptr);
            const int d = depths[i];
            if (nodes[i]->PrepareRender(&contexts[d + 1], &contexts[d])) nodes[i]->DrawSelf(&contexts[d + 1]);
        }
        scene.engine->Gfx_EndScene();
    }

    static constexpr int kDepths = 3;  // root, groups, leaves
    std::vector<SpriteNode*> nodes;
    std::vector<int> depths;
    CRenderContext top;
};

// The first frame of each side, each on a scene of its own, as the recording device saw it.
bool BothSidesDrawTheSame() {
    std::vector<RecordedDraw> tree;
    {
        Scene scene;
        scene.Frame();
        tree = std::move(scene.device->draws);
    }
    Scene scene;
    FlatOrder order(scene);
    order.Frame(scene);
    return !tree.empty() && SameRecordedFrames(tree, scene.device->draws);
}

void BM_TreeUpdateAndDraw(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.Frame();
        scene.device->draws.clear();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.flat.size()));
}
BENCHMARK(BM_TreeUpdateAndDraw)->Unit(benchmark::kMicrosecond);

void BM_FlatSameWork(benchmark::State& state) {
    static const bool same = BothSidesDrawTheSame();
    if (!same) return state.SkipWithError("the flat loop draws another frame than the tree");
    Scene scene;
    FlatOrder order(scene);
    if (order.nodes.size() != scene.flat.size() + 1) return state.SkipWithError("the flat order misses nodes");
    for (auto _ : state) {
        order.Frame(scene);
        scene.device->draws.clear();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.flat.size()));
}
BENCHMARK(BM_FlatSameWork)->Unit(benchmark::kMicrosecond);

}  // namespace
