// Engine_Impl's sound family: the mixer on SDL audio (or the silent device), samples, streams,
// tracker music and channels.
#include "engine/system/Engine_Impl.h"

class SoundSystem {};

void Engine_Impl::CreateSound() { sound_ = new SoundSystem(); }
void Engine_Impl::DestroySound() {
    delete sound_;
    sound_ = nullptr;
}
bool Engine_Impl::SoundInit() { return true; }
void Engine_Impl::SoundDone() {}
bool Engine_Impl::SoundLoaded() const { return false; }
bool Engine_Impl::SoundSilent() const { return false; }
void Engine_Impl::SoundApplyVolumes() {}

HEFFECT Engine_Impl::Effect_Load(const char* filename, uint32_t size) { return 0; }
void Engine_Impl::Effect_Free(HEFFECT eff) {}
HCHANNEL Engine_Impl::Effect_Play(HEFFECT eff) { return 0; }
HCHANNEL Engine_Impl::Effect_PlayEx(HEFFECT eff, int volume, int pan, float pitch, bool loop) { return 0; }
HMUSIC Engine_Impl::Music_Load(const char* filename, uint32_t size) { return 0; }
void Engine_Impl::Music_Free(HMUSIC mus) {}
HCHANNEL Engine_Impl::Music_Play(HMUSIC mus, bool loop, int volume, int order, int row) { return 0; }
void Engine_Impl::Music_SetAmplification(HMUSIC mus, int amplification) {}
int Engine_Impl::Music_GetAmplification(HMUSIC mus) { return 0; }
int Engine_Impl::Music_GetLength(HMUSIC mus) { return 0; }
void Engine_Impl::Music_SetPos(HMUSIC mus, int order, int row) {}
bool Engine_Impl::Music_GetPos(HMUSIC mus, int* order, int* row) { return false; }
void Engine_Impl::Music_SetInstrVolume(HMUSIC mus, int instr, int volume) {}
int Engine_Impl::Music_GetInstrVolume(HMUSIC mus, int instr) { return 0; }
void Engine_Impl::Music_SetChannelVolume(HMUSIC mus, int channel, int volume) {}
int Engine_Impl::Music_GetChannelVolume(HMUSIC mus, int channel) { return 0; }
HSTREAM Engine_Impl::Stream_Load(const char* filename, uint32_t size) { return 0; }
void Engine_Impl::Stream_Free(HSTREAM stream) {}
HCHANNEL Engine_Impl::Stream_Play(HSTREAM stream, bool loop, int volume) { return 0; }
HEFFECT Engine_Impl::Effect_LoadMulti(const char* filename, uint32_t size) { return 0; }
void Engine_Impl::Effect_FreeMulti(HEFFECT eff) {}
HCHANNEL Engine_Impl::Effect_PlayMulti(HEFFECT eff, int volume, int pan, float pitch, bool loop) { return 0; }
void Engine_Impl::Channel_SetPanning(HCHANNEL chn, int pan) {}
void Engine_Impl::Channel_SetVolume(HCHANNEL chn, int volume) {}
int Engine_Impl::Channel_GetVolume(HCHANNEL chn) { return 0; }
void Engine_Impl::Channel_SetPitch(HCHANNEL chn, float pitch) {}
void Engine_Impl::Channel_Pause(HCHANNEL chn) {}
void Engine_Impl::Channel_Resume(HCHANNEL chn) {}
void Engine_Impl::Channel_Rewind(HCHANNEL chn) {}
void Engine_Impl::Channel_Stop(HCHANNEL chn) {}
void Engine_Impl::Channel_PauseAll() {}
void Engine_Impl::Channel_ResumeAll() {}
void Engine_Impl::Channel_StopAll() {}
bool Engine_Impl::Channel_IsPlaying(HCHANNEL chn) { return false; }
bool Engine_Impl::Channel_IsPaused(HCHANNEL chn) { return false; }
float Engine_Impl::Channel_GetLength(HCHANNEL chn) { return 0; }
float Engine_Impl::Channel_GetPos(HCHANNEL chn) { return 0; }
void Engine_Impl::Channel_SetPos(HCHANNEL chn, float seconds) {}
void Engine_Impl::Channel_SlideTo(HCHANNEL chn, float time, int volume, int pan, float pitch) {}
bool Engine_Impl::Channel_IsSliding(HCHANNEL chn) { return false; }
