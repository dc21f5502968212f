// One video stream of one file: the demuxer over a VideoSource, the decoder of its first video
// stream, and the conversion of decoded pictures to 32-bit BGRA rows at the stream's size.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/video/VideoSource.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVIOContext;
struct SwsContext;

// Results of DecodeNextFrame.
enum VideoDecodeResult {
    kVideoDecodeError = 0,     // nothing more comes (damaged data, failed seek)
    kVideoDecodeFrame = 1,     // a picture was decoded
    kVideoDecodeLooped = 2,    // the end was reached, the stream went back to its start and decoded its first picture
    kVideoDecodeEnd = 3,       // the end was reached without the loop flag
    kVideoDecodeLoopEmpty = 4  // the stream looped but gave no picture after its start
};

// BGRA rows of a converted picture, `lineSize` bytes apart (width x 4: no padding).
struct VideoFrameView {
    const uint8_t* data = nullptr;
    int width = 0, height = 0, lineSize = 0;
};

class VideoStreamContext {
public:
    VideoStreamContext() = default;
    ~VideoStreamContext();
    VideoStreamContext(const VideoStreamContext&) = delete;
    VideoStreamContext& operator=(const VideoStreamContext&) = delete;

    // False when already open or when the bytes hold no decodable video stream.
    bool Open(std::unique_ptr<VideoSource> source);
    void Close();

    int DecodeNextFrame();
    // Seeks to `seconds` from the stream's start and forgets every picture of the old position;
    // the next decoded picture is the one shown at that time.
    bool SeekTo(double seconds);
    bool Rewind() { return SeekTo(0.0); }
    // The last decoded picture in BGRA; empty when none was decoded yet or it cannot be converted.
    VideoFrameView Convert();

    bool IsOpen() const { return opened_; }
    bool HasPicture() const { return hasPicture_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    double FrameRate() const { return frameRate_; }
    float FrameDuration() const { return frameDuration_; }
    // How many picture converters were made since the context was created (one per source size and
    // format met in a row).
    int ConvertersMade() const { return convertersMade_; }

    // The frame rate of a stream: its real base rate (num/den), else its average rate, else 25;
    // a rate that is not positive, not finite or above 1000 frames per second counts as missing.
    static double ChooseFrameRate(int rNum, int rDen, int avgNum, int avgDen);

private:
    bool OpenCodec();
    bool AllocateOutput();
    // Pulls the next picture from the decoder, feeding packets and draining at the end; false at
    // the end of the data or on an error.
    bool ReceivePicture();
    bool SendNextPacket();
    bool SeekToTimestamp(int64_t timestamp);
    double PictureSeconds(const AVFrame* picture) const;

    std::unique_ptr<VideoSource> source_;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;     // the picture shown
    AVFrame* incoming_ = nullptr;  // the decoder's next picture
    AVFrame* converted_ = nullptr;
    AVPacket* packet_ = nullptr;
    uint8_t* buffer_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int scalerSourceWidth_ = 0, scalerSourceHeight_ = 0, scalerSourceFormat_ = -1;  // what scaler_ converts
    int convertersMade_ = 0;
    int videoStream_ = -1;
    double frameRate_ = 0;
    float frameDuration_ = 0;
    double timeBase_ = 0;
    bool opened_ = false;
    bool loop_ = false;
    float width_ = 0, height_ = 0;

    bool draining_ = false;      // the end of the data was told to the decoder
    bool atEnd_ = false;         // the last ReceivePicture found the end of the data
    int64_t startTime_ = 0;      // the stream's first timestamp
    bool hasPicture_ = false;
    double skipBefore_ = -1;     // after a seek: pictures shown before this time are dropped
};
