// The demo clip (two seconds, 64 x 48, lossless) played whole through VideoPlayer (decoded,
// converted to BGRA and uploaded into a texture of the recording device) against the decoding
// library's own loop on the same file (av_read_frame, send/receive, sws_scale into a buffer).
// "Opened": the file is opened once and each iteration plays the clip through (steady playback);
// the others open the file in every iteration too. Argument 0: the clip alone; 1: the clip and
// its "_alpha" companion (the baseline then decodes and converts both files).
// Run from the build folder: the demo game is found at demo/game.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "engine/video/VideoPlayer.h"
#include "tests/support/RecordingEngine.h"

namespace {

namespace fs = std::filesystem;

// A folder holding "Data/Video/solo.mkv" (the clip without companion) and "duo.mkv" with
// "duo_alpha.mkv"; empty when the demo game was not generated.
const fs::path& BenchVideoFolder() {
    static fs::path folder = [] {
        fs::path demo = fs::current_path() / "demo/game/Data/Video";
        fs::path dir = fs::temp_directory_path() / "corvane_bench_video";
        std::error_code ec;
        fs::create_directories(dir / "Data/Video", ec);
        const std::pair<const char*, const char*> copies[] = {{"demo_clip.mkv", "solo.mkv"},
                                                              {"demo_clip.mkv", "duo.mkv"},
                                                              {"demo_clip_alpha.mkv", "duo_alpha.mkv"}};
        for (const auto& [from, to] : copies) {
            fs::copy_file(demo / from, dir / "Data/Video" / to, fs::copy_options::overwrite_existing, ec);
            if (ec) return fs::path();
        }
        return dir;
    }();
    return folder;
}

// The library's own loop over one file, opened once: every frame decoded and converted into a
// buffer, then back to the start.
struct LibraryPlayback {
    explicit LibraryPlayback(const std::string& path) {
        if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return;
        avformat_find_stream_info(format, nullptr);
        index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (index < 0) return;
        const AVCodec* decoder = avcodec_find_decoder(format->streams[index]->codecpar->codec_id);
        codec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(codec, format->streams[index]->codecpar);
        codec->thread_count = 1;
        avcodec_open2(codec, decoder, nullptr);
        w = codec->width, h = codec->height;
        out.resize(size_t(av_image_get_buffer_size(AV_PIX_FMT_BGRA, w, h, 1)));
        av_image_fill_arrays(planes, lines, out.data(), AV_PIX_FMT_BGRA, w, h, 1);
        packet = av_packet_alloc();
        frame = av_frame_alloc();
    }
    ~LibraryPlayback() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        sws_freeContext(sws);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
    void Drain() {
        while (avcodec_receive_frame(codec, frame) == 0) {
            // One converter for the clip, whose pictures keep one size and format.
            if (!sws)
                sws = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), w, h, AV_PIX_FMT_BGRA,
                                     SWS_BICUBIC, nullptr, nullptr, nullptr);
            sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, lines);
            ++frames;
        }
    }
    // Plays the file once to its end and seeks back to its start.
    void PlayThrough() {
        if (!codec) return;
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == index) avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            Drain();
        }
        avcodec_send_packet(codec, nullptr);
        Drain();
        av_seek_frame(format, index, 0, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(codec);
    }

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* sws = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int index = -1, w = 0, h = 0, frames = 0;
    std::vector<uint8_t> out;
    uint8_t* planes[4] = {};
    int lines[4] = {};
};

std::vector<std::string> BenchVideoFiles(bool companion) {
    const fs::path& dir = BenchVideoFolder();
    std::vector<std::string> files = {(dir / (companion ? "Data/Video/duo.mkv" : "Data/Video/solo.mkv")).string()};
    if (companion) files.push_back((dir / "Data/Video/duo_alpha.mkv").string());
    return files;
}

void BM_LibraryLoop(benchmark::State& state) {
    av_log_set_level(AV_LOG_QUIET);
    if (BenchVideoFolder().empty()) return state.SkipWithError("no demo clip (run from the build folder)");
    int frames = 0;
    for (auto _ : state) {
        for (const auto& f : BenchVideoFiles(state.range(0))) {
            LibraryPlayback playback(f);
            playback.PlayThrough();
            frames += playback.frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

// Opened once; each iteration plays the clip through and goes back to its start.
void BM_LibraryLoopOpened(benchmark::State& state) {
    av_log_set_level(AV_LOG_QUIET);
    if (BenchVideoFolder().empty()) return state.SkipWithError("no demo clip (run from the build folder)");
    std::vector<std::unique_ptr<LibraryPlayback>> playbacks;
    for (const auto& f : BenchVideoFiles(state.range(0))) playbacks.push_back(std::make_unique<LibraryPlayback>(f));
    for (auto _ : state)
        for (auto& p : playbacks) p->PlayThrough();
    state.counters["frames"] = benchmark::Counter(playbacks[0]->frames, benchmark::Counter::kIsRate);
}

// The player's side of a run: in the clip folder, an engine with a 64x48 texture to decode into;
// the folder and the engine are given back when the run ends, however it ends.
struct PlayerBenchSetup {
    explicit PlayerBenchSetup(benchmark::State& state) {
        av_log_set_level(AV_LOG_QUIET);
        const fs::path& dir = BenchVideoFolder();
        if (dir.empty()) {
            state.SkipWithError("no demo clip (run from the build folder)");
            return;
        }
        oldCwd = fs::current_path();
        fs::current_path(dir);
        if (!gfx.Open()) {
            state.SkipWithError("no engine");
            return;
        }
        tex = gfx.engine->Texture_Create(64, 48, 3, 1);
    }
    ~PlayerBenchSetup() {
        if (tex) {
            gfx.engine->Texture_Free(tex);
            gfx.engine->Release();
        }
        if (!oldCwd.empty()) fs::current_path(oldCwd);
    }
    bool Ready() const { return tex != nullptr; }

    fs::path oldCwd;
    RecordingEngine gfx;
    HTEXTURE tex = nullptr;
};

void BM_VideoPlayer(benchmark::State& state) {
    PlayerBenchSetup setup(state);
    if (!setup.Ready()) return;
    const char* name = state.range(0) ? "Data/Video/duo.mkv" : "Data/Video/solo.mkv";
    int frames = 0;
    for (auto _ : state) {
        VideoPlayer player;
        player.Open(name);
        float dt = 0;
        while (!player.IsEnded()) {
            frames += player.Update(setup.tex, dt);
            dt = player.FrameDuration();
        }
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

// Opened once and looping; each iteration plays one run of the clip (20 frames).
void BM_VideoPlayerOpened(benchmark::State& state) {
    PlayerBenchSetup setup(state);
    if (!setup.Ready()) return;
    int frames = 0;
    VideoPlayer player;
    player.Open(state.range(0) ? "Data/Video/duo.mkv" : "Data/Video/solo.mkv");
    player.SetLoop(true);
    player.Update(setup.tex, 0);
    for (auto _ : state)
        for (int i = 0; i < 20; ++i) frames += player.Update(setup.tex, player.FrameDuration());
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_LibraryLoopOpened)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VideoPlayerOpened)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibraryLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VideoPlayer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
