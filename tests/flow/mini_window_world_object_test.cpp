// A world object drawn by a game inside the mini window takes its game's alpha, on the recording
// device: whole on the screen while the window is open, whole inside "MiniFrameRT" while the window
// fades (the target carries the fade), and its own alpha again once the pass is over.
#include <memory>

#include "tests/flow/MiniWindowFixture.h"
#include "world/SpriteWorldObject.h"

namespace {

constexpr uint32_t kWindowObjectAlpha = 90;

// A mini-game whose own drawing pass draws one sprite world object directly.
struct ObjectWindowGame : miniwindow::MarkerGame {
    void RenderMiniWindowHook() override {
        if (object) object->Render();
    }
    CSpriteWorldObject* object = nullptr;
};

struct MiniWindowObjectTest : miniwindow::Fixture {
    void SetUp() override {
        miniwindow::Fixture::SetUp();
        RegisterGameClass(FindGameTypeRow(miniwindow::kMiniType)->className, [this]() -> CBaseGame* {
            auto* game = new ObjectWindowGame;
            game->deletions = &deleted;
            created.push_back(game);
            return game;
        });
        desc.name = "window_thing";
        TStateHidingObjDesc st;
        st.mode = "Click";
        desc.states = {st};
    }
    void TearDown() override {
        if (object) object->ReleaseResources();
        object = nullptr;
        miniwindow::Fixture::TearDown();
    }
    // The alpha bytes of the object's quads (the red sprite) on the screen or on another surface.
    std::vector<uint32_t> ObjectAlphas(bool onScreen) {
        std::vector<uint32_t> alphas;
        for (const RecordedDraw& d : Device().draws)
            if (d.call.handle == objectTexture && (d.target == 0) == onScreen)
                for (size_t q = 0; q + 3 < d.vertices.size(); q += 4) alphas.push_back(d.vertices[q].col >> 24);
        return alphas;
    }
    THidingObjectDesc desc;
    HTEXTURE objectTexture = nullptr;
    std::unique_ptr<Sprite> sprite;
    intrusive_ptr<CSpriteWorldObject> object;
};

TEST_F(MiniWindowObjectTest, AnObjectInsideTheWindowTakesItsGamesAlpha) {
    objectTexture = engine->Texture_Create(8, 8);
    sprite = std::make_unique<Sprite>(objectTexture, 0, 0, 8, 8);
    struct Case {
        float gameAlpha;
        bool throughTarget;
    } cases[] = {{255, false}, {128, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game alpha " << c.gameAlpha);
        auto* game = static_cast<ObjectWindowGame*>(Start(1));
        ASSERT_NE(game, nullptr);
        object = new CSpriteWorldObject(game);
        object->InitFromDescription(&desc);
        object->GetDescRuntime()->states[0].sprite = sprite.get();
        object->SetPosition(20, 20);
        object->SetAlpha(static_cast<uint8_t>(kWindowObjectAlpha));
        game->object = object.get();
        g_fMiniWindowDelay = 1;  // no fade moves the alpha in this pass
        game->SetGameAlpha(c.gameAlpha);
        RenderPass();
        // Inside the window the object is drawn whole: the game is, or its target carries the fade.
        EXPECT_EQ(ObjectAlphas(!c.throughTarget), (std::vector<uint32_t>{255}));
        EXPECT_TRUE(ObjectAlphas(c.throughTarget).empty());
        EXPECT_FALSE(CSpriteWorldObject::GamesDrawOwnAlpha()) << "the switch ends with the pass";

        // Outside the window's pass the object has its own alpha.
        Device().draws.clear();
        ASSERT_TRUE(engine->Gfx_BeginScene());
        object->Render();
        engine->Gfx_EndScene();
        EXPECT_EQ(ObjectAlphas(true), (std::vector<uint32_t>{kWindowObjectAlpha}));
        game->object = nullptr;
        object = nullptr;
        centre.CloseMiniWindow(false, false);
    }
    sprite.reset();
    engine->Texture_Free(objectTexture);
}

}  // namespace
