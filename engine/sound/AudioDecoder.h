// Turns a sound file held in memory (WAV, OGG, MP3, tracker modules, anything FFmpeg reads) into
// 16-bit PCM: AudioDecoder a piece at a time while a stream plays, DecodeAudio whole for samples.
// Tracker music that plays with orders and rows uses TrackerModule instead.
//
// Threads: one AudioDecoder is used by one thread at a time (its owner serialises the calls);
// different decoders may run on different threads at once (FFmpeg's contexts are per decoder and
// codec opening is locked inside FFmpeg). Nothing here touches FFmpeg's global state.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/sound/PcmData.h"
#include "engine/sound/WavePcm.h"

// Longest sample decoded whole, in seconds: longer input is cut there (and the caller told), so
// that a hostile or broken file cannot take much memory or time (5 minutes of stereo 48 kHz is
// about 55 MB of 16-bit PCM). Sounds meant to be long play as streams.
constexpr double kMaxSampleSeconds = 300.0;

struct DecodeSession;

class AudioDecoder {
public:
    AudioDecoder();
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    // Opens data[0, size) (the caller keeps it alive while the decoder lives) and decodes up to the
    // first sound, which fixes Rate() and Channels(). False with a reason in *error (when given)
    // for data no decoder accepts or that holds no sound.
    bool Open(const void* data, size_t size, std::string* error = nullptr);

    int Rate() const { return rate_; }          // frames per second
    int Channels() const { return channels_; }  // 1 mono, 2 stereo (more are mixed down)
    // The container's length in frames; -1 when it does not say.
    int64_t LengthFrames() const { return lengthFrames_; }
    // The source frame that the next Read starts with.
    int64_t PositionFrames() const { return position_; }

    // Reads up to frames frames (interleaved, Channels() per frame) into out; 0 at the end of the
    // data. Every call decodes at least one packet or reaches the end, so a loop over Read ends.
    size_t Read(int16_t* out, size_t frames);
    // Moves to the source frame; frame 0 opens the data again, so that a replay gives exactly the
    // first playback's frames. False when the data cannot be read again (Read then gives 0).
    bool Seek(int64_t frame);

private:
    bool DecodeMore();  // converts the next frame into pending_; false at the end
    bool Reopen();

    const void* data_ = nullptr;
    size_t size_ = 0;
    std::unique_ptr<DecodeSession> session_;
    std::optional<WavePcmLayout> wave_;  // plain PCM WAV, read without a session
    int rate_ = 0;
    int channels_ = 0;
    int64_t lengthFrames_ = -1;
    int64_t position_ = 0;
};

// Reads what is left of an opened decoder into out, at most maxSeconds of it; true when the sound
// went on past that (it was cut).
bool ReadWholeAudio(AudioDecoder& decoder, PcmData& out, double maxSeconds);

// Decodes data[0, size) whole into out, at most maxSeconds of it. False with a reason in *error
// (when given) for data no decoder accepts or that yields no sound at all. *cut (when given) tells
// whether the sound went on past maxSeconds.
bool DecodeAudio(const void* data, size_t size, PcmData& out, std::string* error = nullptr,
                 double maxSeconds = kMaxSampleSeconds, bool* cut = nullptr);
