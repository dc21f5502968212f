// The program's own platform options, taken out of the command line before the game's switches
// ("log_adv", "novfs", ...) are searched in what is left by substring.
//   --game-dir DIR     change into DIR before anything is read
//   --frames N         stop in the normal order after N frames; the clock steps 1/60 s per frame
//   --screen WxH       the desktop size the window is fitted to
//   --screenshot FILE  the last frame as a PNG at window size
//   --event EVENT       scripted input, repeatable: FRAME:move:X,Y, FRAME:click:X,Y, FRAME:key:CODE
// Each also takes the form --name=value.
#pragma once
#include <string>
#include <vector>

#include "engine/shell/ScriptedEvents.h"

struct ProgramOptions {
    std::string gameDir;
    int frames = 0;  // 0 = run until closed
    int screenWidth = 0, screenHeight = 0;  // 0 = the display's own
    std::string screenshot;
    std::vector<ScriptedEvent> events;
    std::string commandLine;  // the remaining arguments joined by single spaces
    std::string error;        // empty when every option was well formed
};

// Splits argv (without argv[0]); a malformed or incomplete option sets `error` and is dropped.
ProgramOptions ParseProgramOptions(const std::vector<std::string>& args);
ProgramOptions ParseProgramOptions(int argc, char** argv);
