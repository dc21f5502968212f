// The movie player's build and script: layer fades, video pause bounds, text parameters, the
// rewinds, the affine behaviours and their switches, looping layers, clicks to continue and the
// shared movie steps on real players.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/resources/BitmapFont.h"
#include "gui/Button.h"
#include "gui/GuiManager.h"
#include "gui/RichText.h"
#include "gui/TextBox.h"
#include "tests/support/FakeGuiHost.h"
#include "tests/support/FakeMedia.h"
#include "tests/world/movie_fixture.h"

namespace {

using MoviePlayerTest = MovieFixture;

engVector Pos(CMoviePlayer* p, size_t layer = 0) { return p->Layer(layer).spritePos; }

TEST_F(MoviePlayerTest, BuildReadsFadesAndVideoPauseBounds) {
    Declare("m", "<life_time>9</life_time>" +
                     Layers(Layer("<alpha_enable_coeff>5000</alpha_enable_coeff><max_alpha>200</max_alpha>") +
                            Layer("<movie_avi_wait_min_limit>1</movie_avi_wait_min_limit>") +
                            Layer("<movie_avi_wait_min_limit>1</movie_avi_wait_min_limit>"
                                  "<movie_avi_wait_max_limit>3</movie_avi_wait_max_limit>")));
    CMoviePlayer* p = manager.Create("m");
    ASSERT_EQ(p->LayerCount(), 3);
    EXPECT_FLOAT_EQ(p->Layer(0).alpha, 200);  // shown at once, before it even starts
    EXPECT_FLOAT_EQ(p->Layer(1).alpha, 0);
    EXPECT_FLOAT_EQ(p->Layer(1).videoPauseMin, 9999);  // a bound without its partner sets none
    EXPECT_FLOAT_EQ(p->Layer(1).videoPauseMax, 9999);
    EXPECT_FLOAT_EQ(p->Layer(2).videoPauseMin, 1);
    EXPECT_FLOAT_EQ(p->Layer(2).videoPauseMax, 3);
    EXPECT_FLOAT_EQ(p->playerAlpha, 255);  // "common_alpha_coeff" negative
}

TEST_F(MoviePlayerTest, ALayerWithoutItsOwnParamEntryUsesTheMovies) {
    GameParams().param_movie.resize(3);
    for (int i = 0; i < 3; ++i) GameParams().param_movie[i].text_box_position_offset = {float(i), float(10 * i)};
    const std::string box = "<resource_text>T</resource_text><textbox><CParams><parameter>width</parameter>"
                            "<value>120</value></CParams></textbox>";
    Declare("m", "<life_time>9</life_time><param_movie>1</param_movie>" +
                     Layers(Layer(box) + Layer(box + "<param_movie>2</param_movie>") +
                            Layer(box + "<param_movie>7</param_movie>") +
                            Layer(box + "<param_movie>2</param_movie>" + Point("resource_text_pos_offset", 5, 0))));
    CMoviePlayer* p = manager.Create("m");
    ASSERT_EQ(p->LayerCount(), 4);
    for (size_t i = 0; i < 4; ++i) ASSERT_NE(dynamic_cast<CTextBox*>(p->Layer(i).textBox), nullptr) << i;
    EXPECT_EQ(p->Layer(0).textOffset, (engVector{1, 10}));
    EXPECT_EQ(p->Layer(1).textOffset, (engVector{2, 20}));
    EXPECT_EQ(p->Layer(2).textOffset, (engVector{0, 0}));  // beyond the list: ignored
    EXPECT_EQ(p->Layer(3).textOffset, (engVector{5, 0}));  // the layer's own offset comes last
    EXPECT_FLOAT_EQ(p->Layer(0).textBox->GetWidth(), 120);
}

TEST_F(MoviePlayerTest, ARichTextTakesTheOffsetEntryOfItsLineCount) {
    WriteEvenFont({"fonts/even.xml"});
    FontList::Create();
    const std::string rich = "<resource_text_font>fonts/even.xml</resource_text_font>" +
                             Point("resource_text_size", 300, 200);
    Declare("m", "<life_time>9</life_time>" +
                     Layers(Layer("<resource_text>A\u2665B\u2665C</resource_text>" + rich) +
                            Layer("<resource_text>A\u2665B</resource_text>" + rich) +
                            Layer("<resource_text>A\u2665B</resource_text>" + rich +
                                  Point("resource_text_pos_offset", 7, 8))));
    GameParams().tarvex_movie_resource_text_pos_offset = {{1, 1}, {2, 2}, {3, 3}};
    CMoviePlayer* p = manager.Create("m");
    ASSERT_EQ(p->LayerCount(), 3);
    auto* three = dynamic_cast<CRichText*>(p->Layer(0).textBox);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->lines.size(), 3u);
    EXPECT_EQ(p->Layer(0).textOffset, (engVector{3, 3}));
    EXPECT_EQ(p->Layer(1).textOffset, (engVector{2, 2}));
    EXPECT_EQ(p->Layer(2).textOffset, (engVector{7, 8}));  // the layer's own offset wins
    GameParams().tarvex_movie_resource_text_pos_offset.resize(2);
    p->Reset(true);
    EXPECT_EQ(p->Layer(0).textOffset, (engVector{0, 0}));  // no entry 3: the offset stays
    manager.DestroyAllMovies();
    FontList::Destroy();
}

TEST_F(MoviePlayerTest, ResetFalseRewindsAndKeepsTheBuiltPartsWhileResetTrueRebuilds) {
    WritePng("pic.png", 8, 8);
    Declare("m", "<life_time>9</life_time>" +
                     Layers(Layer("<resource>pic.png</resource><resource_text>T</resource_text>" +
                                  Point("create_position", 10, 20) + "<affine_behavior>" +
                                  Action("move", 1, Point("move_position", 110, 20)) + "</affine_behavior>")));
    CMoviePlayer* p = manager.Create("m");
    ASSERT_TRUE(p->Layer(0).sprite);
    Sprite* sprite = p->Layer(0).sprite.get();
    CBaseGui* text = p->Layer(0).textBox;
    ASSERT_NE(text, nullptr);
    Steps(p, 2, 0.25f);
    EXPECT_NEAR(Pos(p).x, 60, 0.2);  // the fast inverse square root is close, not exact
    EXPECT_GT(p->Layer(0).alpha, 0);
    p->Reset(false);
    EXPECT_EQ(p->Layer(0).sprite.get(), sprite);
    EXPECT_EQ(p->Layer(0).textBox, text);
    EXPECT_EQ(Pos(p), (engVector{10, 20}));
    EXPECT_FLOAT_EQ(p->Layer(0).alpha, 0);
    EXPECT_FLOAT_EQ(p->ElapsedTime(), 0);
    EXPECT_FALSE(p->LayerRoles(0).timed);
    Steps(p, 2, 0.25f);
    EXPECT_NEAR(Pos(p).x, 60, 0.2);  // the fast inverse square root is close, not exact  // the script runs again from its start
    // A rebuild lets go of the old sprite and text box (the leak check sees them otherwise).
    p->Reset(true);
    ASSERT_EQ(p->LayerCount(), 1);
    EXPECT_NE(p->Layer(0).textBox, nullptr);
    EXPECT_EQ(Pos(p), (engVector{10, 20}));
}

TEST_F(MoviePlayerTest, ASecondMoveWaitsForTheFirstWhileItsTimeRuns) {
    Declare("m", "<life_time>9</life_time>" +
                     Layers(Layer("<affine_behavior>" + Action("move", 1, Point("move_position", 100, 0)) +
                                  Action("move", 1, Point("move_position", 100, 100), 0.5f) + "</affine_behavior>")));
    CMoviePlayer* p = manager.Create("m");
    Steps(p, 3, 0.25f);
    EXPECT_NEAR(Pos(p).x, 75, 0.2);
    EXPECT_NEAR(Pos(p).y, 0, 1e-3);
    EXPECT_FLOAT_EQ(p->Layer(0).behaviours[1].wait, 0.5f);  // pinned to its delay
    Steps(p, 1, 0.25f);  // the first ends; the second runs at once with the time it has had
    EXPECT_NEAR(Pos(p).x, 100, 1e-3);
    EXPECT_NEAR(Pos(p).y, 50, 0.2);
    Steps(p, 2, 0.25f);
    EXPECT_NEAR(Pos(p).y, 100, 1e-3);
    EXPECT_TRUE(p->Layer(0).behaviours[1].finished);
}

TEST_F(MoviePlayerTest, AnAlphaStepWaitsForAScaleStep) {
    Declare("m", "<life_time>9</life_time>" +
                     Layers(Layer("<alpha_enable_coeff>5000</alpha_enable_coeff><affine_behavior>" +
                                  Action("scale", 1, "<scale>2</scale>") + Action("alpha", 1, "<alpha>0</alpha>") +
                                  "</affine_behavior>")));
    CMoviePlayer* p = manager.Create("m");
    Steps(p, 2, 0.25f);
    EXPECT_NEAR(p->Layer(0).scriptScale, 1.5f, 1e-4);
    EXPECT_FLOAT_EQ(p->Layer(0).alpha, 255);
    Steps(p, 2, 0.25f);
    EXPECT_NEAR(p->Layer(0).scriptScale, 2.0f, 1e-4);
    EXPECT_NEAR(p->Layer(0).alpha, 0, 1e-3);
    EXPECT_TRUE(p->Layer(0).behaviours[1].finished);
}

TEST_F(MoviePlayerTest, ALoopingLayerRestartsItsScriptInTheFrameItEnds) {
    Declare("m", "<life_time>9</life_time>" +
                     Layers(Layer("<loop>1</loop>" + Point("create_position", 0, 0) + "<affine_behavior>" +
                                  Action("move", 0.5f, Point("move_position", 10, 0)) +
                                  Action("rotate", 0.5f, "<rotation>1</rotation>") + "</affine_behavior>")));
    CMoviePlayer* p = manager.Create("m");
    Steps(p, 1, 0.25f);
    EXPECT_NEAR(Pos(p).x, 5, 0.02);
    Steps(p, 1, 0.25f);
    EXPECT_EQ(Pos(p), (engVector{0, 0}));
    EXPECT_FLOAT_EQ(p->Layer(0).scriptRotation, 0);
    EXPECT_FALSE(p->Layer(0).behaviours[0].started);
    Steps(p, 1, 0.25f);
    EXPECT_NEAR(Pos(p).x, 5, 0.02);
}

// A looping layer restarts its script only once no step is left to come: a step still waiting for
// its delay keeps the script going, so a script that begins with a pause, or has one between two
// steps, plays through instead of starting again each frame.
TEST_F(MoviePlayerTest, ALoopingLayerWaitsForAStepStillInItsDelay) {
    Declare("m", "<life_time>9</life_time>" +
                     Layers(Layer("<loop>1</loop>" + Point("create_position", 0, 0) + "<affine_behavior>" +
                                  Action("move", 0.5f, Point("move_position", 10, 0), 0.5f) +
                                  Action("rotate", 0.5f, "<rotation>1</rotation>", 1.5f) + "</affine_behavior>")));
    CMoviePlayer* p = manager.Create("m");
    Steps(p, 3, 0.25f);  // 0.75 s: the move began after its half-second pause
    EXPECT_NEAR(Pos(p).x, 5, 0.02);
    Steps(p, 2, 0.25f);  // 1.25 s: the move has ended, the turn still waits until 1.5 s
    EXPECT_NEAR(Pos(p).x, 10, 0.02);
    EXPECT_FALSE(p->Layer(0).behaviours[1].started);
    Steps(p, 2, 0.25f);  // 1.75 s: half-way through the turn
    EXPECT_NEAR(p->Layer(0).scriptRotation, 0.5f, 0.02);
    EXPECT_NEAR(Pos(p).x, 10, 0.02);
}

TEST_F(MoviePlayerTest, StepsOfNoLengthEndOnTheirTargetsAndAMoveToItsStartStays) {
    struct Case {
        const char* type;
        std::string more;
    };
    Declare("m", "<life_time>9</life_time>" +
                     Layers(Layer(Point("create_position", 5, 5) + "<affine_behavior>" +
                                  Action("move", 0, Point("move_position", 50, 60)) + "</affine_behavior>") +
                            Layer("<affine_behavior>" + Action("rotate", 0, "<rotation>2</rotation>") +
                                  Action("scale", 0, "<scale>3</scale>") + Action("alpha", 0, "<alpha>40</alpha>") +
                                  "</affine_behavior>") +
                            Layer(Point("create_position", 7, 8) + "<affine_behavior>" +
                                  Action("move", 1, Point("move_position", 7, 8)) + "</affine_behavior>")));
    CMoviePlayer* p = manager.Create("m");
    Steps(p, 1, 0.1f);
    EXPECT_EQ(Pos(p, 0), (engVector{50, 60}));
    EXPECT_TRUE(p->Layer(0).behaviours[0].finished);
    CLayer& l = p->Layer(1);
    EXPECT_FLOAT_EQ(l.scriptRotation, 2);
    EXPECT_FLOAT_EQ(l.scriptScale, 3);
    EXPECT_FLOAT_EQ(l.alpha, 40);
    for (auto& b : l.behaviours) EXPECT_TRUE(b.finished) << b.type;
    Steps(p, 3, 0.1f);
    EXPECT_EQ(Pos(p, 2), (engVector{7, 8}));
    // A step whose last frame runs past its end stops on its target.
    Declare("over", "<life_time>9</life_time>" +
                        Layers(Layer("<affine_behavior>" + Action("rotate", 1, "<rotation>2</rotation>") +
                                     Action("scale", 1, "<scale>3</scale>") + "</affine_behavior>")));
    CMoviePlayer* over = manager.Create("over");
    Steps(over, 3, 0.4f);
    EXPECT_FLOAT_EQ(over->Layer(0).scriptRotation, 2);
    EXPECT_FLOAT_EQ(over->Layer(0).scriptScale, 3);
    EXPECT_FALSE(std::isnan(p->Layer(2).emitterPos.x));
}

TEST_F(MoviePlayerTest, TheMovieEndsAtItsLifeTimeAndARepeatingOneStartsAgain) {
    Declare("m", "<life_time>1</life_time>" + Layers(Layer("<life_time>0.5</life_time>")));
    CMoviePlayer* p = manager.Create("m");
    Steps(p, 1, 0.25f);
    EXPECT_FALSE(p->LayerRoles(0).ended);
    Steps(p, 1, 0.25f);
    EXPECT_TRUE(p->LayerRoles(0).ended);
    Steps(p, 2, 0.25f);
    EXPECT_TRUE(p->IsFinished());
    EXPECT_FLOAT_EQ(p->alphaLimit, 0);
    EXPECT_EQ(events.Ids(), (std::vector<int>{24, 25, 26}));
    Steps(p, 3, 0.25f);  // a finished player stands still
    EXPECT_FLOAT_EQ(p->ElapsedTime(), 1);

    Declare("r", "<life_time>0.5</life_time>");
    CMoviePlayer* r = manager.Create("r");
    r->SetLoop(true);
    events.events.clear();
    Steps(r, 2, 0.25f);
    EXPECT_FALSE(r->IsFinished());  // rewound in the frame it ended
    EXPECT_FLOAT_EQ(r->ElapsedTime(), 0);
    Steps(r, 1, 0.25f);
    EXPECT_EQ(events.Ids(), (std::vector<int>{24, 25, 26, 24}));
}

TEST_F(MoviePlayerTest, SeekToMovesThePlayerAndItsLayersAndTakesBackTheEnd) {
    Declare("m", "<life_time>2</life_time>" + Layers(Layer("<enable_time>1</enable_time><life_time>0.5</life_time>")));
    CMoviePlayer* p = manager.Create("m");
    EXPECT_FLOAT_EQ(p->Length(), 2);
    p->SeekTo(0.9f);
    EXPECT_FLOAT_EQ(p->ElapsedTime(), 0.9f);
    EXPECT_FALSE(p->HasEnded());
    Steps(p, 1, 0.2f);  // the layer's wait counts from the sought time: it begins
    EXPECT_TRUE(p->LayerRoles(0).timed);
    EXPECT_FLOAT_EQ(p->ElapsedTime(), 1.1f);
    p->SeekTo(2.0f);
    EXPECT_TRUE(p->HasEnded());
    // Sought back from its end, the movie plays on from there.
    p->SeekTo(0.5f);
    EXPECT_FALSE(p->HasEnded());
    Steps(p, 2, 0.25f);
    EXPECT_FLOAT_EQ(p->ElapsedTime(), 1.0f);
    EXPECT_FALSE(p->HasEnded());
}

TEST_F(MoviePlayerTest, ASkipButtonOfAction2ShowsOnlyAfterTheSkipDelay) {
    Write("gui.res", "; nothing declared\n");
    Write("skip.xml", "<gui name=\"t\"><Resources>gui.res</Resources><pos x=\"0\" y=\"0\"/><ctrls><ctrl>"
                      "<class_name>CButton</class_name><type>Button</type><name>ButtonSkip</name></ctrl></ctrls></gui>");
    CGuiManager& gui = GetGuiManager();
    ASSERT_TRUE(gui.LoadInterfaceFile(2, "skip.xml"));
    CBaseGui* skip = gui.GetDialog(2, "ButtonSkip");
    ASSERT_NE(skip, nullptr);
    GameParams().delay_skip = 1;
    Declare("m", "<life_time>9</life_time><button_skip_action>2</button_skip_action>");
    CMoviePlayer* p = manager.Create("m");
    Steps(p, 3, 0.25f);
    EXPECT_FALSE(skip->IsVisible());
    Steps(p, 1, 0.25f);
    EXPECT_TRUE(skip->IsVisible());
    EXPECT_TRUE(skip->enabled);
    gui.currentLayer = 2;
    gui.ResetLayout();
    gui.currentLayer = -1;
}

// The click-to-continue button of a movie with a layer that waits on a click: its sprites give
// its states, "x" and "y" its place, and its bounds are the size of its first sprite; it is drawn
// over the movie at that size, with its second sprite while the pointer is on it.
TEST_F(MoviePlayerTest, TheClickToContinueButtonIsDrawnAtItsPlaceTheSizeOfItsFirstSprite) {
    HTEXTURE normal = engine->Texture_Create(64, 64), over = engine->Texture_Create(64, 64);
    for (HTEXTURE texture : {normal, over}) {
        uint32_t* texels = engine->Texture_Lock(texture, false);
        ASSERT_NE(texels, nullptr);
        std::fill(texels, texels + engine->Texture_GetWidth(texture, false) * 64, 0xFFFFFFFFu);
        engine->Texture_Unlock(texture);
    }
    host.sprites.button = Sprite(normal, 0, 0, 40, 20);
    host.sprites.over = Sprite(over, 0, 0, 50, 30);
    FakeGuiHost gui;
    gui.mouseX = gui.mouseY = 600;  // away from the button
    auto param = [](const char* name, const char* value) {
        return std::string("<CParams><parameter>") + name + "</parameter><value>" + value + "</value></CParams>";
    };
    Declare("m", "<life_time>9</life_time><btn_click_to_continue>" + param("spt", "btn") + param("spt", "btn_over") +
                     param("x", "100") + param("y", "50") + param("width", "7") + "</btn_click_to_continue>" +
                     Layers(Layer("<click_to_continue>1</click_to_continue>")));
    CMoviePlayer* p = manager.Create("m");
    // The corners of the quads drawn with a texture.
    auto corners = [&](HTEXTURE texture) {
        std::vector<engVector> out;
        for (const RecordedDraw& d : Draw(p))
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4)
                if (d.call.handle == texture)
                    out.insert(out.end(), {{d.vertices[i].x, d.vertices[i].y}, {d.vertices[i + 2].x, d.vertices[i + 2].y}});
        return out;
    };
    Steps(p, 3, 0.1f);
    EXPECT_EQ(corners(normal), (std::vector<engVector>{{100, 50}, {140, 70}})) << "not the \"width\" given";
    EXPECT_TRUE(corners(over).empty());

    gui.mouseX = 130, gui.mouseY = 60;
    Steps(p, 1, 0.1f);
    const std::vector<engVector> hovered = corners(over);
    ASSERT_FALSE(hovered.empty()) << "the second sprite shows under the pointer";
    EXPECT_EQ(hovered.front(), (engVector{100, 50}));
    EXPECT_TRUE(corners(normal).empty());
    manager.DestroyAllMovies();
    engine->Texture_Free(normal);
    engine->Texture_Free(over);
}

// A movie that waits on a click: layer 0 waits until 4 s, layer 1 follows it, layer 2 runs beside.
struct ClickMovie : MovieFixture {
    void SetUp() override {
        MovieFixture::SetUp();
        Declare("m", "<life_time>20</life_time>" +
                         Layers(Layer("<click_to_continue>1</click_to_continue><enable_time>1</enable_time>"
                                      "<life_time>3</life_time>") +
                                Layer("<enable_time>4</enable_time><life_time>5</life_time>") +
                                Layer("<life_time>20</life_time>")));
        p = manager.Create("m");
        Steps(p, 3, 0.5f);  // 1.5 s: the click layer runs
        ASSERT_TRUE(p->LayerRoles(0).timed);
        ASSERT_EQ(p->roles.countedLayers, 1);
    }
    CMoviePlayer* p = nullptr;
};

TEST_F(ClickMovie, AClickJumpsToTheEndOfTheWaitingLayer) {
    host.released = true;
    Steps(p, 1, 0.5f);
    host.released = false;
    EXPECT_TRUE(clickConsumed);
    EXPECT_FLOAT_EQ(p->ElapsedTime(), 4);
    EXPECT_TRUE(p->LayerRoles(0).ended);
    EXPECT_EQ(p->roles.countedLayers, 0);
    EXPECT_FLOAT_EQ(p->LayerRoles(2).offsetTime, 4);
    EXPECT_FLOAT_EQ(p->LayerRoles(1).elapsed, 4);
    Steps(p, 1, 0.5f);
    EXPECT_TRUE(p->LayerRoles(1).timed);  // the next layer starts from the jump
}

TEST_F(ClickMovie, AClickTakenByASceneObjectDoesNotContinueTheMovie) {
    GetMovieGlobals().sceneClick = true;
    host.released = true;
    Steps(p, 1, 0.5f);
    EXPECT_FALSE(GetMovieGlobals().sceneClick);
    EXPECT_FALSE(clickConsumed);
    EXPECT_FLOAT_EQ(p->ElapsedTime(), 2);
    EXPECT_FALSE(p->LayerRoles(0).ended);
    clickConsumed = true;  // a click another movie took
    Steps(p, 1, 0.5f);
    EXPECT_FALSE(p->LayerRoles(0).ended);
}

TEST_F(ClickMovie, TheSharedSkipStepRunsOnTheRealPlayer) {
    EXPECT_TRUE(p->StartNextTimedLayer(nullptr));
    EXPECT_EQ(p->roles.currentLayer, &p->LayerRoles(0));
    EXPECT_FLOAT_EQ(p->ElapsedTime(), 4);
    EXPECT_FALSE(p->StartNextTimedLayer(nullptr));  // already the current one
    EXPECT_EQ(SetFlagBits(p->roles, 1), 1u);
    EXPECT_TRUE(p->IsRepeating());
    p->OnClickToContinue();  // the button's notice: nothing waits any more, the movie runs out
    EXPECT_TRUE(clickConsumed);
    EXPECT_FLOAT_EQ(p->ElapsedTime(), 20);
}


// What a world object asks of its state movie goes through the movie interface.
TEST_F(ClickMovie, TheRunningPartsKindAndTheSkipStepsReachThePlayerThroughTheInterface) {
    IMoviePlayer& movie = *p;
    EXPECT_EQ(movie.CurrentLayerKind(), 2);  // the click layer lives
    EXPECT_TRUE(movie.CanSkipCurrentPart()) << "a running part waits for the click";
    movie.SetSkipped(true);
    EXPECT_TRUE(p->roles.skipping);
    movie.SetSkipped(false);
    EXPECT_FALSE(p->roles.skipping);
    movie.SetContinue(true);
    EXPECT_TRUE(p->roles.skipping);
    movie.StartNextTimedLayer();  // the continue button: the click layer ends at once
    EXPECT_FALSE(p->roles.skipping);
    EXPECT_TRUE(p->LayerRoles(0).ended);
    EXPECT_FLOAT_EQ(p->ElapsedTime(), 4);
    EXPECT_FALSE(movie.CanSkipCurrentPart()) << "the skipped part has ended";
    Steps(p, 1, 0.5f);
    ASSERT_TRUE(p->LayerRoles(1).timed);
    EXPECT_EQ(movie.CurrentLayerKind(), 1);  // only layers on their own times
    EXPECT_FALSE(movie.CanSkipCurrentPart()) << "nothing waits: nothing to skip";
    movie.Reset(false);
    EXPECT_EQ(movie.CurrentLayerKind(), 0);  // nothing has run yet
    EXPECT_FALSE(movie.CanSkipCurrentPart());
}

// The waiting part may be skipped only once the movie has run; a part a skip made current and
// ended is no longer one.
TEST(MovieSkipSteps, APartMayBeSkippedWhileItRunsAndWaitsAfterTheMovieHasRun) {
    int trigger = 0;
    MoviePlayerRoles player;
    player.layers.resize(2);
    player.layers[0].timed = true;
    player.layers[0].trigger = &trigger;
    player.layers[0].duration = 3;
    player.layers[1].trigger = &trigger;  // waits, but has not begun
    EXPECT_FALSE(CanSkipCurrentPart(player)) << "the movie has not run yet";
    player.playTime = 0.01f;
    EXPECT_TRUE(CanSkipCurrentPart(player));
    EXPECT_TRUE(StartNextTimedLayer(player, nullptr));
    EXPECT_FALSE(CanSkipCurrentPart(player)) << "the part is ended";
    player.layers[1].timed = true;
    EXPECT_TRUE(CanSkipCurrentPart(player)) << "the next waiting part";
    player.layers[1].trigger = nullptr;
    EXPECT_FALSE(CanSkipCurrentPart(player)) << "a part on its own time does not wait";
}

TEST_F(ClickMovie, EndingAnAnswerMovieEarlyKeepsTheOuterMovie) {
    IMoviePlayer& movie = *p;
    EXPECT_FALSE(movie.DropFinishedPart());  // nothing queued: the object ends the movie itself
    Declare("answer", "<life_time>5</life_time>" + Layers(Layer("")));
    CMoviePlayer* answer = manager.Create("answer");
    ASSERT_NE(answer, nullptr);
    p->nested.push_back(answer);
    EXPECT_TRUE(movie.DropFinishedPart());
    EXPECT_TRUE(p->nested.empty());
    EXPECT_EQ(manager.Find("answer"), nullptr);  // destroyed, not leaked
    EXPECT_FALSE(p->IsFinished());
}

TEST_F(MovieFixture, LayerPlacementCopiesBetweenPlayersOfTheSameShape) {
    Declare("a", "<life_time>9</life_time>" + Layers(Layer("") + Layer("")));
    Declare("b", "<life_time>9</life_time>" + Layers(Layer("") + Layer("")));
    IMoviePlayer* source = manager.Create("a");
    IMoviePlayer* target = manager.Create("b");
    ASSERT_TRUE(source && target);
    ASSERT_EQ(source->LayerCount(), 2);
    IMoviePlayer::LayerPlacement placement;
    placement.rotation = 0.5f;
    placement.position = {30, 40};
    placement.scale = {2, 2};
    source->SetLayerPlacement(1, placement);
    source->SetLayerPlacement(2, placement);   // past the end: ignored
    source->SetLayerPlacement(-1, placement);  // likewise
    IMoviePlayer::LayerPlacement out;
    EXPECT_FALSE(source->GetLayerPlacement(2, out));
    EXPECT_FALSE(source->GetLayerPlacement(-1, out));
    ASSERT_TRUE(source->GetLayerPlacement(0, out));
    EXPECT_FLOAT_EQ(out.rotation, 0);
    EXPECT_FLOAT_EQ(out.scale.x, 1);
    for (int i = 0; i < source->LayerCount(); ++i)
        if (source->GetLayerPlacement(i, out)) target->SetLayerPlacement(i, out);
    CLayer& copied = static_cast<CMoviePlayer*>(target)->Layer(1);
    EXPECT_FLOAT_EQ(copied.scriptRotation, 0.5f);
    EXPECT_FLOAT_EQ(copied.spritePos.x, 30);
    EXPECT_FLOAT_EQ(copied.spritePos.y, 40);
    EXPECT_FLOAT_EQ(copied.scriptScale, 2);
    EXPECT_FLOAT_EQ(static_cast<CMoviePlayer*>(target)->Layer(0).scriptScale, 1);
}

TEST_F(MovieFixture, PreparingLayerSoundsTakesThemAfreshFromTheRecord) {
    Declare("m", "<life_time>9</life_time>" + Layers(Layer("") + Layer("")));
    CMoviePlayer* p = manager.Create("m");
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < p->LayerCount(); ++i) {
        p->LayerRoles(i).sound.soundName = "left_over";
        p->LayerRoles(i).sound.started = true;
        p->Layer(i).soundStarted = true;
    }
    static_cast<IMoviePlayer*>(p)->PrepareLayerSounds();
    for (int i = 0; i < p->LayerCount(); ++i) {
        EXPECT_EQ(p->LayerRoles(i).sound.soundName, "");
        EXPECT_FALSE(p->LayerRoles(i).sound.started);
        EXPECT_FALSE(p->Layer(i).soundStarted);
    }
}

TEST_F(MovieFixture, OnlyADeclaredMovieWithHideFrameHidesTheFrame) {
    Declare("hides", "<hide_frame>1</hide_frame>");
    Declare("plain", "<life_time>2</life_time>");
    IMovieService& movies = manager;
    const struct {
        const char* name;
        bool hides;
    } cases[] = {{"hides", true}, {"plain", false}, {"unknown", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(movies.DeclaredMovieHidesFrame(c.name), c.hides) << c.name;
}

// When a movie ends, its layers' looping sounds end with it: faded out when the sound asks to be
// released with a fade, cut at once otherwise, and cut at once too when its group is muted.
TEST_F(MoviePlayerTest, TheLayerSoundsEndWithTheMovieFadedOnlyWhenTheyAskForIt) {
    struct Sounds : FakeSoundService {
        void Stop(ref_counter* c) override {
            ended.push_back(static_cast<Channel*>(c)->name + " cut");
            FakeSoundService::Stop(c);
        }
        void FadeOutAndStop(ref_counter* c) override {
            ended.push_back(static_cast<Channel*>(c)->name + " faded");
            FakeSoundService::Stop(c);
        }
        bool IsMuted(ref_counter* c) override { return static_cast<Channel*>(c)->name == "voice"; }
        std::vector<std::string> ended;
    } sounds;
    auto sound = [](const char* name, bool fade) {
        return std::string("<sound><name>") + name + "</name><loop>1</loop><release_with_fade>" + (fade ? "1" : "0") +
               "</release_with_fade></sound>";
    };
    Declare("m", "<life_time>1</life_time>" +
                     Layers(Layer(sound("hum", false)) + Layer(sound("wind", true)) + Layer(sound("voice", true))));
    CMoviePlayer* p = manager.Create("m");
    Steps(p, 2, 0.25f);
    ASSERT_EQ(sounds.channels.size(), 3u);
    EXPECT_EQ(sounds.Playing("hum") + sounds.Playing("wind") + sounds.Playing("voice"), 3);
    Steps(p, 4, 0.25f);  // past its life time of one second
    ASSERT_TRUE(p->finished);
    EXPECT_EQ(sounds.ended, (std::vector<std::string>{"hum cut", "wind faded", "voice cut"}));
    for (const auto& channel : sounds.channels) EXPECT_FALSE(channel->playing) << channel->name;
}

}  // namespace
