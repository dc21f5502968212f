// The main menu's own files over a small layout: the start animations that must end before the
// location is asked for, the first movie that holds the menu until it ends or its time runs out,
// the control graph linking controls under each other, and the history pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/BlackBlender.h"
#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "flow/SceneManager.h"
#include "gui/BaseGui.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "scenes/AuthorizeScene.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/scenes/AuthorizeMenuFixture.h"
#include "tests/scenes/MenuLeavingCover.h"
#include "tests/scenes/MenuPendingActionRun.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/SceneSwitchProbe.h"

namespace {

// Drives a real menu with a fake movie service. The service is declared before the menu, so it
// outlives the menu at destruction.
struct AuthorizeDecorTest : AuthorizeMenuFixture {
    void SetUp() override {
        AuthorizeMenuFixture::SetUp();
        // Each test begins with scene 0 requested, so the 3 expected later comes from the menu
        // asking for the location.
        GetSceneManager().RequestScene(0, false);
    }
    void TearDown() override {
        // The menu is a member and lives on after TearDown, so it has to let go of its controls
        // before the base fixture clears the interface and the player data.
        menu.Release();
        AuthorizeMenuFixture::TearDown();
    }
    // With story false the profile counts as a first story, which is what the movie tests need;
    // with true the play continues a started one.
    Profile* MakePlayer(bool story) {
        Profile* p = GetProfileManager().AddProfile(L"Player", "Recruit");
        GetProfileManager().SelectProfile(L"Player");
        p->GetActiveSaveLocation().m_bGameStarted = story;
        p->SaveGame();
        return p;
    }
    // The interface and the menu advance together.
    void Frames(float seconds) {
        // Time moves in whole steps of 0.05 s, so a run can pass the asked time by up to a step.
        // The limits in the tests leave room for that.
        for (float t = 0; t < seconds; t += 0.05f) {
            GetGuiManager().Update(0.05f);
            menu.Update(0.05f);
        }
    }

    FakeMovieService movies;
    CAuthorizeScene menu;
};

TEST_F(AuthorizeDecorTest, ThePlayWaitsForEveryStartAnimation) {
    WriteLayout("menu.xml", Ctrl("Play", "<pos x=\"100\" y=\"50\"/>") + Ctrl("title", "<visible>0</visible>"));
    ASSERT_TRUE(Load(1, "menu.xml"));
    // Durations are in milliseconds. Play moves by (20, 5) from (100, 50) in 400 ms, and its third
    // parameter makes the move relative. The title fades for 500 ms and is then given a "spin", a
    // type the menu does not wait for. The last entry names no control of the layout and must not
    // hold the menu either.
    Write("anim.xml",
          "<ctrls size=\"3\">"
          "<ctrl><name>Play</name><default_alpha>40</default_alpha><tweens_translate size=\"1\"><queue size=\"1\">"
          "<transform><duration>400</duration><type>position</type><param1>20</param1><param2>5</param2>"
          "<param3>1</param3></transform></queue></tweens_translate></ctrl>"
          "<ctrl><name>title</name><tweens_translate size=\"1\"><queue size=\"2\">"
          "<transform><duration>500</duration><type>alpha</type><param1>255</param1></transform>"
          "<transform><duration>500</duration><type>spin</type><param1>1</param1></transform>"
          "</queue></tweens_translate></ctrl>"
          "<ctrl><name>not_in_the_layout</name></ctrl></ctrls>");
    // Loading only prepares the tweens; they start with CastPlay, so the menu can still be left
    // after this.
    menu.LoadStartAnimations("anim.xml");
    CBaseGui* play = GetGuiManager().FindControl(1, "Play");
    CBaseGui* title = GetGuiManager().FindControl(1, "title");
    EXPECT_TRUE(menu.CanLeaveMenu()) << "nothing runs yet";

    MakePlayer(true);
    menu.CastPlay();
    EXPECT_EQ(play->alpha, 40) << "the smaller of its alpha and default_alpha";
    EXPECT_TRUE(title->IsVisible());
    EXPECT_FALSE(menu.CanLeaveMenu());
    // After about 0.45 s Play's 400 ms have ended but the title's 500 ms have not, so one finished
    // animation is not enough to leave.
    Frames(0.45f);
    EXPECT_NEAR(play->position.x, 120, 0.5f) << "relative: added to where it stood";
    EXPECT_NEAR(play->position.y, 55, 0.5f);
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 0) << "the title still fades in";
    // About 0.75 s in all: past the fade's 500 ms but short of the 1000 ms that a timed "spin"
    // would bring the queue to.
    Frames(0.3f);
    EXPECT_EQ(title->alpha, 255);
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 3) << "every tween has ended: the location is asked for";
    EXPECT_FALSE(RunMenuPendingAction(menu).handedOver) << "and only once: nothing is pending any more";
}

TEST_F(AuthorizeDecorTest, TheFirstMovieHoldsTheMenuUntilItsTimeRunsOut) {
    // The named control only lends its place: the movie takes its position (100, 50) and the
    // control is hidden.
    WriteLayout("menu.xml", Ctrl("movie_place", "<pos x=\"100\" y=\"50\"/>"));
    ASSERT_TRUE(Load(1, "menu.xml"));
    GameParams().first_movie = "first";
    GameParams().first_movie_gui_controller = "movie_place";
    // The limit falls between the two runs below: 0.5 s is under it, and 0.5 + 0.6 = 1.1 s is over
    // it. The fake movie is not ended by the test, so only the limit can release the menu.
    GameParams().first_movie_max_time = 1.0f;
    movies.known = {"first"};
    MakePlayer(false);
    EXPECT_TRUE(menu.FirstMovieWanted()) << "the story has no location yet";

    menu.CastPlay();
    ASSERT_EQ(movies.players.size(), 1u);
    EXPECT_EQ(movies.players[0]->name, "first");
    EXPECT_TRUE(movies.live.count(movies.players[0].get())) << "it plays";
    EXPECT_FALSE(GetGuiManager().FindControl(1, "movie_place")->IsVisible());
    EXPECT_EQ(movies.players[0]->position.x, 100);
    EXPECT_FALSE(menu.CanLeaveMenu());
    Frames(0.5f);
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 0);
    Frames(0.6f);
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 3) << "its time ran out: the new story starts";
    EXPECT_TRUE(MenuUnderLeavingCover(menu)) << "the menu is left";
}

TEST_F(AuthorizeDecorTest, APlayedOrMissingFirstMovieLeavesTheMenuAtOnce) {
    GameParams().first_movie = "first";
    movies.known = {"first"};
    // The movie is known as well as played, so it is the played mark that keeps it from starting.
    movies.played = {"first"};
    MakePlayer(false);
    menu.CastPlay();
    EXPECT_TRUE(movies.players.empty()) << "played before";
    menu.Update(0.01f);
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 3);

    // A second menu starts without the first one's leaving state. Both sets are emptied, so this
    // time the movie is skipped for not being known.
    CAuthorizeScene other;
    movies.known.clear();
    movies.played.clear();
    other.CastPlay();
    EXPECT_TRUE(movies.players.empty()) << "not declared";
    // The fixture releases only its own menu, so a local one has to be released before the test
    // ends.
    other.Release();
}

TEST_F(AuthorizeDecorTest, AClickBesideTheSkipToContinueButtonSkipsToTheIntrosNextPart) {
    WriteLayout("menu.xml", Ctrl("ButtonSkipToContinue", "<pos x=\"900\" y=\"700\"/><size x=\"50\" y=\"30\"/>"));
    ASSERT_TRUE(Load(1, "menu.xml"));
    // These two settings, with a profile whose story has not started, make the play action open
    // with the intro movie.
    GameParams().play_logo = true;
    GameParams().movie_name = "intro";
    movies.known = {"intro"};
    MakePlayer(false);
    struct ClickMenu : CAuthorizeScene {
        bool release = false;
        // The exchange reports a click for one reading and then clears it; a flag left set would
        // count as a new click in every update.
        bool LeftButtonReleased() override { return std::exchange(release, false); }
    } intro;
    // Action 0 is the play. It is run directly, so no start animation or first movie comes before
    // the intro.
    intro.SetPendingAction(0);
    intro.RunPendingAction();
    ASSERT_NE(intro.CurrentMovie(), nullptr) << "a first story starts with the intro movie";
    // The cast is unchecked and holds only because this fixture's layouts build their plain
    // controls as TestControl.
    auto* skip = static_cast<guitest::TestControl*>(GetGuiManager().FindControl(1, "ButtonSkipToContinue"));
    skip->hit = false;  // the pointer is elsewhere
    intro.release = true;
    intro.Update(0.1f);
    EXPECT_EQ(movies.players[0]->nextLayers, 1);
    skip->hit = true;
    intro.release = true;
    intro.Update(0.1f);
    EXPECT_EQ(movies.players[0]->nextLayers, 1) << "a click on the button is the button's own";
    // The pointer is still on the button here. With this switch on, the click ends the whole movie
    // even so, instead of going on to its next part.
    GameParams().skip_logo_by_lbm = true;
    intro.release = true;
    intro.Update(0.1f);
    EXPECT_EQ(intro.CurrentMovie(), nullptr);
    EXPECT_TRUE(MenuUnderLeavingCover(intro)) << "with skip_logo_by_lbm a click enters the location";
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 3);
    intro.Release();
}

TEST_F(AuthorizeDecorTest, TheGraphLinksControlsUnderEachOtherAndLetsGoOnRelease) {
    WriteLayout("menu.xml", Ctrl("a") + Ctrl("b") + Ctrl("c"));
    ASSERT_TRUE(Load(1, "menu.xml"));
    // Builds 200 nested levels that all name "c", with the closing tags added in a second pass.
    // They hang under a name that the layout lacks, so the walk must get through deep nesting
    // without linking "c" again.
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<nodes size=\"1\"><object><name>c</name>";
    for (int i = 0; i < 200; ++i) deep += "</object></nodes>";
    // The walk meets b first, then c under b. The "a" under b would make a its own ancestor, and
    // the later mentions of "c" would move it, so all of these are passed over. What remains is a,
    // then b, then c.
    Write("graph.xml", "<graph><name>a</name><nodes size=\"3\">"
                       "<object><name>b</name><nodes size=\"2\"><object><name>c</name></object>"
                       "<object><name>a</name></object></nodes></object>"
                       "<object><name>unknown</name>" + deep + "</object>"
                       "<object><name>c</name></object></nodes></graph>");
    CBaseGui* a = GetGuiManager().FindControl(1, "a");
    CBaseGui* b = GetGuiManager().FindControl(1, "b");
    CBaseGui* c = GetGuiManager().FindControl(1, "c");
    menu.BuildControlGraph("graph.xml");
    ASSERT_NE(menu.GraphRoot(), nullptr);
    EXPECT_EQ(a->GetParent(), menu.GraphRoot());
    EXPECT_EQ(b->GetParent(), a);
    EXPECT_EQ(c->GetParent(), b) << "each control once, where it was first placed";
    // The count is 1 for the interface plus 2 for the link, so 3 while linked and 1 again once the
    // graph is dropped. A higher number would also reveal a control linked twice.
    for (CBaseGui* control : {a, b, c}) {
        EXPECT_TRUE(control->manualRender) << "drawn through the graph";
        EXPECT_EQ(control->count, 3) << "held by the interface and by one link (two references)";
    }
    // Nothing is asserted after this: the point is that an update runs to its end with the graph
    // in place.
    menu.Update(0.1f);

    // A new graph (here none: the file is missing) lets go of the old one.
    menu.BuildControlGraph("missing.xml");
    EXPECT_EQ(menu.GraphRoot(), nullptr);
    for (CBaseGui* control : {a, b, c}) {
        EXPECT_EQ(control->GetParent(), nullptr);
        EXPECT_FALSE(control->manualRender);
        EXPECT_EQ(control->count, 1) << "only the interface holds it again";
    }

    Write("empty.xml", "<graph/>");
    menu.BuildControlGraph("empty.xml");
    EXPECT_EQ(menu.GraphRoot(), nullptr) << "a graph without a name or nodes makes no root";

    // Released while linked, the controls go with the layout.
    menu.BuildControlGraph("graph.xml");
    // TearDown releases the menu once more, so a second release has to be harmless after the graph
    // is gone.
    menu.Release();
    EXPECT_EQ(menu.GraphRoot(), nullptr);
}

TEST_F(AuthorizeDecorTest, HistoryPagesComeFromTheirFileAndGoToTheComic) {
    Write("history.xml", "<History><vector><page>one</page><page>two</page></vector></History>");
    struct ComicsHost : NullPlayHost {
        // The list starts filled, so the test notices a host that is never called. For the missing
        // file, too, it becomes empty only if the menu really hands over an empty list.
        std::vector<std::string> pages{"left over"};
        void SetComicsPages(const std::vector<std::string>& p) override { pages = p; }
    } comics;
    // The host is a local object, so the pointer is set back to null before it goes out of scope.
    SetPlayHost(&comics);
    EXPECT_TRUE(menu.LoadHistoryPages("history.xml"));
    menu.SetPendingAction(4);
    menu.RunPendingAction();
    EXPECT_EQ(comics.pages, (std::vector<std::string>{"one", "two"})) << "the history action hands the pages on";
    EXPECT_FALSE(menu.LoadHistoryPages("missing.xml"));
    menu.SetPendingAction(4);
    menu.RunPendingAction();
    SetPlayHost(nullptr);
    EXPECT_TRUE(comics.pages.empty()) << "a missing file leaves no pages";
}

// The intro movie of a first story, once the skip buttons' delay has run out (the menu made here
// keeps none): they show and are drawn over the movie, not under it.
TEST_F(AuthorizeDecorTest, TheSkipButtonsShowOverTheIntroMovieOnceTheirDelayHasRunOut) {
    // The button starts hidden, so it can be drawn only if the menu itself shows it while the
    // movie plays.
    WriteLayout("menu.xml", Ctrl("ButtonSkip", "<visible>0</visible>"));
    ASSERT_TRUE(Load(1, "menu.xml"));
    GameParams().play_logo = true;
    GameParams().movie_name = "intro";
    engine->Timer_SetDelta(0.05f, 0);
    movies.known = {"intro"};
    MakePlayer(false);
    menu.SetPendingAction(0);
    menu.RunPendingAction();
    ASSERT_NE(menu.CurrentMovie(), nullptr) << "a first story starts with the intro movie";
    // The movie writes into the same log as the controls, which makes the order of the two
    // drawings comparable.
    movies.players[0]->onRender = [] { guitest::Calls().push_back("intro:render"); };
    // Emptied just before the frame, so that each entry found below belongs to this one rendering.
    guitest::Calls().clear();
    menu.RenderFrontLayer();
    const std::vector<std::string>& calls = guitest::Calls();
    const auto movie = std::find(calls.begin(), calls.end(), "intro:render");
    const auto skip = std::find(calls.begin(), calls.end(), "ButtonSkip:render");
    ASSERT_NE(movie, calls.end());
    ASSERT_NE(skip, calls.end()) << "the skip button is drawn while the movie plays";
    // Both iterators point into the same log and were checked against its end, so the difference
    // is a distance: movie at 0 and button at 1 give 1, the reverse order gives -1.
    EXPECT_GT(skip - movie, 0) << "drawn after the movie";
    EXPECT_TRUE(GetGuiManager().FindControl(1, "ButtonSkip")->IsVisible());
}

// The menu goes under black at once while the intro movie plays, not through a fade.
TEST_F(AuthorizeDecorTest, WhileTheIntroMoviePlaysTheMenuIsUnderOpaqueBlackFromTheFirstFrame) {
    WriteLayout("menu.xml", Ctrl("ButtonSkip", "<visible>0</visible>"));
    ASSERT_TRUE(Load(1, "menu.xml"));
    GameParams().play_logo = true;
    GameParams().movie_name = "intro";
    engine->Timer_SetDelta(0.05f, 0);
    movies.known = {"intro"};
    MakePlayer(false);
    // The blackout value is set to 0 before each rendering, so what is read afterwards was put
    // there by that frame. The first reading is the baseline without a movie.
    FrameBlackout() = 0;
    menu.RenderFrontLayer();
    EXPECT_EQ(FrameBlackout(), 0) << "the menu alone is not covered";
    menu.SetPendingAction(0);
    menu.RunPendingAction();
    ASSERT_NE(menu.CurrentMovie(), nullptr) << "a first story starts with the intro movie";
    // With frames of 0.05 s a fade would show a value between 0 and 255 in the first of them.
    // Checking three also shows that the cover is renewed each frame and not drawn just once.
    for (int frame = 0; frame < 3; ++frame) {
        FrameBlackout() = 0;
        menu.RenderFrontLayer();
        EXPECT_EQ(FrameBlackout(), 255) << "frame " << frame;
    }
}

}  // namespace
