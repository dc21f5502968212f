// Developer mode: the debug keys act once per press, only in cheat mode (Tab's hit masks reach the
// program's interface host), and the developer profile rule turns cheat mode on and off.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "app/AppServices.h"
#include "tests/support/NullAppServices.h"
#include "app/DeveloperMode.h"
#include "app/GameServices.h"
#include "app/ShellSteps.h"
#include "core/BaseObject.h"
#include "core/HandleRecords.h"
#include "gui/BaseGui.h"
#include "gui/DeveloperControls.h"
#include "engine/media/DebugInfo.h"
#include "engine/system/Engine.h"
#include "engine/platform/SdlWindow.h"
#include "engine/system/Engine_Impl.h"
#include "engine/system/InputEvent.h"
#include "game/LocationHost.h"
#include "tests/support/EngineFocus.h"

namespace {

class DebugKeys : public ::testing::Test {
protected:
    void SetUp() override {
        engine = CreateEngine(ENGINE_VERSION);
        g_bCheatMode = true;
        g_bWindowFocused = true;
        g_bDebugKeyLatch = false;
        g_bDebugSkipGame = false;
        g_nDebugEditKind = 0;
    }
    void TearDown() override {
        for (int key = 0; key < 256; ++key) engine->Input_SetKeyState(key, 0);
        g_bCheatMode = false;
        engine->Release();
    }
    void Hold(int key, bool held) { engine->Input_SetKeyState(key, held ? 1 : 0); }

    Engine* engine = nullptr;
};

TEST_F(DebugKeys, HoldingF4SkipsOnceUntilEveryKeyIsReleased) {
    const int kF4 = 0x73;
    Hold(kF4, true);
    int skips = 0;
    for (int frame = 0; frame < 5; ++frame) {
        HandleDebugKeys(engine);
        skips += g_bDebugSkipGame;
    }
    EXPECT_EQ(skips, 1);
    Hold(kF4, false);
    HandleDebugKeys(engine);
    EXPECT_FALSE(g_bDebugKeyLatch);
    Hold(kF4, true);
    HandleDebugKeys(engine);
    EXPECT_TRUE(g_bDebugSkipGame) << "a new press skips again";
}

// The frame passes the developer switches to the overlay: text boxes and dialogs show their names
// and outlines while the debug info (F10) is on, whatever cheat mode says, and the hint lines are
// posted when the program was started with cheats and "hint_target" or cheat mode is on.
TEST_F(DebugKeys, TheOverlaysControlInfoFollowsF10AndItsHintLinesTheCheatsSwitch) {
    CDebugInfo& info = GetDebugInfo();
    info.modeFlags = CDebugInfo::kCtrlInfo;
    const struct {
        bool debugInfo, cheatMode, cheatsOn, hintTarget;
        bool controls, hintLines;
    } cases[] = {
        {true, false, false, false, true, false},  {false, true, false, false, false, false},
        {false, true, true, false, false, true},   {false, false, true, true, false, true},
        {false, false, true, false, false, false}, {true, true, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "F10 " << c.debugInfo << " cheat mode " << c.cheatMode << " cheats_on "
                                        << c.cheatsOn << " hint_target " << c.hintTarget);
        g_bDebugInfo = c.debugInfo;
        g_bCheatMode = c.cheatMode;
        g_bCheatsOnSwitch = c.cheatsOn;
        info.modeFlags = CDebugInfo::kCtrlInfo | (c.hintTarget ? CDebugInfo::kHintTarget : 0);
        shell::ApplyDeveloperDisplaySwitches();
        EXPECT_EQ(info.ShowsControlInfo(), c.controls);
        EXPECT_EQ(info.PostsHintLines(), c.hintLines);
    }
    g_bDebugInfo = g_bCheatsOnSwitch = false;
    info.modeFlags = 0;
    shell::ApplyDeveloperDisplaySwitches();
}

TEST_F(DebugKeys, TheLastHeldEditKeyWins) {
    Hold('2', true);
    Hold('6', true);
    HandleDebugKeys(engine);
    EXPECT_EQ(g_nDebugEditKind, 4096);
    EXPECT_STREQ(DebugEditKindName(g_nDebugEditKind), "movie_pos");
    EXPECT_STREQ(DebugEditKindName(16), "particle_ao");
    EXPECT_STREQ(DebugEditKindName(2), "");
}

TEST_F(DebugKeys, NothingActsWithoutCheatModeOrFocus) {
    Hold(0x73, true);
    g_bCheatMode = false;
    HandleDebugKeys(engine);
    EXPECT_FALSE(g_bDebugSkipGame);
    g_bCheatMode = true;
    g_bWindowFocused = false;
    HandleDebugKeys(engine);
    EXPECT_FALSE(g_bDebugSkipGame);
}

// The calls the developer keys make into the higher subsystems.
class DeveloperServices : public NullAppServices {
public:
    void WriteSaveTrace(const std::string& text) override { calls.push_back("trace " + text); }
    bool CheatKeysBlocked() override { return blocked; }
    void CheatRestartProfileGame() override { calls.push_back("restart"); }
    void CheatReloadLocation() override { calls.push_back("reload"); }
    void CheatSwitchParallelGame() override { calls.push_back("parallel"); }
    void ClearProfileVolumesAndFullScreen() override { calls.push_back("silence"); }
    void AchievementDeveloperAction() override { calls.push_back("achievements"); }
    bool HasLocationController() override { return location; }
    void ShowMiniWindowInterface(bool on) override { calls.push_back(on ? "mini on" : "mini off"); }
    void CloseTopmostDialog() override { calls.push_back("close dialog"); }
    std::vector<std::string> calls;
    bool blocked = false, location = false;
};

class DeveloperKeys : public DebugKeys {
protected:
    void SetUp() override {
        DebugKeys::SetUp();
        SetAppServices(&services);
        g_bMiniWindowInterface = false;
        g_bShowFps = false;
    }
    void TearDown() override {
        SetAppServices(nullptr);
        DebugKeys::TearDown();
    }
    // Opens the window and gives it the focus, so the engine takes key events.
    void Activate() { FocusEngineWindow(engine); }
    // One frame's key event, as the engine's input would report it.
    void Event(int type, int key) { static_cast<Engine_Impl*>(engine)->BuildInputEvent(type, key, 0, 0, 0); }
    DeveloperServices services;
};

TEST_F(DeveloperKeys, BracketVAndF11ReachTheirSubsystems) {
    Activate();
    Event(INPUT_KEYUP, 0xDD);  // "]" released
    HandleDebugKeys(engine);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"silence"}));
    engine->Input_ClearKeys();  // the frame ends

    services.calls.clear();
    Hold('V', true);
    HandleDebugKeys(engine);
    HandleDebugKeys(engine);  // held: the latch keeps it to one action
    EXPECT_EQ(services.calls, (std::vector<std::string>{"achievements"}));
    Hold('V', false);
    HandleDebugKeys(engine);

    services.calls.clear();
    Event(INPUT_KEYDOWN, 0x7A);  // F11 without a location controller: nothing
    HandleDebugKeys(engine);
    EXPECT_TRUE(services.calls.empty());
    EXPECT_FALSE(g_bMiniWindowInterface);
    Event(INPUT_KEYUP, 0x7A);
    engine->Input_ClearKeys();
    HandleDebugKeys(engine);  // released: the latch clears
    services.location = true;  // a new press with a location controller
    Event(INPUT_KEYDOWN, 0x7A);
    HandleDebugKeys(engine);
    EXPECT_TRUE(g_bMiniWindowInterface);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"mini on"}));
    // The frame passes the switch to the location's play (the staged search reads it).
    shell::ApplyDeveloperDisplaySwitches();
    EXPECT_TRUE(GetLocationHost().DeveloperSwitches().miniInterfaceHidden);
    g_bMiniWindowInterface = false;
    shell::ApplyDeveloperDisplaySwitches();
    EXPECT_FALSE(GetLocationHost().DeveloperSwitches().miniInterfaceHidden);
}

TEST_F(DeveloperKeys, TabSwitchesTheHitMasksTheProgramAnswersInCheatModeOnly) {
    Activate();
    GameServices program;
    g_bDebugTab = false;
    EXPECT_FALSE(program.ShowHitMasks());
    Event(INPUT_KEYDOWN, 0x09);
    HandleDebugKeys(engine);
    EXPECT_TRUE(program.ShowHitMasks()) << "Tab went down";
    g_bCheatMode = false;
    EXPECT_FALSE(program.ShowHitMasks()) << "out of cheat mode";
    g_bCheatMode = true;
    Event(INPUT_KEYUP, 0x09);
    engine->Input_ClearKeys();
    HandleDebugKeys(engine);
    Event(INPUT_KEYDOWN, 0x09);
    HandleDebugKeys(engine);
    EXPECT_FALSE(program.ShowHitMasks()) << "a second press switches them off";
    g_bDebugTab = false;
}

TEST_F(DeveloperKeys, AltFSwitchesTheFrameCounterOncePerPress) {
    HandleDebugKeys(engine);
    EXPECT_FALSE(g_bShowFps);
    Hold(0x12, true);  // Alt+F
    Hold('F', true);
    HandleDebugKeys(engine);
    HandleDebugKeys(engine);
    EXPECT_TRUE(g_bShowFps);  // once per press
    Hold(0x12, false);
    Hold('F', false);
    HandleDebugKeys(engine);
    EXPECT_TRUE(g_bShowFps);
}

TEST_F(DeveloperKeys, CheatKeysRestartReloadAndSwitchOncePerPress) {
    Hold('I', true);
    EXPECT_FALSE(HandleCheatKeys(engine));
    EXPECT_EQ(services.calls, (std::vector<std::string>{"trace CHEAT button ENGK_I used", "restart", "reload"}));
    HandleDebugKeys(engine);  // the latch is set while I is held
    services.calls.clear();
    HandleCheatKeys(engine);
    EXPECT_TRUE(services.calls.empty());
    Hold('I', false);
    HandleDebugKeys(engine);

    Hold('O', true);
    services.blocked = true;  // a profile dialog is open: I and O do nothing
    HandleCheatKeys(engine);
    EXPECT_TRUE(services.calls.empty());
    services.blocked = false;
    HandleCheatKeys(engine);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"trace CHEAT button ENGK_O used", "reload"}));
    Hold('O', false);

    services.calls.clear();
    Hold('W', true);
    HandleCheatKeys(engine);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"parallel"}));
    Hold('W', false);

    services.calls.clear();
    g_bCheatMode = false;
    Hold('I', true);
    HandleCheatKeys(engine);
    EXPECT_TRUE(services.calls.empty());
    Hold('I', false);
}

// With the developer information on, holding X and letting C go closes the topmost dialog.
TEST_F(DeveloperKeys, XHeldAndCLetGoCloseTheTopmostDialogWithTheDeveloperInformation) {
    Activate();
    struct Case {
        const char* what;
        bool debugInfo, holdX, releaseC;
        bool closes;
    } cases[] = {
        {"X held, C let go", true, true, true, true},
        {"without the developer information", false, true, true, false},
        {"C alone", true, false, true, false},
        {"X alone", true, true, false, false},
    };
    for (const Case& c : cases) {
        services.calls.clear();
        g_bDebugInfo = c.debugInfo;
        Hold('X', c.holdX);
        if (c.releaseC) Event(INPUT_KEYUP, 'C');
        RunDeveloperTools(engine);
        EXPECT_EQ(services.calls == std::vector<std::string>{"close dialog"}, c.closes) << c.what;
        engine->Input_ClearKeys();
        Hold('X', false);
    }
    g_bDebugInfo = false;
}

// The arrow keys move the selected control and, by the same amount, the debug offset, which starts
// from (0, 0) every frame.
TEST_F(DeveloperKeys, TheDebugOffsetIsTheSelectedControlsMoveOfTheFrame) {
    CBaseGui control;
    control.SetPosition(100, 50);
    g_pDebugControl = &control;
    Hold(0x10, true);  // Shift: one unit a frame
    Hold(0x27, true);  // right
    Hold(0x26, true);  // up
    RunDeveloperControls(engine);
    EXPECT_EQ(g_DebugOffset, (engVector{1, -1}));
    EXPECT_EQ(control.position, (engVector{101, 49}));
    RunDeveloperControls(engine);
    EXPECT_EQ(g_DebugOffset, (engVector{1, -1})) << "the move of this frame only";
    Hold(0x27, false);
    Hold(0x26, false);
    RunDeveloperControls(engine);
    EXPECT_EQ(g_DebugOffset, (engVector{0, 0}));
    g_pDebugControl = nullptr;
    RunDeveloperControls(engine);
}

// A text block drawn through its control becomes the edited one when the right button is let go
// over that control; the arrow keys then nudge its offset, by 1 a frame with Shift, else 0.03.
TEST_F(DeveloperKeys, TheRightButtonPicksATextBlockThatTheArrowKeysNudge) {
    Activate();
    Engine* programEngine = g_Engine;
    g_Engine = engine;
    CTextBlock block, other;
    for (CTextBlock* b : {&block, &other}) {
        b->control = new BaseObject();
        b->control->bounds.right = 40;
        b->control->bounds.bottom = 20;
    }
    const engVector at{200, 100}, elsewhere{500, 100};
    auto frame = [&] {
        RunDeveloperTools(engine);
        block.Render(&at, nullptr, nullptr);
        other.Render(&elsewhere, nullptr, nullptr);
        engine->Input_ClearKeys();
    };
    // The right button let go over the first block's control.
    static_cast<Engine_Impl*>(engine)->BuildInputEvent(INPUT_MOUSEMOVE, 0, 0, 210, 110);
    Event(INPUT_MBUTTONUP, 0x02);
    frame();
    EXPECT_EQ(GetTextBlockNudging().edited, &block);
    Hold(0x27, true);  // right
    frame();
    frame();
    EXPECT_NEAR(block.offset.x, 0.06f, 1e-5);
    Hold(0x10, true);  // with Shift
    frame();
    EXPECT_NEAR(block.offset.x, 1.06f, 1e-5);
    EXPECT_EQ(other.offset, (engVector{0, 0})) << "only the edited block";
    Hold(0x27, false);
    Hold(0x10, false);
    g_bCheatMode = false;
    Hold(0x28, true);  // down, outside cheat mode
    frame();
    EXPECT_EQ(block.offset.y, 0) << "nothing outside cheat mode";
    Hold(0x28, false);
    g_Engine = programEngine;
}

TEST(DeveloperProfile, TheNameIsASettingWithTheGamesDefault) {
    unsetenv("CORVANE_DEVELOPER_PROFILE");
    EXPECT_EQ(DeveloperProfileName(), "Vod7Ivurir");
    struct Case {
        const char* name;
        bool current, on_switch, enabled, expected;
    } cases[] = {
        {"Vod7Ivurir", false, false, true, true},
        {"Vod7Ivurir", false, false, false, false},  // the game parameter must allow it
        {"vod7ivurir", false, false, true, false},   // exact name only
        {"Player", true, false, true, false},        // another profile turns it off
        {"Player", true, true, true, true},          // the command-line switch keeps it
        {"Vod7Ivurir.extra", true, false, true, true},  // the bonus twin keeps the current mode
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheatModeForProfile(c.name, c.current, c.on_switch, c.enabled), c.expected) << c.name;
    setenv("CORVANE_DEVELOPER_PROFILE", "Tester", 1);
    EXPECT_TRUE(CheatModeForProfile("Tester", false, false, true));
    EXPECT_FALSE(CheatModeForProfile("Vod7Ivurir", false, false, true));
    unsetenv("CORVANE_DEVELOPER_PROFILE");
}

}  // namespace
