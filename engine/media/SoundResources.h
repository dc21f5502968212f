// The sound kinds of resource scripts (effects, music, streams): how the ResourceManager makes
// and frees each one through the engine. A resource keeps the handle these answer (0 = failed;
// on the silent device the dummy handle 1).
#pragma once
#include "engine/system/EngineTypes.h"

class Engine;

HEFFECT MakeEffectResource(Engine& engine, const char* filename);
void FreeEffectResource(Engine& engine, HEFFECT effect);
HMUSIC MakeMusicResource(Engine& engine, const char* filename, int amplification);  // amplification < 0 keeps
void FreeMusicResource(Engine& engine, HMUSIC music);
HSTREAM MakeStreamResource(Engine& engine, const char* filename);
void FreeStreamResource(Engine& engine, HSTREAM stream);
