// Cost of the software mixer: one second of 44.1 kHz stereo output mixed from 32 playing voices
// against the same second from one voice. The counter "audio_s_per_s" is the voice-seconds of
// sound mixed per second of CPU; its inverse is the cost per voice as a share of real time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/sound/Mixer.h"

namespace {

constexpr int kRate = 44100;

std::shared_ptr<PcmData> Tone(int rate, int channels, double seconds, double hz) {
    auto pcm = std::make_shared<PcmData>();
    pcm->rate = rate;
    pcm->channels = channels;
    size_t frames = static_cast<size_t>(seconds * rate);
    pcm->samples.resize(frames * channels);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm->samples[i * channels + c] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * i / rate));
    return pcm;
}

void MixVoices(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    Mixer mixer(kRate);
    // A realistic spread: mono and stereo sources, native and resampled rates, off-centre pans.
    for (int v = 0; v < voices; ++v) {
        uint32_t id = static_cast<uint32_t>(v + 2);
        mixer.AddPcmVoice(id, VoiceKind::Sample, Tone(v % 2 ? 22050 : kRate, 1 + v % 2, 2.0, 220.0 + 20 * v));
        mixer.SetLoop(id, true);
        mixer.SetVolume(id, 0.5f);
        mixer.SetPan(id, (v % 5 - 2) * 0.3f);
        if (v % 3 == 0) mixer.SetFrequency(id, mixer.DefaultFrequency(id) * 1.1f);
        mixer.Play(id, true);
    }
    std::vector<int16_t> out(1024 * 2);
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += 1024) mixer.Render(out.data(), 1024);  // ~1 s in device-sized blocks
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["audio_s_per_s"] = benchmark::Counter(static_cast<double>(voices), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(MixVoices)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);
