// A small stand-in application until the full start-up exists: opens a 1024 x 768 window, runs the
// frame loop with a frame counter and a screen clear, and closes in the normal order.
#pragma once
#include "engine/shell/ProgramOptions.h"

// The program's run; the value is the process exit status (0 also when a copy was already running).
int RunInterimApp(const ProgramOptions& options);
