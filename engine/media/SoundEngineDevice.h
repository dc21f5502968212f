// The SoundManager's sound device over the engine interface: the start-up hands
// EngineSoundDevice(g_Engine) to GetSoundManager().SetDevice.
#pragma once
#include "engine/sound/SoundDevice.h"

class Engine;

class EngineSoundDevice final : public SoundDevice {
public:
    // Keeps the pointer it is given; if the program's engine pointer changes later, this object
    // still uses the old one.
    explicit EngineSoundDevice(Engine* engine) : engine_(engine) {}
    HEFFECT Effect_LoadMulti(const char* filename, uint32_t size = 0) override;
    void Effect_FreeMulti(HEFFECT eff) override;
    HCHANNEL Effect_PlayMulti(HEFFECT eff, bool loop, int volume, bool onlyNew) override;
    void Channel_SetVolume(HCHANNEL chn, int volume) override;
    int Channel_GetVolume(HCHANNEL chn) override;
    void Channel_Pause(HCHANNEL chn) override;
    void Channel_Resume(HCHANNEL chn) override;
    void Channel_Stop(HCHANNEL chn) override;
    bool Channel_IsPlaying(HCHANNEL chn) override;
    bool Channel_IsPaused(HCHANNEL chn) override;
    float Channel_GetLength(HCHANNEL chn) override;
    float Channel_GetPos(HCHANNEL chn) override;
    void Channel_SetPos(HCHANNEL chn, float seconds) override;

private:
    // Not owned: nothing here releases it, so the engine has to outlive the calls made through
    // this object. Null is allowed and is tested in each forwarding method.
    Engine* engine_;
};
