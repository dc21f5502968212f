// The render passes through the recording device: the window frame and when it is drawn, layer
// sprites scaled about the design centre, the blackout, scene life, the exit effect's life and
// the scale pulse.
#include "tests/game/BaseGameFixture.h"

#include "core/CoreEngine.h"
#include "engine/resources/ResDesc.h"
#include "engine/resources/ResourceManager.h"
#include "engine/gfx/RecordingDevice.h"
#include "tests/support/RecordingEngine.h"

namespace {

// Runs a game's render passes against an engine that records draws. SetUp opens the engine at 1024
// x 768 and hands the game a description; a test then sets fields of the game, calls a pass
// through Drawn and checks the recorded quads. The description is passed by address, so a test can
// change it after SetUp and the next pass works from the new values. Movies and particles go to
// fakes that a test creates itself. The base fixture goes up first and comes down last, with the
// engine opened and released in between.
struct RenderLayersTest : BaseGameTest, RecordingEngine {
    void SetUp() override {
        BaseGameTest::SetUp();
        ASSERT_TRUE(Open(1024, 768));
        SetCoreEngine(engine);
        texture = engine->Texture_Create(32, 32);
        // A window fitted to a small desktop, as the start-up leaves it in the game parameters:
        // drawing stays in the 1024 x 768 design area, which the screen transform scales.
        GameParams().default_window_width = 906;
        GameParams().default_window_height = 680;
        game.SetDescription(&desc);
    }
    void TearDown() override {
        // The game is a member of the fixture and is destroyed after TearDown has returned. Its
        // frames are let go here, so that their sprites do not outlive the texture and the engine
        // released below.
        for (intrusive_ptr<ExpandingSprite>& frame : game.frames) frame = nullptr;
        engine->Texture_Free(texture);
        // The core engine pointer is cleared before the release, so it does not point at a
        // released engine while the base fixture comes down.
        SetCoreEngine(nullptr);
        engine->Release();
        BaseGameTest::TearDown();
    }
    // The tag carries the sprite's layer, which RenderFrame looks at when it decides whether an
    // unforced pass draws the frame.
    intrusive_ptr<ExpandingSprite> Frame(int layer) {
        intrusive_ptr<ExpandingSprite> frame(new ExpandingSprite(texture));
        frame->SetWidth(100);
        frame->SetHeight(80);
        frame->SetTag(layer);
        return frame;
    }
    // The quads the call draws.
    template <class F>
    std::vector<RecordedDraw> Drawn(F&& draw) {
        // The device keeps adding to its list, so it is emptied first and the result holds this
        // call's draws alone. The list is returned by value: a later call does not change a result
        // the test has kept.
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        draw();
        engine->Gfx_EndScene();
        return device->draws;
    }
    // Counts by vertices because one record may hold several quads: a record of 8 vertices counts
    // as 2.
    size_t Quads(const std::vector<RecordedDraw>& draws) {
        size_t n = 0;
        for (const RecordedDraw& d : draws) n += d.vertices.size() / 4;
        return n;
    }
    HTEXTURE texture = 0;
    // Declared before the game that points to it, so it is destroyed after the game.
    TGame desc;
    TestGame game;
};

TEST_F(RenderLayersTest, FrameNeedsAPositionAndTheShownFlag) {
    game.frames[0] = Frame(-1);
    game.frameShown = true;
    EXPECT_EQ(Quads(Drawn([&] { game.RenderFrame(false); })), 0u);  // at (0, 0)
    // One coordinate other than 0 is enough: y is still 0 here.
    game.x = 10;
    EXPECT_GT(Quads(Drawn([&] { game.RenderFrame(false); })), 0u);
    game.frameShown = false;
    // Forcing the pass does not override the shown flag.
    EXPECT_EQ(Quads(Drawn([&] { game.RenderFrame(true); })), 0u);
}

// A frame made from a declared sprite: named "expanding", of the given size, on layer and z order
// `z`; the offset is shared by the three frames; a name that names nothing makes no frame.
TEST_F(RenderLayersTest, AFrameIsMadeFromTheSpriteOfItsName) {
    ResourceManager resources;
    auto sprite = std::make_unique<RSprite>();
    sprite->name = "spt_frame";
    sprite->rect[2] = 40;
    sprite->rect[3] = 40;
    // The manager takes over the sprite and the local pointer is null afterwards, so the name and
    // the rectangle have to be filled in first.
    resources.Add(RES_SPRITE, std::move(sprite));
    game.SetFrameSprite(2, "spt_frame", &resources, 300, 200, {7, -5}, 12);
    ExpandingSprite* frame = game.frames[2].get();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetName(), "expanding");
    EXPECT_EQ(frame->GetWidth(), 300.0f);
    EXPECT_EQ(frame->GetHeight(), 200.0f);
    EXPECT_EQ(frame->GetTag(), 12);
    EXPECT_EQ(game.frameOffsetX, 7.0f);
    EXPECT_EQ(game.frameOffsetY, -5.0f);
    game.SetFrameSprite(1, "no_such_picture", &resources, 300, 200, {1, 1}, 3);
    EXPECT_EQ(game.frames[1].get(), nullptr);
    // The failed call passed the offset {1, 1}, but the 7 of frame 2 remains: a missing sprite
    // must not move the frames that exist.
    EXPECT_EQ(game.frameOffsetX, 7.0f);
}

TEST_F(RenderLayersTest, FrameOnLayer9000OnlyWhenForced) {
    game.frames[0] = Frame(9000);
    game.frameShown = true;
    game.x = 5;
    EXPECT_EQ(Quads(Drawn([&] { game.RenderFrame(false); })), 0u);
    EXPECT_GT(Quads(Drawn([&] { game.RenderFrame(true); })), 0u);
    // 8999 is the last layer that an unforced pass still draws; the limit itself, 9000, is already
    // held back.
    game.frames[0]->SetTag(8999);
    EXPECT_GT(Quads(Drawn([&] { game.RenderFrame(false); })), 0u);
    // The frame on layer 8999 was drawn just above, so the empty result comes from state 2
    // together with a description that has an inside view.
    world.gameState = 2;
    desc.path_inside = "inside.xml";  // the inside view has no frame
    EXPECT_EQ(Quads(Drawn([&] { game.RenderFrame(false); })), 0u);
}

// Slot 1 is empty during the table, so mode 0 falls back to slot 0, as do 1, 3 and -4, while mode
// 2 takes slot 2. Once slot 1 is filled, mode 0 prefers it.
TEST_F(RenderLayersTest, FrameModeChoosesTheFrame) {
    game.frames[0] = Frame(-1);
    game.frames[2] = Frame(-1);
    struct Case {
        int mode, frame;
    } cases[] = {{1, 0}, {3, 0}, {0, 0}, {2, 2}, {-4, 0}};
    for (const Case& c : cases) {
        game.frameMode = c.mode;
        EXPECT_EQ(game.GetFrameSprite().get(), game.frames[c.frame].get()) << c.mode;
    }
    game.frames[1] = Frame(-1);
    game.frameMode = 0;
    EXPECT_EQ(game.GetFrameSprite().get(), game.frames[1].get());
}

TEST_F(RenderLayersTest, LayerSpritesScaleAboutTheDesignCentre) {
    Sprite layer(texture, 0, 0, 16, 16);
    game.layerSprites = {&layer};
    game.scale = 2;
    game.x = 100;
    game.y = 50;
    const std::vector<RecordedDraw> draws = Drawn([&] { game.Render(); });
    ASSERT_EQ(Quads(draws), 1u);
    // The centre is (512, 384): x = 512 + (100 - 512) * 2 = -312 and y = 384 + (50 - 384) * 2 =
    // -284. The 16 pixel sprite becomes 32 wide.
    EXPECT_FLOAT_EQ(draws[0].vertices[0].x, -312.0f);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].y, -284.0f);
    EXPECT_FLOAT_EQ(draws[0].vertices[2].x - draws[0].vertices[0].x, 32.0f);
    // The scaled place is used for drawing and is not written back; otherwise the layer would
    // drift further with each frame.
    EXPECT_EQ(game.x, 100.0f);
}

TEST_F(RenderLayersTest, BackSpriteUsesItsAlphaOverride) {
    Sprite back(texture, 0, 0, 16, 16);
    game.backSprite = &back;
    game.alpha = 200;
    // Renders anew at each call and takes the top byte of the vertex colour, which is the alpha.
    const auto colour = [&] { return Drawn([&] { game.Render(); })[0].vertices[0].col >> 24; };
    EXPECT_EQ(colour(), 200u);
    game.alphaOverride = 100;
    EXPECT_EQ(colour(), 100u);
    // The back sprite's own override wins over the game's override, which in turn wins over the
    // plain alpha: 50 before 100 before 200.
    game.backAlphaOverride = 50;
    EXPECT_EQ(colour(), 50u);
}

TEST_F(RenderLayersTest, BlackoutTakesTheDescriptionAlphaScaledByTheGame) {
    GameParams().black_alpha_frames = 128;
    TestGame dark;  // makes the blackout sprite
    dark.SetDescription(&desc);
    ASSERT_NE(dark.blackoutSprite, nullptr);
    desc.blackout = 200;
    dark.alpha = 100;  // 200 * 100 / 255 = 78.4
    std::vector<RecordedDraw> draws = Drawn([&] { dark.RenderBlackout(); });
    ASSERT_EQ(Quads(draws), 1u);
    // The product is cut down to 78, not rounded up. The three colour bytes are 0, which makes the
    // quad black.
    EXPECT_EQ(draws[0].vertices[0].col, 78u << 24);
    // A description value of -1 means no value of its own, so the parameter's 128 is used: 128 *
    // 255 / 255 = 128.
    desc.blackout = -1;
    dark.alpha = 255;
    draws = Drawn([&] { dark.RenderBlackout(); });
    EXPECT_EQ(draws[0].vertices[3].col, 128u << 24);
    // Over the whole design area, not the window's size in window pixels.
    EXPECT_EQ(draws[0].vertices[0].x, 0.0f);
    EXPECT_EQ(draws[0].vertices[0].y, 0.0f);
    EXPECT_EQ(draws[0].vertices[2].x, 1024.0f);
    EXPECT_EQ(draws[0].vertices[2].y, 768.0f);
}

// The x offsets 1 to 5 tell the records apart. "Movie" is dropped for its capital, "nothing"
// because the particle service does not know it, and "emitter" because it is not a kind. What
// remains is record 2 on layer 1, above, and record 3 on layer 0, below.
TEST_F(RenderLayersTest, SceneLifeKindsAreExact) {
    FakeMovieService movies;
    FakeParticles particles;
    movies.known = {"fire"};
    particles.known = {"sparkle"};
    auto record = [](const char* name, const char* kind, int layer, float x) {
        CommonSceneLife life;
        life.name = name;
        life.content_type = kind;
        life.layer = layer;
        life.delta_position = {x, 0};
        return life;
    };
    game.SetSceneLife({record("fire", "Movie", 0, 1), record("fire", "movie", 1, 2), record("sparkle", "particle", 0, 3),
                       record("nothing", "particle", 0, 4), record("sparkle", "emitter", 0, 5)});
    EXPECT_TRUE(game.moviesBelow.empty());
    ASSERT_EQ(game.moviesAbove.size(), 1u);
    EXPECT_EQ(game.moviesAbove[0].x, 2.0f);
    ASSERT_EQ(game.emittersBelow.size(), 1u);
    EXPECT_EQ(game.emittersBelow[0].x, 3.0f);
    game.x = 10;
    game.RenderSceneLife();
    // The game's x of 10 plus the record's offset of 3.
    EXPECT_EQ(particles.positions[game.emittersBelow[0].emitter].x, 13.0f);
    EXPECT_EQ(movies.players[0]->renders, 0);  // upper movies wait for the top pass
    game.UpdateEffects(0.1f);
    EXPECT_EQ(movies.players[0]->updates, 1);
    game.ClearSceneLife();
    EXPECT_TRUE(movies.players[0]->layersReleased);
    EXPECT_TRUE(particles.working.empty());
}

// Each pass draws its own list: an emitter of the lower list with the lower pass, of the upper list
// with the top pass, at the game's place, with the game's scale and its effective alpha (the
// override while it is 0 or more).
TEST_F(RenderLayersTest, SceneLifeEmittersTakeTheGamesScaleAndEffectiveAlpha) {
    FakeParticles particles;
    particles.known = {"sparkle"};
    CommonSceneLife below, above;
    below.name = above.name = "sparkle";
    below.content_type = above.content_type = "particle";
    above.layer = 1;
    below.delta_position = {5, 6};
    above.delta_position = {240, 120};
    game.SetSceneLife({below, above});
    ASSERT_EQ(game.emittersBelow.size(), 1u);
    ASSERT_EQ(game.emittersAbove.size(), 1u);
    const int lower = game.emittersBelow[0].emitter, upper = game.emittersAbove[0].emitter;
    game.x = 100;
    game.y = 50;
    game.scale = 2;
    const struct {
        // The last case shows that 0 counts as an override: the cap is 0 and not the game's 255.
        float alpha, alphaOverride;
        int cap;
    } cases[] = {{200, -1, 200}, {200, 64, 64}, {255, 0, 0}};
    for (const auto& c : cases) {
        game.alpha = c.alpha;
        game.alphaOverride = c.alphaOverride;
        particles.rendered.clear();
        game.RenderSceneLife();
        // The list grows across both passes of a case, so it shows the lower emitter first and
        // then both in drawing order.
        EXPECT_EQ(particles.rendered, std::vector<int>{lower}) << c.alphaOverride;
        game.RenderSceneLifeTop();
        EXPECT_EQ(particles.rendered, (std::vector<int>{lower, upper})) << c.alphaOverride;
        EXPECT_EQ(particles.caps[lower], c.cap);
        EXPECT_EQ(particles.caps[upper], c.cap);
    }
    // The offset is added without the scale: 100 + 5 = 105, where a scaled offset would give 110.
    EXPECT_EQ(particles.positions[lower], (engVector{105, 56}));
    EXPECT_EQ(particles.positions[upper], (engVector{340, 170}));
    EXPECT_TRUE(particles.carried[upper]) << "the particles move with the emitter";
    EXPECT_EQ(particles.scales[lower], 2.0f);
    EXPECT_EQ(particles.scales[upper], 2.0f);
    // The fake is local to the test and goes away before the game does, so the emitters are given
    // back while it still exists.
    game.ClearSceneLife();
}

// One SetExitHover call keeps the effect through one UpdateEffects. The next update without a new
// call ends it and sets the handle back to -1. Called with true, it leaves no hover, no arrow and
// no effect.
TEST_F(RenderLayersTest, ExitEffectLivesWhileTheHoverIsRenewed) {
    FakeParticles particles;
    particles.known = {"exit_fx"};
    desc.mask_exit_fx = "exit_fx";
    desc.mask_exit_fx_pos = {7, 8};
    game.SetExitHover(false);
    const int effect = game.exitEffect;
    ASSERT_NE(effect, -1);
    EXPECT_EQ(game.exitArrowAlpha, 255.0f);
    EXPECT_EQ(particles.positions[effect].x, 7.0f);
    game.UpdateEffects(0.1f);  // renewed: steps
    EXPECT_EQ(game.exitEffect, effect);
    game.SetExitHover(false);
    game.UpdateEffects(0.1f);
    game.UpdateEffects(0.1f);  // not renewed: gone
    EXPECT_EQ(game.exitEffect, -1);
    game.SetExitHover(true);
    EXPECT_FALSE(game.exitHovered);
    EXPECT_EQ(game.exitArrowAlpha, 0.0f);
    EXPECT_EQ(game.exitEffect, -1);
}

TEST_F(RenderLayersTest, ExitEffectHidesUnderTheInterfaceUnlessTheGameIgnoresIt) {
    FakeParticles particles;
    particles.known = {"exit_fx"};
    desc.mask_exit_fx = "exit_fx";
    desc.mask_exit_fx_pos = {7, 8};
    CBaseGui info;
    info.bounds.right = 100;
    info.bounds.bottom = 100;
    gui.controls["MiniGameInfo"] = &info;
    gui.mouseX = gui.mouseY = 50;
    game.SetExitHover(false);
    game.RenderBackground();
    EXPECT_TRUE(particles.rendered.empty());
    game.transAreaIgnoreInventory = true;
    // No update runs between the passes, so the one hover set above is still in force and the flag
    // or the pointer alone decides. The rendered list is not emptied, which is why the last pass
    // brings the count to 2.
    game.RenderBackground();
    ASSERT_EQ(particles.rendered.size(), 1u);
    EXPECT_EQ(particles.positions[game.exitEffect].x, 7.0f);  // no inventory panel offset
    game.transAreaIgnoreInventory = false;
    gui.mouseX = 500;
    game.RenderBackground();
    EXPECT_EQ(particles.rendered.size(), 2u);
}

TEST_F(RenderLayersTest, ExitArrowSetsTheCursorUnlessADialogIsOpen) {
    game.SetExitHover(false);
    game.RenderExitArrow();
    EXPECT_EQ(world.renderCursor, 5);
    // RenderExitArrow clears the hover flag itself, so the hover has to be set again for a later
    // frame.
    EXPECT_FALSE(game.exitHovered);
    world.renderCursor = -1;
    world.modal = true;
    game.RenderExitArrow();
    EXPECT_EQ(world.renderCursor, -1);
}

TEST_F(RenderLayersTest, PulseRisesAndFalls) {
    // In order: the peak of the first pulse, the peak of the second, and their speeds per second.
    // Phases 1 and 2 go from 1 to 1.5 and back at speed 1; phases 3 and 4 go from 0 to 0.5 and
    // back at speed 2.
    desc.special_scale_effect = {1.5f, 0.5f, 1.0f, 2.0f};
    game.pulsePhase = 1;
    game.UpdatePulse(0.3f);
    EXPECT_FLOAT_EQ(game.pulseValue, 1.3f);
    // 1.3 + 0.3 would be 1.6; the value is held at the peak and the phase turns in the same step.
    game.UpdatePulse(0.3f);
    EXPECT_FLOAT_EQ(game.pulseValue, 1.5f);
    EXPECT_EQ(game.pulsePhase, 2);
    game.UpdatePulse(1.0f);
    EXPECT_FLOAT_EQ(game.pulseValue, 1.0f);
    EXPECT_EQ(game.pulsePhase, 0);
    game.pulsePhase = 4;
    game.pulseValue = 0.5f;
    game.UpdatePulse(1.0f);
    EXPECT_FLOAT_EQ(game.pulseValue, 0.0f);
    EXPECT_EQ(game.pulsePhase, 0);
    // With no phase running, the update puts the value back to 1, so a second pulse that ended at
    // 0 does not leave the scale there.
    game.UpdatePulse(0.1f);
    EXPECT_FLOAT_EQ(game.pulseValue, 1.0f);
}

// Each phase turns exactly when its value reaches the bound and not a step before.
TEST_F(RenderLayersTest, PulsePhasesTurnExactlyAtTheirBounds) {
    desc.special_scale_effect = {1.5f, 0.5f, 1.0f, 2.0f};
    const struct {
        int phase;
        float value, dt, expectedValue;
        int expectedPhase;
    } cases[] = {
        {1, 1.0f, 0.5f, 1.5f, 2},  {1, 1.0f, 0.49f, 1.49f, 1}, {2, 1.5f, 0.5f, 1.0f, 0},
        {2, 1.5f, 0.49f, 1.01f, 2}, {3, 0.0f, 0.25f, 0.5f, 4},  {3, 0.0f, 0.2f, 0.4f, 3},
        {4, 0.5f, 0.25f, 0.0f, 0},  {4, 0.5f, 0.2f, 0.1f, 4},
    };
    // Phase and value are set afresh for each case, so no case depends on the one before. For
    // phase 3, 0 + 0.25 * 2 lands on 0.5 and turns, while 0.2 * 2 = 0.4 stays.
    for (const auto& c : cases) {
        game.pulsePhase = c.phase;
        game.pulseValue = c.value;
        game.UpdatePulse(c.dt);
        EXPECT_FLOAT_EQ(game.pulseValue, c.expectedValue) << "phase " << c.phase << " dt " << c.dt;
        EXPECT_EQ(game.pulsePhase, c.expectedPhase) << "phase " << c.phase << " dt " << c.dt;
    }
}

}  // namespace
