// The mixer pulled for PCM with no device: resampling, levels, pan, loop, position, slides and
// the single clip at the output.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/sound/Mixer.h"

namespace {

// The helpers and most voices use this rate, so one source frame usually matches one output frame
// and the expected positions are easy to work out.
constexpr int kMixRate = 44100;

// Constant-level PCM: each sample holds level (-1 to 1), so the mixed level is easy to predict.
std::shared_ptr<PcmData> Constant(int rate, int channels, double seconds, float level = 0.5f) {
    // Frames are cut to a whole number before multiplying by the channels, so no frame is left
    // half filled. The level must stay below 1, since 1.0 * 32768 does not fit in int16_t; 0.5
    // gives 16384.
    auto pcm = std::make_shared<PcmData>();
    pcm->rate = rate;
    pcm->channels = channels;
    pcm->samples.assign(static_cast<size_t>(seconds * rate) * channels, static_cast<int16_t>(level * 32768));
    return pcm;
}

// Pulling is what moves time in these tests, as there is no device or clock. The output is
// interleaved stereo, so 0.01 s gives 441 frames in 882 floats, and MixFloat takes the count in
// frames.
std::vector<float> Pull(Mixer& m, double seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kMixRate) * 2);
    m.MixFloat(out.data(), out.size() / 2);
    return out;
}

TEST(SoundMixer, HalfFrequencyAdvancesHalfAsFast) {
    Mixer m(kMixRate);
    m.AddPcmVoice(1, VoiceKind::Sample, Constant(kMixRate, 1, 1.0));
    // The frequency is the rate at which source frames are used up: 22050 of 44100 is half speed,
    // so 0.1 s of output moves the position by 0.05 s.
    m.SetFrequency(1, 22050);
    m.Play(1, true);
    Pull(m, 0.1);
    EXPECT_NEAR(m.Position(1), 0.05, 0.001);
    EXPECT_EQ(m.State(1), VoiceState::Playing);
}

TEST(SoundMixer, SourceRateIsResampledToTheOutputRate) {
    // A 1 s sample at 22,050 Hz lasts 1 s of output at 44,100 Hz.
    Mixer m(kMixRate);
    m.AddPcmVoice(1, VoiceKind::Sample, Constant(22050, 2, 1.0));
    m.Play(1, true);
    // The two pulls stand on either side of the end: 0.99 s is still inside the sample, 1.01 s is
    // past it.
    Pull(m, 0.99);
    EXPECT_EQ(m.State(1), VoiceState::Playing);
    Pull(m, 0.02);
    EXPECT_EQ(m.State(1), VoiceState::Stopped);
}

TEST(SoundMixer, VolumeAndLinearPanSetChannelLevels) {
    struct Case { float volume, pan, left, right; };
    // Pan lowers the channel on the far side by its own amount and leaves the near side at full
    // volume. In the last case the right is 0.5 * 0.4 = 0.2 and the left is 0.2 * (1 - 0.25) =
    // 0.15.
    const Case cases[] = {
        {1.0f, 0.0f, 0.5f, 0.5f},   {0.5f, 0.0f, 0.25f, 0.25f}, {1.0f, 0.5f, 0.25f, 0.5f},
        {1.0f, -0.5f, 0.5f, 0.25f}, {1.0f, -1.0f, 0.5f, 0.0f},  {1.0f, 1.0f, 0.0f, 0.5f},
        {0.0f, 0.0f, 0.0f, 0.0f},   {0.4f, 0.25f, 0.15f, 0.2f},
    };
    for (const Case& c : cases) {
        Mixer m(kMixRate);
        m.AddPcmVoice(7, VoiceKind::Sample, Constant(kMixRate, 1, 0.5));
        m.SetVolume(7, c.volume);
        m.SetPan(7, c.pan);
        m.Play(7, true);
        auto out = Pull(m, 0.01);
        // Samples 100 and 101 are the left and right of frame 50.
        EXPECT_NEAR(out[100], c.left, 1e-3) << "volume " << c.volume << " pan " << c.pan;
        EXPECT_NEAR(out[101], c.right, 1e-3) << "volume " << c.volume << " pan " << c.pan;
    }
}

TEST(SoundMixer, KindVolumeScalesItsVoicesOnly) {
    Mixer m(kMixRate);
    m.AddPcmVoice(1, VoiceKind::Sample, Constant(kMixRate, 1, 0.5, 0.25f));
    m.AddPcmVoice(2, VoiceKind::Stream, Constant(kMixRate, 1, 0.5, 0.25f));
    m.SetKindVolume(VoiceKind::Stream, 0.0f);
    m.Play(1, true);
    m.Play(2, true);
    // Both voices together would give 0.5; with the streams at 0, just the sample's 0.25 is left.
    EXPECT_NEAR(Pull(m, 0.01)[10], 0.25f, 1e-3);
}

TEST(SoundMixer, LoopingVoiceWrapsAndPlainVoiceEnds) {
    Mixer m(kMixRate);
    m.AddPcmVoice(1, VoiceKind::Sample, Constant(kMixRate, 2, 0.01));  // 441 frames
    m.AddPcmVoice(2, VoiceKind::Sample, Constant(kMixRate, 2, 0.01));
    m.SetLoop(1, true);
    m.Play(1, true);
    m.Play(2, true);
    auto out = Pull(m, 0.1);
    EXPECT_EQ(m.State(1), VoiceState::Playing);
    EXPECT_EQ(m.State(2), VoiceState::Stopped);
    EXPECT_NEAR(out[2 * 4000], 0.5f, 1e-3);  // only the looping voice is heard after 441 frames
    // 4410 frames are exactly ten rounds of 441, so the expected position is back at 0.
    EXPECT_NEAR(m.Position(1), (4410 % 441) / double(kMixRate), 1e-4);
}

TEST(SoundMixer, PositionRoundTripsAndIsClamped) {
    Mixer m(kMixRate);
    m.AddPcmVoice(1, VoiceKind::Sample, Constant(kMixRate, 1, 2.0));
    // Values outside the sound are pulled to its ends, 5.0 to 2.0 and -1.0 to 0.0. The end itself
    // is a valid position.
    const double cases[][2] = {{0.0, 0.0}, {0.5, 0.5}, {1.25, 1.25}, {2.0, 2.0}, {5.0, 2.0}, {-1.0, 0.0}};
    for (const auto& c : cases) {
        m.SetPosition(1, c[0]);
        EXPECT_NEAR(m.Position(1), c[1], 1e-4) << c[0];
    }
    EXPECT_DOUBLE_EQ(m.Length(1), 2.0);
    // An unknown voice answers -1, which no real position can be.
    EXPECT_EQ(m.Position(99), -1.0);
}

TEST(SoundMixer, SlideReachesItsTargetInItsTime) {
    Mixer m(kMixRate);
    m.AddPcmVoice(1, VoiceKind::Sample, Constant(kMixRate, 1, 2.0));
    m.Play(1, true);
    // The arguments are milliseconds, then the target volume, pan and frequency. After 250 of 500
    // ms the volume is halfway from 1 to 0 and the pan halfway from 0 to 1.
    m.Slide(1, 500, 0.0f, 1.0f, 22050.0f);
    Pull(m, 0.25);
    EXPECT_TRUE(m.IsSliding(1));
    EXPECT_NEAR(m.Volume(1), 0.5f, 0.01f);
    EXPECT_NEAR(m.Pan(1), 0.5f, 0.01f);
    Pull(m, 0.25);
    EXPECT_FALSE(m.IsSliding(1));
    EXPECT_FLOAT_EQ(m.Volume(1), 0.0f);
    EXPECT_FLOAT_EQ(m.Pan(1), 1.0f);
    // Measured from the end of the slide, because the frequency was still changing before it.
    const double at = m.Position(1);
    Pull(m, 0.1);
    EXPECT_NEAR(m.Position(1) - at, 0.05, 1e-3) << "at 22050 Hz the sound plays at half speed";
}

TEST(SoundMixer, SlideKeepsValuesGivenAsKeep) {
    Mixer m(kMixRate);
    m.AddPcmVoice(1, VoiceKind::Sample, Constant(kMixRate, 1, 1.0));
    m.SetVolume(1, 0.3f);
    m.SetPan(1, -0.2f);
    m.Play(1, true);
    // Pan needs -2 as its keep value, since -1 is a real pan, fully left. Volume and frequency are
    // never negative, so -1 serves for them.
    m.Slide(1, 100, -1.0f, -2.0f, -1.0f);
    Pull(m, 0.2);
    EXPECT_FLOAT_EQ(m.Volume(1), 0.3f);
    EXPECT_FLOAT_EQ(m.Pan(1), -0.2f);
    const double at = m.Position(1);
    Pull(m, 0.1);
    EXPECT_NEAR(m.Position(1) - at, 0.1, 1e-3) << "the frequency stays the source's own";
}

TEST(SoundMixer, MixesInFloatAndClipsOnceAtTheOutput) {
    // +0.75 +0.75 -0.75 sums to 0.75; clipping per voice would have given 0.25.
    Mixer m(kMixRate);
    m.AddPcmVoice(1, VoiceKind::Sample, Constant(kMixRate, 2, 0.1, 0.75f));
    m.AddPcmVoice(2, VoiceKind::Sample, Constant(kMixRate, 2, 0.1, 0.75f));
    m.AddPcmVoice(3, VoiceKind::Sample, Constant(kMixRate, 2, 0.1, -0.75f));
    for (uint32_t id : {1u, 2u, 3u}) m.Play(id, true);
    std::vector<int16_t> pcm(200);
    m.Render(pcm.data(), 100);
    // Render must give the sum of the three voices, about 24575, so the clip has to wait until
    // they are added together.
    EXPECT_NEAR(pcm[50], 0.75 * 32767, 2);
    m.Stop(3);
    m.Render(pcm.data(), 100);
    EXPECT_EQ(pcm[50], 32767);  // 1.5 clipped to full scale
}

TEST(SoundMixer, PausedOutputIsSilentAndHoldsPositions) {
    Mixer m(kMixRate);
    m.AddPcmVoice(1, VoiceKind::Sample, Constant(kMixRate, 1, 1.0));
    m.Play(1, true);
    m.PauseOutput();
    // The voice is playing, but while the output is paused a pull neither sounds nor moves it. The
    // later position of 0.1 s therefore comes from the second pull alone.
    auto out = Pull(m, 0.1);
    EXPECT_EQ(out[10], 0.0f);
    EXPECT_EQ(m.Position(1), 0.0);
    m.ResumeOutput();
    Pull(m, 0.1);
    EXPECT_NEAR(m.Position(1), 0.1, 1e-3);
}

TEST(SoundMixer, PausedVoiceResumesWhereItStood) {
    Mixer m(kMixRate);
    m.AddPcmVoice(1, VoiceKind::Sample, Constant(kMixRate, 1, 1.0));
    m.Play(1, true);
    Pull(m, 0.1);
    m.Pause(1);
    Pull(m, 0.1);
    EXPECT_EQ(m.State(1), VoiceState::Paused);
    // False goes on from the held position, so 0.3 s of pulls leave it at 0.2. True, as in the
    // last call, starts again from 0.
    m.Play(1, false);
    Pull(m, 0.1);
    EXPECT_NEAR(m.Position(1), 0.2, 1e-3);
    m.Play(1, true);
    EXPECT_EQ(m.Position(1), 0.0);
}

}  // namespace
