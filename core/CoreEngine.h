// The engine interface the object model draws, times and randomises through. The program sets
// it at start-up (tests set a recording engine); null means nothing is drawn and the frame time is 0.
#pragma once

class Engine;

void SetCoreEngine(Engine* engine);
Engine* GetCoreEngine();
// Engine timer 0's delta in seconds, 0 without an engine.
float CoreFrameTime();
