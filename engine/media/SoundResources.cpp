#include "engine/media/SoundResources.h"

#include "engine/system/Engine.h"

HEFFECT MakeEffectResource(Engine& engine, const char* filename) { return engine.Effect_Load(filename); }
void FreeEffectResource(Engine& engine, HEFFECT effect) {
    if (effect) engine.Effect_Free(effect);
}

HMUSIC MakeMusicResource(Engine& engine, const char* filename, int amplification) {
    HMUSIC music = engine.Music_Load(filename);
    if (music && amplification >= 0) engine.Music_SetAmplification(music, amplification);
    return music;
}
void FreeMusicResource(Engine& engine, HMUSIC music) {
    if (music) engine.Music_Free(music);
}

HSTREAM MakeStreamResource(Engine& engine, const char* filename) { return engine.Stream_Load(filename); }
void FreeStreamResource(Engine& engine, HSTREAM stream) {
    if (stream) engine.Stream_Free(stream);
}
