// The display nodes that carry a game: what they draw, in which order, and what they leave alone.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/FakeGame.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/RecordingEngine.h"

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/ScreenTransform.h"
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStage.h"
#include "flow/GameStateQueries.h"
#include "player/PlayerHost.h"

namespace {

// A node that draws one small diamond of its own colour.
class ColourNode : public BaseObject {
public:
    // The z-order is set at construction, so a node already has its place in the drawing order
    // when it is added to a parent.
    ColourNode(uint32_t colour, int16_t z) : colour(colour) { SetZOrder(z); }
    // Four segments make the circle a diamond, and DrawnColours relies on that count to step
    // through the vertices; change both together.
    void DrawSelf(const CRenderContext*) override { RenderFilledCircle(10, 10, 2, colour, 4); }
    void Update(float dt) override {
        BaseObject::Update(dt);
        ++updates;
    }
    uint32_t colour;
    int updates = 0;
};

// Each layer has its own colour, so the list of recorded colours reads directly as the drawing
// order.
constexpr uint32_t kField = 0xFF0000F1, kBelow = 0xFF0000F2, kInterface = 0xFF0000F3, kAbove = 0xFF0000F4,
                   kAfterGui = 0xFF0000F5;

// Runs the stage nodes against a recording device. One scene spans the whole test: SetUp begins it
// and DrawnColours ends it, so everything drawn in between lands in one list.
struct GameStageDrawFixture : ::testing::Test, RecordingEngine {
    void SetUp() override {
        ASSERT_TRUE(Open());
        SetCoreEngine(engine);
        GetScreenTransform() = CScreenTransform{};
        ASSERT_TRUE(engine->Gfx_BeginScene());
        ResetFlowGlobals();
        ResetGameFamilyTests();
    }
    void TearDown() override {
        ResetGameFamilyTests();
        ResetFlowGlobals();
        // The global engine pointer is cleared before the engine is released, so it never refers
        // to a released one.
        SetCoreEngine(nullptr);
        GetScreenTransform() = CScreenTransform{};
        engine->Release();
    }
    // The colour of every diamond drawn, in order.
    std::vector<uint32_t> DrawnColours() {
        // Ends the scene begun in SetUp, so a test calls this once, after its last drawing.
        engine->Gfx_EndScene();
        std::vector<uint32_t> out;
        // A diamond takes 12 vertices, four triangles of three, and one recorded draw may hold
        // several diamonds: 24 vertices give the colours at 0 and 12. Any shape with another
        // vertex count would throw the step off.
        for (const RecordedDraw& d : device->draws)
            for (size_t i = 0; i < d.vertices.size(); i += 12) out.push_back(d.vertices[i].col);
        return out;
    }
    // One frame of the location's layers: the scene layer, the interface, the overlay layer.
    void DrawFrame(GameStage& stage, GameStageAfterGui& afterGui) {
        // Its default material is left as it is; the tests that record sprites set their own.
        CRenderContext ctx;
        stage.RenderWithMaterial(&ctx);
        RenderFilledCircle(10, 10, 2, kInterface, 4);
        afterGui.RenderWithMaterial(&ctx);
    }
};

TEST_F(GameStageDrawFixture, ObjectsBelow18000DrawUnderTheInterfaceTheRestAbove) {
    FakeGame game;
    game.onRender = [] { RenderFilledCircle(10, 10, 2, kField, 4); };
    game.onRenderAfterGui = [] { RenderFilledCircle(10, 10, 2, kAfterGui, 4); };
    intrusive_ptr<GameStage> stage(new GameStage(&game));
    intrusive_ptr<GameStageAfterGui> afterGui(new GameStageAfterGui(&game));
    // The two children sit on either side of the limit: one below it is the last z-order for the
    // scene layer, the limit itself the first for the overlay.
    stage->AddChild(new ColourNode(kBelow, kAfterGuiZOrder - 1));
    afterGui->AddChild(new ColourNode(kAbove, kAfterGuiZOrder));

    DrawFrame(*stage, *afterGui);
    // The two nodes order their parts differently: the scene node draws the game's field before
    // its children, the overlay node draws its children before the game's after-interface part.
    EXPECT_EQ(DrawnColours(), (std::vector<uint32_t>{kField, kBelow, kInterface, kAbove, kAfterGui}));
}

TEST_F(GameStageDrawFixture, NodesWithoutAGameDrawOnlyTheirChildren) {
    intrusive_ptr<GameStage> stage(new GameStage(nullptr));
    intrusive_ptr<GameStageAfterGui> afterGui(new GameStageAfterGui(nullptr));
    // The raw pointer is kept to read the update counter while the stage is alive.
    auto* below = new ColourNode(kBelow, 5);
    stage->AddChild(below);
    afterGui->AddChild(new ColourNode(kAbove, kAfterGuiZOrder));

    DrawFrame(*stage, *afterGui);
    stage->Update(0.5f);
    EXPECT_EQ(below->updates, 1);
    EXPECT_EQ(DrawnColours(), (std::vector<uint32_t>{kBelow, kInterface, kAbove}));
}

// A template mini-game whose state shows a phase picture keeps its objects but not its field.
TEST_F(GameStageDrawFixture, TemplateGameShowingAPhasePictureDrawsObjectsButNotItsField) {
    TLocation location;
    location.Location.emplace_back();
    // This number, the current sub-location and the key into the saved games must agree, as must
    // game number 5 and its saved state; otherwise the state would not be found.
    location.Location[0].n = 0;
    TGame desc;
    desc.n = 5;
    desc.path = "field.xml";
    desc.path_top = "picture_before.xml";
    location.Location[0].Games.push_back(desc);
    g_pLoadedLocation = &location;
    m_nCurrentSubLocation = 0;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    profiles.current = &owner;
    owner.mainRecord.m_mapGames[0].m_mapGameInts[5] = 0;  // not started: the "path_top" picture shows

    // Takes the record inside the vector, not the local desc, which push_back copied.
    FakeGame game(&location.Location[0].Games[0], true);
    game.onRender = [] { RenderFilledCircle(10, 10, 2, kField, 4); };
    // The test is answered by a lambda that refers to the local game; TearDown resets the family
    // tests so that it is not called later.
    GetGameFamilyTests().isTemplateMiniGame = [&](CBaseGame* g) { return g == &game; };
    intrusive_ptr<GameStage> stage(new GameStage(&game));
    stage->AddChild(new ColourNode(kBelow, 3));
    CRenderContext ctx;
    stage->RenderWithMaterial(&ctx);
    owner.mainRecord.m_mapGames[0].m_mapGameInts[5] = 1;  // running: the field shows again
    stage->RenderWithMaterial(&ctx);
    // Both passes are in one list: the first gives only the child, the second the field and then
    // the child.
    EXPECT_EQ(DrawnColours(), (std::vector<uint32_t>{kBelow, kField, kBelow}));
    // The location is local to this test, so the global pointer must not keep its address.
    g_pLoadedLocation = nullptr;
}

// A material that records the sprites handed to it.
class SpriteRecordingMaterial : public IMaterial {
public:
    void DrawSpriteAt(Sprite* sprite, const CRenderContext*, const float* offsets, float ox, float oy) override {
        sprites.push_back(sprite);
        EXPECT_EQ(offsets, nullptr);
        EXPECT_EQ(ox, 0);
        EXPECT_EQ(oy, 0);
    }
    std::vector<Sprite*> sprites;
};

TEST(GameStageTest, SpriteListDrawsBeforeTheFieldInListOrder) {
    FakeGame game;
    SpriteRecordingMaterial material;
    // Made-up addresses that are only compared, never dereferenced. The null in the middle must be
    // skipped without ending the list, so two sprites are expected.
    std::vector<Sprite*> list = {reinterpret_cast<Sprite*>(0x10), nullptr, reinterpret_cast<Sprite*>(0x20)};
    game.spriteList = list;
    size_t drawnBeforeField = 0;
    // Notes how many sprites had been drawn when the field's turn came; 2 means the whole list
    // went first.
    game.onRender = [&] { drawnBeforeField = material.sprites.size(); };
    intrusive_ptr<GameStage> stage(new GameStage(&game));
    CRenderContext ctx;
    ctx.material = &material;
    stage->RenderWithMaterial(&ctx);
    EXPECT_EQ(material.sprites, (std::vector<Sprite*>{list[0], list[2]}));
    EXPECT_EQ(drawnBeforeField, 2u);
    // An empty list draws nothing.
    game.spriteList.clear();
    material.sprites.clear();
    stage->RenderWithMaterial(&ctx);
    EXPECT_TRUE(material.sprites.empty());
}

// A material that appends a sprite to the game's list while it draws: the list's length is read
// again after each sprite, so the appended sprite is drawn in the same pass.
TEST(GameStageTest, SpriteListReadsItsLengthAfterEachSprite) {
    FakeGame game;
    // Starting from one sprite, the first draw grows the list to 2 and the second to 3; the third
    // adds nothing, so the pass ends after three. Since push_back may move the storage, the
    // drawing loop cannot hold iterators or references across a draw.
    struct GrowingMaterial : SpriteRecordingMaterial {
        std::vector<Sprite*>* list = nullptr;
        void DrawSpriteAt(Sprite* sprite, const CRenderContext* ctx, const float* o, float x, float y) override {
            SpriteRecordingMaterial::DrawSpriteAt(sprite, ctx, o, x, y);
            if (list->size() < 3) list->push_back(reinterpret_cast<Sprite*>(0x30 + list->size()));
        }
    } material;
    material.list = &game.spriteList;
    game.spriteList = {reinterpret_cast<Sprite*>(0x10)};
    CRenderContext ctx;
    ctx.material = &material;
    game.RenderSpriteList(ctx);
    EXPECT_EQ(material.sprites.size(), 3u);
}

TEST(GameStageTest, UpdateAdvancesNodeAndChildrenThenTheGame) {
    FakeGame game;
    intrusive_ptr<GameStageAfterGui> afterGui(new GameStageAfterGui(&game));
    auto* child = new ColourNode(kAbove, kAfterGuiZOrder);
    afterGui->AddChild(child);
    afterGui->Update(0.25f);  // inherited from GameStage
    EXPECT_EQ(child->updates, 1);
    // The game gets exactly one call, so updating the node neither draws it nor updates it twice.
    EXPECT_EQ(game.calls, std::vector<std::string>{"Update"});
}

TEST(GameStageTest, DeletingANodeLeavesItsGame) {
    // Declared before the game, so the counter outlives the object that holds its address.
    int deletions = 0;
    FakeGame game;
    game.deletions = &deletions;
    {
        // Both nodes are released at the end of this block while the game lives on the stack, so a
        // node that deleted its game would free memory it does not own.
        intrusive_ptr<GameStage> stage(new GameStage(&game));
        intrusive_ptr<GameStageAfterGui> afterGui(new GameStageAfterGui(&game));
    }
    EXPECT_EQ(deletions, 0);
    game.Update(0);
    EXPECT_EQ(game.CountOf("Update"), 1);
}

}  // namespace
