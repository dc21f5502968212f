#include "engine/media/SoundResources.h"

#include "engine/files/DataPath.h"
#include "engine/system/Engine.h"

// Sound resources name their files in resource scripts: each name is checked against the game
// folder before the sound system opens it.
HEFFECT MakeEffectResource(Engine& engine, const char* filename) {
    if (!filename || !AdmitDataPath(filename, "Sound file")) return 0;
    return engine.Effect_Load(filename);
}
void FreeEffectResource(Engine& engine, HEFFECT effect) {
    if (effect) engine.Effect_Free(effect);
}

HMUSIC MakeMusicResource(Engine& engine, const char* filename, int amplification) {
    if (!filename || !AdmitDataPath(filename, "Music file")) return 0;
    HMUSIC music = engine.Music_Load(filename);
    if (music && amplification >= 0) engine.Music_SetAmplification(music, amplification);
    return music;
}
void FreeMusicResource(Engine& engine, HMUSIC music) {
    if (music) engine.Music_Free(music);
}

HSTREAM MakeStreamResource(Engine& engine, const char* filename) {
    if (!filename || !AdmitDataPath(filename, "Stream file")) return 0;
    return engine.Stream_Load(filename);
}
void FreeStreamResource(Engine& engine, HSTREAM stream) {
    if (stream) engine.Stream_Free(stream);
}
