// The program's own platform options, taken out of the command line before the game's switches
// ("log_adv", "novfs", ...) are searched in what is left by substring.
//   --game-dir DIR     change into DIR before anything is read
//   --frames N         stop in the normal order after N frames; the clock steps 1/60 s per frame
//   --screen WxH       the desktop size the window is fitted to
//   --screenshot FILE  the last frame as a PNG at window size
//   --screenshot-at FRAME:FILE  frame FRAME (1 = the first) as a PNG at window size, repeatable; the
//                      picture a run of --frames FRAME would leave, so one run serves several
//   --event EVENT       scripted input, repeatable: FRAME:move:X,Y, FRAME:click:X,Y, FRAME:key:CODE
//   --kill-at FRAME    the process kills itself (SIGKILL) as frame FRAME starts, leaving the player
//                      data as a kill from outside would (tests of a start after a killed run)
//   --draw-kept-frames-only  with --frames: only the frames a screenshot option keeps are drawn; every
//                      other frame runs in full, but what it draws on the screen leaves no pixels
//                      (a faster headless run; the game's own reads of the screen see no picture then)
// A relative screenshot FILE is taken from the folder the program was started in.
// Each but the last also takes the form --name=value; the last takes no value.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/ScriptedEvents.h"

// A picture of one frame asked for on the command line (--screenshot-at FRAME:FILE).
struct FrameScreenshot {
    int frame = 0;  // 1 = the first
    std::string file;
};

struct ProgramOptions {
    std::string gameDir;
    int frames = 0;  // 0 = run until closed
    int screenWidth = 0, screenHeight = 0;  // 0 = the display's own
    std::string screenshot;
    std::vector<FrameScreenshot> frameScreenshots;
    std::vector<ScriptedEvent> events;
    bool drawKeptFramesOnly = false;
    int killAtFrame = 0;  // 0 = never
    std::string commandLine;  // the remaining arguments joined by single spaces
    std::string error;        // empty when every option was well formed
};

// Splits argv (without argv[0]); a malformed or incomplete option sets `error` and is dropped.
ProgramOptions ParseProgramOptions(const std::vector<std::string>& args);
ProgramOptions ParseProgramOptions(int argc, char** argv);

// Makes the relative picture paths absolute against `startFolder`, the folder the program was
// started in: the program changes into the game folder before it writes any picture. False (and
// nothing changed) when a path is relative and `startFolder` is empty (the start folder is unknown).
bool ResolvePicturePaths(ProgramOptions& options, const std::filesystem::path& startFolder);
