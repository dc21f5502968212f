// The logs of the real program on the demo data, headless. A clean run (the menu, "Start", the three
// finds with the hint between them, "MainMenu", and leaving by the exit dialog) leaves no line that
// reads as a failure, so a real failure stands out; so do tours of every menu screen, every garden
// dialog and window, and every token of the attic and the workshop. Damaged copies of the demo folder leave exactly
// one line naming each damaged file (and, in a scene file, each damaged object).
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "tests/app/DemoAtticPaths.h"
#include "tests/app/DemoRoomTokens.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/DemoGardenWindowGames.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"
#include "tests/support/LogFailures.h"

namespace fs = std::filesystem;

namespace {

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// One run's outcome: its wait status, every line of every file in its logs folder (as
// "file: line"), and the pictures it was asked for.
struct DemoLogRun {
    int status = -1;
    std::vector<std::string> lines;
    std::string stderrText;
    std::vector<Picture> pictures;

    std::vector<std::string> Failures() const {
        std::vector<std::string> out;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(out), ReadsAsFailure);
        return out;
    }
    // The lines holding every one of the texts.
    std::vector<std::string> Naming(const std::vector<std::string>& texts) const {
        std::vector<std::string> out;
        for (const std::string& line : lines)
            if (std::all_of(texts.begin(), texts.end(),
                            [&](const std::string& t) { return line.find(t) != std::string::npos; }))
                out.push_back(line);
        return out;
    }
    std::string All() const {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }
};

// Far past the slowest run on a loaded machine: a run that hangs fails its test with what it wrote.
constexpr int kRunSecondsLimit = 420;

// A run of the program on a first start, on the demo game or on a copy of it that `damage` changes,
// for `frames` frames (without the branding logos), with the input events, a picture of each of
// `shots` (only those frames are drawn) and the further command-line switches.
DemoLogRun RunForLogs(const std::string& tag, int frames, const std::vector<std::string>& events,
                      const std::vector<int>& shots = {}, const std::function<void(const fs::path&)>& damage = {},
                      const std::vector<std::string>& switches = {}) {
    DemoLogRun run;
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) {
        ADD_FAILURE() << "CORVANE_BINARY_DIR is not set";
        return run;
    }
    const fs::path bin = binaryDir;
    // Under the build folder, not the system's temporary folder (see the screenshot helpers).
    const fs::path home = bin / "test-home" / ("demo_log_" + tag + "_" + std::to_string(getpid()));
    fs::path game = bin / "demo/game";
    std::vector<std::string> args = {(bin / "corvane").string(), "--frames", std::to_string(frames),
                                     "--screen", "1920x1080", "--draw-kept-frames-only", "no_branding",
                                     "--event", "5:key:13"};  // keeps the offered player name
    args.insert(args.end(), switches.begin(), switches.end());
    for (size_t i = 0; i < shots.size(); ++i) {
        args.push_back("--screenshot-at");
        args.push_back(std::to_string(shots[i]) + ":" + (home / ("shot" + std::to_string(i) + ".png")).string());
    }
    for (const std::string& event : events) {
        args.push_back("--event");
        args.push_back(event);
    }
    if (damage) game = home / "game";
    args.insert(args.begin() + 1, {"--game-dir", game.string()});
    const ChildEnv env = {{"XDG_STATE_HOME", (home / "state").string()},
                          {"XDG_DATA_HOME", (home / "data").string()},
                          {"XDG_RUNTIME_DIR", (home / "run").string()}};
    run.status = RunChildProgram(args, env, (home / "stderr.txt").string(), [&] {
        fs::remove_all(home);
        fs::create_directories(home / "run");
        if (!damage) return;
        fs::copy(bin / "demo/game", game, fs::copy_options::recursive);
        damage(game);
    }, &run.stderrText, kRunSecondsLimit);
    std::vector<fs::path> logs;
    for (const fs::directory_entry& entry : fs::directory_iterator(home / "state/corvane"))
        if (entry.is_regular_file()) logs.push_back(entry.path());
    std::sort(logs.begin(), logs.end());
    for (const fs::path& log : logs) {
        std::istringstream text(ReadWhole(log));
        for (std::string line; std::getline(text, line);)
            if (!line.empty()) run.lines.push_back(log.filename().string() + ": " + line);
    }
    for (size_t i = 0; i < shots.size(); ++i) {
        Picture picture;
        int channels = 0;
        const std::string file = (home / ("shot" + std::to_string(i) + ".png")).string();
        if (unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3)) {
            picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
            stbi_image_free(data);
        }
        run.pictures.push_back(std::move(picture));
    }
    fs::remove_all(home);
    return run;
}

// The frames a run went through, as its engine log says (0 when it says nothing).
int RanFrames(const DemoLogRun& run) {
    const std::vector<std::string> ran = run.Naming({"engine.log", "Run: "});
    return ran.size() == 1 ? std::atoi(ran[0].c_str() + ran[0].find("Run: ") + 5) : 0;
}

// Replaces the first `from` in the file by `to`.
void ReplaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadWhole(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Moves the declarations of texture "tex_<sprite>" and sprite "<sprite>" from one resource script
// to the end of another.
void MoveSpriteDeclaration(const fs::path& from, const fs::path& to, const std::string& sprite) {
    std::string text = ReadWhole(from);
    const size_t start = text.find("Texture tex_" + sprite + "\n");
    const size_t end = text.find("}\n", text.find("Sprite " + sprite + "\n", start));
    ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << sprite << " in " << from;
    const std::string block = text.substr(start, end + 2 - start);
    text.erase(start, block.size());
    std::ofstream(from, std::ios::binary | std::ios::trunc) << text;
    std::ofstream(to, std::ios::binary | std::ios::app) << "\n" << block;
}

void Overwrite(const fs::path& file, const std::string& text) {
    ASSERT_TRUE(fs::exists(file)) << file;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Deletes the file, or with `cut` keeps only its first half.
void DeleteOrCutInHalf(const fs::path& file, bool cut) {
    if (!cut) {
        fs::remove(file);
        return;
    }
    const std::string text = ReadWhole(file);
    Overwrite(file, text.substr(0, text.size() / 2));
}

const char* const kStart = "70:click:512,322";
const char* const kMenuButton = "84,724";
const char* const kMainMenuButton = "512,416";

TEST(DemoLog, ACleanRunLeavesNoLineThatReadsAsAFailure) {
    // The coin first (the tutorial's first step asks for it), the hint when the second step asks
    // for it and the shell; the garden's window games from frame 400, then the feather; the win
    // shows, then "Menu", "MainMenu", and Escape opens the exit dialog whose "Leave" ends the run
    // before its frame limit.
    const int d = 400 + kDemoGardenWindowGamesFrames;
    auto at = [d](int after, const std::string& what) { return std::to_string(d + after) + what; };
    std::vector<std::string> events = {kStart, "150:click:784,664", "250:click:957,174", "300:click:144,544"};
    for (const std::string& game : DemoGardenWindowGames(400))
        if (game != "--event") events.push_back(game);
    for (const std::string& event :
         {at(30, ":click:904,624"), at(210, std::string(":click:") + kMenuButton),
          at(250, std::string(":click:") + kMainMenuButton), at(410, ":key:27"), at(440, ":move:512,424"),
          at(450, ":click:512,424")})
        events.push_back(event);
    const DemoLogRun run = RunForLogs("clean", d + 610, events, {d + 170, d + 400});
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status << "\n" << run.All();

    // The run went where the events lead: the win picture once the last find's effect has ended, the main menu's
    // sky after "MainMenu", and an end by the exit dialog.
    ASSERT_EQ(run.pictures.size(), 2u);
    ASSERT_EQ(run.pictures[0].width, 1024);
    const unsigned char* win = run.pictures[0].At(420, 340);
    EXPECT_TRUE(win[0] > 200 && win[1] > 170 && win[2] < 130) << "the win picture";
    ASSERT_EQ(run.pictures[1].width, 1024);
    const unsigned char* sky = run.pictures[1].At(20, 10);
    EXPECT_GT(sky[2], sky[0] + 20) << "the main menu's sky";
    const std::vector<std::string> ran = run.Naming({"engine.log", "Run: "});
    ASSERT_EQ(ran.size(), 1u) << run.All();
    const int frames = std::atoi(ran[0].c_str() + ran[0].find("Run: ") + 5);
    EXPECT_GT(frames, d + 450);
    EXPECT_LT(frames, d + 610) << "the exit dialog ended the run";

    const std::vector<std::string> failures = run.Failures();
    std::string listed;
    for (const std::string& line : failures) listed += "  " + line + "\n";
    EXPECT_TRUE(failures.empty()) << "lines that read as failures:\n" << listed;
}

// A start that cannot go on (game parameters that cannot be read, a main menu whose scene script or
// layout is missing or damaged) ends before any screen with a status of failure and one line on
// standard error that names the file and the reason; the game log names the file too.
TEST(DemoLog, AStartThatCannotGoOnSaysWhyOnStandardErrorAndFails) {
    struct Case {
        const char* file;
        bool cut;            // cut in half, else deleted
        const char* reason;  // a word of the reason given
    };
    const std::vector<Case> cases = {
        {"Data/Game_Param.xml", true, "XML error"},
        {"Data/Game_Param.xml", false, "not found"},
        {"Data/Gui/Authorize/AuthorizeInterface.xml", false, "not found"},
        {"Data/Gui/Authorize/AuthorizeInterface.xml", true, "XML error"},
        {"Data/Scripts/Scenes/AuthorizeScene.res", false, "cannot be read"},
    };
    std::vector<std::future<DemoLogRun>> runs;
    for (size_t i = 0; i < cases.size(); ++i)
        runs.push_back(std::async(std::launch::async, [c = cases[i], i] {
            return RunForLogs("start" + std::to_string(i), 100, {kStart}, {},
                              [c](const fs::path& game) { DeleteOrCutInHalf(game / c.file, c.cut); });
        }));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const DemoLogRun run = runs[i].get();
        SCOPED_TRACE(std::string(c.file) + (c.cut ? " cut in half" : " deleted"));
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) != 0) << "status " << run.status;
        EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
        EXPECT_EQ(run.stderrText.rfind("corvane: the game cannot start: ", 0), 0u) << run.stderrText;
        EXPECT_NE(run.stderrText.find(c.file), std::string::npos) << run.stderrText;
        EXPECT_NE(run.stderrText.find(c.reason), std::string::npos) << run.stderrText;
        EXPECT_GE(run.Naming({"LogGame.txt: ", c.file}).size(), 1u) << run.All();
        EXPECT_EQ(RanFrames(run), 0) << "no frame ran\n" << run.All();
    }
}

// A damaged scene file (an object without a description, one of a kind nobody makes, a name given
// twice, a position that is no number) and an emitter file that does not parse: one line each,
// however often the emitter is made (the menu's decor, twice, and the lamp under the pointer).
// The tutorial's first step is skipped so that the pointer and "Menu" are heard.
TEST(DemoLog, DamagedSceneAndEmitterFilesAreNamedOnceEach) {
    const std::string scene = "data/Maps/garden/Subs/sub0/game0.xml";
    const DemoLogRun run = RunForLogs(
        "scene", 400,
        {kStart, "190:click:802,510", "210:move:324,444", "230:move:600,444", "250:move:324,444",
         std::string("270:click:") + kMenuButton, std::string("310:click:") + kMainMenuButton},
        {390}, [&](const fs::path& game) {
            ReplaceIn(game / scene, "<name>shell</name><position><x>120</x><y>520</y>",
                      "<name>shell</name><position><x>nan</x><y>inf</y>");
            ReplaceIn(game / scene, "<object><name>crank</name>",
                      "<object><name>ghost</name></object><object><name>statue</name><type>9</type></object>"
                      "<object><name>coin</name><position><x>60</x><y>60</y></position></object>"
                      "<object><name>crank</name>");
            Overwrite(game / "Data/Particles/sparkle.xml", "<emitters><emitter name=\"sparkle\"");
        });
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status << "\n" << run.All();
    EXPECT_EQ(run.Naming({"game0.xml"}).size(), 4u) << run.All();
    for (const char* object : {"\"shell\"", "\"ghost\"", "\"statue\"", "\"coin\""})
        EXPECT_EQ(run.Naming({"game0.xml", object}).size(), 1u) << object << "\n" << run.All();
    EXPECT_EQ(run.Naming({"sparkle.xml"}).size(), 1u) << run.All();
    ASSERT_EQ(run.pictures.size(), 1u);
    ASSERT_EQ(run.pictures[0].width, 1024);
    const unsigned char* sky = run.pictures[0].At(20, 10);
    EXPECT_GT(sky[2], sky[0] + 20) << "back in the main menu, its decor made again";
}

// A particle picture misspelt in an emitter file: in cheat mode ("cheats_on") the game log names
// the picture's path in the particle textures' folder for each frame that could not be loaded (the
// sparkle's type has four); without cheat mode it says nothing of it. The garden plays on in both.
TEST(DemoLog, AMisspeltParticlePictureIsNamedInCheatModeOnly) {
    const std::string line = "Can't create texture for particle in path: Data/Sprites/fx_textures/sparkel.png";
    for (const bool cheats : {false, true}) {
        const DemoLogRun run = RunForLogs(
            cheats ? "particle_cheats" : "particle", 220, {kStart, "190:click:802,510"}, {},
            [](const fs::path& game) { ReplaceIn(game / "Data/Particles/sparkle.xml", "sparkle.png", "sparkel.png"); },
            cheats ? std::vector<std::string>{"cheats_on"} : std::vector<std::string>{});
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status << "\n" << run.All();
        EXPECT_EQ(run.Naming({"LogGame.txt", line}).size(), cheats ? 4u : 0u) << cheats << "\n" << run.All();
        EXPECT_EQ(RanFrames(run), 220) << run.All();
    }
}

// A data author's mistakes in the garden's files, made all at once in a copy of the demo: a picture
// file misspelt in "Objects.res", a sprite declared in the location's "main.res" instead, a state's
// sprite and a state's sound left out or misspelt, a misspelt localisation token and background
// sprite, and a find-list entry naming no object. Each is one line in the game log naming the name,
// what it was looked up as and the file that names it (for the picture also the resource script and
// its line), and the garden plays on: the coin, clicked, is found.
TEST(DemoLog, MistakesInTheGardensFilesAreNamedWithTheFileThatMakesThemAndTheGameGoesOn) {
    const std::string garden = "data/Maps/garden/";
    const DemoLogRun run = RunForLogs(
        "garden_mistakes", 300, {kStart, "150:click:784,664", "190:click:802,510", "230:click:324,444"}, {140, 290},
        [&](const fs::path& game) {
            ReplaceIn(game / garden / "Objects.res", "garden/Textures/ring.png", "garden/Textures/rnig.png");
            MoveSpriteDeclaration(game / garden / "Objects.res", game / garden / "main.res", "spt_key");
            ReplaceIn(game / garden / "Objects/feather.xml", "<sprite>spt_feather</sprite>", "");
            ReplaceIn(game / garden / "Objects/lamp.xml", "<sound_fx>click</sound_fx>", "<sound_fx>clik</sound_fx>");
            ReplaceIn(game / garden / "Objects/shell.xml", "garden_shell_name", "garden_shel_name");
            ReplaceIn(game / garden / "main.xml", "<action>spt_garden_back</action>", "<action>spt_garden_bak</action>");
            ReplaceIn(game / garden / "main.xml", "feather#1</action>", "feather#1|ghost#1</action>");
        });
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status << "\n" << run.All();
    // The name, what it was looked up as, the files, and the word that says what is wrong.
    const std::vector<std::vector<std::string>> mistakes = {
        {"Sprite \"spt_ring\"", garden + "Objects/ring.xml", "\"" + garden + "Textures/rnig.png\"",
         garden + "Objects.res, line ", "not found"},
        {"Sprite \"spt_key\"", garden + "Objects/key.xml", garden + "Objects.res", "unknown"},
        {"Object \"feather\"", garden + "main.xml", "find list", garden + "Objects/feather.xml", "missing a sprite"},
        {"Sound \"clik\"", garden + "Objects/lamp.xml", "Data/Scripts/Sounds/SettingsSounds.xml", "unknown"},
        {"Localisation token \"garden_shel_name\"", garden + "Objects/shell.xml", "Localization.xml", "unknown"},
        {"Sprite \"spt_garden_bak\"", garden + "main.xml", garden + "main.res", "unknown"},
        {"Object \"ghost\"", garden + "main.xml", "find list", "unknown"},
    };
    for (std::vector<std::string> named : mistakes) {
        SCOPED_TRACE(named.front());
        named.push_back("LogGame.txt: ");
        EXPECT_EQ(run.Naming(named).size(), 1u) << run.All();
    }
    ASSERT_EQ(run.pictures.size(), 2u);
    ASSERT_EQ(run.pictures[1].width, 1024);
    const auto golden = [](const unsigned char* p) { return p[0] > 200 && p[1] > 170 && p[2] < 110; };
    EXPECT_TRUE(golden(run.pictures[0].At(784, 664))) << "the coin before the click";
    EXPECT_FALSE(golden(run.pictures[1].At(784, 664))) << "the coin found";
}

// A run that starts in `room` (a saved game puts the player there, "Play" at frame 70 enters it) on
// a copy of the demo folder that `damage` changes, with the events and pictures asked for; the
// lines of its game and engine logs as RunForLogs gives them. A run that does not end with status 0
// fails the test.
DemoLogRun RunRoomForLogs(const std::string& tag, const std::string& room, const std::vector<int>& shots,
                          const std::vector<std::string>& presses, const std::function<void(const fs::path&)>& damage) {
    DemoLogRun run;
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) {
        ADD_FAILURE() << "CORVANE_BINARY_DIR is not set";
        return run;
    }
    DemoPlayerData player("log_room_" + tag);
    WriteDemoSavedGame(player, room);
    const fs::path copy = fs::path(player.ProfileFolder()).parent_path().parent_path() / ("game_" + tag);
    fs::remove_all(copy);
    fs::copy(fs::path(binaryDir) / "demo/game", copy, fs::copy_options::recursive);
    damage(copy);
    std::vector<std::string> args = DemoEvents(presses);
    args.insert(args.begin(), {"--game-dir", copy.string()});
    for (const DemoShot& shot : player.Run(tag, shots, args)) run.pictures.push_back({shot.width, shot.height, shot.rgb});
    run.status = 0;
    for (const auto& [log, text] : {std::pair{"LogGame.txt", player.GameLog()}, std::pair{"engine.log", player.EngineLog()}}) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) run.lines.push_back(std::string(log) + ": " + line);
    }
    fs::remove_all(copy);
    return run;
}

// A room's resource script emptied, cut in its middle, or replaced by a file of another kind: one
// line names the script and the reason (in the game log as in the engine log), one line each names
// what the room then lacks with the file that names it, and the room goes on: its door still leads
// to the next room, whose own back shows.
TEST(DemoLog, AnEmptiedCutOrForeignResourceScriptIsNamedWithItsReasonAndTheRoomGoesOn) {
    struct Case {
        const char* room;
        const char* next;
        const char* script;  // from the game folder
        const char* damage;  // "empty", "cut" or "xml"
        std::vector<std::string> presses;
        std::vector<std::vector<std::string>> named;  // texts of the lines expected, one each
    };
    const std::vector<Case> cases = {
        {"tower", "greenhouse", "data/Maps/tower/main.res", "empty", {"240:click:200,285"},
         {{"Resource script data/Maps/tower/main.res is empty"},
          {"Sprite \"spt_tower_back\" named in data/Maps/tower/main.xml", "data/Maps/tower/main.res"}}},
        // Token 8's game reads its sprites from its own script; its window closes again before the door.
        {"kitchen", "study", "data/Maps/kitchen/memory.res", "empty",
         {"190:click:680,584", "290:click:716,166", "440:click:200,285"},
         {{"Resource script data/Maps/kitchen/memory.res is empty"},
          {"Sprite \"spt_memory_back\" named in data/Maps/kitchen/Subs/sub0/game8.xml",
           "data/Maps/kitchen/memory.res"}}},
        {"library", "cellar", "data/Maps/library/main.res", "cut", {"240:click:200,285"},
         {{"data/Maps/library/main.res, line ", "'<EOF>'"}}},
        {"cellar", "tower", "data/Maps/cellar/main.res", "xml", {"240:click:200,285"},
         {{"Resource script data/Maps/cellar/main.res declares nothing", "not a resource script", "<Location_Desc>"}}},
    };
    std::vector<std::future<DemoLogRun>> runs;
    for (const Case& c : cases)
        runs.push_back(std::async(std::launch::async, [&c] {
            std::vector<std::string> presses = {"70:click:512,322"};
            presses.insert(presses.end(), c.presses.begin(), c.presses.end());
            const int doorFrame = std::stoi(c.presses.back());
            return RunRoomForLogs(std::string("script_") + c.room, c.room, {doorFrame + 140}, presses,
                                  [&c](const fs::path& game) {
                                      const fs::path file = game / c.script;
                                      const std::string kind = c.damage;
                                      if (kind == "empty")
                                          Overwrite(file, "");
                                      else if (kind == "cut")
                                          DeleteOrCutInHalf(file, true);
                                      else
                                          Overwrite(file, ReadWhole(game / "data/Maps" / c.room / "main.xml"));
                                  });
        }));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const DemoLogRun run = runs[i].get();
        SCOPED_TRACE(std::string(c.script) + " " + c.damage);
        for (std::vector<std::string> named : c.named) {
            named.push_back("LogGame.txt: ");
            EXPECT_EQ(run.Naming(named).size(), 1u) << named.front() << "\n" << run.All();
        }
        EXPECT_GE(run.Naming({"engine.log: ", c.script}).size(), 1u) << "the engine log names the script too\n" << run.All();
        ASSERT_EQ(run.pictures.size(), 1u);
        ASSERT_EQ(run.pictures[0].width, 1024);
        const DemoShot shot{run.pictures[0].width, run.pictures[0].height, run.pictures[0].rgb};
        const DemoShot back = ReadDemoPicture(std::string(std::getenv("CORVANE_BINARY_DIR")) + "/demo/game/data/Maps/" +
                                              c.next + "/Textures/" + c.next + "_back.png");
        ASSERT_EQ(back.width, 1024);
        EXPECT_LT(MeanDifference(shot, back, {150, 20, 600, 360}), 2.0) << "the door led on to the " << c.next;
    }
}


// Escape, the exit question's "Leave": the main menu ends the run from there.
std::vector<std::string> LeaveFromTheMenu(int frame) {
    return {std::to_string(frame) + ":key:27", std::to_string(frame + 30) + ":move:512,424",
            std::to_string(frame + 40) + ":click:512,424"};
}

// What a picture of the menu or the garden shows: the extras open (the first wallpaper's sun), the
// in-game menu open (its dark panel), the notepad open (its cream page), the garden's grass.
bool ExtrasOpen(const Picture& p) {
    const unsigned char* sun = p.At(652, 230);
    return sun[0] > 200 && sun[1] > 170 && sun[2] * 2 < sun[0];
}
bool InGameMenuOpen(const Picture& p) {
    const unsigned char* panel = p.At(380, 300);
    return panel[0] < 70 && panel[1] < 50 && panel[2] < 80 && panel[2] > panel[1];
}
bool NotepadOpen(const Picture& p) {
    const unsigned char* page = p.At(500, 300);
    return page[0] > 210 && page[1] > 200 && page[2] > 170;
}
bool GardenGrass(const Picture& p) {
    const unsigned char* grass = p.At(500, 300);
    return grass[1] > grass[0] + 40 && grass[1] > grass[2] + 40;
}

// Every screen and dialog of the main menu and of the garden with its layout file deleted, and again
// cut in half: a click on its button opens nothing, one line names the file, and the menu or the
// location stays exactly as usable as before the click. In the menu, "Extra" opens the extras after
// each failed screen (after a failed gallery the extras themselves close and open again); with the
// extras' own layout damaged, "Extra" answers twice with nothing and "Start" still reaches the
// garden. In the garden, "Menu" opens the in-game menu after each failed dialog, and "MainMenu", then
// "Start" come back to the garden; with the in-game menu's own layout damaged, "Notes" still opens.
// The layouts are damaged in two groups, so that the check after each failed click uses a working one.
TEST(DemoLog, AScreenWithADamagedLayoutStaysClosedAndTheMenuAndTheLocationStayUsable) {
    struct Screen {
        const char* layout;
        std::vector<std::string> open;  // frame offsets and inputs, "+N:kind:args"
    };
    // A check after a failed click: the input, and what the picture after it shows.
    struct Check {
        std::vector<std::string> input;
        int shotAfter;
        bool (*shows)(const Picture&);
        const char* what;
    };
    struct Group {
        const char* tag;
        std::vector<Screen> menu, location;
        Check menuCheck, locationCheck;
        int menuSpacing, locationSpacing;
        bool extrasDamaged, inGameMenuDamaged;
    };
    const Check extras{{"+40:click:648,482"}, 160, ExtrasOpen, "the extras open"};
    const Check inGameMenu{{"+40:click:84,724"}, 100, InGameMenuOpen, "the in-game menu opens"};
    const Check none{{}, 0, nullptr, ""};
    const std::vector<Group> groups = {
        {"menu_screens",
         {{"Data/Gui/Achievements/Screen.xml", {"+0:click:376,522"}},
          {"Data/Gui/MoreGames/MoreGames.xml", {"+0:click:376,482"}},
          {"Data/Gui/Authorize/SettingDialog.xml", {"+0:click:512,406"}},
          {"Data/Gui/Authorize/ProfileDialog.xml", {"+0:click:512,448"}},
          {"Data/Gui/Authorize/ExitDialog.xml", {"+0:click:648,522", "+20:key:27"}},
          // The gallery and the album open from the extras: after either fails the extras close by
          // "Close" and open again.
          {"Data/Gui/Extras/Gallery.xml", {"+0:click:648,482", "+80:click:363,527", "+110:click:512,628"}},
          {"Data/Gui/Dialogs/Collection_Dialog/Album.xml", {"+0:click:648,482", "+80:click:660,628", "+110:click:512,628"}}},
         {{"Data/Gui/Hiding/MenuDialog.xml", {"+0:click:84,724"}}},
         extras,
         {{"+40:click:88,54"}, 100, NotepadOpen, "the notepad opens"},
         300,
         160,
         false,
         true},
        {"location_dialogs",
         {{"Data/Gui/Extras/Extras.xml", {"+0:click:648,482", "+80:click:648,482"}}},
         {{"Data/Gui/Hiding/Notepad.xml", {"+0:click:88,54"}},
          {"Data/Gui/Hiding/TaskDialog.xml", {"+0:click:88,90"}},
          {"Data/Gui/Hiding/StrategyGuide.xml", {"+0:click:88,126"}},
          {"Data/Gui/Hiding/MapLevels.xml", {"+0:click:957,294"}},
          {"Data/Gui/Dialogs/Laboratory/Laboratory.xml", {"+0:click:84,668"}},
          {"Data/Gui/Dialogs/Collection_Info/Info.xml", {"+0:click:216,668"}},
          // The lamp's ladybird opens the pets' screen from the top bar.
          {"Data/Gui/Dialogs/Pets_Dialog/Pets.xml", {"+0:click:324,444", "+50:click:602,48"}}},
         none,
         inGameMenu,
         200,
         200,
         true,
         false},
    };
    struct Run {
        const Group* group;
        bool cut;
        std::vector<std::string> events;
        std::vector<int> shots;
        std::vector<const char*> expected;  // what each picture shows, in order
        std::vector<bool (*)(const Picture&)> checks;
    };
    const auto at = [](int frame, const std::string& input) {
        const size_t colon = input.find(':');
        return std::to_string(frame + std::stoi(input.substr(1, colon - 1))) + input.substr(colon);
    };
    std::vector<Run> plans;
    for (const Group& group : groups)
        for (bool cut : {false, true}) {
            Run run{&group, cut, {}, {}, {}, {}};
            const auto shoot = [&](int frame, bool (*shows)(const Picture&), const char* what) {
                run.shots.push_back(frame);
                run.checks.push_back(shows);
                run.expected.push_back(what);
            };
            int frame = 20;
            for (const Screen& screen : group.menu) {
                for (const std::string& input : screen.open) run.events.push_back(at(frame, input));
                const int after = frame + 120;
                if (group.menuCheck.shows) {
                    for (const std::string& input : group.menuCheck.input) run.events.push_back(at(after, input));
                    shoot(after + group.menuCheck.shotAfter, group.menuCheck.shows, group.menuCheck.what);
                    run.events.push_back(at(after + group.menuCheck.shotAfter + 10, "+0:key:27"));
                }
                frame += group.menuSpacing;
            }
            // "Start", the tutorial's "Skip": the garden.
            run.events.push_back(at(frame, "+0:click:512,322"));
            run.events.push_back(at(frame, "+120:click:802,510"));
            shoot(frame + 110, GardenGrass, "\"Start\" reaches the garden");
            frame += 160;
            for (const Screen& screen : group.location) {
                for (const std::string& input : screen.open) run.events.push_back(at(frame, input));
                const int after = frame + 60;
                for (const std::string& input : group.locationCheck.input) run.events.push_back(at(after, input));
                shoot(after + group.locationCheck.shotAfter, group.locationCheck.shows, group.locationCheck.what);
                // "Resume" closes the in-game menu; the notepad closes by its "OK".
                run.events.push_back(at(after + group.locationCheck.shotAfter + 10,
                                        group.inGameMenuDamaged ? "+0:click:740,172" : "+0:click:512,346"));
                frame += group.locationSpacing;
            }
            if (!group.inGameMenuDamaged) {
                // "Menu", "MainMenu", a click that closes the menu's notice of the wallpaper the lit lamp
                // opened, "Start": the garden again.
                run.events.push_back(at(frame, "+0:click:84,724"));
                run.events.push_back(at(frame, "+40:click:512,416"));
                run.events.push_back(at(frame, "+170:click:512,150"));
                run.events.push_back(at(frame, "+200:click:512,322"));
                shoot(frame + 310, GardenGrass, "\"Start\" reaches the garden again");
                frame += 320;
            }
            plans.push_back(std::move(run));
        }
    std::vector<std::future<DemoLogRun>> runs;
    for (size_t i = 0; i < plans.size(); ++i) {
        const Run& plan = plans[i];
        runs.push_back(std::async(std::launch::async, [&plan, i] {
            return RunForLogs("layouts" + std::to_string(i), plan.shots.back() + 10, plan.events, plan.shots,
                              [&plan](const fs::path& game) {
                                  for (const auto* screens : {&plan.group->menu, &plan.group->location})
                                      for (const Screen& screen : *screens)
                                          DeleteOrCutInHalf(game / screen.layout, plan.cut);
                              });
        }));
    }
    for (size_t i = 0; i < plans.size(); ++i) {
        const Run& plan = plans[i];
        const DemoLogRun run = runs[i].get();
        SCOPED_TRACE(std::string(plan.group->tag) + (plan.cut ? ", cut in half" : ", deleted"));
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status << "\n" << run.All();
        for (const auto* screens : {&plan.group->menu, &plan.group->location})
            for (const Screen& screen : *screens)
                EXPECT_EQ(run.Naming({screen.layout}).size(), 1u) << screen.layout << "\n" << run.All();
        ASSERT_EQ(run.pictures.size(), plan.shots.size());
        for (size_t shot = 0; shot < plan.shots.size(); ++shot) {
            ASSERT_EQ(run.pictures[shot].width, 1024) << "frame " << plan.shots[shot];
            EXPECT_TRUE(plan.checks[shot](run.pictures[shot])) << plan.expected[shot] << " (frame " << plan.shots[shot] << ")";
        }
    }
}

// The failure-like lines of a run, one to a line, for a test's message.
std::string Listed(const std::vector<std::string>& lines) {
    std::string listed;
    for (const std::string& line : lines) listed += "  " + line + "\n";
    return listed;
}

// The attic's twelve tokens each solved in turn on a first start, then the attic's door to the
// workshop and its token solved there (what each token's moves are: DemoAtticPaths).
std::vector<std::string> RoomsTour(int* endFrame) {
    std::vector<std::string> events = AtticFirstStart();
    int frame = kAtticFirstTokenFrame;
    for (const AtticToken& token : AtticTokens()) {
        events.push_back(AtticTokenClick(frame, token.token));
        AddAtticMoves(events, frame, token.solve);
        frame = AtticLastMove(frame, token.solve) + token.settle + 20;
    }
    // The door (160, 200, 80 x 170); the workshop's token 1, its left holder, then its right one.
    events.push_back(std::to_string(frame) + ":click:200,285");
    frame += 200;
    events.push_back(AtticTokenClick(frame, 1));
    events.push_back(std::to_string(frame + 110) + ":click:336,436");
    events.push_back(std::to_string(frame + 170) + ":click:456,436");
    *endFrame = frame + 500;
    return events;
}

// Tours of every screen and every token, each a run of its own; none leaves a line that reads as a
// failure. The menu's screens (extras, achievements, other games, settings, players) each open and
// close by Escape before the exit question ends the run; the garden's notes, tasks, guide and map
// open and close, the lamp's ladybird opens the pets screen, the table's match-3 window opens and
// closes, the projector's cut scene is skipped, and "MainMenu" leads to the exit question; every
// attic token is solved and the workshop's too; and a start left with the movie-stops window open
// (its own movie halted) saves on the way out.
TEST(DemoLog, ToursOfEveryScreenAndEveryTokenLeaveNoLineThatReadsAsAFailure) {
    struct Tour {
        const char* tag;
        std::vector<std::string> events;
        int frames;
        bool endsByExit;
    };
    int roomsEnd = 0;
    std::vector<std::string> rooms = RoomsTour(&roomsEnd);
    std::vector<std::string> movieOpen = AtticFirstStart();
    movieOpen.push_back(AtticTokenClick(kAtticFirstTokenFrame, 2));
    const std::vector<Tour> tours = {
        {"menu_screens",
         {"20:click:648,482", "100:key:27", "160:click:376,522", "240:key:27", "300:click:376,482", "380:key:27",
          "440:click:512,406", "520:key:27", "580:click:512,448", "660:key:27", "720:key:27", "750:move:512,424",
          "760:click:512,424"},
         900, true},
        {"garden_dialogs",
         {kStart, "190:click:802,510", "220:click:88,54", "280:click:740,172", "320:click:88,90",
          "380:click:602,114", "420:click:88,126", "480:click:684,570", "520:click:957,294", "600:key:27",
          "640:click:324,444", "700:click:602,48", "780:key:27", "820:click:832,144", "1000:click:716,166",
          "1060:click:728,258", "1130:click:948,30", std::string("1200:click:") + kMenuButton,
          std::string("1240:click:") + kMainMenuButton, "1390:click:512,150", "1420:key:27", "1450:move:512,424",
          "1460:click:512,424"},
         1600, true},
        {"rooms", rooms, roomsEnd, false},
        {"movie_open", movieOpen, kAtticFirstTokenFrame + 200, false},
    };
    constexpr size_t kAtOnce = 3;
    for (size_t first = 0; first < tours.size(); first += kAtOnce) {
        std::vector<std::future<DemoLogRun>> runs;
        for (size_t i = first; i < std::min(tours.size(), first + kAtOnce); ++i) {
            const Tour& tour = tours[i];
            std::vector<int> shots;
            if (!tour.endsByExit) shots.push_back(tour.frames - 10);
            runs.push_back(std::async(std::launch::async, [&tour, shots] {
                return RunForLogs(std::string("tour_") + tour.tag, tour.frames, tour.events, shots);
            }));
        }
        for (size_t i = first; i < first + runs.size(); ++i) {
            const Tour& tour = tours[i];
            const DemoLogRun run = runs[i - first].get();
            SCOPED_TRACE(tour.tag);
            EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status << "\n" << run.All();
            EXPECT_TRUE(run.Failures().empty()) << "lines that read as failures:\n" << Listed(run.Failures());
            if (tour.endsByExit) {
                EXPECT_LT(RanFrames(run), tour.frames) << "the exit question ended the run\n" << run.All();
                continue;
            }
            ASSERT_EQ(run.pictures.size(), 1u);
            ASSERT_EQ(run.pictures[0].width, 1024);
            const unsigned char* wall = run.pictures[0].At(500, 100);
            if (std::string(tour.tag) == "rooms")
                EXPECT_GT(wall[2], wall[0] + 15) << "the tour reached the workshop's blue-grey wall";
        }
    }
}

// Every room after the attic on a first start in it: each token of its shelf opened (its game read,
// set up and given its empty saved state for the first time) and its window closed again, room by
// room a few at a time. None leaves a line that reads as a failure in the game log or the engine
// log (the attic and the workshop's first token are played through above).
TEST(DemoLog, EveryRoomsTokensOpenedForTheFirstTimeLeaveNoLineThatReadsAsAFailure) {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    ASSERT_NE(binaryDir, nullptr);
    const fs::path demo = fs::path(binaryDir) / "demo/game";
    const std::vector<std::string> rooms = {"workshop",    "library", "cellar", "tower",     "greenhouse",
                                            "observatory", "kitchen", "study",  "boathouse", "vault"};
    constexpr size_t kAtOnce = 3;
    for (size_t first = 0; first < rooms.size(); first += kAtOnce) {
        std::vector<std::future<std::vector<std::string>>> runs;
        for (size_t i = first; i < std::min(rooms.size(), first + kAtOnce); ++i)
            runs.push_back(std::async(std::launch::async, [&demo, room = rooms[i]] {
                const std::vector<int> tokens = RoomTokens(demo, room);
                EXPECT_FALSE(tokens.empty()) << "the tokens of " << room;
                DemoPlayerData player("first_open_" + room);
                WriteDemoSavedGame(player, room);
                int frames = 0;
                const std::vector<std::string> tour = RoomTokenTour(tokens, 160, &frames);
                const std::vector<DemoShot> shots = player.Run("first_open_" + room, {frames - 5}, tour);
                EXPECT_TRUE(shots.size() == 1 && shots[0].width == 1024) << room << ": the run reached its last frame";
                std::vector<std::string> failures;
                for (const auto& [log, text] : {std::pair{"LogGame.txt", player.GameLog()},
                                                std::pair{"engine.log", player.EngineLog()}}) {
                    std::istringstream lines(text);
                    for (std::string line; std::getline(lines, line);)
                        if (ReadsAsFailure(line)) failures.push_back(room + ", " + log + ": " + line);
                }
                return failures;
            }));
        for (auto& run : runs) {
            const std::vector<std::string> failures = run.get();
            std::string listed;
            for (const std::string& line : failures) listed += "  " + line + "\n";
            EXPECT_TRUE(failures.empty()) << "lines that read as failures:\n" << listed;
        }
    }
}

// Escape belongs to the screen on top: while the achievements screen fades in it asks nothing
// under it (the screen's "Close" then leads back to a menu whose exit question works), and with the
// extras open it closes them.
TEST(DemoLog, EscapeNeverOpensTheExitQuestionUnderAScreen) {
    struct Case {
        const char* tag;
        std::vector<std::string> events;
    };
    std::vector<Case> cases = {
        {"achievements", {"100:click:376,522", "110:key:27", "200:click:512,372"}},
        {"extras", {"20:click:648,482", "150:key:27", "170:click:512,628"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.tag);
        for (const std::string& e : LeaveFromTheMenu(260)) c.events.push_back(e);
        const DemoLogRun run = RunForLogs(std::string("escape_") + c.tag, 500, c.events);
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status << "\n" << run.All();
        const int frames = RanFrames(run);
        EXPECT_GT(frames, 300);
        EXPECT_LT(frames, 500) << "the exit question ended the run\n" << run.All();
    }
}

// Media misspelt where a data author names them: an object state's click movie, the movie a
// state's message asks the cut scene to play, and the notepad's opening animation in the game
// parameters. Each is one line in the game log naming it and the file that names it (and the list
// that lacks a movie); neither click shows a movie, and the garden plays on: the coin, clicked
// after them, is found, and "Notes" opens the notepad.
TEST(DemoLog, AMisspeltMovieOrAnimationIsNamedWithTheFileThatNamesItAndTheGameGoesOn) {
    const std::string objects = "data/Maps/garden/Objects/";
    const DemoLogRun run = RunForLogs(
        "media_names", 420,
        {kStart, "190:click:802,510", "220:click:700,170", "240:click:700,170", "260:click:728,258",
         "300:click:784,664", "340:click:88,54"},
        {250, 410}, [&](const fs::path& game) {
            ReplaceIn(game / objects / "film_screen.xml", "<click_anim>garden_clip<", "<click_anim>garden_clpi<");
            ReplaceIn(game / objects / "projector.xml", "<str1>garden_film<", "<str1>garden_flim<");
            ReplaceIn(game / "Data/Game_Param.xml", ">notepad_open<", ">notepad_opne<");
        });
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status << "\n" << run.All();
    EXPECT_EQ(RanFrames(run), 420) << run.All();
    const std::string movies = "the movie list Data/Scripts/Objects/Tarvex_Movie/Declared.xml";
    const std::vector<std::vector<std::string>> mistakes = {
        {"Movie \"garden_clpi\" named in " + objects + "film_screen.xml", movies, "unknown"},
        {"Movie \"garden_flim\" named in " + objects + "projector.xml", movies, "unknown"},
        {"Animation \"notepad_opne\" named in Data/Game_Param.xml", "unknown"},
    };
    for (const std::vector<std::string>& named : mistakes) {
        SCOPED_TRACE(named.front());
        EXPECT_EQ(run.Naming({"LogGame.txt: ", named.front().substr(0, named.front().find(" named"))}).size(), 1u)
            << run.All();
        std::vector<std::string> texts = named;
        texts.push_back("LogGame.txt: ");
        EXPECT_EQ(run.Naming(texts).size(), 1u) << run.All();
    }
    ASSERT_EQ(run.pictures.size(), 2u);
    ASSERT_EQ(run.pictures[1].width, 1024);
    const auto golden = [](const unsigned char* p) { return p[0] > 200 && p[1] > 170 && p[2] < 110; };
    EXPECT_TRUE(golden(run.pictures[0].At(784, 664))) << "the coin before its click";
    EXPECT_FALSE(golden(run.pictures[1].At(784, 664))) << "the coin found";
    EXPECT_TRUE(NotepadOpen(run.pictures[1])) << "the notepad open";
}

// A level misspelt in the level list: "Start" finds no such location, one line names the level and
// the list that names it, and the player is back in the main menu, whose exit question still ends
// the run.
TEST(DemoLog, AMisspeltLevelIsNamedWithTheLevelListAndStartComesBackToTheMenu) {
    std::vector<std::string> events = {kStart};
    for (const std::string& e : LeaveFromTheMenu(300)) events.push_back(e);
    const DemoLogRun run = RunForLogs("level_name", 500, events, {280}, [](const fs::path& game) {
        ReplaceIn(game / "Data/Scripts/Game/Maps.xml", "<name>garden</name>", "<name>gardn</name>");
    });
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status << "\n" << run.All();
    EXPECT_EQ(run.Naming({"LogGame.txt: ", "location gardn named in Data/Scripts/Game/Maps.xml"}).size(), 1u)
        << run.All();
    ASSERT_EQ(run.pictures.size(), 1u);
    ASSERT_EQ(run.pictures[0].width, 1024);
    const unsigned char* sky = run.pictures[0].At(20, 10);
    EXPECT_GT(sky[2], sky[0] + 20) << "back in the main menu";
    EXPECT_LT(RanFrames(run), 500) << "the exit question ended the run\n" << run.All();
}

}  // namespace
