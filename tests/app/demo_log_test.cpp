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
#include <string>
#include <vector>

#include "tests/app/DemoAtticPaths.h"
#include "tests/support/ChildProgram.h"

namespace fs = std::filesystem;

namespace {

// A line "reads as a failure" when it holds one of these, without regard to case. The list is
// wide on purpose: a line that only informs says what is (or is not) there without these words,
// and a line the list catches in a clean run is either a real failure or noise to be mended.
const char* const kFailureWords[] = {
    "fail",        "error",      "not found",     "missing",    "can't",      "cannot",       "could not",
    "couldn't",    "unable",     "damaged",       "refused",    "unknown",    "invalid",      "neither",
    "corrupt",     "broken",     "bad ",          "wrong",      "too large",  "too many",     "no such",
    "denied",      "warning",    "not a ",        "not placed", "not written", "not read",    "does not",
    "unreadable",  "ignored",    "lost",          "nothing",    "skipped",    "exceed",       "overflow",
    "out of range", "outside",   "leaves the game folder"};

bool ReadsAsFailure(const std::string& line) {
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::any_of(std::begin(kFailureWords), std::end(kFailureWords),
                       [&](const char* word) { return lower.find(word) != std::string::npos; });
}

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
    std::vector<Picture> pictures;

    std::vector<std::string> Failures() const {
        std::vector<std::string> out;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(out), ReadsAsFailure);
        return out;
    }
    // The lines holding every one of the texts.
    std::vector<std::string> Naming(std::initializer_list<std::string> texts) const {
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

// A run of the program on a first start, on the demo game or on a copy of it that `damage` changes,
// for `frames` frames (without the branding logos), with the input events and a picture of each of
// `shots` (only those frames are drawn).
DemoLogRun RunForLogs(const std::string& tag, int frames, const std::vector<std::string>& events,
                      const std::vector<int>& shots = {}, const std::function<void(const fs::path&)>& damage = {}) {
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
    });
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

// Replaces the first `from` in the file by `to`.
void ReplaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadWhole(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

void Overwrite(const fs::path& file, const std::string& text) {
    ASSERT_TRUE(fs::exists(file)) << file;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

const char* const kStart = "70:click:512,322";
const char* const kMenuButton = "84,724";
const char* const kMainMenuButton = "512,416";

TEST(DemoLog, ACleanRunLeavesNoLineThatReadsAsAFailure) {
    // The coin first (the tutorial's first step asks for it), the hint when the second step asks
    // for it, the shell and the feather; the win shows, then "Menu", "MainMenu", and Escape opens
    // the exit dialog whose "Leave" ends the run before its frame limit.
    const std::vector<std::string> events = {kStart,
                                             "150:click:784,664",
                                             "250:click:957,174",
                                             "300:click:144,544",
                                             "320:click:904,624",
                                             std::string("500:click:") + kMenuButton,
                                             std::string("540:click:") + kMainMenuButton,
                                             "700:key:27",
                                             "730:move:512,424",
                                             "740:click:512,424"};
    const DemoLogRun run = RunForLogs("clean", 900, events, {460, 690});
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;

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
    EXPECT_GT(frames, 740);
    EXPECT_LT(frames, 900) << "the exit dialog ended the run";

    const std::vector<std::string> failures = run.Failures();
    std::string listed;
    for (const std::string& line : failures) listed += "  " + line + "\n";
    EXPECT_TRUE(failures.empty()) << "lines that read as failures:\n" << listed;
}

// Unreadable game parameters: their own line names the file once (the window size they lacked and
// the debug overlay's second reading say nothing more). Without a default player name nothing is
// offered: the menu's name question holds the menu (Enter keeps it open), so "Start" is not reached.
TEST(DemoLog, UnreadableGameParametersAreNamedOnceAndTheMenuWaitsForAName) {
    const DemoLogRun run = RunForLogs("params", 160, {kStart, "120:click:512,322"}, {}, [](const fs::path& game) {
        Overwrite(game / "Data/Game_Param.xml", "<Game_Params>\n<default_window_width>1024</default_window");
    });
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
    EXPECT_EQ(run.Naming({"Game_Param.xml"}).size(), 1u) << run.All();
    EXPECT_EQ(run.Naming({"\"Play\" starts nothing"}).size(), 0u) << run.All();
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
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
    EXPECT_EQ(run.Naming({"game0.xml"}).size(), 4u) << run.All();
    for (const char* object : {"\"shell\"", "\"ghost\"", "\"statue\"", "\"coin\""})
        EXPECT_EQ(run.Naming({"game0.xml", object}).size(), 1u) << object << "\n" << run.All();
    EXPECT_EQ(run.Naming({"sparkle.xml"}).size(), 1u) << run.All();
    ASSERT_EQ(run.pictures.size(), 1u);
    ASSERT_EQ(run.pictures[0].width, 1024);
    const unsigned char* sky = run.pictures[0].At(20, 10);
    EXPECT_GT(sky[2], sky[0] + 20) << "back in the main menu, its decor made again";
}

// The frames a run went through, as its engine log says (0 when it says nothing).
int RanFrames(const DemoLogRun& run) {
    const std::vector<std::string> ran = run.Naming({"engine.log", "Run: "});
    return ran.size() == 1 ? std::atoi(ran[0].c_str() + ran[0].find("Run: ") + 5) : 0;
}

// Escape, the exit question's "Leave": the main menu ends the run from there.
std::vector<std::string> LeaveFromTheMenu(int frame) {
    return {std::to_string(frame) + ":key:27", std::to_string(frame + 30) + ":move:512,424",
            std::to_string(frame + 40) + ":click:512,424"};
}

// A screen or dialog whose layout file is missing or cut in half does not open; one line names
// the file, however often the layouts naming it are read; and the menu, or the location, stays
// usable: the in-game menu's "MainMenu" (opened by Escape) reaches the main menu, whose exit
// question ends the run long before its frame limit. (A deleted "Pets.xml" is read as the pets'
// data file "pets.xml", file names being matched without regard to case: a layout without its
// root element.)
TEST(DemoLog, AScreenWithADamagedLayoutStaysClosedAndTheMenuStaysUsable) {
    struct Screen {
        const char* layout;
        std::vector<std::string> open;
        bool inGame;
    };
    const std::vector<std::string> garden = {kStart, "190:click:802,510"};
    const auto inGarden = [&](std::initializer_list<std::string> more) {
        std::vector<std::string> events = garden;
        events.insert(events.end(), more);
        return events;
    };
    const std::vector<Screen> screens = {
        {"Data/Gui/Extras/Extras.xml", {"20:click:648,482"}, false},
        {"Data/Gui/Extras/Gallery.xml", {"20:click:648,482", "100:click:363,527", "130:key:27"}, false},
        {"Data/Gui/Achievements/Screen.xml", {"20:click:376,522"}, false},
        {"Data/Gui/MoreGames/MoreGames.xml", {"20:click:376,482"}, false},
        {"Data/Gui/Authorize/SettingDialog.xml", {"20:click:512,406"}, false},
        {"Data/Gui/Dialogs/Pets_Dialog/Pets.xml", inGarden({"210:click:324,444", "260:click:602,48"}), true},
        {"Data/Gui/Hiding/TaskDialog.xml", inGarden({"220:click:88,90"}), true},
        {"Data/Gui/Hiding/Notepad.xml", inGarden({"220:click:88,54"}), true},
        {"Data/Gui/Hiding/StrategyGuide.xml", inGarden({"220:click:88,126"}), true},
    };
    struct Case {
        const Screen* screen;
        bool cut;
    };
    std::vector<Case> cases;
    for (const Screen& screen : screens)
        for (bool cut : {false, true}) cases.push_back({&screen, cut});
    // A few runs at a time: each is a whole program under the sanitizers.
    constexpr size_t kAtOnce = 3;
    for (size_t first = 0; first < cases.size(); first += kAtOnce) {
        std::vector<std::future<DemoLogRun>> runs;
        for (size_t i = first; i < std::min(cases.size(), first + kAtOnce); ++i) {
            const Case c = cases[i];
            std::vector<std::string> events = c.screen->open;
            const int cap = c.screen->inGame ? 800 : 400;
            if (c.screen->inGame) {
                // A click closes the menu's notice of the wallpaper the lit lamp opened.
                events.insert(events.end(),
                              {"300:key:27", std::string("340:click:") + kMainMenuButton, "470:click:512,150"});
                for (const std::string& e : LeaveFromTheMenu(500)) events.push_back(e);
            } else {
                for (const std::string& e : LeaveFromTheMenu(200)) events.push_back(e);
            }
            const std::string tag = "layout" + std::to_string(i);
            runs.push_back(std::async(std::launch::async, [c, events, cap, tag] {
                return RunForLogs(tag, cap, events, {}, [c](const fs::path& game) {
                    const fs::path file = game / c.screen->layout;
                    if (!c.cut) {
                        fs::remove(file);
                        return;
                    }
                    const std::string text = ReadWhole(file);
                    Overwrite(file, text.substr(0, text.size() / 2));
                });
            }));
        }
        for (size_t i = first; i < first + runs.size(); ++i) {
            const Case& c = cases[i];
            const DemoLogRun run = runs[i - first].get();
            SCOPED_TRACE(std::string(c.screen->layout) + (c.cut ? " cut in half" : " deleted"));
            EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
            EXPECT_EQ(run.Naming({c.screen->layout}).size(), 1u) << run.All();
            const int frames = RanFrames(run);
            EXPECT_GT(frames, c.screen->inGame ? 540 : 240);
            EXPECT_LT(frames, c.screen->inGame ? 800 : 400) << "the exit question ended the run\n" << run.All();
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
          "440:click:512,406", "520:key:27", "580:click:376,562", "660:key:27", "720:key:27", "750:move:512,424",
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
            EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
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
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
        const int frames = RanFrames(run);
        EXPECT_GT(frames, 300);
        EXPECT_LT(frames, 500) << "the exit question ended the run\n" << run.All();
    }
}

}  // namespace
