// The in-game menu: when "ButtonMenu", Escape and focus loss open it, its buttons, and the way back
// to the main menu with and without the confirmation.
#include <gtest/gtest.h>

#include <optional>

#include "core/Stage.h"
#include "data/LocationRecords.h"
#include "flow/EscapeHandling.h"
#include "flow/SceneManager.h"
#include "tests/flow/ScreenHandlerFixture.h"
#include "tests/support/BlockingMovie.h"
#include "tests/support/FakeGame.h"
#include "tests/support/RecordingEvents.h"
#include "tests/support/SceneSwitchProbe.h"
#include "world/MovieHost.h"

namespace {

// The scene manager is shared by all tests, so the scene is released before and after each one.
// Otherwise a switch asked for in one test could be carried out in the next.
struct InGameMenuTest : ScreenHandlerFixture {
    void SetUp() override {
        ScreenHandlerFixture::SetUp();
        GetSceneManager().ReleaseScene();
        GetSceneManager().RequestScene(0, false);  // no scene asked for by an earlier test
    }
    void TearDown() override {
        GetSceneManager().ReleaseScene();
        ScreenHandlerFixture::TearDown();
    }
    // The menu with its buttons and the dialogs around it.
    void LoadMenuScreen() {
        LoadScreen(Dialog("menu_dialog", Control("button_resume", "CButton") + Control("button_menu", "CButton")) +
                       Dialog("exit_dialog") + Dialog("setting_dialog") + Dialog("dialog_dialogs") +
                       Dialog("return_to_menu_confirm_dialog"),
                   {{"menu_dialog", Control("button_resume", "CButton") + Control("button_menu", "CButton")}});
    }
};

TEST_F(InGameMenuTest, TheMenuButtonOpensTheMenuAboveTheOthersUnlessSomethingHoldsItClosed) {
    struct Case {
        const char* what;
        int fadeAction;
        bool conversation, blockingMovie;
        bool opens;
    };
    // Only the fade actions 1, 5 and 6 hold the menu closed. The last row, with 4, shows that the
    // check is for these values and not for just any fade under way.
    const Case cases[] = {
        {"nothing holds it", 0, false, false, true},
        {"fade back to the main menu", 1, false, false, false},
        {"finishing a game switch", 5, false, false, false},
        {"opening the exit splash", 6, false, false, false},
        {"a conversation is up", 0, true, false, false},
        {"a blocking movie plays", 0, false, true, false},
        {"another fade action", 4, false, false, true},
    };
    for (const Case& c : cases) {
        // Loaded anew for each case, so a menu opened by one case is not taken for one opened by
        // the next.
        LoadMenuScreen();
        g_nFadeAction = c.fadeAction;
        if (c.conversation) Open("dialog_dialogs");
        // The movie blocks for as long as it exists. The optional creates it only in the case that
        // needs it and destroys it at the end of the round.
        std::optional<BlockingMovie> movie;
        if (c.blockingMovie) movie.emplace();
        centre.OnMenuButton(nullptr);
        EXPECT_EQ(Shown("menu_dialog"), c.opens) << c.what;
        if (c.opens) EXPECT_EQ(Top(2, "menu_dialog")->GetRenderPriority(), 100) << c.what;
        // Whether the menu opened or was held closed, the button must not fall back to leaving for
        // the main menu, which it does only on a screen without a menu.
        EXPECT_EQ(KindSwitchedToOnNextUpdates(), 0) << c.what;
    }
}

TEST_F(InGameMenuTest, WithoutAMenuTheButtonLeavesForTheMainMenuAtTheNextUpdate) {
    // This screen has no menu_dialog, and that alone sends the button down the other path.
    LoadScreen(Dialog("exit_dialog"));
    centre.OnMenuButton(nullptr);
    EXPECT_EQ(sounds.Playing("menu_btn_press"), 1);
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 1);
    EXPECT_EQ(GetSceneManager().GetCurrentScene(), nullptr) << "deferred, not made at once";
    EXPECT_EQ(g_nFadeAction, 0) << "no fade, no confirmation";
}

TEST_F(InGameMenuTest, EscapeAndFocusLossOpenTheMenuThroughTheSameOpener) {
    LoadMenuScreen();
    EXPECT_TRUE(HandleEscapeKey());
    EXPECT_TRUE(Shown("menu_dialog")) << "the default play host opens the control centre's menu";
    // Closed and disabled again after each opening, so that the next check sees only what the next
    // opener did.
    DialogNamed("menu_dialog")->Close(1);
    DialogNamed("menu_dialog")->SetEnable(false);

    // Focus loss: above the topmost open dialog, refused while the settings are up.
    Open("exit_dialog");
    DialogNamed("exit_dialog")->SetOrder(40);
    DialogNamed("exit_dialog")->SetEnable(false);  // open in the modal list, but not active
    centre.OpenMenuOnFocusLost();
    EXPECT_TRUE(Shown("menu_dialog"));
    // The menu goes 10 above the topmost open dialog: 40 + 10 = 50. The exit dialog counts
    // although it is disabled, because it is still in the modal list.
    EXPECT_EQ(Top(2, "menu_dialog")->GetOrder(), 50);
    DialogNamed("menu_dialog")->Close(1);
    DialogNamed("menu_dialog")->SetEnable(false);
    // Enabling the settings dialog is enough to refuse the menu; it is not opened here.
    DialogNamed("setting_dialog")->SetEnable(true);
    centre.OpenMenuOnFocusLost();
    EXPECT_FALSE(Shown("menu_dialog"));
    DialogNamed("setting_dialog")->SetEnable(false);

    // Of the location play states only the way back to the main menu keeps the menu shut on a
    // focus loss: a game switch (5) and the exit splash (6) leave it to open, as Escape would not.
    for (int fadeAction : {1, 5, 6}) {
        SCOPED_TRACE(fadeAction);
        g_nFadeAction = fadeAction;
        centre.OpenMenuOnFocusLost();
        EXPECT_EQ(Shown("menu_dialog"), fadeAction != 1);
        DialogNamed("menu_dialog")->Close(1);
        DialogNamed("menu_dialog")->SetEnable(false);
    }
    g_nFadeAction = 0;
}

TEST_F(InGameMenuTest, ResumeClosesTheMenuAndTakesTheClickOfTheFrame) {
    LoadMenuScreen();
    bool clickTaken = false;
    // The movie globals hold only a pointer to the click flag, so the test lends them a local one
    // and takes it back at the end, before the local is gone.
    GetMovieGlobals().clickConsumed = &clickTaken;
    Open("menu_dialog");
    centre.OnMenuResume(nullptr);
    EXPECT_EQ(DialogNamed("menu_dialog")->dialogState, CXDialog::Closed);
    EXPECT_EQ(DialogNamed("menu_dialog")->result, 1);
    EXPECT_TRUE(clickTaken);
    GetMovieGlobals().clickConsumed = nullptr;
}

TEST_F(InGameMenuTest, ExitShowsTheExitQuestionOnlyWhenItIsNotUpAlready) {
    LoadMenuScreen();
    Open("menu_dialog");
    DialogNamed("exit_dialog")->SetEnable(true);  // active, as its own rules leave it
    centre.OnMenuExit(nullptr);
    EXPECT_EQ(DialogNamed("exit_dialog")->dialogState, CXDialog::Closed) << "already active: only the menu closes";
    EXPECT_EQ(DialogNamed("menu_dialog")->dialogState, CXDialog::Closed);
    EXPECT_EQ(DialogNamed("menu_dialog")->result, 1);

    // Now the exit dialog is not active, so the same button opens it as well as closing the menu.
    DialogNamed("exit_dialog")->SetEnable(false);
    Open("menu_dialog");
    centre.OnMenuExit(nullptr);
    EXPECT_TRUE(Shown("exit_dialog"));
    EXPECT_FALSE(Shown("menu_dialog"));
}

TEST_F(InGameMenuTest, ReturnToTheMainMenuAsksOnlyInTheConfirmingBuild) {
    for (bool confirm : {false, true}) {
        LoadMenuScreen();
        // The round without confirmation starts the fade and the blur, so the blender, the fade
        // action and the blur are put back before each round.
        centre.state = CBlackBlender::Idle;
        g_nFadeAction = 0;
        LevelBlur() = 0;
        sounds.mutedGroups.clear();
        // This switch decides between the two ways: set, the button opens the question and leaves
        // the fade alone; not set, the fade to the main menu starts at once.
        GameParams().ios_test = confirm;
        Open("menu_dialog");
        centre.OnReturnToMenuButton(nullptr);
        // Sound group 3 is muted in both rounds, so it does not wait for the answer to the
        // question.
        EXPECT_EQ(sounds.mutedGroups, std::vector<int>{3}) << confirm;
        EXPECT_EQ(Shown("return_to_menu_confirm_dialog"), confirm);
        EXPECT_EQ(g_nFadeAction, confirm ? 0 : 1);
        EXPECT_EQ(Shown("menu_dialog"), confirm) << "the menu closes only on the way out";
    }
    // The confirmation accepted: the way out.
    TGame hidden;
    // The recorded end event depends on the main game's description: type 1 with sub_game set
    // stands for a hidden-object game here.
    hidden.game_type = 1;
    hidden.sub_game = true;
    FakeGame mainGame(&hidden);
    g_pMainGame = &mainGame;
    RecordingEvents ends({13});
    // Cleared first, so that a request found afterwards can only come from the call below.
    ScreenCaptureRequested() = false;
    // The confirming round left the menu open and the fade action at 0, so the closed menu and the
    // action 1 checked below are the work of this call.
    centre.ReturnToMainMenu(nullptr);
    EXPECT_FALSE(Shown("menu_dialog"));
    EXPECT_EQ(ends.Ids(), std::vector<int>{13}) << "a hidden-object main game announces its end";
    EXPECT_EQ(g_nFadeAction, 1);
    EXPECT_EQ(centre.state, CBlackBlender::Darkening);
    EXPECT_FLOAT_EQ(LevelBlur(), 255);
    EXPECT_TRUE(ScreenCaptureRequested());
    // The capture request and the blur are globals and are put back so that they do not reach the
    // next test.
    ScreenCaptureRequested() = false;
    LevelBlur() = 0;
    g_pMainGame = nullptr;
}

TEST_F(InGameMenuTest, DeveloperButtonsCloseTheMenuAndSwitchTheirDisplays) {
    LoadMenuScreen();
    Open("menu_dialog");
    // The handlers run whether or not the menu is open; it is opened only once here, and the calls
    // after this one meet it closed.
    centre.OnMenuToggleGameList(nullptr);
    EXPECT_TRUE(DebugGameListShown());
    EXPECT_FALSE(Shown("menu_dialog"));
    centre.OnMenuToggleActiveAreas(nullptr);
    // Two calls bring the display back to where it was, which shows that the handler toggles and
    // does not just switch on.
    centre.OnMenuToggleActiveAreas(nullptr);
    EXPECT_FALSE(DebugActiveAreasShown());
    centre.OnMenuNextLocation(nullptr);
    // The next location is reached through fade action 4 and play state 14, both set by the click
    // itself.
    EXPECT_EQ(g_nFadeAction, 4);
    EXPECT_EQ(centre.m_nPlayState, 14);
}

TEST_F(InGameMenuTest, FinishMiniGameNeedsARunningMiniGameInTheMiniWindow) {
    LoadMenuScreen();
    TGame desc;
    desc.n = 7;
    FakeGame game(&desc, true);
    m_nCurrentSubLocation = 0;
    // The progress is kept per sub-location and game number, so the 7 must match desc.n and the 0
    // the current sub-location, or the handler would read another entry.
    profile.GetActiveSaveLocation().m_mapGames[0].m_mapGameInts[7] = 1;

    Open("menu_dialog");
    centre.OnMenuFinishMiniGame(nullptr);
    EXPECT_FALSE(Shown("menu_dialog"));
    EXPECT_FALSE(DebugFinishMiniGame()) << "no mini window game: only the menu closes";

    struct Case {
        bool miniGame;
        int state;
        bool finishes;
    };
    // Both conditions are needed: a mini-game in state 2 is not finished, nor is a game in state 1
    // that is no mini-game. Only a mini-game in state 1 sets the flag.
    for (const Case& c : {Case{true, 2, false}, Case{false, 1, false}, Case{true, 1, true}}) {
        // The flag is global, so it is cleared before each case to make the check show this click
        // alone.
        DebugFinishMiniGame() = false;
        game.miniGame = c.miniGame;
        profile.GetActiveSaveLocation().m_mapGames[0].m_mapGameInts[7] = c.state;
        centre.m_pMiniWindowGame = &game;
        centre.OnMenuFinishMiniGame(nullptr);  // also the match-3 close button, with no menu open
        EXPECT_EQ(DebugFinishMiniGame(), c.finishes) << c.miniGame << " " << c.state;
    }
    // The game is a local of this test, while the centre lives on into TearDown.
    centre.m_pMiniWindowGame = nullptr;
}

}  // namespace
