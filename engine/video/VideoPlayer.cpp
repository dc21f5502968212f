/*
 * Wraps one decoder for a video sprite and routes its creation, update, rewind and destruction
 * through the shared VideoSettings. The player owns the decoder and copies its size and frame
 * duration when it opens. Without a decoder, calls do nothing or answer false.
 */
#include "engine/video/VideoPlayer.h"

#include <thread>

#include "engine/system/Engine_Impl.h"

VideoSettings::VideoSettings() {
    unsigned count = std::thread::hardware_concurrency();
    // hardware_concurrency may answer 0 when the count is unknown.
    processorCount = count ? static_cast<int>(count) : 1;
}

VideoSettings& VideoSettings::Get() {
    static VideoSettings settings;
    return settings;
}

void VideoSettings::Log(const std::string& line) {
    // A hook replaces the engine's log; with neither, the line is dropped.
    if (logHook) return logHook(line);
    // Passed through "%s" so that a percent sign in a file name is not read as a format.
    if (Engine_Impl* engine = Engine_Impl::Current()) engine->System_Log("%s", line.c_str());
}

std::unique_ptr<VideoDecoder> VideoSettings::CreateDecoder(const std::string& name) {
    auto decoder = std::make_unique<VideoDecoder>();
    if (!decoder->Open(name)) {
        Log("[video] Error: can't open file: " + name);
        return nullptr;
    }
    // SeekTo and Rewind of the decoder do nothing until this is set.
    decoder->opened = true;
    return decoder;
}

void VideoSettings::DestroyDecoder(std::unique_ptr<VideoDecoder>& decoder) { decoder.reset(); }

bool VideoSettings::UpdateVideo(VideoDecoder& decoder, HTEXTURE texture, float dt) {
    return decoder.Advance(dt, texture);
}

void VideoSettings::RewindDecoder(std::unique_ptr<VideoDecoder>& decoder) {
    if (decoder) decoder->Rewind();
}

VideoPlayer::~VideoPlayer() { VideoSettings::Get().DestroyDecoder(decoder_); }

bool VideoPlayer::Open(const std::string& name) {
    // An open player keeps its decoder and refuses; after a failed Open another try is possible.
    if (decoder_) return false;
    decoder_ = VideoSettings::Get().CreateDecoder(name);
    if (!decoder_) return false;
    width_ = decoder_->width;
    height_ = decoder_->height;
    frameDuration_ = decoder_->frameDuration;
    // Applies a SetEnabled made before the decoder existed.
    decoder_->enabled = enabled_;
    return true;
}

bool VideoPlayer::Update(HTEXTURE texture, float dt) {
    return decoder_ && VideoSettings::Get().UpdateVideo(*decoder_, texture, dt);
}

void VideoPlayer::Rewind() { VideoSettings::Get().RewindDecoder(decoder_); }

void VideoPlayer::SeekTo(float seconds) {
    if (decoder_) decoder_->SeekTo(seconds);
}

void VideoPlayer::SetLoop(bool loop) {
    if (decoder_) decoder_->SetLoop(loop);
}

void VideoPlayer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (decoder_) decoder_->enabled = enabled;
}

// Does not move the clock or decode; it sends the current picture again.
bool VideoPlayer::UploadCurrentFrame(HTEXTURE texture) { return decoder_ && decoder_->UploadFrame(texture); }
