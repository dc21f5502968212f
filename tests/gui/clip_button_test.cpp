// The charge buttons: their switches and clip rectangle, the charge of each kind (a charge time of
// 0 is full), the fill's clip in its four forms, notification 2 or the charging text on a click
// while disabled, one hover sound per hover, the shown and enabled rules, the charge movies and
// the hint button hidden between a movie's end and its stop.
#include <gtest/gtest.h>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/SoundManager.h"
#include "gui/ButtonFrameFlags.h"
#include "gui/ClipButton.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGameScreenHost.h"

namespace {

// Keeps what the listener recorded. The listener is a lambda without captures, so it reaches this
// list through the function rather than through the fixture. The list outlives a test, which is
// why SetUp empties it.
std::vector<int>& ClipPosted() {
    static std::vector<int> posted;
    return posted;
}

// Adds 1 for a log entry that has this name and was really played; an entry with the name but
// without the played flag counts 0. The result is a running total of the log, so a test takes a
// count first and compares against it.
int ClipSoundPlays(const std::string& sound) {
    int n = 0;
    for (const SoundLogEntry& e : GetSoundManager().LogEntries()) n += e.name == sound && e.played;
    return n;
}

struct ClipFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        ClipPosted().clear();
        // Owner 902 is the handle by which TearDown finds this listener again; the two numbers
        // must stay equal. The lambda records a 2 for the notification, so a list of {2} means
        // exactly one was sent.
        GetEventManager().AddListener(0, 2, kAnySender, 902, [](EventSender, uintptr_t) { ClipPosted().push_back(2); });
    }
    void TearDown() override {
        // Removed before the base fixture is torn down, or the listener would go on recording into
        // the static list during later tests.
        GetEventManager().RemoveListenersOf(902);
        GetEventManager().Update(0);
        GuiFixture::TearDown();
    }
    // A 100 x 40 box button at (0, 0) of the kind, read from the parameters.
    static void Make(CClipButton& b, const char* kind, std::map<std::string, std::string> extra = {}) {
        b.name = "charge";
        // The layout box and the ClipRectangle below describe the same 100 x 40 area, so the
        // expected clips are plain fractions of 100 and 40.
        b.layoutBounds.right = 100;
        b.layoutBounds.bottom = 40;
        b.SetParamValue("subtype", "box");
        b.SetParamValue("standart", "1");
        b.SetParamValue("control", kind);
        b.SetParamValue("ClipRectangle", "0|0|100|40");
        // Extras must be set before LoadParams, which turns the parameter strings into the fields
        // the tests read.
        for (const auto& [k, v] : extra) b.SetParamValue(k.c_str(), v.c_str());
        b.LoadParams();
    }
    // Puts the mouse at the middle of the 100 x 40 box or far outside it. The shared "press taken"
    // flag is cleared first, so a press claimed by an earlier button or frame does not hide this
    // one.
    void Mouse(bool inside, bool released) {
        ButtonPressTaken() = false;
        screen.mouseX = inside ? 50 : 500;
        screen.mouseY = inside ? 20 : 500;
        screen.released = released;
    }
    FakeGameScreenHost screen;
};

// The switches compare text exactly and keep their default otherwise: "false" turns isHorizontal
// off while "FALSE" leaves it on, and "1" or "true" turns isReverse on while "yes" and "True" do
// not. The kind is 1 for "hint", 2 for "skip" and 0 for anything else, "Hint" included.
TEST_F(ClipFixture, SwitchesAndKinds) {
    const struct {
        const char* key;
        const char* value;
        bool horizontal, reverse, text;
        int kind, fillSprite;
    } cases[] = {
        {"isHorizontal", "", true, false, false, 0, 0},
        {"isHorizontal", "false", false, false, false, 0, 0},
        {"isHorizontal", "FALSE", true, false, false, 0, 0},
        {"isReverse", "yes", true, false, false, 0, 0},
        {"isReverse", "1", true, true, false, 0, 0},
        {"isReverse", "true", true, true, false, 0, 0},
        {"isReverse", "True", true, false, false, 0, 0},
        {"RenderText", "1", true, false, true, 0, 0},
        {"control", "hint", true, false, false, 1, 0},
        {"control", "skip", true, false, false, 2, 0},
        {"control", "Hint", true, false, false, 0, 0},
        {"FillSprite", "3", true, false, false, 0, 3},
    };
    // A fresh button for each row, with one parameter set, so the other columns check that the
    // defaults stay untouched.
    for (const auto& c : cases) {
        CClipButton b;
        b.SetParamValue(c.key, c.value);
        b.LoadParams();
        EXPECT_EQ(b.isHorizontal, c.horizontal) << c.key << "=" << c.value;
        EXPECT_EQ(b.isReverse, c.reverse) << c.key << "=" << c.value;
        EXPECT_EQ(b.renderText, c.text) << c.key << "=" << c.value;
        EXPECT_EQ(b.kind, c.kind) << c.key << "=" << c.value;
        EXPECT_EQ(b.fillSprite, c.fillSprite) << c.key << "=" << c.value;
    }
}

// Four numbers are taken as x, y, width and height. With three, none of them is used and the
// layout box is taken instead, number for number: {5, 6, 70, 30} gives a width of 70, not 70 - 5.
TEST_F(ClipFixture, ClipRectangleAndItsFallback) {
    CClipButton four, three;
    four.SetParamValue("ClipRectangle", "1|2|100|40");
    four.LoadParams();
    EXPECT_EQ((std::vector<int>{four.clipX, four.clipY, four.clipWidth, four.clipHeight}), (std::vector<int>{1, 2, 100, 40}));
    three.layoutBounds = {5, 6, 70, 30};
    three.SetParamValue("ClipRectangle", "1|2|100");
    three.LoadParams();
    EXPECT_EQ((std::vector<int>{three.clipX, three.clipY, three.clipWidth, three.clipHeight}), (std::vector<int>{5, 6, 70, 30}));
}

TEST_F(ClipFixture, HalfChargeClipsInFourForms) {
    const struct {
        const char* horizontal;
        const char* reverse;
        std::vector<int> clip;  // x, y, width, height
    } cases[] = {
        {"", "0", {0, 0, 50, 40}},  // normal look in x 0..50, the empty look elsewhere
        {"", "1", {50, 0, 50, 40}},  // reversed: x 50..100
        {"false", "0", {0, 0, 100, 20}},
        {"false", "1", {0, 20, 100, 20}},
    };
    // A charge of 5 against a charge time of 10 gives a fill of 0.5, which is 50 of the 100 pixels
    // across or 20 of the 40 down.
    screen.profile = true;
    screen.profileChargeTime = 10;
    screen.hintCharge = 5;
    for (const auto& c : cases) {
        CClipButton b;
        Make(b, "hint", {{"isHorizontal", c.horizontal}, {"isReverse", c.reverse}});
        // Render works out the charge and stores it in fill and full, so it has to run before the
        // two are read.
        b.Render();
        EXPECT_FLOAT_EQ(b.fill, 0.5f);
        EXPECT_FALSE(b.full);
        // The right and bottom of this rectangle hold a width and a height, not edges. The
        // reversed horizontal case shows it: left 50 and right 50 describe the strip from x 50 to
        // 100.
        const IntRect r = b.FillClip(b.fill);
        EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), c.clip) << c.horizontal << c.reverse;
    }
}

TEST_F(ClipFixture, HalfChargeDrawsTheEmptyLookWholeAndTheNormalLookClipped) {
    // The draws are read back from the recording device, so the test cannot go on with another
    // one.
    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    ASSERT_NE(device, nullptr);
    HTEXTURE normalTex = engine->Texture_Create(100, 40), emptyTex = engine->Texture_Create(100, 40);
    Sprite normal(normalTex, 0, 0, 100, 40), empty(emptyTex, 0, 0, 100, 40);
    // These settings are global and decide how a clip in design units reaches the device. The
    // design size also gives the {0, 0, 800, 600} expected for the unclipped draw. They are put
    // back to defaults at the end for the tests that follow.
    GetClipSettings().hasProfile = true;
    GetClipSettings().designWidth = 800;
    GetClipSettings().designHeight = 600;
    screen.profile = true;
    screen.profileChargeTime = 10;
    screen.hintCharge = 5;
    const struct {
        const char* reverse;
        GfxRect clip;  // the screen maps design y + 1
    } cases[] = {{"0", {0, 1, 50, 40}}, {"1", {50, 1, 50, 40}}};
    for (const auto& c : cases) {
        CClipButton b;
        Make(b, "hint", {{"isReverse", c.reverse}});
        // The look at index 4 is the one drawn as the empty button; the four before it share the
        // normal sprite. Two different textures let the draws be told apart by their handle.
        for (int state = 0; state < 5; ++state) b.states.push_back({{state == 4 ? &empty : &normal}, 0.5f, nullptr});
        b.SetButtonState(CButton::Normal);
        ASSERT_TRUE(engine->Gfx_BeginScene());
        // Cleared after the scene has begun, so the list holds just what the button draws.
        device->draws.clear();
        b.Render();
        engine->Gfx_EndScene();
        std::vector<std::pair<HTEXTURE, GfxRect>> drawn;
        for (const RecordedDraw& d : device->draws) drawn.push_back({d.call.handle, d.call.clip});
        // The order matters: the empty look goes first over the whole button, then the normal look
        // covers the charged part. At half charge that part is x 0 to 50, or x 50 to 100 when
        // reversed.
        const std::vector<std::pair<HTEXTURE, GfxRect>> expected = {{emptyTex, {0, 0, 800, 600}}, {normalTex, c.clip}};
        EXPECT_EQ(drawn, expected) << "reversed " << c.reverse;
    }
    GetClipSettings() = ClipSettings{};
    engine->Texture_Free(normalTex);
    engine->Texture_Free(emptyTex);
}

// The fill is the charge divided by the charge time and stays at 1 at most: 5 of 20 gives 0.25, 50
// of 20 gives 1. A charge time of 0 or less counts as full, which also avoids the division. The
// skip charge is measured against 100, so 40 gives 0.4.
TEST_F(ClipFixture, ChargeOfEachKind) {
    const struct {
        const char* kind;
        bool profile;
        float profileTime, hint, skip, fill;
        const char* what;
    } cases[] = {
        {"hint", false, -1, 7, 0, 1.0f, "charge time 0 by default: full, no division by 0"},
        {"hint", true, 0, 7, 0, 1.0f, "a profile's 0 too"},
        {"hint", true, -3, 7, 0, 1.0f, "a negative charge time"},
        {"hint", true, 20, 5, 0, 0.25f, "the profile's charge time"},
        {"hint", true, 20, 50, 0, 1.0f, "more than the charge time stays full"},
        {"skip", false, -1, 0, 40, 0.4f, "skip charge of 100"},
        {"", false, -1, 0, 0, 1.0f, "no kind"},
    };
    for (const auto& c : cases) {
        screen.profile = c.profile;
        screen.profileChargeTime = c.profileTime;
        screen.hintCharge = c.hint;
        screen.skipCharge = c.skip;
        CClipButton b;
        Make(b, c.kind);
        // ComputeFill is asked directly, without a Render, so this checks the calculation apart
        // from the stored fill.
        EXPECT_FLOAT_EQ(b.ComputeFill(), c.fill) << c.what;
    }
}

TEST_F(ClipFixture, DisabledClickSendsNotificationWhenFullElseTheChargingText) {
    CXDialog bbt;
    // Starts hidden, so that a later Opening state can only come from the button's click.
    bbt.SetVisible(false);
    screen.objects["BBTDialog"] = &bbt;

    CClipButton b;
    Make(b, "hint", {{"fill_in_process_click_bbt_text", "wait_text"}});
    b.SetEnable(false);
    b.Render();  // charge time 0: full
    // The release inside the box is what counts as the click. The button is disabled, yet still
    // reacts because it is full.
    Mouse(true, true);
    b.UpdateInput(0.01f);
    EXPECT_EQ(ClipPosted(), (std::vector<int>{2}));
    EXPECT_EQ(bbt.dialogState, CXDialog::Closed);

    ClipPosted().clear();
    screen.profile = true;
    screen.profileChargeTime = 10;
    screen.hintCharge = 2;
    // Rendered again so that the button sees the new charge, 2 of 10, and no longer counts as
    // full. Without this the click would be judged by the full state of the first Render.
    b.Render();
    Mouse(false, true);  // outside: nothing
    b.UpdateInput(0.01f);
    EXPECT_EQ(bbt.dialogState, CXDialog::Closed);
    Mouse(true, true);
    b.UpdateInput(0.01f);
    EXPECT_TRUE(ClipPosted().empty());
    EXPECT_EQ(bbt.dialogState, CXDialog::Opening) << "shown, its opening under way";
    // The dialog is a local of this test, so the global manager's modal list is emptied before the
    // dialog is destroyed.
    GetGuiManager().modal.clear();
}

TEST_F(ClipFixture, HoverSoundPlaysWhenTheHoverEndsAndInEveryPressedHoverFrame) {
    CClipButton b;
    Make(b, "", {{"hover_sound", "clip_hover_snd"}});
    // The log may already hold plays of this sound, so the checks below are relative to this
    // count.
    const int before = ClipSoundPlays("clip_hover_snd");
    for (int frame = 0; frame < 2; ++frame) {
        Mouse(true, false);
        b.Update(0.01f);
    }
    EXPECT_EQ(b.GetButtonState(), CButton::Hover);
    EXPECT_EQ(ClipSoundPlays("clip_hover_snd"), before) << "not while hovered";
    Mouse(false, false);
    b.Update(0.01f);  // the hover ends
    // A second frame outside adds nothing: the sound belongs to the change from hovered to not
    // hovered, not to being outside.
    b.Update(0.01f);
    EXPECT_EQ(ClipSoundPlays("clip_hover_snd"), before + 1);
    Mouse(true, false);
    // The state is set by hand, as the mouse helper never holds the button down. From here the
    // sound plays once per update: 1 from the end of the hover and 5 from these frames make 6.
    b.SetButtonState(CButton::PressedHover);
    for (int frame = 0; frame < 5; ++frame) b.Update(0.01f);  // held pressed with hover
    EXPECT_EQ(ClipSoundPlays("clip_hover_snd"), before + 6);
}

// The hint and skip buttons trade places: an active puzzle (state 1) or the main game's skip
// button hides the first and shows the second. Being enabled further needs a full charge and the
// kind's permission. A button that starts disabled and would not be shown keeps its visibility,
// which is why one row expects it still visible.
TEST_F(ClipFixture, ShownAndEnabledRules) {
    const struct {
        const char* kind;
        bool puzzle;
        int state;
        bool skipButton, full, allowed, startEnabled;
        bool visible, enabled;
        const char* what;
    } cases[] = {
        {"hint", false, 0, false, true, true, true, true, true, "a plain game: shown and enabled"},
        {"hint", true, 1, false, true, true, true, false, false, "an active puzzle hides the hint button"},
        {"hint", true, 2, false, true, true, true, true, true, "a puzzle in another state shows it"},
        {"hint", false, 0, true, true, true, true, false, false, "the main game's skip button takes its place"},
        {"hint", false, 0, false, false, true, true, true, false, "charging: shown, not enabled"},
        {"hint", false, 0, false, true, false, true, true, false, "hints switched off"},
        {"hint", true, 1, false, true, true, false, true, false, "disabled and not shown: the visibility stays"},
        {"skip", true, 1, false, true, true, true, true, true, "an active puzzle shows the skip button"},
        {"skip", false, 0, false, true, true, true, false, false, "no puzzle: hidden"},
        {"skip", false, 0, true, true, true, true, true, true, "the main game's skip button shows it"},
        {"skip", true, 1, false, true, false, true, true, false, "skipping switched off"},
    };
    screen.profile = true;
    screen.controlCentre = true;
    screen.runningGame = 7;
    for (const auto& c : cases) {
        screen.puzzleActive = c.puzzle;
        // The state is stored under 7, the running game set above; under another number the rules
        // would not find it.
        screen.gameStates[7] = c.state;
        screen.skipButtonEnabled = c.skipButton;
        screen.hintsAllowed = screen.skipAllowed = c.allowed;
        // One column drives both kinds: a hint button is full through a charge time of 0, a skip
        // button through a charge of 100. Otherwise the charge time is 10 and the skip charge 10
        // of 100.
        screen.profileChargeTime = c.full ? 0 : 10;
        screen.skipCharge = c.full ? 100 : 10;
        CClipButton b;
        Make(b, c.kind);
        b.SetEnable(c.startEnabled);
        // Rendered first, since the enabled rule in UpdateInput relies on the full state that
        // Render stores.
        b.Render();
        Mouse(false, false);
        b.UpdateInput(0.01f);
        EXPECT_EQ(b.IsVisible(), c.visible) << c.what;
        EXPECT_EQ(b.IsEnabled(), c.enabled) << c.what;
    }
    screen.controlCentre = false;  // without a control centre nothing is decided
    CClipButton b;
    Make(b, "hint");
    b.SetEnable(false);
    b.UpdateInput(0.01f);
    EXPECT_FALSE(b.IsEnabled());
    EXPECT_TRUE(b.IsVisible());
}

TEST_F(ClipFixture, ChargeMoviesPlayWhileCharging) {
    // Declared before the button so that it is destroyed after it and can still take the players
    // back.
    ScriptedMovies movies;
    movies.known["charging"] = 0;
    screen.profile = true;
    screen.controlCentre = true;
    screen.profileChargeTime = 10;
    CClipButton b;
    Make(b, "hint", {{"movie_hint_charge", "charging"}, {"movie_skip_charge", "unknown"}});
    auto* movie = movies.Last("charging");
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->resets, 1);
    // A name the movie source does not know leaves the pointer null, and the calls below must cope
    // with that.
    EXPECT_EQ(b.movieSkipCharge, nullptr);
    screen.hintCharge = 0;  // equals the game's charge time (0) exactly: held still
    b.UpdateInput(0.1f);
    EXPECT_EQ(movie->updates, 0);
    screen.hintCharge = 4;
    b.UpdateInput(0.1f);
    EXPECT_EQ(movie->updates, 1);
    b.Render();
    EXPECT_EQ(movie->drawn, 1);
    // A fully transparent button skips its movie too, so the count of draws stays at 1.
    b.alpha = 0;
    b.Render();
    EXPECT_EQ(movie->drawn, 1);
    b.Release();
    EXPECT_EQ(b.movieHintCharge, nullptr);
    // One entry: the hint movie is given back once, and nothing is given back for the skip movie
    // that was never created.
    EXPECT_EQ(movies.destroyed, (std::vector<IMoviePlayer*>{movie}));
}

TEST_F(ClipFixture, HintButtonHidesFromTheMovieEndUntilItStops) {
    // The movie name is pushed before the message is sent, because the receiver takes it as the
    // message's parameter.
    auto send = [](int event, const char* movie) {
        GetEventManager().PushMessageParam(movie);
        GetEventManager().SendMessage(1, event, kAnySender);
    };
    // Event 24 hides the button and event 25 shows it again, but just for the movie named in
    // "on_hint_movie". Another movie's name changes nothing in either direction.
    CHintButton b;
    b.SetParamValue("on_hint_movie", "hint_mv");
    b.LoadParams();
    send(24, "other_mv");
    EXPECT_FALSE(b.hidden);
    send(24, "hint_mv");
    EXPECT_TRUE(b.hidden);
    send(25, "other_mv");
    EXPECT_TRUE(b.hidden);
    send(25, "hint_mv");
    EXPECT_FALSE(b.hidden);
}

}  // namespace
