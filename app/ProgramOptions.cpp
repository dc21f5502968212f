/*
 * Sorts the command line in one left-to-right pass: options with a value go through Apply into
 * their fields, and arguments that are no option are joined into the text left for the game. A bad
 * option does not stop the pass, so the caller must look at the error text before using the
 * result. In the numeric fields 0 stands for "not given" as well as "not a number", which is why
 * their values start at 1. Picture paths stay as typed until ResolvePicturePaths joins them to the
 * start folder.
 */
#include "app/ProgramOptions.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A whole decimal number in [1, max]; 0 when the text is anything else.
int PositiveNumber(const std::string& text, long max) {
    // Nine digits at most keep strtol in range even where long has 32 bits; a longer text is
    // refused even if it only has leading zeros.
    if (text.empty() || text.size() > 9) return 0;
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    long value = std::strtol(text.c_str(), nullptr, 10);
    return value >= 1 && value <= max ? static_cast<int>(value) : 0;
}

bool ParseSize(const std::string& text, int* width, int* height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = PositiveNumber(text.substr(0, x), 16384), h = PositiveNumber(text.substr(x + 1), 16384);
    // Both sides are checked before either is stored, so "1280x" or "12x34x56" leaves the size as
    // it was.
    if (!w || !h) return false;
    *width = w;
    *height = h;
    return true;
}

// Applies one option; false when its value is malformed.
bool Apply(ProgramOptions& options, const std::string& name, const std::string& value) {
    if (name == "--game-dir") {
        options.gameDir = value;
        return !value.empty();
    }
    if (name == "--frames") return (options.frames = PositiveNumber(value, 100000000)) != 0;
    if (name == "--kill-at") return (options.killAtFrame = PositiveNumber(value, 100000000)) != 0;
    if (name == "--screen") return ParseSize(value, &options.screenWidth, &options.screenHeight);
    if (name == "--event") {
        ScriptedEvent event;
        if (!ParseScriptedEvent(value, &event)) return false;
        options.events.push_back(event);
        return true;
    }
    if (name == "--screenshot-at") {
        // The first colon ends the frame number, so the file name may hold colons: "12:a:b.png" is
        // frame 12 and file "a:b.png".
        const size_t colon = value.find(':');
        FrameScreenshot shot;
        if (colon == std::string::npos || colon + 1 == value.size()) return false;
        shot.frame = PositiveNumber(value.substr(0, colon), 100000000);
        shot.file = value.substr(colon + 1);
        if (!shot.frame) return false;
        options.frameScreenshots.push_back(shot);
        return true;
    }
    // Only --screenshot gets this far, because the caller asks IsOption first; a name added there
    // needs its own branch above.
    options.screenshot = value;
    return !value.empty();
}

bool IsOption(const std::string& name) {
    return name == "--game-dir" || name == "--frames" || name == "--screen" || name == "--screenshot" ||
           name == "--screenshot-at" || name == "--event" || name == "--kill-at";
}

constexpr const char* kDrawKeptFramesOnly = "--draw-kept-frames-only";

}  // namespace

ProgramOptions ParseProgramOptions(const std::vector<std::string>& args) {
    ProgramOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        size_t eq = arg.find('=');
        std::string name = arg.substr(0, eq);
        if (name == kDrawKeptFramesOnly) {
            options.drawKeptFramesOnly = true;
            if (eq != std::string::npos && options.error.empty()) options.error = name + " takes no value";
            continue;
        }
        if (!IsOption(name)) {
            if (!options.commandLine.empty()) options.commandLine += ' ';
            options.commandLine += arg;
            continue;
        }
        std::string value;
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is consumed whatever it looks like: "--frames --screen" reports
            // "--screen" as a bad value for --frames.
            value = args[++i];
        } else {
            options.error = name + " needs a value";
            continue;
        }
        if (!Apply(options, name, value) && options.error.empty())
            options.error = "bad value for " + name + ": \"" + value + "\"";
    }
    // This waits for the end of the loop because --frames may come after the flag.
    if (options.drawKeptFramesOnly && !options.frames && options.error.empty())
        options.error = std::string(kDrawKeptFramesOnly) + " needs --frames";
    return options;
}

ProgramOptions ParseProgramOptions(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return ParseProgramOptions(args);
}

bool ResolvePicturePaths(ProgramOptions& options, const std::filesystem::path& startFolder) {
    // These point into options itself, so its picture list must not change size before the last
    // loop. The paths are all tested before one is altered.
    std::vector<std::string*> paths;
    if (!options.screenshot.empty()) paths.push_back(&options.screenshot);
    for (FrameScreenshot& shot : options.frameScreenshots) paths.push_back(&shot.file);
    for (const std::string* path : paths)
        if (std::filesystem::path(*path).is_relative() && startFolder.empty()) return false;
    for (std::string* path : paths)
        if (std::filesystem::path(*path).is_relative()) *path = (startFolder / *path).string();
    return true;
}
