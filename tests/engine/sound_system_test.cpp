// The engine's sound operations over a mixer with no device: playback limits, channel
// attributes with their keep-current values, slides, streams, music and the silent device.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/SoundSystem.h"
#include "tests/support/SoundFixtures.h"

namespace {

// Sounds are loaded by name from an in-memory map, started through the sound system, and then
// checked by handle for position, volume and state. Time moves only when the tests render PCM
// through the mixer, so positions follow from the number of frames pulled and not from a clock.
// SetUp puts the test files in the map and opens the system in pull mode before each fixture test.
// A returned 0 means failure, kSilentHandle stands for a load on the silent system, and anything
// greater is a real handle. The tests at the end build their own system, to reach the silent,
// uninitialised and device states.
constexpr int kSystemRate = 44100;

// A sound system without output whose files come from a map and whose errors are recorded.
struct SoundSystemFixture : ::testing::Test {
    // Read at load time by the hook below, so a test can add an entry at any point before the load
    // that names it.
    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<std::string> errors;
    // Declared after files and errors, so it is destroyed before them: its hooks capture this and
    // use both members.
    SoundSystem sound{SoundHooks{
        [this](const char* name, std::vector<uint8_t>& bytes) {
            auto it = files.find(name);
            // A missing name fails here without an error line, unlike bad.wav, whose bytes are
            // delivered and then fail to decode.
            if (it == files.end()) return false;
            bytes = it->second;
            return true;
        },
        [this](const std::string& text) { errors.push_back(text); },
        nullptr}};

    void SetUp() override {
        // The file has the system's own rate, so at pitch 1 each output frame uses up one source
        // frame and pulled seconds equal seconds of position.
        files["click.wav"] = testfix::MakeWav(kSystemRate, 1, 16, kSystemRate);  // 1 s
        files["tune.mod"] = testfix::MakeMod(2);
        files["bad.wav"] = {'n', 'o', 'p', 'e'};
        ASSERT_TRUE(sound.Init(kSystemRate, SoundOutput::Pull));
    }

    // Advances playback by rendering and dropping the output. The buffer holds two values per
    // frame and Render takes frames: 0.25 s gives 11025 frames in 22050 values.
    void Pull(double seconds) {
        std::vector<int16_t> pcm(static_cast<size_t>(seconds * kSystemRate) * 2);
        sound.GetMixer()->Render(pcm.data(), pcm.size() / 2);
    }
};

TEST_F(SoundSystemFixture, PitchHalfPlaysAtHalfTheDefaultFrequency) {
    HEFFECT eff = sound.Effect_Load("click.wav");
    ASSERT_GT(eff, kSilentHandle);
    HCHANNEL ch = sound.Effect_PlayEx(eff, 100, 0, 0.5f, false);
    ASSERT_NE(ch, 0u);
    Pull(0.1);
    // 0.1 s of output at half of 44100 Hz uses 2205 source frames, which is 0.05 s of the file.
    EXPECT_NEAR(sound.Channel_GetPos(ch), 0.05f, 0.001f);
    // Length is in the sound's own time, so it stays 1 s although this playback would take 2 s to
    // finish.
    EXPECT_FLOAT_EQ(sound.Channel_GetLength(ch), 1.0f);
}

// A sound a game rendered plays once as a channel of its own; an ended one is given back at the
// next, and an empty buffer or a closed system plays nothing.
TEST_F(SoundSystemFixture, ARenderedSoundPlaysOnceAndItsEndedChannelIsGivenBack) {
    auto tone = std::make_shared<PcmData>();
    tone->rate = kSystemRate;
    tone->channels = 1;
    tone->samples.assign(kSystemRate / 10, 1000);  // 0.1 s
    const HCHANNEL first = sound.Pcm_Play(tone, 50);
    ASSERT_GT(first, kSilentHandle);
    EXPECT_TRUE(sound.Channel_IsPlaying(first));
    EXPECT_EQ(sound.Channel_GetVolume(first), 50);
    EXPECT_NEAR(sound.Channel_GetLength(first), 0.1f, 0.001f);
    // Twice the length of the tone, so the voice has certainly ended.
    Pull(0.2);
    EXPECT_FALSE(sound.Channel_IsPlaying(first));
    const HCHANNEL second = sound.Pcm_Play(tone);
    // The new playback gets a fresh handle, so a caller still holding the old one does not reach
    // the new sound.
    EXPECT_NE(second, first);
    EXPECT_FALSE(sound.GetMixer()->HasVoice(first)) << "the ended channel was given back";
    EXPECT_TRUE(sound.Channel_IsPlaying(second));
    // Three refusals that all answer 0: a buffer without samples, no buffer, and a system already
    // closed.
    EXPECT_EQ(sound.Pcm_Play(std::make_shared<PcmData>()), 0u);
    EXPECT_EQ(sound.Pcm_Play(nullptr), 0u);
    sound.Done();
    EXPECT_EQ(sound.Pcm_Play(tone), 0u);
}

TEST_F(SoundSystemFixture, EleventhMultiPlaybackIsRefused) {
    HEFFECT eff = sound.Effect_LoadMulti("click.wav");
    ASSERT_GT(eff, kSilentHandle);
    std::vector<HCHANNEL> channels;
    for (int i = 0; i < kMultiPlaybacks; ++i) channels.push_back(sound.Effect_PlayMulti(eff, false, 50, true));
    for (HCHANNEL c : channels) EXPECT_TRUE(sound.Channel_IsPlaying(c));
    // The limit holds for both values of the last argument.
    EXPECT_EQ(sound.Effect_PlayMulti(eff, false, 50, true), 0u);
    EXPECT_EQ(sound.Effect_PlayMulti(eff, false, 50, false), 0u);
    sound.Channel_Stop(channels[3]);  // a finished playback gives its slot back
    EXPECT_NE(sound.Effect_PlayMulti(eff, false, 50, true), 0u);
    // Volume -1 means the channel no longer exists. Just the stopped one may answer it, which also
    // shows that the replacement playback did not take over the old handle.
    for (HCHANNEL c : channels) EXPECT_EQ(sound.Channel_GetVolume(c) == -1, c == channels[3]);
}

TEST_F(SoundSystemFixture, FifthPlainPlaybackStealsTheQuietest) {
    HEFFECT eff = sound.Effect_Load("click.wav");
    // The quietest is neither the first nor the last started, so a rule that dropped the oldest or
    // newest playback would fail here.
    const int volumes[] = {80, 20, 60, 90};
    std::vector<HCHANNEL> channels;
    for (int v : volumes) channels.push_back(sound.Effect_PlayEx(eff, v, 0, 1.0f, false));
    HCHANNEL fifth = sound.Effect_Play(eff);
    ASSERT_NE(fifth, 0u);
    EXPECT_TRUE(sound.Channel_IsPlaying(fifth));
    EXPECT_FALSE(sound.Channel_IsPlaying(channels[1]));  // the one at 20
    for (int i : {0, 2, 3}) EXPECT_TRUE(sound.Channel_IsPlaying(channels[i])) << i;
}

TEST_F(SoundSystemFixture, ChannelAttributesAndKeepCurrentValues) {
    HEFFECT eff = sound.Effect_Load("click.wav");
    HCHANNEL ch = sound.Effect_PlayEx(eff, 70, -30, 1.0f, false);
    Mixer& m = *sound.GetMixer();
    EXPECT_EQ(sound.Channel_GetVolume(ch), 70);
    // The system takes panning from -100 to 100 and the mixer holds it as a share, so -30 becomes
    // -0.3.
    EXPECT_FLOAT_EQ(m.Pan(ch), -0.3f);
    // -1 for volume and -101 for panning lie just outside their ranges and mean "keep the current
    // value", so they are not clamped as 150 is below.
    sound.Channel_SetVolume(ch, -1);
    sound.Channel_SetPanning(ch, -101);
    EXPECT_EQ(sound.Channel_GetVolume(ch), 70);
    EXPECT_FLOAT_EQ(m.Pan(ch), -0.3f);
    sound.Channel_SetVolume(ch, 150);  // out of range is clamped
    EXPECT_EQ(sound.Channel_GetVolume(ch), 100);
    sound.Channel_SetPitch(ch, 2.0f);
    Pull(0.1);
    EXPECT_NEAR(sound.Channel_GetPos(ch), 0.2f, 1e-3) << "pitch 2 plays at twice the speed";
    sound.Channel_SlideTo(ch, 0.2f, 10);  // pan -101 and pitch -1 keep
    EXPECT_TRUE(sound.Channel_IsSliding(ch));
    // A pitch set during the slide must not stop the volume slide: the pull of 0.25 s outlasts its
    // 0.2 s, and the volume still arrives at 10.
    sound.Channel_SetPitch(ch, 1.0f);
    Pull(0.25);
    EXPECT_FALSE(sound.Channel_IsSliding(ch));
    EXPECT_EQ(sound.Channel_GetVolume(ch), 10);
    EXPECT_FLOAT_EQ(m.Pan(ch), -0.3f);
}

TEST_F(SoundSystemFixture, SlideReachesItsTargetInItsTime) {
    HEFFECT eff = sound.Effect_Load("click.wav");
    HCHANNEL ch = sound.Effect_PlayEx(eff, 100, 0, 1.0f, true);
    // Volume, panning and pitch move together over 0.5 s. Halfway, volume has gone from 100 to 50;
    // at the end panning 100 reads as 1.0 in the mixer.
    sound.Channel_SlideTo(ch, 0.5f, 0, 100, 0.5f);
    Pull(0.25);
    EXPECT_NEAR(sound.Channel_GetVolume(ch), 50, 1);
    Pull(0.25);
    EXPECT_FALSE(sound.Channel_IsSliding(ch));
    EXPECT_EQ(sound.Channel_GetVolume(ch), 0);
    EXPECT_FLOAT_EQ(sound.GetMixer()->Pan(ch), 1.0f);
    // Measured from here because the distance covered during the slide depends on the changing
    // pitch. From now on 0.1 s of output moves 0.05 s, which also shows that a channel at volume 0
    // keeps playing.
    const float at = sound.Channel_GetPos(ch);
    Pull(0.1);
    EXPECT_NEAR(sound.Channel_GetPos(ch) - at, 0.05f, 1e-3) << "the pitch slid to 0.5";
}

TEST_F(SoundSystemFixture, LoopFlagStaysWithTheSampleAndPositionRoundTrips) {
    HEFFECT eff = sound.Effect_Load("click.wav");
    HCHANNEL ch = sound.Effect_PlayEx(eff, 100, 0, 1.0f, true);
    sound.Channel_SetPos(ch, 0.9f);
    EXPECT_NEAR(sound.Channel_GetPos(ch), 0.9f, 1e-4);
    // 0.9 + 0.2 passes the 1 s end, leaving 0.1 s into the next pass.
    Pull(0.2);
    EXPECT_TRUE(sound.Channel_IsPlaying(ch));  // wrapped past the end
    EXPECT_NEAR(sound.Channel_GetPos(ch), 0.1f, 1e-3);
    HCHANNEL again = sound.Effect_Play(eff);  // plays with the loop flag the sample was given
    // 0.95 + 0.1 passes the end, so the channel can still be playing only if it loops.
    sound.Channel_SetPos(again, 0.95f);
    Pull(0.1);
    EXPECT_TRUE(sound.Channel_IsPlaying(again));
    sound.Channel_Rewind(again);
    EXPECT_EQ(sound.Channel_GetPos(again), 0.0f);
}

TEST_F(SoundSystemFixture, PauseResumeAndTheWholeOutput) {
    HEFFECT eff = sound.Effect_Load("click.wav");
    HCHANNEL ch = sound.Effect_Play(eff);
    sound.Channel_Pause(ch);
    EXPECT_TRUE(sound.Channel_IsPaused(ch));
    EXPECT_FALSE(sound.Channel_IsPlaying(ch));
    sound.Channel_Resume(ch);
    EXPECT_TRUE(sound.Channel_IsPlaying(ch));
    sound.Channel_PauseAll();
    Pull(0.1);
    // Exactly 0, since nothing was pulled before the pause.
    EXPECT_EQ(sound.Channel_GetPos(ch), 0.0f);
    sound.Channel_ResumeAll();
    Pull(0.1);
    EXPECT_NEAR(sound.Channel_GetPos(ch), 0.1f, 1e-3);
    sound.Channel_StopAll();
    EXPECT_FALSE(sound.Channel_IsPlaying(ch));
    // Pausing every channel left the output running: a sound played now advances.
    HCHANNEL next = sound.Effect_Play(eff);
    Pull(0.1);
    EXPECT_NEAR(sound.Channel_GetPos(next), 0.1f, 1e-3);
}

TEST_F(SoundSystemFixture, StreamsPlayFromCallerDataOrByName) {
    // 11025 frames at 22050 Hz last 0.5 s, the length expected below.
    auto wav = testfix::MakeWav(22050, 2, 16, 11025);
    // With a size given, the first argument is the file's bytes and not a name.
    HSTREAM fromData = sound.Stream_Load(reinterpret_cast<const char*>(wav.data()), uint32_t(wav.size()));
    HSTREAM byName = sound.Stream_Load("click.wav");
    ASSERT_GT(fromData, kSilentHandle);
    ASSERT_GT(byName, kSilentHandle);
    // A stream is its own channel: playing it returns the same handle, which the channel calls
    // then accept.
    EXPECT_EQ(sound.Stream_Play(fromData, false, 40), fromData);
    EXPECT_EQ(sound.Channel_GetVolume(fromData), 40);
    EXPECT_FLOAT_EQ(sound.Channel_GetLength(fromData), 0.5f);
    sound.Stream_Free(fromData);
    EXPECT_FALSE(sound.Channel_IsPlaying(fromData));
    EXPECT_EQ(sound.Stream_Play(fromData, false, 40), 0u);
    EXPECT_EQ(sound.Stream_Play(byName, true, 100), byName);
}

TEST_F(SoundSystemFixture, MusicKeepsItsPositionWhenPlayedWithMinusOne) {
    HMUSIC mus = sound.Music_Load("tune.mod");
    ASSERT_GT(mus, kSilentHandle);
    // Counted in orders here, while Channel_GetLength below answers seconds for the same handle.
    EXPECT_EQ(sound.Music_GetLength(mus), 2);
    sound.Music_SetPos(mus, 1, 8);
    // Both -1 arguments keep the order and row set just before. The position is read back before
    // any pull, so it must still be exactly 1 and 8.
    EXPECT_EQ(sound.Music_Play(mus, false, 60, -1, -1), mus);
    int order = -1, row = -1;
    ASSERT_TRUE(sound.Music_GetPos(mus, &order, &row));
    EXPECT_EQ(order, 1);
    EXPECT_EQ(row, 8);
    EXPECT_EQ(sound.Channel_GetVolume(mus), 60);
    Pull(0.5);
    EXPECT_TRUE(sound.Channel_IsPlaying(mus));
    EXPECT_NEAR(sound.Channel_GetLength(mus), 2 * testfix::kModOrderSeconds, 0.05);
    sound.Music_SetChannelVolume(mus, 0, 25);
    EXPECT_EQ(sound.Music_GetChannelVolume(mus, 0), 25);
    sound.Music_Free(mus);
    EXPECT_EQ(sound.Music_GetLength(mus), -1);
}

TEST_F(SoundSystemFixture, LoadFailuresAnswerZeroAndReportTheFile) {
    EXPECT_EQ(sound.Effect_Load("bad.wav"), 0u);
    EXPECT_EQ(sound.Effect_LoadMulti("missing.wav"), 0u);
    EXPECT_EQ(sound.Stream_Load("bad.wav"), 0u);
    EXPECT_EQ(sound.Music_Load("bad.wav"), 0u);
    // Four loads failed but three lines were recorded, as the missing file adds none.
    ASSERT_EQ(errors.size(), 3u);
    // rfind with position 0 tests for a prefix: it gives 0 only if the text starts with the
    // phrase.
    EXPECT_EQ(errors[0].rfind("Can't create sound effect", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("bad.wav"), std::string::npos);
    EXPECT_EQ(errors[1].rfind("Can't load stream", 0), 0u) << errors[1];
    EXPECT_EQ(errors[2].rfind("Can't load music", 0), 0u) << errors[2];

    // The same broken file asked for again (two sounds of a list naming it) adds no line.
    EXPECT_EQ(sound.Effect_Load("bad.wav"), 0u);
    EXPECT_EQ(sound.Stream_Load("bad.wav"), 0u);
    EXPECT_EQ(sound.Music_Load("bad.wav"), 0u);
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(SoundSystemFixture, FreedSampleTakesItsChannelsAlong) {
    HEFFECT eff = sound.Effect_Load("click.wav");
    HCHANNEL ch = sound.Effect_Play(eff);
    sound.Effect_Free(eff);
    EXPECT_FALSE(sound.Channel_IsPlaying(ch));
    // -1 marks a channel that is gone, since 0 is a valid position.
    EXPECT_EQ(sound.Channel_GetPos(ch), -1.0f);
    EXPECT_EQ(sound.Effect_Play(eff), 0u);
}

TEST(SoundSystemSilent, LoadsAnswerTheDummyHandleAndPlaysFail) {
    // Delivers a valid WAV for every name, so the dummy handles below do not come from failed
    // reads.
    SoundSystem sound(SoundHooks{[](const char*, std::vector<uint8_t>& b) {
        b = testfix::MakeWav(22050, 1, 16, 100);
        return true;
    }, nullptr, nullptr});
    ASSERT_TRUE(sound.Init(kSystemRate, SoundOutput::Silent));
    EXPECT_TRUE(sound.Silent());
    EXPECT_EQ(sound.Effect_Load("a.wav"), kSilentHandle);
    EXPECT_EQ(sound.Effect_LoadMulti("a.wav"), kSilentHandle);
    EXPECT_EQ(sound.Stream_Load("a.wav"), kSilentHandle);
    EXPECT_EQ(sound.Music_Load("a.mod"), kSilentHandle);
    EXPECT_EQ(sound.Effect_Play(kSilentHandle), 0u);
    EXPECT_EQ(sound.Effect_PlayMulti(kSilentHandle, true, 100, true), 0u);
    EXPECT_EQ(sound.Stream_Play(kSilentHandle, false, 100), 0u);
    EXPECT_EQ(sound.Music_Play(kSilentHandle, false), 0u);
    EXPECT_FALSE(sound.Channel_IsPlaying(kSilentHandle));
    EXPECT_EQ(sound.Channel_GetVolume(kSilentHandle), -1);
    EXPECT_EQ(sound.Channel_GetPos(kSilentHandle), -1.0f);
    sound.Channel_SetVolume(kSilentHandle, 10);  // harmless
    sound.Effect_FreeMulti(kSilentHandle);
}

TEST(SoundSystemSilent, WithoutInitEveryLoadAnswersZero) {
    SoundSystem sound;
    EXPECT_FALSE(sound.Loaded());
    // 0 and not kSilentHandle: a system that was never initialised differs from one running
    // silent.
    EXPECT_EQ(sound.Effect_Load("a.wav"), 0u);
    EXPECT_EQ(sound.Stream_Load("a.wav"), 0u);
    EXPECT_EQ(sound.Music_Load("a.mod"), 0u);
    EXPECT_EQ(sound.Channel_GetLength(5), -1.0f);
    sound.Channel_PauseAll();
}

TEST(SoundSystemSilent, DummyDriverDeviceOpensOrFallsBackSilent) {
    // With SDL_AUDIODRIVER=dummy a device opens; without any driver the system runs silent.
    SoundSystem sound;
    // Init succeeds in both cases, so the test does not ask Silent() which one it got.
    ASSERT_TRUE(sound.Init(kSystemRate, SoundOutput::Device));
    EXPECT_TRUE(sound.Loaded());
    sound.Done();
    EXPECT_FALSE(sound.Loaded());
}

}  // namespace
