// The material walk drawing a small display tree through the recording device: matrices, alphas,
// clip culling, z order and per-subtree materials.
#include <gtest/gtest.h>

#include "tests/support/RecordingEngine.h"

#include "core/BaseObject.h"
#include "core/CoreEngine.h"
#include "engine/gfx/DistortionMesh.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/Material.h"
#include "engine/system/Engine_Impl.h"

namespace {

// A node that draws one 8x8 sprite of its own texture, so each node is one draw call.
struct SpriteNode : BaseObject {
    explicit SpriteNode(HTEXTURE tex) : sprite(tex, 0, 0, 8, 8) { sprite.SetColor(0x80FFFFFF); }
    void DrawSelf(const CRenderContext* ctx) override { ctx->material->DrawSprite(&sprite, ctx); }
    Sprite* GetCurrentFrameSprite() override { return &sprite; }
    Sprite sprite;
};

struct CountingMaterial : STDMaterial {
    void Begin(IMaterial*) override { ++begins; }
    void End() override { ++ends; }
    int begins = 0, ends = 0;
};

struct MaterialFixture : ::testing::Test, RecordingEngine {
    void SetUp() override {
        ASSERT_TRUE(Open());
        SetCoreEngine(engine);
    }
    void TearDown() override {
        Material::Use(nullptr);
        SetCoreEngine(nullptr);
        for (HTEXTURE t : textures) engine->Texture_Free(t);
        engine->Release();
    }
    intrusive_ptr<SpriteNode> Node(const char* name, float x, float y, int16_t z = 0) {
        HTEXTURE tex = engine->Texture_Create(8, 8);
        textures.push_back(tex);
        intrusive_ptr<SpriteNode> n(new SpriteNode(tex));
        n->name = name;
        n->SetPosition(x, y);
        n->SetSize(8, 8);
        n->SetZOrder(z);
        names[tex] = name;
        return n;
    }
    // Draws the tree under `root` with the given root context; answers the nodes drawn, in order.
    std::vector<std::string> Draw(BaseObject* root, CRenderContext ctx) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        root->RenderWithMaterial(&ctx);
        engine->Gfx_EndScene();
        std::vector<std::string> out;
        for (const RecordedDraw& d : device->draws)
            for (int i = 0; i < d.call.count; ++i) out.push_back(names[d.call.handle]);
        return out;
    }
    const RecordedDraw* DrawOf(const std::string& name) {
        for (const RecordedDraw& d : device->draws)
            if (names[d.call.handle] == name) return &d;
        return nullptr;
    }

    std::vector<HTEXTURE> textures;
    std::map<HTEXTURE, std::string> names;
    STDMaterial material;
};

TEST_F(MaterialFixture, DrawsTreeInZOrderWithMatricesAndAlphas) {
    auto root = Node("root", 10, 20, 0);
    auto below = Node("below", 5, 5, -1);
    auto half = Node("half", 100, 0, 0);
    auto inner = Node("inner", 1, 1, 0);
    auto hidden = Node("hidden", 0, 0, 3);
    auto hiddenChild = Node("hiddenChild", 0, 0, 0);
    auto top = Node("top", 0, 0, 5);
    half->alpha = 128;
    inner->alpha = 128;
    hidden->SetVisible(false);
    for (auto* n : {top.get(), hidden.get(), half.get(), below.get()}) root->AddChild(n);
    half->AddChild(inner.get());
    hidden->AddChild(hiddenChild.get());
    top->SetScale(2, 2);

    CRenderContext ctx;
    ctx.material = &material;
    EXPECT_EQ(Draw(root.get(), ctx), (std::vector<std::string>{"below", "root", "half", "inner", "top"}));

    const RecordedDraw* b = DrawOf("below");
    ASSERT_NE(b, nullptr);
    const float bx[4] = {15, 23, 23, 15}, by[4] = {25, 25, 33, 33};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(b->vertices[i].x, bx[i]) << i;
        EXPECT_FLOAT_EQ(b->vertices[i].y, by[i]) << i;
        EXPECT_EQ(b->vertices[i].col, 0xFFFFFFFFu);  // the context alpha replaces the sprite's 0x80
    }
    EXPECT_EQ(DrawOf("half")->vertices[0].col >> 24, 128u);
    EXPECT_EQ(DrawOf("inner")->vertices[0].col >> 24, 64u);  // 128 x 128 / 255
    EXPECT_FLOAT_EQ(DrawOf("inner")->vertices[0].x, 111);
    EXPECT_FLOAT_EQ(DrawOf("top")->vertices[2].x, 26);  // (10 + 2 * 8)
    EXPECT_FLOAT_EQ(DrawOf("top")->vertices[2].y, 36);

    root->alpha = 0;  // a transparent node hides its subtree
    EXPECT_TRUE(Draw(root.get(), ctx).empty());
}

TEST_F(MaterialFixture, ClipFlagCullsNodesOutsideTheContextRectangle) {
    auto root = Node("root", 0, 0);
    auto inside = Node("inside", 10, 10, 1);
    auto outside = Node("outside", 200, 10, 1);
    auto unflagged = Node("unflagged", 200, 10, 1);
    inside->SetFlag(BaseObject::FlagClip, true);
    outside->SetFlag(BaseObject::FlagClip, true);
    for (auto* n : {inside.get(), outside.get(), unflagged.get()}) root->AddChild(n);
    ClipRect clip{0, 0, 100, 100};
    CRenderContext ctx;
    ctx.material = &material;
    ctx.clip = &clip;
    EXPECT_EQ(Draw(root.get(), ctx), (std::vector<std::string>{"root", "inside", "unflagged"}));
    ctx.clip = nullptr;  // no rectangle to test against: nothing is culled
    EXPECT_EQ(Draw(root.get(), ctx), (std::vector<std::string>{"root", "inside", "outside", "unflagged"}));
}

TEST_F(MaterialFixture, OwnMaterialServesOnlyItsSubtree) {
    CountingMaterial own;
    auto root = Node("root", 0, 0);
    auto special = Node("special", 0, 0, 1);
    auto child = Node("child", 0, 0, 0);
    auto sibling = Node("sibling", 0, 0, 2);
    special->material = &own;
    special->AddChild(child.get());
    root->AddChild(special.get());
    root->AddChild(sibling.get());
    CRenderContext ctx;
    ctx.material = &material;
    Material::Use(&material);
    // The child has a lower z than its parent, so it comes first.
    EXPECT_EQ(Draw(root.get(), ctx), (std::vector<std::string>{"root", "child", "special", "sibling"}));
    EXPECT_EQ(own.begins, 1);  // switched to for the subtree, then away for the sibling
    EXPECT_EQ(own.ends, 1);
    EXPECT_EQ(Material::Current(), &material);
    Material::Use(&material);
    EXPECT_EQ(own.begins, 1);
}

TEST_F(MaterialFixture, ObjectFrameIsOpaqueWhiteAndSpriteFlipsSwapCoordinates) {
    auto node = Node("frame", 50, 50);
    node->SetSize(16, 4);
    node->alpha = 100;
    CRenderContext ctx;
    ctx.material = &material;
    CRenderContext local;
    ASSERT_TRUE(node->PrepareRender(&local, &ctx));
    device->draws.clear();
    ASSERT_TRUE(engine->Gfx_BeginScene());
    material.DrawObjectFrame(node.get(), &local);
    node->sprite.SetFlip(true, false);
    material.DrawSprite(&node->sprite, &local);
    engine->Gfx_EndScene();
    ASSERT_EQ(device->draws.size(), 1u);  // same texture and blend: one batch
    const std::vector<Vertex>& v = device->draws[0].vertices;
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].col, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(v[2].x, 66);  // stretched over the node's 16 x 4
    EXPECT_FLOAT_EQ(v[2].y, 54);
    EXPECT_EQ(v[4].col >> 24, 100u);
    EXPECT_GT(v[4].tx, v[5].tx);  // flipped horizontally
}

// In cheat mode, while End is held, every cell of a mesh is outlined in 0xFF00FFFF as it is drawn.
TEST_F(MaterialFixture, MeshCellsAreOutlinedWhileEndIsHeldInCheatMode) {
    DistortionMesh mesh(3, 2);  // two cells side by side
    mesh.SetTextureRect(0, 0, 20, 10);
    CRenderContext ctx;
    ctx.material = &material;
    auto outlineCorners = [&] {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        material.DrawMesh(&mesh, &ctx, nullptr, 0, 0, 0, 0);
        engine->Gfx_EndScene();
        int corners = 0;
        for (const RecordedDraw& d : device->draws)
            for (const Vertex& v : d.vertices) corners += v.col == 0xFF00FFFFu;
        return corners;
    };
    struct Case {
        bool cheat, endHeld;
        int corners;  // line ends in the outline colour
    } cases[] = {{true, true, 2 * 4 * 2}, {true, false, 0}, {false, true, 0}};
    for (const Case& c : cases) {
        STDMaterial::MeshOutlines() = c.cheat;
        engine->Input_SetKeyState(0x23, c.endHeld ? 1 : 0);
        EXPECT_EQ(outlineCorners(), c.corners) << c.cheat << c.endHeld;
    }
    STDMaterial::MeshOutlines() = false;
    engine->Input_SetKeyState(0x23, 0);
}

}  // namespace
