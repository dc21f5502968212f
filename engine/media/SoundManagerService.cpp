/*
 * Passes the calls of the sound service on to the SoundManager, which it holds by reference and
 * does not own, so the manager has to outlive it. Calls on one channel first turn the general
 * handle into a SoundChannelPtr through ManagerChannel; a handle that does not convert makes
 * commands do nothing and questions answer false. Calls by name, by group or for all sounds go
 * straight through.
 */
#include "engine/media/SoundManagerService.h"

#include "engine/media/SoundManager.h"

namespace {

// The manager's channel behind a handle; null for null and for handles of another kind.
SoundChannelPtr ManagerChannel(ref_counter* handle) {
    // The type test happens at run time; a static cast would let an object of another class reach
    // the manager as a channel.
    return SoundChannelPtr(dynamic_cast<SoundChannel*>(handle));
}

}  // namespace

SoundChannelHandle SoundManagerService::Play(const std::string& name, bool loop, const char* label) {
    // A null label goes on as an empty one.
    SoundChannelPtr channel = manager_.Play(name, loop, label ? label : "");
    return SoundChannelHandle(channel.get());
}

void SoundManagerService::SetChannelVolume(ref_counter* channel, int volume) {
    if (SoundChannelPtr c = ManagerChannel(channel)) manager_.SetChannelVolume(c, volume);
}

void SoundManagerService::Stop(ref_counter* channel) {
    if (SoundChannelPtr c = ManagerChannel(channel)) manager_.Stop(c);
}

void SoundManagerService::FadeOutAndStop(ref_counter* channel) {
    if (SoundChannelPtr c = ManagerChannel(channel)) manager_.FadeOutAndStop(c);
}

bool SoundManagerService::IsPlaying(ref_counter* channel) {
    SoundChannelPtr c = ManagerChannel(channel);
    // The null test has to come first: a handle that is no channel is reported as neither playing
    // nor paused.
    return c && manager_.IsChannelPlaying(c);
}

bool SoundManagerService::IsPaused(ref_counter* channel) {
    SoundChannelPtr c = ManagerChannel(channel);
    return c && manager_.IsChannelPaused(c);
}

void SoundManagerService::Pause(ref_counter* channel) {
    if (SoundChannelPtr c = ManagerChannel(channel)) manager_.PauseChannel(c);
}

void SoundManagerService::Resume(ref_counter* channel) {
    if (SoundChannelPtr c = ManagerChannel(channel)) manager_.ResumeChannel(c);
}

// A muted group leaves its channels at an own volume of 0.
bool SoundManagerService::IsMuted(ref_counter* channel) {
    SoundChannelPtr c = ManagerChannel(channel);
    // The answer is read from the channel itself, not from the group, so whatever brings ownVolume
    // to 0 counts as muted, while a volume of 1 does not.
    return c && c->ownVolume == 0;
}

bool SoundManagerService::IsPlayingName(const std::string& name) { return manager_.IsPlaying(name); }

void SoundManagerService::StopName(const std::string& name) { manager_.StopByName(name); }

void SoundManagerService::MuteGroup(int group) { manager_.MuteGroup(group); }

void SoundManagerService::PauseAll() { manager_.PauseAll(); }

void SoundManagerService::ResumeAll(bool rewind) { manager_.ResumeAll(rewind); }

// The group's channels take the group's volume of the settings again.
void SoundManagerService::ReapplyGroupVolume(int group) {
    manager_.SetGroupVolume(group, static_cast<float>(manager_.GetGroupVolume(group)));
}

void SoundManagerService::PlayBackMusic(const std::string& name) {
    // Callers choose the name alone; the other four arguments are fixed here.
    manager_.PlayBackMusic(name, 0.0f, true, false, false);
}

void SoundManagerService::PauseName(const std::string& name) { manager_.PauseByName(name); }

void SoundManagerService::ResumeName(const std::string& name) { manager_.ResumeByName(name); }

std::string SoundManagerService::BackMusicName() { return manager_.BackMusicName(); }
