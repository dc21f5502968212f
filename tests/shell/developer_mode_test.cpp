// Developer mode: the debug keys act once per press, only in cheat mode, and the developer
// profile rule turns cheat mode on and off.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/shell/AppGlobals.h"
#include "engine/shell/DeveloperMode.h"
#include "engine/system/Engine.h"

namespace {

class DebugKeys : public ::testing::Test {
protected:
    // The switches are globals that outlive a test, so each test starts from known values: cheat
    // mode and focus on, latch and results cleared.
    void SetUp() override {
        engine = CreateEngine(ENGINE_VERSION);
        g_bCheatMode = true;
        g_bWindowFocused = true;
        g_bDebugKeyLatch = false;
        g_bDebugSkipGame = false;
        g_nDebugEditKind = 0;
    }
    void TearDown() override {
        // Keys are let go while the engine still exists, so that no held key is left behind by a
        // test.
        for (int key = 0; key < 256; ++key) engine->Input_SetKeyState(key, 0);
        g_bCheatMode = false;
        engine->Release();
    }
    void Hold(int key, bool held) { engine->Input_SetKeyState(key, held ? 1 : 0); }

    Engine* engine = nullptr;
};

// The flag is summed over five frames without the test resetting it. A sum of 1 therefore needs
// HandleDebugKeys both to set it just once and to clear it again on a later frame of the same
// press.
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
    // The latch falls in a call that sees no key held, so this frame between the release and the
    // new press is needed; without it the second press would look like the first one still held.
    HandleDebugKeys(engine);
    EXPECT_FALSE(g_bDebugKeyLatch);
    Hold(kF4, true);
    HandleDebugKeys(engine);
    EXPECT_TRUE(g_bDebugSkipGame) << "a new press skips again";
}

// Both keys are down in the same call, and the kind of '6' is the one that stays. A kind without a
// name gives an empty string, not null.
TEST_F(DebugKeys, TheLastHeldEditKeyWins) {
    Hold('2', true);
    Hold('6', true);
    HandleDebugKeys(engine);
    EXPECT_EQ(g_nDebugEditKind, 4096);
    EXPECT_STREQ(DebugEditKindName(g_nDebugEditKind), "movie_pos");
    EXPECT_STREQ(DebugEditKindName(16), "particle_ao");
    EXPECT_STREQ(DebugEditKindName(2), "");
}

// F4 stays held throughout while one condition at a time is missing. Cheat mode is back on before
// the second call, so there only the lost focus can stop the skip.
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

TEST(DeveloperProfile, TheNameIsASettingWithTheGamesDefault) {
    // A value inherited from the environment would replace the default name checked next.
    unsetenv("CORVANE_DEVELOPER_PROFILE");
    EXPECT_EQ(DeveloperProfileName(), "Vod7Ivurir");
    struct Case {
        const char* name;
        // In the order CheatModeForProfile takes them: cheat mode now, the command-line switch,
        // the game parameter, then the result.
        bool current, on_switch, enabled, expected;
    } cases[] = {
        {"Vod7Ivurir", false, false, true, true},
        {"Vod7Ivurir", false, false, false, false},  // the game parameter must allow it
        {"vod7ivurir", false, false, true, false},   // exact name only
        {"Player", true, false, true, false},        // another profile turns it off
        {"Player", true, true, true, true},          // the command-line switch keeps it
        {"Vod7Ivurir.extra", true, false, true, true},  // the bonus twin keeps the current mode
    };
    // EXPECT goes on after a failure, so one run reports every wrong row by its profile name.
    for (const Case& c : cases)
        EXPECT_EQ(CheatModeForProfile(c.name, c.current, c.on_switch, c.enabled), c.expected) << c.name;
    // The setting replaces the default name instead of adding a second one: "Tester" now turns
    // cheat mode on and the default no longer does.
    setenv("CORVANE_DEVELOPER_PROFILE", "Tester", 1);
    EXPECT_TRUE(CheatModeForProfile("Tester", false, false, true));
    EXPECT_FALSE(CheatModeForProfile("Vod7Ivurir", false, false, true));
    // The environment belongs to the whole process, so the name is removed again for tests that
    // run later.
    unsetenv("CORVANE_DEVELOPER_PROFILE");
}

}  // namespace
