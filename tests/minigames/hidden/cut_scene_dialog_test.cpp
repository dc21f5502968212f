// The cut-scene dialog on the game screen of the mini-game harness: its one instance, its movie's
// end and its skip button, the end effect's test and the undeclared movie.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/GuiLookup.h"
#include "game/minigames/CutSceneDialog.h"
#include "gui/BaseGui.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"

namespace {

using Fixture = MiniGameFixture;

// A game screen with the two skip buttons and a declared movie of half a second.
Fixture CutSceneScreen() {
    // Works on a copy of the contract fixture, so the added controls and movie don't reach other
    // users of fixture 3. The lookup result is dereferenced unchecked, so that fixture has to
    // exist.
    Fixture f = *FindContractFixture(3);
    f.screenControls += "<ctrl><type>Button</type><name>ButtonSkip</name><pos x=\"900\" y=\"700\"/>"
                        "<size x=\"96\" y=\"28\"/></ctrl>"
                        "<ctrl><type>Button</type><name>ButtonSkipToContinue</name><pos x=\"800\" y=\"700\"/>"
                        "<size x=\"96\" y=\"28\"/></ctrl>";
    f.movies["cut_intro"] = 0.5f;
    return f;
}

// Deletes the dialog the test made (the layout owns it otherwise until the harness ends).
struct CutSceneCleanup {
    // Runs even when a failed ASSERT leaves the test early. Declare it after the harness: locals
    // are destroyed in reverse order, so the harness is still alive here.
    ~CutSceneCleanup() {
        // GetInstance rather than Instance, which would make a dialog just to clean it up.
        if (CCutSceneDialog* dialog = CCutSceneDialog::GetInstance()) dialog->SetMovie("");
    }
};

// Every state but Closed counts as shown, including any on the way to closing, so the tests run
// frames before they expect false.
bool CutSceneShown(CCutSceneDialog* dialog) { return dialog->dialogState != CXDialog::Closed; }

TEST(CutSceneDialog, OneInstanceMadeOnFirstAsk) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(3, CutSceneScreen()), nullptr);
    CutSceneCleanup cleanup;
    // Has to come before the first Instance call, as it shows that GetInstance alone makes
    // nothing.
    EXPECT_EQ(CCutSceneDialog::GetInstance(), nullptr);
    CCutSceneDialog* first = CCutSceneDialog::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CCutSceneDialog::Instance(), first);
    EXPECT_EQ(CCutSceneDialog::GetInstance(), first);
    struct Case {
        const char* effect;
        bool none;
    };
    // Only the exact lower-case word counts: a capital, a trailing space or an extra letter each
    // make the test false.
    for (const Case c : {Case{"none", true}, Case{"None", false}, Case{"none ", false}, Case{"", false},
                         Case{"nonee", false}}) {
        first->SetEndEffect(c.effect);
        EXPECT_EQ(first->IsEndEffectNone(), c.none) << '"' << c.effect << '"';
    }
}

TEST(CutSceneDialog, MovieThatEndsClosesWithCodeOneAndHidesBothButtons) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(3, CutSceneScreen()), nullptr);
    CutSceneCleanup cleanup;
    int closedEvents = 0;
    CCutSceneDialog* dialog = ShowPhaseCutSceneDialog("cut_intro", "none", [&closedEvents] { ++closedEvents; });
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->HasMovie());
    EXPECT_TRUE(CutSceneShown(dialog));
    bool none = false;
    EXPECT_TRUE(CurrentCutSceneEndEffectNone(&none));
    EXPECT_TRUE(none);
    CBaseGui* skip = FindGuiObject("ButtonSkip");
    CBaseGui* next = FindGuiObject("ButtonSkipToContinue");
    ASSERT_TRUE(skip && next);
    // Both buttons are made visible first, so that finding them hidden later proves the closing
    // did it.
    skip->SetVisible(true);
    next->SetVisible(true);
    int frames = 0;
    // Half a second at 0.1 a step takes about 5 updates; the limit of 120 only stops a movie that
    // never ends from hanging the test.
    while (dialog->HasMovie() && frames < 120) {
        dialog->Update(0.1f);
        ++frames;
    }
    EXPECT_LE(frames, 7) << "the movie of half a second ends within its time";
    EXPECT_FALSE(dialog->HasMovie());
    // Checked before any further frame runs, so the hiding must come with the update that dropped
    // the movie.
    EXPECT_FALSE(skip->IsVisible()) << "hidden on the closing frame";
    EXPECT_FALSE(next->IsVisible());
    harness.frames(30);
    EXPECT_FALSE(CutSceneShown(dialog));
    EXPECT_EQ(closedEvents, 1) << "the closed event reaches the phase once";
    DropPhaseCutSceneDialog(dialog);
}

TEST(CutSceneDialog, SkipButtonEndsTheMovieAndAnUndeclaredMovieShowsNothing) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(3, CutSceneScreen()), nullptr);
    CutSceneCleanup cleanup;
    EXPECT_EQ(ShowCutSceneOfMessage("no_such_movie"), nullptr);
    const auto lines = harness.log();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("no_such_movie") != std::string::npos; }),
              1);
    // Holds only while no earlier step of this test has made the dialog.
    EXPECT_EQ(CCutSceneDialog::GetInstance(), nullptr) << "no dialog is made for it";

    CCutSceneDialog* dialog = ShowCutSceneOfMessage("cut_intro");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(CutSceneShown(dialog));
    // The movie is gone as soon as this returns, while the dialog gets the next 30 frames to reach
    // Closed.
    dialog->OnSkip();
    EXPECT_FALSE(dialog->HasMovie());
    harness.frames(30);
    EXPECT_FALSE(CutSceneShown(dialog));

    // A dialog shown without a movie (its movie could not be made) ends on its skip button.
    EXPECT_FALSE(dialog->SetMovie("no_such_movie"));
    dialog->Show();
    // As many frames as the closings get, so still being shown afterwards means the dialog doesn't
    // close by itself without a movie.
    harness.frames(30);
    ASSERT_TRUE(CutSceneShown(dialog));
    dialog->OnSkip();
    harness.frames(30);
    EXPECT_FALSE(CutSceneShown(dialog));
}

}  // namespace
