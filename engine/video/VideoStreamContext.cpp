#include "engine/video/VideoStreamContext.h"

#include <cmath>
#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int kVideoIoBufferSize = 32768;
constexpr int kVideoMaxSide = 8192;
constexpr int64_t kVideoMaxPixels = int64_t(4096) * 4096;
constexpr double kVideoMaxFrameRate = 1000.0;
constexpr double kVideoFallbackFrameRate = 25.0;

int VideoIoRead(void* opaque, uint8_t* buffer, int size) {
    int n = static_cast<VideoSource*>(opaque)->Read(buffer, size);
    if (n == 0) return AVERROR_EOF;
    return n < 0 ? AVERROR(EIO) : n;
}

int64_t VideoIoSeek(void* opaque, int64_t offset, int whence) {
    auto* source = static_cast<VideoSource*>(opaque);
    if (whence & AVSEEK_SIZE) return source->Size();
    return source->Seek(offset, whence & ~AVSEEK_FORCE);
}

bool VideoRateUsable(int num, int den) {
    if (num <= 0 || den <= 0) return false;
    double rate = static_cast<double>(num) / den;
    return std::isfinite(rate) && rate <= kVideoMaxFrameRate;
}

}  // namespace

VideoStreamContext::~VideoStreamContext() { Close(); }

double VideoStreamContext::ChooseFrameRate(int rNum, int rDen, int avgNum, int avgDen) {
    if (VideoRateUsable(rNum, rDen)) return static_cast<double>(rNum) / rDen;
    if (VideoRateUsable(avgNum, avgDen)) return static_cast<double>(avgNum) / avgDen;
    return kVideoFallbackFrameRate;
}

bool VideoStreamContext::Open(std::unique_ptr<VideoSource> source) {
    if (opened_ || !source) return false;
    source_ = std::move(source);
    auto* ioBuffer = static_cast<uint8_t*>(av_malloc(kVideoIoBufferSize));
    if (!ioBuffer) return Close(), false;
    io_ = avio_alloc_context(ioBuffer, kVideoIoBufferSize, 0, source_.get(), VideoIoRead, nullptr, VideoIoSeek);
    if (!io_) {
        av_free(ioBuffer);
        return Close(), false;
    }
    format_ = avformat_alloc_context();
    if (!format_) return Close(), false;
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure the library frees the format context itself; the I/O context stays ours.
    if (avformat_open_input(&format_, nullptr, nullptr, nullptr) < 0) return Close(), false;
    if (avformat_find_stream_info(format_, nullptr) < 0) return Close(), false;
    for (unsigned i = 0; i < format_->nb_streams; ++i)
        if (format_->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            videoStream_ = static_cast<int>(i);
            break;
        }
    if (videoStream_ < 0 || !OpenCodec() || !AllocateOutput()) return Close(), false;

    const AVStream* stream = format_->streams[videoStream_];
    frameRate_ = ChooseFrameRate(stream->r_frame_rate.num, stream->r_frame_rate.den, stream->avg_frame_rate.num,
                                 stream->avg_frame_rate.den);
    frameDuration_ = static_cast<float>(1.0 / frameRate_);
    timeBase_ = stream->time_base.den > 0 ? av_q2d(stream->time_base) : 0.0;
    startTime_ = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    opened_ = true;
    return true;
}

bool VideoStreamContext::OpenCodec() {
    const AVCodecParameters* par = format_->streams[videoStream_]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
    if (!decoder) return false;
    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_ || avcodec_parameters_to_context(codec_, par) < 0) return false;
    codec_->thread_count = 1;  // decoding stays on the calling thread
    if (avcodec_open2(codec_, decoder, nullptr) < 0) return false;
    int w = codec_->width, h = codec_->height;
    if (w <= 0 || h <= 0 || w > kVideoMaxSide || h > kVideoMaxSide || int64_t(w) * h > kVideoMaxPixels) return false;
    width_ = static_cast<float>(w);
    height_ = static_cast<float>(h);
    return true;
}

bool VideoStreamContext::AllocateOutput() {
    frame_ = av_frame_alloc();
    incoming_ = av_frame_alloc();
    converted_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!frame_ || !incoming_ || !converted_ || !packet_) return false;
    int w = codec_->width, h = codec_->height;
    int size = av_image_get_buffer_size(AV_PIX_FMT_BGRA, w, h, 1);
    if (size <= 0) return false;
    buffer_ = static_cast<uint8_t*>(av_mallocz(static_cast<size_t>(size)));
    if (!buffer_) return false;
    return av_image_fill_arrays(converted_->data, converted_->linesize, buffer_, AV_PIX_FMT_BGRA, w, h, 1) >= 0;
}

void VideoStreamContext::Close() {
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    av_freep(&buffer_);
    av_frame_free(&frame_);
    av_frame_free(&incoming_);
    av_frame_free(&converted_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    if (io_) {
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
    source_.reset();
    videoStream_ = -1;
    opened_ = hasPicture_ = draining_ = atEnd_ = false;
    skipBefore_ = -1;
}

int VideoStreamContext::DecodeNextFrame() {
    if (!opened_) return kVideoDecodeError;
    if (ReceivePicture()) return kVideoDecodeFrame;
    if (!atEnd_) return kVideoDecodeError;
    if (!loop_) return kVideoDecodeEnd;
    if (!SeekToTimestamp(startTime_)) return kVideoDecodeError;
    return ReceivePicture() ? kVideoDecodeLooped : kVideoDecodeLoopEmpty;
}

bool VideoStreamContext::ReceivePicture() {
    atEnd_ = false;
    for (;;) {
        // Received into a frame of its own: a call that finds the end would empty the shown one.
        int result = avcodec_receive_frame(codec_, incoming_);
        if (result == 0) {
            if (skipBefore_ >= 0 && PictureSeconds(incoming_) < skipBefore_) continue;  // before the seek time
            skipBefore_ = -1;
            av_frame_unref(frame_);
            av_frame_move_ref(frame_, incoming_);
            hasPicture_ = true;
            return true;
        }
        if (result == AVERROR_EOF) {
            atEnd_ = true;
            return false;
        }
        if (result != AVERROR(EAGAIN) || !SendNextPacket()) return false;
    }
}

bool VideoStreamContext::SendNextPacket() {
    for (;;) {
        if (av_read_frame(format_, packet_) < 0) {
            // The end of the data (or unreadable data): the decoder hands out what it still holds.
            if (draining_) return false;
            draining_ = true;
            return avcodec_send_packet(codec_, nullptr) == 0;
        }
        bool ours = packet_->stream_index == videoStream_;
        // A damaged packet is dropped; the next one may decode.
        bool sent = ours && avcodec_send_packet(codec_, packet_) == 0;
        av_packet_unref(packet_);
        if (sent) return true;
    }
}

double VideoStreamContext::PictureSeconds(const AVFrame* picture) const {
    int64_t ts = picture->best_effort_timestamp != AV_NOPTS_VALUE ? picture->best_effort_timestamp : picture->pts;
    if (ts == AV_NOPTS_VALUE) return skipBefore_;  // unknown: taken as the one asked for
    return static_cast<double>(ts - startTime_) * timeBase_;
}

bool VideoStreamContext::SeekToTimestamp(int64_t timestamp) {
    int result = av_seek_frame(format_, videoStream_, timestamp, AVSEEK_FLAG_BACKWARD);
    // Pictures of the old position must not come out after the seek.
    avcodec_flush_buffers(codec_);
    draining_ = false;
    return result >= 0;
}

bool VideoStreamContext::SeekTo(double seconds) {
    if (!opened_) return false;
    if (!(seconds > 0) || timeBase_ <= 0) {
        skipBefore_ = -1;
        return SeekToTimestamp(startTime_);
    }
    double ticks = seconds / timeBase_;
    if (!(ticks < 9.0e18)) return false;
    // The picture shown at `seconds` is the last one starting at or before it (a tenth of a
    // millisecond of slack for the rounding of float times).
    skipBefore_ = seconds + 1e-4 - frameDuration_;
    return SeekToTimestamp(startTime_ + static_cast<int64_t>(ticks));
}

VideoFrameView VideoStreamContext::Convert() {
    if (!hasPicture_ || frame_->width <= 0 || frame_->height <= 0) return {};
    // The picture's own size and format are used, so a stream that changes them mid-way is scaled
    // to its first size rather than read past its planes.
    int w = static_cast<int>(width_), h = static_cast<int>(height_);
    // The converter is kept while the pictures keep their size and format. (The library's own cache
    // compares against the format the converter rewrote for itself, so a picture without alpha, such
    // as "bgr0", would never match it and a converter would be made for every picture.)
    if (!scaler_ || scalerSourceWidth_ != frame_->width || scalerSourceHeight_ != frame_->height ||
        scalerSourceFormat_ != frame_->format) {
        sws_freeContext(scaler_);
        scaler_ = sws_getContext(frame_->width, frame_->height, static_cast<AVPixelFormat>(frame_->format), w, h,
                                 AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (!scaler_) return {};
        scalerSourceWidth_ = frame_->width;
        scalerSourceHeight_ = frame_->height;
        scalerSourceFormat_ = frame_->format;
        ++convertersMade_;
    }
    sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, converted_->data, converted_->linesize);
    return {converted_->data[0], w, h, converted_->linesize[0]};
}
