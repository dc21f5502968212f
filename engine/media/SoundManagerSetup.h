// The program's wiring of its SoundManager: the engine becomes the sound device, the hooks are
// installed and the sound settings read (the start routine's sound step). The shell then calls
// GetSoundManager().Update every frame, PauseAll/ResumeAll on focus changes, and
// StopSoundManager at the stop.
#pragma once
#include "engine/media/SoundHost.h"

class Engine;

void StartSoundManager(Engine* engine, SoundHost host = DefaultSoundHost());
void StopSoundManager();
