// The software mixer behind the engine's sound: voices of decoded PCM, of streams decoded while
// they play, or of live tracker music, each with volume, linear pan, frequency (by resampling),
// loop, position and slides, summed in float and clipped once at the output. It feeds SDL's audio
// callback when a device is open and can be pulled for PCM without any device (tests, benchmarks).
// Every operation is thread-safe.
//
// Streams: with a device open, a background thread (StreamFeeder) decodes into each stream's
// small ring and the audio callback only copies from it; a ring that runs dry gives silence for
// that voice until it is fed, so a slow or hostile file never holds up the output. Pulled with no
// device, the mixer decodes what it needs itself, so the PCM it gives is exact and repeatable.
// Tracker music renders on the pull in blocks of 64 frames (libopenmpt's cost per block is
// bounded), which keeps its orders, rows and channel volumes exact while it plays.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sound/PcmData.h"

class StreamFeeder;
class StreamSource;
class TrackerModule;

// Which global volume a voice follows.
enum class VoiceKind { Sample = 0, Stream = 1, Music = 2 };
enum class VoiceState { None, Stopped, Playing, Paused };

class Mixer {
public:
    explicit Mixer(int outputRate = 44100);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int OutputRate() const { return outputRate_; }

    // Opens the default SDL output device and starts feeding it; false (with a reason) when no
    // device opens. Pulling PCM with Render while a device is open is not meant to be done.
    bool OpenDevice(std::string* error = nullptr);
    void CloseDevice();
    bool HasDevice() const { return device_ != 0; }

    // Voices are made stopped, at volume 1, pan 0, their source's own frequency, not looping.
    void AddPcmVoice(uint32_t id, VoiceKind kind, std::shared_ptr<const PcmData> pcm);
    void AddModuleVoice(uint32_t id, std::shared_ptr<TrackerModule> module);
    void AddStreamVoice(uint32_t id, VoiceKind kind, std::shared_ptr<StreamSource> stream);
    void RemoveVoice(uint32_t id);
    bool HasVoice(uint32_t id) const;

    VoiceState State(uint32_t id) const;
    void Play(uint32_t id, bool restart);  // restart: from position 0; else from where it stands
    void Pause(uint32_t id);
    void Stop(uint32_t id);
    void StopAll();

    void SetVolume(uint32_t id, float volume);  // 0 to 1
    float Volume(uint32_t id) const;            // -1 for no such voice
    void SetPan(uint32_t id, float pan);        // -1 left to 1 right
    float Pan(uint32_t id) const;
    void SetFrequency(uint32_t id, float hz);   // playback rate; the source's own rate plays unchanged
    float DefaultFrequency(uint32_t id) const;  // -1 for no such voice
    void SetLoop(uint32_t id, bool loop);

    double Length(uint32_t id) const;    // seconds at the default frequency; -1 for no such voice
    double Position(uint32_t id) const;  // seconds; -1 for no such voice
    void SetPosition(uint32_t id, double seconds);

    // Moves volume, pan and frequency linearly to their targets over ms milliseconds of output.
    // A volume below 0, a pan below -1 and a frequency below 0 keep that value.
    void Slide(uint32_t id, uint32_t ms, float volume, float pan, float frequency);
    bool IsSliding(uint32_t id) const;

    // Global volumes per kind, 0 to 1.
    void SetKindVolume(VoiceKind kind, float volume);

    // Pausing the output stops all mixing (every voice keeps its place).
    void PauseOutput();
    void ResumeOutput();

    // Streams decode on a background thread (on by default while a device is open) or, when off,
    // on the pull itself.
    void SetBackgroundDecoding(bool on);

    // Adds frames of stereo float (interleaved) into out after clearing it; unclipped.
    void MixFloat(float* out, size_t frames);
    // Mixes frames of stereo 16-bit output, clipped once.
    void Render(int16_t* out, size_t frames);

private:
    struct SlideState {
        bool active = false;
        uint64_t total = 0, done = 0;  // output frames
        float fromVolume = 0, toVolume = 0;
        float fromPan = 0, toPan = 0;
        float fromFreq = 0, toFreq = 0;
    };
    struct Voice {
        VoiceKind kind = VoiceKind::Sample;
        std::shared_ptr<const PcmData> pcm;
        std::shared_ptr<TrackerModule> module;
        std::shared_ptr<StreamSource> stream;
        VoiceState state = VoiceState::Stopped;
        double pos = 0;      // source frames (PCM voices), timeline frames (streams)
        bool atEnd = false;  // a stream that played to its end
        float volume = 1, pan = 0, freq = 0, defaultFreq = 0;
        bool loop = false;
        SlideState slide;
    };

    Voice* Find(uint32_t id);
    const Voice* Find(uint32_t id) const;
    void MixVoice(Voice& v, float* out, size_t frames);
    size_t MixPcm(Voice& v, float* out, size_t frames, float gainL, float gainR);
    size_t MixModule(Voice& v, float* out, size_t frames, float gainL, float gainR);
    size_t MixStream(Voice& v, float* out, size_t frames, float gainL, float gainR);
    size_t MixStreamPart(Voice& v, float* out, size_t frames, float gainL, float gainR);
    void CollectStreams(std::vector<std::shared_ptr<StreamSource>>& out) const;
    static void AdvanceSlide(Voice& v, size_t frames);
    static void AudioCallback(void* self, uint8_t* stream, int len);

    const int outputRate_;
    mutable std::mutex mutex_;
    std::unordered_map<uint32_t, Voice> voices_;
    float kindVolume_[3] = {1, 1, 1};
    bool outputPaused_ = false;
    std::vector<float> scratch_;  // float mix buffer of Render
    std::vector<int16_t> streamScratch_;  // frames taken from a stream's ring
    std::unique_ptr<StreamFeeder> feeder_;  // made once; started and stopped outside mutex_
    bool backgroundDecoding_ = false;
    uint32_t device_ = 0;         // SDL audio device id, 0 = none
    bool sdlAudioStarted_ = false;
};
