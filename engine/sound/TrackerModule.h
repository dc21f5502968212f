// Tracker music (MOD, XM, S3M, IT ...) rendered live through libopenmpt (its C interface, the
// library opened at the first module, DecoderLibraries.h), so that orders, rows and per-channel
// volumes can be read and changed while it plays. Thread-safe: the mixer renders on the audio
// thread while the engine's operations run on the main thread.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

struct openmpt_module_ext;
struct openmpt_module;

class TrackerModule {
public:
    // Null when the data is not a module libopenmpt reads (or the library cannot be loaded).
    static std::unique_ptr<TrackerModule> Load(const void* data, size_t size);
    ~TrackerModule();

    // Renders up to frames stereo float frames at rate into out (interleaved); answers the frames
    // made, fewer than asked only when the song has ended.
    size_t Render(int rate, float* out, size_t frames);

    void SetLoop(bool loop);
    int Orders();                    // number of entries of the order list
    bool Position(int* order, int* row);
    void SetPosition(int order, int row);  // -1 keeps the current order or row
    double LengthSeconds();
    double PositionSeconds();
    void SetPositionSeconds(double seconds);
    // Amplification 0-100 (50 is the module's own level).
    void SetAmplification(int value);
    int Amplification();
    // Channel volume 0-100; -1 for a channel the module does not have.
    void SetChannelVolume(int channel, int volume);
    int ChannelVolume(int channel);
    // Instrument volume 0-100 (0 mutes the instrument); -1 for an instrument the module lacks.
    void SetInstrumentVolume(int instrument, int volume);
    int InstrumentVolume(int instrument);

private:
    TrackerModule() = default;
    int InstrumentCount();

    std::mutex mutex_;
    openmpt_module_ext* ext_ = nullptr;
    openmpt_module* module_ = nullptr;  // ext_'s module
    int amplification_ = 50;
    std::vector<int> instrumentVolumes_;
    std::map<int, int> channelVolumes_;  // volumes set by the caller, 0-100 (libopenmpt rounds them)
};
