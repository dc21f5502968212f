// The dialog base read from small layouts: its keys (presence, numbers, the mends), the opening on
// timer 1 and everything else on the dialog's own delta, the flight, the overshoot, the alpha that
// follows the scale, the blackout as drawn, sounds and back music, clicks, the pause before closing,
// the order of what it tells the game, its frame, and copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/Stage.h"
#include "core/TutorialEvents.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/RecordingDevice.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "gui/XDialog.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeMedia.h"

namespace {

using guitest::Calls;

// GUI notifications (type 0) a dialog sends, in order, as their codes.
struct DialogNotes {
    // Each code serves both as the event listened for and as the listener's id, which comes back
    // to Heard as its argument; one function can therefore note all four. The list is cleared
    // last, so a test sees only what follows the construction.
    explicit DialogNotes(CXDialog* dialog) {
        for (int code : {CXDialog::kDialogShown, CXDialog::kDialogClosedWithResult, CXDialog::kDialogClosedWithoutResult,
                         CXDialog::kDialogClosed})
            GetEventManager().AddListener(0, code, reinterpret_cast<EventSender>(dialog), static_cast<uintptr_t>(code),
                                          &DialogNotes::Heard);
        Codes().clear();
    }
    ~DialogNotes() {
        // The same four codes as ids: 8 shown, 9 closed with a result, 10 closed without one, 11
        // closed. They must keep matching the constants the constructor registers, or a listener
        // would outlive the test.
        for (int code : {8, 9, 10, 11}) GetEventManager().RemoveListenersOf(static_cast<uintptr_t>(code));
        GetEventManager().Update(0);
    }
    static void Heard(EventSender, uintptr_t code) { Codes().push_back(static_cast<int>(code)); }
    // Heard is a plain function with no object behind it, so the list is static and shared; two
    // DialogNotes alive at once would mix their codes.
    static std::vector<int>& Codes() {
        static std::vector<int> codes;
        return codes;
    }
};

struct DialogTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        // The parameters are global. They are copied before the first change, and TearDown puts
        // the copy back so that later tests do not inherit this speed or blackout.
        savedParams = GameParams();
        // At 250 percent per second a full opening or closing takes 0.4 s; the step lengths in the
        // tests below are worked out from this.
        GameParams().coeff_speed_dialog_open = 250;
        GameParams().black_alpha_frames = 128;
        // The only particle that exists for these tests; another name makes no emitter. The arrow
        // animation below is likewise the one the cursor key can find.
        particles.known = {"spark"};
        host.animationNames = {"translate_arrow"};
        device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        ASSERT_NE(device, nullptr);
        // Timer 1 stands still by default, so an opening moves only when a test calls Step with a
        // time for it.
        Timer1(0);
        GetTutorialEvents().ResetPass();
        GameRunning() = true;
    }
    void TearDown() override {
        GameParams() = savedParams;
        GetTutorialEvents().ResetPass();
        GameRunning() = true;
        GuiFixture::TearDown();
    }

    // A dialog "d" at (100, 200), 200 x 100, closed, with its keys; its child layout holds a
    // 120 x 60 frame at (10, 20) and an OK (id 2) and a Cancel (id 3) control.
    CXDialog* LoadDialog(const std::string& keys, bool frame = true, const std::string& name = "d") {
        // Without the frame the child layout still holds both buttons, which lets a test tell a
        // missing frame from a missing child interface.
        const std::string frameCtrl =
            frame ? Ctrl("frame", "<type>BackGround</type><id>1</id><pos x=\"10\" y=\"20\"/><size x=\"120\" y=\"60\"/>",
                         "CBackGround")
                  : "";
        // A control without a type is of type 0, a frame: the buttons say theirs.
        WriteLayout("kids.xml", frameCtrl + Ctrl("ok", "<type>Button</type><id>2</id>") +
                                    Ctrl("cancel", "<type>Button</type><id>3</id>"));
        WriteLayout("l.xml", Ctrl(name,
                                  "<type>Dialog</type><pos x=\"100\" y=\"200\"/><size x=\"200\" y=\"100\"/>"
                                  "<visible>0</visible><enable>0</enable>" +
                                      keys + "<ext_path>kids.xml</ext_path>",
                                  "CXDialog"));
        // Null when the layout does not load or the control is not a CXDialog. The layout always
        // takes interface 1, so a test that loads another dialog resets the manager first, and the
        // earlier pointer is dead from then on.
        if (!Load(1, "l.xml")) return nullptr;
        return dynamic_cast<CXDialog*>(Top(1, name.c_str()));
    }
    void Timer1(float seconds) { engine->Timer_SetDelta(seconds, 1); }
    // One frame of the layout's input pass: the opening moves by `opening` seconds of timer 1,
    // the rest by `dt`.
    void Step(CXDialog* d, float opening, float dt = 0) {
        // Timer 1 is set for this one pass and put back to zero, so a following Update or pass
        // cannot move the opening by accident. With both times at zero the pass still lets an
        // opening without effect finish.
        Timer1(opening);
        d->UpdateInput(dt);
        Timer1(0);
    }
    // The press stays down until the test clears host.pressed, so a second update would see it
    // again.
    void Press(float x, float y) {
        host.mouseX = x;
        host.mouseY = y;
        host.pressed = true;
    }
    // The full-screen quads drawn in one render of the dialog, as their alpha bytes.
    std::vector<int> BlackoutAlphas(const std::function<void()>& draw) {
        EXPECT_TRUE(engine->Gfx_BeginScene());
        // Cleared once the scene has begun and read only after it has ended, so draws from earlier
        // frames do not count and those sent at the scene's end do.
        device->draws.clear();
        draw();
        engine->Gfx_EndScene();
        std::vector<int> alphas;
        // Four vertices make a quad, and the first and third are opposite corners. Only quads of
        // at least 1000 x 700 count, which keeps out the 200 x 100 dialog and its children. The
        // alpha is the top byte of the colour, so 0x20000000 gives 32.
        for (const RecordedDraw& d : device->draws)
            for (size_t q = 0; q + 3 < d.vertices.size(); q += 4)
                if (d.vertices[q + 2].x - d.vertices[q].x >= 1000 && d.vertices[q + 2].y - d.vertices[q].y >= 700)
                    alphas.push_back(static_cast<int>(d.vertices[q].col >> 24));
        return alphas;
    }

    TGameParams savedParams;
    guitest::FakeSounds sounds;
    FakeParticles particles;
    RecordingDevice* device = nullptr;
};

// ---- keys ----

TEST_F(DialogTest, KeysCountByPresenceByNumberOrByTheirText) {
    // Each row has the keys put into the layout, the check made on the loaded dialog and a label
    // for the trace.
    struct Row {
        const char* keys;
        std::function<void(CXDialog&)> check;
        const char* what;
    };
    // Three ways of reading occur: some keys count by being present, even with 0; flags are on for
    // a number other than 0, so "x" is off; effects take the whole part of the number. An
    // effect_active of 1.5 thus picks effect 1 and still gives the particles 1.5 s.
    const std::vector<Row> rows = {
        {"<close_on_click>0</close_on_click>", [](CXDialog& d) { EXPECT_TRUE(d.closeOnClick); }, "present, though 0"},
        {"<close_on_any_click>0</close_on_any_click>", [](CXDialog& d) { EXPECT_TRUE(d.closeOnAnyClick); }, "any click"},
        {"<close_on_click>0</close_on_click><close_on_click_cursor_anim>0</close_on_click_cursor_anim>",
         [](CXDialog& d) { EXPECT_TRUE(d.cursorArrow && d.cursorAnimation != -1); }, "the arrow, made once"},
        {"<close_on_click_cursor_anim>1</close_on_click_cursor_anim>",
         [](CXDialog& d) { EXPECT_TRUE(!d.cursorArrow && d.cursorAnimation == -1); }, "the arrow needs close_on_click"},
        {"", [](CXDialog& d) { EXPECT_TRUE(!d.closeOnClick && !d.closeOnAnyClick && d.fadeToBlackScreen); }, "absent"},
        {"<fade_to_blackscreen>0</fade_to_blackscreen>", [](CXDialog& d) { EXPECT_FALSE(d.FadesToBlackScreen()); }, "flag"},
        {"<effect_active>2</effect_active>",
         [](CXDialog& d) { EXPECT_TRUE(d.openEffect == 2 && d.particleTime == 2); }, "flight, 2 s of particles"},
        {"<effect_active>1.5</effect_active>",
         [](CXDialog& d) { EXPECT_TRUE(d.openEffect == 1 && d.particleTime == 1.5f); }, "the real number is the time"},
        {"<effect_active>3</effect_active><effect_deactive>-1</effect_deactive>",
         [](CXDialog& d) { EXPECT_TRUE(d.openEffect == 0 && d.closeEffect == 0); }, "outside 0-2 counts as 0"},
        {"<effect_active_oversize_scale>2</effect_active_oversize_scale><effect_deactive_only_alpha>x</effect_deactive_only_alpha>",
         [](CXDialog& d) { EXPECT_TRUE(d.openOversize && !d.closeAlphaOnly); }, "flags are numbers other than 0"},
        {"", [](CXDialog& d) { EXPECT_EQ(d.blackout, 128); }, "blackout from black_alpha_frames"},
        {"<blackout>40</blackout><data_file>a.xml</data_file><render_priority>7</render_priority>",
         [](CXDialog& d) { EXPECT_TRUE(d.blackout == 40 && d.dataFile == "a.xml" && d.GetRenderPriority() == 7); },
         "blackout, data file, priority"},
        {"<render_over_scene>2</render_over_scene>", [](CXDialog& d) { EXPECT_FALSE(d.IsRenderOverScene()); }, "only 1"},
        {"<ok_id>2</ok_id><cancel_id>9</cancel_id>",
         [](CXDialog& d) { EXPECT_TRUE(d.GetOkControl() && d.GetOkControl()->name == "ok" && d.cancelId == 9); },
         "ids as read, a missing control only has no listener"},
        {"<render>frame</render>", [](CXDialog& d) { EXPECT_EQ(d.attachedObject, d.GetControl("frame")); }, "render anchor"},
        {"<particle_delta_x>4.5</particle_delta_x><particle_delta_y>-2</particle_delta_y>",
         [](CXDialog& d) { EXPECT_TRUE(d.particleOffset.x == 4.5f && d.particleOffset.y == -2); }, "offsets"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CXDialog* d = LoadDialog(row.keys);
        ASSERT_NE(d, nullptr);
        row.check(*d);
        // Drops the layout and with it the dialog, so d is not used after this. The control makers
        // are then set again for the next row's load.
        ResetGuiManagerForTest();
        GetGuiManager().SetControlMaker({guitest::MakeTestByClass, guitest::MakeTestByType});
    }
}

TEST_F(DialogTest, ParticleDensityMakesAtLeastOneAndAtMostThirtyTwoEmitters) {
    // Empty, zero and negative densities all end as one emitter; 32 is the last value taken as it
    // is. From 33 on the number is cut to 32 and a line is logged, so a huge value cannot make a
    // huge number of emitters.
    const struct {
        const char* density;
        size_t emitters;
        bool logged;
    } rows[] = {{"", 1, false}, {"0", 1, false}, {"-4", 1, false}, {"3", 3, false}, {"32", 32, false}, {"33", 32, true},
                {"100000000", 32, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.density);
        // Empties the log, so the lines taken after the load belong to this row alone.
        TakeGameLog();
        CXDialog* d = LoadDialog(std::string("<particle>spark</particle><density_particle>") + row.density +
                                 "</density_particle>");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->emitters.size(), row.emitters);
        const std::vector<std::string> log = TakeGameLog();
        // Looks for the dialog's name and the limit in the same line, leaving the rest of the
        // wording free to change.
        const bool named = std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l.find("Dialog d") != std::string::npos && l.find("32") != std::string::npos;
        });
        EXPECT_EQ(named, row.logged);
        ResetGuiManagerForTest();
        GetGuiManager().SetControlMaker({guitest::MakeTestByClass, guitest::MakeTestByType});
    }
    // An unknown particle makes no emitter at all.
    EXPECT_TRUE(LoadDialog("<particle>none</particle><density_particle>3</density_particle>")->emitters.empty());
}

// ---- opening and closing ----

TEST_F(DialogTest, ParticlesEmitForTheOpeningsTimeAndNotAtAllWithoutIt) {
    // Effect 2: the emitters start once the dialog is open and emit for two seconds of its delta.
    CXDialog* flying = LoadDialog("<effect_active>2</effect_active><particle>spark</particle>");
    // The handle is the key under which the fake counts starts and stops, so it is kept for the
    // whole flight.
    const int emitter = flying->emitters.at(0);
    flying->Show();
    // 0.2 s at 250 percent per second is half-way; the next 0.3 s pass the full size and are cut
    // at 100.
    Step(flying, 0.2f);
    EXPECT_EQ(particles.starts[emitter], 0) << "still opening";
    // The dialog's own delta is 0 in this pass, so the emitters start with their whole two seconds
    // still ahead.
    Step(flying, 0.3f);
    ASSERT_EQ(flying->dialogState, CXDialog::Shown);
    EXPECT_EQ(particles.starts[emitter], 1);
    const int stopsBefore = particles.stops[emitter];  // the layout's settling update stopped them once
    // Nineteen tenths leave the emitter working, the twentieth reaches two seconds and stops it.
    // The update after that stops it again, which is why two stops are expected on top of the
    // earlier ones.
    for (int i = 0; i < 19; ++i) flying->Update(0.1f);
    EXPECT_TRUE(particles.IsWorking(emitter)) << "1.9 s";
    flying->Update(0.1f);
    EXPECT_FALSE(particles.IsWorking(emitter)) << "2 s: interrupted, the live particles finish";
    flying->Update(0.1f);
    EXPECT_EQ(particles.stops[emitter], stopsBefore + 2) << "and again every frame";

    // Effect 0: open at once, the emitters interrupted in the first update.
    ResetGuiManagerForTest();
    GetGuiManager().SetControlMaker({guitest::MakeTestByClass, guitest::MakeTestByType});
    CXDialog* plain = LoadDialog("<effect_active>0</effect_active><particle>spark</particle>");
    const int second = plain->emitters.at(0);
    plain->Show();
    Step(plain, 0);
    EXPECT_EQ(plain->dialogState, CXDialog::Shown);
    EXPECT_TRUE(particles.IsWorking(second));
    // Without an opening effect the emitting time is 0, so even the shortest update is past it,
    // although the emitter was started when the dialog opened.
    plain->Update(0.01f);
    EXPECT_FALSE(particles.IsWorking(second));
}

TEST_F(DialogTest, TheOpeningRunsOnTimerOneAndEverythingElseOnTheDialogsDelta) {
    CXDialog* d = LoadDialog("<effect_active>1</effect_active><effect_deactive>1</effect_deactive>");
    d->Show();
    EXPECT_EQ(d->dialogState, CXDialog::Opening);
    // The opening starts at a hundredth of a percent and not at zero, which is where the odd 50.01
    // below comes from.
    EXPECT_FLOAT_EQ(d->scalePercent, 0.01f);
    d->UpdateInput(1.0f);  // a whole second of the dialog's delta, none of timer 1
    EXPECT_FLOAT_EQ(d->scalePercent, 0.01f);
    Step(d, 0.2f);
    EXPECT_NEAR(d->scalePercent, 50.01f, 0.01f) << "250 percent per second";
    // The sum would be 100.01; it is cut to exactly 100, and reaching it turns Opening into Shown.
    Step(d, 0.2f);
    EXPECT_EQ(d->scalePercent, 100);
    EXPECT_EQ(d->dialogState, CXDialog::Shown);
    d->Close(1);
    // A whole second of timer 1 would finish the close at once. Only the 0.2 s of the dialog's
    // delta count, taking 50 percent off 100.
    Step(d, 1.0f, 0.2f);  // timer 1 no longer counts
    EXPECT_NEAR(d->scalePercent, 50, 0.01f);
    EXPECT_EQ(d->dialogState, CXDialog::Closing);
    Step(d, 0, 0.2f);
    EXPECT_EQ(d->dialogState, CXDialog::Closed);
    EXPECT_FALSE(d->IsVisible());
}

TEST_F(DialogTest, ASpeedOfZeroOrLessFinishesEveryEffectAtOnce) {
    // With no usable speed the scale could never arrive, so a single pass of 0.01 s has to finish
    // both the opening and the close, whatever the effect.
    for (float speed : {0.0f, -50.0f}) {
        SCOPED_TRACE(speed);
        GameParams().coeff_speed_dialog_open = speed;
        CXDialog* d = LoadDialog("<effect_active>2</effect_active><effect_deactive>1</effect_deactive>"
                                 "<effect_deactive_only_alpha>1</effect_deactive_only_alpha>");
        d->Show();
        Step(d, 0.01f);
        EXPECT_EQ(d->dialogState, CXDialog::Shown);
        d->Close(0);
        Step(d, 0, 0.01f);
        EXPECT_EQ(d->dialogState, CXDialog::Closed);
        ResetGuiManagerForTest();
        GetGuiManager().SetControlMaker({guitest::MakeTestByClass, guitest::MakeTestByType});
    }
}

TEST_F(DialogTest, AFlightReturnsToWhereItBeganOrGoesToThePointerOfTheClose) {
    // Only a dialog that flew in remembers its starting point, so the first row goes back to where
    // the pointer was at Show. The other two had no such flight and head for the pointer as it is
    // at Close.
    const struct {
        int open;
        engVector expected;  // the flight point once closing
    } rows[] = {{2, {30, 40}}, {1, {500, 600}}, {0, {500, 600}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.open);
        CXDialog* d = LoadDialog("<effect_active>" + std::to_string(row.open) + "</effect_active><effect_deactive>2</effect_deactive>");
        host.mouseX = 30, host.mouseY = 40;
        d->Show();
        // Half a second, more than the 0.4 s needed, so the dialog is surely open before the
        // pointer moves and the close begins.
        for (int i = 0; i < 5; ++i) Step(d, 0.1f);
        host.mouseX = 500, host.mouseY = 600;
        d->Close(1);
        EXPECT_EQ(d->flightPoint, row.expected);
        // Half-way back the dialog stands half-way between its place and the flight point.
        Step(d, 0, 0.2f);
        // The scale is set by hand here because the offset is worked out from it. The place before
        // the shift comes back in saved and is restored below.
        d->SetScale(d->scalePercent / 100);
        engVector saved;
        d->ApplyEffectOffset(saved);
        // At half scale the first row stands at 65, 120, midway between 30, 40 and the dialog's
        // place 100, 200; the others stand at 300, 400.
        EXPECT_NEAR(d->position.x, row.expected.x - (row.expected.x - 100) * 0.5f, 0.5f);
        EXPECT_NEAR(d->position.y, row.expected.y - (row.expected.y - 200) * 0.5f, 0.5f);
        d->position = saved;
        ResetGuiManagerForTest();
        GetGuiManager().SetControlMaker({guitest::MakeTestByClass, guitest::MakeTestByType});
    }
}

TEST_F(DialogTest, TheOvershootReaches120ThenSettlesAndOnlyThenTheDialogIsFullyShown) {
    CXDialog* d = LoadDialog("<effect_active>1</effect_active><effect_active_oversize_scale>1</effect_active_oversize_scale>"
                             "<particle>spark</particle>");
    d->Show();
    // 0.4 s bring 100.01 percent. Without the overshoot this would be cut to 100 and end the
    // opening; with it the dialog keeps growing.
    Step(d, 0.4f);
    EXPECT_NEAR(d->scalePercent, 100.01f, 0.01f);
    EXPECT_EQ(d->dialogState, CXDialog::Opening) << "on to 120";
    // Another 20 percent reach the top and are cut to exactly 120. The state is Shown from here,
    // but IsFullyShown still waits until the scale has settled.
    Step(d, 0.08f);
    EXPECT_EQ(d->scalePercent, 120);
    EXPECT_EQ(d->dialogState, CXDialog::Shown);
    EXPECT_EQ(particles.starts[d->emitters.at(0)], 1) << "the emitters start at the top of the overshoot";
    EXPECT_FALSE(d->IsFullyShown());
    // Settling uses the same 250 percent per second on the dialog's delta: 0.076 s take off 19,
    // leaving 101, and the 0.004 s after it take off the last one.
    Step(d, 1.0f, 0.076f);  // timer 1 is not the shown dialog's clock
    EXPECT_NEAR(d->scalePercent, 101, 0.01f);
    EXPECT_FALSE(d->IsFullyShown()) << "101 percent";
    Step(d, 0, 0.004f);
    EXPECT_EQ(d->scalePercent, 100);
    EXPECT_TRUE(d->IsFullyShown());
}

TEST_F(DialogTest, WithAlphaOnlyTheAlphaFollowsTheScaleBothWays) {
    CXDialog* d = LoadDialog("<effect_active>1</effect_active><effect_active_only_alpha>1</effect_active_only_alpha>"
                             "<effect_deactive>2</effect_deactive><effect_deactive_only_alpha>1</effect_deactive_only_alpha>");
    d->Show();
    Step(d, 0);
    EXPECT_NEAR(d->dialogAlpha, 0, 0.05f) << "0.01 percent";
    // Each tenth of a second adds 25 percent, so the alpha runs through about 63.8, 127.5 and
    // 191.3. The fourth step is cut at 100 percent and gives 255 exactly.
    for (float expected : {25.01f, 50.01f, 75.01f}) {
        Step(d, 0.1f);
        EXPECT_NEAR(d->dialogAlpha, expected / 100 * 255, 0.05f);
    }
    Step(d, 0.1f);
    EXPECT_EQ(d->dialogAlpha, 255);
    EXPECT_TRUE(d->IsFullyShown());
    d->Close(1);
    // On the way back the scale starts from a clean 100: 75 percent after 0.1 s, 25 after 0.3 s.
    // The hundredth of a percent belongs to the opening only.
    Step(d, 0, 0.1f);
    EXPECT_NEAR(d->dialogAlpha, 75.0f * 255 / 100, 0.05f);
    Step(d, 0, 0.2f);
    EXPECT_NEAR(d->dialogAlpha, 25.0f * 255 / 100, 0.05f);
    EXPECT_FALSE(d->IsFullyShown());
}

TEST_F(DialogTest, AnEffectOutsideZeroToTwoNeitherLeavesTheDialogClosedNorHangsTheClose) {
    CXDialog* d = LoadDialog("<effect_active>5</effect_active><effect_deactive>9</effect_deactive>");
    // Both values are read as 0, so the first input pass ends the opening, and Close needs no pass
    // at all: the state is Closed as soon as the call returns.
    d->Show();
    Step(d, 0);
    EXPECT_EQ(d->dialogState, CXDialog::Shown);
    EXPECT_TRUE(d->IsFullyShown());
    d->Close(1);
    EXPECT_EQ(d->dialogState, CXDialog::Closed);
    // Opening a second time shows that the immediate close left no half-finished state behind.
    d->Show();  // and it opens again
    Step(d, 0);
    EXPECT_TRUE(d->IsFullyShown());
}

// ---- the blackout ----

TEST_F(DialogTest, TheBlackoutIsDrawnOncePerFrameWithTheEffectsScaleAndAlpha) {
    CXDialog* d = LoadDialog("<blackout>128</blackout><effect_active>1</effect_active>"
                             "<effect_active_only_alpha>1</effect_active_only_alpha>");
    d->Show();
    // The blackout is multiplied by the scale and again by the dialog's alpha: 128 x 0.5 x 0.5 =
    // 32.
    Step(d, 0.2f);  // half size, half alpha: a quarter of 128
    EXPECT_EQ(BlackoutAlphas([&] { d->Render(); }), std::vector<int>{32});
    Step(d, 0.2f);
    // A subclass that draws its blackout again in the same frame draws nothing more.
    EXPECT_EQ(BlackoutAlphas([&] {
                  d->Render();
                  d->RenderBlackout();
              }),
              std::vector<int>{128});
    // No input pass has run since the last draw, so the blackout counts as already drawn; the Step
    // that follows is what allows it once more.
    EXPECT_TRUE(BlackoutAlphas([&] { d->Render(); }).empty()) << "not again before the next frame";
    Step(d, 0);
    EXPECT_EQ(BlackoutAlphas([&] { d->Render(); }), std::vector<int>{128}) << "the next frame";

    // The overshoot lifts it above a byte: it stays opaque black. A blackout of 0 draws nothing.
    ResetGuiManagerForTest();
    GetGuiManager().SetControlMaker({guitest::MakeTestByClass, guitest::MakeTestByType});
    CXDialog* big = LoadDialog("<blackout>255</blackout><effect_active>1</effect_active>"
                               "<effect_active_oversize_scale>1</effect_active_oversize_scale>");
    big->Show();
    // 0.48 s reach the top of the overshoot. 255 x 1.2 is 306, which would spill out of the alpha
    // byte, so it is held at 255.
    Step(big, 0.48f);
    ASSERT_EQ(big->scalePercent, 120);
    EXPECT_EQ(BlackoutAlphas([&] { big->Render(); }), std::vector<int>{255});
    big->blackout = 0;
    Step(big, 0);
    EXPECT_TRUE(BlackoutAlphas([&] { big->Render(); }).empty());
}

TEST_F(DialogTest, AGrowingDialogDrawsItsPicturesAtItsScaleAboutItsCentre) {
    // The picture is smaller than the sprites cut from it; what matters is the size of each
    // sprite's rectangle, which matches its control.
    WritePng("box.png", 8, 8);
    Write("gui.res", "Texture tex_box { filename = \"box.png\" }\n"
                     "Sprite spt_box { texture = tex_box rect = 0, 0, 200, 100 }\n"
                     "Sprite spt_frame { texture = tex_box rect = 0, 0, 120, 60 }\n");
    WriteLayout("kids.xml", Ctrl("frame", "<type>BackGround</type><pos x=\"10\" y=\"20\"/><size x=\"120\" y=\"60\"/>"
                                          "<sprites><spt>spt_frame</spt></sprites>",
                                 "CBackGround"));
    // The blackout is 0 so that no full-screen quad joins the two pictures counted below.
    WriteLayout("l.xml", Ctrl("d", "<type>Dialog</type><pos x=\"100\" y=\"200\"/><size x=\"200\" y=\"100\"/>"
                                   "<visible>0</visible><blackout>0</blackout><effect_active>1</effect_active>"
                                   "<sprites><spt>spt_box</spt></sprites><ext_path>kids.xml</ext_path>",
                              "CXDialog"));
    ASSERT_TRUE(Load(1, "l.xml"));
    auto* d = dynamic_cast<CXDialog*>(Top(1, "d"));
    d->Show();
    Step(d, 0.2f);  // 50 percent
    ASSERT_TRUE(engine->Gfx_BeginScene());
    device->draws.clear();
    d->Render();
    engine->Gfx_EndScene();
    std::vector<std::array<float, 4>> quads;  // left, top, right, bottom
    // Taken in drawing order, the dialog's own picture first and the frame child after it, so the
    // order of the two expected rectangles matters.
    for (const RecordedDraw& draw : device->draws)
        for (size_t q = 0; q + 3 < draw.vertices.size(); q += 4)
            quads.push_back({draw.vertices[q].x, draw.vertices[q].y, draw.vertices[q + 2].x, draw.vertices[q + 2].y});
    ASSERT_EQ(quads.size(), 2u);
    // The dialog keeps its centre (200, 250); its frame child shrinks toward the dialog's corner.
    const std::array<float, 4> own{150, 225, 250, 275}, frame{155, 235, 215, 265};
    // At half size the dialog spans 50 and 25 to each side of its centre, so its corner is 150,
    // 225. The frame's offset 10, 20 is halved too and added to that corner, giving 155, 235, and
    // its 120 x 60 becomes 60 x 30.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quads[0][i], own[i], 0.1f) << i;
        EXPECT_NEAR(quads[1][i], frame[i], 0.1f) << i;
    }
    EXPECT_EQ(d->position, (engVector{100, 200})) << "the dialog's place is put back";
}

// ---- sounds ----

TEST_F(DialogTest, SplashSoundsOpenEveryDialogAndCloseAllButFive) {
    // The first and last names are ordinary dialogs and get both sounds; the five between them
    // open with a splash but close without one.
    for (const char* name : {"d", "hint_splash", "dialog_dialogs", "dialog_dialogs_obj", "global_map_dialog",
                             "global_map_dialog_locations", "menu_dialog"}) {
        SCOPED_TRACE(name);
        sounds.started.clear();
        // No effects are set, so Show and Close need no input passes and both sounds have been
        // asked for by the time of the check.
        CXDialog* d = LoadDialog("", true, name);
        d->Show();
        d->Close(1);
        const bool silent = std::string(name) != "d" && std::string(name) != "menu_dialog";
        const std::vector<std::string> expected =
            silent ? std::vector<std::string>{"splash_apear"} : std::vector<std::string>{"splash_apear", "splash_disapear"};
        EXPECT_EQ(sounds.started, expected);
        ResetGuiManagerForTest();
        GetGuiManager().SetControlMaker({guitest::MakeTestByClass, guitest::MakeTestByType});
    }
    // While a location loads the game is not running: no opening splash.
    GameRunning() = false;
    sounds.started.clear();
    // Only the splash depends on the game running: the dialog's own opening sound plays all the
    // same. TearDown sets the flag back.
    LoadDialog("<sound_open>chime</sound_open>")->Show();
    EXPECT_EQ(sounds.started, std::vector<std::string>{"chime"});
}

TEST_F(DialogTest, BackMusicComesBackAfterTheDialogExceptTheLocationsDefault) {
    // The location's default music is not brought back by its name: the first row expects a
    // request without one. The same music outside a location, or other music inside it, is asked
    // for again by name.
    const struct {
        bool location;
        const char* playing;
        const char* restored;
    } rows[] = {{true, "DefaultBackMusic", ""}, {false, "DefaultBackMusic", "DefaultBackMusic"}, {true, "garden", "garden"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.playing);
        host.locationScene = row.location;
        // What the fake reports as playing when the dialog opens; it is set before Show, because
        // the dialog has to learn it before starting its own music.
        sounds.backMusic = row.playing;
        sounds.byName.clear();
        CXDialog* d = LoadDialog("<back_music>dialog_mus</back_music>");
        d->Show();
        d->Close(1);
        EXPECT_EQ(sounds.byName, (std::vector<std::string>{"music:dialog_mus", std::string("music:") + row.restored}));
        ResetGuiManagerForTest();
        GetGuiManager().SetControlMaker({guitest::MakeTestByClass, guitest::MakeTestByType});
    }
}

TEST_F(DialogTest, PauseAndPlayListsFollowTheOpeningAndTheClose) {
    // The empty piece between the two semicolons must not become a sound name, so the pause list
    // holds only a and b.
    CXDialog* d = LoadDialog("<pause_sounds>a;;b</pause_sounds><pause_exit_sounds>c</pause_exit_sounds>"
                             "<play_sounds>loop1;loop2</play_sounds>");
    d->Show();
    EXPECT_EQ(sounds.byName, (std::vector<std::string>{"pause:a", "pause:b"}));
    EXPECT_EQ(sounds.started, (std::vector<std::string>{"splash_apear", "loop1", "loop2"}));
    // The dialog keeps the channels of the looping sounds so that the close can stop them.
    ASSERT_EQ(d->playedChannels.size(), 2u);
    sounds.byName.clear();
    d->Close(1);
    // The sounds paused at the opening are resumed first, and only then is the exit list paused,
    // so a sound named in both lists would end up paused.
    EXPECT_EQ(sounds.byName, (std::vector<std::string>{"resume:a", "resume:b", "pause:c"}));
    EXPECT_TRUE(d->playedChannels.empty());
    // The opening splash took channel 0, so the two loops are channels 1 and 2.
    EXPECT_FALSE(sounds.channels[1]->playing || sounds.channels[2]->playing) << "the played channels stopped";
}

// ---- clicks ----

TEST_F(DialogTest, APressInsideGivesTheFocusAndOnlyAnyClickClosesThen) {
    // The dialog spans 100 to 300 in both directions used here except that its top is 200. The
    // point 300, 300 still counts as inside and 301 does not, so the far edge belongs to the
    // rectangle.
    const struct {
        const char* keys;
        float x, y;
        bool closes;
        const char* what;
    } rows[] = {
        {"<close_on_click>1</close_on_click>", 150, 250, false, "inside the dialog's own rectangle"},
        {"<close_on_click>1</close_on_click>", 300, 300, false, "its last point is inside"},
        {"<close_on_click>1</close_on_click>", 301, 300, true, "one past it"},
        {"<close_on_any_click>1</close_on_any_click>", 150, 250, true, "any click, even inside"},
        {"", 600, 600, false, "neither key"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CXDialog* d = LoadDialog(row.keys);
        d->Show();
        Step(d, 0);
        // Opening may already have given the dialog the focus, so it is cleared to show that the
        // press itself brings it.
        GetGuiManager().ClearFocusControl();
        Press(row.x, row.y);
        d->Update(0.01f);
        // Released before the next row, since the host outlives the dialog and would carry the
        // press into it.
        host.pressed = false;
        EXPECT_EQ(d->dialogState == CXDialog::Closed, row.closes);
        if (row.closes) EXPECT_TRUE(d->result);
        // In these rows an x of at most 300 stands for a press inside. The focus is given even
        // when the same press closes the dialog.
        EXPECT_EQ(GetGuiManager().GetFocusControl() == d, row.x <= 300) << "the focus goes with a press inside";
        ResetGuiManagerForTest();
        GetGuiManager().SetControlMaker({guitest::MakeTestByClass, guitest::MakeTestByType});
    }
    // A click outside closes only a fully shown dialog.
    CXDialog* opening = LoadDialog("<close_on_click>1</close_on_click><effect_active>1</effect_active>");
    opening->Show();
    // 0.1 s bring the dialog to about a quarter of its size, so the press at 700, 700 is outside
    // and yet ignored.
    Step(opening, 0.1f);
    Press(700, 700);
    opening->Update(0.01f);
    EXPECT_EQ(opening->dialogState, CXDialog::Opening);
}

TEST_F(DialogTest, TheArrowFollowsThePointerOutsideWhileAClickWouldClose) {
    CXDialog* d = LoadDialog("<close_on_click>1</close_on_click><close_on_click_cursor_anim>1</close_on_click_cursor_anim>");
    d->Show();
    Step(d, 0);
    // Outside the dialog, where a press would close it; the arrow appears only under that
    // condition.
    host.mouseX = 700, host.mouseY = 500;
    d->Update(0.01f);
    // Emptied after the update, so the single entry checked below comes from the render alone.
    host.cursors.clear();
    d->Render();
    ASSERT_EQ(host.drawnAnimations.size(), 1u);
    // The entry holds the animation's handle, the pointer's place and full alpha.
    EXPECT_EQ(host.drawnAnimations[0], (std::array<float, 4>{static_cast<float>(d->cursorAnimation), 700, 500, 255}));
    EXPECT_EQ(host.cursors, (std::vector<std::array<float, 2>>{{-1, -1}})) << "the software cursor is off";
}

TEST_F(DialogTest, OkAndCancelCloseWithTheirResults) {
    CXDialog* d = LoadDialog("<ok_id>2</ok_id><cancel_id>3</cancel_id>");
    // Cancel goes first and ok second, so the true result has to replace the false one left from
    // the previous close, and each round also proves that the dialog opens again.
    for (const auto& [control, result] : {std::pair{"cancel", false}, std::pair{"ok", true}}) {
        d->Show();
        // The message is sent in the button's name, the way the dialog hears its controls, so no
        // pointer or press is needed.
        GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(d->GetControl(control)));
        EXPECT_EQ(d->dialogState, CXDialog::Closed) << control;
        EXPECT_EQ(d->result, result) << control;
    }
}

// ---- the pause before closing and what the dialog tells the game ----

TEST_F(DialogTest, ThePauseBeforeClosingIgnoresClosesAndEndsWithTrue) {
    CXDialog* d = LoadDialog("<ok_id>2</ok_id><pause_before_closing>0.5</pause_before_closing>");
    d->Show();
    Step(d, 0);
    // Built after the dialog is shown, so the code for that is not in the list and only the
    // close's two remain.
    DialogNotes notes(d);
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(d->GetControl("ok")));
    EXPECT_EQ(d->dialogState, CXDialog::WaitingToClose);
    // Close(0) would set a false result and the second call would ask for another pause; neither
    // may disturb the one that is running.
    d->Close(0);
    d->CloseAfterPause(false, true);
    EXPECT_EQ(d->dialogState, CXDialog::WaitingToClose) << "closes during the pause are ignored";
    // The pause runs on the dialog's delta. At 0.4 s it still waits, and the next 0.1 s complete
    // the half second read from the layout.
    Step(d, 0, 0.4f);
    EXPECT_EQ(d->dialogState, CXDialog::WaitingToClose) << "0.4 s";
    Step(d, 0, 0.1f);
    EXPECT_EQ(d->dialogState, CXDialog::Closed) << "0.5 s";
    EXPECT_TRUE(d->result);
    EXPECT_EQ(DialogNotes::Codes(), (std::vector<int>{9, 11}));

    // The pause is read only when a close asks for it.
    d->Show();
    Step(d, 0);
    // A direct Close does not use the pause, although the layout sets one, and its result is
    // false.
    d->Close(0);
    EXPECT_EQ(d->dialogState, CXDialog::Closed);
    EXPECT_FALSE(d->result);
}

TEST_F(DialogTest, ShownAndClosedAreToldInOrderWithNamesAndTheTutorialsSets) {
    WriteLayout("kids.xml", "");
    // The unique name differs from the control's name so that the checks can tell which of the two
    // each listener receives.
    WriteLayout("l.xml", Ctrl("named", "<type>Dialog</type><visible>0</visible><unique_name>u_named</unique_name>", "CXDialog"));
    ASSERT_TRUE(Load(1, "l.xml"));
    auto* d = dynamic_cast<CXDialog*>(Top(1, "named"));
    DialogNotes notes(d);
    d->Show();
    EXPECT_EQ(DialogNotes::Codes(), std::vector<int>{8});
    // Trigger 13 announces the opening and 14 the close, both with the control's name.
    EXPECT_EQ(host.triggers, std::vector<std::string>{"13:named"});
    // On opening the tutorial gets only the unique name, while the close hands it both names.
    EXPECT_EQ(GetTutorialEvents().shownDialogs, std::set<std::string>{"u_named"});
    d->Close(0);
    // The result notice, here the one without a result, comes before the general closed notice, so
    // a listener to the latter can rely on the former having been sent.
    EXPECT_EQ(DialogNotes::Codes(), (std::vector<int>{8, 10, 11}));
    EXPECT_EQ(host.triggers, (std::vector<std::string>{"13:named", "14:named"}));
    EXPECT_EQ(GetTutorialEvents().closedDialogs, (std::set<std::string>{"named", "u_named"}));
    // A dialog neither visible nor enabled ignores a close: nothing more is told.
    d->Close(1);
    EXPECT_EQ(DialogNotes::Codes().size(), 3u);
}

// ---- the frame ----

TEST_F(DialogTest, TheFrameRectangleHoldsItsEdgesAndNothingWithoutAFrame) {
    CXDialog* d = LoadDialog("");
    // The frame's bounds (0, 0, 120, 60) in its own coordinates, moved by the dialog's place.
    IntRect rect{1, 2, 3, 4};
    // The rectangle starts with other numbers, so a side the call did not write would show.
    d->GetFrameRect(rect);
    EXPECT_TRUE(rect.left == 0 && rect.top == 0 && rect.right == 120 && rect.bottom == 60);
    // The tested area starts at the dialog's place and has the frame's size, ending at 220, 260;
    // the frame's own offset of 10, 20 plays no part. Coordinates lose their fraction first, so
    // 220.9 counts as 220 and is still inside, while 221 is out.
    const struct {
        float x, y;
        bool inside;
    } points[] = {{100, 200, true}, {220, 260, true}, {220.9f, 260.9f, true}, {221, 260, false}, {99, 230, false},
                  {150, 261, false}};
    for (const auto& p : points) EXPECT_EQ(d->FrameContainsPoint({p.x, p.y}), p.inside) << p.x << "," << p.y;

    ResetGuiManagerForTest();
    GetGuiManager().SetControlMaker({guitest::MakeTestByClass, guitest::MakeTestByType});
    CXDialog* bare = LoadDialog("", false);
    IntRect kept{1, 2, 3, 4};
    // Without a frame the caller's rectangle is left as it was, so a caller must give it a
    // sensible value beforehand.
    bare->GetFrameRect(kept);
    EXPECT_TRUE(kept.left == 1 && kept.top == 2 && kept.right == 3 && kept.bottom == 4);
    EXPECT_FALSE(bare->FrameContainsPoint({150, 250}));
}

TEST_F(DialogTest, TheEmittersStandAtTheFrameAndFadeInWithTheirAlpha) {
    CXDialog* d = LoadDialog("<particle>spark</particle><particle_delta_x>5</particle_delta_x>"
                             "<particle_delta_y>6</particle_delta_y>");
    d->Show();
    Step(d, 0);
    // The place and the alpha limit reach the emitters when the dialog is rendered, so the update
    // and the render are both needed before the checks.
    d->Update(0.1f);  // particle alpha 0 -> 50
    d->Render();
    const int emitter = d->emitters.at(0);
    // The three parts are the dialog's place, the frame's offset in it and the particle_delta
    // keys.
    EXPECT_EQ(particles.positions[emitter], (engVector{100 + 10 + 5, 200 + 20 + 6}));
    EXPECT_TRUE(particles.carried[emitter]);
    EXPECT_EQ(particles.caps[emitter], 50);
}

// ---- copies ----

TEST_F(DialogTest, ACopyHasEmittersOfItsOwnSoNoneIsGivenBackTwice) {
    // Two emitters in the original and two in the copy make the four that are counted at the end.
    CXDialog* d = LoadDialog("<particle>spark</particle><density_particle>2</density_particle><effect_active>1</effect_active>");
    CBaseGui* copy = nullptr;
    d->CloneWithName("copy", &copy);
    auto* dialog = dynamic_cast<CXDialog*>(copy);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->name, "copy");
    EXPECT_EQ(dialog->openEffect, 1);
    ASSERT_EQ(dialog->emitters.size(), 2u);
    for (int emitter : dialog->emitters)
        EXPECT_EQ(std::count(d->emitters.begin(), d->emitters.end(), emitter), 0);
    // The blackout sprite and the child interface are also the copy's own, so deleting the copy
    // leaves the original whole.
    EXPECT_NE(dialog->blackoutSprite.get(), d->blackoutSprite.get());
    ASSERT_NE(dialog->GetChildInterface(), nullptr);
    EXPECT_NE(dialog->GetControl("frame"), d->GetControl("frame"));
    // The copy was never added to a layout, so the manager's reset does not reach it; the test
    // releases and deletes it first, and the reset then takes the original.
    copy->Release();
    CBaseGui::DeleteControl(copy);
    ResetGuiManagerForTest();
    std::vector<int> destroyed = particles.destroyed;
    // Sorting puts equal handles next to each other, so adjacent_find would meet one that had been
    // destroyed twice.
    std::sort(destroyed.begin(), destroyed.end());
    EXPECT_EQ(destroyed.size(), 4u);
    EXPECT_EQ(std::adjacent_find(destroyed.begin(), destroyed.end()), destroyed.end()) << "each handle once";
}

}  // namespace
