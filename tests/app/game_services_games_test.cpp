// The installed services' answers about the games a location plays, seen through the controls
// that ask: the charge buttons decide whether they are shown and enabled from the running game
// (the mini window's game, else the main game), its progress state and puzzle, and the main
// game's own skip button; the paint palette is large while the main game or a game in its mini
// window has "palette_on".
#include <gtest/gtest.h>

#include "app/GameServices.h"
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStage.h"
#include "flow/GameStateQueries.h"
#include "flow/SceneManager.h"
#include "gui/ClipButton.h"
#include "gui/XPalette.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/ScratchPlayerData.h"

namespace {

// A game whose puzzle and skip button the test sets.
struct PuzzleGame : FakeGame {
    explicit PuzzleGame(TGame* desc) : FakeGame(desc) {}
    bool IsPuzzleActive() override { return puzzle; }
    bool IsSkipButtonEnabled() override { return skipButton; }
    bool puzzle = false;
    bool skipButton = false;
};

struct GameServicesGamesTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        scratch.Enter(root / "home");
        // Sub-location 0 plays game 7, a free-play game (always running, state 1), and game 8,
        // which has no saved state.
        location.Location.resize(1);
        location.Location[0].n = 0;
        location.Location[0].Games.resize(2);
        location.Location[0].Games[0].n = 7;
        location.Location[0].Games[0].free_play_game = true;
        location.Location[0].Games[1].n = 8;
        g_pLoadedLocation = &location;
        services.Install();
    }
    void TearDown() override {
        services.Uninstall();
        GetSceneManager().SetCreator(1, nullptr);
        g_pMainGame = g_pAdditionalGame = nullptr;
        g_pLoadedLocation = nullptr;
        g_fHintCharge = 0;
        g_fSkipChargePercent = 0;
        scratch.Leave();
        GuiFixture::TearDown();
    }
    TLocation location;
    GameServices services;
    ScratchPlayerData scratch;
};

// A charge button of the kind: a 96 x 32 box.
void MakeChargeButton(CClipButton& b, const char* kind) {
    b.name = "charge";
    b.layoutBounds.right = 96;
    b.layoutBounds.bottom = 32;
    b.SetParamValue("subtype", "box");
    b.SetParamValue("standart", "1");
    b.SetParamValue("control", kind);
    b.SetParamValue("ClipRectangle", "0|0|96|32");
    b.LoadParams();
}

TEST_F(GameServicesGamesTest, ChargeButtonsFollowTheRunningGameItsStateAndTheMainGamesSkipButton) {
    Profile* profile = GetProfileManager().AddProfile(L"Anna", "Recruit");
    ASSERT_NE(profile, nullptr);
    profile->m_Options.m_bHintEnabled = true;
    profile->m_Options.m_bSkipEnabled = true;
    profile->m_Options.m_fHintRechargeTime = 10;
    g_fHintCharge = 10;          // both charges full
    g_fSkipChargePercent = 100;
    CGameControlCenter centre;
    PuzzleGame main(&location.Location[0].Games[0]);
    PuzzleGame window(&location.Location[0].Games[1]);
    main.puzzle = true;
    window.puzzle = true;
    g_pMainGame = &main;

    const struct {
        const char* kind;
        bool windowOpen, mainPuzzle, mainSkipButton;
        bool startShown;  // visible and enabled before the update
        bool shown;       // visible and enabled after it
        const char* what;
    } cases[] = {
        {"hint", false, true, false, true, false, "the main game's puzzle runs (state 1): no hint button"},
        {"skip", false, true, false, false, true, "the main game's puzzle runs: the skip button shows"},
        {"hint", false, false, false, false, true, "no puzzle: the hint button shows"},
        {"hint", false, false, true, true, false, "the main game's skip button takes the hint's place"},
        {"hint", true, true, false, false, true, "the window's game (no state) decides: the hint button shows"},
        {"skip", true, true, false, true, false, "the window's game decides: no skip button"},
        {"skip", true, true, true, false, true, "the main game's skip button shows the skip button"},
    };
    for (const auto& c : cases) {
        g_pAdditionalGame = c.windowOpen ? &window : nullptr;
        main.puzzle = c.mainPuzzle;
        main.skipButton = c.mainSkipButton;
        CClipButton b;
        MakeChargeButton(b, c.kind);
        b.SetVisible(c.startShown);
        b.SetEnable(c.startShown);
        b.Render();
        b.UpdateInput(0.01f);
        EXPECT_EQ(b.IsVisible(), c.shown) << c.what;
        EXPECT_EQ(b.IsEnabled(), c.shown) << c.what;
    }
    g_pAdditionalGame = nullptr;
    g_pMainGame = nullptr;
}

TEST_F(GameServicesGamesTest, ThePaletteIsLargeWhileTheMainGameOrAGameInItsWindowHasPaletteOn) {
    TGame& mainDesc = location.Location[0].Games[0];
    TGame& windowDesc = location.Location[0].Games[1];
    CGameControlCenter centre;
    PuzzleGame main(&mainDesc);
    PuzzleGame window(&windowDesc);
    g_pMainGame = &main;
    const struct {
        bool mainDescSet, mainPalette, windowOpen, windowPalette;
        bool small;
        const char* what;
    } cases[] = {
        {false, false, false, false, true, "no main game description: small"},
        {true, false, false, false, true, "a game without the palette: small"},
        {true, true, false, false, false, "the main game's palette_on: large"},
        {true, false, true, true, false, "the window's game has palette_on: large"},
        {true, false, true, false, true, "neither has it: small"},
    };
    for (const auto& c : cases) {
        g_pMainGameDesc = c.mainDescSet ? &mainDesc : nullptr;
        mainDesc.palette_on = c.mainPalette;
        windowDesc.palette_on = c.windowPalette;
        centre.m_AddlyStages.clear();
        if (c.windowOpen) centre.m_AddlyStages.push_back(AddlyStageEntry{nullptr, nullptr, &window});
        g_pAdditionalGame = c.windowOpen ? &window : nullptr;
        CXPalette palette;
        palette.small = !c.small;
        palette.Update(0.01f);
        EXPECT_EQ(palette.small, c.small) << c.what;
    }
    centre.m_AddlyStages.clear();
    g_pMainGameDesc = nullptr;
    g_pAdditionalGame = nullptr;
    g_pMainGame = nullptr;
}

}  // namespace
