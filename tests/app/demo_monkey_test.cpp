// Random play on the real program and the demo data: seeded scripts of clicks, pointer moves and
// keys (Escape and Enter among them) over the main menu, the garden, its objects and buttons, the
// in-game menu, the tutorial's splash and the dialogs; one chain over the rooms (the attic's and
// the workshop's tokens, the mini window's close and skip); one over the global map and the rooms
// ("World" beside "Menu", the map's places and its "Main menu", the rooms' tokens, windows and
// doors), from a saved game in a room. A chain of starts shares one player's data:
// a start that the player ends early (the exit dialog's "Leave") goes on in a new start with the
// rest of its script, and a start killed at a frame is followed by one on the data it left. A
// crash, a sanitizer report, a failed assertion or a hang fails the chain. Pictures taken every
// couple of seconds show where the script went: each chain run here reaches the garden again after
// leaving it, and the start after a kill reaches it too.
//
// CORVANE_MONKEY_SEEDS=FIRST-LAST runs the chains of those seeds instead (the case that reads it is
// skipped without it) and lists every one that failed, for long runs by hand; with
// CORVANE_MONKEY_ROOMS set they press the rooms' places, with CORVANE_MONKEY_MAP the map's and the
// rooms' from a saved game in a room of their own.
#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProgram.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// splitmix64: the same numbers from a seed on every machine and library.
class MonkeyRandom {
public:
    explicit MonkeyRandom(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Percent(int p) { return Below(100) < p; }

private:
    uint64_t state_;
};

// Places worth pressing, in design coordinates, with a weight each: the menu's buttons and
// dialogs, the garden's objects and buttons, the splash's "Skip" and the in-game menu.
struct MonkeySpot {
    int x, y, weight;
};

const MonkeySpot kMonkeySpots[] = {
    // Main menu: "Start" often (the way into the garden), the others, the options dialog, the names
    // list, the name field and the popup button. The exit dialog's "Leave" is under "MainMenu".
    {512, 322, 16}, {512, 364, 2}, {512, 406, 3}, {512, 448, 1}, {648, 522, 2}, {584, 438, 2}, {435, 347, 2},
    {500, 411, 2}, {800, 272, 1}, {800, 360, 1}, {150, 661, 1}, {950, 724, 1},
    // "Achievements" and its screen's "Close", "Players" and its list's rows and buttons, the
    // settings' sliders, "OK" and "Cancel".
    {376, 522, 2}, {512, 372, 1}, {512, 448, 2}, {470, 300, 1}, {470, 330, 1}, {430, 470, 1}, {512, 470, 1},
    {590, 470, 1}, {540, 305, 1}, {540, 345, 1}, {447, 497, 1}, {578, 497, 1},
    // Garden objects: lamp, key, chest, balloon, door, letter, ring, coin, shell, feather, crank, winch.
    {324, 444, 4}, {664, 584, 3}, {924, 494, 3}, {544, 204, 2}, {1010, 324, 1}, {204, 624, 3}, {364, 494, 2},
    {784, 664, 4}, {144, 544, 3}, {904, 624, 3}, {474, 324, 4}, {724, 324, 4},
    // Garden buttons: "Hint", "Notes", "Menu", the find list's names, the splash's "Skip".
    {957, 174, 4}, {88, 54, 2}, {84, 724, 7}, {330, 706, 1}, {330, 728, 1}, {330, 750, 1}, {802, 510, 5},
    // The in-game menu's "Resume" and "MainMenu".
    {512, 346, 5}, {512, 416, 6},
};

// The rooms: the garden's ladder up to the attic, the attic's twelve tokens (the workshop's token
// stands where the attic's first does), the door to the workshop, the mini window's close and skip,
// and the garden's table and projector that open windows and a cut scene; with "Play", the
// tutorial's "Skip" and the in-game menu's way out so that a chain comes back to them.
const MonkeySpot kMonkeyRoomSpots[] = {
    {512, 322, 10}, {802, 510, 6}, {68, 425, 14}, {832, 144, 2}, {728, 258, 1}, {948, 30, 1},
    {120, 584, 3}, {200, 584, 3}, {280, 584, 3}, {360, 584, 3}, {440, 584, 3}, {520, 584, 3},
    {600, 584, 3}, {680, 584, 3}, {760, 584, 3}, {840, 584, 3}, {920, 584, 3}, {1000, 584, 3},
    {200, 285, 6}, {716, 166, 6}, {502, 654, 5}, {512, 400, 4}, {600, 450, 3}, {400, 350, 3},
    {84, 724, 2}, {512, 416, 1}, {512, 346, 2}, {512, 424, 1},
};

// The map and the rooms: "World" beside "Menu" often, the map's twelve places (where the rooms'
// shelf and walls stand when no map shows) and its "Main menu"; the rooms' tokens, their windows'
// close and skip and what lies in a window, the doors; "Play", the garden tutorial's "Skip" and
// the in-game menu's "Resume" and "MainMenu", so that a chain comes back.
const MonkeySpot kMonkeyMapSpots[] = {
    {512, 322, 8}, {216, 724, 10}, {928, 730, 1},
    {130, 650, 3}, {330, 650, 3}, {530, 650, 3}, {730, 650, 3}, {730, 470, 2}, {530, 470, 2},
    {330, 470, 2}, {130, 470, 2}, {130, 290, 2}, {330, 290, 2}, {530, 290, 2}, {730, 290, 2},
    {120, 584, 3}, {200, 584, 3}, {280, 584, 3}, {360, 584, 3}, {440, 584, 2}, {520, 584, 2},
    {600, 584, 2}, {680, 584, 2}, {760, 584, 2}, {840, 584, 2}, {920, 584, 2}, {1000, 584, 2},
    {200, 285, 4}, {716, 166, 5}, {502, 654, 2}, {512, 400, 3}, {600, 450, 3}, {400, 350, 3},
    {802, 510, 2}, {84, 724, 2}, {512, 346, 2}, {512, 416, 1},
};

// The rooms a chain over the map starts in, by its seed: each has a saved game there.
const char* const kMonkeyMapLevels[] = {"workshop", "cellar", "kitchen", "library", "attic", "vault", "tower", "garden"};

// Keys: Escape and Enter most, then Space, Backspace, Tab, the arrows, Delete, letters and digits.
int MonkeyKey(MonkeyRandom& random) {
    const int roll = random.Below(100);
    if (roll < 40) return 27;
    if (roll < 65) return 13;
    const int others[] = {32, 8, 9, 37, 38, 39, 40, 46, 65, 90, 77, 83, 48, 57};
    return others[random.Below(static_cast<int>(std::size(others)))];
}

// The places a chain presses: the menu's and the garden's, the rooms', or the map's and the rooms'.
enum class MonkeyPlaces { kMenuAndGarden, kRooms, kMap };

std::span<const MonkeySpot> MonkeySpotsOf(MonkeyPlaces places) {
    switch (places) {
    case MonkeyPlaces::kRooms: return kMonkeyRoomSpots;
    case MonkeyPlaces::kMap: return kMonkeyMapSpots;
    case MonkeyPlaces::kMenuAndGarden: break;
    }
    return kMonkeySpots;
}

std::string MonkeySpotText(MonkeyRandom& random, MonkeyPlaces places) {
    const std::span<const MonkeySpot> spots = MonkeySpotsOf(places);
    int total = 0;
    for (const MonkeySpot& spot : spots) total += spot.weight;
    int roll = random.Below(total);
    for (const MonkeySpot& spot : spots) {
        if (roll < spot.weight) {
            // One draw after the other: the operands of one expression may be evaluated in either
            // order, and each compiler would make a script of its own from the same seed.
            const int x = spot.x + random.Between(-8, 8);
            const int y = spot.y + random.Between(-8, 8);
            return std::to_string(x) + "," + std::to_string(y);
        }
        roll -= spot.weight;
    }
    return "512,384";
}

std::string MonkeyAnywhere(MonkeyRandom& random) {
    const int x = random.Below(1024);
    const int y = random.Below(768);
    return std::to_string(x) + "," + std::to_string(y);
}

struct MonkeyEvent {
    int frame = 0;
    std::string what;  // "click:X,Y", "move:X,Y" or "key:CODE"
};

// The script of one start: about one event every nine frames from frame 30 on, in bursts and pauses.
std::vector<MonkeyEvent> MonkeyScript(uint64_t seed, int frames, MonkeyPlaces places) {
    MonkeyRandom random(seed);
    std::vector<MonkeyEvent> script;
    int frame = 30;
    while (true) {
        const int gapRoll = random.Below(100);
        frame += gapRoll < 15 ? random.Between(0, 2) : gapRoll < 94 ? random.Between(3, 12) : random.Between(30, 80);
        if (frame >= frames - 2) break;
        const int kind = random.Below(100);
        std::string what;
        if (kind < 62) what = "click:" + MonkeySpotText(random, places);
        else if (kind < 68) what = "click:" + MonkeyAnywhere(random);
        else if (kind < 80) what = "move:" + (random.Percent(50) ? MonkeySpotText(random, places) : MonkeyAnywhere(random));
        else what = "key:" + std::to_string(MonkeyKey(random));
        script.push_back({frame, what});
    }
    return script;
}

// One start of a chain: its script's seed, its frames, and the frame it is killed at (0: never).
struct MonkeyStart {
    uint64_t seed = 0;
    int frames = 0;
    int killAt = 0;
    MonkeyPlaces places = MonkeyPlaces::kMenuAndGarden;
};

// A map chain of the seed: its saved game's room, its start, and for every third seed a kill at
// a frame of its own followed by a start on the data it left.
struct MonkeyMapChain {
    std::string level;
    std::vector<MonkeyStart> starts;
};

constexpr int kMonkeyFrames = 1500;           // a start of a chain
constexpr int kMonkeyFramesAfterKill = 800;  // the start on the data a killed one left
constexpr int kMonkeyPictureEvery = 120;
constexpr int kMonkeyRestartLead = 60;  // frames of a new start before the rest of its script
constexpr int kMonkeyMaxRestarts = 16;
constexpr int kMonkeySecondsLimit = 600;
constexpr uint64_t kMonkeyRoomsSeed = 7;  // the rooms' chain
constexpr uint64_t kMonkeyMapSeeds[] = {16, 18};  // the map's chains: the workshop's, the kitchen's

std::string ReadMonkeyFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The garden shows at a picture's left edge and its upper right (both green); the main menu has
// its sky there, the loading screen its night blue, a fade its black.
bool MonkeyGardenPicture(const std::string& file) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 3);
    if (!data) return false;
    auto green = [&](int x, int y) {
        const unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 3;
        return p[1] > p[0] + 20 && p[1] > p[2] + 20;
    };
    const bool garden = w == 1024 && h == 768 && green(20, 300) && green(1000, 100);
    stbi_image_free(data);
    return garden;
}

// The room a picture shows: 'A' the attic (its dark ceiling over brown planks), 'W' the workshop (a
// blue-grey wall over a brown floor), 'M' the global map (its parchment above the places, left and
// right of its title), '.' anything else.
char MonkeyRoomPicture(const std::string& file) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 3);
    if (!data) return '.';
    char room = '.';
    if (w == 1024 && h == 768) {
        auto at = [&](int x, int y) { return data + (static_cast<size_t>(y) * w + x) * 3; };
        auto parchment = [](const unsigned char* p) { return p[0] > 215 && p[1] > 195 && p[2] > 150 && p[0] > p[2] + 40; };
        const unsigned char *top = at(500, 20), *wall = at(500, 300), *upper = at(500, 100), *floor = at(500, 700);
        const bool brown = wall[0] > 90 && wall[0] > wall[1] + 20 && wall[1] > wall[2] + 10;
        if (top[0] < 80 && top[1] < 80 && top[2] < 80 && brown) room = 'A';
        else if (upper[2] > upper[0] + 15 && upper[2] > 90 && floor[0] > floor[1] && floor[1] > floor[2]) room = 'W';
        else if (parchment(at(150, 180)) && parchment(at(850, 180)) && parchment(at(500, 400))) room = 'M';
    }
    stbi_image_free(data);
    return room;
}

bool MonkeySanitizerReport(const std::string& text) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "Assertion",
                             "AddressSanitizer:DEADLYSIGNAL"})
        if (text.find(mark) != std::string::npos) return true;
    return false;
}

// What went wrong in one program start, or nothing. A start ends in one of three good ways: all
// its frames run (status 0); the player left before (status 0, or 1 when the program says that a
// picture asked for came after its end); killed as planned.
std::string MonkeyFault(int status, const std::string& said, double seconds, int killAt, int framesRun) {
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && killAt > 0;
    const bool endedEarly = WIFEXITED(status) && WEXITSTATUS(status) == 1 && framesRun > 0 &&
                            said.find("corvane: the run ended before frame") != std::string::npos;
    if (seconds >= kMonkeySecondsLimit) return "no end within " + std::to_string(kMonkeySecondsLimit) + " s";
    if (MonkeySanitizerReport(said)) return "a sanitizer or assertion report";
    if (WIFSIGNALED(status) && !killed) return "signal " + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0 && !endedEarly)
        return "exit status " + std::to_string(WEXITSTATUS(status));
    if (killAt > 0 && !killed && framesRun >= killAt) return "not killed at frame " + std::to_string(killAt);
    return "";
}

// The program's crash reports in a logs folder.
std::string MonkeyCrashReports(const std::string& logs) {
    std::string text;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(logs, error))
        if (entry.path().filename().string().rfind("crash-", 0) == 0)
            text += entry.path().string() + ":\n" + ReadMonkeyFile(entry.path()) + "\n";
    return text;
}

struct MonkeyChainResult {
    std::string fault;                // empty: none
    std::vector<bool> gardenPictures;   // every picture of the chain, in order
    std::string roomPictures;           // the room each picture shows (MonkeyRoomPicture), in order
    std::vector<size_t> programBegins;  // where the pictures of each program start begin in it
    int programStarts = 0, kills = 0;
};

class MonkeyChain {
public:
    MonkeyChain(std::string name, std::vector<MonkeyStart> starts) : name_(std::move(name)), starts_(std::move(starts)) {}
    // The chain's player begins with a saved game in that level (the first start's "Play" goes
    // there) instead of no player data.
    MonkeyChain& StartingIn(std::string level) {
        startLevel_ = std::move(level);
        return *this;
    }

    MonkeyChainResult Run() {
        const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
        if (!binaryDir) {
            result_.fault = "CORVANE_BINARY_DIR is not set";
            return result_;
        }
        bin_ = binaryDir;
        home_ = bin_ + "/test-home/monkey_" + name_ + "_" + std::to_string(getpid());
        std::filesystem::remove_all(home_);
        if (!startLevel_.empty()) {
            WriteDemoSavedGameInto(DemoProfileFolderOf(home_), startLevel_, [](TSaveLocation&) {});
            if (::testing::Test::HasFatalFailure()) {
                result_.fault = "the saved game in " + startLevel_ + " could not be written";
                return result_;
            }
        }
        for (const MonkeyStart& start : starts_)
            if (!RunStart(start)) break;
        if (result_.fault.empty()) std::filesystem::remove_all(home_);
        return result_;
    }

private:
    // The command line of a start, with a picture every couple of seconds before its end or kill.
    std::vector<std::string> ProgramArgs(const std::vector<MonkeyEvent>& script, int frames, int killAt,
                                         const std::string& shots, std::vector<std::string>* pictures) const {
        std::vector<std::string> args = {bin_ + "/corvane", "--game-dir", bin_ + "/demo/game", "--frames",
                                         std::to_string(frames), "--screen", "1920x1080", "--draw-kept-frames-only",
                                         "no_branding"};
        if (killAt > 0) args.insert(args.end(), {"--kill-at", std::to_string(killAt)});
        const int lastPicture = killAt > 0 ? std::min(killAt - 1, frames) : frames;
        for (int frame = kMonkeyPictureEvery; frame <= lastPicture; frame += kMonkeyPictureEvery) {
            pictures->push_back(shots + "/" + std::to_string(frame) + ".png");
            args.insert(args.end(), {"--screenshot-at", std::to_string(frame) + ":" + pictures->back()});
        }
        for (const MonkeyEvent& event : script)
            args.insert(args.end(), {"--event", std::to_string(event.frame) + ":" + event.what});
        return args;
    }

    // Runs one start's script, in as many program starts as the player's early ends ask for.
    bool RunStart(const MonkeyStart& start) {
        std::vector<MonkeyEvent> script = MonkeyScript(start.seed, start.frames, start.places);
        int frames = start.frames, killAt = start.killAt;
        for (int restart = 0; restart <= kMonkeyMaxRestarts; ++restart) {
            int framesRun = 0;
            if (!RunProgram(start.seed, restart, script, frames, killAt, &framesRun)) return false;
            if (framesRun == 0 || framesRun >= frames) return true;  // killed as planned, or the whole script ran
            // The player left at `framesRun`: the rest of the script in a new start on the same data.
            std::vector<MonkeyEvent> rest;
            for (const MonkeyEvent& event : script)
                if (event.frame > framesRun) rest.push_back({event.frame - framesRun + kMonkeyRestartLead, event.what});
            script = rest;
            frames = frames - framesRun + kMonkeyRestartLead;
            killAt = killAt > framesRun ? killAt - framesRun + kMonkeyRestartLead : 0;
        }
        return true;
    }

    // One program start. `framesRun` is the frame its run ended at, 0 when it was killed.
    bool RunProgram(uint64_t seed, int restart, const std::vector<MonkeyEvent>& script, int frames, int killAt,
                    int* framesRun) {
        const std::string tag = std::to_string(seed) + "_" + std::to_string(restart);
        const std::string shots = home_ + "/shots/" + tag;
        std::vector<std::string> pictures;
        const std::vector<std::string> args = ProgramArgs(script, frames, killAt, shots, &pictures);

        const std::string state = home_ + "/state/" + tag;
        const ChildEnv env = {{"XDG_STATE_HOME", state},
                              {"XDG_DATA_HOME", home_ + "/data"},
                              {"XDG_RUNTIME_DIR", home_ + "/run"},
                              {"UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1"}};
        std::string said;
        const auto began = std::chrono::steady_clock::now();
        // An attempt the leak checker's tracer brought down has already changed the player data:
        // the next one starts again from a copy taken before the first.
        const std::string data = home_ + "/data", before = home_ + "/data.before";
        bool firstAttempt = true;
        const int status = RunChildProgram(args, env, home_ + "/stderr.txt", [&] {
            std::filesystem::create_directories(home_ + "/run");
            std::filesystem::create_directories(shots);
            std::filesystem::remove_all(state);
            std::filesystem::create_directories(data);
            if (firstAttempt) {
                std::filesystem::remove_all(before);
                std::filesystem::copy(data, before, std::filesystem::copy_options::recursive);
            } else {
                std::filesystem::remove_all(data);
                std::filesystem::copy(before, data, std::filesystem::copy_options::recursive);
            }
            firstAttempt = false;
        }, &said, kMonkeySecondsLimit);
        std::filesystem::remove_all(before);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

        ++result_.programStarts;
        result_.programBegins.push_back(result_.gardenPictures.size());
        const std::string log = ReadMonkeyFile(state + "/corvane/engine.log");
        const size_t runLine = log.find("Run: ");
        *framesRun = runLine == std::string::npos ? 0 : std::atoi(log.c_str() + runLine + 5);
        std::string seen;
        for (const std::string& picture : pictures) {
            if (!std::filesystem::exists(picture)) continue;
            result_.gardenPictures.push_back(MonkeyGardenPicture(picture));
            result_.roomPictures.push_back(MonkeyRoomPicture(picture));
            seen += result_.gardenPictures.back() ? 'G' : result_.roomPictures.back();
        }
        std::cerr << "monkey " << name_ << " " << tag << ": " << script.size() << " events, "
                  << (*framesRun    ? std::to_string(*framesRun) + " of " + std::to_string(frames) + " frames"
                      : killAt > 0 ? "killed at frame " + std::to_string(killAt)
                                   : std::string("no normal end"))
                  << " in " << static_cast<int>(seconds) << " s, pictures " << seen << "\n";

        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && killAt > 0) ++result_.kills;
        const std::string fault = MonkeyFault(status, said, seconds, killAt, *framesRun);
        if (fault.empty()) return true;
        std::ostringstream text;
        text << "chain " << name_ << ", seed " << seed << ", start " << restart << ": " << fault << "\n"
             << MonkeyCrashReports(state + "/corvane") << "the player data and logs stay in " << home_ << "\nthe run:";
        for (const std::string& arg : args) text << ' ' << arg;
        result_.fault = text.str();
        return false;
    }

    std::string name_;
    std::vector<MonkeyStart> starts_;
    std::string startLevel_;
    std::string bin_, home_;
    MonkeyChainResult result_;
};

// Times the pictures go from something else to the garden.
int GardenVisits(const std::vector<bool>& pictures, size_t from = 0) {
    int visits = 0;
    for (size_t i = from; i < pictures.size(); ++i)
        if (pictures[i] && (i == from || !pictures[i - 1])) ++visits;
    return visits;
}

// The chains run here, each chosen among the seeds run by hand so that it leaves the garden and
// comes back: a start that plays all its frames; one whose player leaves through the exit dialog
// after a visit, so that the rest of its script runs in a second start; and one killed in the
// garden, followed by a start on the data it left.
TEST(DemoMonkey, RandomPlayThroughTheMenuAndTheGardenFindsNothing) {
    const MonkeyChainResult result = MonkeyChain("long", {{26, kMonkeyFrames, 0}}).Run();
    ASSERT_EQ(result.fault, "");
    EXPECT_GE(GardenVisits(result.gardenPictures), 3) << "the script no longer returns to the garden";
}

TEST(DemoMonkey, RandomPlayGoingOnInANewStartAfterThePlayerLeftFindsNothing) {
    const MonkeyChainResult result = MonkeyChain("left", {{20, kMonkeyFrames, 0}}).Run();
    ASSERT_EQ(result.fault, "");
    ASSERT_EQ(result.programStarts, 2) << "the player left once";
    const std::vector<bool> beforeLeaving(result.gardenPictures.begin(),
                                          result.gardenPictures.begin() + result.programBegins[1]);
    EXPECT_GE(GardenVisits(beforeLeaving), 1) << "the player no longer leaves after a visit";
    EXPECT_GE(GardenVisits(result.gardenPictures, result.programBegins[1]), 1)
        << "the second start no longer goes to the garden";
}

TEST(DemoMonkey, RandomPlayOnWhatAKilledRunLeftFindsNothing) {
    const MonkeyChainResult result =
        MonkeyChain("killed", {{15, kMonkeyFrames, 785}, {100015, kMonkeyFramesAfterKill, 0}}).Run();
    ASSERT_EQ(result.fault, "");
    EXPECT_EQ(result.kills, 1);
    ASSERT_GE(result.programStarts, 2);
    const size_t afterKill = result.programBegins[1];
    ASSERT_GT(afterKill, 0u);
    EXPECT_TRUE(result.gardenPictures[afterKill - 1]) << "the last picture before the kill no longer shows the garden";
    EXPECT_GE(GardenVisits(result.gardenPictures, afterKill), 1) << "the start after the kill no longer reaches it";
}

// A chain over the rooms: up the ladder, the attic's tokens, their windows' close and skip, the
// door to the workshop, the table's window and the projector's cut scene in the garden. The seed is
// one of those run by hand that climbs to the attic and goes on through its door to the workshop
// (a picture every two seconds may miss a room on the way, so one room pictured is enough).
TEST(DemoMonkey, RandomPlayThroughTheRoomsAndTheirWindowsFindsNothing) {
    const MonkeyChainResult result =
        MonkeyChain("rooms", {{kMonkeyRoomsSeed, kMonkeyFrames, 0, MonkeyPlaces::kRooms}}).Run();
    ASSERT_EQ(result.fault, "");
    EXPECT_NE(result.roomPictures.find_first_of("AW"), std::string::npos) << "the script no longer climbs to the rooms";
}

// The chain of a seed over the map and the rooms: it begins in a room of kMonkeyMapLevels chosen by
// the seed; every third is killed at a frame of its own and followed by a start on the data it left.
MonkeyMapChain MapChainOf(uint64_t seed) {
    MonkeyMapChain chain;
    chain.level = kMonkeyMapLevels[seed % std::size(kMonkeyMapLevels)];
    chain.starts = {{seed, kMonkeyFrames, 0, MonkeyPlaces::kMap}};
    if (seed % 3 == 0) {
        chain.starts[0].killAt = MonkeyRandom(seed).Between(300, kMonkeyFrames - 100);
        chain.starts.push_back({seed + 100000, kMonkeyFramesAfterKill, 0, MonkeyPlaces::kMap});
    }
    return chain;
}

// Two chains over the map and the rooms: tokens and their windows, "World" while a window is open
// or closing, the map's places, Escape on the map; one from a saved game in the workshop, one from
// the kitchen that is killed and followed by a start on the data the kill left. Their seeds are
// among those run by hand that stopped on a sanitizer report on a program that freed the room's
// background while the scene still drew it (the first) or the room's game while the toolbar still
// held it (the second); here each shows the map at least once.
TEST(DemoMonkey, RandomPlayOverTheMapAndTheRoomsFindsNothing) {
    for (const uint64_t seed : kMonkeyMapSeeds) {
        SCOPED_TRACE(seed);
        const MonkeyMapChain chain = MapChainOf(seed);
        const MonkeyChainResult result =
            MonkeyChain("map" + std::to_string(seed), chain.starts).StartingIn(chain.level).Run();
        EXPECT_EQ(result.fault, "");
        EXPECT_EQ(result.kills, chain.starts.size() > 1 ? 1 : 0);
        EXPECT_GE(result.programStarts, static_cast<int>(chain.starts.size()));
        EXPECT_NE(result.roomPictures.find('M'), std::string::npos)
            << "the script no longer opens the map: " << result.roomPictures;
    }
}

// Long runs by hand: every seed of CORVANE_MONKEY_SEEDS (FIRST-LAST) makes a chain of one start;
// every third is killed at a frame of its own and followed by a start on the data it left.
TEST(DemoMonkey, SeedsFromTheEnvironment) {
    const char* range = std::getenv("CORVANE_MONKEY_SEEDS");
    if (!range) GTEST_SKIP() << "CORVANE_MONKEY_SEEDS=FIRST-LAST is not set";
    uint64_t first = 0, last = 0;
    ASSERT_EQ(std::sscanf(range, "%lu-%lu", &first, &last), 2) << range;
    std::vector<std::string> faults;
    int visits = 0, chains = 0;
    const bool overTheMap = std::getenv("CORVANE_MONKEY_MAP") != nullptr;
    for (uint64_t seed = first; seed <= last; ++seed) {
        const MonkeyPlaces places = std::getenv("CORVANE_MONKEY_ROOMS") ? MonkeyPlaces::kRooms : MonkeyPlaces::kMenuAndGarden;
        std::vector<MonkeyStart> starts = {{seed, kMonkeyFrames, 0, places}};
        if (seed % 3 == 0) {
            starts[0].killAt = MonkeyRandom(seed).Between(300, kMonkeyFrames - 100);
            starts.push_back({seed + 100000, kMonkeyFramesAfterKill, 0, places});
        }
        MonkeyChain monkey("seed" + std::to_string(seed), starts);
        if (overTheMap) {
            const MonkeyMapChain chain = MapChainOf(seed);
            monkey = MonkeyChain("seed" + std::to_string(seed), chain.starts);
            monkey.StartingIn(chain.level);
        }
        const MonkeyChainResult result = monkey.Run();
        ++chains;
        visits += GardenVisits(result.gardenPictures);
        std::cerr << "seed " << seed << ": " << (result.fault.empty() ? "nothing" : "FAULT") << ", "
                  << GardenVisits(result.gardenPictures) << " garden visits, rooms " << result.roomPictures << ", "
                  << result.programStarts << " starts, " << result.kills << " kills\n";
        if (!result.fault.empty()) faults.push_back(result.fault);
    }
    std::cerr << chains << " chains, " << visits << " garden visits, " << faults.size() << " faults\n";
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
