// Drawing a movie, seen through the recording device: finished players and answer movies, fading
// layers, the black backdrop and the scale argument.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/world/movie_fixture.h"
#include "core/RenderContext.h"
#include "core/Stage.h"
#include "data/Vocabulary.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/Material.h"
#include "flow/FlowGlobals.h"
#include "flow/SceneManager.h"
#include "game/FindObject.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "scenes/HidingObjectsScene.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/NullGuiHost.h"
#include "world/ParticleManager.h"
#include "world/MovieHostAnswers.h"
#include "world/WorldObject.h"

namespace {

// Adds to the movie fixture what drawing needs: a 4 by 4 picture, a particle list naming one
// emitter called spark, and a running particle manager. The tests step a player, draw it and then
// read the quads which the recording device kept.
struct MovieRenderTest : MovieFixture {
    void SetUp() override {
        MovieFixture::SetUp();
        WritePng("pic.png", 4, 4);
        Write(CParticleManager::kListPath,
              "<magic_particles><array><particle><name>spark</name><dir>spark.xml</dir></particle></array>"
              "</magic_particles>");
        Write("spark.xml", "<emitters><emitter name=\"e\" duration=\"1\" loop=\"1\"><type name=\"t\" rate=\"20\" "
                           "life=\"0.5\" speed=\"0\" spread=\"0\" gravity=\"0\"/></emitter></emitters>");
        // Comes after both Write calls, so the particle list and the emitter description already
        // exist whenever the manager reads them.
        GetParticleManager().Init(engine, 800, 600);
    }
    void TearDown() override {
        // Layers hold emitter handles issued by the particle manager, so the movies go while it is
        // still running. The base fixture is taken down last, the reverse of SetUp.
        manager.DestroyAllMovies();
        GetParticleManager().Shutdown();
        MovieFixture::TearDown();
    }
    // Builds the XML of one picture layer at (x, y). Further tags given in more land inside the
    // same layer, which is how tests add a life time, a particle or a cursor. The layer is already
    // drawable after a single step of 0.1 s.
    static std::string SpriteLayer(float x, float y, const std::string& more = "") {
        return Layer("<resource>pic.png</resource><alpha_enable_coeff>5000</alpha_enable_coeff>" +
                     Point("create_position", x, y) + more);
    }
    // The top-left corners of the textured quads drawn.
    static std::vector<engVector> SpriteCorners(const std::vector<RecordedDraw>& draws) {
        std::vector<engVector> out;
        // Four vertices make one quad and the first of them is its top-left corner, so a batch of
        // 8 vertices gives two corners. An incomplete group at the end is ignored, and draws with
        // texture 0, such as plain coloured quads, are left out.
        for (const RecordedDraw& d : draws)
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4)
                if (d.call.texture != 0) out.push_back({d.vertices[i].x, d.vertices[i].y});
        return out;
    }
};

TEST_F(MovieRenderTest, AFinishedPlayerIsNotDrawnAndAnAnswerMovieIsDrawnAlone) {
    Declare("m", "<life_time>0.5</life_time>" + Layers(SpriteLayer(10, 20)));
    Declare("answer", "<life_time>5</life_time>" + Layers(SpriteLayer(300, 40)));
    CMoviePlayer* p = manager.Create("m");
    EXPECT_TRUE(Draw(p).empty());  // not started yet
    Steps(p, 1, 0.25f);
    EXPECT_EQ(SpriteCorners(Draw(p)), (std::vector<engVector>{{10, 20}}));
    CMoviePlayer* answer = manager.Create("answer");
    answer->Update(0);
    answer->Update(0.1f);
    // The answer is attached by hand, without a dialog click. From here the drawing must show the
    // quad at (300, 40) and no longer the player's own at (10, 20).
    p->nested.push_back(answer);
    EXPECT_EQ(SpriteCorners(Draw(p)), (std::vector<engVector>{{300, 40}}));
    // Detached again so that the next step concerns p alone. The answer player still belongs to
    // the manager and goes in TearDown.
    p->nested.clear();
    // The second quarter second brings the player to 0.25 + 0.25 = 0.5, exactly its life time.
    // Both values are exact in binary, so no rounding can leave it just short of the end.
    Steps(p, 1, 0.25f);
    EXPECT_TRUE(p->IsFinished());
    EXPECT_TRUE(Draw(p).empty());
}

TEST_F(MovieRenderTest, AnEndedLayerFadesOutUntilItsAlphaIsZero) {
    // The layer lives 0.25 s and the movie 9 s, so the movie is still running while the ended
    // layer fades.
    Declare("m", "<life_time>9</life_time>" +
                     Layers(SpriteLayer(0, 0, "<life_time>0.25</life_time><alpha_disable_coeff>3</alpha_disable_coeff>")));
    CMoviePlayer* p = manager.Create("m");
    Steps(p, 1, 0.25f);
    ASSERT_TRUE(p->LayerRoles(0).ended);
    int frames = 0;
    // The limit of 100 frames turns a layer that never fades into a failed alpha check below
    // instead of an endless loop.
    while (p->Layer(0).alpha > 0 && frames < 100) {
        std::vector<RecordedDraw> draws = Draw(p);
        // As long as any alpha is left the ended layer must still give exactly one quad, so it may
        // not vanish early. On failure the message shows the alpha at which it did.
        ASSERT_EQ(SpriteCorners(draws).size(), 1u) << p->Layer(0).alpha;
        Steps(p, 1, 0.1f);
        ++frames;
    }
    // More than one frame proves a gradual fade; a layer cut off at its end would leave the loop
    // at once.
    EXPECT_GT(frames, 1);
    EXPECT_FLOAT_EQ(p->Layer(0).alpha, 0);
    EXPECT_TRUE(Draw(p).empty());
}

TEST_F(MovieRenderTest, TheBlackBackdropFollowsThePlayerAlpha) {
    // Neither movie has layers, so whatever is drawn can only be the backdrop.
    Declare("m", "<life_time>9</life_time><black_alpha_max>255</black_alpha_max>");
    Declare("fading", "<life_time>9</life_time><black_alpha_max>255</black_alpha_max>"
                      "<common_alpha_coeff>100</common_alpha_coeff>");
    CMoviePlayer* p = manager.Create("m");
    Steps(p, 1, 0.1f);
    std::vector<RecordedDraw> draws = Draw(p);
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].vertices.size(), 4u);
    // The top byte is the alpha, 255 as declared by black_alpha_max, and the three colour bytes
    // are zero, giving opaque black.
    for (const Vertex& v : draws[0].vertices) EXPECT_EQ(v.col, 0xFF000000u);
    // Vertex 0 is the top-left corner and vertex 2 the one opposite, so these checks pin the left
    // edge at -512 and the bottom edge at 1024.
    EXPECT_FLOAT_EQ(draws[0].vertices[0].x, -512);
    EXPECT_FLOAT_EQ(draws[0].vertices[2].y, 1024);
    CMoviePlayer* fading = manager.Create("fading");
    EXPECT_FLOAT_EQ(fading->playerAlpha, 0);
    fading->Step(0.1f);  // advanced without its fade: the player alpha stays 0
    EXPECT_TRUE(Draw(fading).empty());
    // Update also runs the fade that Step leaves out, so the player alpha rises above 0 and the
    // same backdrop is now drawn.
    fading->Update(1.0f);
    EXPECT_GT(fading->playerAlpha, 0);
    EXPECT_EQ(Draw(fading).size(), 1u);
}

TEST_F(MovieRenderTest, AScaleArgumentDoublesTheEmitterPositionButNotTheSprites) {
    Declare("m", "<life_time>9</life_time>" +
                     Layers(SpriteLayer(10, 20, "<particle>spark</particle>" + Point("create_fx_position", 30, 40))));
    CMoviePlayer* p = manager.Create("m");
    Steps(p, 1, 0.1f);
    // The offset and the scale are passed to Draw by pointer, and nullptr leaves that argument
    // out.
    const float two = 2;
    std::vector<RecordedDraw> draws = Draw(p, nullptr, &two);
    ASSERT_FALSE(SpriteCorners(draws).empty());
    // The emitter may add quads of its own, so the first corner is checked rather than the whole
    // list.
    EXPECT_EQ(SpriteCorners(draws).front(), (engVector{10, 20}));
    // Stops the test before a negative handle is used to look up an emitter.
    ASSERT_GE(p->Layer(0).emitter, 0);
    engVector at;
    GetParticleManager().GetEmitterPosition(p->Layer(0).emitter, &at);
    // The layer's effect point (30, 40) times 2 gives (60, 80), while the sprite above kept (10,
    // 20).
    EXPECT_EQ(at, (engVector{60, 80}));
    const engVector offset{5, 5};
    Draw(p, &offset, nullptr);
    GetParticleManager().GetEmitterPosition(p->Layer(0).emitter, &at);
    // Without a scale the offset alone applies: 30 + 5 = 35 and 40 + 5 = 45. A draw that built on
    // the earlier doubled position would give (65, 85), so this also shows that the scale does not
    // stick to the emitter.
    EXPECT_EQ(at, (engVector{35, 45}));
}

TEST_F(MovieRenderTest, UnderAParentTransformTheSpriteIsPlacedByTheMatrix) {
    Declare("m", "<life_time>9</life_time>" + Layers(SpriteLayer(10, 20)));
    CMoviePlayer* p = manager.Create("m");
    Steps(p, 1, 0.1f);
    STDMaterial material;
    CRenderContext ctx;
    ctx.m = {2, 0, 0, 2, 100, 50};  // scaled twice, moved by (100, 50)
    ctx.material = &material;
    // Clears what was recorded before, so the checks below see this one rendering alone.
    device->draws.clear();
    ASSERT_TRUE(engine->Gfx_BeginScene());
    p->RenderWithContext(&ctx);
    engine->Gfx_EndScene();
    std::vector<RecordedDraw> draws = device->draws;
    ASSERT_EQ(SpriteCorners(draws).size(), 1u);
    // The matrix doubles first and then moves: 10 * 2 + 100 = 120 and 20 * 2 + 50 = 90.
    EXPECT_EQ(SpriteCorners(draws).front(), (engVector{120, 90}));
    // Vertex 2 lies on the right edge: 120 + 4 * 2 = 128.
    EXPECT_FLOAT_EQ(draws.front().vertices[2].x, 128);  // 4 pixels wide, doubled
}

// A layer whose click cursor is one of the game cursors, drawn under a parent transform, shows
// that cursor and makes it the main game's cursor; a name of no game cursor changes nothing.
TEST_F(MovieRenderTest, ALayersGameCursorBecomesTheMainGamesCursor) {
    // Hands the index on to MovieSetGameCursor, so the test covers the whole way from the layer's
    // cursor name to the main game's cursor field.
    struct CursorHost : MovieTestHost {
        void SetGameCursor(int index) override { MovieSetGameCursor(index); }
    } cursorHost;
    SetMovieHost(&cursorHost);
    NullGuiHost gui;
    SetGuiHost(&gui);
    CFindObject location;
    CBaseGame* mainBefore = g_pMainGame;
    g_pMainGame = &location;
    // Both layers lie at the same place and differ in the cursor name alone. Should the unknown
    // name reset the cursor when its layer is drawn second, the check at the end would fail.
    Declare("m", "<life_time>9</life_time>" +
                     Layers(SpriteLayer(10, 20, "<click_to_continue_cursor>spt_cursor_hand</click_to_continue_cursor>") +
                            SpriteLayer(10, 20, "<click_to_continue_cursor>no_such_cursor</click_to_continue_cursor>")));
    CMoviePlayer* p = manager.Create("m");
    Steps(p, 1, 0.1f);
    STDMaterial material;
    CRenderContext ctx;
    ctx.material = &material;
    ASSERT_TRUE(engine->Gfx_BeginScene());
    p->RenderWithContext(&ctx);
    engine->Gfx_EndScene();
    EXPECT_EQ(location.cursor, FindGameCursorIndex("spt_cursor_hand"));
    // The main game, the GUI host and the movie host all point at locals of this test, so they are
    // put back before those locals go.
    g_pMainGame = mainBefore;
    SetGuiHost(nullptr);
    SetMovieHost(&host);
}

TEST_F(MovieRenderTest, AnAnswerMovieRunsNestedAndItsEndContinuesTheDialog) {
    Declare("answer", "<life_time>0.5</life_time>" + Layers(SpriteLayer(300, 40)));
    Declare("m", "<life_time>20</life_time>" +
                     Layers(Layer("<resource_text>Question</resource_text><textbox><CParams><parameter>width"
                                  "</parameter><value>100</value></CParams></textbox>"
                                  "<click_to_continue>1</click_to_continue><life_time>5</life_time><dialog><answers>"
                                  "<answer><text>Yes</text><movie>answer</movie><last_phrase>Done</last_phrase></answer>"
                                  "</answers></dialog>") +
                            Layer("<enable_time>5</enable_time><life_time>5</life_time>")));
    CMoviePlayer* p = manager.Create("m");
    Steps(p, 1, 0.25f);
    ASSERT_EQ(p->Layer(0).dialog.answers.size(), 1u);
    // The layer keeps ownership of the answer. The raw pointer is read again after the answer
    // movie has ended, so a used answer must be hidden, not deleted.
    CMovieDialogAnswer* answer = p->Layer(0).dialog.answers[0].get();
    p->OnAnswerClicked(answer);
    ASSERT_NE(manager.Find("answer"), nullptr) << "the answer movie runs";
    EXPECT_EQ(p->currentAnswer, answer);
    EXPECT_EQ(manager.LiveNames().size(), 2u);
    // Three steps give 0.75 s, enough to pass the answer movie's 0.5 s and let the dialog react to
    // its end.
    Steps(p, 3, 0.25f);  // the answer movie ends at 0.5 s and goes
    EXPECT_EQ(manager.Find("answer"), nullptr);
    EXPECT_EQ(manager.LiveNames(), (std::vector<std::string>{"m"}));
    EXPECT_FALSE(answer->visible);
    EXPECT_EQ(p->Layer(0).textBox->GetText(), L"Done");
    EXPECT_EQ(p->currentAnswer, nullptr);
    EXPECT_TRUE(p->LayerRoles(0).ended);  // no answer left: the movie moved on
    // The steps add up to just 0.25 + 0.75 = 1 s, so a time of 5 s or more can only come from a
    // jump ahead, to where the second layer is enabled.
    EXPECT_GE(p->ElapsedTime(), 5.0f);
}

// The current scene is a location zoomed in twice around (100, 50); its main game draws what a
// test gives it inside the location's zoomed picture.
struct ZoomedLocation {
    struct DrawingGame : FakeGame {
        void RenderSceneLayer() override {
            // An empty std::function throws when called, so a game that has been given nothing to
            // draw skips the call.
            if (draw) draw();
        }
        std::function<void()> draw;
    };
    ZoomedLocation() {
        // This is the factor the tests expect back as 2 in the recorded transforms.
        GameParams().scene_max_scale = 2.0f;
        scene.SetZoomCentre({100, 50});
        scene.SetZoomMode(CHidingObjectsScene::kZoomedIn);
        GetSceneManager().AdoptCreatingScene(&scene, 3);
        g_pMainGame = &game;
    }
    // The scene manager and the main game pointer refer to members of this object. The destructor
    // body runs before the members are destroyed, so nothing is left pointing at them.
    ~ZoomedLocation() {
        g_pMainGame = nullptr;
        GetSceneManager().AdoptCreatingScene(nullptr, 0);
    }
    // The horizontal scale of the engine transform of every quad the location's picture drew.
    std::vector<float> Scales(RecordingDevice& device, Engine& engine, std::function<void()> draw) {
        game.draw = std::move(draw);
        device.draws.clear();
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns one.
        EXPECT_TRUE(engine.Gfx_BeginScene());
        scene.RenderSceneLayer();
        engine.Gfx_EndScene();
        std::vector<float> scales;
        // One entry per quad in drawing order, so a position in the result tells which picture it
        // belongs to. The scale is read from the transform of the draw call, since the vertices
        // themselves do not show the zoom.
        for (const RecordedDraw& d : device.draws)
            for (size_t q = 0; q + 3 < d.vertices.size(); q += 4) scales.push_back(d.call.view.a);
        return scales;
    }
    CHidingObjectsScene scene;
    DrawingGame game;
};

// Over a zoomed location a top video is drawn under the plain letter-box transform, and what the
// location draws after it is zoomed again; another movie is zoomed with the location.
TEST_F(MovieRenderTest, OverAZoomedLocationATopVideoIsDrawnWithoutTheZoom) {
    Declare("top", "<top_video>1</top_video><life_time>5</life_time>" + Layers(SpriteLayer(10, 20)));
    Declare("plain", "<life_time>5</life_time>" + Layers(SpriteLayer(10, 20)));
    Sprite probe(nullptr, 0, 0, 4, 4);
    ZoomedLocation location;
    for (const char* name : {"top", "plain"}) {
        CMoviePlayer* p = manager.Create(name);
        Steps(p, 1, 0.25f);
        const bool top = GetMovieGlobals().topVideo == p;
        EXPECT_EQ(top, std::string(name) == "top");
        // The probe before the movie shows that the zoom is on, and the one after it that the zoom
        // is back. The top video thus gives 2, 1, 2 and the plain movie 2, 2, 2.
        const std::vector<float> scales = location.Scales(*device, *engine, [&] {
            probe.Render(0, 0);
            p->Render();
            probe.Render(0, 0);
        });
        EXPECT_EQ(scales, (std::vector<float>{2, top ? 1.0f : 2.0f, 2})) << name;
        manager.DestroyMovie(p);
        // The next pass needs a start without a top video, since one still set would hold the
        // plain movie back.
        GetMovieGlobals().topVideo = nullptr;
    }
}

// While a game starts playing outside a replay, a movie beside the top video runs and is drawn,
// while the top video and cut scenes are not drawn; in a replay, or once the flag is gone, the top
// video holds the others back as usual.
TEST_F(MovieRenderTest, WhileAGameStartsTheMoviesBesideTheTopVideoRunAndDraw) {
    Declare("top", "<top_video>1</top_video><life_time>5</life_time>" + Layers(SpriteLayer(10, 20)));
    Declare("plain", "<life_time>5</life_time>" + Layers(SpriteLayer(10, 20)));
    Declare("cut", "<cut_scene>1</cut_scene><life_time>5</life_time>" + Layers(SpriteLayer(10, 20)));
    struct Case {
        bool starting, replay;
        bool plainRuns, topDrawn, cutDrawn;
    };
    // The three cases are: no game starting, a game starting outside a replay, and a game starting
    // in a replay. The last expects the same as the first, so a replay cancels the effect of the
    // flag.
    for (const Case& c : {Case{false, false, false, true, false}, Case{true, false, true, false, false},
                          Case{true, true, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "starting " << c.starting << ", replay " << c.replay);
        CMoviePlayer* top = manager.Create("top");
        CMoviePlayer* plain = manager.Create("plain");
        CMoviePlayer* cut = manager.Create("cut");
        // The top video is stepped first, because this is what registers it and makes it hold back
        // the other two.
        Steps(top, 1, 0.25f);
        ASSERT_EQ(GetMovieGlobals().topVideo, top);
        // Both others get their layers going while a game starts.
        GameStartHold() = true;
        Steps(plain, 1, 0.25f);
        Steps(cut, 1, 0.25f);
        GameStartHold() = c.starting;
        host.replay = c.replay;
        // Both others stand at 0.25 s here. Under the case's own flags the plain movie either
        // reaches 0.5 s or stays where it was.
        Steps(plain, 1, 0.25f);
        EXPECT_FLOAT_EQ(plain->ElapsedTime(), c.plainRuns ? 0.5f : 0.25f);
        EXPECT_EQ(!Draw(plain).empty(), c.plainRuns);
        EXPECT_EQ(!Draw(top).empty(), c.topDrawn);
        // The cut scene has had its first step too, so an empty drawing means it is held back and
        // not merely unstarted.
        EXPECT_EQ(!Draw(cut).empty(), c.cutDrawn);
        // The start flag and the top video are global, so they are reset for the next case and for
        // later tests.
        GameStartHold() = false;
        host.replay = false;
        manager.DestroyAllMovies();
        GetMovieGlobals().topVideo = nullptr;
    }
}

// An object's movie with its skip and continue buttons over a zoomed location: the buttons keep
// their place on the screen, the object's picture around them is zoomed.
TEST_F(MovieRenderTest, OverAZoomedLocationAnObjectMoviesSkipButtonsAreNotZoomed) {
    // Draws one quad at the origin, so each of the two buttons adds exactly one entry to the list
    // of scales.
    struct ProbeButton : CBaseGui {
        void Render() override { Sprite(nullptr, 0, 0, 4, 4).Render(0, 0); }
    };
    FakeMovieService movies;
    FakeMoviePlayer movie("clip");
    THidingObjectDesc desc;
    desc.name = desc.type = "thing";
    desc.states.emplace_back();
    intrusive_ptr<CWorldObject> object(new CWorldObject(nullptr));
    object->InitFromDescription(&desc);
    ProbeButton skip, next;
    object->movie = &movie;
    object->skipButton = &skip;
    object->continueButton = &next;
    Sprite probe(nullptr, 0, 0, 4, 4);
    ZoomedLocation location;
    const std::vector<float> scales = location.Scales(*device, *engine, [&] {
        probe.Render(0, 0);
        object->DrawStateMediaAt({0, 0}, nullptr);
        probe.Render(0, 0);
    });
    // The outer entries are the probes, zoomed by 2, and the inner two are the skip and continue
    // buttons at scale 1. The fake movie adds no quad, and the last 2 shows that the zoom returns
    // after the buttons.
    EXPECT_EQ(scales, (std::vector<float>{2, 1, 1, 2}));
    // The buttons were declared after the object and are therefore destroyed before it. Clearing
    // the pointers keeps the object from holding dead ones when it is destroyed itself.
    object->movie = nullptr;
    object->skipButton = object->continueButton = nullptr;
}

}  // namespace
