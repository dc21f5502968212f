// The demo clip (two seconds, 64 x 48, lossless) played whole through VideoPlayer (decoded,
// converted to BGRA and uploaded into a texture of the recording device) against the decoding
// library's own loop on the same file (av_read_frame, send/receive, sws_scale into a buffer).
// Each iteration opens the file and plays every frame. Argument 0: the clip alone; 1: the clip
// and its "_alpha" companion (the baseline then decodes and converts both files).
// Run from the build folder: the demo game is found at demo/game.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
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

// Decodes and converts every frame of one file; the count of frames.
int LibraryLoop(const std::string& path, std::vector<uint8_t>& out) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return 0;
    avformat_find_stream_info(format, nullptr);
    int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodec* decoder = avcodec_find_decoder(format->streams[index]->codecpar->codec_id);
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec, format->streams[index]->codecpar);
    codec->thread_count = 1;
    avcodec_open2(codec, decoder, nullptr);
    int w = codec->width, h = codec->height;
    out.resize(size_t(av_image_get_buffer_size(AV_PIX_FMT_BGRA, w, h, 1)));
    uint8_t* planes[4];
    int lines[4];
    av_image_fill_arrays(planes, lines, out.data(), AV_PIX_FMT_BGRA, w, h, 1);
    SwsContext* sws = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int frames = 0;
    auto drain = [&] {
        while (avcodec_receive_frame(codec, frame) == 0) {
            sws = sws_getCachedContext(sws, frame->width, frame->height, AVPixelFormat(frame->format), w, h,
                                       AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
            sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, lines);
            ++frames;
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == index) avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
        drain();
    }
    avcodec_send_packet(codec, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&packet);
    sws_freeContext(sws);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return frames;
}

void BM_LibraryLoop(benchmark::State& state) {
    av_log_set_level(AV_LOG_QUIET);
    const fs::path& dir = BenchVideoFolder();
    if (dir.empty()) return state.SkipWithError("no demo clip (run from the build folder)");
    std::vector<std::string> files = {(dir / (state.range(0) ? "Data/Video/duo.mkv" : "Data/Video/solo.mkv")).string()};
    if (state.range(0)) files.push_back((dir / "Data/Video/duo_alpha.mkv").string());
    std::vector<uint8_t> out;
    int frames = 0;
    for (auto _ : state) {
        for (const auto& f : files) frames += LibraryLoop(f, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

void BM_VideoPlayer(benchmark::State& state) {
    av_log_set_level(AV_LOG_QUIET);
    const fs::path& dir = BenchVideoFolder();
    if (dir.empty()) return state.SkipWithError("no demo clip (run from the build folder)");
    fs::path oldCwd = fs::current_path();
    fs::current_path(dir);
    RecordingEngine gfx;
    if (!gfx.Open()) return state.SkipWithError("no engine");
    HTEXTURE tex = gfx.engine->Texture_Create(64, 48, 3, 1);
    const char* name = state.range(0) ? "Data/Video/duo.mkv" : "Data/Video/solo.mkv";
    int frames = 0;
    for (auto _ : state) {
        VideoPlayer player;
        player.Open(name);
        float dt = 0;
        while (!player.IsEnded()) {
            frames += player.Update(tex, dt);
            dt = player.FrameDuration();
        }
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    gfx.engine->Texture_Free(tex);
    gfx.engine->Release();
    fs::current_path(oldCwd);
}

}  // namespace

BENCHMARK(BM_LibraryLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VideoPlayer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
