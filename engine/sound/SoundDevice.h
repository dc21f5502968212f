// The engine's sound operations that the SoundManager plays through. The engine's own sound
// family implements it; tests hand the SoundManager a SoundSystem without output or a fake.
#pragma once
#include <cstdint>

#include "engine/system/EngineTypes.h"

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // A sample with up to 10 simultaneous playbacks, read by name (size 0) or from data.
    virtual HEFFECT Effect_LoadMulti(const char* filename, uint32_t size = 0) = 0;
    virtual void Effect_FreeMulti(HEFFECT eff) = 0;
    // A playback of the sample from the start; 0 when all its playbacks are busy.
    virtual HCHANNEL Effect_PlayMulti(HEFFECT eff, bool loop, int volume, bool onlyNew) = 0;
    virtual void Channel_SetVolume(HCHANNEL chn, int volume) = 0;
    virtual int Channel_GetVolume(HCHANNEL chn) = 0;
    virtual void Channel_Pause(HCHANNEL chn) = 0;
    virtual void Channel_Resume(HCHANNEL chn) = 0;
    virtual void Channel_Stop(HCHANNEL chn) = 0;
    virtual bool Channel_IsPlaying(HCHANNEL chn) = 0;
    virtual bool Channel_IsPaused(HCHANNEL chn) = 0;
    virtual float Channel_GetLength(HCHANNEL chn) = 0;
    virtual float Channel_GetPos(HCHANNEL chn) = 0;
    virtual void Channel_SetPos(HCHANNEL chn, float seconds) = 0;
};
