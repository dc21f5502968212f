// Updating and drawing a display tree of 10,000 nodes, each with a running tween, through the
// recording device, against a flat loop doing the same per-node transform work on an array.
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

// The same per-node work without the tree: move each position along its path, rebuild the local
// matrix, compose it with a parent matrix and write the quad's four corners.
void BM_FlatTransforms(benchmark::State& state) {
    Scene scene;
    std::vector<engVector> from, to;
    for (SpriteNode* n : scene.flat) {
        from.push_back(n->position);
        to.push_back(n->position + engVector{50, 20});
    }
    std::vector<Quad> quads(scene.flat.size());
    Matrix2x3 parent{1, 0, 0, 1, 10, 20};
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 120.0f;
        if (t > 1) t = 0;
        for (size_t i = 0; i < scene.flat.size(); ++i) {
            SpriteNode* n = scene.flat[i];
            n->SetPositionV(from[i] + (to[i] - from[i]) * t);
            n->UpdateLocalMatrix();
            Matrix2x3 m = Matrix2x3::Multiply(n->localMatrix, parent);
            const engVector corners[4] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
            for (int k = 0; k < 4; ++k) {
                engVector p = m.TransformPoint(corners[k]);
                quads[i].v[k].x = p.x;
                quads[i].v[k].y = p.y;
            }
        }
        benchmark::DoNotOptimize(quads.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.flat.size()));
}
BENCHMARK(BM_FlatTransforms)->Unit(benchmark::kMicrosecond);

}  // namespace
