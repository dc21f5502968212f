// The engine object: creation and references, the state table's rules, the engine log and errors,
// start-up and shut-down.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <SDL.h>

#include "engine/system/Engine_Impl.h"
#include "tests/support/EngineHarness.h"

namespace {

// Drives the engine object through its public calls and checks the effect in the getters, the
// error text, the log file and the SDL window. Tests of creation handle the reference count
// themselves, while the others use an EngineHarness, which also turns windowed mode on and the
// splash off. Log checks name a file, act, and read it back with this helper, which gives an empty
// string for a file that cannot be opened. Several states behave differently before and after
// Initiate, so the order of setting and starting matters.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Used for its address: tests store it as a callback and look at whether the getter gives the same
// pointer back.
bool Nothing() { return false; }

}  // namespace

TEST(EngineCreation, OnlyVersion0x180IsAccepted) {
    // The numbers next to the accepted one are tried as well, so the match must be exact and not
    // "at least this version".
    for (int version : {0x17F, 0x181, 0, -1}) {
        EXPECT_EQ(CreateEngine(version), nullptr) << std::hex << version;
        EXPECT_EQ(Engine_Impl::Current(), nullptr) << "a refused version creates nothing";
    }
    Engine* engine = CreateEngine(0x180);
    ASSERT_NE(engine, nullptr);
    engine->Release();
}

TEST(EngineCreation, TwoCreatesShareOneObjectAndNeedTwoReleases) {
    Engine* first = CreateEngine(ENGINE_VERSION);
    Engine* second = CreateEngine(ENGINE_VERSION);
    ASSERT_EQ(first, second);
    // A value that is not the default, so reading it after the first release proves the same
    // object is still alive.
    first->System_SetStateInt(StateScreenWidth, 1234);
    first->Release();
    ASSERT_NE(Engine_Impl::Current(), nullptr);
    EXPECT_EQ(second->System_GetStateInt(StateScreenWidth), 1234);
    second->Release();
    EXPECT_EQ(Engine_Impl::Current(), nullptr);
    // A new engine starts from the defaults again.
    Engine* fresh = CreateEngine(ENGINE_VERSION);
    // Back to 800 and not 1234: the last release destroyed the state together with the object.
    EXPECT_EQ(fresh->System_GetStateInt(StateScreenWidth), 800);
    fresh->Release();
}

TEST(EngineStates, Defaults) {
    EngineHarness h;
    Engine* e = h.engine;
    // (The harness switches windowed on and the splash off.)
    EXPECT_FALSE(e->System_GetStateBool(StateDepthBuffer));
    EXPECT_TRUE(e->System_GetStateBool(StateTextureFilter));
    EXPECT_TRUE(e->System_GetStateBool(StateUseSound));
    EXPECT_FALSE(e->System_GetStateBool(StateKeepRunning));
    EXPECT_TRUE(e->System_GetStateBool(StateFlag6));
    EXPECT_FALSE(e->System_GetStateBool(StateLogTextureSize));
    const std::pair<EngineIntState, int> ints[] = {
        {StateScreenWidth, 800}, {StateScreenHeight, 600}, {StateScreenBpp, 32},   {StateSampleRate, 44100},
        {StateEffectVolume, 100}, {StateMusicVolume, 100}, {StateStreamVolume, 100}, {StateFps, 0},
        {StatePowerStatus, -2},   {StateCursor, 32512},
    };
    for (auto [state, value] : ints) EXPECT_EQ(e->System_GetStateInt(state), value) << state;
    EXPECT_STREQ(e->System_GetStateString(StateTitle), "Engine");
    EXPECT_EQ(e->System_GetStateString(StateIniFile), nullptr);
    EXPECT_STREQ(e->System_GetErrorMessage(), "");
    EXPECT_TRUE(e->Input_IsEnabled());
}

TEST(EngineStates, WriteOnlyReadOnlyAndForeignNumbers) {
    EngineHarness h;
    Engine* e = h.engine;
    e->System_SetStateInt(StateDesignWidth, 1366);
    e->System_SetStateInt(StateDesignHeight, 768);
    // The design size can be written but not read: the getter answers 0 and not 1366 or 768.
    EXPECT_EQ(e->System_GetStateInt(StateDesignWidth), 0);
    EXPECT_EQ(e->System_GetStateInt(StateDesignHeight), 0);

    e->System_SetStateFunc(StateGfxRestoreFunc, Nothing);
    e->System_SetStateFunc(StateGfxLostFunc, Nothing);
    // The two graphics callbacks are write-only in the same way, while the exit callback below
    // reads back normally.
    EXPECT_EQ(e->System_GetStateFunc(StateGfxRestoreFunc), nullptr);
    EXPECT_EQ(e->System_GetStateFunc(StateGfxLostFunc), nullptr);
    e->System_SetStateFunc(StateExitFunc, Nothing);
    EXPECT_EQ(e->System_GetStateFunc(StateExitFunc), &Nothing);

    e->System_SetStateInt(StatePowerStatus, 50);
    // The power status is read-only: writing 50 leaves the default of -2.
    EXPECT_EQ(e->System_GetStateInt(StatePowerStatus), -2);
    e->System_SetStateBool(StateSoundSilent, true);
    EXPECT_FALSE(e->System_GetStateBool(StateSoundSilent));

    // A number of another kind is ignored by the setter and answered with 0 by the getter.
    e->System_SetStateInt(static_cast<EngineIntState>(StateWindowed), 5);
    EXPECT_EQ(e->System_GetStateInt(static_cast<EngineIntState>(StateWindowed)), 0);
    EXPECT_TRUE(e->System_GetStateBool(StateWindowed));
    EXPECT_FALSE(e->System_GetStateBool(static_cast<EngineBoolState>(StateFps)));
    EXPECT_EQ(e->System_GetStateString(static_cast<EngineStringState>(StateFps)), nullptr);

    // The window handle is read only; the parent is taken only before the window exists.
    e->System_SetStateHwnd(StateWindow, reinterpret_cast<WindowHandle>(0x10));
    EXPECT_EQ(e->System_GetStateHwnd(StateWindow), nullptr);
}

TEST(EngineStates, FrameRateGivesTheFixedFrameTime) {
    EngineHarness h;
    // The frame time is 1000 / fps in whole milliseconds, rounded down: 60 gives 16 and 3 gives
    // 333. Zero and negative rates give 0, meaning no fixed frame time, though the rate itself
    // reads back as it was set.
    const std::pair<int, uint32_t> cases[] = {{60, 16}, {50, 20}, {0, 0}, {-1, 0}, {1000, 1}, {3, 333}};
    for (auto [fps, ms] : cases) {
        h.engine->System_SetStateInt(StateFps, fps);
        EXPECT_EQ(h.engine->System_GetStateInt(StateFps), fps);
        EXPECT_EQ(h.engine->Loop().fixedFrameTime, ms) << fps;
    }
}

TEST(EngineStates, TitleIsCutTo255Bytes) {
    EngineHarness h;
    std::string longTitle(300, 't');
    h.engine->System_SetStateString(StateTitle, longTitle.c_str());
    // Wrapped in std::string so that the contents are compared and not the pointers; of the 300
    // bytes, the first 255 remain.
    EXPECT_EQ(std::string(h.engine->System_GetStateString(StateTitle)), longTitle.substr(0, 255));
}

TEST(EngineLog, LogFileIsTruncatedOnEverySetAndLinesAreAppended) {
    EngineHarness h;
    Engine* e = h.engine;
    // The process id in the name keeps test runs at the same time from emptying each other's log.
    std::string path = ::testing::TempDir() + "engine_log_test_" + std::to_string(::getpid()) + ".log";
    e->System_SetStateString(StateLogFile, path.c_str());
    EXPECT_STREQ(e->System_GetStateString(StateLogFile), path.c_str());
    e->System_Log("first %d", 1);
    e->System_Log("%s", "second");
    EXPECT_EQ(ReadFile(path), "first 1\nsecond\n");
    // Setting the same path again counts as a new set, so the two lines written before are gone.
    e->System_SetStateString(StateLogFile, path.c_str());
    EXPECT_EQ(ReadFile(path), "");
    e->System_Log("third");
    EXPECT_EQ(ReadFile(path), "third\n");

    // Without a log, lines go nowhere but the error text is still kept.
    e->System_SetStateString(StateLogFile, nullptr);
    EXPECT_EQ(e->System_GetStateString(StateLogFile), nullptr);
    e->System_Log("lost");
    // A start without Initiate is used here as an easy way to raise an error while no log is set.
    EXPECT_FALSE(e->System_Start());
    EXPECT_STREQ(e->System_GetErrorMessage(), "System_Start: System_Initiate wasn't called");
    // The old file still holds only its last line, so neither "lost" nor the error text was
    // written to it.
    EXPECT_EQ(ReadFile(path), "third\n");
    std::remove(path.c_str());
}

TEST(EngineLog, RelativeLogNamesGoToTheLogsFolder) {
    EngineHarness h;
    h.engine->System_SetStateString(StateLogFile, "relative_test.log");
    // The getter returns the resolved path and not the name that was set; the clean-up below
    // relies on this.
    std::string path = h.engine->System_GetStateString(StateLogFile);
    EXPECT_NE(path.find("corvane/relative_test.log"), std::string::npos) << path;
    std::remove(path.c_str());
}

TEST(EngineStart, RefusesWithoutWindowOrFrameFunction) {
    EngineHarness h;
    std::string path = ::testing::TempDir() + "engine_start_test_" + std::to_string(::getpid()) + ".log";
    h.engine->System_SetStateString(StateLogFile, path.c_str());
    // Nothing has been initiated, and this is the error reported. The missing frame function can
    // be tested only once the window exists.
    EXPECT_FALSE(h.engine->System_Start());
    EXPECT_STREQ(h.engine->System_GetErrorMessage(), "System_Start: System_Initiate wasn't called");

    ASSERT_TRUE(h.Initiate()) << h.engine->System_GetErrorMessage();
    h.engine->System_SetStateFunc(StateFrameFunc, nullptr);
    EXPECT_FALSE(h.engine->System_Start());
    EXPECT_STREQ(h.engine->System_GetErrorMessage(), "System_Start: No frame function defined");
    // Searched for and not compared whole, because Initiate has already written its own lines to
    // this log.
    EXPECT_NE(ReadFile(path).find("System_Start: No frame function defined\n"), std::string::npos);
    std::remove(path.c_str());
}

TEST(EngineStartup, InitiateAndShutdownWriteTheirLogLinesInOrder) {
    EngineHarness h;
    std::string path = ::testing::TempDir() + "engine_startup_test_" + std::to_string(::getpid()) + ".log";
    h.engine->System_SetStateString(StateLogFile, path.c_str());
    h.engine->System_SetStateString(StateTitle, "Startup test");
    ASSERT_TRUE(h.Initiate()) << h.engine->System_GetErrorMessage();
    EXPECT_NE(h.engine->System_GetStateHwnd(StateWindow), nullptr);
    h.engine->System_Shutdown();
    EXPECT_EQ(h.engine->System_GetStateHwnd(StateWindow), nullptr);

    std::string log = ReadFile(path);
    // Lines whose values depend on the machine or the day are given only by their fixed parts,
    // such as "Date: " and "K free".
    const char* lines[] = {"Engine Started..\n\n", "Engine version: 1.80\n", "Date: ", "Application: Startup test\n",
                           "OS: Linux ", "Memory: ", "K free\n\n", "Init done.\n\n", "\nFinishing..\n", "The End.\n"};
    size_t at = 0;
    for (const char* line : lines) {
        size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\nin:\n" << log;
        // The next search starts one character after this match began, not after its end, so
        // neighbours may share characters: "\nFinishing.." may start on a newline that closes
        // "Init done.\n\n".
        at = found + 1;
    }
    std::remove(path.c_str());
}

// The window is made with the wide title as its caption; the narrow title alone gives none.
TEST(EngineStartup, TheWindowCaptionIsTheWideTitle) {
    // The second pass sets the wide title to empty while the narrow one still says "Narrow"; an
    // empty caption then proves there is no fallback.
    for (const bool wide : {true, false}) {
        EngineHarness h;
        h.engine->System_SetStateString(StateTitle, "Narrow");
        h.engine->System_SetStateWString(StateTitle, wide ? L"Wide caption \u00e9" : L"");
        ASSERT_TRUE(h.Initiate()) << h.engine->System_GetErrorMessage();
        auto* window = static_cast<SDL_Window*>(h.engine->System_GetStateHwnd(StateWindow));
        ASSERT_NE(window, nullptr);
        // SDL gives the caption in UTF-8, so the wide é comes back as the two bytes C3 A9. It must
        // be read before the shutdown, which destroys the window.
        EXPECT_STREQ(SDL_GetWindowTitle(window), wide ? "Wide caption \xc3\xa9" : "") << wide;
        h.engine->System_Shutdown();
    }
}

TEST(EngineStartup, ParentWindowIsTakenOnlyBeforeTheWindow) {
    EngineHarness h;
    ASSERT_TRUE(h.Initiate());
    // The window already exists here, so the value must be refused and the getter must still
    // answer null.
    h.engine->System_SetStateHwnd(StateParentWindow, reinterpret_cast<WindowHandle>(0x10));
    EXPECT_EQ(h.engine->System_GetStateHwnd(StateParentWindow), nullptr) << "the parent is taken only before the window";
}

TEST(EngineStartup, SplashRunsItsOwnLoopAndRestoresTheCallbacks) {
    EngineHarness h;
    // The harness turns the splash off, so it is switched on again before Initiate, which runs it.
    h.engine->System_SetStateBool(StateSplash, true);
    static int frames = 0;
    frames = 0;
    harness::onFrame = [] { return ++frames >= 3; };
    h.clock.sleepAdvances = true;
    h.clock.stepWhenIdle = 20;
    ASSERT_TRUE(h.Initiate());
    EXPECT_EQ(h.clock.sleeps.front(), 200u) << "the splash waits 200 ms first";
    // The splash puts its own callback in this state while it runs; the application's must be back
    // by the time Initiate returns.
    EXPECT_EQ(h.engine->System_GetStateFunc(StateFrameFunc), &harness::Frame);
    EXPECT_EQ(frames, 0) << "the application's frame callback is not called by the splash";
    // The splash's frames are not counted, so a frame limit would start from zero for the
    // application.
    EXPECT_EQ(h.engine->FramesRun(), 0u);
}

TEST(EngineLog, NoLogUntilOneIsNamed) {
    EngineHarness h;
    EXPECT_EQ(h.engine->System_GetStateString(StateLogFile), nullptr)
        << "a new engine writes nowhere, so a second start cannot empty a running copy's log";
}

// Only a null name clears the log path; an empty one names the logs folder itself, where no line
// can be written.
TEST(EngineLog, OnlyANullNameClearsTheLogPath) {
    EngineHarness h;
    h.engine->System_SetStateString(StateLogFile, "");
    ASSERT_NE(h.engine->System_GetStateString(StateLogFile), nullptr);
    // Nothing is asserted about this call; it only has to return normally although no line can be
    // written.
    h.engine->System_Log("nowhere");
    h.engine->System_SetStateString(StateLogFile, nullptr);
    EXPECT_EQ(h.engine->System_GetStateString(StateLogFile), nullptr);
}

TEST(EngineWindow, IconFileThatIsNoPictureIsReportedAndTheCursorFollowsItsState) {
    EngineHarness h;
    const std::string dir = ::testing::TempDir() + "pid" + std::to_string(::getpid()) + "_";
    const std::string log = dir + "engine_icon_test.log";
    h.engine->System_SetStateString(StateLogFile, log.c_str());
    // The state is given the name without its extension; the file on disk and the log line both
    // have ".png" added.
    const std::string icon = dir + "engine_icon_test";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Initiate reads the icon.
    std::ofstream(icon + ".png") << "not a picture";
    h.engine->System_SetStateString(StateIcon, icon.c_str());  // no window yet: kept for later
    // An unreadable icon is logged but does not make the start fail.
    ASSERT_TRUE(h.Initiate()) << h.engine->System_GetErrorMessage();
    EXPECT_NE(ReadFile(log).find("Icon " + icon + ".png: "), std::string::npos) << ReadFile(log);
    h.engine->System_SetStateInt(StateCursor, 32649);
    EXPECT_EQ(h.engine->System_GetStateInt(StateCursor), 32649);
    std::remove((icon + ".png").c_str());
    std::remove(log.c_str());
}
