// The cut-scene browser's movie over its dialog (the skip control shown and the other controls
// disabled while it plays; skip, its end and the dialog's close end it; the skip control forgotten
// with its layout) and the mosaic (pieces opened with their particle once per saved game, the final
// action at the owned amount, its hide and show messages, the save and the close after its movie).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "gui/GuiFactory.h"
#include "meta/extras/ExtraMosaicCtrl.h"
#include "meta/extras/ExtrasBrowser.h"
#include "tests/meta/ExtrasFixture.h"

namespace {

// Movies of known names whose end the test decides.
struct CinemaPlayer : guitest::FakePlayer {
    using FakePlayer::FakePlayer;
    // Keeps the argument of each call, so a test can check both how often the movie was rewound
    // and whether a rebuild was asked for.
    void Reset(bool rebuild) override { resets.push_back(rebuild); }
    void Update(float) override { ++updates; }
    // Set by the test, so a movie lasts exactly until the test says it has ended, whatever time is
    // passed to Update.
    bool IsFinished() override { return finished; }
    void Render() override { ++drawn; }
    std::vector<bool> resets;
    int updates = 0;
    bool finished = false;
};

// Installs itself as the global movie service for as long as it lives. The fixture holds it as a
// member, so it is there before SetUp runs and goes only after TearDown, when the movies have been
// given back.
struct CinemaMovies : IMovieService {
    CinemaMovies() { GetMediaServices().movies = this; }
    ~CinemaMovies() override { GetMediaServices().movies = nullptr; }
    IMoviePlayer* CreateMovie(const std::string& name) override {
        // Any other name gives null, as for a movie nobody declared.
        if (name != "intro" && name != "finale") return nullptr;
        // Players stay in the list after they are given back, so a test can still read their
        // counters once the movie has ended. What is running is told by "live", not by the size of
        // the list.
        players.push_back(std::make_unique<CinemaPlayer>(name));
        ++live;
        return players.back().get();
    }
    void DestroyMovie(IMoviePlayer*) override { --live; }
    // Counted like a direct destroy: both ways of giving a player back lower "live", so 0 means
    // nothing was left running.
    void ReleaseLater(IMoviePlayer*) override { --live; }
    IMoviePlayer* FindMovie(const std::string&) override { return nullptr; }
    CinemaPlayer* Last() { return players.empty() ? nullptr : players.back().get(); }
    std::vector<std::unique_ptr<CinemaPlayer>> players;
    int live = 0;
};

// A mosaic piece that keeps the messages it is given.
class MosaicTestPiece : public CBaseGui {
public:
    // Copies only what CopyFrom of the base carries over, so a clone starts with an empty message
    // list.
    CBaseGui* Clone() override {
        auto* copy = new MosaicTestPiece();
        copy->CopyFrom(*this);
        return copy;
    }
    bool OnMessage(const Msg& message) override {
        // Messages are kept as text, the code alone or with its string: code 40 with "sparks"
        // becomes "40:sparks", and code 16 without a string becomes "16".
        received.push_back(std::to_string(message.code) + (message.str1.empty() ? "" : ":" + message.str1));
        // Handing the message on keeps the normal behaviour of a control, so recording does not
        // change what the message does.
        return CBaseGui::OnMessage(message);
    }
    std::vector<std::string> received;
};

std::string CinemaItem(int id, const std::string& extra) {
    return "<element id=\"" + std::to_string(id) + "\" enabled=\"1\" spt_name=\"pic\" " + extra + "/>";
}

// Sets up two dialogs in one screen: the cinema with the cut-scene browser, and the wall with the
// mosaic. The mosaic tests derive from it and share its movie service and player.
struct ExtrasCinemaTest : ExtrasFixture {
    void SetUp() override {
        ExtrasFixture::SetUp();
        // Registered before the layouts are loaded, since they create pieces by this class name.
        RegisterGuiClass("MosaicTestPiece", [] { return static_cast<CBaseGui*>(new MosaicTestPiece()); });
        // Item 0 has a movie the service knows, item 1 names none and item 2 names one it refuses.
        // In the mosaic, one piece is open and one closed; the last two elements name a control
        // that does not exist and no control at all, which the mosaic has to pass over.
        WriteGroups({"<Group type=\"ET_CUTSCENES\" enabled=\"1\">" + CinemaItem(0, "movie_name=\"intro\"") + CinemaItem(1, "") +
                         CinemaItem(2, "movie_name=\"unknown\"") + "</Group>",
                     "<Group type=\"ET_MOSAIC_IMAGE\" enabled=\"1\"><element id=\"0\" enabled=\"1\" enable_ctrl=\"piece_a\"/>"
                     "<element id=\"1\" enabled=\"0\" enable_ctrl=\"piece_b\"/><element id=\"2\" enabled=\"1\" enable_ctrl=\"gone\"/>"
                     "<element id=\"3\" enabled=\"1\"/></Group>"});
        WriteLayout("browser_kids.xml", Ctrl("left", "<type>Button</type><id>1</id>") + Ctrl("right", "<type>Button</type><id>2</id>") +
                                            Ctrl("act", "<type>Button</type><id>3</id>") + Ctrl("count", "<type>Text</type><id>4</id>"));
        WriteLayout("cinema_kids.xml",
                    Ctrl("movies",
                         "<type>BackGround</type><id>1</id><ext_path>browser_kids.xml</ext_path><btn_scroll_left_name>left"
                         "</btn_scroll_left_name><btn_scroll_right_name>right</btn_scroll_right_name><btn_play_cutscene_name>act"
                         "</btn_play_cutscene_name><text_counter_name>count</text_counter_name><video_render_ctrl_name>screen"
                         "</video_render_ctrl_name><video_skip_ctrl_name>skip</video_skip_ctrl_name>",
                         "CExtraCutscenesCtrl") +
                        Ctrl("screen", "<type>BackGround</type><id>2</id>") +
                        Ctrl("skip", "<type>Button</type><id>3</id><visible>0</visible>") + Ctrl("other", "<type>Button</type><id>4</id>"));
        WriteLayout("pieces.xml", Ctrl("piece_a", "<type>BackGround</type><id>1</id><on_enable_particle>sparks</on_enable_particle>",
                                       "MosaicTestPiece") +
                                      Ctrl("piece_b", "<type>BackGround</type><id>2</id>", "MosaicTestPiece"));
        // The amount is 3, written with blanks around the name and the number, so the reader has
        // to trim both.
        WriteLayout("wall_kids.xml", Ctrl("mosaic",
                                          "<type>BackGround</type><id>1</id><ext_path>pieces.xml</ext_path>"
                                          "<kill_me_start_movie_when_have_resource> star : 3 </kill_me_start_movie_when_have_resource>"
                                          "<kill_me_hide_ctrl_when_have_resource>old_look</kill_me_hide_ctrl_when_have_resource>"
                                          "<kill_me_show_ctrl_when_have_resource>new_look</kill_me_show_ctrl_when_have_resource>",
                                          "CExtraMosaicCtrl"));
        // The two looks belong to the screen and not to the wall dialog, so the mosaic must find
        // them outside its own children. The new look starts hidden.
        StartExtras(Ctrl("cinema", "<type>Dialog</type><visible>0</visible><ext_path>cinema_kids.xml</ext_path>", "TestDialog") +
                    Ctrl("wall", "<type>Dialog</type><visible>0</visible><ext_path>wall_kids.xml</ext_path>", "TestDialog") +
                    Ctrl("old_look", "<type>Button</type><id>40</id>", "MosaicTestPiece") +
                    Ctrl("new_look", "<type>Button</type><id>41</id><visible>0</visible>", "MosaicTestPiece"));
        profile = Player(L"Anna");
        cinema = dynamic_cast<CXDialog*>(Top(2, "cinema"));
        ASSERT_NE(cinema, nullptr);
        GetGuiManager().currentLayer = 2;
        movies = dynamic_cast<CExtraCutscenesCtrl*>(cinema->GetControl("movies"));
        ASSERT_NE(movies, nullptr);
        movies->LoadParams();
    }
    void TearDown() override {
        // Drops the controls while the movie service is still alive, so a movie left playing by a
        // test can be given back to it.
        ResetGuiManagerForTest();
        ExtrasFixture::TearDown();
    }
    static void Click(CBaseGui* button) { GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(button)); }
    CBaseGui* Kid(const char* name) { return cinema->GetControl(name); }

    CinemaMovies service;
    Profile* profile = nullptr;
    CXDialog* cinema = nullptr;
    CExtraCutscenesCtrl* movies = nullptr;
};

TEST_F(ExtrasCinemaTest, PlayingShowsSkipAndDisablesTheRestSkipEndsItAtOnceAndGivesTheDialogBack) {
    cinema->Show();
    // The skip control is already known once the dialog is shown, before any movie plays.
    EXPECT_EQ(CExtraCutscenesCtrl::SkipControl(), Kid("skip"));
    Click(movies->btnAction);
    CinemaPlayer* player = service.Last();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(CExtraCutscenesCtrl::CurrentMovie(), player);
    EXPECT_EQ(player->resets, std::vector<bool>{false}) << "rewound without rebuilding";
    EXPECT_TRUE(Kid("skip")->IsVisible());
    // The browser disables its siblings and also itself, leaving the skip control as the one to
    // click.
    for (const char* name : {"movies", "screen", "other"}) EXPECT_FALSE(Kid(name)->IsEnabled()) << name;

    movies->UpdateInput(0.1f);
    EXPECT_EQ(player->updates, 1) << "a disabled browser still runs the movie";
    ASSERT_TRUE(Kid("screen")->postDrawHook);
    // The movie is drawn from a hook that runs after the video control's own drawing; calling it
    // by hand stands for one frame.
    Kid("screen")->postDrawHook(Kid("screen"));
    EXPECT_EQ(player->drawn, 1) << "drawn by the video control";

    Click(Kid("skip"));
    EXPECT_EQ(CExtraCutscenesCtrl::CurrentMovie(), nullptr);
    EXPECT_EQ(service.live, 0);
    EXPECT_FALSE(Kid("skip")->IsVisible());
    // Ending the movie has to undo the disabling for the same controls, or the dialog would stay
    // dead to input.
    for (const char* name : {"movies", "screen", "other"}) EXPECT_TRUE(Kid(name)->IsEnabled()) << name;
    EXPECT_EQ(movies->currentIndex, 0);
    EXPECT_EQ(movies->counterText->GetText(), L"1 / 3") << "the browser stays on the item";
    // The hook is still set after the movie ended, so it has to check for a current movie on each
    // call; the count stays at 1.
    Kid("screen")->postDrawHook(Kid("screen"));
    EXPECT_EQ(player->drawn, 1);
}

TEST_F(ExtrasCinemaTest, TheMovieEndsByItselfOrWithTheDialogAndItemsWithoutAMovieStartNothing) {
    cinema->Show();
    Click(movies->btnAction);
    // The flag alone changes nothing: the browser asks the player during its next UpdateInput and
    // ends the movie then.
    service.Last()->finished = true;
    movies->UpdateInput(0.1f);
    EXPECT_EQ(CExtraCutscenesCtrl::CurrentMovie(), nullptr);
    EXPECT_TRUE(Kid("other")->IsEnabled());

    Click(movies->btnAction);
    ASSERT_NE(CExtraCutscenesCtrl::CurrentMovie(), nullptr);
    // Closing in the middle of a movie must give the player back too, which "live" at 0 shows.
    cinema->Close(0);
    EXPECT_EQ(CExtraCutscenesCtrl::CurrentMovie(), nullptr);
    EXPECT_EQ(service.live, 0);

    cinema->Show();
    for (int item : {1, 2}) {  // no "movie_name"; a movie nobody declared
        movies->ShowElement(item);
        Click(movies->btnAction);
        EXPECT_EQ(CExtraCutscenesCtrl::CurrentMovie(), nullptr) << item;
        EXPECT_FALSE(Kid("skip")->IsVisible()) << item;
    }
    // The two players come from the two plays of item 0. Item 1 never led to a player, and for
    // item 2 the service returned null.
    EXPECT_EQ(service.players.size(), 2u);
}

TEST_F(ExtrasCinemaTest, TheSkipControlIsForgottenWithItsLayout) {
    cinema->Show();
    Click(movies->btnAction);
    ASSERT_EQ(CExtraCutscenesCtrl::SkipControl(), Kid("skip"));
    // Destroys the layout while the movie plays. The skip control and the current movie are
    // reached through static functions and so outlive the browser; both must be cleared, or they
    // would point to destroyed objects.
    ResetGuiManagerForTest();
    EXPECT_EQ(CExtraCutscenesCtrl::SkipControl(), nullptr) << "it went with its layout";
    EXPECT_EQ(CExtraCutscenesCtrl::CurrentMovie(), nullptr);
    EXPECT_EQ(service.live, 0);
}

struct ExtrasMosaicTest : ExtrasCinemaTest {
    void SetUp() override {
        ExtrasCinemaTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so without this check
        // the code below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        wall = dynamic_cast<CXDialog*>(Top(2, "wall"));
        ASSERT_NE(wall, nullptr);
        GetGuiManager().currentLayer = 2;
        mosaic = dynamic_cast<CExtraMosaicCtrl*>(wall->GetControl("mosaic"));
        ASSERT_NE(mosaic, nullptr);
        mosaic->LoadParams();
    }
    MosaicTestPiece* Piece(const char* name) { return dynamic_cast<MosaicTestPiece*>(mosaic->GetControl(name)); }
    // Searches the whole layer, because the looks are not children of the mosaic.
    MosaicTestPiece* Look(const char* name) { return dynamic_cast<MosaicTestPiece*>(GetGuiManager().FindControl(2, name)); }
    TSaveLocation& Saved() { return profile->GetActiveSaveLocation(); }

    CXDialog* wall = nullptr;
    CExtraMosaicCtrl* mosaic = nullptr;
};

TEST_F(ExtrasMosaicTest, OpenPiecesPlayTheirParticleOncePerSavedGame) {
    wall->Show();
    EXPECT_TRUE(Piece("piece_a")->IsEnabled());
    EXPECT_FALSE(Piece("piece_b")->IsEnabled());
    // One message with the particle's name, sent to the open piece. The closed piece gets none.
    EXPECT_EQ(Piece("piece_a")->received, std::vector<std::string>{"40:sparks"});
    EXPECT_TRUE(Piece("piece_b")->received.empty());
    // The memory lies in the saved game, under the control's name followed by "_particle_played",
    // and not in the control. That is why showing the wall again stays quiet.
    EXPECT_EQ(Saved().GetCounter("piece_a_particle_played", true), 1);
    wall->Close(1);
    wall->Show();
    EXPECT_EQ(Piece("piece_a")->received.size(), 1u) << "a played particle is not played again";
    EXPECT_TRUE(Look("old_look")->received.empty()) << "no star yet";
}

TEST_F(ExtrasMosaicTest, OwningTheNeededAmountHidesShowsSavesAndClosesOnceTheFinalMovieEnded) {
    // Two stars against the needed three: the final action must not start yet.
    Saved().AddCounters("star:2", false);
    wall->Show();
    EXPECT_TRUE(Look("old_look")->received.empty()) << "one short";
    wall->Close(1);

    // A name without an amount adds one, so the count goes from 2 to 3, exactly the needed amount.
    Saved().AddCounters("star", false);
    mosaic->actions.push_back(TAction{"click", "PlayMovie", {{"movie_name", "finale"}}, {}});
    // Removes any earlier save, so that the file found after Show must have been written by it.
    std::filesystem::remove(profile->SaveFilePath());
    wall->Show();
    EXPECT_EQ(mosaic->watched, mosaic) << "owned equal to needed starts the final action";
    // The codes are compared in order: the old look gets 16 and then 14, the new look 15 and then
    // 13.
    EXPECT_EQ(Look("old_look")->received, (std::vector<std::string>{"16", "14"}));
    EXPECT_EQ(Look("new_look")->received, (std::vector<std::string>{"15", "13"}));
    EXPECT_TRUE(std::filesystem::exists(profile->SaveFilePath())) << "the game was saved";
    ASSERT_EQ(mosaic->playedMovies.size(), 1u);

    // The dialog is closed from Update, and only after the movie started by the action reports its
    // end, so the player sees the finale in full.
    mosaic->Update(0.1f);
    EXPECT_TRUE(wall->IsVisible()) << "the movie still runs";
    service.Last()->finished = true;
    mosaic->Update(0.1f);
    EXPECT_FALSE(wall->IsVisible()) << "closed once the movie ended";
}

TEST_F(ExtrasMosaicTest, NoActionsNoCloseAndAResourceWithoutAmountDoesNothing) {
    // More than needed counts as well: 5 against 3. With no actions on the mosaic nothing is
    // watched, so Update has no reason to close the wall.
    Saved().AddCounters("star:5", false);
    wall->Show();
    EXPECT_EQ(mosaic->watched, nullptr);
    EXPECT_EQ(Look("old_look")->received.size(), 2u) << "the hide and show still happen";
    mosaic->Update(0.1f);
    EXPECT_TRUE(wall->IsVisible()) << "without actions the dialog stays";
    wall->Close(1);

    // Forgets the messages of the first showing, so anything found below was sent by the second.
    Look("old_look")->received.clear();
    // The player still owns five stars, so the missing amount is what holds the action back. The
    // value is changed without calling LoadParams here, so Show must pick up the new one.
    mosaic->SetParamValue("kill_me_start_movie_when_have_resource", "star");
    wall->Show();
    EXPECT_TRUE(Look("old_look")->received.empty()) << "a name without \":\" and an amount";
}

}  // namespace
