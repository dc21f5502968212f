/*
 * Forwards the sound manager's device calls to the engine one to one. With a null engine the
 * commands do nothing and the queries give a neutral answer: handle 0, false, or -1 for a volume,
 * length or position.
 */
#include "engine/media/SoundEngineDevice.h"

#include "engine/system/Engine.h"

HEFFECT EngineSoundDevice::Effect_LoadMulti(const char* filename, uint32_t size) {
    // SoundManager reads the handle 0 as a sample that is not loaded, so it tries again at the
    // next play of that name.
    return engine_ ? engine_->Effect_LoadMulti(filename, size) : 0;
}
void EngineSoundDevice::Effect_FreeMulti(HEFFECT eff) {
    if (engine_) engine_->Effect_FreeMulti(eff);
}
HCHANNEL EngineSoundDevice::Effect_PlayMulti(HEFFECT eff, bool loop, int volume, bool onlyNew) {
    return engine_ ? engine_->Effect_PlayMulti(eff, loop, volume, onlyNew) : 0;
}
void EngineSoundDevice::Channel_SetVolume(HCHANNEL chn, int volume) {
    if (engine_) engine_->Channel_SetVolume(chn, volume);
}
int EngineSoundDevice::Channel_GetVolume(HCHANNEL chn) { return engine_ ? engine_->Channel_GetVolume(chn) : -1; }
void EngineSoundDevice::Channel_Pause(HCHANNEL chn) {
    if (engine_) engine_->Channel_Pause(chn);
}
void EngineSoundDevice::Channel_Resume(HCHANNEL chn) {
    if (engine_) engine_->Channel_Resume(chn);
}
void EngineSoundDevice::Channel_Stop(HCHANNEL chn) {
    if (engine_) engine_->Channel_Stop(chn);
}
bool EngineSoundDevice::Channel_IsPlaying(HCHANNEL chn) { return engine_ && engine_->Channel_IsPlaying(chn); }
bool EngineSoundDevice::Channel_IsPaused(HCHANNEL chn) { return engine_ && engine_->Channel_IsPaused(chn); }
// The -1 counts as an unknown length in SoundManager::GetChannelProgress, which then returns -1 as
// well instead of dividing by it.
float EngineSoundDevice::Channel_GetLength(HCHANNEL chn) { return engine_ ? engine_->Channel_GetLength(chn) : -1.0f; }
float EngineSoundDevice::Channel_GetPos(HCHANNEL chn) { return engine_ ? engine_->Channel_GetPos(chn) : -1.0f; }
void EngineSoundDevice::Channel_SetPos(HCHANNEL chn, float seconds) {
    if (engine_) engine_->Channel_SetPos(chn, seconds);
}
