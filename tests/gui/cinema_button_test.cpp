// The cinema tape: availability from a counter with the count in the disabled text, the five-state
// sequence with its missing movies, the operations of the cinema dialog, the hover popup and the
// text functions WStringReplaceAll and IntToWString.
#include <gtest/gtest.h>

#include <climits>

#include "gui/ButtonFrameFlags.h"
#include "gui/CinemaButton.h"
#include "gui/ScreenControlUtil.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGameScreenHost.h"

namespace {

// Stands in for the cinema dialog. It is both a dialog, so a tape can have it as its parent, and
// the receiver of the selection; it records each name, so a double selection would show as a
// second entry.
struct TapeDialog : CXDialog, ICinemaTapeSelect {
    void SetSelectedTape(const std::string& tape) override { selected.push_back(tape); }
    std::vector<std::string> selected;
};

struct CinemaFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        screen.profile = true;
        screen.mouseX = screen.mouseY = 500;
        for (const char* n : {"insert", "play", "eject", "idle"}) movies.known[n] = 1.0f;
    }
    // A 40 x 20 tape at (0, 0) in the dialog; an unknown token is its own text.
    void Make(CCinemaButton& t, const char* vhs, int count = 3) {
        t.name = "tape1";
        // The tape reports its selection to the parent and follows the parent's visibility, so
        // this link must be in place before any update.
        t.parentControl = &dialog;
        t.layoutBounds.right = 40;
        t.layoutBounds.bottom = 20;
        t.SetParamValue("subtype", "box");
        t.SetParamValue("standart", "1");
        t.SetParamValue("check_res", "tapes");
        // The token appears twice so that a replacement stopping at the first match would fail.
        t.SetParamValue("disabled_text", "RES_COUNT of 3, RES_COUNT found");
        // The number of finds needed: a counter of 2 leaves the tape unavailable, while 3 or more
        // makes it ready.
        t.SetParamValue("count", std::to_string(count).c_str());
        t.SetParamValue("VHSmovies", vhs);
        t.SetParamValue("idle_VHSmovie", "idle");
        t.LoadParams();
    }
    // Frames of dt until the tape leaves the state (at most 200).
    static void RunWhile(CCinemaButton& t, int state) {
        // The limit keeps a stuck sequence from hanging the run: after 200 frames, 20 seconds of
        // movie time, the loop gives up and the caller's state check fails instead.
        for (int frame = 0; frame < 200 && t.sequenceState == state; ++frame) t.Update(0.1f);
    }
    FakeGameScreenHost screen;
    ScriptedMovies movies;
    TapeDialog dialog;
};

TEST_F(CinemaFixture, AvailabilityFollowsTheCounter) {
    const struct {
        int counter;
        bool enabled;
        int state;
        std::wstring text;
    } cases[] = {
        {2, false, CCinemaButton::Unavailable, L"2 of 3, 2 found"},
        {3, true, CCinemaButton::Ready, L"3 of 3, 3 found"},
        {7, true, CCinemaButton::Ready, L"7 of 3, 7 found"},
    };
    for (const auto& c : cases) {
        screen.counters["tapes"] = c.counter;
        CCinemaButton t;
        Make(t, "insert|play|eject");
        // Loading switches the button to manual rendering, which is why its own Render draws no
        // movie and RenderMovies has to be called.
        EXPECT_TRUE(t.manualRender);
        EXPECT_EQ(t.IsEnabled(), c.enabled) << c.counter;
        EXPECT_EQ(t.sequenceState, c.state) << c.counter;
        EXPECT_EQ(t.disabledText, c.text);
    }
    // Without a profile the availability is not refreshed; the text is the token's from the load.
    screen.profile = false;
    CCinemaButton t;
    Make(t, "insert|play|eject");
    EXPECT_EQ(t.disabledText, L"RES_COUNT of 3, RES_COUNT found");
}

TEST_F(CinemaFixture, AnUnavailableTapeNeverStartsUntilTheDialogRefreshesIt) {
    screen.counters["tapes"] = 2;
    CCinemaButton t;
    Make(t, "insert|play|eject");
    // The request is not dropped while the tape is unavailable. It stays pending, so the first
    // Update after the refresh starts the tape without a new request.
    t.startRequested = true;
    for (int frame = 0; frame < 5; ++frame) t.Update(0.1f);
    EXPECT_FALSE(t.playing);
    EXPECT_EQ(t.sequenceState, CCinemaButton::Unavailable);
    screen.counters["tapes"] = 3;
    // The test refreshes explicitly after changing the counter, since the state is derived from
    // the counter at that moment.
    t.RefreshAvailability();
    EXPECT_EQ(t.sequenceState, CCinemaButton::Ready);
    t.Update(0.1f);
    EXPECT_TRUE(t.playing);
    EXPECT_EQ(dialog.selected, (std::vector<std::string>{"tape1"}));
}

TEST_F(CinemaFixture, TheSequenceRunsInsertPlayEjectAndRests) {
    screen.counters["tapes"] = 3;
    CCinemaButton t;
    Make(t, " insert|play|eject ");
    ASSERT_EQ(t.sequenceMovies.size(), 3u);
    auto* idle = movies.Last("idle");
    t.startRequested = true;
    // One Update takes the tape from Ready to Insert and starts the first movie.
    t.Update(0.1f);
    EXPECT_EQ(t.sequenceState, CCinemaButton::Insert);
    t.Render();
    EXPECT_EQ(movies.Last("insert")->drawn, 0);  // the dialog draws the movies, the button nothing
    t.RenderMovies({5, 5});
    EXPECT_EQ(movies.Last("insert")->drawn, 1);
    RunWhile(t, CCinemaButton::Insert);
    EXPECT_EQ(t.sequenceState, CCinemaButton::Play);
    t.RenderMainMovie({7, 8});
    t.RenderMovies({7, 8});
    EXPECT_EQ(movies.Last("play")->drawnAt, (engVector{7, 8}));
    // One draw in total, so the idle movie was drawn during Play but not by the RenderMovies call
    // made during Insert.
    EXPECT_EQ(idle->drawn, 1);
    RunWhile(t, CCinemaButton::Play);
    EXPECT_GT(idle->updates, 0);
    EXPECT_EQ(t.sequenceState, CCinemaButton::Eject);
    RunWhile(t, CCinemaButton::Eject);
    EXPECT_EQ(t.sequenceState, CCinemaButton::Rest);
    EXPECT_FALSE(t.startRequested);
    EXPECT_FALSE(movies.Last("eject")->finished);  // rewound
    // Winding down takes two more frames: the first goes from Rest to Ready, and the second clears
    // the playing flag.
    t.Update(0.1f);
    EXPECT_EQ(t.sequenceState, CCinemaButton::Ready);
    t.Update(0.1f);
    EXPECT_FALSE(t.playing);
}

// With no third movie there is nothing whose end could finish the Eject state, so the tape stays
// there, still playing, however many frames pass. Only Stop ends it.
TEST_F(CinemaFixture, TwoMoviesWaitInTheEjectStateUntilStopped) {
    screen.counters["tapes"] = 3;
    CCinemaButton t;
    Make(t, "insert|play");
    t.startRequested = true;
    for (int frame = 0; frame < 100; ++frame) t.Update(0.1f);
    EXPECT_EQ(t.sequenceState, CCinemaButton::Eject);
    EXPECT_TRUE(t.playing);
    t.frozen = true;
    t.Update(0.1f);
    // Read after the frozen frame, so the difference below counts only the rewinds made by Stop.
    const int resets = movies.Last("insert")->resets;
    t.Stop();
    EXPECT_TRUE(t.stopping);
    EXPECT_FALSE(t.startRequested);
    EXPECT_EQ(movies.Last("insert")->resets, resets + 1);
    // The stopping flag is already set, so this call must leave the movies alone; the reset count
    // stays at one more than before.
    t.Stop();  // once
    EXPECT_EQ(movies.Last("insert")->resets, resets + 1);
}

TEST_F(CinemaFixture, HoverShowsTheCountWhileDisabledAndAPressSelects) {
    screen.counters["tapes"] = 1;
    CCinemaButton t;
    Make(t, "insert|play|eject");
    screen.mouseX = 10;
    screen.mouseY = 10;
    t.UpdateInput(0.01f);
    ASSERT_EQ(screen.popupTexts.size(), 1u);
    EXPECT_EQ(screen.popupTexts[0].first, "Dialog_2");
    EXPECT_EQ(screen.popupTexts[0].second, L"1 of 3, 1 found");
    dialog.SetVisible(false);  // a hidden dialog: nothing
    t.UpdateInput(0.01f);
    EXPECT_EQ(screen.popupTexts.size(), 1u);

    dialog.SetVisible(true);
    screen.counters["tapes"] = 3;
    t.RefreshAvailability();
    // The look is set directly, without a mouse release, so the next UpdateInput sees a pressed
    // tape and passes its name to the dialog.
    t.SetButtonState(CButton::Pressed);
    t.UpdateInput(0.01f);
    EXPECT_EQ(dialog.selected, (std::vector<std::string>{"tape1"}));
    // The mouse is still over the tape, but it is enabled now and shows no count.
    EXPECT_EQ(screen.popupTexts.size(), 1u);
}

TEST(CinemaText, ReplaceAllAndIntegerText) {
    const struct {
        std::wstring text, search, replacement, result;
    } cases[] = {
        {L"n=RES_COUNT", L"RES_COUNT", L"5", L"n=5"},  // at the very end: nothing added after it
        {L"RES_COUNT/RES_COUNT", L"RES_COUNT", L"12", L"12/12"},
        {L"no count", L"RES_COUNT", L"5", L"no count"},
        {L"aaa", L"aa", L"X", L"Xa"},  // left to right, no overlap
        {L"abc", L"", L"X", L"abc"},  // an empty search text never loops
        {L"", L"a", L"X", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(WStringReplaceAll(c.text, c.search, c.replacement), c.result);
    EXPECT_EQ(IntToWString(0), L"0");
    EXPECT_EQ(IntToWString(-42), L"-42");
    // INT_MIN has no positive counterpart in an int, so a conversion that negates the value first
    // would overflow.
    EXPECT_EQ(IntToWString(INT_MIN), L"-2147483648");
}

}  // namespace
