// Drawing of a world object's state media and of the sprite object through the display tree,
// over a recording material, recording movie players and the particle fake.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Matrix2x3.h"
#include "core/RenderContext.h"
#include "core/ScreenTransform.h"
#include "flow/FlowGlobals.h"
#include "engine/gfx/DistortionMesh.h"
#include "engine/gfx/Sprite.h"
#include "engine/video/AVIObject.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/RecordingEngine.h"
#include "tests/world/registry_test_support.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/SpriteWorldObject.h"

namespace {

// Players that count their context draws and keep the alpha of the last one.
struct DrawTestPlayer : IMoviePlayer {
    void Reset(bool) override {}
    void Update(float) override {}
    void RenderWithContext(const CRenderContext* ctx) override {
        ++draws;
        alpha = ctx->alpha;
    }
    bool IsFinished() override { return finished; }
    void SetInUse(bool) override {}
    int draws = 0;
    int alpha = -1;
    bool finished = false;
};

struct DrawTestMovies : IMovieService {
    DrawTestMovies() { GetMediaServices().movies = this; }
    ~DrawTestMovies() override { GetMediaServices().movies = nullptr; }
    IMoviePlayer* CreateMovie(const std::string& name) override {
        auto& p = players[name];
        p = std::make_unique<DrawTestPlayer>();
        return p.get();
    }
    void DestroyMovie(IMoviePlayer*) override {}
    void ReleaseLater(IMoviePlayer*) override {}
    IMoviePlayer* FindMovie(const std::string&) override { return nullptr; }
    std::map<std::string, std::unique_ptr<DrawTestPlayer>> players;
};

// Records each sprite drawn with its alpha.
struct DrawTestMaterial : IMaterial {
    void DrawSprite(Sprite* sprite, const CRenderContext* ctx) override {
        drawn.push_back({sprite, ctx->alpha});
        flips.push_back({sprite->flipX, sprite->flipY});
        origins.push_back(ctx->m.TransformPoint({0, 0}));
    }
    void DrawMesh(DistortionMesh*, const CRenderContext* ctx, const float*, float, float, float, float) override {
        meshAlphas.push_back(ctx->alpha);
    }
    void DrawSpriteAt(Sprite* sprite, const CRenderContext* ctx, const float* offsets, float, float) override {
        drawnAt.push_back({sprite, ctx->alpha});
        cornerOffsets.emplace_back(offsets, offsets + 8);
    }
    std::vector<std::pair<Sprite*, int>> drawn;
    std::vector<std::pair<bool, bool>> flips;
    // Where the node's origin of each sprite draw lands (the sprite's hot spot goes there).
    std::vector<engVector> origins;
    std::vector<int> meshAlphas;
    std::vector<std::pair<Sprite*, int>> drawnAt;
    std::vector<std::vector<float>> cornerOffsets;
};

struct WorldObjectDrawTest : RegistryFixture {
    FakeParticles particles;
    DrawTestMovies movies;
    DrawTestMaterial material;
    CRenderContext ctx;
    std::vector<std::unique_ptr<THidingObjectDesc>> descriptions;
    Sprite plain{nullptr, 0, 0, 8, 8}, next{nullptr, 0, 0, 8, 8};

    void SetUp() override {
        RegistryFixture::SetUp();
        particles.known = {"spark"};
        ctx.material = &material;
        ctx.alpha = 200;
    }
    intrusive_ptr<CSpriteWorldObject> MakeObject(std::vector<TStateHidingObjDesc> states) {
        descriptions.push_back(std::make_unique<THidingObjectDesc>());
        descriptions.back()->name = "thing";
        descriptions.back()->states = std::move(states);
        intrusive_ptr<CSpriteWorldObject> o(new CSpriteWorldObject(nullptr));
        o->InitFromDescription(descriptions.back().get());
        o->GetDescRuntime()->states[0].sprite = &plain;
        return o;
    }
    // A state with an emitter made and a state movie waiting.
    TStateHidingObjDesc MediaState() {
        TStateHidingObjDesc st;
        st.mode = "Click";
        st.particle = "spark";
        st.movie = "idle";
        return st;
    }
    bool EmitterDrawn(int emitter) {
        return std::find(particles.rendered.begin(), particles.rendered.end(), emitter) != particles.rendered.end();
    }
};

TEST_F(WorldObjectDrawTest, ModeMovieAndTypeOneCrossAnimationStandForTheRestOfTheState) {
    struct Case {
        const char* what;
        bool expectEmitterAndMovie;
    };
    for (const Case& c : {Case{"nothing", true}, Case{"mode", false}, Case{"cross1", false}, Case{"cross0", true}}) {
        particles.rendered.clear();
        TStateHidingObjDesc st = MediaState();
        st.cross_anim.type = std::string(c.what) == "cross1" ? 1 : 0;
        auto o = MakeObject({st});
        TStateRuntime& rt = *o->GetCurrentStateRuntime();
        rt.emitter = particles.CreateEmitter("spark");
        if (std::string(c.what) == "mode") rt.modeParamMovie = movies.CreateMovie("mode");
        if (std::string(c.what).rfind("cross", 0) == 0) rt.crossAnim = movies.CreateMovie("cross");
        o->DrawStateMedia(&ctx);
        EXPECT_EQ(EmitterDrawn(rt.emitter), c.expectEmitterAndMovie) << c.what;
        EXPECT_EQ(rt.movie != nullptr, c.expectEmitterAndMovie) << c.what;
    }
}

// The state's movie, the object's movie and the state's video are drawn with the object's two
// flips; the direct drawing also scales the state emitter by the object's scale.
TEST_F(WorldObjectDrawTest, StateMoviesAndVideoTakeTheNodesFlipsAndDirectEmittersItsScale) {
    TStateHidingObjDesc st = MediaState();
    st.movie.clear();
    auto o = MakeObject({st});
    TStateRuntime& rt = *o->GetCurrentStateRuntime();
    TTarvexMovie record;
    CMoviePlayer stateMovie, ownMovie;
    stateMovie.record = ownMovie.record = &record;
    rt.movie = &stateMovie;
    o->movie = &ownMovie;
    rt.video = std::make_shared<CAVIObject>();
    for (const auto& [x, y] : {std::pair{true, false}, std::pair{false, true}}) {
        o->flipX = x;
        o->flipY = y;
        o->DrawStateMedia(&ctx);
        for (CMoviePlayer* player : {&stateMovie, &ownMovie})
            EXPECT_EQ(std::pair(player->videoOptions[0] != 0, player->videoOptions[1] != 0), std::pair(x, y));
        EXPECT_EQ(std::pair(rt.video->FlippedX(), rt.video->FlippedY()), std::pair(x, y));
    }
    o->flipX = o->flipY = false;
    o->DrawStateMediaAt({0, 0}, nullptr);
    EXPECT_EQ(stateMovie.videoOptions[0], 0) << "the direct drawing hands them over too";

    rt.emitter = particles.CreateEmitter("spark");
    o->SetUniformScale(2.0f);
    o->DrawStateMediaAt({0, 0}, nullptr);
    ASSERT_TRUE(EmitterDrawn(rt.emitter));
    EXPECT_FLOAT_EQ(particles.scales[rt.emitter], 2.0f);
    rt.movie = nullptr;
    o->movie = nullptr;
    rt.video.reset();
}

TEST_F(WorldObjectDrawTest, HintSplashFlagAndForeignMiniWindowHideTheStateEmitter) {
    auto o = MakeObject({MediaState()});
    TStateRuntime& rt = *o->GetCurrentStateRuntime();
    rt.emitter = particles.CreateEmitter("spark");
    o->effectMode = 1;
    o->DrawStateMedia(&ctx);
    EXPECT_FALSE(EmitterDrawn(rt.emitter)) << "the found effect hides emitters";
    o->effectMode = 0;

    // An additional game runs and the object is not one of its objects: the emitter goes.
    RegistryTestGame mini;
    GameEntry* entry = Register(&mini);
    (void)entry;
    CBaseGame* before = g_pAdditionalGame;
    g_pAdditionalGame = &mini;
    o->DrawStateMedia(&ctx);
    g_pAdditionalGame = before;
    EXPECT_EQ(rt.emitter, -1);
}

TEST_F(WorldObjectDrawTest, SpritesBlendByHoverAndCrossfadeAndAStateMovieHidesThem) {
    auto o = MakeObject({MediaState(), MediaState()});
    o->GetDescRuntime()->states[1].sprite = &next;
    o->DrawSelf(&ctx);
    ASSERT_FALSE(material.drawn.empty());
    EXPECT_EQ(material.drawn[0], (std::pair<Sprite*, int>{&plain, 200}));
    EXPECT_EQ(o->hoverLevel, 0) << "no over sprite, no hover";

    // The state movie made by the first draw stands for the sprite while it plays.
    material.drawn.clear();
    o->DrawSelf(&ctx);
    EXPECT_TRUE(material.drawn.empty());
    movies.players["idle"]->finished = true;

    o->IterateState(1, true);
    o->GetCurrentStateRuntime()->movie = nullptr;
    descriptions.back()->states[1].movie.clear();
    o->swapAlpha = 51;
    material.drawn.clear();
    o->DrawSelf(&ctx);
    ASSERT_EQ(material.drawn.size(), 2u);
    EXPECT_EQ(material.drawn[0], (std::pair<Sprite*, int>{&plain, 51 * 200 / 255}));
    EXPECT_EQ(material.drawn[1], (std::pair<Sprite*, int>{&next, 204 * 200 / 255}));

    // A disabled object draws its crossfade pair (or swap movie) only.
    o->ClearPendingSwap();
    o->SetEnabled(false);
    material.drawn.clear();
    o->DrawSelf(&ctx);
    EXPECT_TRUE(material.drawn.empty());
}

// During a crossfade the outgoing sprite stands off by its state's anchor less the new state's, in
// the node's own terms (so scaled and turned with it); the incoming sprite stands at the node.
TEST_F(WorldObjectDrawTest, TheOutgoingSpriteOfACrossfadeStandsOffByTheAnchorsDifference) {
    TStateHidingObjDesc left, entered;
    left.mode = entered.mode = "Click";
    left.anchor = {10, 4};
    entered.anchor = {2, 1};
    auto o = MakeObject({left, entered});
    o->GetDescRuntime()->states[1].sprite = &next;
    o->IterateState(1, true);
    ASSERT_TRUE(o->HasPendingSwap());
    // The node at (300, 200), turned a quarter and scaled 2.
    ctx.m = Matrix2x3{};
    ctx.m.a = 0, ctx.m.b = 2, ctx.m.c = -2, ctx.m.d = 0, ctx.m.tx = 300, ctx.m.ty = 200;
    material.drawn.clear();
    material.origins.clear();
    o->DrawSelf(&ctx);
    ASSERT_EQ(material.drawn.size(), 2u);
    EXPECT_EQ(material.drawn[0].first, &plain);
    EXPECT_EQ(material.drawn[1].first, &next);
    // (8, 3) in the node: 8 along its turned x (down the screen) and 3 along its y (to the left).
    EXPECT_FLOAT_EQ(material.origins[0].x, 300 - 6);
    EXPECT_FLOAT_EQ(material.origins[0].y, 200 + 16);
    EXPECT_FLOAT_EQ(material.origins[1].x, 300);
    EXPECT_FLOAT_EQ(material.origins[1].y, 200);
}

// A "discord" state is drawn through its distortion mesh instead of the plain sprite, from its first
// frame on; a state without it draws the sprite again.
TEST_F(WorldObjectDrawTest, DiscordStateDrawsItsMeshInPlaceOfTheSprite) {
    TStateHidingObjDesc wobbly;
    wobbly.mode = "Click";
    wobbly.discord = true;
    TStateHidingObjDesc still;
    still.mode = "Click";
    auto o = MakeObject({wobbly, still});
    o->GetDescRuntime()->states[1].sprite = &next;
    o->Update(0.1f);
    ASSERT_NE(o->mesh, nullptr);
    o->DrawSelf(&ctx);
    EXPECT_EQ(material.meshAlphas, (std::vector<int>{200}));
    EXPECT_TRUE(material.drawn.empty());
    o->IterateState(1, true);
    o->ClearPendingSwap();
    o->DrawSelf(&ctx);
    EXPECT_EQ(material.meshAlphas.size(), 1u);
    EXPECT_FALSE(material.drawn.empty());
}

// The direct drawing path over the recording device.
struct SpriteObjectRenderTest : WorldObjectDrawTest, RecordingEngine {
    void SetUp() override {
        WorldObjectDrawTest::SetUp();
        ASSERT_TRUE(Open(1024, 768));
    }
    void TearDown() override {
        engine->Release();
        WorldObjectDrawTest::TearDown();
    }
    // A live movie that blocks the scene, started and not finished.
    static CMoviePlayer* StartBlockingMovie() {
        TTarvexMovie record;
        record.block_scene = true;
        GetMovieManager().DeclareMovie("blocker", record);
        CMoviePlayer* blocker = GetMovieManager().Create("blocker");
        if (blocker) {
            blocker->started = true;
            blocker->finished = false;
        }
        return blocker;
    }
    // Blend mode and first-corner alpha of every quad of one Render.
    std::vector<std::pair<int, int>> RenderQuads(CSpriteWorldObject& o) {
        device->draws.clear();
        engine->Gfx_BeginScene();
        o.Render();
        engine->Gfx_EndScene();
        std::vector<std::pair<int, int>> quads;
        for (const RecordedDraw& d : device->draws)
            for (size_t q = 0; q + 3 < d.vertices.size(); q += 4)
                quads.push_back({d.call.blend, static_cast<int>(d.vertices[q].col >> 24)});
        return quads;
    }
};

// The click flash: objects acted on by a click draw their sprite once more, additively, while the
// click animation's level is up; others and a level of -1 do not.
TEST_F(SpriteObjectRenderTest, ClickFlashDrawsTheSpriteAgainAdditively) {
    TStateHidingObjDesc click;
    click.mode = "Click";
    TStateHidingObjDesc drag;
    drag.mode = "ActiveDrag";
    auto clicked = MakeObject({click});
    auto dragged = MakeObject({drag});
    EXPECT_EQ(RenderQuads(*clicked).size(), 1u);
    clicked->clickAnimAlpha = 128;
    dragged->clickAnimAlpha = 128;
    const auto quads = RenderQuads(*clicked);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1], (std::pair<int, int>{0, 128}));
    EXPECT_EQ(plain.GetBlendMode(), BLEND_DEFAULT) << "the sprite's blend mode is put back";
    EXPECT_EQ(RenderQuads(*dragged).size(), 1u);
    descriptions.back()->states[0].cursor = "hand";  // a state with a cursor flashes too
    EXPECT_EQ(RenderQuads(*dragged).size(), 2u);
}

// Which actions flash (the four the player clicks: to the inventory, a click, the two dialogs) and
// the level's bound: at 0 nothing flashes, at 1 the flash is drawn.
TEST_F(SpriteObjectRenderTest, ClickFlashFollowsTheActionTableAndStopsAtLevelZero) {
    const struct {
        const char* mode;
        bool flashes;
    } modes[] = {{"ToInventory", true}, {"Click", true},     {"ActiveAny", false}, {"ActiveDrag", false},
                 {"DialogActive", true}, {"PersDialog", true}, {"GroupObj", false}};
    for (const auto& m : modes) {
        TStateHidingObjDesc state;
        state.mode = m.mode;
        auto o = MakeObject({state});
        o->clickAnimAlpha = 128;
        EXPECT_EQ(RenderQuads(*o).size(), m.flashes ? 2u : 1u) << m.mode;
    }
    TStateHidingObjDesc click;
    click.mode = "Click";
    auto o = MakeObject({click});
    o->clickAnimAlpha = 0;
    EXPECT_EQ(RenderQuads(*o).size(), 1u) << "level 0";
    o->clickAnimAlpha = 1;
    const auto quads = RenderQuads(*o);
    ASSERT_EQ(quads.size(), 2u) << "level 1";
    EXPECT_EQ(quads[1], (std::pair<int, int>{0, 1}));
}

// The developer highlight draws an object the player can act on three times more, additively, and
// only while the switch is on and a game runs.
TEST_F(SpriteObjectRenderTest, DeveloperHighlightAddsThreeAdditiveDraws) {
    TStateHidingObjDesc click;
    click.mode = "Click";
    auto o = MakeObject({click});
    CSpriteWorldObject::DeveloperHighlight() = true;
    EXPECT_EQ(RenderQuads(*o).size(), 1u) << "no running game";
    RegistryTestGame game;
    g_pMainGame = &game;
    const auto quads = RenderQuads(*o);
    CSpriteWorldObject::DeveloperHighlight() = false;
    const size_t plainOnly = RenderQuads(*o).size();
    g_pMainGame = nullptr;
    ASSERT_EQ(quads.size(), 4u);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(quads[i], (std::pair<int, int>{0, 255}));
    EXPECT_EQ(plainOnly, 1u);
    EXPECT_EQ(plain.GetBlendMode(), BLEND_DEFAULT);
}

// With a distortion mesh the developer highlight is the mesh's: the mesh drawn three times
// additively in place of the sprite's three draws, its colours and blend mode put back after.
TEST_F(SpriteObjectRenderTest, DeveloperHighlightOfAMeshObjectDrawsTheMeshThreeTimes) {
    TStateHidingObjDesc wobbly;
    wobbly.mode = "Click";
    wobbly.discord = true;
    auto o = MakeObject({wobbly});
    o->Update(0.1f);
    ASSERT_NE(o->mesh, nullptr);
    ASSERT_NE(o->mesh->mesh, nullptr);
    const DistortionMesh& grid = *o->mesh->mesh;
    const size_t cells = static_cast<size_t>((grid.cols - 1) * (grid.rows - 1));
    ASSERT_GT(cells, 1u);
    const int meshBlend = grid.quad.blend;
    const uint32_t meshColour = grid.GetColor(1, 1);
    RegistryTestGame game;
    g_pMainGame = &game;
    CSpriteWorldObject::DeveloperHighlight() = true;
    const auto quads = RenderQuads(*o);
    CSpriteWorldObject::DeveloperHighlight() = false;
    g_pMainGame = nullptr;
    size_t additive = 0;
    for (const auto& q : quads) additive += q.first == 0;
    EXPECT_EQ(additive, 3 * cells) << "three times every cell of the mesh";
    EXPECT_EQ(grid.quad.blend, meshBlend);
    EXPECT_EQ(grid.GetColor(1, 1), meshColour);
    EXPECT_EQ(plain.GetBlendMode(), BLEND_DEFAULT);
}

}  // namespace

#include "data/GameParamsGlobal.h"
#include "world/CurveFly.h"

namespace {

// The state emitter may live while no mini window is open, or while another emitter of its
// particle lives; an existing one goes when its particle is no longer shown.
TEST_F(WorldObjectDrawTest, StateEmitterLivesByTheMiniWindowTheCountAndTheShownTest) {
    struct Case {
        const char* what;
        bool miniWindow;
        int count;
        bool shown;
        bool kept;
    };
    const Case cases[] = {
        {"no mini window", false, 1, true, true},
        {"foreign mini window", true, 1, true, false},
        {"foreign mini window, a second emitter of the name", true, 2, true, true},
        {"no longer shown", false, 1, false, false},
    };
    RegistryTestGame mini;
    Register(&mini);
    for (const Case& c : cases) {
        particles.counts["spark"] = c.count;
        particles.hiddenNames.clear();
        if (!c.shown) particles.hiddenNames.insert("spark");
        auto o = MakeObject({MediaState()});
        TStateRuntime& rt = *o->GetCurrentStateRuntime();
        rt.emitter = particles.CreateEmitter("spark");
        CBaseGame* before = g_pAdditionalGame;
        if (c.miniWindow) g_pAdditionalGame = &mini;
        o->DrawStateMedia(&ctx);
        g_pAdditionalGame = before;
        EXPECT_EQ(rt.emitter != -1, c.kept) << c.what;
    }
}

// The state copies its particle's hint-splash flag when the frame update makes the emitter.
TEST_F(WorldObjectDrawTest, MadeEmitterTakesItsParticlesHintSplashFlag) {
    particles.hintHidden = {"spark"};
    auto o = MakeObject({MediaState()});
    o->Update(0.0f);
    const TStateRuntime& rt = *o->GetCurrentStateRuntime();
    EXPECT_NE(rt.emitter, -1);
    EXPECT_TRUE(rt.particleFlag);
}

// The found effect by the description: a particle burst for accept effects 1 and 2, else the
// scale-fade that carries the state's running emitter; with "hidden_object_fly" a curve flight of
// the current game.
TEST_F(WorldObjectDrawTest, FoundEffectIsAParticleBurstAScaleFadeOrAFlight) {
    particles.known.insert("find_object");
    for (int type : {0, 1, 2}) {
        auto o = MakeObject({MediaState()});
        descriptions.back()->type_accept_effect = type;
        TStateRuntime& rt = *o->GetCurrentStateRuntime();
        rt.emitter = particles.CreateEmitter("spark");
        particles.StartEmitter(rt.emitter);
        o->OnFound();
        EXPECT_EQ(o->effectMode, 1);
        ASSERT_NE(o->ownedEffect, nullptr);
        const bool burst = dynamic_cast<CParticleEffect*>(o->ownedEffect) != nullptr;
        EXPECT_EQ(burst, type != 0) << type;
        if (!burst) EXPECT_EQ(o->ownedEffect->secondEmitter, rt.emitter);
    }

    RegistryTestGame game;
    CBaseGame* before = g_pMainGame;
    g_pMainGame = &game;
    GameParams().hidden_object_fly = true;
    auto o = MakeObject({MediaState()});
    descriptions.back()->type = "coin";
    descriptions.back()->inventory_add_cnt = 3;
    o->OnFound();
    GameParams().hidden_object_fly = false;
    EXPECT_EQ(o->effectMode, 3);
    EXPECT_EQ(o->ownedEffect, nullptr);
    ASSERT_EQ(game.inventoryFlights.size(), 1u);
    const auto* flying = dynamic_cast<const CSpriteEffectCurveFly*>(game.inventoryFlights.front().get());
    ASSERT_NE(flying, nullptr) << "a curve flight";
    const CSpriteEffectCurveFly& flight = *flying;
    EXPECT_EQ(flight.sourceType, "coin");
    EXPECT_EQ(flight.sourceName, "thing");
    EXPECT_EQ(flight.count, 3);
    EXPECT_FLOAT_EQ(flight.start.x, o->GetX() + plain.GetWidth() / 2);
    game.inventoryFlights.clear();
    g_pMainGame = before;
}

// Drawn directly, an object takes its owner game's alpha while games draw with their own, and
// shows the description's own sprite for the one draw a mini-game asks it to.
TEST_F(SpriteObjectRenderTest, OwnerGameAlphaAndTheOneFrameAlternateLook) {
    TStateHidingObjDesc click;
    click.mode = "Click";
    RegistryTestGame owner;
    owner.alpha = 60;
    descriptions.push_back(std::make_unique<THidingObjectDesc>());
    descriptions.back()->states = {click};
    intrusive_ptr<CSpriteWorldObject> o(new CSpriteWorldObject(&owner));
    o->InitFromDescription(descriptions.back().get());
    o->GetDescRuntime()->states[0].sprite = &plain;
    Sprite wide{nullptr, 0, 0, 40, 8};
    o->GetDescRuntime()->sprite = &wide;

    auto width = [&] {
        device->draws.clear();
        engine->Gfx_BeginScene();
        o->Render();
        engine->Gfx_EndScene();
        const Vertex* v = device->draws.empty() ? nullptr : device->draws[0].vertices.data();
        return v ? v[1].x - v[0].x : -1.0f;
    };
    EXPECT_EQ(RenderQuads(*o)[0].second, 255);
    CSpriteWorldObject::GamesDrawOwnAlpha() = true;
    EXPECT_EQ(RenderQuads(*o)[0].second, 60);
    CSpriteWorldObject::GamesDrawOwnAlpha() = false;

    const float plainWidth = width();
    o->alternateLookRequested = true;
    EXPECT_GT(width(), plainWidth);
    EXPECT_FALSE(o->alternateLookRequested);
    EXPECT_FLOAT_EQ(width(), plainWidth);
}

// Through the tree a pressed object draws its state's press sprite in place of the plain one;
// pressed without a press sprite, or released, it draws the plain sprite.
TEST_F(WorldObjectDrawTest, PressedObjectDrawsThePressSprite) {
    TStateHidingObjDesc click;
    click.mode = "Click";
    auto o = MakeObject({click});
    Sprite press{nullptr, 0, 0, 8, 8};
    auto drawn = [&] {
        material.drawn.clear();
        o->DrawSelf(&ctx);
        return material.drawn.empty() ? nullptr : material.drawn[0].first;
    };
    EXPECT_EQ(drawn(), &plain);
    o->pressed = true;
    EXPECT_EQ(drawn(), &plain) << "pressed without a press sprite";
    o->GetDescRuntime()->states[0].pressSprite = &press;
    EXPECT_EQ(drawn(), &press) << "pressed";
    o->pressed = false;
    EXPECT_EQ(drawn(), &plain) << "released";
    o->GetDescRuntime()->states[0].pressSprite = nullptr;
}

// The node's flips mirror the sprite on top of its own, only for the draw: the sprite is shared.
TEST_F(WorldObjectDrawTest, NodeFlipsMirrorTheSpriteForTheDrawOnly) {
    struct Case {
        bool nodeX, nodeY, ownX;
        std::pair<bool, bool> drawnFlips;
    };
    const Case cases[] = {{false, false, false, {false, false}},
                          {true, false, false, {true, false}},
                          {false, true, false, {false, true}},
                          {true, false, true, {false, false}},
                          {false, false, true, {true, false}}};
    auto o = MakeObject({TStateHidingObjDesc{}});
    for (const Case& c : cases) {
        plain.SetFlip(c.ownX, false, false);
        const Sprite before = plain;
        o->flipX = c.nodeX, o->flipY = c.nodeY;
        material.drawn.clear(), material.flips.clear();
        o->DrawSelf(&ctx);
        ASSERT_EQ(material.flips.size(), 1u);
        EXPECT_EQ(material.flips[0], c.drawnFlips) << c.nodeX << c.nodeY << c.ownX;
        EXPECT_EQ(plain.flipX, before.flipX);
        EXPECT_EQ(plain.quad.v[0].tx, before.quad.v[0].tx) << "texture corners put back";
    }
    plain.SetFlip(false, false, false);
}

}  // namespace

#include <cstdlib>
#include <filesystem>

#include "core/TutorialEvents.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"

namespace {

// A swap whose state names a notebook page adds the page to the player's saved location once and
// then drops the page and its state's particle; without a profile nothing is added.
TEST_F(WorldObjectDrawTest, SwapAddsItsNotebookPageOnce) {
    const std::filesystem::path home = std::filesystem::path(::testing::TempDir()) / "w42_notebook_home";
    std::filesystem::create_directories(home);
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string oldHome = old ? old : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const TGameParams savedParams = GameParams();
    GameParams().publisher = "Pub";
    GameParams().company = "Co";
    GameParams().game_tech_name = "Notebook";
    GameParams().pages_notebook_first = {0};
    GetProfileManager().Reset();

    TStateHidingObjDesc st;
    st.mode = "SwapSpriteStates";
    st.iterate_notebook = 3;
    st.particle = "spark";
    auto lonely = MakeObject({st});
    lonely->GetDescRuntime()->states[0].secondSprite = &next;
    lonely->OnStateSwap(false);
    EXPECT_EQ(descriptions.back()->states[0].iterate_notebook, 3) << "no profile: the page waits";

    Profile* profile = GetProfileManager().AddProfile(L"Writer", "Recruit");
    ASSERT_NE(profile, nullptr);
    GetProfileManager().SelectProfile(L"Writer");
    GetTutorialEvents().notebookFirstWrite = false;
    auto o = MakeObject({st});
    o->GetDescRuntime()->states[0].secondSprite = &next;
    o->OnStateSwap(false);
    EXPECT_TRUE(GetTutorialEvents().notebookFirstWrite) << "a first page is a first write for the tutorial";
    GetTutorialEvents().notebookFirstWrite = false;
    const std::vector<int>& ids = profile->GetActiveSaveLocation().GetCurrentIdList();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 2), 1);
    EXPECT_EQ(descriptions.back()->states[0].iterate_notebook, 0);
    EXPECT_TRUE(descriptions.back()->states[0].particle.empty());
    o->ClearPendingSwap();
    o->OnStateSwap(false);  // swapping back adds nothing more
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 2), 1);

    GetProfileManager().Reset();
    GameParams() = savedParams;
    if (oldHome.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
    std::filesystem::remove_all(home);
}

}  // namespace

#include "data/LocationRecords.h"
#include "flow/GameStateQueries.h"
#include <stb_image_write.h>
#include "core/CoreEngine.h"

namespace {

// An 8x8 texture of the given RGBA words, loaded from a PNG made in memory; null when it fails.
HTEXTURE DrawTestEightByEight(Engine* engine, const std::vector<uint32_t>& pixels, const char* name) {
    std::vector<unsigned char> png;
    auto append = [](void* out, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        auto* to = static_cast<std::vector<unsigned char>*>(out);
        to->insert(to->end(), bytes, bytes + size);
    };
    if (pixels.size() != 64 || !stbi_write_png_to_func(append, &png, 8, 8, 4, pixels.data(), 8 * 4)) return nullptr;
    return engine->Texture_LoadFromMemory(png.data(), static_cast<uint32_t>(png.size()), nullptr, name);
}

// A click movie whose declared movie locks the drawing of objects stands for the object while it
// shows: neither the sprite nor the mouse emitter is drawn, by either road; an unlocked or
// finished one leaves the object as it is.
TEST_F(SpriteObjectRenderTest, ClickMovieLockingObjectsStandsForTheObject) {
    struct Case {
        bool lock, finished, objectDrawn;
    } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lock " << c.lock << " finished " << c.finished);
        TStateHidingObjDesc click;
        click.mode = "Click";
        auto o = MakeObject({click});
        TTarvexMovie record;
        record.render_objects_lock = c.lock;
        CMoviePlayer clickMovie;
        clickMovie.record = &record;
        clickMovie.finished = c.finished;
        o->GetCurrentStateRuntime()->clickAnim = &clickMovie;
        o->mouseEmitter = particles.CreateEmitter("spark");
        particles.rendered.clear();
        material.drawn.clear();
        o->DrawSelf(&ctx);
        EXPECT_EQ(!material.drawn.empty() && material.drawn[0].first == &plain, c.objectDrawn);
        EXPECT_EQ(EmitterDrawn(o->mouseEmitter), c.objectDrawn);
        EXPECT_EQ(RenderQuads(*o).size(), c.objectDrawn ? 1u : 0u);
        o->GetCurrentStateRuntime()->clickAnim = nullptr;
    }
}

// Under the pointer an object with an over sprite rises to full hover and plays its over sound
// once per hover; without an over sprite it is not hovered. A live movie that blocks the scene
// takes the pointer from objects drawn through the tree until it finishes.
TEST_F(SpriteObjectRenderTest, HoverTakesOneOverSoundAndYieldsToABlockingMovie) {
    std::vector<uint32_t> pixels(64, 0xFFFFFFFFu);
    HTEXTURE tex = DrawTestEightByEight(engine, pixels, "w42_opaque");
    ASSERT_NE(tex, nullptr);
    Sprite opaque{tex, 0, 0, 8, 8}, over{tex, 0, 0, 8, 8};
    TStateHidingObjDesc click;
    click.mode = "Click";
    click.over_sprite_change_speed = 100000;  // the level reaches its target in one frame
    click.over_sprite_sound = "hum";
    auto o = MakeObject({click});
    o->GetDescRuntime()->states[0].sprite = &opaque;
    Engine* previousCore = GetCoreEngine();
    SetCoreEngine(engine);  // the pointer, the frame time and the pixel test come from it
    engine->Timer_SetDelta(0.1f);
    engine->Input_SetMousePos(4, 4);

    o->DrawSelf(&ctx);
    EXPECT_EQ(o->hoverLevel, 0) << "no over sprite, no hover";
    o->GetDescRuntime()->states[0].overSprite = &over;
    o->DrawSelf(&ctx);
    EXPECT_EQ(o->hoverLevel, 0) << "no game holds the object";
    RegistryTestGame game, main;
    Register(&game)->objects.push_back(WorldObjectRef(o.get()));
    g_pMainGame = &main;
    main.linkedGame = &game;  // the object's game is the running game's companion
    registry.UpdateObjects(0);
    for (int frame = 0; frame < 3; ++frame) o->DrawSelf(&ctx);
    EXPECT_EQ(o->hoverLevel, 0) << "a companion game's object does not light up";
    main.linkedGame = nullptr;
    g_pMainGame = nullptr;
    registry.UpdateObjects(0);
    for (int frame = 0; frame < 3; ++frame) o->DrawSelf(&ctx);
    EXPECT_EQ(o->hoverLevel, 255);
    EXPECT_EQ(o->overSoundsPlayed, 1) << "one over sound per hover";

    CMoviePlayer* blocker = StartBlockingMovie();
    ASSERT_NE(blocker, nullptr);
    o->DrawSelf(&ctx);
    EXPECT_EQ(o->hoverLevel, 0) << "the movie has the pointer";
    blocker->finished = true;
    o->DrawSelf(&ctx);
    EXPECT_EQ(o->hoverLevel, 255);
    EXPECT_EQ(o->overSoundsPlayed, 2) << "a new hover, a new over sound";
    GetMovieManager().Destroy(blocker);
    engine->Timer_SetDelta(0);
    SetCoreEngine(previousCore);
    engine->Texture_Free(tex);
}

// One object stands over another when its position lies on a set pixel of the other's test
// sprite, placed at the other's position less the hot spot plus its mask position of the sprite
// state it shows (with or without a mask sprite).
TEST_F(SpriteObjectRenderTest, ObjectOverObjectPlacesTheTestSpriteAtTheMaskPositionOfTheShownState) {
    std::vector<uint32_t> pixels(64, 0);  // 8x8, opaque in its left half only
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) pixels[size_t(y * 8 + x)] = 0xFFFFFFFFu;
    HTEXTURE tex = DrawTestEightByEight(engine, pixels, "w42_half");
    ASSERT_NE(tex, nullptr);
    Sprite half{tex, 0, 0, 8, 8};
    TStateHidingObjDesc board;
    board.mode = "Click";
    board.sprite = "half";
    auto q = MakeObject({board});
    q->GetDescRuntime()->states[0].sprite = &half;
    q->SetPosition(100, 100);
    auto p = MakeObject({MediaState()});
    Engine* previousCore = GetCoreEngine();
    SetCoreEngine(engine);
    const struct {
        const char* what;
        engVector maskPos, secondMaskPos;
        bool firstSpriteState;
        float x;
        bool over;
    } cases[] = {
        {"on the opaque half", {0, 0}, {0, 0}, true, 102, true},
        {"on the clear half", {0, 0}, {0, 0}, true, 106, false},
        {"\"mask_pos\" moves the picture under the point", {4, 0}, {0, 0}, true, 106, true},
        {"the second sprite state's \"mask_second_state_pos\"", {0, 0}, {4, 0}, false, 106, true},
        {"\"mask_pos\" unused while the second sprite state shows", {4, 0}, {0, 0}, false, 106, false},
    };
    for (const auto& c : cases) {
        descriptions[0]->states[0].mask_pos = c.maskPos;
        descriptions[0]->states[0].mask_second_state_pos = c.secondMaskPos;
        q->m_bGeneralState = c.firstSpriteState;
        p->SetPosition(c.x, 101);
        EXPECT_EQ(CWorldObject::TestObjectOverObject(p.get(), q.get(), 0, 0), c.over) << c.what;
    }
    SetCoreEngine(previousCore);
    engine->Texture_Free(tex);
}

// Inside a location a live movie that blocks the scene hides objects drawn directly; once it
// finishes they show again. Outside a location the movie hides nothing.
TEST_F(SpriteObjectRenderTest, ABlockingMovieHidesDirectDrawsInsideALocation) {
    TStateHidingObjDesc click;
    click.mode = "Click";
    auto o = MakeObject({click});
    CMoviePlayer* blocker = StartBlockingMovie();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(RenderQuads(*o).size(), 1u) << "no location loaded";
    TLocation location;
    TLocation* before = g_pLoadedLocation;
    g_pLoadedLocation = &location;
    EXPECT_TRUE(RenderQuads(*o).empty());
    blocker->finished = true;
    EXPECT_EQ(RenderQuads(*o).size(), 1u);
    g_pLoadedLocation = before;
    GetMovieManager().Destroy(blocker);
}

}  // namespace

// The object's corner offsets move the drawn quad's corners, in both draws: through the tree the
// material is given them with the sprite and alpha; drawn directly each corner is moved by its own
// offset (on the screen's scale). Without offsets both draw as before.
TEST_F(SpriteObjectRenderTest, CornerOffsetsMoveEachCornerOfTheDrawnQuad) {
    auto o = MakeObject({TStateHidingObjDesc{}});
    o->SetPosition(100, 100);
    auto corners = [&] {
        device->draws.clear();
        engine->Gfx_BeginScene();
        o->Render();
        engine->Gfx_EndScene();
        std::vector<engVector> out;
        for (const RecordedDraw& d : device->draws)
            for (const Vertex& v : d.vertices) out.push_back({v.x, v.y});
        return out;
    };
    const std::vector<engVector> plainCorners = corners();
    ASSERT_EQ(plainCorners.size(), 4u);
    material.drawn.clear();
    o->DrawSelf(&ctx);
    EXPECT_EQ(material.drawn.size(), 1u);
    EXPECT_TRUE(material.drawnAt.empty()) << "no offsets: the plain draw";

    o->cornerOffsets = {engVector{-2, 0}, engVector{3, 0}, engVector{0, 4}, engVector{0, -5}};
    const std::vector<engVector> moved = corners();
    ASSERT_EQ(moved.size(), 4u);
    const float scale = GetScreenTransform().scale;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(moved[i].x - plainCorners[i].x, o->cornerOffsets[i].x * scale, 1e-3f) << i;
        EXPECT_NEAR(moved[i].y - plainCorners[i].y, o->cornerOffsets[i].y * scale, 1e-3f) << i;
    }
    material.drawn.clear();
    o->DrawSelf(&ctx);
    EXPECT_TRUE(material.drawn.empty());
    ASSERT_EQ(material.drawnAt.size(), 1u);
    EXPECT_EQ(material.drawnAt[0], (std::pair<Sprite*, int>{&plain, 200}));
    EXPECT_EQ(material.cornerOffsets[0], (std::vector<float>{-2, 0, 3, 0, 0, 4, 0, -5}));
}

#include <optional>

#include "core/Matrix2x3.h"
#include "tests/support/EngineFileMap.h"
#include "world/ParticleManager.h"
#include "world/ParticleManagerService.h"

namespace {

// The sprite object's mouse particle over the program's own particle service and manager, whose
// particles are drawn to the recording device: an emitter whose particles stand still where they
// are born, so the mean of their corners is where the emitter stands on the screen.
struct MouseParticleDrawTest : WorldObjectDrawTest, RecordingEngine {
    void SetUp() override {
        WorldObjectDrawTest::SetUp();
        ASSERT_TRUE(Open(1024, 768));
        fileMap.emplace(engine);
        EngineFileMap::Files()["still.xml"] =
            "<emitters><emitter name=\"e\" duration=\"1\" loop=\"1\"><type name=\"t\" rate=\"50\" life=\"1\" "
            "speed=\"0\" spread=\"0\" gravity=\"0\"/></emitter></emitters>";
        EngineFileMap::Files()[CParticleManager::kListPath] =
            "<magic_particles><array><particle><name>dust</name><dir>still.xml</dir></particle></array>"
            "</magic_particles>";
        manager.GetHooks().windowFocused = [] { return true; };
        manager.Init(engine, 1024, 768);
        service.emplace(manager);
        GetMediaServices().particles = &*service;
    }
    void TearDown() override {
        CSpriteWorldObject::HoveredObject() = nullptr;
        GetMediaServices().particles = nullptr;
        service.reset();
        manager.Shutdown();
        fileMap.reset();
        engine->Release();
        WorldObjectDrawTest::TearDown();
    }
    // The mean of the drawn corners of one draw.
    template <class Draw>
    engVector DrawnAt(Draw&& draw) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        draw();
        engine->Gfx_EndScene();
        engVector sum;
        size_t n = 0;
        for (const RecordedDraw& d : device->draws)
            for (const Vertex& v : d.vertices) sum += engVector{v.x, v.y}, ++n;
        EXPECT_GT(n, 0u) << "particles drawn";
        return n ? engVector{sum.x / n, sum.y / n} : engVector{};
    }
    std::optional<EngineFileMap> fileMap;
    CParticleManager manager;
    std::optional<ParticleManagerService> service;
};

// Under the cursor the emitter of "particle_on_mouse" stands at "particle_om_pos" from the object:
// through the display tree that offset is the node's own, turned and scaled with it; drawn
// directly, it is taken from the point where the object is drawn.
TEST_F(MouseParticleDrawTest, TheMouseParticleStandsAtItsOffsetFromTheObjectInTheObjectsOwnTerms) {
    TStateHidingObjDesc st;
    st.mode = "Click";
    st.particle_on_mouse = "dust";
    st.particle_om_pos = {20, 0};
    auto o = MakeObject({st});
    o->GetDescRuntime()->states[0].sprite = nullptr;  // the particles alone are drawn
    o->SetPosition(300, 200);
    CSpriteWorldObject::HoveredObject() = o.get();
    for (int frame = 0; frame < 10; ++frame) o->Update(1 / 60.0f);
    ASSERT_NE(o->mouseEmitter, -1);

    // The node at (300, 200), turned a quarter and scaled 2: its (20, 0) is 40 below it.
    ctx.alpha = 255;
    ctx.m = Matrix2x3{};
    ctx.m.a = 0, ctx.m.b = 2, ctx.m.c = -2, ctx.m.d = 0, ctx.m.tx = 300, ctx.m.ty = 200;
    const engVector tree = DrawnAt([&] { o->DrawSelf(&ctx); });
    EXPECT_NEAR(tree.x, 300, 0.5f);
    EXPECT_NEAR(tree.y, 240, 0.5f);

    const engVector direct = DrawnAt([&] { o->Render(); });
    const engVector onScreen = GetScreenTransform().DesignToScreen({320, 200});
    EXPECT_NEAR(direct.x, onScreen.x, 0.5f);
    EXPECT_NEAR(direct.y, onScreen.y, 0.5f);
}

}  // namespace
