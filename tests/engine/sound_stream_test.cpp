// Streams decoded while they play: the same PCM, positions, loops and lengths as the sound decoded
// whole; memory that does not grow with the length (an hour-long file, a tracker module that plays
// for hours); the cap of samples decoded whole; the background decoder feeding the mixer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/sound/AudioDecoder.h"
#include "engine/sound/Mixer.h"
#include "engine/sound/SoundSystem.h"
#include "engine/sound/StreamSource.h"
#include "tests/support/SoundFixtures.h"

namespace {

namespace fs = std::filesystem;

void PutLe(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The 44-byte header of a PCM WAV holding frames frames.
std::vector<uint8_t> WavHeader(int rate, int channels, int bits, uint32_t frames) {
    const uint32_t block = static_cast<uint32_t>(channels * bits / 8);
    std::vector<uint8_t> b;
    b.reserve(44);
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(s[i]));
    };
    text("RIFF");
    PutLe(b, 36 + frames * block, 4);
    text("WAVE");
    text("fmt ");
    PutLe(b, 16, 4);
    PutLe(b, 1, 2);
    PutLe(b, static_cast<uint32_t>(channels), 2);
    PutLe(b, static_cast<uint32_t>(rate), 4);
    PutLe(b, static_cast<uint32_t>(rate) * block, 4);
    PutLe(b, block, 2);
    PutLe(b, static_cast<uint32_t>(bits), 2);
    text("data");
    PutLe(b, frames * block, 4);
    return b;
}

// A 16-bit WAV whose samples all differ from their neighbours, so that a frame out of place shows.
std::vector<uint8_t> RampWav(int rate, int channels, int frames) {
    auto b = WavHeader(rate, channels, 16, static_cast<uint32_t>(frames));
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            PutLe(b, static_cast<uint16_t>(static_cast<int16_t>((f * 97 + c * 5000) % 60000 - 30000)), 2);
    return b;
}

// The level of frame f in the 8-bit files below: a staircase that steps every 32 frames.
uint8_t StairLevel(int64_t f) { return static_cast<uint8_t>(((f >> 5) * 7) & 0xFF); }

// Writes an 8-bit mono WAV of `seconds` at `rate` to path, a block at a time.
void WriteStairWav(const fs::path& path, int rate, int seconds) {
    const uint32_t frames = static_cast<uint32_t>(rate) * static_cast<uint32_t>(seconds);
    std::ofstream out(path, std::ios::binary);
    auto header = WavHeader(rate, 1, 8, frames);
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    std::vector<char> block(1 << 16);
    for (uint32_t done = 0; done < frames;) {
        uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(block.size()), frames - done);
        for (uint32_t i = 0; i < n; ++i) block[i] = static_cast<char>(StairLevel(done + i));
        out.write(block.data(), n);
        done += n;
    }
}

// A ProTracker module of `orders` orders at speed 31 and tempo 32: each order lasts 155 s.
std::vector<uint8_t> SlowMod(int orders) {
    auto b = testfix::MakeMod(orders);
    const size_t row0 = 20 + 31 * 30 + 2 + 128 + 4;  // title, samples, order list, tag
    b[row0 + 4 + 2] = 0x0F, b[row0 + 4 + 3] = 31;    // channel 1: speed 31
    b[row0 + 8 + 2] = 0x0F, b[row0 + 8 + 3] = 32;    // channel 2: tempo 32
    return b;
}
constexpr double kSlowOrderSeconds = 64 * 31 * 2.5 / 32;

// The thread sanitizer's shadow memory grows with every byte touched, so resident sizes say
// nothing under it.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define SOUND_TEST_NO_RESIDENT_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_THREAD__) || defined(SOUND_TEST_NO_RESIDENT_CHECKS)
constexpr bool kResidentChecks = false;
#else
constexpr bool kResidentChecks = true;
#endif

size_t ResidentBytes() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Reads a file in one piece, as the engine's resource loader does (no growing buffer).
std::vector<uint8_t> ReadFileBytes(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) return {};
    std::vector<uint8_t> bytes(size);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    return bytes;
}

// A scratch folder under the build tree, removed afterwards.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        const char* bin = std::getenv("CORVANE_BINARY_DIR");
        path = fs::path(bin ? bin : fs::temp_directory_path().string()) / "sound-stream-test" / std::to_string(getpid());
        fs::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A sound system without output that reads files from disk and records its errors and log.
struct DiskSound {
    std::vector<std::string> errors, log;
    SoundSystem sound{SoundHooks{
        [](const char* name, std::vector<uint8_t>& bytes) {
            bytes = ReadFileBytes(name);
            return !bytes.empty();
        },
        [this](const std::string& text) { errors.push_back(text); },
        [this](const std::string& text) { log.push_back(text); }}};
    explicit DiskSound(int rate) { sound.Init(rate, SoundOutput::Pull); }
    std::vector<int16_t> Pull(double seconds, int rate) {
        std::vector<int16_t> pcm(static_cast<size_t>(seconds * rate) * 2);
        sound.GetMixer()->Render(pcm.data(), pcm.size() / 2);
        return pcm;
    }
};

std::shared_ptr<StreamSource> OpenStream(const std::vector<uint8_t>& file) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(file);
    auto decoder = std::make_unique<AudioDecoder>();
    if (!decoder->Open(bytes->data(), bytes->size())) return nullptr;
    StreamFormat format{decoder->Rate(), decoder->Channels(), decoder->LengthFrames()};
    return std::make_shared<StreamSource>(bytes, format, std::move(decoder));
}

float MaxDifference(const std::vector<float>& a, const std::vector<float>& b) {
    float most = a.size() == b.size() ? 0.0f : 1.0f;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

// One playback scenario run on two mixers side by side: the sound decoded whole and streamed.
struct Scenario {
    const char* name;
    int channels, frames;
    float speed;        // frequency as a share of the source rate
    bool loop;
    double seekTo;      // seconds, -1 none
    int toggleLoopAt;   // output block after which the loop flag flips, -1 never
    int blocks;         // output blocks of 1000 frames
};

TEST(SoundStream, StreamedPlaybackMatchesTheWholeDecodedSound) {
    const int rate = 44100;
    const Scenario cases[] = {
        {"to the end", 2, 30000, 1.0f, false, -1, -1, 40},
        {"mono, slower", 1, 30000, 0.75f, false, -1, -1, 45},
        {"faster than the ring", 2, 100000, 2.6f, false, -1, -1, 45},
        {"short loop wraps many times", 2, 5000, 1.0f, true, -1, -1, 100},
        {"loop of three frames", 1, 3, 1.0f, true, -1, -1, 20},
        {"loop as long as the ring", 2, int(StreamSource::kRingFrames), 1.1f, true, -1, -1, 80},
        {"loop one frame longer than the ring", 2, int(StreamSource::kRingFrames) + 1, 1.0f, true, -1, -1, 80},
        {"loop, resampled", 1, 7001, 1.37f, true, -1, -1, 60},
        {"seek then end", 2, 60000, 1.0f, false, 1.0, -1, 30},
        {"seek then loop", 1, 60000, 0.9f, true, 1.2, -1, 60},
        {"loop switched off stops at the end of the pass", 2, 5000, 1.0f, true, -1, 12, 30},
        {"loop switched on after the data ended", 2, 5000, 1.0f, false, -1, 2, 30},
    };
    for (const Scenario& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = RampWav(rate, c.channels, c.frames);
        auto pcm = std::make_shared<PcmData>();
        ASSERT_TRUE(DecodeAudio(file.data(), file.size(), *pcm));
        auto stream = OpenStream(file);
        ASSERT_TRUE(stream);
        Mixer whole(rate), streamed(rate);
        whole.AddPcmVoice(5, VoiceKind::Stream, pcm);
        streamed.AddStreamVoice(5, VoiceKind::Stream, stream);
        bool loop = c.loop;
        for (Mixer* m : {&whole, &streamed}) {
            m->SetLoop(5, loop);
            m->SetFrequency(5, rate * c.speed);
            m->Play(5, true);
            if (c.seekTo >= 0) m->SetPosition(5, c.seekTo);
            EXPECT_DOUBLE_EQ(m->Length(5), double(c.frames) / rate);
        }
        std::vector<float> a(2000), b(2000);
        for (int block = 0; block < c.blocks; ++block) {
            whole.MixFloat(a.data(), 1000);
            streamed.MixFloat(b.data(), 1000);
            // A loop wraps the whole sound's position and the stream's timeline goes on, so
            // resampled loops may differ in the last bits of the interpolation.
            ASSERT_LT(MaxDifference(a, b), 1e-5f) << "block " << block;
            ASSERT_EQ(whole.State(5), streamed.State(5)) << "block " << block;
            ASSERT_NEAR(whole.Position(5), streamed.Position(5), 1e-7) << "block " << block;
            if (block == c.toggleLoopAt) {
                loop = !loop;
                whole.SetLoop(5, loop);
                streamed.SetLoop(5, loop);
            }
        }
        EXPECT_EQ(streamed.State(5), c.loop != (c.toggleLoopAt >= 0) ? VoiceState::Playing : VoiceState::Stopped);
        // Played again from the start, it gives the first playback's frames.
        whole.Play(5, true);
        streamed.Play(5, true);
        whole.MixFloat(a.data(), 1000);
        streamed.MixFloat(b.data(), 1000);
        EXPECT_EQ(a, b);
    }
}

TEST(SoundStream, BackgroundDecoderFeedsTheMixer) {
    const int rate = 22050;
    auto file = RampWav(rate, 2, rate * 3);
    auto pcm = std::make_shared<PcmData>();
    ASSERT_TRUE(DecodeAudio(file.data(), file.size(), *pcm));
    Mixer whole(rate), streamed(rate);
    streamed.SetBackgroundDecoding(true);
    auto stream = OpenStream(file);
    whole.AddPcmVoice(3, VoiceKind::Stream, pcm);
    streamed.AddStreamVoice(3, VoiceKind::Stream, stream);
    for (Mixer* m : {&whole, &streamed}) m->Play(3, true);
    std::vector<float> a(2 * 2048), b(2 * 2048);
    // The feeder runs on its own: before each pull, wait (5 s at most) until it has filled the ring.
    auto waitFed = [&] {
        for (int i = 0; i < 5000 && stream->Hungry(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    int blocks = 0;
    while (whole.State(3) == VoiceState::Playing && blocks < 200) {
        waitFed();
        whole.MixFloat(a.data(), 2048);
        streamed.MixFloat(b.data(), 2048);
        ++blocks;
        if (a != b) break;
    }
    streamed.SetBackgroundDecoding(false);
    EXPECT_EQ(a, b) << "block " << blocks;
    EXPECT_EQ(streamed.State(3), VoiceState::Stopped);
    EXPECT_NEAR(streamed.Position(3), 3.0, 1e-9);
}

TEST(SoundStream, PlaysOnTheAudioThreadOfADevice) {
    // SDL's dummy driver runs a real audio thread; the feeder decodes beside it.
    auto file = RampWav(22050, 2, 22050 * 4);
    SoundSystem sound(SoundHooks{[&](const char*, std::vector<uint8_t>& bytes) {
        bytes = file;
        return true;
    }, nullptr, nullptr});
    ASSERT_TRUE(sound.Init(22050, SoundOutput::Device));
    if (sound.Silent()) GTEST_SKIP() << "no audio driver";
    HSTREAM stream = sound.Stream_Load("ramp.wav");
    ASSERT_EQ(sound.Stream_Play(stream, true, 100), stream);
    for (int i = 0; i < 5000 && sound.Channel_GetPos(stream) < 0.2f; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(sound.Channel_GetPos(stream), 0.2f);
    sound.Channel_SetPos(stream, 3.9f);  // on past the end and round the loop
    for (int i = 0; i < 5000 && sound.Channel_GetPos(stream) > 1.0f; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_LT(sound.Channel_GetPos(stream), 1.0f);
    EXPECT_TRUE(sound.Channel_IsPlaying(stream));
    sound.Done();
}

TEST(SoundStream, HourLongFilePlaysWithoutGrowingMemory) {
    const int rate = 8000;
    ScratchFolder folder;
    fs::path path = folder.path / "hour.wav";
    WriteStairWav(path, rate, 3600);
    const size_t fileSize = fs::file_size(path);
    DiskSound disk(rate);
    SoundSystem& sound = disk.sound;
    // A short stream first, so that the decoding libraries' own first-use costs are not counted.
    fs::path warm = folder.path / "warm.wav";
    WriteStairWav(warm, rate, 1);
    sound.Stream_Play(sound.Stream_Load(warm.c_str()), false, 100);
    disk.Pull(0.5, rate);
    size_t before = ResidentBytes();

    HSTREAM stream = sound.Stream_Load(path.c_str());
    ASSERT_GT(stream, kSilentHandle);
    EXPECT_FLOAT_EQ(sound.Channel_GetLength(stream), 3600.0f);
    ASSERT_EQ(sound.Stream_Play(stream, false, 100), stream);
    size_t peak = ResidentBytes();
    // The level heard at a position is the file's level there.
    auto levelAt = [&](double seconds) {
        sound.Channel_SetPos(stream, static_cast<float>(seconds));
        auto pcm = disk.Pull(0.5, rate);
        peak = std::max(peak, ResidentBytes());
        int64_t frame = static_cast<int64_t>(seconds * rate);
        int expected = (StairLevel(frame) - 128) * 256;
        return std::abs(pcm[0] - expected * 32767 / 32768) <= 1;
    };
    for (double at : {0.0, 1800.0, 2345.5, 3599.0, 12.25}) EXPECT_TRUE(levelAt(at)) << at;
    sound.Channel_SetPos(stream, 3599.5f);
    disk.Pull(1.0, rate);
    EXPECT_FALSE(sound.Channel_IsPlaying(stream));
    EXPECT_FLOAT_EQ(sound.Channel_GetPos(stream), 3600.0f);

    // The sound manager's road: a long sample keeps its file once and each playback streams.
    HEFFECT sample = sound.Effect_LoadMulti(path.c_str());
    ASSERT_GT(sample, kSilentHandle);
    HCHANNEL one = sound.Effect_PlayMulti(sample, true, 100, true);
    HCHANNEL two = sound.Effect_PlayMulti(sample, false, 100, true);
    ASSERT_NE(one, 0u);
    ASSERT_NE(two, 0u);
    sound.Channel_SetPos(two, 1000.0f);
    disk.Pull(2.0, rate);
    peak = std::max(peak, ResidentBytes());
    EXPECT_NEAR(sound.Channel_GetPos(one), 2.0f, 1e-3);
    EXPECT_NEAR(sound.Channel_GetPos(two), 1002.0f, 1e-3);
    EXPECT_FLOAT_EQ(sound.Channel_GetLength(two), 3600.0f);

    // Two copies of the file are held (the stream's and the sample's); decoding the hour whole
    // would add 55 MB of PCM for each. The margin leaves room for a sanitizer's quarantine.
    if (kResidentChecks) {
        EXPECT_LT(peak - before, 2 * fileSize + (16u << 20)) << "file " << fileSize;
    }
    EXPECT_TRUE(disk.errors.empty());
}

TEST(SoundStream, SamplesDecodedWholeAreCutWithOneLogLine) {
    const int rate = 8000;
    ScratchFolder folder;
    fs::path path = folder.path / "long_effect.wav";
    WriteStairWav(path, rate, 360);
    DiskSound disk(rate);
    HEFFECT eff = disk.sound.Effect_Load(path.c_str());
    ASSERT_GT(eff, kSilentHandle);
    HCHANNEL ch = disk.sound.Effect_Play(eff);
    EXPECT_FLOAT_EQ(disk.sound.Channel_GetLength(ch), static_cast<float>(kMaxSampleSeconds));
    ASSERT_EQ(disk.log.size(), 1u);
    EXPECT_NE(disk.log[0].find(path.string()), std::string::npos) << disk.log[0];
    EXPECT_NE(disk.log[0].find("cut"), std::string::npos) << disk.log[0];
    // A short file is not cut and says nothing.
    fs::path shortPath = folder.path / "short.wav";
    WriteStairWav(shortPath, rate, 2);
    HEFFECT small = disk.sound.Effect_Load(shortPath.c_str());
    EXPECT_FLOAT_EQ(disk.sound.Channel_GetLength(disk.sound.Effect_Play(small)), 2.0f);
    EXPECT_EQ(disk.log.size(), 1u);
}

TEST(SoundStream, HoursOfTrackerMusicStreamInBoundedMemory) {
    // 1.5 KB of module that plays for over an hour, read by the stream decoder.
    const int orders = 24;
    auto mod = SlowMod(orders);
    const int rate = 44100;
    Mixer mixer(rate);
    size_t before = ResidentBytes();
    auto stream = OpenStream(mod);
    ASSERT_TRUE(stream);
    mixer.AddStreamVoice(2, VoiceKind::Music, stream);
    EXPECT_NEAR(mixer.Length(2), orders * kSlowOrderSeconds, 1.0);
    EXPECT_GT(mixer.Length(2), 3600.0);
    mixer.Play(2, true);
    std::vector<float> out(2 * 4096);
    size_t peak = before;
    for (double at : {0.0, 1900.0, mixer.Length(2) - 1.0}) {
        mixer.SetPosition(2, at);
        for (int i = 0; i < 20; ++i) mixer.MixFloat(out.data(), 4096);  // about 2 s
        peak = std::max(peak, ResidentBytes());
    }
    EXPECT_EQ(mixer.State(2), VoiceState::Stopped);
    if (kResidentChecks) {
        EXPECT_LT(peak - before, size_t(16) << 20);
    }
}

TEST(SoundStream, SlowTrackerReproducersLoadAndPlayBounded) {
    // Tiny modules found by fuzzing that decode to about a gigabyte when decoded whole.
    const char* src = std::getenv("CORVANE_SOURCE_DIR");
    fs::path seeds = fs::path(src ? src : ".") / "fuzz" / "sound_decode" / "seeds";
    for (const char* name : {"slow-tracker.bin", "slow-tracker-2.bin"}) {
        SCOPED_TRACE(name);
        fs::path path = seeds / name;
        ASSERT_TRUE(fs::exists(path)) << path;
        DiskSound disk(44100);
        SoundSystem& sound = disk.sound;
        size_t before = ResidentBytes();
        HSTREAM stream = sound.Stream_Load(path.c_str());
        HEFFECT sample = sound.Effect_LoadMulti(path.c_str());
        HMUSIC music = sound.Music_Load(path.c_str());
        ASSERT_GT(stream, kSilentHandle);
        ASSERT_GT(sample, kSilentHandle);
        ASSERT_GT(music, kSilentHandle);
        EXPECT_GT(sound.Channel_GetLength(stream), 900.0f);
        sound.Stream_Play(stream, true, 100);
        HCHANNEL ch = sound.Effect_PlayMulti(sample, false, 100, true);
        sound.Music_Play(music, false);
        sound.Channel_SetPos(ch, 600.0f);
        disk.Pull(3.0, 44100);
        EXPECT_TRUE(sound.Channel_IsPlaying(stream));
        EXPECT_NEAR(sound.Channel_GetPos(ch), 603.0f, 0.05f);
        if (kResidentChecks) {
            const size_t after = ResidentBytes();  // may be below `before` when pages were returned
            EXPECT_LT(after > before ? after - before : 0, size_t(32) << 20);
        }
    }
}

}  // namespace
