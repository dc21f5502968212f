// Engine_Impl's sound family: the mixer on SDL audio (or the silent device), samples, streams,
// tracker music and channels. Every operation forwards to SoundSystem, which answers 0, -1 or
// false while sound is not started.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/sound/SoundSystem.h"
#include "engine/util/FfmpegLog.h"
#include "engine/system/Engine_Impl.h"

// Owns the SoundSystem's lifetime and gives it its way back into the engine: three hooks capture
// this object, so sound files are read through Resource_Load and messages end in PostError or
// System_Log. Creating the object starts no output; SoundInit does that, from System_Initiate or
// when StateUseSound is switched on, and SoundDone stops it again while the object stays. The
// forwarding methods use sound_ without a null check, so they may be called only between
// CreateSound and DestroySound.
void Engine_Impl::CreateSound() {
    SoundHooks hooks;
    hooks.readFile = [this](const char* name, std::vector<uint8_t>& bytes) {
        uint32_t size = 0;
        // Bytes come only from the application's load hook; with no hook set Resource_Load returns
        // null and this read answers false.
        void* data = Resource_Load(name, &size);
        if (!data) return false;
        const auto* p = static_cast<const uint8_t*>(data);
        // The bytes are copied so that the loader's buffer can be given back at once. A loader
        // that leaves size at 0 yields an empty vector and still answers true.
        bytes.assign(p, p + size);
        // The buffer must go back through Resource_Free, which hands it to the application's free
        // function when there is one.
        Resource_Free(data);
        return true;
    };
    // PostError also replaces the text that System_GetErrorMessage returns; the log hook below
    // only adds a log line.
    hooks.postError = [this](const std::string& text) { PostError(text.c_str()); };
    // The text is passed as an argument of "%s", so a percent sign inside it is not read as a
    // format.
    hooks.log = [this](const std::string& text) { System_Log("%s", text.c_str()); };
    sound_ = new SoundSystem(std::move(hooks));
    // The decoding library's own warnings go to the engine log, not to standard error.
    RouteFfmpegLog([](const std::string& line) {
        // The engine is looked up for each line instead of being captured: DestroySound leaves
        // this route installed, and Release clears the instance before deleting the engine, so a
        // late line finds null and is dropped.
        if (Engine_Impl* engine = Engine_Impl::Current()) engine->System_Log("Decoder: %s", line.c_str());
    });
}

// The destructor calls this before DestroyResources, because the read hook reaches resources_
// through Resource_Load.
void Engine_Impl::DestroySound() {
    delete sound_;
    sound_ = nullptr;
}

// Without StateUseSound nothing starts and every load answers 0; a machine without an output
// device runs on the silent device, so this never fails.
bool Engine_Impl::SoundInit() {
    // Sound switched off and sound already running both count as success, so System_Initiate does
    // not fail over them and a second call does not start the device twice.
    if (!config_.useSound || sound_->Loaded()) return true;
    bool ok = sound_->Init(config_.sampleRate, SoundOutput::Device);
    // Volumes set before the start live in config_ and are handed over here, once Init has run.
    SoundApplyVolumes();
    return ok;
}

// Keeps the SoundSystem object, so a later SoundInit can start it again.
void Engine_Impl::SoundDone() { sound_->Done(); }
// While this is true, System_SetStateInt ignores a new sample rate.
bool Engine_Impl::SoundLoaded() const { return sound_->Loaded(); }
bool Engine_Impl::SoundSilent() const { return sound_->Silent(); }
HCHANNEL Engine_Impl::Sound_PlayPcm(std::shared_ptr<const PcmData> pcm, int volume) {
    return sound_->Pcm_Play(std::move(pcm), volume);
}

// Sends all three volumes whenever one of them changes. config_ holds the lasting values, so a
// change made before the start is not lost.
void Engine_Impl::SoundApplyVolumes() {
    sound_->SetVolumes(config_.effectVolume, config_.musicVolume, config_.streamVolume);
}

HEFFECT Engine_Impl::Effect_Load(const char* filename, uint32_t size) { return sound_->Effect_Load(filename, size); }
void Engine_Impl::Effect_Free(HEFFECT eff) { sound_->Effect_Free(eff); }
HCHANNEL Engine_Impl::Effect_Play(HEFFECT eff) { return sound_->Effect_Play(eff); }
HCHANNEL Engine_Impl::Effect_PlayEx(HEFFECT eff, int volume, int pan, float pitch, bool loop) {
    return sound_->Effect_PlayEx(eff, volume, pan, pitch, loop);
}
HMUSIC Engine_Impl::Music_Load(const char* filename, uint32_t size) { return sound_->Music_Load(filename, size); }
void Engine_Impl::Music_Free(HMUSIC mus) { sound_->Music_Free(mus); }
HCHANNEL Engine_Impl::Music_Play(HMUSIC mus, bool loop, int volume, int order, int row) {
    return sound_->Music_Play(mus, loop, volume, order, row);
}
void Engine_Impl::Music_SetAmplification(HMUSIC mus, int amplification) {
    sound_->Music_SetAmplification(mus, amplification);
}
int Engine_Impl::Music_GetAmplification(HMUSIC mus) { return sound_->Music_GetAmplification(mus); }
int Engine_Impl::Music_GetLength(HMUSIC mus) { return sound_->Music_GetLength(mus); }
void Engine_Impl::Music_SetPos(HMUSIC mus, int order, int row) { sound_->Music_SetPos(mus, order, row); }
bool Engine_Impl::Music_GetPos(HMUSIC mus, int* order, int* row) { return sound_->Music_GetPos(mus, order, row); }
void Engine_Impl::Music_SetInstrVolume(HMUSIC mus, int instr, int volume) {
    sound_->Music_SetInstrVolume(mus, instr, volume);
}
int Engine_Impl::Music_GetInstrVolume(HMUSIC mus, int instr) { return sound_->Music_GetInstrVolume(mus, instr); }
void Engine_Impl::Music_SetChannelVolume(HMUSIC mus, int channel, int volume) {
    sound_->Music_SetChannelVolume(mus, channel, volume);
}
int Engine_Impl::Music_GetChannelVolume(HMUSIC mus, int channel) {
    return sound_->Music_GetChannelVolume(mus, channel);
}
HSTREAM Engine_Impl::Stream_Load(const char* filename, uint32_t size) { return sound_->Stream_Load(filename, size); }
void Engine_Impl::Stream_Free(HSTREAM stream) { sound_->Stream_Free(stream); }
HCHANNEL Engine_Impl::Stream_Play(HSTREAM stream, bool loop, int volume) {
    return sound_->Stream_Play(stream, loop, volume);
}
HEFFECT Engine_Impl::Effect_LoadMulti(const char* filename, uint32_t size) {
    return sound_->Effect_LoadMulti(filename, size);
}
void Engine_Impl::Effect_FreeMulti(HEFFECT eff) { sound_->Effect_FreeMulti(eff); }
HCHANNEL Engine_Impl::Effect_PlayMulti(HEFFECT eff, bool loop, int volume, bool onlyNew) {
    return sound_->Effect_PlayMulti(eff, loop, volume, onlyNew);
}
void Engine_Impl::Channel_SetPanning(HCHANNEL chn, int pan) { sound_->Channel_SetPanning(chn, pan); }
void Engine_Impl::Channel_SetVolume(HCHANNEL chn, int volume) { sound_->Channel_SetVolume(chn, volume); }
int Engine_Impl::Channel_GetVolume(HCHANNEL chn) { return sound_->Channel_GetVolume(chn); }
void Engine_Impl::Channel_SetPitch(HCHANNEL chn, float pitch) { sound_->Channel_SetPitch(chn, pitch); }
void Engine_Impl::Channel_Pause(HCHANNEL chn) { sound_->Channel_Pause(chn); }
void Engine_Impl::Channel_Resume(HCHANNEL chn) { sound_->Channel_Resume(chn); }
void Engine_Impl::Channel_Rewind(HCHANNEL chn) { sound_->Channel_Rewind(chn); }
void Engine_Impl::Channel_Stop(HCHANNEL chn) { sound_->Channel_Stop(chn); }
void Engine_Impl::Channel_PauseAll() { sound_->Channel_PauseAll(); }
void Engine_Impl::Channel_ResumeAll() { sound_->Channel_ResumeAll(); }
void Engine_Impl::Channel_StopAll() { sound_->Channel_StopAll(); }
bool Engine_Impl::Channel_IsPlaying(HCHANNEL chn) { return sound_->Channel_IsPlaying(chn); }
bool Engine_Impl::Channel_IsPaused(HCHANNEL chn) { return sound_->Channel_IsPaused(chn); }
float Engine_Impl::Channel_GetLength(HCHANNEL chn) { return sound_->Channel_GetLength(chn); }
float Engine_Impl::Channel_GetPos(HCHANNEL chn) { return sound_->Channel_GetPos(chn); }
void Engine_Impl::Channel_SetPos(HCHANNEL chn, float seconds) { sound_->Channel_SetPos(chn, seconds); }
void Engine_Impl::Channel_SlideTo(HCHANNEL chn, float time, int volume, int pan, float pitch) {
    sound_->Channel_SlideTo(chn, time, volume, pan, pitch);
}
bool Engine_Impl::Channel_IsSliding(HCHANNEL chn) { return sound_->Channel_IsSliding(chn); }
