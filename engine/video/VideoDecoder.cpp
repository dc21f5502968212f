/*
 * Decodes a video by its own clock and uploads the newest due picture, with alpha taken from a
 * companion stream if there is one. Advance moves the clock, steps both streams together and ends
 * in UploadFrame, which gets the merged picture from GetFrame. Seeking, rewinding and looping go
 * to both streams, because the alpha matches only while they stand at the same picture.
 */
#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/system/Engine_Impl.h"

bool VideoDecoder::Open(const std::string& fileName) {
    name = fileName;
    std::unique_ptr<VideoSource> mainSource = OpenVideoFile(fileName);
    if (!mainSource) return false;
    std::string companionName = CompanionName(fileName);
    std::unique_ptr<VideoSource> companionSource;
    if (!companionName.empty() && VideoFileExists(companionName)) companionSource = OpenVideoFile(companionName);
    return OpenSources(std::move(mainSource), std::move(companionSource));
}

bool VideoDecoder::OpenSources(std::unique_ptr<VideoSource> mainSource, std::unique_ptr<VideoSource> companionSource) {
    if (!mainSource || !main.Open(std::move(mainSource))) return false;
    frameDuration = main.FrameDuration();
    width = main.Width();
    height = main.Height();
    if (companionSource) companion.Open(std::move(companionSource));  // a companion that fails is ignored
    return true;
}

std::string VideoDecoder::CompanionName(const std::string& fileName) {
    size_t slash = fileName.find_last_of("/\\");
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = fileName.rfind('.');
    // In "a.b/c" the dot at 1 lies before the name's start at 4, so it belongs to the folder.
    if (dot == std::string::npos || dot < start) return {};
    return fileName.substr(0, dot) + "_alpha" + fileName.substr(dot);
}

bool VideoDecoder::Advance(float dt, HTEXTURE texture) {
    // A NaN, infinite or negative dt would spoil the clock for good, so it adds nothing.
    if (std::isfinite(dt) && dt > 0) clock += dt;
    bool decoded = false;
    int steps = 0;
    // Both times start at 0, so the first picture is due at once. With frames of 0.04 s and a
    // first dt of 0.1, the pictures at 0, 0.04 and 0.08 are decoded and only the last is uploaded.
    while (clock >= nextFrameTime) {
        if (!main.IsOpen()) return false;
        int result = main.DecodeNextFrame();
        if (companion.IsOpen()) companion.DecodeNextFrame();
        if (result == kVideoDecodeFrame) {
            nextFrameTime += frameDuration;
        } else if (result == kVideoDecodeLooped) {
            // The overshoot carries into the new round: clock 10.01 with nextFrameTime 10 becomes
            // 0.01. The looped step counts as the first picture, so the next is due one frame
            // later.
            clock -= nextFrameTime;
            nextFrameTime = frameDuration;
        } else if (result == kVideoDecodeEnd) {
            ended = true;
            // The pictures decoded in this step still show before the end.
            return decoded && enabled && UploadFrame(texture);
        } else {
            return false;
        }
        decoded = true;
        if (++steps >= kMaxFramesPerAdvance) {
            // Drops the remaining lag but leaves the next picture due; the limit also ends the
            // loop if frameDuration is 0.
            clock = std::min(clock, nextFrameTime);
            break;
        }
    }
    return decoded && enabled && UploadFrame(texture);
}

VideoFrameView VideoDecoder::GetFrame() {
    VideoFrameView picture = main.Convert();
    // A companion of another size cannot be matched pixel by pixel, so the main picture is
    // returned unmerged.
    if (!picture.data || !companion.IsOpen() || companion.Width() != main.Width() || companion.Height() != main.Height())
        return picture;
    VideoFrameView alpha = companion.Convert();
    if (!alpha.data || alpha.width != picture.width || alpha.height != picture.height) return picture;
    merged_.resize(static_cast<size_t>(picture.lineSize) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* src = picture.data + static_cast<size_t>(y) * picture.lineSize;
        const uint8_t* blue = alpha.data + static_cast<size_t>(y) * alpha.lineSize;
        uint8_t* dst = merged_.data() + static_cast<size_t>(y) * picture.lineSize;
        std::memcpy(dst, src, static_cast<size_t>(picture.width) * 4);
        // Pixels are four bytes in BGRA order: byte 0 of the companion is blue, byte 3 of the
        // result alpha.
        for (int x = 0; x < picture.width; ++x) dst[x * 4 + 3] = blue[x * 4];
    }
    // The view now points into merged_, which the next merge overwrites.
    picture.data = merged_.data();
    return picture;
}

bool VideoDecoder::UploadFrame(HTEXTURE texture) {
    VideoFrameView picture = GetFrame();
    Engine_Impl* engine = Engine_Impl::Current();
    if (!picture.data || !engine) return false;
    return engine->Texture_UploadFrame(picture.width, picture.height, picture.data, texture, 0);
}

void VideoDecoder::SeekTo(float seconds) {
    // The flag is set by VideoSettings::CreateDecoder, not by Open.
    if (!opened) return;
    // The negated test also turns NaN into 0.
    if (!(seconds > 0)) seconds = 0;
    ended = false;
    // Equal times make the picture at the target due on the next Advance, even with a dt of 0.
    clock = nextFrameTime = seconds;
    main.SeekTo(seconds);
    if (companion.IsOpen()) companion.SeekTo(seconds);
}

void VideoDecoder::Rewind() {
    if (!opened) return;
    ended = false;
    clock = nextFrameTime = 0;
    main.Rewind();
    if (companion.IsOpen()) companion.Rewind();
}

void VideoDecoder::SetLoop(bool flag) {
    loop = flag;
    main.SetLoop(flag);
    companion.SetLoop(flag);
}
