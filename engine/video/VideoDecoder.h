// One playing video: its main stream, the optional "_alpha" companion whose blue channel becomes
// the main picture's alpha, and the clock that decides which picture is due. Decoding happens on
// the calling thread.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/system/EngineTypes.h"
#include "engine/video/VideoStreamContext.h"

class VideoDecoder {
public:
    // Opens the game file `name` and its companion when that exists; false when the main file
    // does not open.
    bool Open(const std::string& name);
    // The same over sources the caller opened (the companion may be null).
    bool OpenSources(std::unique_ptr<VideoSource> main, std::unique_ptr<VideoSource> companion);

    // Advances the clock by `dt` seconds, decodes every picture that fell due and uploads the
    // last one into `texture` (when enabled). True when a picture was uploaded.
    bool Advance(float dt, HTEXTURE texture);
    // The current picture in BGRA with the companion's alpha merged; empty before the first.
    VideoFrameView GetFrame();
    // Converts the current picture and uploads it; false when there is none or no engine.
    bool UploadFrame(HTEXTURE texture);

    void SeekTo(float seconds);
    void Rewind();
    void SetLoop(bool loop);

    // "a/b.c" gives "a/b_alpha.c"; only a '.' of the file name itself counts, and a name without
    // one has no companion (empty).
    static std::string CompanionName(const std::string& name);

    std::string name;
    bool opened = false;
    bool loop = false;
    bool ended = false;
    bool enabled = true;
    float width = 0, height = 0;
    float clock = 0;          // seconds since the start or the last loop
    float nextFrameTime = 0;  // seconds
    float frameDuration = 0;  // seconds
    VideoStreamContext main;
    VideoStreamContext companion;

    // A dt of more than this many due pictures skips the rest of the lag.
    static constexpr int kMaxFramesPerAdvance = 600;

private:
    std::vector<uint8_t> merged_;  // the main picture with the companion's alpha
};
