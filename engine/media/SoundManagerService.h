// The sound service of the object model over the SoundManager: handle records of controls and world
// objects play, stop and ask their channels through it. Handles it did not make are ignored.
#pragma once
#include <string>

#include "core/MediaServices.h"

class SoundManager;

class SoundManagerService final : public ISoundService {
public:
    explicit SoundManagerService(SoundManager& manager) : manager_(manager) {}

    SoundChannelHandle Play(const std::string& name, bool loop, const char* label) override;
    void SetChannelVolume(ref_counter* channel, int volume) override;
    void Stop(ref_counter* channel) override;
    void FadeOutAndStop(ref_counter* channel) override;
    bool IsPlaying(ref_counter* channel) override;
    bool IsPaused(ref_counter* channel) override;
    void Pause(ref_counter* channel) override;
    void Resume(ref_counter* channel) override;
    bool IsMuted(ref_counter* channel) override;

    bool IsPlayingName(const std::string& name) override;
    void StopName(const std::string& name) override;
    void MuteGroup(int group) override;
    void PauseAll() override;
    void ResumeAll(bool rewind) override;
    void ReapplyGroupVolume(int group) override;
    void PlayBackMusic(const std::string& name) override;
    void PauseName(const std::string& name) override;
    void ResumeName(const std::string& name) override;
    std::string BackMusicName() override;

private:
    SoundManager& manager_;
};
