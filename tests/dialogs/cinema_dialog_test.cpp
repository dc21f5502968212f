// The tape dialog: its three layers and tapes from the layout (names trimmed, unknown ones
// skipped), what it draws and in which order, a tape that plays on while the others wait, and a
// close request that stops a playing tape and closes with true once every tape is idle.
#include <gtest/gtest.h>

#include "dialogs/CinemaDialog.h"
#include "tests/dialogs/DialogsFixture.h"

namespace {

// Every test builds its own dialog through LoadCinema. The children are the same each time, four
// plain controls and two tapes, and only the keys that sort them into layers and tapes differ.
struct CinemaTest : DialogsFixture {
    CinemaDialog* LoadCinema(const std::string& keys) {
        // "loose" is named by none of the tests' layer keys, so it is the control that must stay
        // undrawn. Each child has an id of its own.
        WriteLayout("cinema_kids.xml", Ctrl("back", "<id>1</id>") + Ctrl("shelf", "<id>2</id>") +
                                           Ctrl("glass", "<id>3</id>") + Ctrl("loose", "<id>4</id>") +
                                           Ctrl("tape1", "<type>Button</type><id>5</id>", "CCinemaButton") +
                                           Ctrl("tape2", "<type>Button</type><id>6</id>", "CCinemaButton"));
        LoadScreen(Ctrl("cinema",
                        "<type>Dialog</type><visible>0</visible><enable>0</enable><blackout>0</blackout>" + keys +
                            "<ext_path>cinema_kids.xml</ext_path>",
                        "CinemaDialog"));
        return Dialog<CinemaDialog>("cinema");
    }
    static std::string Key(const char* key, const char* value) {
        return std::string("<") + key + ">" + value + "</" + key + ">";
    }
    // Picks the recorded calls that end in ":render" (seven characters), in call order. The length
    // test comes first because size() - 7 is unsigned and would wrap around for a shorter string.
    std::vector<std::string> Renders() {
        std::vector<std::string> renders;
        for (const std::string& call : guitest::Calls())
            if (call.size() > 7 && call.compare(call.size() - 7, 7, ":render") == 0) renders.push_back(call);
        return renders;
    }
};

TEST_F(CinemaTest, TheLayoutNamesTheLayersAndTapesWhichTheDialogDrawsInItsOwnOrder) {
    // The low layer's key splits into " back ", a blank and "nope". Only the first, once trimmed,
    // names a child, hence the size of 1 below. The tapes keep the order of their key, so tape2
    // comes before tape1 although the layout lists tape1 first.
    CinemaDialog* cinema = LoadCinema(Key("render_low", " back | |nope") + Key("render_middle", "shelf") +
                                      Key("render_high", "glass") + Key("VHS_btn", "tape2| missing |tape1") +
                                      Key("idle_shift", "12x-4") + Key("main_shift", "3x"));
    ASSERT_NE(cinema, nullptr);
    ASSERT_EQ(cinema->lowControls.size(), 1u);
    EXPECT_EQ(cinema->lowControls[0]->name, "back");
    EXPECT_TRUE(cinema->lowControls[0]->manualRender);
    ASSERT_EQ(cinema->tapes.size(), 2u) << "the unknown name is skipped";
    EXPECT_EQ(cinema->tapes[0]->name, "tape2");
    EXPECT_FALSE(cinema->tapes[0]->IsVisible()) << "hidden until the dialog shows";
    EXPECT_EQ(cinema->idleShift, (engVector{12, -4}));
    EXPECT_EQ(cinema->mainShift, (engVector{0, 0})) << "one piece only";
    cinema->Show();
    EXPECT_TRUE(cinema->tapes[0]->IsVisible() && cinema->tapes[1]->IsVisible());
    // Loading and showing may have recorded calls too, so the log is emptied to leave just those
    // of the Render below.
    guitest::Calls().clear();
    cinema->Render();
    EXPECT_EQ(Renders(), (std::vector<std::string>{"back:render", "shelf:render", "glass:render"}))
        << "a control in no layer is not drawn";

    // Without layer keys even back, shelf and glass belong to no layer. Tapes leave no ":render"
    // entry, as the list above already shows, so the expected log is empty.
    CinemaDialog* bare = LoadCinema(Key("VHS_btn", "tape1"));
    bare->Show();
    guitest::Calls().clear();
    bare->Render();
    EXPECT_TRUE(Renders().empty()) << "only the tapes and their clips";
}

TEST_F(CinemaTest, APlayingTapePlaysOnWhileTheOthersWaitForIt) {
    CinemaDialog* cinema = LoadCinema(Key("VHS_btn", "tape1|tape2"));
    cinema->Show();
    CCinemaButton *playing = cinema->tapes[0], *waiting = cinema->tapes[1];
    // The flag is set by hand in place of a running clip. The dialog looks at it on its next
    // frame, which is why a Frame follows each change.
    playing->playing = true;
    Frame(cinema, 0.1f);
    EXPECT_FALSE(playing->stopping) << "no close was asked";
    EXPECT_TRUE(waiting->frozen);
    playing->playing = false;
    Frame(cinema, 0.1f);
    EXPECT_FALSE(waiting->frozen);
    EXPECT_TRUE(cinema->IsVisible());
}

TEST_F(CinemaTest, ACloseStopsThePlayingTapeAndHappensWithTrueOnceItIsIdle) {
    CinemaDialog* cinema = LoadCinema(Key("VHS_btn", "tape1|tape2"));
    cinema->Show();
    cinema->tapes[0]->playing = true;
    // The request asks for 0 while a tape is busy, so it is only noted: the tape goes to Eject and
    // the dialog stays up until a frame finds no tape playing. The result is then true, unlike the
    // same Close(0) further down, which meets idle tapes, hides the dialog at once and gives
    // false.
    cinema->Close(0);
    EXPECT_TRUE(cinema->closePending);
    EXPECT_TRUE(cinema->tapes[0]->stopping);
    EXPECT_EQ(cinema->tapes[0]->sequenceState, CCinemaButton::Eject);
    EXPECT_TRUE(cinema->IsVisible());
    Frame(cinema, 0.1f);
    EXPECT_TRUE(cinema->IsVisible()) << "the tape is still busy";
    cinema->tapes[0]->playing = false;
    Frame(cinema, 0.1f);
    EXPECT_FALSE(cinema->IsVisible());
    EXPECT_TRUE(cinema->result) << "whatever the request asked";

    cinema->Show();
    EXPECT_FALSE(cinema->closePending);
    cinema->Close(0);
    EXPECT_FALSE(cinema->IsVisible()) << "no busy tape: at once";
    EXPECT_FALSE(cinema->tapes[0]->IsVisible() || cinema->tapes[1]->IsVisible());
    EXPECT_FALSE(cinema->result);
}

TEST_F(CinemaTest, ATapeChosenTellsTheDialogItsName) {
    CinemaDialog* cinema = LoadCinema(Key("VHS_btn", "tape1"));
    cinema->Show();
    CCinemaButton* tape = cinema->tapes[0];
    // A request to start counts here with the tape in Ready. The tape's own Update is called, not
    // the dialog's frame, so it is the tape that hands its name to the dialog.
    tape->sequenceState = CCinemaButton::Ready;
    tape->startRequested = true;
    tape->Update(0.1f);
    EXPECT_EQ(cinema->selectedTape, "tape1");
}

}  // namespace
