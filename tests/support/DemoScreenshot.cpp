#include "tests/support/DemoScreenshot.h"

#include "tests/support/ChildProgram.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// A desktop larger than the design: the window is the design's own size, at scale 1.
const std::string kDesktop = "1920x1080";

// Kept player data before an attempt of a run: the first attempt copies it aside, a later one (after
// the leak checker's tracer brought the first down) starts again from that copy.
void KeepOrRestorePlayerData(const std::string& home, const std::string& before, bool firstAttempt) {
    if (firstAttempt) {
        std::filesystem::remove_all(before);
        std::filesystem::copy(home, before, std::filesystem::copy_options::recursive);
    } else {
        std::filesystem::remove_all(home);
        std::filesystem::copy(before, home, std::filesystem::copy_options::recursive);
    }
}

// Under the build folder, not the system's temporary folder: the program's path lookups list each
// folder on the way, and a shared /tmp may hold tens of thousands of entries.
std::string DemoHomeFolder(const std::string& bin, const std::string& tag) {
    return bin + "/test-home/demo_" + tag + "_" + std::to_string(getpid());
}

// Runs the program for the last of `frames` and reads back the picture of each of them; only those
// frames are drawn unless `drawEveryFrame`. With `stderrText`, the run's standard error is handed
// back there. With `keptHome`, the run's folders are there and stay for the next run; otherwise
// they are made afresh and removed afterwards. With `mix`, the sound the run played is recorded
// (SDL's disk audio driver) and handed back. `screen` is the desktop size the window is fitted to;
// empty leaves the offscreen driver's own. `gameDir` is the game folder played (empty: the demo).
std::vector<DemoShot> RunDemoProgram(const std::string& tag, const std::vector<int>& frames,
                                     const std::vector<std::string>& extraArgs, std::string* stderrText = nullptr,
                                     bool drawEveryFrame = false, const std::string* keptHome = nullptr,
                                     std::vector<int16_t>* mix = nullptr, const ChildEnv& extraEnv = {},
                                     const std::string& screen = kDesktop, const std::string& gameDir = "") {
    std::vector<DemoShot> pictures(frames.size());
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir || frames.empty()) {
        ADD_FAILURE() << "CORVANE_BINARY_DIR is not set or no frame was asked for";
        return pictures;
    }
    const std::string bin = binaryDir;
    const std::string home = keptHome ? *keptHome : DemoHomeFolder(bin, tag);
    const std::string shotsFolder = keptHome ? home + "/shots_" + tag : home;
    const std::string program = bin + "/corvane";
    const int last = *std::max_element(frames.begin(), frames.end());
    std::vector<std::string> args = {program, "--game-dir", gameDir.empty() ? bin + "/demo/game" : gameDir, "--frames",
                                     std::to_string(last)};
    if (!screen.empty()) args.insert(args.end(), {"--screen", screen});
    // The software renderer's drawing is most of a run's time, and a test looks only at its pictures.
    if (!drawEveryFrame) args.push_back("--draw-kept-frames-only");
    // The last frame is the run's own screenshot, the others are taken as their frames end.
    std::vector<std::string> files;
    const std::string lastFile = shotsFolder + "/shot.png";
    args.insert(args.end(), {"--screenshot", lastFile});
    for (size_t i = 0; i < frames.size(); ++i) {
        files.push_back(frames[i] == last ? lastFile : shotsFolder + "/shot" + std::to_string(i) + ".png");
        if (frames[i] == last) continue;
        args.push_back("--screenshot-at");
        args.push_back(std::to_string(frames[i]) + ":" + files.back());
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    ChildEnv env = {{"XDG_STATE_HOME", home + "/state"},
                    {"XDG_DATA_HOME", home + "/data"},
                    {"XDG_RUNTIME_DIR", home + "/run"}};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    const std::string mixFile = shotsFolder + "/mix.raw";
    if (mix)
        env.insert(env.end(), {{"SDL_AUDIODRIVER", "disk"},
                               {"SDL_DISKAUDIOFILE", mixFile},
                               // about four times real time, not hundreds of megabytes
                               {"SDL_DISKAUDIODELAY", "5"}});
    // A run on kept player data that the leak checker's tracer brought down has already changed
    // that data: the next attempt starts again from a copy taken before the first.
    const std::string before = home + ".before";
    bool firstAttempt = true;
    const int status = RunChildProgram(args, env, shotsFolder + "/stderr.txt", [&] {
        if (keptHome) {
            std::filesystem::remove_all(shotsFolder);
            KeepOrRestorePlayerData(home, before, firstAttempt);
        } else {
            std::filesystem::remove_all(home);
        }
        firstAttempt = false;
        std::filesystem::create_directories(home + "/run");
        std::filesystem::create_directories(shotsFolder);
    }, stderrText);
    if (keptHome) std::filesystem::remove_all(before);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    for (size_t i = 0; i < frames.size(); ++i) pictures[i] = ReadDemoPicture(files[i]);
    if (mix) {
        std::ifstream in(mixFile, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        mix->resize(bytes.size() / 2);
        std::memcpy(mix->data(), bytes.data(), mix->size() * 2);
    }
    std::filesystem::remove_all(keptHome ? shotsFolder : home);
    return pictures;
}

// The arguments with the switch that leaves out the branding logos of a first start, and Enter
// pressed at frame 5, which keeps the offered name in the menu's first-start name question (a
// later run of the same player data has no question, and the menu lets the key pass).
std::vector<std::string> WithoutLogos(std::vector<std::string> args) {
    args.insert(args.begin(), {"--event", "5:key:13"});
    args.push_back("no_branding");
    return args;
}

}  // namespace

DemoShot ReadDemoPicture(const std::string& file) {
    DemoShot picture;
    int channels = 0;
    if (unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3)) {
        picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
        stbi_image_free(data);
    }
    return picture;
}

std::vector<std::string> DemoEvents(const std::vector<std::string>& presses) {
    std::vector<std::string> args;
    for (const std::string& press : presses) args.insert(args.end(), {"--event", press});
    return args;
}

DemoShot RunDemoScreenshot(const std::string& tag, int frames, const std::vector<std::string>& extraArgs,
                           std::string* stderrText) {
    return RunDemoProgram(tag, {frames}, WithoutLogos(extraArgs), stderrText)[0];
}

DemoShot RunDemoScreenshotDrawingEveryFrame(const std::string& tag, int frames,
                                           const std::vector<std::string>& extraArgs) {
    return RunDemoProgram(tag, {frames}, WithoutLogos(extraArgs), nullptr, true)[0];
}

DemoShot RunDemoScreenshotWithLogos(const std::string& tag, int frames, const std::vector<std::string>& extraArgs) {
    return RunDemoProgram(tag, {frames}, extraArgs)[0];
}

std::vector<DemoShot> RunDemoScreenshotsWithLogos(const std::string& tag, const std::vector<int>& frames,
                                                  const std::vector<std::string>& extraArgs) {
    return RunDemoProgram(tag, frames, extraArgs);
}

std::vector<DemoShot> RunDemoScreenshots(const std::string& tag, const std::vector<int>& frames,
                                         const std::vector<std::string>& extraArgs) {
    return RunDemoProgram(tag, frames, WithoutLogos(extraArgs));
}

std::vector<DemoShot> RunDemoScreenshotsOnScreen(const std::string& tag, const std::string& screen,
                                                 const std::vector<int>& frames,
                                                 const std::vector<std::string>& extraArgs) {
    return RunDemoProgram(tag, frames, WithoutLogos(extraArgs), nullptr, false, nullptr, nullptr, {}, screen);
}

DemoPlayerData::DemoPlayerData(const std::string& tag, const std::string& gameDir) : gameDir_(gameDir) {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return;
    folder_ = DemoHomeFolder(binaryDir, tag);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
}

DemoPlayerData::~DemoPlayerData() {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

std::string DemoProfileFolderOf(const std::string& home) {
    return home + "/data/Corvane Demo/Demo Works/demo_game/Profiles/Player";
}

std::string DemoPlayerData::ProfileFolder() const { return DemoProfileFolderOf(folder_); }

namespace {
std::string DemoFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

std::string DemoPlayerData::GameLog() const { return DemoFileBytes(folder_ + "/state/corvane/LogGame.txt"); }

std::string DemoPlayerData::EngineLog() const { return DemoFileBytes(folder_ + "/state/corvane/engine.log"); }

void DemoPlayerData::ExpectOnlyExport(const std::string& name, const std::string& source) const {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    ASSERT_NE(binaryDir, nullptr);
    const std::filesystem::path exports = std::filesystem::path(ProfileFolder()).parent_path().parent_path() / "Exports";
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(exports))
        written.push_back(std::filesystem::relative(entry.path(), exports).string());
    EXPECT_EQ(written, std::vector<std::string>{name});
    const std::string original = DemoFileBytes(std::filesystem::path(binaryDir) / "demo/game" / source);
    ASSERT_FALSE(original.empty()) << source;
    EXPECT_EQ(DemoFileBytes(exports / name), original);
}

std::vector<DemoShot> DemoPlayerData::Run(const std::string& tag, const std::vector<int>& frames,
                                          const std::vector<std::string>& extraArgs) {
    if (folder_.empty()) {
        ADD_FAILURE() << "CORVANE_BINARY_DIR is not set";
        return std::vector<DemoShot>(frames.size());
    }
    return RunDemoProgram(tag, frames, WithoutLogos(extraArgs), nullptr, false, &folder_, nullptr, {}, kDesktop, gameDir_);
}

std::vector<DemoShot> DemoPlayerData::RunWithLogos(const std::string& tag, const std::vector<int>& frames,
                                                   const std::vector<std::string>& extraArgs) {
    if (folder_.empty()) {
        ADD_FAILURE() << "CORVANE_BINARY_DIR is not set";
        return std::vector<DemoShot>(frames.size());
    }
    return RunDemoProgram(tag, frames, extraArgs, nullptr, false, &folder_, nullptr, {}, kDesktop, gameDir_);
}

std::vector<DemoShot> DemoPlayerData::RunHearing(const std::string& tag, const std::vector<int>& frames,
                                                 const std::vector<std::string>& extraArgs, std::vector<int16_t>* mix) {
    if (folder_.empty()) {
        ADD_FAILURE() << "CORVANE_BINARY_DIR is not set";
        return std::vector<DemoShot>(frames.size());
    }
    return RunDemoProgram(tag, frames, WithoutLogos(extraArgs), nullptr, false, &folder_, mix, {}, kDesktop, gameDir_);
}

int DemoPlayerData::RunUntilItEnds(const std::string& tag, int frameCap, const std::vector<std::string>& extraArgs) {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (folder_.empty() || !binaryDir) {
        ADD_FAILURE() << "CORVANE_BINARY_DIR is not set";
        return 0;
    }
    const std::string bin = binaryDir;
    std::vector<std::string> args = {bin + "/corvane", "--game-dir", gameDir_.empty() ? bin + "/demo/game" : gameDir_,
                                     "--frames", std::to_string(frameCap), "--draw-kept-frames-only"};
    const std::vector<std::string> rest = WithoutLogos(extraArgs);
    args.insert(args.end(), rest.begin(), rest.end());
    const ChildEnv env = {{"XDG_STATE_HOME", folder_ + "/state"},
                          {"XDG_DATA_HOME", folder_ + "/data"},
                          {"XDG_RUNTIME_DIR", folder_ + "/run"}};
    const std::string log = folder_ + "/state/corvane/engine.log";
    // A later attempt starts again from the player data as it was before the first.
    const std::string before = folder_ + ".before";
    bool firstAttempt = true;
    const int status = RunChildProgram(args, env, folder_ + "/stderr_" + tag + ".txt", [&] {
        KeepOrRestorePlayerData(folder_, before, firstAttempt);
        firstAttempt = false;
        std::filesystem::remove(log);
        std::filesystem::create_directories(folder_ + "/run");
    });
    std::filesystem::remove_all(before);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const std::string text = DemoFileBytes(log);
    const size_t at = text.rfind("Run: ");
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 5);
}

std::vector<DemoShot> RunDemoScreenshotsWithEnv(const std::string& tag, const std::vector<int>& frames,
                                                const std::vector<std::string>& extraArgs, const ChildEnv& extraEnv) {
    return RunDemoProgram(tag, frames, WithoutLogos(extraArgs), nullptr, false, nullptr, nullptr, extraEnv);
}

std::vector<DemoShot> RunDemoScreenshotsHearing(const std::string& tag, const std::vector<int>& frames,
                                                const std::vector<std::string>& extraArgs, std::vector<int16_t>* mix) {
    return RunDemoProgram(tag, frames, WithoutLogos(extraArgs), nullptr, false, nullptr, mix);
}

double MeanDifference(const DemoShot& a, const DemoShot& b, DemoRect r, int dy) {
    double sum = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            for (int c = 0; c < 3; ++c) sum += std::abs(a.At(x, y)[c] - b.At(x, y + dy)[c]);
    return sum / ((r.x1 - r.x0) * (r.y1 - r.y0) * 3);
}
