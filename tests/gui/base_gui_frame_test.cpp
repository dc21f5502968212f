// What a control does each frame: set-up from its parameters, hit tests and hovering, the move
// between its two positions, fades, tweens, movies by play type, sounds, game-type gating, and
// drawing through the recording device.
#include <stb_image_write.h>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Renderer.h"
#include "gui/BackGround.h"
#include "tests/gui/GuiTestSupport.h"

using guitest::Calls;
using guitest::FakeMovies;
using guitest::FakeSounds;
using guitest::TestControl;
using guitest::TestDialog;

namespace {

// Each test writes small layouts into a fresh folder, loads them into a layer, then drives the
// controls through the GUI manager or by calling their methods directly, and reads the result from
// public fields, the fake services or the recorded draws. Pointer position, releases and the
// played game come from fields of the fake host, so a test sets the input before the update that
// should see it. The event hub outlives a test, which is why it is emptied on both sides.
struct FrameTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        // An 8 x 8 picture: the left half opaque, the right half transparent.
        std::vector<uint32_t> px(64, 0);
        // Columns 0 to 3 become opaque and columns 4 to 7 keep alpha 0, so a hit at local x = 1
        // finds a pixel and one at x = 6 does not. The pointer positions in the hit and click
        // tests rest on this split.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x) px[y * 8 + x] = 0xFF0000FFu;
        // The last argument is the row stride in bytes: 8 pixels of 4 bytes each.
        ASSERT_TRUE(stbi_write_png((root / "half.png").string().c_str(), 8, 8, 4, px.data(), 32));
        // Replaces the empty script the base set-up has just written, so this has to come after it
        // and before a test loads its first layout.
        Write("gui.res", "Texture tex_half { filename = \"half.png\" }\n"
                         "Sprite spt_half { texture = tex_half rect = 0, 0, 8, 8 }\n");
        engine->Timer_SetDelta(0.1f, 0);
        GetEventManager().Clear();
    }
    void TearDown() override {
        // Listeners hold the fixture's address and are keyed by the control's address. They go
        // first, so that nothing posted while the controls are torn down can reach them.
        GetEventManager().Clear();
        GuiFixture::TearDown();
    }
    // Counts the hub notifications (channel 0) the control posts.
    void Listen(CBaseGui* control, int code) {
        // The control's address serves as the sender, so the same code posted by another control
        // is not counted. The callback captures nothing and gets the fixture back from the integer
        // argument.
        GetEventManager().AddListener(0, code, reinterpret_cast<EventSender>(control), reinterpret_cast<uintptr_t>(this),
                                      [](EventSender, uintptr_t self) { ++reinterpret_cast<FrameTest*>(self)->notes; });
    }
    // One counter for all codes a test listens to; a test sets it back to 0 before it counts
    // something new.
    int notes = 0;
};

// Each row of the table is one control body and a check on the loaded control. Several rows give a
// setting without what it depends on, or with text that is no number, to pin down the fallback
// value.
TEST_F(FrameTest, LoadParamsReadsTheControlsSettings) {
    host.animationNames = {"spin"};
    // The two templates have different anchors, so the values read back tell which template each
    // pivot came from: 1 from the normal one, 3 from the hover one.
    Write("t.xml", "<tweens><tween_queue><name>norm</name><anchor x=\"1\" y=\"2\"/></tween_queue>"
                   "<tween_queue><name>over</name><anchor x=\"3\" y=\"4\"/></tween_queue></tweens>");
    ASSERT_TRUE(GetGuiManager().LoadTweens("t.xml"));
    struct Case {
        const char* body;
        std::function<void(CBaseGui*)> check;
    };
    // A movie's enable flag counts only together with a movie name, and a mesh is made only when
    // there is a sprite frame. Text that is not a number gives a fade speed of 0.
    const Case cases[] = {
        {"<intersect_movie_enable>1</intersect_movie_enable>", [](CBaseGui* c) { EXPECT_FALSE(c->intersectEnable); }},
        {"<intersect_movie>m</intersect_movie><intersect_movie_enable>1</intersect_movie_enable>",
         [](CBaseGui* c) { EXPECT_TRUE(c->intersectEnable); }},
        {"<sprites><spt>spt_half</spt></sprites><MeshTemplate>abc</MeshTemplate>",
         [](CBaseGui* c) { EXPECT_NE(c->mesh, nullptr) << "template -1: a grid with waves"; }},
        {"<MeshTemplate>abc</MeshTemplate>", [](CBaseGui* c) { EXPECT_EQ(c->mesh, nullptr) << "no frame, no mesh"; }},
        {"<TweenTemplate>norm</TweenTemplate><TweenOverTemplate>over</TweenOverTemplate>", [](CBaseGui* c) {
             EXPECT_EQ(c->tweenPivot.x, 3.0f);
             EXPECT_EQ(c->pivot.x, 1.0f) << "the node's pivot is the normal template's anchor";
         }},
        {"<TweenTemplate>none</TweenTemplate>", [](CBaseGui* c) { EXPECT_EQ(c->tweenTemplate, nullptr); }},
        {"<map_level>3</map_level><coeff_visible_speed>abc</coeff_visible_speed><anim_delta_x>2.5</anim_delta_x>",
         [](CBaseGui* c) {
             EXPECT_EQ(c->mapLevel, 3);
             EXPECT_EQ(c->visibleFadeSpeed, 0.0f);
             EXPECT_EQ(c->animationOffset.x, 2.5f);
         }},
        {"<gui_anim>nothing</gui_anim>", [](CBaseGui* c) { EXPECT_EQ(c->animationId, -1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        WriteLayout("l.xml", Ctrl("c", c.body));
        ASSERT_TRUE(Load(1, "l.xml"));
        c.check(Top(1, "c"));
        // ResetLayout empties the current layer, so the layer is selected first. The control is
        // destroyed here, so its check has to run before this.
        GetGuiManager().currentLayer = 1;
        GetGuiManager().ResetLayout();
    }

    // A control two states share is set up twice; its first animation instance is released.
    Write("s.xml", "<gui><Resources>gui.res</Resources><pos/><states><state id=\"0\"><ctrls>" +
                       Ctrl("a", "<gui_anim>spin</gui_anim>") +
                       "</ctrls></state><state id=\"1\" inherit_from_id=\"0\"><ctrls>" + Ctrl("other") +
                       "</ctrls></state></states></gui>");
    host.releasedAnimations.clear();
    ASSERT_TRUE(Load(2, "s.xml"));
    // The list of created animations was not cleared above, so a count of 2 also shows that the
    // unknown name in the table created none.
    EXPECT_EQ(host.createdAnimations.size(), 2u);
    // The first set-up's instance is released and the second one stays with the control, so a
    // repeated set-up does not leave two instances behind.
    EXPECT_EQ(host.releasedAnimations, std::vector<int>{host.createdAnimations[0]});
    EXPECT_EQ(host.playedAnimations, host.createdAnimations);
}

TEST_F(FrameTest, APlainControlIsHitThroughItsPixelsOrItsChildren) {
    // The child sits at 100,0 inside a parent at 10,10, which puts its picture at 110,10, well
    // outside the parent's own 8 x 8 square.
    WriteLayout("kids.xml", Ctrl("kid", "<pos x=\"100\" y=\"0\"/><sprites><spt>spt_half</spt></sprites>", "CBaseGui"));
    Write("l.xml", "<gui><Resources>gui.res</Resources><pos/><ctrls><ctrl><type>Button</type><name>p</name>"
                   "<pos x=\"10\" y=\"10\"/><size x=\"8\" y=\"8\"/><sprites><spt>spt_half</spt></sprites>"
                   "<ext_path>kids.xml</ext_path></ctrl></ctrls></gui>");
    // The recording controls answer HitTest from a flag, which would bypass the code under test,
    // so this maker gives plain controls both by class name and by type. It must be installed
    // before the layout is loaded, since loading makes the controls.
    auto plain = [](const char* className) -> CBaseGui* {
        return std::string(className) == "CBaseGui" ? new CBaseGui() : guitest::MakeTestByClass(className);
    };
    GetGuiManager().SetControlMaker({plain, [](const char*) -> CBaseGui* { return new CBaseGui(); }});
    ASSERT_TRUE(Load(1, "l.xml"));
    CBaseGui* p = Top(1, "p");
    // Positions are absolute. For the parent at 10,10, x = 11 is local column 1 (opaque) and x =
    // 16 is column 6 (transparent). For the child at 110,10, x = 111 and x = 116 fall on the same
    // two columns.
    const struct {
        float x, y;
        bool byRect, hit;
    } cases[] = {
        {11, 11, false, true},   // opaque pixel
        {16, 11, false, false},  // transparent pixel
        {16, 11, true, true},    // inside the rectangle
        {30, 30, true, false},
        {111, 12, false, true},  // the child's opaque pixel
        {116, 12, false, false},
    };
    for (const auto& c : cases) {
        host.mouseX = c.x;
        host.mouseY = c.y;
        EXPECT_EQ(p->HitTest(c.byRect), c.hit) << c.x << "," << c.y << " rect " << c.byRect;
        EXPECT_FALSE(p->IsHovered()) << "a plain control is never hovered";
    }
}

TEST_F(FrameTest, HoveringUnderAModalDialogAndWithIntersectEnable) {
    // The layouts nest: the dialog holds "mid", and "mid" holds "deep" in a layout of its own.
    // That puts "deep" two levels below the dialog, so looking only at direct children would miss
    // it.
    WriteLayout("inner.xml", Ctrl("deep"));
    WriteLayout("dlg.xml", Ctrl("mid", "<ext_path>inner.xml</ext_path>"));
    WriteLayout("l.xml", Ctrl("outside") + Ctrl("d", "<type>Dialog</type><visible>0</visible><ext_path>dlg.xml</ext_path>",
                                                "TestDialog") +
                             Ctrl("gated", "<enable>0</enable><intersect_movie>m</intersect_movie>"
                                           "<intersect_movie_enable>1</intersect_movie_enable>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    auto* outside = static_cast<TestControl*>(Top(1, "outside"));
    auto* deep = static_cast<TestControl*>(Top(1, "d")->FindChild("deep", true));
    auto* gated = static_cast<TestControl*>(Top(1, "gated"));
    // With the pointer reported over all three at once, any difference in IsHovered comes from the
    // gate or the modal list, not from geometry.
    for (auto* c : {outside, deep, gated}) c->mouseOver = true;
    EXPECT_TRUE(outside->IsHovered());
    EXPECT_FALSE(gated->IsHovered()) << "disabled with intersect enable";
    FakeMovies movies;
    // The service knows "m", so the missing movie after the first update is due to the disabled
    // control and not to an unknown name.
    movies.known = {{"m", 1}};
    GetGuiManager().Update(0.1f);
    EXPECT_EQ(gated->intersectMovie, nullptr);
    gated->SetEnable(true);
    GetGuiManager().Update(0.1f);
    EXPECT_NE(gated->intersectMovie, nullptr) << "made while hovered";
    gated->mouseOver = false;
    GetGuiManager().Update(0.1f);
    EXPECT_EQ(gated->intersectMovie, nullptr) << "gone when the mouse leaves";

    // The mouse flag of "outside" is still set; only the modal dialog takes its hover away.
    GetGuiManager().AddModalDialog(Top(1, "d"));
    EXPECT_FALSE(outside->IsHovered());
    EXPECT_TRUE(deep->IsHovered()) << "inside the top dialog at any depth";
}

TEST_F(FrameTest, TemplateTweensStartOnTheSecondPassAndRestart) {
    Write("t.xml", "<tweens><tween_queue><name>bob</name><queue_array><queue><transform><type>alpha</type>"
                   "<param1>100</param1><duration>100</duration></transform></queue></queue_array></tween_queue></tweens>");
    ASSERT_TRUE(GetGuiManager().LoadTweens("t.xml"));
    WriteLayout("l.xml", Ctrl("c", "<TweenTemplate>bob</TweenTemplate>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    CBaseGui* c = Top(1, "c");
    // UpdateInput starts the template's tweens and UpdateTweens advances them. The test calls the
    // two separately to see each start on its own.
    c->UpdateInput(0.1f);
    EXPECT_EQ(c->GetFirstTween(), nullptr) << "the first pass starts nothing";
    c->UpdateInput(0.1f);
    ASSERT_NE(c->GetFirstTween(), nullptr);
    // Only the tweens are advanced here. An UpdateInput in this loop would start the template
    // again as soon as it finished, and the check for an empty tween list would fail.
    for (int i = 0; i < 5; ++i) c->UpdateTweens(0.1f);
    EXPECT_EQ(c->alpha, 100);
    EXPECT_EQ(c->GetFirstTween(), nullptr);
    c->UpdateInput(0.1f);
    EXPECT_NE(c->GetFirstTween(), nullptr) << "started again once all had finished";
}

TEST_F(FrameTest, LoopTweensFollowTheLook) {
    WriteLayout("l.xml", Ctrl("c", "<tweens_loop_over><queue><transform><type>scale</type><param1>2</param1>"
                                   "<param2>2</param2></transform></queue></tweens_loop_over>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    CBaseGui* c = Top(1, "c");
    c->UpdateInput(0.1f);  // look false after true: the normal list (empty)
    EXPECT_EQ(c->FindTween("loop_tweens"), nullptr);
    c->lastLook = false;
    // Fixes the hover look at true, so the hover list is chosen without a pointer or a hit test.
    struct Over : TestControl {
        bool IsHoverLook() override { return true; }
    };
    Over over;
    // This control is built by hand and never reads a layout, so it borrows the hover list that
    // the loaded control parsed.
    over.loopTweensOver = c->loopTweensOver;
    // The loop list is switched when the look differs from the last one. Starting from false makes
    // the first pass see a change to true.
    over.lastLook = false;
    over.UpdateInput(0.1f);
    ASSERT_NE(over.FindTween("loop_tweens"), nullptr);
    EXPECT_EQ(over.FindTween("loop_tweens")->repeat, -1);
    over.Release();
}

// The first argument of SwitchPosition picks the second position or the base one, and the second
// argument asks for the move at once. The second position is the base plus "delta_second", here 10
// + 100 = 110.
TEST_F(FrameTest, SwitchingPositions) {
    WriteLayout("l.xml", Ctrl("c", "<pos x=\"10\" y=\"10\"/><delta_second x=\"100\" y=\"0\"/><coeff_int_second>1</coeff_int_second>") +
                             Ctrl("inventory", "<pos x=\"0\" y=\"0\"/><delta_second x=\"0\" y=\"50\"/>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    CBaseGui* c = Top(1, "c");
    Listen(c, kGuiNoteAtSecondPosition);
    // An immediate switch moves the control and posts its notification inside the call, with no
    // update needed.
    c->SwitchPosition(true, true);
    EXPECT_EQ(c->position.x, 110.0f);
    EXPECT_EQ(c->switchState, 0);
    EXPECT_EQ(notes, 1);
    EXPECT_TRUE(c->IsAtSecondPosition());

    notes = 0;
    // Puts the control back at its base by hand. The gradual switch below then has no distance to
    // cover, yet its notification still waits for the next UpdateInput.
    c->SetPosition(10, 10);
    Listen(c, kGuiNoteAtBasePosition);
    c->SwitchPosition(false, false);
    EXPECT_EQ(notes, 0);
    c->UpdateInput(0.1f);
    EXPECT_EQ(notes, 1) << "25 on the next pass";
    EXPECT_EQ(c->switchState, 0);

    c->SwitchPosition(true, false);
    c->UpdateInput(0.2f);  // speed 1 is 333 units a second; the step is capped at 0.05 s
    // The capped step gives 10 + 16.65 = 26.65; the full 0.2 s would have given 76.6. The target
    // is still far off, so the switch state stays 1.
    EXPECT_NEAR(c->position.x, 10 + 333 * 0.05f, 0.01f);
    EXPECT_EQ(c->switchState, 1);

    CBaseGui* inventory = Top(1, "inventory");
    inventory->SwitchPosition(true, false);
    // Half a second of updates, enough for an ordinary control to move visibly. The name
    // "inventory" is what sets this one apart, and an immediate switch still works for it.
    for (int i = 0; i < 5; ++i) inventory->UpdateInput(0.1f);
    EXPECT_EQ(inventory->position.y, 0.0f) << "the inventory never moves gradually on its own";
    inventory->SwitchPosition(true, true);
    EXPECT_EQ(inventory->position.y, 50.0f);
}

TEST_F(FrameTest, FadesAndTheirSpeed) {
    WriteLayout("l.xml", Ctrl("c", "<coeff_visible_speed>1000</coeff_visible_speed>") +
                             Ctrl("instant", "<coeff_visible_speed>0</coeff_visible_speed>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    CBaseGui* c = Top(1, "c");
    // At speed 1000 a pass of 0.1 s changes alpha by 100: 255, 155, 55, and then the third pass
    // reaches the end, hides the control and clears the fade state.
    c->FadeVisible(false, false);
    c->UpdateInput(0.1f);
    EXPECT_TRUE(c->IsVisible()) << "visible until the fade ends";
    EXPECT_EQ(c->alpha, 155);
    c->UpdateInput(0.1f);
    c->UpdateInput(0.1f);
    EXPECT_FALSE(c->IsVisible());
    EXPECT_EQ(c->fadeState, 0);

    // The finished fade left the control hidden, so both values are put back before the fade in.
    // That fade begins by setting alpha to 0 itself, and one pass brings it to 100.
    c->SetAlpha(255);
    c->SetVisible(true);
    c->FadeVisible(true, false);
    EXPECT_EQ(c->alpha, 0) << "fades in from transparent";
    c->UpdateInput(0.1f);
    EXPECT_EQ(c->alpha, 100);

    CBaseGui* instant = Top(1, "instant");
    instant->FadeVisible(false, false);
    instant->UpdateInput(0.1f);
    EXPECT_FALSE(instant->IsVisible()) << "a speed of 0 completes the fade at once";
}

TEST_F(FrameTest, MoviesByPlayTypeAndHighlight) {
    FakeMovies movies;
    movies.known = {{"m0", 1}, {"m3", 1}, {"m4", 1}};
    WriteLayout("l.xml", Ctrl("c", "<movies><instance><movie>m0</movie><type_play>0</type_play></instance>"
                                   "<instance><movie>m3</movie><type_play>3</type_play></instance>"
                                   "<instance><movie>m4</movie><type_play>4</type_play></instance></movies>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    auto* c = static_cast<TestControl*>(Top(1, "c"));
    // Clears the counters, draws the movies once and returns the draws per player. The order is
    // that of creation, which follows the layout: play types 0, 3, 4.
    auto drawnAfter = [&]() {
        std::vector<int> counts;
        for (auto& p : movies.players) p->drawn = 0;
        c->RenderMovies(false);
        for (auto& p : movies.players) counts.push_back(p->drawn);
        return counts;
    };
    // Type 0 is drawn while the control is enabled, type 3 waits for a highlight of 2 or for the
    // control to be disabled, and type 4 is drawn in each visible state tried here. Hiding the
    // control stops all three.
    EXPECT_EQ(drawnAfter(), (std::vector<int>{1, 0, 1}));
    c->highlight = 2;
    EXPECT_EQ(drawnAfter(), (std::vector<int>{1, 1, 1}));
    c->highlight = 1;
    c->SetEnable(false);
    EXPECT_EQ(drawnAfter(), (std::vector<int>{0, 1, 1})) << "play type 3 while disabled";
    c->SetVisible(false);
    EXPECT_EQ(drawnAfter(), (std::vector<int>{0, 0, 0}));
}

TEST_F(FrameTest, RandomSoundsDoNotRestartWhilePlaying) {
    FakeSounds sounds;
    WriteLayout("l.xml", Ctrl("c", "<sounds><sound><name>tick</name></sound></sounds>") +
                             Ctrl("hidden", "<visible>0</visible><sounds><sound><name>hum</name></sound></sounds>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    // The fake channel plays until FinishAll, so ten updates must not start it again. Once it has
    // finished, the very next update does.
    for (int i = 0; i < 10; ++i) GetGuiManager().Update(1.0f / 60);
    EXPECT_EQ(sounds.started, std::vector<std::string>{"tick"}) << "once while it plays; the hidden control is silent";
    sounds.FinishAll();
    GetGuiManager().Update(1.0f / 60);
    EXPECT_EQ(sounds.started.size(), 2u);
}

TEST_F(FrameTest, APeriodicSoundPlaysAgainWhenItsPeriodRunsOut) {
    FakeSounds sounds;
    // Equal minimum and maximum make the random period exactly half a second.
    WriteLayout("l.xml", Ctrl("c", "<sounds><sound><name>bird</name><period_min>0.5</period_min>"
                                   "<period_max>0.5</period_max></sound></sounds>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    // Nine updates cover 0.9 s: one start on the first update and one about 0.5 s later, while a
    // third would come after the loop. The first channel is never finished, so the period alone
    // causes the second start.
    for (int i = 0; i < 9; ++i) GetGuiManager().Update(0.1f);
    EXPECT_EQ(sounds.started.size(), 2u) << "at once, then after half a second";
}

TEST_F(FrameTest, FramePausedSoundsWaitForTheMiniWindow) {
    FakeSounds sounds;
    WriteLayout("l.xml", Ctrl("c", "<sounds><sound><name>wind</name><loop>1</loop></sound></sounds>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    // Set before the first update, so the flag is already there when the channel starts.
    Top(1, "c")->soundSet.sounds[0].frame_paused = true;
    GetGuiManager().Update(0.1f);
    ASSERT_EQ(sounds.channels.size(), 1u);
    host.additionalGame = true;
    GetGuiManager().Update(0.1f);
    EXPECT_TRUE(sounds.channels[0]->paused);
    host.additionalGame = false;
    GetGuiManager().Update(0.1f);
    EXPECT_FALSE(sounds.channels[0]->paused);
    // The fake reports a paused channel as not playing. A control that asked only that would start
    // a second channel here, so it has to tell paused from finished and resume the old one.
    EXPECT_EQ(sounds.channels.size(), 1u) << "a looping sound keeps its one channel";
}

TEST_F(FrameTest, GameTypeGating) {
    WriteLayout("l.xml", Ctrl("c", "<game_type>5</game_type>") + Ctrl("free"));
    ASSERT_TRUE(Load(1, "l.xml"));
    CBaseGui* c = Top(1, "c");
    GetGuiManager().Update(0.1f);
    EXPECT_TRUE(c->IsVisible()) << "no game: nothing changes";
    host.playedGameType = 3;
    GetGuiManager().Update(0.1f);
    // The combined condition fails if either flag is still set: another game's type must both hide
    // and disable the control. A matching type brings both back.
    EXPECT_FALSE(c->IsVisible() || c->IsEnabled());
    EXPECT_TRUE(Top(1, "free")->IsVisible());
    host.playedGameType = 5;
    GetGuiManager().Update(0.1f);
    EXPECT_TRUE(c->IsVisible() && c->IsEnabled());
}

TEST_F(FrameTest, HintOnReleaseAndMapLevel) {
    WriteLayout("l.xml", Ctrl("c", "<pos x=\"0\" y=\"0\"/><sprites><spt>spt_half</spt></sprites>"
                                   "<bbt_wrong_text>Data/hint.xml</bbt_wrong_text><map_level>2</map_level>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    auto* c = static_cast<TestControl*>(Top(1, "c"));
    // The recording control answers hit tests from this flag, so the hint depends on the release
    // alone and no pointer position is needed.
    c->hit = true;
    host.released = true;
    GetGuiManager().Update(0.1f);
    EXPECT_EQ(host.hints, std::vector<std::string>{"Data/hint.xml"});
    // Drops what the update recorded, so that only the render pass is left to compare.
    Calls().clear();
    GetGuiManager().Render();
    EXPECT_EQ(Calls(), std::vector<std::string>{"c:render"});  // the recording override is always called
}

// Drawing: a panel with two children in a child layout offset by its "pos"; then clipped.
TEST_F(FrameTest, APanelAndItsChildrenDrawInListOrderAtTheirPlaces) {
    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    ASSERT_NE(device, nullptr);
    Write("kids.xml", "<gui><Resources>gui.res</Resources><pos x=\"5\" y=\"6\"/><ctrls>" +
                          Ctrl("k1", "<pos x=\"1\" y=\"1\"/><sprites><spt>spt_half</spt></sprites>", "CBackGround") +
                          Ctrl("k2", "<pos x=\"20\" y=\"0\"/><sprites><spt>spt_half</spt></sprites>", "CBackGround") +
                          "</ctrls></gui>");
    Write("l.xml", "<gui><Resources>gui.res</Resources><pos x=\"100\" y=\"0\"/><ctrls>" +
                       Ctrl("panel", "<pos x=\"10\" y=\"20\"/><sprites><spt>spt_half</spt></sprites>"
                                     "<ext_path>kids.xml</ext_path>",
                            "CBackGround") +
                       "</ctrls></gui>");
    ASSERT_TRUE(Load(1, "l.xml"));
    ASSERT_TRUE(engine->Gfx_BeginScene());
    // Cleared after the scene has begun, so the list holds only what Render draws.
    device->draws.clear();
    GetGuiManager().Render();
    engine->Gfx_EndScene();
    std::vector<std::pair<float, float>> corners;
    for (const RecordedDraw& d : device->draws)
        for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) corners.push_back({d.vertices[i].x, d.vertices[i].y});
    // Offsets add up. The panel is at 100 + 10, 0 + 20. Its child layout adds 5,6, so the first
    // child lands at 110 + 5 + 1, 20 + 6 + 1 = 116,27 and the second at 110 + 5 + 20, 20 + 6 + 0 =
    // 135,26.
    const std::vector<std::pair<float, float>> expected = {{110, 20}, {116, 27}, {135, 26}};
    EXPECT_EQ(corners, expected);

    // With a clip rectangle the panel's own draw is clipped to it, and the clip ends with it.
    GetClipSettings().hasProfile = true;
    // The clip settings are global. The design size set here is also the full rectangle expected
    // once the panel's clip has ended.
    GetClipSettings().designWidth = 800;
    GetClipSettings().designHeight = 600;
    CBaseGui* panel = Top(1, "panel");
    panel->clipPosition = {100, 10};
    panel->clipSize = {30, 40};
    for (CBaseGui* kid : panel->GetChildInterface()->controls) kid->SetVisible(false);  // the panel alone
    ASSERT_TRUE(engine->Gfx_BeginScene());
    device->draws.clear();
    GetGuiManager().Render();
    // One more sprite outside the GUI. Without it no draw would follow the panel, and nothing
    // would show that the clip was lifted.
    RenderSprite(panel->GetCurrentFrameSprite(), 0, 0, 0, 1, 1, nullptr);
    engine->Gfx_EndScene();
    // Restored before the assertions, because a failed ASSERT leaves the test at once and would
    // pass these settings on to later tests.
    GetClipSettings() = ClipSettings{};
    ASSERT_GE(device->draws.size(), 2u);
    EXPECT_EQ(device->draws.front().call.clip, (GfxRect{100, 11, 30, 40}));
    EXPECT_EQ(device->draws.back().call.clip, (GfxRect{0, 0, 800, 600}));
}

TEST_F(FrameTest, BackgroundPanelClicksAndSelection) {
    // Three panels at x = 0, 20 and 40. The first two can be selected and have a selection sprite;
    // the first also has a Click action that changes its skin, which makes a run of the action
    // visible.
    WriteLayout("l.xml", Ctrl("a", "<pos x=\"0\" y=\"0\"/><size x=\"8\" y=\"8\"/><sprites><spt>spt_half</spt></sprites><selected>1</selected>"
                                   "<select_spt>spt_half</select_spt><skins><skin id=\"1\"><sprites><spt>spt_half</spt></sprites></skin></skins>"
                                   "<actions><actions event=\"Click\"><type>SetSkin</type>"
                                   "<skin_id>1</skin_id></actions></actions>",
                              "CBackGround") +
                             Ctrl("b", "<pos x=\"20\" y=\"0\"/><size x=\"8\" y=\"8\"/><sprites><spt>spt_half</spt></sprites><selected>1</selected>"
                                       "<select_spt>spt_half</select_spt>",
                                  "CBackGround") +
                             Ctrl("plain", "<pos x=\"40\" y=\"0\"/><size x=\"8\" y=\"8\"/><sprites><spt>spt_half</spt></sprites>"
                                           "<tooltip>tip</tooltip>",
                                  "CBackGround"));
    ASSERT_TRUE(Load(1, "l.xml"));
    auto* a = dynamic_cast<CBackGround*>(Top(1, "a"));
    auto* b = dynamic_cast<CBackGround*>(Top(1, "b"));
    auto* plainPanel = dynamic_cast<CBackGround*>(Top(1, "plain"));
    ASSERT_TRUE(a && b && plainPanel);
    // The selected panel draws its "select_spt" over its picture even with the pointer elsewhere.
    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    ASSERT_NE(device, nullptr);
    // Renders each selectable panel alone and counts quads: one is the picture, two mean the
    // selection sprite lies over it. The pointer is moved to 300,300 meanwhile so that hovering
    // cannot affect the drawing, and is put back after. If both panels showed it, the answer would
    // be b.
    auto selectedPanel = [&]() -> CBackGround* {
        const float x = host.mouseX, y = host.mouseY;
        host.mouseX = host.mouseY = 300;
        CBackGround* shown = nullptr;
        for (CBackGround* panel : {a, b}) {
            EXPECT_TRUE(engine->Gfx_BeginScene());
            device->draws.clear();
            panel->Render();
            engine->Gfx_EndScene();
            if (guitest::QuadColours(*device).size() == 2) shown = panel;
        }
        host.mouseX = x, host.mouseY = y;
        return shown;
    };
    // The "selected" setting only makes a panel able to be selected; it does not start out that
    // way.
    EXPECT_EQ(selectedPanel(), nullptr);
    host.released = true;

    // A click on a transparent pixel: nothing.
    host.mouseX = 6;
    host.mouseY = 2;
    int clicks = 0;
    GetEventManager().AddListener(0, kPanelNoteClick, reinterpret_cast<EventSender>(a), reinterpret_cast<uintptr_t>(&clicks),
                                  [](EventSender, uintptr_t n) { ++*reinterpret_cast<int*>(n); });
    a->Update(0.1f);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(a->currentSkin, 0) << "no Click actions";

    // On a set pixel, but nobody listens for 3 or 4: the Click actions run, no selection.
    ASSERT_EQ(a->actions.size(), 1u);
    EXPECT_EQ(a->actions[0].event, "Click");
    host.mouseX = 1;
    // Confirms that the pixel itself is a hit, so a missing skin change below would point to the
    // action and not to the picture.
    EXPECT_TRUE(a->HitTestPixel(1, 2, 0, 0, false));
    a->Update(0.1f);
    EXPECT_EQ(a->currentSkin, 1);
    EXPECT_EQ(selectedPanel(), nullptr);
    // The Click actions do not look at the enabled flag: an owner that updates its disabled panel
    // still gets them on a release over the picture.
    a->currentSkin = 0;
    a->enabled = false;
    a->Update(0.1f);
    EXPECT_EQ(a->currentSkin, 1) << "a disabled panel's Click actions run";
    a->enabled = true;

    // The callback is empty because it is the presence of a listener that lets a release select
    // the panel.
    GetEventManager().AddListener(0, kPanelNoteReleasedOver, reinterpret_cast<EventSender>(a), 0,
                                  [](EventSender, uintptr_t) {});
    a->Update(0.1f);
    EXPECT_EQ(selectedPanel(), a);
    // The click listener was there for all the earlier releases too. A total of 1 shows that those
    // posted no click notification, even though they ran the Click actions.
    EXPECT_EQ(clicks, 1);
    GetEventManager().AddListener(0, kPanelNoteReleased, reinterpret_cast<EventSender>(b), 0, [](EventSender, uintptr_t) {});
    host.mouseX = 21;
    host.released = false;
    b->Update(0.1f);
    EXPECT_EQ(selectedPanel(), a) << "hovering does not select";
    host.released = true;
    b->Update(0.1f);
    EXPECT_EQ(selectedPanel(), b);

    host.mouseX = 41;
    plainPanel->Update(0.1f);
    EXPECT_EQ(selectedPanel(), b) << "a panel without \"selected\" is never selected";
    EXPECT_EQ(host.popups, std::vector<std::string>{"tip"});

    // An unknown sprite name empties the panel's states instead of keeping the old picture; a
    // known name fills them again.
    plainPanel->SetSpriteByName("no_such_sprite", false);
    EXPECT_TRUE(plainPanel->states.empty());
    EXPECT_EQ(plainPanel->GetCurrentFrameSprite(), nullptr);
    plainPanel->SetSpriteByName("spt_half", false);
    EXPECT_NE(plainPanel->GetCurrentFrameSprite(), nullptr);
    // The bounds are relative to the control: the right edge is 8 although the panel stands at x =
    // 40.
    EXPECT_EQ(plainPanel->bounds.right, 8);
}

// The pixel test decodes the panel's picture: a plain update over a panel without a tooltip leaves
// its picture undecoded; a tooltip or a release tests (and so decodes) it. A release over a
// transparent pixel runs no Click actions, over an opaque one it does.
TEST_F(FrameTest, APanelTestsItsPixelsOnlyOnAReleaseOrForItsTooltip) {
    std::vector<uint32_t> px(64, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) px[y * 8 + x] = 0xFF0000FFu;
    std::string res;
    // A file, texture and sprite for each panel, because decoding is counted per texture; with a
    // shared picture, one panel's test would decode it for all three.
    for (const char* n : {"plain", "tipped", "released"}) {
        ASSERT_TRUE(stbi_write_png((root / (std::string(n) + ".png")).string().c_str(), 8, 8, 4, px.data(), 32));
        res += std::string("Texture tex_") + n + " { filename = \"" + n + ".png\" }\nSprite spt_" + n + " { texture = tex_" +
               n + " rect = 0, 0, 8, 8 }\n";
    }
    Write("gui.res", res);
    auto panelOf = [](const char* n, int x, const char* more) {
        return Ctrl(n, "<pos x=\"" + std::to_string(x) + "\" y=\"0\"/><size x=\"8\" y=\"8\"/><sprites><spt>spt_" + n +
                           "</spt></sprites>" + more,
                    "CBackGround");
    };
    // The skin reuses the panel's own sprite, so changing it brings in no fourth picture to upset
    // the count at the end.
    const char* click = "<skins><skin id=\"1\"><sprites><spt>spt_released</spt></sprites></skin></skins>"
                        "<actions><actions event=\"Click\"><type>SetSkin</type><skin_id>1</skin_id></actions></actions>";
    // Taken before the layout is loaded, so that the pictures of all three panels fall after the
    // mark.
    const uint64_t mark = engine->Texture_LoadMark();
    WriteLayout("l.xml", panelOf("plain", 0, "") + panelOf("tipped", 20, "<tooltip>tip</tooltip>") +
                             panelOf("released", 40, click));
    ASSERT_TRUE(Load(1, "l.xml"));
    auto* plainPanel = dynamic_cast<CBackGround*>(Top(1, "plain"));
    auto* tipped = dynamic_cast<CBackGround*>(Top(1, "tipped"));
    auto* released = dynamic_cast<CBackGround*>(Top(1, "released"));
    ASSERT_TRUE(plainPanel && tipped && released);

    host.released = false;
    host.mouseY = 2;
    host.mouseX = 1;
    plainPanel->Update(0.1f);
    host.mouseX = 21;
    tipped->Update(0.1f);
    EXPECT_EQ(host.popups, std::vector<std::string>{"tip"});
    host.mouseX = 41;
    released->Update(0.1f);
    EXPECT_EQ(released->currentSkin, 0) << "no release, no Click";
    host.released = true;
    // The panel starts at x = 40, so 46 is local column 6, and 43 further down is column 3, right
    // at the edge of the opaque half.
    host.mouseX = 46;  // a transparent pixel
    released->Update(0.1f);
    EXPECT_EQ(released->currentSkin, 0) << "released over a transparent pixel";
    host.mouseX = 43;  // the last opaque column
    released->Update(0.1f);
    EXPECT_EQ(released->currentSkin, 1) << "released over an opaque pixel";
    // Of the three pictures only the plain panel's is still undecoded.
    EXPECT_EQ(engine->Texture_RealizeLoadedSince(mark), 1);
}

}  // namespace
