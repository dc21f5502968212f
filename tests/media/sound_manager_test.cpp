// The SoundManager over a real sound system with no output device: sounds by name and group, the
// sound log, sample lifetime, fades, back music, the music worker and the saved important music.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/HandleRecords.h"
#include "core/MediaServices.h"
#include "engine/files/GameLog.h"
#include "engine/media/SoundManager.h"
#include "engine/media/SoundManagerService.h"
#include "engine/sound/SoundSystem.h"
#include "tests/support/SoundFixtures.h"

namespace {

using namespace std::chrono_literals;
constexpr int kRate = 8000;

// Forwards to a SoundSystem, counting loads and frees; loads can be held on a latch.
class CountingDevice final : public SoundDevice {
public:
    explicit CountingDevice(SoundSystem& s) : sound_(s) {}
    std::atomic<int> loads{0}, frees{0};

    void HoldLoads() {
        std::lock_guard lock(m_);
        held_ = true;
    }
    void ReleaseLoads() {
        {
            std::lock_guard lock(m_);
            held_ = false;
        }
        cv_.notify_all();
    }
    bool WaitUntilLoadBlocked(std::chrono::milliseconds limit) {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, limit, [&] { return blocked_ > 0; });
    }

    HEFFECT Effect_LoadMulti(const char* f, uint32_t size) override {
        {
            std::unique_lock lock(m_);
            ++blocked_;
            cv_.notify_all();
            cv_.wait(lock, [&] { return !held_; });
            --blocked_;
        }
        ++loads;
        return sound_.Effect_LoadMulti(f, size);
    }
    void Effect_FreeMulti(HEFFECT e) override {
        ++frees;
        sound_.Effect_FreeMulti(e);
    }
    HCHANNEL Effect_PlayMulti(HEFFECT e, bool loop, int v, bool n) override { return sound_.Effect_PlayMulti(e, loop, v, n); }
    void Channel_SetVolume(HCHANNEL c, int v) override { sound_.Channel_SetVolume(c, v); }
    int Channel_GetVolume(HCHANNEL c) override { return sound_.Channel_GetVolume(c); }
    void Channel_Pause(HCHANNEL c) override { sound_.Channel_Pause(c); }
    void Channel_Resume(HCHANNEL c) override { sound_.Channel_Resume(c); }
    void Channel_Stop(HCHANNEL c) override { sound_.Channel_Stop(c); }
    bool Channel_IsPlaying(HCHANNEL c) override { return sound_.Channel_IsPlaying(c); }
    bool Channel_IsPaused(HCHANNEL c) override { return sound_.Channel_IsPaused(c); }
    float Channel_GetLength(HCHANNEL c) override { return sound_.Channel_GetLength(c); }
    float Channel_GetPos(HCHANNEL c) override { return sound_.Channel_GetPos(c); }
    void Channel_SetPos(HCHANNEL c, float s) override { sound_.Channel_SetPos(c, s); }

private:
    SoundSystem& sound_;
    std::mutex m_;
    std::condition_variable cv_;
    bool held_ = false;
    int blocked_ = 0;
};

class MemoryCounters final : public SoundSaveCounters {
public:
    std::vector<std::string> keys;
    std::vector<std::string> Keys() const override { return keys; }
    void Remove(const std::string& key) override { keys.erase(std::find(keys.begin(), keys.end(), key)); }
    void Add(const std::string& key, int) override { keys.push_back(key); }
};

const char* kSettings = R"(<?xml version="1.0"?>
<Settings>
  <Item><Name>click</Name><Value>Sounds/click.wav</Value></Item>
  <Item><Name>rain_env</Name><Value>Sounds/long.wav</Value><Group>5</Group></Item>
  <Item><Name>hello_voc</Name><Value>Sounds/click.wav</Value></Item>
  <Item><Name>theme_mus</Name><Value>Sounds/long.wav</Value><Group>1</Group></Item>
  <Item><Name>other_mus</Name><Value>Sounds/long.wav</Value></Item>
  <Item><Name>my-song</Name><Value>Sounds/long.wav</Value></Item>
  <Item><Name>odd</Name><Value>Sounds/click.wav</Value><Group>7abc</Group></Item>
  <Item><Name>lost</Name><Value>Sounds/missing.wav</Value></Item>
  <Item><Name>escape</Name><Value>../../outside.wav</Value></Item>
  <Item><Value>Sounds/click.wav</Value></Item>
</Settings>)";

struct SoundManagerFixture : ::testing::Test {
    std::map<std::string, std::vector<uint8_t>> files;
    SoundSystem sound{SoundHooks{[this](const char* name, std::vector<uint8_t>& bytes) {
        auto it = files.find(name);
        if (it == files.end()) return false;
        bytes = it->second;
        return true;
    }, nullptr, nullptr}};
    CountingDevice device{sound};
    SoundManager manager;
    TDefSettings profile;
    bool hasProfile = true;
    bool focused = true;
    float dt0 = 0.1f, dt1 = 0.1f;
    std::vector<std::string> playlist;  // names the chooser hands out, in order
    std::atomic<int> picks{0};
    MemoryCounters counters;
    std::vector<std::string> logLines;

    void SetUp() override {
        files["Sounds/click.wav"] = testfix::MakeWav(kRate, 1, 16, kRate / 2);  // 0.5 s
        files["Sounds/long.wav"] = testfix::MakeWav(kRate, 1, 16, kRate * 3);   // 3 s
        ASSERT_TRUE(sound.Init(kRate, SoundOutput::Pull));
        profile.sound_volume = 90;
        profile.sound_effects_volume = 70;
        profile.sound_envirinment_volume = 50;
        profile.sound_voice_volume = 40;
        profile.music_volume = 60;
        SoundHost host;
        host.timerDelta = [this](int timer) { return timer == 0 ? dt0 : dt1; };
        host.windowFocused = [this] { return focused; };
        host.profileSettings = [this]() -> const TDefSettings* { return hasProfile ? &profile : nullptr; };
        host.defaultSettings = []() -> const TDefSettings* { return nullptr; };
        host.pickNextBackMusic = [this](std::string& name, float& pause) {
            if (picks >= static_cast<int>(playlist.size())) return false;
            name = playlist[static_cast<size_t>(picks++)];
            pause = 30;
            return true;
        };
        host.pauseBetweenSound = [] { return 30.0f; };
        host.saveCounters = [this]() -> SoundSaveCounters* { return &counters; };
        host.loadFile = [](const std::string& path, std::string& bytes) {
            if (path != "Data/Scripts/Sounds/SettingsSounds.xml") return false;
            bytes = kSettings;
            return true;
        };
        host.fileExistsOnDisk = [](const std::string&) { return false; };
        host.log = [this](const std::string& line) { logLines.push_back(line); };
        GetGameLog().SetPath(GetGameLog().Path());  // a log made anew, as a new run's
        manager.SetHost(host);
        manager.SetDevice(&device);
        manager.LoadSettings();
    }
    void TearDown() override { manager.Shutdown(); }

    void Pull(double seconds) {
        std::vector<int16_t> pcm(static_cast<size_t>(seconds * kRate) * 2);
        sound.GetMixer()->Render(pcm.data(), pcm.size() / 2);
    }
    int EngineVolume(const SoundChannelPtr& c) { return sound.Channel_GetVolume(c->engineChannel); }
    bool LogHas(const std::string& name, const wchar_t* text, uint32_t colour) {
        for (const auto& e : manager.LogEntries())
            if (e.name == name && e.text == text && e.colour == colour) return true;
        return false;
    }
};

TEST_F(SoundManagerFixture, GroupsFollowSuffixesThenTheGroupElement) {
    const std::pair<const char*, int> cases[] = {
        {"click", 1}, {"rain_env", 2}, {"hello_voc", 3}, {"theme_mus", 4}, {"odd", 7}, {"nothing", 0}, {"", 0},
    };
    for (const auto& [name, group] : cases) EXPECT_EQ(manager.GetSoundGroup(name), group) << name;
    EXPECT_TRUE(manager.HasSound("click"));
    EXPECT_FALSE(manager.HasSound("Click"));  // names are case-sensitive
    ASSERT_NE(manager.GetSoundFile("click"), nullptr);
    EXPECT_EQ(*manager.GetSoundFile("click"), "Sounds/click.wav");
}

TEST_F(SoundManagerFixture, PlaysByNameAtItsGroupVolume) {
    const std::pair<const char*, int> cases[] = {{"click", 70}, {"rain_env", 50}, {"hello_voc", 40}, {"odd", 90}};
    for (const auto& [name, volume] : cases) {
        SoundChannelPtr c = manager.Play(name, true, "pDesc->m_Sound.c_str()");
        ASSERT_TRUE(c);
        ASSERT_NE(c->engineChannel, 0u) << name;
        EXPECT_EQ(c->volume, volume) << name;
        EXPECT_EQ(EngineVolume(c), volume) << name;
        EXPECT_TRUE(manager.IsPlaying(name));
        EXPECT_EQ(manager.GetChannelName(c), name);
    }
    manager.PauseByName("click");
    EXPECT_TRUE(manager.IsPausedByName("click"));
    EXPECT_FALSE(manager.IsPlaying("click"));
    manager.ResumeByName("click");
    EXPECT_TRUE(manager.IsPlaying("click"));
}

// The object model's handles reach the manager's channels; a handle of another kind is left alone.
TEST_F(SoundManagerFixture, TheServiceDrivesTheManagersChannelsThroughHandles) {
    SoundManagerService service(manager);
    SoundChannelHandle h = service.Play("click", true, nullptr);
    ASSERT_TRUE(h);
    EXPECT_TRUE(service.IsPlaying(h.get()));
    EXPECT_TRUE(service.IsPlayingName("click"));
    service.SetChannelVolume(h.get(), 50);
    EXPECT_EQ(static_cast<SoundChannel*>(h.get())->volume, 50);
    service.Pause(h.get());
    EXPECT_TRUE(service.IsPaused(h.get()));
    EXPECT_FALSE(service.IsPlaying(h.get()));
    service.Resume(h.get());
    EXPECT_TRUE(service.IsPlaying(h.get()));
    EXPECT_FALSE(service.IsMuted(h.get()));
    service.MuteGroup(manager.GetSoundGroup("click"));
    EXPECT_TRUE(service.IsMuted(h.get())) << "its group muted";
    service.StopName("click");
    EXPECT_FALSE(service.IsPlaying(h.get()));
    EXPECT_FALSE(service.IsPlayingName("click"));

    intrusive_ptr<ref_counter> foreign(new ref_counter);
    EXPECT_FALSE(service.IsPlaying(foreign.get()));
    service.Stop(foreign.get());
    service.Stop(nullptr);
    EXPECT_FALSE(service.IsPaused(nullptr));
    EXPECT_FALSE(service.IsMuted(foreign.get()));

    service.PlayBackMusic("theme_mus");
    EXPECT_EQ(manager.BackMusicName(), "theme_mus");
}

// A one-shot sound record over the program's sound service: its channel stops and is dropped.
TEST_F(SoundManagerFixture, ASoundRecordReleasesItsChannel) {
    SoundManagerService service(manager);
    GetMediaServices().sound = &service;
    CSoundRef ref;
    ref.soundName = "click";
    ref.PlayOnce(true);
    ASSERT_TRUE(ref.channel);
    EXPECT_TRUE(manager.IsPlaying("click"));
    ref.ReleaseChannel();
    EXPECT_FALSE(ref.channel);
    EXPECT_FALSE(manager.IsPlaying("click"));
    ref.ReleaseChannel();  // nothing held: nothing happens
    GetMediaServices().sound = nullptr;
}

TEST_F(SoundManagerFixture, FailuresGiveEmptyChannelsAndLogEntries) {
    SoundChannelPtr undeclared = manager.Play("nope", false, "x.c_str()");
    ASSERT_TRUE(undeclared);
    EXPECT_EQ(undeclared->engineChannel, 0u);
    EXPECT_TRUE(LogHas("nope", L"No list--", kSoundLogWarning));
    EXPECT_TRUE(manager.ActiveSoundNames().empty());

    SoundChannelPtr missing = manager.Play("lost", false, "");
    EXPECT_EQ(missing->engineChannel, 0u);
    EXPECT_TRUE(LogHas("lost", L"No file--", kSoundLogWarning));
    // The log names the sound, the list that gives its file and the file, once however often the
    // sound is asked for.
    for (int frame = 0; frame < 10; ++frame) manager.Play("lost", false, "");
    EXPECT_EQ(logLines, (std::vector<std::string>{"Sound \"lost\" named in Data/Scripts/Sounds/SettingsSounds.xml: its "
                                                  "file Sounds/missing.wav is not found; it is not played."}));

    // A file outside the game folder is refused before the sound system is asked for it.
    logLines.clear();
    int loads = device.loads;
    for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(manager.Play("escape", false, "")->engineChannel, 0u);
    EXPECT_EQ(device.loads, loads);
    EXPECT_TRUE(LogHas("escape", L"No file--", kSoundLogWarning));
    EXPECT_EQ(logLines,
              (std::vector<std::string>{"Sound file '../../outside.wav' refused: it leaves the game folder"}));

    manager.Play("", false, "pDesc->m_SoundFX.c_str()");
    EXPECT_TRUE(LogHas("pDesc->m_SoundFX", L"LsTag ", kSoundLogLabel));
    size_t before = manager.LogEntries().size();
    manager.Play("", false, "no dot here");  // an empty label logs nothing
    EXPECT_EQ(manager.LogEntries().size(), before);

    manager.SetPlaySuppressed(true);
    EXPECT_FALSE(manager.Play("click", false, ""));
    EXPECT_EQ(manager.LogEntries().size(), before);
    manager.SetPlaySuppressed(false);
}

// A sound list that is missing, not XML or without its root is named in the log with the reason.
TEST_F(SoundManagerFixture, BrokenSoundListsSayWhere) {
    const struct {
        const char* text;  // null: the file is missing
        const char* line;
    } cases[] = {
        {nullptr, "Sound list Data/Scripts/Sounds/SettingsSounds.xml can't be read: file not found."},
        {"<Settings>\n  <Item><Name>a</Name>\n  <Value>x.wav</Item>\n</Settings>",
         "Sound list Data/Scripts/Sounds/SettingsSounds.xml is not valid XML: Start-end tags mismatch at line 3, "
         "column 17."},
        {"<Sounds/>", "Sound list Data/Scripts/Sounds/SettingsSounds.xml has no 'Settings' element."},
    };
    for (const auto& c : cases) {
        SoundManager other;
        SoundHost host;
        std::vector<std::string> lines;
        const char* text = c.text;
        host.loadFile = [text](const std::string&, std::string& bytes) {
            if (!text) return false;
            bytes = text;
            return true;
        };
        host.log = [&lines](const std::string& line) { lines.push_back(line); };
        other.SetHost(host);
        other.SetDevice(&device);
        EXPECT_FALSE(other.ReadSettings("Data/Scripts/Sounds/SettingsSounds.xml"));
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
        other.Shutdown();
    }
}

TEST_F(SoundManagerFixture, LogEntriesLiveSevenSeconds) {
    manager.Play("nope", false, "");
    manager.AgeSoundLog(4.0f);
    manager.Play("click", false, "");
    manager.AgeSoundLog(3.0f);  // the first entry is exactly 7 s old: still shown
    EXPECT_EQ(manager.LogEntries().size(), 2u);
    manager.AgeSoundLog(0.05f);
    auto left = manager.LogEntries();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].name, "click");
    EXPECT_TRUE(left[0].played);
}

TEST_F(SoundManagerFixture, SampleLoadsOnceAndTheLastStopFreesIt) {
    SoundChannelPtr a = manager.Play("click", true, "");
    SoundChannelPtr b = manager.Play("click", true, "");
    EXPECT_EQ(device.loads, 1);
    manager.Stop(a);
    EXPECT_EQ(device.frees, 0);
    manager.Stop(b);
    EXPECT_EQ(device.frees, 1);
    EXPECT_FALSE(manager.IsPlaying("click"));
    manager.Play("click", true, "");
    EXPECT_EQ(device.loads, 2);
}

TEST_F(SoundManagerFixture, EndedOneShotIsReapedAndItsSampleFreed) {
    SoundChannelPtr once = manager.Play("click", false, "");
    SoundChannelPtr looping = manager.Play("hello_voc", true, "");
    Pull(0.6);  // longer than the 0.5 s sample
    manager.ReapFinishedSounds();
    EXPECT_TRUE(manager.GetChannelName(once).empty());
    EXPECT_EQ(device.frees, 1);
    auto log = manager.LogEntries();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const SoundLogEntry& e) { return e.name == "click" && !e.played; }));
    EXPECT_EQ(manager.GetChannelName(looping), "hello_voc");  // a looping channel is never reaped
}

TEST_F(SoundManagerFixture, FadeOutFromVolumeHundredTakesTwoSeconds) {
    profile.sound_effects_volume = 100;
    SoundChannelPtr c = manager.Play("click", true, "");
    manager.FadeOutAndStop(c);
    manager.FadeOutAndStop(c);  // a second request changes nothing
    for (int frame = 0; frame < 19; ++frame) manager.Update(0.1f);
    EXPECT_TRUE(IsChannelPlaying(c) || manager.IsPlaying("click"));
    EXPECT_EQ(EngineVolume(c), 5);
    manager.Update(0.1f);
    EXPECT_FALSE(manager.IsPlaying("click"));
    EXPECT_TRUE(manager.GetChannelName(c).empty());
}

TEST_F(SoundManagerFixture, GlobalFadeResumesToTheGroupVolumeTimesTheRatio) {
    // A channel at 80 in a group at 50 joins with the ratio 1.6; the fade-in target is computed
    // from that ratio every time, and never read back as a ratio.
    profile.sound_effects_volume = 50;
    SoundChannelPtr c = manager.Play("click", true, "");
    manager.SetChannelVolume(c, 80);
    manager.PauseAll();
    for (int i = 0; i < 4; ++i) manager.UpdateGlobalFade();  // 300/s at 0.1 s: paused at 0
    EXPECT_TRUE(sound.Channel_IsPaused(c->engineChannel));
    struct Case { int groupVolume; int expected; };
    for (const Case& k : {Case{60, 96}, Case{100, 100}}) {
        profile.sound_effects_volume = k.groupVolume;
        manager.ResumeAll(false);
        EXPECT_TRUE(sound.Channel_IsPlaying(c->engineChannel));
        manager.UpdateGlobalFade();
        EXPECT_EQ(EngineVolume(c), 30);
        manager.PauseAll();  // back to fading out with the record kept
        manager.UpdateGlobalFade();
        manager.UpdateGlobalFade();
        manager.ResumeAll(false);
        for (int i = 0; i < 5; ++i) manager.UpdateGlobalFade();
        EXPECT_EQ(EngineVolume(c), k.expected) << k.groupVolume;
        manager.UpdateGlobalFade();
        EXPECT_EQ(manager.GlobalFadeState(), 0) << "the fade is over once its last channel arrived";
        manager.SetChannelVolume(c, 80);
        profile.sound_effects_volume = 50;
        manager.PauseAll();
        for (int i = 0; i < 4; ++i) manager.UpdateGlobalFade();
    }
}

// Made while the window has no focus, both channels fade in from silence with the rest when it
// comes back (300 a second: 30 after 0.1 s), below their groups' 70 and 40.
TEST_F(SoundManagerFixture, ChannelsMadeWithoutFocusJoinTheGlobalFade) {
    focused = false;
    SoundChannelPtr c = manager.Play("click", true, "");
    SoundChannelPtr owned = manager.Play("hello_voc", true, "");
    focused = true;
    manager.ResumeAll(false);
    manager.UpdateGlobalFade();
    EXPECT_EQ(EngineVolume(c), 30);
    EXPECT_EQ(EngineVolume(owned), 30);
    EXPECT_EQ(GetChannelProgress(nullptr), -1.0f);
}

TEST_F(SoundManagerFixture, BackMusicFadesInAndTheOldOneFadesOut) {
    ASSERT_TRUE(manager.PlayBackMusic("theme_mus", 0, true, false, false));
    SoundChannelPtr first = manager.GetBackMusic();
    EXPECT_EQ(EngineVolume(first), 0);
    manager.Update(0.1f);  // 60 per second of timer 0
    EXPECT_EQ(EngineVolume(first), 6);
    for (int i = 0; i < 9; ++i) manager.Update(0.1f);
    EXPECT_EQ(EngineVolume(first), 60);  // volume / 60 seconds
    manager.Update(0.1f);
    // The fade-in is over: a volume set now stays.
    manager.SetChannelVolume(first, 30);
    manager.Update(0.1f);
    EXPECT_EQ(EngineVolume(first), 30);

    // Asking for the current music again only restores its volume.
    EXPECT_TRUE(manager.PlayBackMusic("theme_mus", 0, true, false, false));
    EXPECT_EQ(manager.GetBackMusic(), first);
    manager.Update(0.1f);
    EXPECT_EQ(EngineVolume(first), 60);

    ASSERT_TRUE(manager.PlayBackMusic("other_mus", 0, true, false, false));
    EXPECT_NE(manager.GetBackMusic(), first);
    for (int i = 0; i < 9; ++i) manager.Update(0.1f);
    EXPECT_TRUE(sound.Channel_IsPlaying(first->engineChannel));  // 60 falls at 60/s
    manager.Update(0.1f);
    EXPECT_FALSE(sound.Channel_IsPlaying(first->engineChannel));
}

// A location's music choice that picks nothing returns to the channel it switched to; a channel
// that a later back music has faded out is not handed on again.
TEST_F(SoundManagerFixture, RestoreKeepsTheSwitchedMusicUnlessALaterOneFadedItOut) {
    SoundChannelPtr location = manager.CreateChannel("theme_mus", true, 0, true, "");
    ASSERT_TRUE(location);
    manager.SwitchBackMusic(location);
    manager.RestoreBackMusic();
    EXPECT_EQ(manager.GetBackMusic(), location);

    ASSERT_TRUE(manager.PlayBackMusic("other_mus", 0, true, false, false));
    SoundChannelPtr other = manager.GetBackMusic();
    ASSERT_NE(other, location);
    manager.RestoreBackMusic();
    EXPECT_EQ(manager.GetBackMusic(), other) << "the faded-out channel stays out";
}

// The profile's volume of a channel's group, for groups 1 to 4 only (the odd group 7 and a channel
// of no group answer 0 where the group volume would be the sound volume); no profile, no volume.
TEST_F(SoundManagerFixture, ChannelGroupVolumeIsTheProfilesForTheFourGroups) {
    const std::pair<const char*, int> cases[] = {{"click", 70}, {"rain_env", 50}, {"hello_voc", 40}, {"odd", 0}};
    for (const auto& [name, volume] : cases) {
        SoundChannelPtr c = manager.Play(name, true, "");
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(manager.GetChannelGroupVolume(c), volume) << name;
        hasProfile = false;
        EXPECT_EQ(manager.GetChannelGroupVolume(c), 0) << name << " without a profile";
        hasProfile = true;
    }
    EXPECT_EQ(manager.GetChannelGroupVolume(nullptr), 0);
}

// A paused group fades back in with the rest at the next resume; the other groups play on.
TEST_F(SoundManagerFixture, APausedGroupComesBackWithTheNextResume) {
    SoundChannelPtr click = manager.Play("click", true, "");
    SoundChannelPtr voice = manager.Play("hello_voc", true, "");
    manager.PauseGroup(SoundGroupEffects);
    EXPECT_TRUE(sound.Channel_IsPaused(click->engineChannel));
    EXPECT_TRUE(sound.Channel_IsPlaying(voice->engineChannel));
    manager.ResumeAll(false);
    EXPECT_TRUE(sound.Channel_IsPlaying(click->engineChannel));
    for (int i = 0; i < 5; ++i) manager.UpdateGlobalFade();
    EXPECT_EQ(EngineVolume(click), 70);
}

// Fading the back music out keeps it current until its fade ends; the important music stays.
TEST_F(SoundManagerFixture, FadingOutTheBackMusicStopsItAtTheFadesEnd) {
    ASSERT_TRUE(manager.PlayBackMusic("theme_mus", 0, true, false, false));
    SoundChannelPtr music = manager.GetBackMusic();
    for (int i = 0; i < 11; ++i) manager.Update(0.1f);
    ASSERT_EQ(EngineVolume(music), 60);
    manager.FadeOutBackMusic();
    EXPECT_EQ(manager.GetBackMusic(), music) << "it stays current while it fades";
    for (int i = 0; i < 9; ++i) manager.Update(0.1f);
    EXPECT_TRUE(sound.Channel_IsPlaying(music->engineChannel));
    manager.Update(0.1f);
    EXPECT_FALSE(sound.Channel_IsPlaying(music->engineChannel));

    ASSERT_TRUE(manager.PlayBackMusic("other_mus", 0, true, true, true));
    SoundChannelPtr important = manager.GetBackMusic();
    manager.FadeOutBackMusic();
    for (int i = 0; i < 20; ++i) manager.Update(0.1f);
    EXPECT_TRUE(sound.Channel_IsPlaying(important->engineChannel)) << "the important music does not fade";
}

// A pause set from outside refuses unforced requests until it is cleared.
TEST_F(SoundManagerFixture, TheNextMusicPauseRefusesUnforcedRequests) {
    manager.SetNextMusicPause(3600);
    EXPECT_FALSE(manager.PlayBackMusic("theme_mus", 0, true, false, false));
    manager.SetNextMusicPause(0);
    EXPECT_TRUE(manager.PlayBackMusic("theme_mus", 0, true, false, false));
}

TEST_F(SoundManagerFixture, PauseRefusesUnforcedRequestsUntilItRunsOut) {
    ASSERT_TRUE(manager.PlayBackMusic("theme_mus", 5, false, false, false));
    EXPECT_FALSE(manager.PlayBackMusic("other_mus", 0, false, false, false));
    EXPECT_TRUE(manager.PlayBackMusic("other_mus", 0, false, true, false));
    EXPECT_EQ(manager.BackMusicName(), "other_mus");
}

TEST_F(SoundManagerFixture, ImportantMusicHoldsUntilItEnds) {
    ASSERT_TRUE(manager.PlayBackMusic("theme_mus", 0, false, false, true));
    EXPECT_FALSE(manager.PlayBackMusic("other_mus", 0, false, false, false));
    int stop = 0;
    manager.SetMusicReduce(4, &stop, -1);
    manager.Update(0.1f);
    EXPECT_FALSE(manager.PlayBackMusic("other_mus", 0, false, false, false)) << "stopped this frame, it still holds";
    manager.Update(0.1f);
    EXPECT_TRUE(manager.BackMusicName().empty());
    EXPECT_TRUE(manager.PlayBackMusic("other_mus", 0, false, false, false)) << "ended, it holds no more";
}

TEST_F(SoundManagerFixture, WorkerStartsOnceAndFrameUpdateNeverWaitsForItsDecode) {
    playlist = {"other_mus", "theme_mus"};
    ASSERT_TRUE(manager.PlayBackMusic("theme_mus", 0.2f, false, false, false));
    manager.SetMusicReduce(4, nullptr, -1);
    manager.Update(0.1f);  // stopped: the countdown starts next frame
    device.HoldLoads();
    for (int i = 0; i < 4 && picks == 0; ++i) manager.Update(0.1f);
    ASSERT_EQ(picks, 1) << "the countdown ran out and the chooser gave the next track";
    ASSERT_TRUE(device.WaitUntilLoadBlocked(2s));
    // The worker is inside its decode; frames go on and no second worker starts.
    auto frame = std::async(std::launch::async, [&] {
        for (int i = 0; i < 5; ++i) manager.Update(0.1f);
    });
    EXPECT_EQ(frame.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(picks, 1);
    device.ReleaseLoads();
    for (int i = 0; i < 400 && manager.BackMusicName() != "other_mus"; ++i) std::this_thread::sleep_for(5ms);
    manager.Update(0.1f);
    EXPECT_EQ(manager.BackMusicName(), "other_mus");
    EXPECT_NE(manager.GetBackMusic()->engineChannel, 0u);

    // The track came with the chooser's 30 s pause: stopped, the next is asked for only after it.
    manager.SetMusicReduce(4, nullptr, -1);
    manager.Update(0.1f);
    for (int i = 0; i < 295; ++i) manager.Update(0.1f);
    EXPECT_FALSE(manager.PlayBackMusic("theme_mus", 0, false, false, false)) << "29.5 s into the pause";
    EXPECT_EQ(picks, 1);
    for (int i = 0; i < 10; ++i) manager.Update(0.1f);
    EXPECT_EQ(picks, 2);
}

TEST_F(SoundManagerFixture, ShutdownWaitsForARunningWorker) {
    playlist = {"other_mus"};
    ASSERT_TRUE(manager.PlayBackMusic("theme_mus", 0.0f, false, false, false));
    manager.SetMusicReduce(4, nullptr, -1);
    device.HoldLoads();
    for (int i = 0; i < 4 && picks == 0; ++i) manager.Update(0.1f);
    ASSERT_TRUE(device.WaitUntilLoadBlocked(2s));
    const int loaded = device.loads;  // the worker's load waits on the latch, uncounted
    auto exit = std::async(std::launch::async, [&] { manager.Shutdown(); });
    EXPECT_EQ(exit.wait_for(100ms), std::future_status::timeout);
    device.ReleaseLoads();
    EXPECT_EQ(exit.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(device.loads, loaded + 1) << "the worker's load was over before the shutdown returned";
}

TEST_F(SoundManagerFixture, ImportantMusicKeyRoundTrips) {
    ASSERT_TRUE(manager.PlayBackMusic("theme_mus", 0, false, false, true));
    sound.Channel_SetPos(manager.GetBackMusic()->engineChannel, 1.25f);
    counters.keys = {"SomethingElse", "CurrentImportantBackMusic->old-->3.00"};
    manager.SaveImportantBackMusic();
    ASSERT_EQ(counters.keys.size(), 2u);
    EXPECT_EQ(counters.keys[1], "CurrentImportantBackMusic->theme_mus-->1.25");

    manager.PlayBackMusic("other_mus", 0, false, true, false);
    manager.RestoreImportantBackMusic();
    EXPECT_EQ(counters.keys, std::vector<std::string>{"SomethingElse"});
    EXPECT_EQ(manager.BackMusicName(), "theme_mus");
    EXPECT_NEAR(sound.Channel_GetPos(manager.GetBackMusic()->engineChannel), 1.25f, 1e-3);
    // Restored as the important music: it is saved again and holds against an unforced request.
    manager.SaveImportantBackMusic();
    ASSERT_EQ(counters.keys.size(), 2u);
    EXPECT_EQ(counters.keys[1], "CurrentImportantBackMusic->theme_mus-->1.25");
    EXPECT_FALSE(manager.PlayBackMusic("other_mus", 0, false, false, false));
}

TEST_F(SoundManagerFixture, RestoreCutsANameAtItsDash) {
    counters.keys = {"CurrentImportantBackMusic->my-song-->2.50"};
    manager.RestoreImportantBackMusic();
    // "my-song" splits into "my" and "song": "my" is not declared, so nothing plays.
    EXPECT_EQ(manager.BackMusicName(), "my");
    EXPECT_EQ(manager.GetBackMusic()->engineChannel, 0u);
    EXPECT_TRUE(counters.keys.empty());
    hasProfile = false;
    counters.keys = {"CurrentImportantBackMusic->theme_mus-->1.00"};
    manager.RestoreImportantBackMusic();  // no profile: nothing happens
    EXPECT_EQ(counters.keys.size(), 1u);
}

TEST_F(SoundManagerFixture, SetVolumesLeavesTheBackMusicAlone) {
    ASSERT_TRUE(manager.PlayBackMusic("theme_mus", 0, true, false, false));
    SoundChannelPtr other = manager.CreateChannel("other_mus", true, 60, true, "");
    SoundChannelPtr env = manager.Play("rain_env", true, "");
    manager.SetVolumes(20, 30, 40, 50);
    EXPECT_EQ(EngineVolume(manager.GetBackMusic()), 0);
    EXPECT_EQ(EngineVolume(other), 20);  // music-group channels get the sound volume
    EXPECT_EQ(EngineVolume(env), 40);
    manager.MuteGroup(SoundGroupEnvironment);
    manager.SetGroupVolume(SoundGroupEnvironment, 45.7f);
    EXPECT_EQ(EngineVolume(env), 0);
    EXPECT_EQ(env->volume, 45.0f);
}

TEST_F(SoundManagerFixture, MusicReductionModes) {
    ASSERT_TRUE(manager.PlayBackMusic("theme_mus", 0, true, false, false));
    for (int i = 0; i < 11; ++i) manager.Update(0.1f);  // faded in to 60
    SoundChannelPtr music = manager.GetBackMusic();
    ASSERT_EQ(EngineVolume(music), 60);

    int level = 20;
    manager.SetMusicReduce(2, &level, 100.0f);  // reduce at 100 per second
    manager.Update(0.1f);
    EXPECT_EQ(EngineVolume(music), 50);
    for (int i = 0; i < 4; ++i) manager.Update(0.1f);
    EXPECT_EQ(EngineVolume(music), 20);
    manager.SetChannelVolume(music, 45);  // the reduction is over: a volume set now stays
    manager.Update(0.1f);
    EXPECT_EQ(EngineVolume(music), 45);

    level = 35;
    manager.SetMusicReduce(3, &level, -1);  // at once
    manager.Update(0.1f);
    EXPECT_EQ(EngineVolume(music), 35);

    manager.SetMusicReduce(5, nullptr, -1);  // fade out and forget: no successor
    manager.Update(0.1f);
    EXPECT_FALSE(manager.GetBackMusic());
    EXPECT_TRUE(manager.BackMusicName().empty());
    manager.SetMusicReduce(4, nullptr, -1);  // stop with no back music: only the mode resets
    manager.Update(0.1f);
    ASSERT_TRUE(manager.PlayBackMusic("other_mus", 0, true, false, false));
    SoundChannelPtr next = manager.GetBackMusic();
    for (int i = 0; i < 6; ++i) manager.Update(0.1f);  // the forgotten music fades out at 60/s
    EXPECT_FALSE(sound.Channel_IsPlaying(music->engineChannel));
    EXPECT_TRUE(sound.Channel_IsPlaying(next->engineChannel)) << "the stop was not kept for the next music";
}

TEST_F(SoundManagerFixture, EnvironmentReductionHoldsTheGroupDownThenRestores) {
    SoundChannelPtr rain = manager.Play("rain_env", true, "");
    SoundChannelPtr click = manager.Play("click", true, "");
    int level = 10;
    manager.SetSoundReduce(2, &level, 200.0f);
    manager.Update(0.1f);
    EXPECT_EQ(EngineVolume(rain), 30);
    manager.Update(0.1f);
    EXPECT_EQ(EngineVolume(rain), 10);
    EXPECT_EQ(EngineVolume(click), 70);  // other groups are left alone
    EXPECT_EQ(manager.GetGroupVolume(SoundGroupEnvironment), 10);  // new environment sounds start low
    manager.SetSoundReduce(1, nullptr, -1);  // back up at 60 per second to the profile's 50
    for (int i = 0; i < 6; ++i) manager.Update(0.1f);
    EXPECT_EQ(EngineVolume(rain), 46);
    manager.Update(0.1f);
    manager.Update(0.1f);
    EXPECT_EQ(EngineVolume(rain), 50);
    EXPECT_EQ(manager.GetGroupVolume(SoundGroupEnvironment), 50);
}

TEST_F(SoundManagerFixture, HeldPlaylistLetsTheCountdownRunWithoutAsking) {
    playlist = {"other_mus"};
    ASSERT_TRUE(manager.PlayBackMusic("theme_mus", 0.15f, false, false, false));
    manager.HoldNextMusic();
    manager.ReleaseNextMusicHold();  // refused: the countdown is not below 0 yet
    manager.SetMusicReduce(4, nullptr, -1);
    for (int i = 0; i < 5; ++i) manager.Update(0.1f);
    EXPECT_EQ(picks, 0);
    manager.ReleaseNextMusicHold();  // taken now: the countdown ran below 0
    manager.Update(0.1f);
    EXPECT_EQ(picks, 1);
    for (int i = 0; i < 400 && manager.BackMusicName() != "other_mus"; ++i) std::this_thread::sleep_for(5ms);
    manager.Update(0.1f);
    EXPECT_EQ(manager.BackMusicName(), "other_mus");
}

// A reduction's hold time becomes the next-music countdown only at the update after ApplyReduce;
// a negative hold clears it (a countdown at 0, not below, so a held playlist stays held).
TEST_F(SoundManagerFixture, ReduceHoldTimeReachesTheCountdownAtTheNextUpdateAfterApply) {
    ASSERT_TRUE(manager.PlayBackMusic("theme_mus", 0.15f, true, false, false));
    manager.SetReduceTime(3600.0f);
    manager.SetMusicReduce(4, nullptr, -1);
    manager.Update(0.1f);  // stopped: the 0.15 s countdown runs from the next update
    manager.Update(0.1f);
    manager.Update(0.1f);
    EXPECT_TRUE(manager.PlayBackMusic("other_mus", 0.0f, true, false, false)) << "the hold time alone holds nothing";
    manager.ApplyReduce();
    EXPECT_TRUE(manager.PlayBackMusic("theme_mus", 0.0f, true, false, false)) << "not before the next update";
    manager.Update(0.1f);
    EXPECT_FALSE(manager.PlayBackMusic("other_mus", 0.0f, true, false, false)) << "held for the hold time";

    playlist = {"other_mus"};
    manager.SetReduceTime(-5.0f);
    manager.ApplyReduce();
    manager.Update(0.1f);
    manager.HoldNextMusic();
    manager.ReleaseNextMusicHold();  // refused: the countdown is 0
    manager.SetMusicReduce(4, nullptr, -1);
    for (int i = 0; i < 3; ++i) manager.Update(0.1f);
    EXPECT_EQ(picks, 0) << "the playlist stayed held";
    EXPECT_TRUE(manager.PlayBackMusic("other_mus", 0.0f, false, false, false));
}

// The playing channels of a name, each with its volume setting; paused and other channels are left
// out.
TEST_F(SoundManagerFixture, PlayingChannelsOfANameWithTheirVolumes) {
    SoundChannelPtr first = manager.Play("click", true, "a");
    SoundChannelPtr second = manager.Play("click", true, "b");
    manager.Play("rain_env", true, "c");
    manager.SetChannelVolume(second, 25);
    std::vector<SoundChannelPtr> playing = manager.PlayingChannels("click");
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(manager.GetChannelVolume(first), 70);
    EXPECT_EQ(manager.GetChannelVolume(second), 25);
    manager.PauseChannel(first);
    playing = manager.PlayingChannels("click");
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0], second);
    EXPECT_TRUE(manager.PlayingChannels("none").empty());
    EXPECT_EQ(manager.GetChannelVolume(nullptr), 0);
}

}  // namespace
