// Decoding WAV, OGG and tracker modules from memory, and refusing what is not sound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/sound/AudioDecoder.h"
#include "engine/sound/TrackerModule.h"
#include "tests/support/SoundFixtures.h"

namespace {

// The source tree from the environment, else from this file's own path.
std::string FixturePath(const char* name) {
    // Without the variable, three parent_path() steps strip the file name, "engine" and "tests"
    // from this file's path, leaving the root of the tree.
    const char* src = std::getenv("CORVANE_SOURCE_DIR");
    std::filesystem::path root = src ? std::filesystem::path(src)
                                     : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    return (root / "tests" / "fixtures" / "sound" / name).string();
}

std::vector<uint8_t> ReadFixture(const std::string& path) {
    // A file that cannot be opened gives an empty vector and no error, which is why the caller
    // checks for empty before decoding.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundDecode, WavFormatsKeepLengthRateAndChannels) {
    struct Case { int rate, channels, bits, frames; };
    // Frames count samples per channel, so the stereo case of 4410 frames holds 8820 samples and
    // lasts 0.1 s.
    const Case cases[] = {
        {44100, 1, 16, 44100}, {44100, 2, 16, 4410}, {22050, 1, 8, 2205}, {11025, 2, 8, 1000},
        {8000, 1, 16, 800},    {37800, 2, 16, 3780}, {7350, 1, 8, 735},   {96000, 2, 16, 9600},
    };
    for (const Case& c : cases) {
        auto wav = testfix::MakeWav(c.rate, c.channels, c.bits, c.frames, 0.5f);
        PcmData pcm;
        std::string error;
        ASSERT_TRUE(DecodeAudio(wav.data(), wav.size(), pcm, &error)) << error << " rate " << c.rate;
        EXPECT_EQ(pcm.rate, c.rate);
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.Frames(), size_t(c.frames)) << "rate " << c.rate << " bits " << c.bits;
        // Level 0.5 is 16384 on the 16-bit scale. One 8-bit step is 256 there, so the tolerance of
        // 130 allows for rounding by half a step.
        EXPECT_NEAR(pcm.samples[pcm.samples.size() / 2], 16384, 130) << "level, bits " << c.bits;
    }
}

TEST(SoundDecode, OggFixtureDecodesToItsLength) {
    std::string path = FixturePath("tone.ogg");
    auto ogg = ReadFixture(path);
    ASSERT_FALSE(ogg.empty()) << path;
    PcmData pcm;
    std::string error;
    ASSERT_TRUE(DecodeAudio(ogg.data(), ogg.size(), pcm, &error)) << error;
    EXPECT_EQ(pcm.rate, 22050);
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_NEAR(pcm.Seconds(), 0.5, 0.03);  // Vorbis ends on a block boundary
}

TEST(SoundDecode, TrackerModuleDecodesToItsSongLength) {
    auto mod = testfix::MakeMod(2);
    PcmData pcm;
    std::string error;
    ASSERT_TRUE(DecodeAudio(mod.data(), mod.size(), pcm, &error)) << error;
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_NEAR(pcm.Seconds(), 2 * testfix::kModOrderSeconds, 0.15);  // the demuxer renders in chunks
}

TEST(SoundDecode, RejectsWhatIsNotSound) {
    auto wav = testfix::MakeWav(22050, 1, 16, 100);
    // Twenty bytes end inside the usual 44-byte WAV header, before any sample data.
    std::vector<uint8_t> truncated(wav.begin(), wav.begin() + 20);
    std::vector<uint8_t> noise(3000);
    // The bytes come from a formula, so every run tests the same noise: i = 1 gives 7919 >> 3 =
    // 989, whose low byte is 221.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7919 >> 3);
    // A WAV with no frames is refused as well, so a successful decode does not hand back empty
    // sound for such a file.
    std::vector<uint8_t> emptyData = testfix::MakeWav(22050, 1, 16, 0);
    const std::vector<uint8_t>* cases[] = {&truncated, &noise, &emptyData};
    for (const auto* c : cases) {
        PcmData pcm;
        std::string error;
        EXPECT_FALSE(DecodeAudio(c->data(), c->size(), pcm, &error));
        // A refusal must leave a message for the caller and no samples in the output.
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(pcm.samples.empty());
    }
    PcmData pcm;
    // A null pointer is refused even with a nonzero size, and the error argument may be left out.
    EXPECT_FALSE(DecodeAudio(nullptr, 10, pcm));
}

TEST(SoundDecode, TrackerModuleGivesOrdersRowsAndChannelVolumes) {
    auto bytes = testfix::MakeMod(3);
    auto mod = TrackerModule::Load(bytes.data(), bytes.size());
    ASSERT_TRUE(mod);
    EXPECT_EQ(mod->Orders(), 3);
    EXPECT_NEAR(mod->LengthSeconds(), 3 * testfix::kModOrderSeconds, 0.05);
    // Orders count from 0, so 2 is the last of the three. Position() must report the new place at
    // once, without rendering anything first.
    mod->SetPosition(2, 16);
    int order = -1, row = -1;
    ASSERT_TRUE(mod->Position(&order, &row));
    EXPECT_EQ(order, 2);
    EXPECT_EQ(row, 16);
    mod->SetPosition(1, -1);  // -1 keeps the row
    ASSERT_TRUE(mod->Position(&order, &row));
    EXPECT_EQ(order, 1);
    EXPECT_EQ(row, 16);
    mod->SetChannelVolume(1, 40);
    EXPECT_EQ(mod->ChannelVolume(1), 40);
    // A channel or instrument the module lacks answers -1, which keeps it apart from one set to
    // volume 0, as instrument 0 is below.
    EXPECT_EQ(mod->ChannelVolume(9), -1);
    mod->SetAmplification(80);
    EXPECT_EQ(mod->Amplification(), 80);
    mod->SetInstrumentVolume(0, 0);
    EXPECT_EQ(mod->InstrumentVolume(0), 0);
    EXPECT_EQ(mod->InstrumentVolume(500), -1);
    // Load reports bytes it cannot read as a module by returning null, so callers must test the
    // result before using it.
    EXPECT_EQ(TrackerModule::Load("not a module", 12), nullptr);
}

}  // namespace
