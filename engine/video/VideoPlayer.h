// The video handle a video sprite owns, and the global video settings that make, update, rewind
// and destroy its decoder. Decoding runs on the calling (main) thread. The threaded switch exists
// and is off; no decoding thread is built behind it, so with it on decoding still happens here.
// No lock is registered with the decoding library (its current version has no lock manager).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/system/EngineTypes.h"
#include "engine/video/VideoDecoder.h"

class VideoSettings {
public:
    static VideoSettings& Get();

    // Null, with the log line "[video] Error: can't open file: <name>", when the file fails.
    std::unique_ptr<VideoDecoder> CreateDecoder(const std::string& name);
    void DestroyDecoder(std::unique_ptr<VideoDecoder>& decoder);
    bool UpdateVideo(VideoDecoder& decoder, HTEXTURE texture, float dt);
    // Seeks the decoder back to its start (its place is kept: nothing is replaced here).
    void RewindDecoder(std::unique_ptr<VideoDecoder>& decoder);
    // Writes one line to the engine log (or to the hook when one is set).
    void Log(const std::string& line);

    bool threaded = false;  // a decoding thread per video; off, and nothing switches it on
    int processorCount = 1;
    // Where log lines go instead of the engine log (tests); empty means the engine log.
    std::function<void(const std::string&)> logHook;

private:
    VideoSettings();
};

class VideoPlayer {
public:
    VideoPlayer() = default;
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // False when a decoder is already open (it is left alone) or the file fails.
    bool Open(const std::string& name);
    // True when a new picture was uploaded into `texture`.
    bool Update(HTEXTURE texture, float dt);
    void Play() {}  // only the threaded mode has a thread to start
    void Rewind();
    void SeekTo(float seconds);
    void SetLoop(bool loop);
    void SetEnabled(bool enabled);
    bool IsEnded() const { return !decoder_ || decoder_->ended; }
    // The last decoded picture into `texture` (while enabled); true when one was uploaded.
    bool UploadCurrentFrame(HTEXTURE texture);

    float Width() const { return width_; }
    float Height() const { return height_; }
    float FrameDuration() const { return frameDuration_; }
    VideoDecoder* Decoder() { return decoder_.get(); }

private:
    float width_ = 0, height_ = 0;
    std::unique_ptr<VideoDecoder> decoder_;
    float frameDuration_ = 0;
    bool enabled_ = true;
};
