// The program's run: start-up, the start routine that opens the window and runs the frame loop, and
// the stop routine; plus the six engine callbacks registered at start-up.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/ProgramOptions.h"
#include "app/ScriptedEvents.h"

// The platform's run options (the command line's --frames, --screen and --screenshot).
struct RunOptions {
    int frames = 0;                         // stop in the normal order after this many frames; 0 = never
    int screenWidth = 0, screenHeight = 0;  // the desktop size the window is fitted to; 0 = the display's
    std::string screenshot;                 // the last frame as a PNG; empty = none
    std::vector<ScriptedEvent> events;      // scripted input queued at the start of its frame
    std::vector<FrameScreenshot> frameScreenshots;  // pictures of given frames, saved as each ends
    bool drawKeptFramesOnly = false;  // with frames: only the frames whose picture is kept are drawn
    // Called at the start of every frame (1 = the first) after the run's own scripted input, on the
    // main thread (benchmarks that time whole frames of the real program).
    std::function<void(uint32_t frame)> frameStartHook;
    int killAtFrame = 0;  // the process kills itself (SIGKILL) as this frame starts; 0 = never
};

// Runs start-up, start and stop in order with the given command line; answers start-up's result
// (0 went on, -1 ended early because another copy was running).
int RunApplication(const std::string& command_line, const RunOptions& options = {});

// The process exit status of the last run: 0, or 1 when the window could not be opened or the
// requested screenshot could not be written.
int ApplicationExitStatus();

int InitApplication(const std::string& command_line);
void StartApplication();
void ShutdownApplication();

bool FrameFunc();
bool RenderFunc();
bool FocusLostFunc();
bool FocusGainFunc();
bool GfxLostFunc();
bool GfxRestoreFunc();

// The window size chosen from the current profile, handed to the engine.
void ApplyDisplayMode();
// Moves the window (size and stacking kept) so that the desktop's panel does not cover it. The panel
// is what the display's usable area leaves out of the whole display; with none, nothing moves.
void KeepWindowClearOfTaskbar();
// Recomputes the layout of the design on the window and sets the engine's view transform.
void ComputeScreenLayout();
// The engine's mouse position in design units, and back.
void GetGameMousePos(float* x, float* y);
// A position in the window's pixels in design units, as GetGameMousePos maps the mouse.
void WindowToGamePos(float* x, float* y);
void SetGameMousePos(float* x, float* y, bool store_only);

// The hardware cursor number for the software-cursor helper's kind (and the direction angle for kind 5).
int HardwareCursorForKind(int kind, float angle);
