// The mixer pulling one music track streamed (decoded while it plays, on the pull) against the
// same track decoded whole beforehand. Each iteration mixes one second of 44.1 kHz output in
// device-sized blocks. Counters: "peak_MB" is the peak resident growth from before the track was
// loaded to the end of the run (large blocks are always mapped afresh, so freed memory is not
// reused unseen), and "load_ms" the time to load it (the whole decode, or opening the stream).
// Tracks: 0 = two minutes of stereo OGG Vorbis made at start, 1 = a tracker module of about four
// minutes read by the same stream decoder.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <string>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
}

#include "engine/sound/AudioDecoder.h"
#include "engine/sound/Mixer.h"
#include "engine/sound/StreamSource.h"

namespace {

constexpr int kStreamRate = 44100;
constexpr uint32_t kVoice = 2;

// A kilobyte figure of /proc/self/status ("VmRSS", "VmHWM").
double StatusMB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(line.find(':') + 1)) / 1024.0;
    return 0;
}

// Starts a peak measurement: the peak is set back to the current resident size.
double StartPeak() {
    static const bool fixed = [] {
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);  // no adaptive threshold: big blocks go back at free
        av_log_set_level(AV_LOG_ERROR);
        return true;
    }();
    (void)fixed;
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusMB("VmRSS");
}

// Two chords that change every second, encoded as stereo Vorbis into memory.
std::vector<uint8_t> MakeOggTrack(int seconds) {
    std::vector<uint8_t> result;
    const AVCodec* codec = avcodec_find_encoder_by_name("libvorbis");
    if (!codec) return result;
    AVFormatContext* fmt = nullptr;
    avformat_alloc_output_context2(&fmt, nullptr, "ogg", nullptr);
    AVStream* st = avformat_new_stream(fmt, nullptr);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    enc->sample_rate = kStreamRate;
    enc->sample_fmt = codec->sample_fmts[0];
    av_channel_layout_default(&enc->ch_layout, 2);
    enc->bit_rate = 128000;
    enc->time_base = {1, kStreamRate};
    if (fmt->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(enc, codec, nullptr) < 0) return result;
    avcodec_parameters_from_context(st->codecpar, enc);
    st->time_base = enc->time_base;
    avio_open_dyn_buf(&fmt->pb);
    if (avformat_write_header(fmt, nullptr) < 0) return result;
    AVFrame* frame = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    auto drain = [&] {
        while (avcodec_receive_packet(enc, pkt) == 0) {
            av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
            pkt->stream_index = st->index;
            av_interleaved_write_frame(fmt, pkt);
        }
    };
    const int total = seconds * kStreamRate;
    for (int done = 0; done < total;) {
        int n = std::min(enc->frame_size > 0 ? enc->frame_size : 1024, total - done);
        frame->nb_samples = n;
        frame->format = enc->sample_fmt;
        av_channel_layout_copy(&frame->ch_layout, &enc->ch_layout);
        frame->sample_rate = kStreamRate;
        av_frame_get_buffer(frame, 0);
        for (int c = 0; c < 2; ++c) {
            auto* data = reinterpret_cast<float*>(frame->data[c]);  // planar float
            for (int i = 0; i < n; ++i) {
                double t = double(done + i) / kStreamRate;
                double root = (int(t) % 2 ? 220.0 : 196.0) * (c ? 1.5 : 1.0);
                data[i] = static_cast<float>(0.2 * std::sin(2 * M_PI * root * t) + 0.1 * std::sin(2 * M_PI * root * 2.01 * t));
            }
        }
        frame->pts = done;
        done += n;
        avcodec_send_frame(enc, frame);
        av_frame_unref(frame);
        drain();
    }
    avcodec_send_frame(enc, nullptr);
    drain();
    av_write_trailer(fmt);
    uint8_t* buffer = nullptr;
    int size = avio_close_dyn_buf(fmt->pb, &buffer);
    result.assign(buffer, buffer + size);
    av_free(buffer);
    avformat_free_context(fmt);
    avcodec_free_context(&enc);
    av_frame_free(&frame);
    av_packet_free(&pkt);
    return result;
}

// A 4-channel module of 32 orders (about 4 minutes): a looping square wave on every channel.
std::vector<uint8_t> MakeModTrack() {
    const int orders = 32, sampleWords = 32;
    std::vector<uint8_t> b(20, 0);
    for (int s = 0; s < 31; ++s) {
        std::vector<uint8_t> header(30, 0);
        if (s == 0) header[22] = 0, header[23] = sampleWords, header[25] = 64, header[28] = 0, header[29] = sampleWords;
        else header[29] = 1;
        b.insert(b.end(), header.begin(), header.end());
    }
    b.push_back(orders);
    b.push_back(127);
    for (int i = 0; i < 128; ++i) b.push_back(0);
    for (char c : {'M', '.', 'K', '.'}) b.push_back(static_cast<uint8_t>(c));
    std::vector<uint8_t> pattern(64 * 4 * 4, 0);
    const int periods[] = {428, 339, 285, 214};
    for (int row = 0; row < 64; row += 8)
        for (int ch = 0; ch < 4; ++ch) {
            uint8_t* cell = &pattern[(row * 4 + ch) * 4];
            int period = periods[(ch + row / 8) % 4];
            cell[0] = static_cast<uint8_t>(period >> 8);
            cell[1] = static_cast<uint8_t>(period & 0xFF);
            cell[2] = 0x10;  // sample 1
        }
    b.insert(b.end(), pattern.begin(), pattern.end());
    for (int i = 0; i < sampleWords * 2; ++i) b.push_back(static_cast<uint8_t>(i < sampleWords ? 48 : -48));
    return b;
}

const std::vector<uint8_t>& Track(int which) {
    static const std::vector<uint8_t> ogg = MakeOggTrack(120);
    static const std::vector<uint8_t> mod = MakeModTrack();
    return which == 0 ? ogg : mod;
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void PullOneSecond(Mixer& mixer, benchmark::State& state) {
    std::vector<int16_t> out(1024 * 2);
    for (auto _ : state) {
        for (int done = 0; done < kStreamRate; done += 1024) mixer.Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}

void PullStreamed(benchmark::State& state) {
    const auto& file = Track(static_cast<int>(state.range(0)));
    double before = StartPeak();
    auto start = std::chrono::steady_clock::now();
    auto bytes = std::make_shared<const std::vector<uint8_t>>(file);
    auto decoder = std::make_unique<AudioDecoder>();
    if (!decoder->Open(bytes->data(), bytes->size())) return state.SkipWithError("the track does not open");
    StreamFormat format{decoder->Rate(), decoder->Channels(), decoder->LengthFrames()};
    Mixer mixer(kStreamRate);
    mixer.AddStreamVoice(kVoice, VoiceKind::Music, std::make_shared<StreamSource>(bytes, format, std::move(decoder)));
    double loadMs = MsSince(start);
    mixer.SetLoop(kVoice, true);
    mixer.Play(kVoice, true);
    PullOneSecond(mixer, state);
    state.counters["peak_MB"] = StatusMB("VmHWM") - before;
    state.counters["load_ms"] = loadMs;
}

void PullDecodedWhole(benchmark::State& state) {
    const auto& file = Track(static_cast<int>(state.range(0)));
    double before = StartPeak();
    auto start = std::chrono::steady_clock::now();
    auto pcm = std::make_shared<PcmData>();
    if (!DecodeAudio(file.data(), file.size(), *pcm)) return state.SkipWithError("the track does not decode");
    Mixer mixer(kStreamRate);
    mixer.AddPcmVoice(kVoice, VoiceKind::Music, pcm);
    double loadMs = MsSince(start);
    mixer.SetLoop(kVoice, true);
    mixer.Play(kVoice, true);
    PullOneSecond(mixer, state);
    state.counters["peak_MB"] = StatusMB("VmHWM") - before;
    state.counters["load_ms"] = loadMs;
}

}  // namespace

// Streamed first: memory the whole-decoded run freed is not counted against the stream.
BENCHMARK(PullStreamed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PullDecodedWhole)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
