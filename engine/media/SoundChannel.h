// SoundChannel: a counted handle of one playing engine channel, as the SoundManager hands it out,
// and the operations on single channels. Every operation accepts null and an empty channel
// (engineChannel 0) and then does nothing audible.
#pragma once
#include <atomic>
#include <cstdint>

#include "core/RefCounter.h"

class SoundChannel : public ref_counter {
public:
    uint32_t engineChannel = 0;  // engine channel handle; 0 = the channel plays nothing
    float ownVolume = 100.0f;    // the channel's own volume in per cent (0 silences it)
    float volume = 0.0f;         // the volume setting 0-100, normally its sound group's volume
};

// Channels are shared between the main thread and the music worker, so their counts change
// atomically (found by argument-dependent lookup ahead of ref_counter's plain ones).
inline void intrusive_ptr_add_ref(SoundChannel* p) { std::atomic_ref<int32_t>(p->count).fetch_add(1); }
inline void intrusive_ptr_release(SoundChannel* p) {
    if (p->noCount) return;
    if (std::atomic_ref<int32_t>(p->count).fetch_sub(1) == 1) delete p;
}

using SoundChannelPtr = intrusive_ptr<SoundChannel>;

// These act through the program's SoundManager (GetSoundManager) and its sound lock.
void PauseChannel(const SoundChannelPtr& channel);
void ResumeChannel(const SoundChannelPtr& channel);
bool IsChannelPlaying(const SoundChannelPtr& channel);
bool IsChannelPaused(const SoundChannelPtr& channel);
// channel.volume = volume; the engine volume becomes truncate(ownVolume / 100 x volume).
void SetChannelVolume(const SoundChannelPtr& channel, int volume);
// channel.ownVolume = volume; heard at the channel's next volume setting.
void SetChannelBaseVolume(const SoundChannelPtr& channel, int volume);
// Position as a percentage of the length; -1 for null or an empty channel.
float GetChannelProgress(const SoundChannelPtr& channel);
