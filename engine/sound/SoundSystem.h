// The engine's sound family: samples (effects) with their playback limits, streams and tracker
// music, and the operations on their channels, over our Mixer. When no output device opens it
// runs as the silent device: every load answers the dummy handle 1 and nothing is heard.
// Handles of samples, music, streams and channels come from one counter and are never 0 or 1.
//
// What is held in memory: a stream keeps its file and decodes while it plays (a small ring per
// playing stream); tracker music keeps its module and renders while it plays. Samples loaded
// with Effect_Load are decoded whole, cut at kMaxSampleSeconds with a log line. Samples loaded
// with Effect_LoadMulti (the sound manager's road, which also plays the back music) are decoded
// whole when they last at most kStreamedSampleSeconds; longer ones keep their file and every
// playback decodes as a stream, with the same playback limits, positions and loops.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/sound/Mixer.h"
#include "engine/sound/SoundDevice.h"

class StreamSource;
class TrackerModule;
struct StreamFormat;

// What the sound family needs of the rest of the engine.
struct SoundHooks {
    // Reads a whole file (the engine's Resource_Load); false when it cannot be read.
    std::function<bool(const char* filename, std::vector<uint8_t>& bytes)> readFile;
    std::function<void(const std::string& text)> postError;  // the engine's error report
    std::function<void(const std::string& text)> log;        // the engine log
};

enum class SoundOutput {
    Device,  // the default output device, else the silent device
    Pull,    // a mixer with no device, pulled by the caller (tests, benchmarks)
    Silent,  // the silent device straight away
};

constexpr HEFFECT kSilentHandle = 1;     // what loads answer on the silent device
constexpr int kEffectPlaybacks = 4;      // Effect_Load: a new playback steals the quietest
constexpr int kMultiPlaybacks = 10;      // Effect_LoadMulti: the 11th playback is refused
constexpr double kStreamedSampleSeconds = 30.0;  // longer Effect_LoadMulti samples play streamed

class SoundSystem final : public SoundDevice {
public:
    explicit SoundSystem(SoundHooks hooks = {});
    ~SoundSystem() override;

    // Opens the output at sampleRate (the engine's start of sound); true when already open.
    bool Init(int sampleRate, SoundOutput output = SoundOutput::Device);
    // Closes the output and frees every sample, stream and music; all handles become invalid.
    void Done();
    bool Loaded() const { return mixer_ != nullptr; }
    bool Silent() const { return silent_; }
    // The mixer while loaded (for pulling PCM without a device), else null.
    Mixer* GetMixer() { return mixer_.get(); }

    // Global volumes 0-100 of samples, music and streams.
    void SetVolumes(int effect, int music, int stream);

    HEFFECT Effect_Load(const char* filename, uint32_t size = 0);
    void Effect_Free(HEFFECT eff);
    HCHANNEL Effect_Play(HEFFECT eff);
    HCHANNEL Effect_PlayEx(HEFFECT eff, int volume = 100, int pan = 0, float pitch = 1.0f, bool loop = false);
    HMUSIC Music_Load(const char* filename, uint32_t size = 0);
    void Music_Free(HMUSIC mus);
    HCHANNEL Music_Play(HMUSIC mus, bool loop, int volume = 100, int order = -1, int row = -1);
    void Music_SetAmplification(HMUSIC mus, int amplification);
    int Music_GetAmplification(HMUSIC mus);
    int Music_GetLength(HMUSIC mus);
    void Music_SetPos(HMUSIC mus, int order, int row);
    bool Music_GetPos(HMUSIC mus, int* order, int* row);
    void Music_SetInstrVolume(HMUSIC mus, int instr, int volume);
    int Music_GetInstrVolume(HMUSIC mus, int instr);
    void Music_SetChannelVolume(HMUSIC mus, int channel, int volume);
    int Music_GetChannelVolume(HMUSIC mus, int channel);
    HSTREAM Stream_Load(const char* filename, uint32_t size = 0);
    void Stream_Free(HSTREAM stream);
    HCHANNEL Stream_Play(HSTREAM stream, bool loop, int volume = 100);
    HEFFECT Effect_LoadMulti(const char* filename, uint32_t size = 0) override;
    void Effect_FreeMulti(HEFFECT eff) override;
    HCHANNEL Effect_PlayMulti(HEFFECT eff, bool loop, int volume, bool onlyNew) override;
    void Channel_SetPanning(HCHANNEL chn, int pan);  // -100 to 100; -101 keeps
    void Channel_SetVolume(HCHANNEL chn, int volume) override;  // 0 to 100; -1 keeps
    int Channel_GetVolume(HCHANNEL chn) override;
    void Channel_SetPitch(HCHANNEL chn, float pitch);
    void Channel_Pause(HCHANNEL chn) override;
    void Channel_Resume(HCHANNEL chn) override;
    void Channel_Rewind(HCHANNEL chn);
    void Channel_Stop(HCHANNEL chn) override;
    void Channel_PauseAll();
    void Channel_ResumeAll();
    void Channel_StopAll();
    bool Channel_IsPlaying(HCHANNEL chn) override;
    bool Channel_IsPaused(HCHANNEL chn) override;
    float Channel_GetLength(HCHANNEL chn) override;
    float Channel_GetPos(HCHANNEL chn) override;
    void Channel_SetPos(HCHANNEL chn, float seconds) override;
    // Slides over seconds (whole milliseconds); volume -1, pan -101 and pitch -1 keep their value.
    void Channel_SlideTo(HCHANNEL chn, float seconds, int volume, int pan = -101, float pitch = -1);
    bool Channel_IsSliding(HCHANNEL chn);

    // Plays a sound the caller rendered (a game's own tones) once, as a sample channel at the
    // effect volume; 0 while sound is not started or for an empty buffer. A channel that has
    // ended is given back at the next call.
    HCHANNEL Pcm_Play(std::shared_ptr<const PcmData> pcm, int volume = 100);

private:
    // The loaded tracker music of a handle, or null; the caller holds the lock.
    TrackerModule* FindMusic(HMUSIC mus) const;

    struct Sample {
        std::shared_ptr<const PcmData> pcm;                 // decoded whole, or
        std::shared_ptr<const std::vector<uint8_t>> bytes;  // the file, decoded by each playback
        int rate = 0, channelCount = 0;                     // of a streamed sample
        int64_t lengthFrames = -1;
        int maxPlaybacks = kEffectPlaybacks;
        bool stealQuietest = true;
        bool loop = false;  // the sample's loop flag, given to every new playback
        std::vector<HCHANNEL> channels;
    };

    uint32_t NewHandle();
    // The file's bytes: read by name when size is 0, else the caller's data.
    bool Source(const char* filenameOrData, uint32_t size, std::vector<uint8_t>& owned,
                const uint8_t** data, size_t* length);
    // The file's bytes as a shared block (null when unreadable).
    std::shared_ptr<const std::vector<uint8_t>> SharedSource(const char* filenameOrData, uint32_t size);
    static std::string What(const char* filenameOrData, uint32_t size);
    // streamLong: a sound longer than kStreamedSampleSeconds keeps its file and plays streamed.
    HEFFECT LoadSample(const char* filenameOrData, uint32_t size, int playbacks, bool steal, bool streamLong);
    HCHANNEL GetChannel(HEFFECT eff);
    void FreeSample(HEFFECT eff);
    bool IsChannel(HCHANNEL chn) const;
    void PostError(const std::string& text) const;
    // A file that cannot be loaded is reported the first time only: several sounds of a list may
    // name the same broken file, and a sound may be asked for again and again.
    void PostLoadFailure(const std::string& text);
    void Log(const std::string& text) const;

    SoundHooks hooks_;
    std::unique_ptr<Mixer> mixer_;
    bool silent_ = false;
    mutable std::recursive_mutex mutex_;  // the handle tables; the music worker loads too
    std::mutex failuresMutex_;
    std::set<std::string> reportedFailures_;  // bounded: past kMaxReportedFailures it starts again
    uint32_t nextHandle_ = 2;
    std::map<HEFFECT, Sample> samples_;
    std::map<HCHANNEL, HEFFECT> sampleOfChannel_;
    std::map<HMUSIC, std::shared_ptr<TrackerModule>> music_;
    std::map<HSTREAM, bool> streams_;
    std::vector<HCHANNEL> pcmChannels_;  // channels of Pcm_Play
    int effectVolume_ = 100, musicVolume_ = 100, streamVolume_ = 100;
};
