// Decoding through libavformat/libavcodec from a memory buffer, converted with libswresample to
// interleaved 16-bit PCM at the source rate, mono kept mono and everything else mixed to stereo.
#include "engine/sound/AudioDecoder.h"

#include <algorithm>
#include <cstring>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace {

constexpr int kIoBufferSize = 4096;

// The read position over the caller's bytes, shared with the AVIOContext callbacks.
struct MemoryReader {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
};

int ReadPacket(void* opaque, uint8_t* buf, int bufSize) {
    auto* r = static_cast<MemoryReader*>(opaque);
    if (r->pos >= r->size) return AVERROR_EOF;
    size_t n = std::min(static_cast<size_t>(bufSize), r->size - r->pos);
    std::memcpy(buf, r->data + r->pos, n);
    r->pos += n;
    return static_cast<int>(n);
}

int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(opaque);
    int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE: return static_cast<int64_t>(r->size);
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = static_cast<int64_t>(r->pos); break;
        case SEEK_END: base = static_cast<int64_t>(r->size); break;
        default: return -1;
    }
    int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(r->size)) return -1;
    r->pos = static_cast<size_t>(target);
    return target;
}

void SetError(std::string* error, const char* text) {
    if (error) *error = text;
}

// Owns every FFmpeg object of one decoding run; the destructor frees them in the right order.
struct DecodeSession {
    MemoryReader reader;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int streamIndex = -1;
    int outChannels = 2;
    int outRate = 0;
    size_t maxSamples = 0;  // interleaved samples allowed in the output

    ~DecodeSession() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&swr);
        avcodec_free_context(&codec);
        if (format) avformat_close_input(&format);  // does not free the custom io
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }

    bool Open(const void* data, size_t size, std::string* error) {
        reader = {static_cast<const uint8_t*>(data), size, 0};
        auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
        if (!buffer) return SetError(error, "out of memory"), false;
        io = avio_alloc_context(buffer, kIoBufferSize, 0, &reader, ReadPacket, nullptr, Seek);
        if (!io) {
            av_free(buffer);
            return SetError(error, "out of memory"), false;
        }
        format = avformat_alloc_context();
        if (!format) return SetError(error, "out of memory"), false;
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        if (avformat_open_input(&format, nullptr, nullptr, nullptr) < 0) {
            format = nullptr;  // freed by the failed open
            return SetError(error, "unknown sound format"), false;
        }
        if (avformat_find_stream_info(format, nullptr) < 0) return SetError(error, "unreadable sound file"), false;
        const AVCodec* decoder = nullptr;
        streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (streamIndex < 0 || !decoder) return SetError(error, "no audio in the file"), false;
        codec = avcodec_alloc_context3(decoder);
        if (!codec) return SetError(error, "out of memory"), false;
        if (avcodec_parameters_to_context(codec, format->streams[streamIndex]->codecpar) < 0 ||
            avcodec_open2(codec, decoder, nullptr) < 0)
            return SetError(error, "the audio codec cannot be opened"), false;
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        if (!packet || !frame) return SetError(error, "out of memory"), false;
        return true;
    }

    // The converter is made at the first frame, when the real layout and format are known.
    bool MakeConverter(const AVFrame* f, std::string* error) {
        AVChannelLayout inLayout{};
        if (f->ch_layout.nb_channels > 0 && f->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_copy(&inLayout, &f->ch_layout);
        else
            av_channel_layout_default(&inLayout, std::max(1, f->ch_layout.nb_channels));
        outChannels = inLayout.nb_channels == 1 ? 1 : 2;
        outRate = f->sample_rate;
        AVChannelLayout outLayout{};
        av_channel_layout_default(&outLayout, outChannels);
        int rc = swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_S16, outRate, &inLayout,
                                     static_cast<AVSampleFormat>(f->format), f->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&inLayout);
        av_channel_layout_uninit(&outLayout);
        if (rc < 0 || swr_init(swr) < 0) return SetError(error, "unsupported sample layout"), false;
        maxSamples = static_cast<size_t>(kMaxDecodedSeconds * outRate) * outChannels;
        return true;
    }

    bool Convert(const AVFrame* f, PcmData& out, std::string* error) {
        if (f->sample_rate < 1000 || f->sample_rate > 384000 || f->nb_samples <= 0) return true;  // skip junk frames
        if (!swr) {
            if (!MakeConverter(f, error)) return false;
        } else if (f->sample_rate != outRate) {
            return true;  // a rate change mid-stream is not followed; such frames are dropped
        }
        int room = swr_get_out_samples(swr, f->nb_samples);
        if (room <= 0) return true;
        size_t start = out.samples.size();
        out.samples.resize(start + static_cast<size_t>(room) * outChannels);
        uint8_t* dst = reinterpret_cast<uint8_t*>(out.samples.data() + start);
        int got = swr_convert(swr, &dst, room, const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
        if (got < 0) {
            out.samples.resize(start);
            return true;  // one bad frame is skipped
        }
        out.samples.resize(start + static_cast<size_t>(got) * outChannels);
        return true;
    }

    bool Full(const PcmData& out) const { return swr && out.samples.size() >= maxSamples; }

    bool Drain(PcmData& out, std::string* error) {
        while (avcodec_receive_frame(codec, frame) == 0) {
            bool ok = Convert(frame, out, error);
            av_frame_unref(frame);
            if (!ok) return false;
            if (Full(out)) break;
        }
        return true;
    }

    bool Run(PcmData& out, std::string* error) {
        while (!Full(out) && av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == streamIndex) {
                if (avcodec_send_packet(codec, packet) >= 0 && !Drain(out, error)) {
                    av_packet_unref(packet);
                    return false;
                }
            }
            av_packet_unref(packet);
        }
        avcodec_send_packet(codec, nullptr);  // flush the decoder's delayed frames
        if (!Drain(out, error)) return false;
        if (!swr) return SetError(error, "the file holds no sound"), false;
        if (out.samples.size() > maxSamples) out.samples.resize(maxSamples);
        out.rate = outRate;
        out.channels = outChannels;
        if (out.samples.empty()) return SetError(error, "the file holds no sound"), false;
        return true;
    }
};

}  // namespace

bool DecodeAudio(const void* data, size_t size, PcmData& out, std::string* error) {
    out = PcmData{};
    if (!data || size == 0) return SetError(error, "no data"), false;
    DecodeSession session;
    if (!session.Open(data, size, error)) return false;
    if (!session.Run(out, error)) {
        out = PcmData{};
        return false;
    }
    out.samples.shrink_to_fit();
    return true;
}
