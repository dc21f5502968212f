// The mini-game harness: one game of a type played in-process the way the flow plays it. It writes
// the fixture's data into a scratch game folder, builds in memory a location of one sub-location
// whose game 0 is a plain location, and starts the game as an additional game through the control
// centre (reached through game 0's sub-game entry) or as the main game. Frames run the control
// centre's update and draw the location into the recording device; input, time and random numbers
// are the harness's; saves go through the control centre's progress save into a real profile in a
// scratch user-data folder, and restores come back through a fresh location.
//
// While it lives it installs: the recording drawing device with a fake clock in the engine (the
// games' millisecond clock, one frame's dt), the engine's random generator seeded with the seed it
// was given, the location's pointer, buttons and keys, a recording sound service, recording
// particles, animations and movies, a recorder of game events and of the interface's messages to
// the control centre, a recording play host, a profile with an active saved state, the game screen's
// layout (layout 2, with the controls the flow looks up and a dialog "harness_modal") and a capture
// of the log. Its game parameters name the profile's folders and open the mini window at once (a
// test may change others after the harness is made). When it ends, what it installed is taken
// down: the game parameters, the user-data folder and the hosts go back as they were, the GUI's
// layers, the world-object kinds, the profiles and the flow's globals are emptied. Only one lives
// at a time.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/util/engVector.h"
#include "tests/minigames/harness/MiniGameFixture.h"

class CBaseGame;
class CGameControlCenter;
struct GameTypeRow;
class HarnessInput;
class Profile;
class ResourceManager;
struct HarnessWorld;

// The five texts the flow stores for one game in its sub-location's record (text maps 1 to 5 under
// the game's number): the scene, the scene as the game saves it for itself, the game's state, its
// start snapshot and its start state. Beside them, the named values the saved game keeps for the
// game in its location (a hidden-object game's slider places, say).
struct MiniGameTexts {
    std::array<std::string, 5> texts;
    std::map<std::string, std::string> values;
    bool operator==(const MiniGameTexts&) const = default;
};

class MiniGameHarness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kSkipFrameCap = 600;
    // The number the game under test gets: 1 in the mini window, 0 as the main game.
    static constexpr int kMiniWindowGame = 1;

    explicit MiniGameHarness(uint32_t seed = 1);
    ~MiniGameHarness();
    MiniGameHarness(const MiniGameHarness&) = delete;
    MiniGameHarness& operator=(const MiniGameHarness&) = delete;

    // ---- playing ----
    // Writes the fixture's files and starts the game of that type as the flow does; the game, or
    // null when the flow made none. A location already running is released first. When the fixture's data is that of the last make, the files stay as written
    // and the location's loaded resources (their pictures decoded) serve again, as they do when a
    // player reopens a game in the same location.
    CBaseGame* make(int type, const MiniGameFixture& fixture);
    // The game under test while the flow keeps it; null once it was closed or never made.
    CBaseGame* game() const;
    // One frame: the clock moves by dt (whole milliseconds, the rest carried to the next frame), the
    // control centre's update runs, the location is drawn, and the input's edges advance.
    void frame(float dt = kFrame);
    void frames(int n, float dt = kFrame);
    // Input in design coordinates, each taking its frames: a move one, a click two (down in the
    // first, up in the second), a drag steps + 2 (down at from, steps moves, up at to), a key two.
    void move(float x, float y);
    void click(float x, float y);
    void drag(engVector from, engVector to, int steps);
    void key(int code);
    // A fixture's script, step by step.
    void play(const std::vector<MiniGameFixture::Step>& script);

    // ---- saving ----
    // The active saved game (and its file) starts empty: nothing an earlier play stored is
    // restored or counted as done at the next make.
    void forgetSavedGame();
    // The control centre's progress save; the texts it stored for the game.
    MiniGameTexts save();
    // A fresh location and game: the texts go back into the active saved state (and its file) and
    // the game is started again, so that the flow restores it. restoreRaw is the same for any texts.
    CBaseGame* restore(const MiniGameTexts& saved) { return restoreRaw(saved); }
    CBaseGame* restoreRaw(const MiniGameTexts& texts);
    // The same location opens the game again from the texts, as a player reopens a game: the mini
    // window closes as the flow's close ends it (the game's texts stored, its objects released),
    // the texts go into the active saved state and the game starts again over the running location.
    // Far cheaper than a restore, which makes a fresh location. A main game, or a window that does
    // not close, is restored in a fresh location. The game, or null when the flow made none.
    CBaseGame* reopen(const MiniGameTexts& texts);

    // ---- skip ----
    // What the skip button does, then frames until the skip is answered (the flow has taken it as a
    // finish or a solved state, the game has cleared its skip flag, or the game has closed), at most
    // kSkipFrameCap; the frames taken, or -1 when the cap was reached.
    int skip();

    // What the mini window's reset button does.
    void reset();

    // ---- the modal dialog of the game screen ----
    void showModal();
    void closeModal();

    // The location lets go of its games and data as the flow does when the player leaves it (the
    // loaded resources are kept for a next make on the same data; the harness's end frees them).
    void release();

    // ---- readers ----
    std::vector<std::string> sounds() const;
    // The label of each sound played, in the order of sounds().
    std::vector<std::string> soundLabels() const;
    // The ids of the game events (message hub type 1) sent so far, and each with its sender.
    std::vector<int> gameEvents() const;
    struct HubEvent {
        int id = 0;
        uintptr_t sender = 0;
    };
    const std::vector<HubEvent>& gameEventRecords() const;
    const std::vector<std::string>& guiMessages() const;
    // Every draw since the last make or restore, and those of the last frame.
    const std::vector<RecordedDraw>& draws() const { return draws_; }
    const std::vector<RecordedDraw>& lastFrameDraws() const { return lastFrame_; }
    // Where the animations the last frame drew stand (the animation service draws nothing here).
    const std::vector<engVector>& lastFrameAnimations() const;
    // What `draw` draws on the recording device inside a scene of its own (a game's render run
    // on its own, not through the flow).
    std::vector<RecordedDraw> drawn(const std::function<void()>& draw);
    const std::vector<std::string>& playHostCalls() const;
    // The log lines (the program's log and the game log) since the harness began.
    std::vector<std::string> log() const;
    // The names of the emitters, animations and movies asked for.
    std::vector<std::string> mediaAsked() const;
    // The engine clock's reading (the games' milliseconds).
    uint32_t milliseconds() const;
    HarnessInput& input();
    CGameControlCenter* centre();
    int gameNumber() const { return gameNumber_; }
    // One harness kept for the whole process, for programs that play one input after another (the
    // fuzz targets): made on first use and never taken down (what it installed may be gone before
    // it at the process's end); its scratch folder goes at the end. Each play goes through KeptHarnessInput.
    static MiniGameHarness& Kept();
    // A next, unrelated play on the same harness: the saved game is emptied, the records are
    // forgotten and the random numbers start again from `seed`, so that a play does not depend on
    // the one before (the location's loaded resources still serve when the data is the same).
    void startOver(uint32_t seed = 1);
    // The end of a play on the kept harness: the location, the game screen's layout, the saved game
    // and the records go; the fixture's data and the loaded resources stay for a next play on the
    // same data (a make on other data lets them go): nothing else of it outlives the play.
    void putDown();
    // Empties what the readers have gathered so far (the log kept in memory, events, messages, media
    // asked, draws): a long run of many games keeps its memory flat.
    void ForgetRecords();
    const std::filesystem::path& gameFolder() const { return gameFolder_; }

private:
    // The game folder's files by their path in it: texts and generated pictures.
    struct GameFolderFiles {
        std::map<std::string, std::string> texts;
        std::map<std::string, MiniGameFixture::Picture> pictures;
    };
    void WriteGameFolder();
    void WriteInterface(GameFolderFiles& wanted) const;
    void SyncGameFolder(const GameFolderFiles& wanted);
    CBaseGame* StartLocation();
    void DrawFrame();
    // Lets go of the location; with keepData its resources and object descriptions stay loaded.
    void ReleaseLocation(bool keepData);
    // The saved game's records go (in memory only); answers the profile, null without one.
    Profile* ClearSavedGame();
    // The same, and the empty saved game is written to its file.
    void EmptySavedGame();
    void RunFrameWith(bool leftHeld, float x, float y);

    std::unique_ptr<HarnessWorld> world_;
    std::filesystem::path root_, gameFolder_, oldFolder_;
    MiniGameFixture fixture_;
    int type_ = -1;
    int gameNumber_ = -1;
    bool made_ = false;
    // Set by forgetSavedGame: the next make empties the saved game again once the running location
    // has been released, since the release stores that location's progress.
    bool forgetOnNextMake_ = false;
    // The location's resources kept between starts on the same data (see make).
    std::unique_ptr<ResourceManager> keptResources_, keptObjectResources_;
    GameFolderFiles written_;
    double clockCarry_ = 0;
    std::vector<RecordedDraw> draws_, lastFrame_;
};

// One input of a program that plays one after another on the kept harness: the harness starts
// over, and the working folder is its game folder while this lives and the caller's again after.
class KeptHarnessInput {
public:
    KeptHarnessInput();
    ~KeptHarnessInput();
    KeptHarnessInput(const KeptHarnessInput&) = delete;
    KeptHarnessInput& operator=(const KeptHarnessInput&) = delete;
    MiniGameHarness& harness;

private:
    std::filesystem::path caller_;
};

// The nth row (from 0) of the type table whose class has no creator: a test registers a class of its
// own under that name to play it through the flow. When every class has its creator, a mini-game
// row is lent instead, from the end of the table: its class is unregistered here, and the sets'
// registration (RegisterGameClassSets) gives it back once the test is done. A test that takes two
// rows asks for 0 and then 1.
const GameTypeRow* SpareGameTypeRow(int nth = 0);
