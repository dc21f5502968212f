// The SoundManager: the one object through which the game plays sound by name. It knows the
// declared sounds (the sound settings file), loads a sample on its name's first play and frees it
// with the last channel, lists every playing channel under its name, keeps the short on-screen
// sound log, the group volumes with the global, fade-out and environment fades, and the back
// music with its reductions, playlist and one-shot worker thread.
//
// Threads: the music worker and the main thread share the tables and the back-music fields; the
// re-entrant sound lock guards them and every channel. The worker loads its track outside the
// lock and publishes it under the lock, so a frame never waits for a decode.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/SoundChannel.h"
#include "engine/media/SoundHost.h"

class SoundDevice;

// Sound groups by number; any other number in the settings is a group of its own.
enum SoundGroup : int { SoundGroupEffects = 1, SoundGroupEnvironment = 2, SoundGroupVoice = 3, SoundGroupMusic = 4 };

// One line of the developer's on-screen sound log.
struct SoundLogEntry {
    std::string name;          // sound name, or the caller's label
    bool played = true;        // true "Play", false "Stop"
    std::wstring text;         // shown instead of Play or Stop when not empty
    uint32_t colour = 0xFF000000;
    float age = 0.0f;          // seconds shown
    float lifetime = 7.0f;     // removed once age exceeds it
};

constexpr uint32_t kSoundLogWarning = 0xFFFF7000;  // "No list--", "No file--"
constexpr uint32_t kSoundLogLabel = 0xFF606060;    // "LsTag "
constexpr const char* kImportantMusicKey = "CurrentImportantBackMusic->";

class SoundManager {
public:
    SoundManager();
    ~SoundManager();  // waits for a running music worker
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Wiring (start-up, tests). The device may be null: every play then gives an empty channel.
    void SetDevice(SoundDevice* device);
    SoundDevice* Device() const { return device_; }
    void SetHost(SoundHost host);

    // Settings and declared sounds.
    void LoadSettings();
    bool ReadSettings(const char* path);
    bool HasSound(const std::string& name);
    // The same for a name the game's data gives (a state's sound, a control's): once the list was
    // read, a name it lacks is named once as a sound that resolves to nothing, with the file being
    // read or played (NamingFile). The program's own optional sounds are asked with HasSound.
    bool CheckNamedSound(const std::string& name);
    // Whether the sound list has been read (its table of sounds is not empty).
    bool HasSoundTable();
    const std::string* GetSoundFile(const std::string& name);
    // The file a declared sound is read from; empty when the name is not declared.
    std::string GetSoundFileName(const std::string& name);
    int GetSoundGroup(const std::string& name);
    int GetGroupVolume(int group);

    // Playing by name.
    SoundChannelPtr Play(const std::string& name, bool loop, const std::string& sourceText);
    SoundChannelPtr CreateChannel(const std::string& name, bool loop, int volume, bool onlyNew,
                                  const std::string& label);
    void Stop(const SoundChannelPtr& channel);
    void StopByName(const std::string& name);
    bool IsPlaying(const std::string& name);
    bool IsPausedByName(const std::string& name);
    void PauseByName(const std::string& name);
    void ResumeByName(const std::string& name);
    std::string GetChannelName(const SoundChannelPtr& channel);
    void ReapFinishedSounds();
    void AgeSoundLog(float dt);
    void Shutdown();
    // Set around work that must make no noise: Play then answers null and logs nothing.
    void SetPlaySuppressed(bool suppressed) { playSuppressed_ = suppressed; }
    bool PlaySuppressed() const { return playSuppressed_; }

    // Single channels under the sound lock (the free functions of SoundChannel.h forward here).
    void PauseChannel(const SoundChannelPtr& channel);
    void ResumeChannel(const SoundChannelPtr& channel);
    bool IsChannelPlaying(const SoundChannelPtr& channel);
    bool IsChannelPaused(const SoundChannelPtr& channel);
    void SetChannelVolume(const SoundChannelPtr& channel, int volume);
    void SetChannelBaseVolume(const SoundChannelPtr& channel, int volume);
    float GetChannelProgress(const SoundChannelPtr& channel);

    // Group volumes and fades.
    void SetVolumes(int sound, int effects, int environment, int voice);
    void SetGroupVolume(int group, float volume);
    void MuteGroup(int group);
    // The profile volume of the channel's group, groups 1 to 4; 0 for another group, a null
    // channel or no profile.
    int GetChannelGroupVolume(const SoundChannelPtr& channel);
    void PauseAll();
    void ResumeAll(bool rewind);
    // Every listed channel of the group paused at once and put in the global fade, so the next
    // ResumeAll brings it back with the rest.
    void PauseGroup(int group);
    void AddToGlobalFade(const SoundChannelPtr& channel);
    void FadeOutAndStop(const SoundChannelPtr& channel);
    void SetSoundReduce(int mode, const int* level, float speed);
    void UpdateGlobalFade();
    void UpdateFadeOuts(float dt);
    void UpdateEnvironmentReduce();

    // Back music.
    SoundChannelPtr GetBackMusic();
    void PauseBackMusic();
    void SwitchBackMusic(const SoundChannelPtr& channel);
    // The current music, unless it is the important one, starts fading out; it stays current.
    void FadeOutBackMusic();
    bool PlayBackMusic(const std::string& name, float pause, bool loop, bool force, bool important);
    void SetMusicReduce(int mode, const int* level, float speed);
    // The countdown before the playlist may start a track (and an unforced request is taken).
    void SetNextMusicPause(float seconds);
    void HoldNextMusic();
    void ReleaseNextMusicHold();
    // The hold time of a music reduction (0 clears it) and the request to apply it: at the next
    // update the countdown before the next back-music track becomes the hold time.
    void SetReduceTime(float seconds);
    void ApplyReduce();
    // Every channel listed under the name that is playing now, and a channel's volume setting.
    std::vector<SoundChannelPtr> PlayingChannels(const std::string& name);
    int GetChannelVolume(const SoundChannelPtr& channel);
    void Update(float dt);
    void SaveImportantBackMusic();
    void RestoreImportantBackMusic();
    // The location's music choice when it chose nothing: the channel switched to last, while it
    // still plays or is paused and no later back music faded it out, becomes the current back
    // music again when another one, or none, is current.
    void RestoreBackMusic();

    // Read-only views for the developer display and tests (copies, taken under the lock).
    std::vector<SoundLogEntry> LogEntries();
    std::vector<std::string> ActiveSoundNames();
    std::string BackMusicName();
    int MusicReduceMode();
    int GlobalFadeState();

private:
    struct GlobalFadeRecord {
        SoundChannelPtr channel;
        float current = 0.0f;
        // The channel's volume over its group volume when it joined (-1: none), kept apart from
        // the volume it fades in to, so that a second resume does not read a volume as a ratio.
        float ratio = -1.0f;
        float target = 0.0f;
    };
    struct FadeOutRecord {
        SoundChannelPtr channel;
        float volume = 0.0f;
    };
    using Lock = std::lock_guard<std::recursive_mutex>;

    const TDefSettings* Profile() const;
    const TDefSettings& Settings() const;
    float TimerDelta(int timer) const;
    int ProfileGroupVolume(int group) const;
    void AddLog(const std::string& name, bool played, const std::wstring& text = L"",
                uint32_t colour = 0xFF000000);
    void FreeSample(const std::string& name);
    // The sample of a declared name: the file is checked against the game folder, loaded, and a
    // missing file is reported once. 0 when it does not load.
    uint32_t LoadSample(SoundDevice* device, const std::string& name, const std::string& file) const;
    void Log(const std::string& line) const;
    bool ChannelPlayingOrPaused(const SoundChannelPtr& channel);
    void StartWorker(const std::string& name, float pause);
    void MusicWorker();
    void MakeCurrentMusic(const SoundChannelPtr& channel, const std::string& name, float pause);

    SoundDevice* device_ = nullptr;
    SoundHost host_;
    std::recursive_mutex lock_;
    bool playSuppressed_ = false;

    // Declared sounds, by name (byte order).
    std::map<std::string, uint32_t> samples_;
    std::string listFile_;  // the sound list last read whole; empty while none was
    std::map<std::string, std::string> files_;
    std::map<std::string, int> groups_;
    std::map<std::string, std::vector<SoundChannelPtr>> channels_;  // every playing channel
    std::map<std::string, std::vector<SoundChannelPtr>> oneShots_;  // channels without loop
    std::vector<SoundLogEntry> log_;

    // Fades.
    int globalFadeState_ = 0;  // 0 idle, 1 fading in, 2 fading out
    std::vector<GlobalFadeRecord> globalFade_;
    std::vector<FadeOutRecord> fadeOuts_;
    int envReduceMode_ = 0;
    float envReduceLevel_ = 0.0f;
    float envReduceSpeed_ = -1.0f;

    // Back music.
    SoundChannelPtr currentMusic_;
    SoundChannelPtr lastSwitchedMusic_;
    SoundChannelPtr importantMusic_;
    std::string backMusicName_;
    std::vector<SoundChannelPtr> fadingOutMusic_;
    float nextMusicPause_ = 0.0f;
    bool nextMusicHold_ = false;
    float reduceHoldTime_ = 0.0f;
    bool reduceApplyPending_ = false;
    int musicReduceMode_ = 0;
    float musicReduceLevel_ = 0.0f;
    float musicReduceSpeed_ = -1.0f;

    // The music worker (at most one; joined by Update once done, by Shutdown and at destruction).
    std::thread worker_;
    bool workerDone_ = true;
    std::string requestName_;
    float requestPause_ = 0.0f;
};

// The program's one SoundManager.
SoundManager& GetSoundManager();

// The text before the last '.'; empty when there is none.
std::string StripExtension(const std::string& text);
// Whether text ends with suffix (false when the suffix is longer).
bool EndsWith(const std::string& text, const std::string& suffix);
