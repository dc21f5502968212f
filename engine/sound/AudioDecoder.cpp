// Decoding through libavformat/libavcodec from a memory buffer, converted with libswresample to
// interleaved 16-bit PCM at the source rate, mono kept mono and everything else mixed to stereo.
// Frames are decoded one at a time into a small pending buffer that Read hands out. Plain PCM WAV
// is read directly (WavePcm.h), the same samples without the libraries.
#include "engine/sound/AudioDecoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "engine/util/DecoderLibraries.h"

namespace {

constexpr int kDecoderIoBufferSize = 4096;
constexpr int64_t kDecoderFrameLimit = int64_t(1) << 40;  // beyond any real length; guards arithmetic

// The read position over the caller's bytes, shared with the AVIOContext callbacks.
struct DecoderMemoryReader {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
};

int DecoderReadPacket(void* opaque, uint8_t* buf, int bufSize) {
    auto* r = static_cast<DecoderMemoryReader*>(opaque);
    if (r->pos >= r->size) return AVERROR_EOF;
    size_t n = std::min(static_cast<size_t>(bufSize), r->size - r->pos);
    std::memcpy(buf, r->data + r->pos, n);
    r->pos += n;
    return static_cast<int>(n);
}

int64_t DecoderSeek(void* opaque, int64_t offset, int whence) {
    auto* r = static_cast<DecoderMemoryReader*>(opaque);
    int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE: return static_cast<int64_t>(r->size);
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = static_cast<int64_t>(r->pos); break;
        case SEEK_END: base = static_cast<int64_t>(r->size); break;
        default: return -1;
    }
    if (offset > static_cast<int64_t>(r->size) || offset < -static_cast<int64_t>(r->size)) return -1;
    int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(r->size)) return -1;
    r->pos = static_cast<size_t>(target);
    return target;
}

bool DecoderFail(std::string* error, const char* text) {
    if (error) *error = text;
    return false;
}

}  // namespace

// Owns every FFmpeg object of one opened file; the destructor frees them in the right order.
struct DecodeSession {
    DecoderMemoryReader reader;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int streamIndex = -1;
    int outChannels = 0;
    int outRate = 0;
    bool flushed = false;          // the decoder was told the data ended
    bool failed = false;           // the converter could not be made; nothing more comes
    bool ended = false;            // a seek went to the end; nothing more comes
    std::vector<int16_t> pending;  // converted samples not handed out yet
    size_t pendingPos = 0;         // in samples
    int64_t skipTo = -1;           // after a seek: frames before this source frame are dropped

    ~DecodeSession() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&swr);
        avcodec_free_context(&codec);
        if (format) avformat_close_input(&format);  // does not free the custom io
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }

    AVStream* Stream() const { return format->streams[streamIndex]; }

    // Opens the container: with the demuxer the data's signature names when it names one (no
    // probing), else, or when that demuxer refuses the data, probing every demuxer.
    bool Open(const void* data, size_t size, std::string* error) {
        if (const AVInputFormat* known = KnownAudioContainer(data, size)) {
            if (OpenContainer(data, size, known)) return OpenStream(error);
            CloseContainer();
        }
        if (!OpenContainer(data, size, nullptr)) {
            if (!io) return DecoderFail(error, "out of memory");
            return DecoderFail(error, "unknown sound format");
        }
        return OpenStream(error);
    }

    // The demuxer of a container whose signature leaves no doubt, else null.
    static const AVInputFormat* KnownAudioContainer(const void* data, size_t size) {
        const auto* b = static_cast<const uint8_t*>(data);
        if (size >= 12 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WAVE", 4) == 0)
            return av_find_input_format("wav");
        if (size >= 4 && std::memcmp(b, "OggS", 4) == 0) return av_find_input_format("ogg");
        return nullptr;
    }

    bool OpenContainer(const void* data, size_t size, const AVInputFormat* known) {
        reader = {static_cast<const uint8_t*>(data), size, 0};
        auto* buffer = static_cast<uint8_t*>(av_malloc(kDecoderIoBufferSize));
        if (!buffer) return false;
        io = avio_alloc_context(buffer, kDecoderIoBufferSize, 0, &reader, DecoderReadPacket, nullptr, DecoderSeek);
        if (!io) {
            av_free(buffer);
            return false;
        }
        format = avformat_alloc_context();
        if (!format) return false;
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        if (avformat_open_input(&format, nullptr, known, nullptr) < 0) {
            format = nullptr;  // freed by the failed open
            return false;
        }
        return true;
    }

    void CloseContainer() {
        if (format) avformat_close_input(&format);
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }

    bool OpenStream(std::string* error) {
        if (avformat_find_stream_info(format, nullptr) < 0) return DecoderFail(error, "unreadable sound file");
        const AVCodec* decoder = nullptr;
        streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (streamIndex < 0 || !decoder) return DecoderFail(error, "no audio in the file");
        codec = avcodec_alloc_context3(decoder);
        if (!codec) return DecoderFail(error, "out of memory");
        if (avcodec_parameters_to_context(codec, Stream()->codecpar) < 0) return DecoderFail(error, "the audio codec cannot be opened");
        codec->thread_count = 1;  // one decoder, one thread: many streams may play at once
        if (avcodec_open2(codec, decoder, nullptr) < 0) return DecoderFail(error, "the audio codec cannot be opened");
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        if (!packet || !frame) return DecoderFail(error, "out of memory");
        return true;
    }

    // The next decoded frame into `frame`; false at the end of the data.
    bool NextFrame() {
        if (ended) return false;
        for (;;) {
            int rc = avcodec_receive_frame(codec, frame);
            if (rc == 0) return true;
            if (rc != AVERROR(EAGAIN) || flushed) return false;
            if (av_read_frame(format, packet) < 0) {
                avcodec_send_packet(codec, nullptr);  // the decoder's delayed frames follow
                flushed = true;
                continue;
            }
            if (packet->stream_index == streamIndex) avcodec_send_packet(codec, packet);  // a bad packet is skipped
            av_packet_unref(packet);
        }
    }

    // The converter is made at the first frame, when the real layout and format are known.
    bool MakeConverter(const AVFrame* f) {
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
        return rc >= 0 && swr_init(swr) >= 0;
    }

    // Converts `frame` into pending; answers the frames made (0 for a skipped frame).
    size_t Convert() {
        const AVFrame* f = frame;
        if (f->sample_rate < 1000 || f->sample_rate > 384000 || f->nb_samples <= 0) return 0;  // junk frames
        if (!swr) {
            if (!MakeConverter(f)) {
                failed = true;
                return 0;
            }
        } else if (f->sample_rate != outRate) {
            return 0;  // a rate change mid-stream is not followed; such frames are dropped
        }
        int room = swr_get_out_samples(swr, f->nb_samples);
        if (room <= 0) return 0;
        pending.resize(static_cast<size_t>(room) * outChannels);
        pendingPos = 0;
        uint8_t* dst = reinterpret_cast<uint8_t*>(pending.data());
        int got = swr_convert(swr, &dst, room, const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
        pending.resize(got > 0 ? static_cast<size_t>(got) * outChannels : 0);  // one bad frame is skipped
        return got > 0 ? static_cast<size_t>(got) : 0;
    }

    // After a seek: drops what lies before skipTo, by the frame's own time stamp.
    void DropBeforeTarget(size_t frames) {
        int64_t at = skipTo;
        int64_t pts = frame->best_effort_timestamp;
        if (pts != AV_NOPTS_VALUE) {
            const AVStream* st = Stream();
            int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
            at = av_rescale_q(pts - start, st->time_base, AVRational{1, outRate});
            at = std::clamp(at, -kDecoderFrameLimit, kDecoderFrameLimit);
        }
        int64_t drop = skipTo - at;
        if (drop >= static_cast<int64_t>(frames)) {
            pending.clear();  // wholly before the target: the next frame is tried
            return;
        }
        if (drop > 0) pendingPos = static_cast<size_t>(drop) * outChannels;
        skipTo = -1;
    }
};

AudioDecoder::AudioDecoder() = default;
AudioDecoder::~AudioDecoder() = default;

bool AudioDecoder::Open(const void* data, size_t size, std::string* error) {
    session_.reset();
    rate_ = channels_ = 0;
    lengthFrames_ = -1;
    position_ = 0;
    if (!data || size == 0) return DecoderFail(error, "no data");
    data_ = data;
    size_ = size;
    wave_.reset();
    if (WavePcmLayout wave; ReadWavePcmLayout(data, size, &wave)) {
        if (wave.frames == 0) return DecoderFail(error, "the file holds no sound");
        wave_ = wave;
        rate_ = wave.rate;
        channels_ = wave.channels;
        lengthFrames_ = wave.frames;
        return true;
    }
    if (!FfmpegAvailable()) return DecoderFail(error, "the sound decoding libraries could not be loaded");
    auto session = std::make_unique<DecodeSession>();
    if (!session->Open(data, size, error)) return false;
    session_ = std::move(session);
    if (!DecodeMore()) {
        bool layout = session_->failed;
        session_.reset();
        return DecoderFail(error, layout ? "unsupported sample layout" : "the file holds no sound");
    }
    rate_ = session_->outRate;
    channels_ = session_->outChannels;
    const AVStream* st = session_->Stream();
    int64_t length = -1;
    if (st->duration > 0 && st->duration != AV_NOPTS_VALUE)
        length = av_rescale_q(st->duration, st->time_base, AVRational{1, rate_});
    else if (session_->format->duration > 0 && session_->format->duration != AV_NOPTS_VALUE)
        length = av_rescale(session_->format->duration, rate_, AV_TIME_BASE);
    lengthFrames_ = length > 0 && length < kDecoderFrameLimit ? length : -1;
    return true;
}

bool AudioDecoder::DecodeMore() {
    DecodeSession& s = *session_;
    s.pending.clear();
    s.pendingPos = 0;
    while (!s.failed && s.NextFrame()) {
        size_t frames = s.Convert();
        av_frame_unref(s.frame);
        if (frames == 0) continue;
        if (s.skipTo >= 0) s.DropBeforeTarget(frames);
        if (s.pendingPos < s.pending.size()) return true;
    }
    s.pending.clear();
    return false;
}

size_t AudioDecoder::Read(int16_t* out, size_t frames) {
    if (wave_) {
        const size_t n = static_cast<size_t>(std::clamp<int64_t>(wave_->frames - position_, 0, static_cast<int64_t>(frames)));
        if (n == 0) return 0;
        ConvertWavePcm(data_, *wave_, position_, n, out);
        position_ += static_cast<int64_t>(n);
        return n;
    }
    if (!session_ || channels_ == 0) return 0;
    DecodeSession& s = *session_;
    size_t done = 0;
    while (done < frames) {
        if (s.pendingPos >= s.pending.size()) {
            if (!DecodeMore()) break;
            continue;
        }
        size_t n = std::min(frames - done, (s.pending.size() - s.pendingPos) / channels_);
        if (n == 0) break;
        std::memcpy(out + done * channels_, s.pending.data() + s.pendingPos, n * channels_ * sizeof(int16_t));
        s.pendingPos += n * channels_;
        done += n;
        position_ += static_cast<int64_t>(n);
    }
    return done;
}

bool AudioDecoder::Reopen() {
    int rate = rate_, channels = channels_;
    if (!Open(data_, size_) || rate_ != rate || channels_ != channels) {
        session_.reset();
        rate_ = rate, channels_ = channels;  // the format stays known; Read now gives 0
        return false;
    }
    return true;
}

bool AudioDecoder::Seek(int64_t frame) {
    if (wave_) {
        position_ = std::max<int64_t>(frame, 0);
        return true;
    }
    if (!session_) return false;
    if (frame <= 0) return Reopen();
    DecodeSession& s = *session_;
    if (lengthFrames_ >= 0 && frame >= lengthFrames_) {  // at or past the end: nothing more to read
        s.pending.clear();
        s.pendingPos = 0;
        s.ended = true;
        position_ = frame;
        return true;
    }
    const AVStream* st = s.Stream();
    int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    int64_t ts = av_rescale_q(std::min(frame, kDecoderFrameLimit), AVRational{1, rate_}, st->time_base) + start;
    if (!s.failed && av_seek_frame(s.format, s.streamIndex, ts, AVSEEK_FLAG_BACKWARD) >= 0) {
        avcodec_flush_buffers(s.codec);
        s.flushed = false;
        s.ended = false;
        s.pending.clear();
        s.pendingPos = 0;
        s.skipTo = frame;
        position_ = frame;
        return true;
    }
    // The data cannot seek: from the start again, reading up to the target.
    if (!Reopen()) return false;
    std::vector<int16_t> scratch(4096 * static_cast<size_t>(channels_));
    while (position_ < frame) {
        size_t want = static_cast<size_t>(std::min<int64_t>(frame - position_, 4096));
        if (Read(scratch.data(), want) == 0) break;
    }
    position_ = frame;
    return true;
}

bool ReadWholeAudio(AudioDecoder& decoder, PcmData& out, double maxSeconds) {
    out = PcmData{};
    const size_t channels = static_cast<size_t>(std::max(1, decoder.Channels()));
    const double limit = std::clamp(maxSeconds * decoder.Rate(), 1.0, static_cast<double>(kDecoderFrameLimit));
    const size_t maxFrames = static_cast<size_t>(limit);
    if (decoder.LengthFrames() > 0) {  // a hint only: the container's figure may lie or fall short
        size_t length = static_cast<size_t>(decoder.LengthFrames());
        out.samples.reserve(std::min(length + length / 32 + static_cast<size_t>(decoder.Rate()), maxFrames) * channels);
    }
    constexpr size_t kChunk = 16384;
    size_t frames = 0;
    while (frames < maxFrames) {
        size_t want = std::min(kChunk, maxFrames - frames);
        out.samples.resize((frames + want) * channels);
        size_t got = decoder.Read(out.samples.data() + frames * channels, want);
        frames += got;
        if (got < want) break;
    }
    out.samples.resize(frames * channels);
    // Giving back slack costs a copy of the whole (twice the memory for a moment): only when large.
    if (out.samples.capacity() - out.samples.size() > out.samples.size() / 16) out.samples.shrink_to_fit();
    out.rate = decoder.Rate();
    out.channels = static_cast<int>(channels);
    int16_t probe[2];
    return frames == maxFrames && decoder.Read(probe, 1) > 0;
}

bool DecodeAudio(const void* data, size_t size, PcmData& out, std::string* error, double maxSeconds, bool* cut) {
    out = PcmData{};
    if (cut) *cut = false;
    AudioDecoder decoder;
    if (!decoder.Open(data, size, error)) return false;
    bool wasCut = ReadWholeAudio(decoder, out, maxSeconds);
    if (cut) *cut = wasCut;
    return true;
}
