// The real program on the generated demo game, run headless in a child process with its own
// player, state and runtime folders, and the screenshot of its last frame read back as RGB.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct DemoShot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// A rectangle of a picture, corners (x0, y0) included and (x1, y1) left out.
struct DemoRect {
    int x0, y0, x1, y1;
};

// The mean difference of the colour channels of two pictures over a rectangle of the first, the
// second's rectangle moved down by dy.
double MeanDifference(const DemoShot& a, const DemoShot& b, DemoRect r, int dy = 0);

// Runs the program for that many frames on a 1920x1080 desktop with the extra arguments; a run
// that does not end with status 0 fails the test. An empty picture when no screenshot was saved.
// Only the frames pictured are drawn (--draw-kept-frames-only); the others run in full.
// The menu opens at once: the branding logos of a first start are switched off, and Enter at
// frame 5 answers the menu's first-start name question with the offered "Player". With
// `stderrText`, the program's standard error is handed back there.
DemoShot RunDemoScreenshot(const std::string& tag, int frames, const std::vector<std::string>& extraArgs = {},
                           std::string* stderrText = nullptr);
// The same with every frame drawn on the way.
DemoShot RunDemoScreenshotDrawingEveryFrame(const std::string& tag, int frames,
                                           const std::vector<std::string>& extraArgs = {});
// The same with the branding logos shown first.
DemoShot RunDemoScreenshotWithLogos(const std::string& tag, int frames, const std::vector<std::string>& extraArgs = {});
// The pictures of several frames of one run with the branding logos shown first.
std::vector<DemoShot> RunDemoScreenshotsWithLogos(const std::string& tag, const std::vector<int>& frames,
                                                  const std::vector<std::string>& extraArgs = {});
// One run (without the logos) up to the last of `frames`, giving the picture of each of those
// frames in their order: each is the picture a run of that many frames leaves, since input
// scripted for later frames cannot change an earlier one. A run of a few hundred frames is slow in
// the sanitizer build, so pictures of one input script share a run.
std::vector<DemoShot> RunDemoScreenshots(const std::string& tag, const std::vector<int>& frames,
                                         const std::vector<std::string>& extraArgs = {});
// The same on a desktop of `screen` ("800x600"; empty: the offscreen driver's own, as the README's
// run command has it), to which the window is fitted: smaller than the design, the window is
// drawn at a scale below 1, while the events stay in design coordinates.
std::vector<DemoShot> RunDemoScreenshotsOnScreen(const std::string& tag, const std::string& screen,
                                                 const std::vector<int>& frames,
                                                 const std::vector<std::string>& extraArgs = {});
// The same, with the sound of the run recorded: its mix as 16-bit stereo samples at 44100 Hz, left
// and right interleaved (SDL's disk audio driver, which runs the mix at about four times real
// time, so its length does not follow the frames).
// The same, with more variables in the program's environment.
std::vector<DemoShot> RunDemoScreenshotsWithEnv(const std::string& tag, const std::vector<int>& frames,
                                                const std::vector<std::string>& extraArgs,
                                                const std::vector<std::pair<std::string, std::string>>& extraEnv);
std::vector<DemoShot> RunDemoScreenshotsHearing(const std::string& tag, const std::vector<int>& frames,
                                                const std::vector<std::string>& extraArgs, std::vector<int16_t>* mix);

// A PNG picture as RGB; empty when it cannot be read.
DemoShot ReadDemoPicture(const std::string& file);

// The program's "--event" arguments for these presses ("frame:kind:args"), in order.
std::vector<std::string> DemoEvents(const std::vector<std::string>& presses);

// The folder of the demo's first profile ("Player") in the player data of a run whose
// XDG_DATA_HOME is `home` + "/data".
std::string DemoProfileFolderOf(const std::string& home);

// Player data kept from one run of the program to the next, as a player's home keeps it: every run
// made through one instance uses the same player, state and runtime folders, which go with the
// instance. Runs leave out the logos, as RunDemoScreenshots does. They play `gameDir` (empty: the
// generated demo).
class DemoPlayerData {
public:
    explicit DemoPlayerData(const std::string& tag, const std::string& gameDir = "");
    ~DemoPlayerData();
    DemoPlayerData(const DemoPlayerData&) = delete;
    DemoPlayerData& operator=(const DemoPlayerData&) = delete;

    // One run, as RunDemoScreenshots; the tag names the run's pictures.
    std::vector<DemoShot> Run(const std::string& tag, const std::vector<int>& frames,
                              const std::vector<std::string>& extraArgs = {});
    // The same, with the branding logos of a first start and no key pressed for the first-start
    // name question: the arguments are the program's as given.
    std::vector<DemoShot> RunWithLogos(const std::string& tag, const std::vector<int>& frames,
                                       const std::vector<std::string>& extraArgs);
    // The same, with the sound of the run recorded as RunDemoScreenshotsHearing records it.
    std::vector<DemoShot> RunHearing(const std::string& tag, const std::vector<int>& frames,
                                     const std::vector<std::string>& extraArgs, std::vector<int16_t>* mix);
    // One run that the player ends (the exit dialog's button and the like) before `frameCap`
    // frames, drawing no picture; a run that does not end with status 0 fails the test. The frames
    // it ran, as its engine log says (0 when the log says nothing).
    int RunUntilItEnds(const std::string& tag, int frameCap, const std::vector<std::string>& extraArgs);
    // The folder of the demo's first profile ("Player"): its saved game is "Player.save".
    std::string ProfileFolder() const;
    // What the runs so far wrote to the game log ("LogGame.txt"), and what the last run wrote to
    // the engine log ("engine.log", which each run starts anew).
    std::string GameLog() const;
    std::string EngineLog() const;
    // Checks that the player's "Exports" folder holds `name` and nothing else, with the bytes of
    // `source`, a file of the demo's game folder.
    void ExpectOnlyExport(const std::string& name, const std::string& source) const;

private:
    std::string folder_;
    std::string gameDir_;
};
