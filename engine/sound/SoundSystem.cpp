// Each playback of a sample is one mixer voice whose id is the channel handle. Music and
// streams are one voice each, whose id is their own handle.
#include "engine/sound/SoundSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/sound/AudioDecoder.h"
#include "engine/sound/StreamSource.h"
#include "engine/sound/TrackerModule.h"

namespace {
// Turns a 0 to 100 setting into the mixer's 0 to 1 range: 75 gives 0.75, 150 gives 1 and -5 gives
// 0. Since -1 would become silence here, callers that take -1 as "keep the value" must test for it
// first.
float Percent(int value) { return std::clamp(value, 0, 100) / 100.0f; }
}  // namespace

SoundSystem::SoundSystem(SoundHooks hooks) : hooks_(std::move(hooks)) {}

SoundSystem::~SoundSystem() { Done(); }

void SoundSystem::PostError(const std::string& text) const {
    // A hook may be left empty, and calling an empty std::function throws, so it is tested before
    // the call.
    if (hooks_.postError) hooks_.postError(text);
}

void SoundSystem::PostLoadFailure(const std::string& text) {
    // The whole text is the key, with the name and the reason in it. Two in-memory sounds that
    // fail for the same reason therefore share one report, as both are named <memory>.
    constexpr size_t kMaxReportedFailures = 1024;
    {
        std::lock_guard lock(failuresMutex_);
        // The set is emptied before the insert, so the 1025th different text starts a new set and
        // texts reported earlier can be posted once more.
        if (reportedFailures_.size() >= kMaxReportedFailures) reportedFailures_.clear();
        if (!reportedFailures_.insert(text).second) return;
    }
    // Posted after failuresMutex_ is released: that mutex is not recursive, so a hook that led to
    // another failed load on this thread would otherwise lock it twice.
    PostError(text);
}

void SoundSystem::Log(const std::string& text) const {
    if (hooks_.log) hooks_.log(text);
}

bool SoundSystem::Init(int sampleRate, SoundOutput output) {
    std::lock_guard lock(mutex_);
    // A second call changes neither the rate nor the output; Done must come first for new settings
    // to take effect.
    if (mixer_) return true;
    mixer_ = std::make_unique<Mixer>(sampleRate);
    silent_ = false;
    if (output == SoundOutput::Silent) {
        silent_ = true;
    } else if (output == SoundOutput::Device) {
        std::string why;
        if (mixer_->OpenDevice(&why)) {
            // SDL gives null when no driver is initialized, and adding a null pointer to a
            // std::string is undefined, hence the fallback name below.
            const char* driver = SDL_GetCurrentAudioDriver();
            Log(std::string("Sound Device: ") + (driver ? driver : "default"));
            char rate[64];
            std::snprintf(rate, sizeof rate, "Sample rate: %ld\n", static_cast<long>(mixer_->OutputRate()));
            Log(rate);
        } else {
            // A device that does not open is not a failed Init: the mixer stays, silent_ makes the
            // loads answer the dummy handle, and the result is still true.
            Log("Sound Init failed, using no sound (" + why + ")");
            silent_ = true;
        }
    }
    // A new mixer starts with its kind volumes at 1, so the stored settings are applied again;
    // they outlive Done and may have been set before Init. SetVolumes locks mutex_ a second time,
    // which works because it is recursive.
    SetVolumes(effectVolume_, musicVolume_, streamVolume_);
    return true;
}

void SoundSystem::Done() {
    std::unique_ptr<Mixer> mixer;
    {
        std::lock_guard lock(mutex_);
        // Taking the mixer and clearing the tables under one lock keeps the rule other methods
        // lean on: an entry in samples_, music_ or streams_ implies that mixer_ is not null.
        mixer = std::move(mixer_);
        samples_.clear();
        sampleOfChannel_.clear();
        music_.clear();
        streams_.clear();
        pcmChannels_.clear();
        silent_ = false;
    }
    // The device is closed without holding mutex_, so other threads do not wait for it; they find
    // mixer_ null and return. A second Done finds no mixer and does nothing here.
    if (mixer) mixer->CloseDevice();
}

void SoundSystem::SetVolumes(int effect, int music, int stream) {
    std::lock_guard lock(mutex_);
    // Stored before the mixer test, so that volumes set while sound is closed are used by the next
    // Init.
    effectVolume_ = effect, musicVolume_ = music, streamVolume_ = stream;
    if (!mixer_) return;
    mixer_->SetKindVolume(VoiceKind::Sample, Percent(effect));
    mixer_->SetKindVolume(VoiceKind::Music, Percent(music));
    mixer_->SetKindVolume(VoiceKind::Stream, Percent(stream));
}

// Must be called with mutex_ held, since the counter is shared by the loads and the playbacks of
// different threads.
uint32_t SoundSystem::NewHandle() {
    uint32_t h = nextHandle_++;
    if (nextHandle_ < 2) nextHandle_ = 2;  // after wrapping, 0 and 1 stay reserved
    return h;
}

bool SoundSystem::Source(const char* filenameOrData, uint32_t size, std::vector<uint8_t>& owned,
                         const uint8_t** data, size_t* length) {
    if (!filenameOrData) return false;
    // With a size the pointer is the data itself and owned stays empty. With size 0 it is a file
    // name, and the result points into owned, so it is valid only as long as owned lives
    // unchanged.
    if (size != 0) {
        *data = reinterpret_cast<const uint8_t*>(filenameOrData);
        *length = size;
        return true;
    }
    // An empty file counts as unreadable, and so does a missing readFile hook.
    if (!hooks_.readFile || !hooks_.readFile(filenameOrData, owned) || owned.empty()) return false;
    *data = owned.data();
    *length = owned.size();
    return true;
}

std::shared_ptr<const std::vector<uint8_t>> SoundSystem::SharedSource(const char* filenameOrData, uint32_t size) {
    // This vector serves as the owned buffer of Source, so a file read by name lands in the shared
    // block directly and needs no second copy.
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    const uint8_t* data = nullptr;
    size_t length = 0;
    if (!Source(filenameOrData, size, *bytes, &data, &length)) return nullptr;
    if (size != 0) bytes->assign(data, data + length);  // a stream outlives no caller's buffer
    return bytes;
}

std::string SoundSystem::What(const char* filenameOrData, uint32_t size) {
    // Data from memory need not be text or end in a zero, so it must not be printed as a name.
    return size == 0 && filenameOrData ? std::string(filenameOrData) : std::string("<memory>");
}

// --- samples -------------------------------------------------------------------------------

HEFFECT SoundSystem::LoadSample(const char* filenameOrData, uint32_t size, int playbacks, bool steal, bool streamLong) {
    {
        // Checked before the file is touched: on the silent device even a missing file answers the
        // dummy handle and reports no error. The lock ends with this block, so mixer_ may be gone
        // by the time decoding is done.
        std::lock_guard lock(mutex_);
        if (!mixer_) return 0;
        if (silent_) return kSilentHandle;
    }
    auto bytes = SharedSource(filenameOrData, size);
    if (!bytes) return 0;
    // Decoded outside the lock: the music worker may load a long track meanwhile.
    AudioDecoder decoder;
    std::string why;
    if (!decoder.Open(bytes->data(), bytes->size(), &why)) {
        PostLoadFailure("Can't create sound effect: " + What(filenameOrData, size) + " (" + why + ")");
        return 0;
    }
    Sample s;
    s.maxPlaybacks = playbacks;
    s.stealQuietest = steal;
    // At 44100 Hz the limit is 30 * 44100 = 1323000 frames; a sound of exactly that length is
    // still decoded whole. A negative length is not above the limit, so such a sound goes through
    // the trial decode below.
    bool longSound = streamLong && decoder.LengthFrames() > kStreamedSampleSeconds * decoder.Rate();
    if (!longSound) {
        auto pcm = std::make_shared<PcmData>();
        // Returns true when the sound went on past the given limit. For a Multi sample that means
        // it is longer than 30 seconds, so the partial PCM is dropped and the sound is streamed
        // after all.
        bool cut = ReadWholeAudio(decoder, *pcm, streamLong ? kStreamedSampleSeconds : kMaxSampleSeconds);
        if (cut && streamLong) {
            longSound = true;  // the file did not say how long it is
        } else {
            if (cut)
                Log("Sound effect cut to " + std::to_string(static_cast<int>(kMaxSampleSeconds)) + " s: " +
                    What(filenameOrData, size) + " (longer than a sample may be)");
            s.pcm = std::move(pcm);
        }
    }
    if (longSound) {
        // Moving the pointer leaves the byte block where it is, so the decoder opened on it can
        // still be asked for its format below.
        s.bytes = std::move(bytes);
        s.rate = decoder.Rate();
        s.channelCount = decoder.Channels();
        s.lengthFrames = decoder.LengthFrames();
    }
    std::lock_guard lock(mutex_);
    // Done may have run during the decoding; a sample stored now would break the rule that table
    // entries imply a mixer.
    if (!mixer_) return 0;
    HEFFECT h = NewHandle();
    samples_[h] = std::move(s);
    return h;
}

HEFFECT SoundSystem::Effect_Load(const char* filename, uint32_t size) {
    return LoadSample(filename, size, kEffectPlaybacks, true, false);
}

HEFFECT SoundSystem::Effect_LoadMulti(const char* filename, uint32_t size) {
    return LoadSample(filename, size, kMultiPlaybacks, false, true);
}

void SoundSystem::FreeSample(HEFFECT eff) {
    std::lock_guard lock(mutex_);
    auto it = samples_.find(eff);
    if (it == samples_.end()) return;
    // Uses mixer_ without a test because a sample in the table implies one. The playbacks go
    // first, as their handles are listed only in the sample about to be erased.
    for (HCHANNEL c : it->second.channels) {
        mixer_->RemoveVoice(c);
        sampleOfChannel_.erase(c);
    }
    samples_.erase(it);
}

void SoundSystem::Effect_Free(HEFFECT eff) { FreeSample(eff); }
void SoundSystem::Effect_FreeMulti(HEFFECT eff) { FreeSample(eff); }

// A playback slot of the sample: ended playbacks give their slot back; when every slot is busy
// a plain effect takes over its quietest playback and a Multi sample refuses (0).
HCHANNEL SoundSystem::GetChannel(HEFFECT eff) {
    // The caller holds mutex_ and must call Play on the new voice before letting go of it: the
    // voice is made stopped, and the next GetChannel for this sample would take it for an ended
    // one.
    auto it = samples_.find(eff);
    if (!mixer_ || it == samples_.end()) return 0;
    Sample& s = it->second;
    auto ended = [&](HCHANNEL c) {
        VoiceState st = mixer_->State(c);
        // A paused playback still holds its slot, so it counts towards the limit and can be the
        // one that is taken over.
        if (st == VoiceState::Playing || st == VoiceState::Paused) return false;
        mixer_->RemoveVoice(c);
        sampleOfChannel_.erase(c);
        return true;
    };
    s.channels.erase(std::remove_if(s.channels.begin(), s.channels.end(), ended), s.channels.end());
    if (static_cast<int>(s.channels.size()) >= s.maxPlaybacks) {
        if (!s.stealQuietest || s.channels.empty()) return 0;
        // Compares the voices' own volumes, without the global one. On a tie min_element gives the
        // first, which is the oldest since new channels are appended: with 0.5, 0.2, 0.8 and 0.2
        // the second is replaced. Its old handle stops being a channel.
        auto quietest = std::min_element(s.channels.begin(), s.channels.end(), [&](HCHANNEL a, HCHANNEL b) {
            return mixer_->Volume(a) < mixer_->Volume(b);
        });
        mixer_->RemoveVoice(*quietest);
        sampleOfChannel_.erase(*quietest);
        s.channels.erase(quietest);
    }
    HCHANNEL c = NewHandle();
    if (s.bytes)  // the decoder opens on the mixer's decoding side, not here
        mixer_->AddStreamVoice(c, VoiceKind::Sample,
                               std::make_shared<StreamSource>(s.bytes, StreamFormat{s.rate, s.channelCount, s.lengthFrames}));
    else
        mixer_->AddPcmVoice(c, VoiceKind::Sample, s.pcm);
    // Starts from the flag stored by Effect_PlayEx; Effect_PlayMulti sets its own value on the
    // voice afterwards.
    mixer_->SetLoop(c, s.loop);
    s.channels.push_back(c);
    sampleOfChannel_[c] = eff;
    return c;
}

HCHANNEL SoundSystem::Effect_Play(HEFFECT eff) {
    std::lock_guard lock(mutex_);
    HCHANNEL c = GetChannel(eff);
    if (c) mixer_->Play(c, true);
    return c;
}

HCHANNEL SoundSystem::Effect_PlayEx(HEFFECT eff, int volume, int pan, float pitch, bool loop) {
    std::lock_guard lock(mutex_);
    auto it = samples_.find(eff);
    if (it == samples_.end()) return 0;
    // Stored in the sample, not just the voice, so a later Effect_Play of the same sample loops
    // too.
    it->second.loop = loop;
    HCHANNEL c = GetChannel(eff);
    if (!c) return 0;
    float def = mixer_->DefaultFrequency(c);
    // The rate is cut to whole hertz: 11025 at pitch 1.5 is 16537.5 and plays at 16537.
    mixer_->SetFrequency(c, static_cast<float>(static_cast<int>(def * pitch)));
    mixer_->SetVolume(c, Percent(volume));
    mixer_->SetPan(c, std::clamp(pan, -100, 100) / 100.0f);
    mixer_->Play(c, true);
    return c;
}

HCHANNEL SoundSystem::Pcm_Play(std::shared_ptr<const PcmData> pcm, int volume) {
    std::lock_guard lock(mutex_);
    if (!mixer_ || !pcm || pcm->samples.empty()) return 0;
    // These voices belong to no sample, so there is no playback limit and no sampleOfChannel_
    // entry to clear. Paused ones are kept.
    const auto ended = [this](HCHANNEL c) {
        const VoiceState st = mixer_->State(c);
        if (st == VoiceState::Playing || st == VoiceState::Paused) return false;
        mixer_->RemoveVoice(c);
        return true;
    };
    pcmChannels_.erase(std::remove_if(pcmChannels_.begin(), pcmChannels_.end(), ended), pcmChannels_.end());
    const HCHANNEL c = NewHandle();
    mixer_->AddPcmVoice(c, VoiceKind::Sample, std::move(pcm));
    mixer_->SetVolume(c, Percent(volume));
    mixer_->Play(c, true);
    pcmChannels_.push_back(c);
    return c;
}

HCHANNEL SoundSystem::Effect_PlayMulti(HEFFECT eff, bool loop, int volume, bool onlyNew) {
    // onlyNew needs no case of its own: ended playbacks always give their slot back.
    std::lock_guard lock(mutex_);
    HCHANNEL c = GetChannel(eff);
    if (!c) return 0;
    mixer_->SetLoop(c, loop);
    // Goes through the public method for its -1 rule: the new voice then stays at its starting
    // volume of 1. The lock is taken again, which the recursive mutex allows.
    Channel_SetVolume(c, volume);
    mixer_->Play(c, true);
    return c;
}

// --- music ---------------------------------------------------------------------------------

HMUSIC SoundSystem::Music_Load(const char* filename, uint32_t size) {
    {
        std::lock_guard lock(mutex_);
        if (!mixer_) return 0;
        if (silent_) return kSilentHandle;
    }
    std::vector<uint8_t> owned;
    const uint8_t* data = nullptr;
    size_t length = 0;
    std::shared_ptr<TrackerModule> module;
    if (Source(filename, size, owned, &data, &length)) module = TrackerModule::Load(data, length);
    if (!module) {
        PostLoadFailure(size == 0 && filename ? std::string("Can't load music: ") + filename : "Can't load music");
        return 0;
    }
    std::lock_guard lock(mutex_);
    if (!mixer_) return 0;
    HMUSIC h = NewHandle();
    // The table and the voice share one module, so the Music_ calls act on the very module that
    // the mixer renders.
    music_[h] = module;
    mixer_->AddModuleVoice(h, module);
    return h;
}

void SoundSystem::Music_Free(HMUSIC mus) {
    std::lock_guard lock(mutex_);
    // erase tells whether the handle was music, so a sample, stream or unknown handle leaves the
    // voices alone.
    if (music_.erase(mus)) mixer_->RemoveVoice(mus);
}

HCHANNEL SoundSystem::Music_Play(HMUSIC mus, bool loop, int volume, int order, int row) {
    std::lock_guard lock(mutex_);
    TrackerModule* module = FindMusic(mus);
    if (!module) return 0;
    // One value of 0 or more is enough to move; with both at -1 the music goes on from where it
    // stands.
    if (order >= 0 || row >= 0) module->SetPosition(order, row);
    mixer_->SetVolume(mus, Percent(volume));
    mixer_->SetPan(mus, 0);
    mixer_->SetLoop(mus, loop);
    // No restart here, as going back to position 0 would undo the order and row just set. The
    // channel is the music's own handle, so playing it again starts no second copy.
    mixer_->Play(mus, false);
    return mus;
}

TrackerModule* SoundSystem::FindMusic(HMUSIC mus) const {
    auto it = music_.find(mus);
    return it == music_.end() ? nullptr : it->second.get();
}

void SoundSystem::Music_SetAmplification(HMUSIC mus, int amplification) {
    std::lock_guard lock(mutex_);
    if (TrackerModule* module = FindMusic(mus)) module->SetAmplification(amplification);
}

int SoundSystem::Music_GetAmplification(HMUSIC mus) {
    std::lock_guard lock(mutex_);
    TrackerModule* module = FindMusic(mus);
    return module ? module->Amplification() : -1;
}

int SoundSystem::Music_GetLength(HMUSIC mus) {
    std::lock_guard lock(mutex_);
    TrackerModule* module = FindMusic(mus);
    // Counted in orders; Channel_GetLength with the same handle gives seconds.
    return module ? module->Orders() : -1;
}

void SoundSystem::Music_SetPos(HMUSIC mus, int order, int row) {
    std::lock_guard lock(mutex_);
    if (TrackerModule* module = FindMusic(mus)) module->SetPosition(order, row);
}

bool SoundSystem::Music_GetPos(HMUSIC mus, int* order, int* row) {
    std::lock_guard lock(mutex_);
    TrackerModule* module = FindMusic(mus);
    // For an unknown handle the result is false and order and row are left untouched.
    return module && module->Position(order, row);
}

void SoundSystem::Music_SetInstrVolume(HMUSIC mus, int instr, int volume) {
    std::lock_guard lock(mutex_);
    if (TrackerModule* module = FindMusic(mus)) module->SetInstrumentVolume(instr, volume);
}

int SoundSystem::Music_GetInstrVolume(HMUSIC mus, int instr) {
    std::lock_guard lock(mutex_);
    TrackerModule* module = FindMusic(mus);
    return module ? module->InstrumentVolume(instr) : -1;
}

void SoundSystem::Music_SetChannelVolume(HMUSIC mus, int channel, int volume) {
    std::lock_guard lock(mutex_);
    if (TrackerModule* module = FindMusic(mus)) module->SetChannelVolume(channel, volume);
}

int SoundSystem::Music_GetChannelVolume(HMUSIC mus, int channel) {
    std::lock_guard lock(mutex_);
    TrackerModule* module = FindMusic(mus);
    return module ? module->ChannelVolume(channel) : -1;
}

// --- streams -------------------------------------------------------------------------------

HSTREAM SoundSystem::Stream_Load(const char* filename, uint32_t size) {
    {
        std::lock_guard lock(mutex_);
        if (!mixer_) return 0;
        if (silent_) return kSilentHandle;
    }
    // Only opened here (the format and length are read); it decodes while it plays.
    auto bytes = SharedSource(filename, size);
    auto decoder = std::make_unique<AudioDecoder>();
    // Stands for the case where the bytes could not be read, when Open is not reached and gives no
    // reason.
    std::string why = "unreadable file";
    if (!bytes || !decoder->Open(bytes->data(), bytes->size(), &why)) {
        PostLoadFailure("Can't load stream: " + What(filename, size) + " (" + why + ")");
        return 0;
    }
    // Read out before the next line moves the decoder away.
    StreamFormat format{decoder->Rate(), decoder->Channels(), decoder->LengthFrames()};
    auto source = std::make_shared<StreamSource>(std::move(bytes), format, std::move(decoder));
    std::lock_guard lock(mutex_);
    if (!mixer_) return 0;
    HSTREAM h = NewHandle();
    // Only the presence of the key counts; the value is not read.
    streams_[h] = true;
    mixer_->AddStreamVoice(h, VoiceKind::Stream, std::move(source));
    return h;
}

void SoundSystem::Stream_Free(HSTREAM stream) {
    std::lock_guard lock(mutex_);
    if (streams_.erase(stream)) mixer_->RemoveVoice(stream);
}

HCHANNEL SoundSystem::Stream_Play(HSTREAM stream, bool loop, int volume) {
    std::lock_guard lock(mutex_);
    if (!streams_.count(stream)) return 0;
    mixer_->SetVolume(stream, Percent(volume));
    mixer_->SetPan(stream, 0);
    mixer_->SetLoop(stream, loop);
    // Restarts from the beginning, unlike Music_Play. A stream has one voice, so playing it again
    // rewinds that voice instead of adding another.
    mixer_->Play(stream, true);
    return stream;
}

// --- channels ------------------------------------------------------------------------------

bool SoundSystem::IsChannel(HCHANNEL chn) const { return mixer_ && chn > kSilentHandle && mixer_->HasVoice(chn); }

void SoundSystem::Channel_SetPanning(HCHANNEL chn, int pan) {
    std::lock_guard lock(mutex_);
    // The test for -101 must come before the clamp, which would turn it into -100, fully left.
    if (IsChannel(chn) && pan != -101) mixer_->SetPan(chn, std::clamp(pan, -100, 100) / 100.0f);
}

void SoundSystem::Channel_SetVolume(HCHANNEL chn, int volume) {
    std::lock_guard lock(mutex_);
    if (IsChannel(chn) && volume != -1) mixer_->SetVolume(chn, Percent(volume));
}

int SoundSystem::Channel_GetVolume(HCHANNEL chn) {
    std::lock_guard lock(mutex_);
    if (!IsChannel(chn)) return -1;
    // Rounds to the nearest whole percent, so a volume of 0.456 in the middle of a slide reads 46,
    // not 45.
    return static_cast<int>(mixer_->Volume(chn) * 100.0f + 0.5f);
}

void SoundSystem::Channel_SetPitch(HCHANNEL chn, float pitch) {
    std::lock_guard lock(mutex_);
    if (!IsChannel(chn)) return;
    // Worked out from the default frequency, not the current one, so setting pitch 2 twice still
    // gives double speed, not four times.
    mixer_->SetFrequency(chn, static_cast<float>(static_cast<int>(mixer_->DefaultFrequency(chn) * pitch)));
}

void SoundSystem::Channel_Pause(HCHANNEL chn) {
    std::lock_guard lock(mutex_);
    if (IsChannel(chn)) mixer_->Pause(chn);
}

void SoundSystem::Channel_Resume(HCHANNEL chn) {
    std::lock_guard lock(mutex_);
    // Continues from the current position. The state is not tested here, so the call is not
    // limited to paused channels.
    if (IsChannel(chn)) mixer_->Play(chn, false);
}

void SoundSystem::Channel_Rewind(HCHANNEL chn) {
    std::lock_guard lock(mutex_);
    if (IsChannel(chn)) mixer_->SetPosition(chn, 0);
}

void SoundSystem::Channel_Stop(HCHANNEL chn) {
    std::lock_guard lock(mutex_);
    if (IsChannel(chn)) mixer_->Stop(chn);
}

void SoundSystem::Channel_PauseAll() {
    std::lock_guard lock(mutex_);
    // Holds the output as a whole instead of pausing voices one by one, so sounds started
    // meanwhile are not heard until the output resumes.
    if (mixer_) mixer_->PauseOutput();
}

void SoundSystem::Channel_ResumeAll() {
    std::lock_guard lock(mutex_);
    if (mixer_) mixer_->ResumeOutput();
}

void SoundSystem::Channel_StopAll() {
    std::lock_guard lock(mutex_);
    if (!mixer_) return;
    mixer_->StopAll();
    // Without this, a StopAll after a PauseAll would leave the output held and later sounds
    // unheard.
    mixer_->ResumeOutput();
}

bool SoundSystem::Channel_IsPlaying(HCHANNEL chn) {
    std::lock_guard lock(mutex_);
    return IsChannel(chn) && mixer_->State(chn) == VoiceState::Playing;
}

bool SoundSystem::Channel_IsPaused(HCHANNEL chn) {
    std::lock_guard lock(mutex_);
    return IsChannel(chn) && mixer_->State(chn) == VoiceState::Paused;
}

float SoundSystem::Channel_GetLength(HCHANNEL chn) {
    std::lock_guard lock(mutex_);
    return IsChannel(chn) ? static_cast<float>(mixer_->Length(chn)) : -1.0f;
}

float SoundSystem::Channel_GetPos(HCHANNEL chn) {
    std::lock_guard lock(mutex_);
    return IsChannel(chn) ? static_cast<float>(mixer_->Position(chn)) : -1.0f;
}

void SoundSystem::Channel_SetPos(HCHANNEL chn, float seconds) {
    std::lock_guard lock(mutex_);
    if (IsChannel(chn)) mixer_->SetPosition(chn, seconds);
}

void SoundSystem::Channel_SlideTo(HCHANNEL chn, float seconds, int volume, int pan, float pitch) {
    std::lock_guard lock(mutex_);
    if (!IsChannel(chn)) return;
    // The test keeps a negative time out of the unsigned cast, where it would be undefined, and
    // gives 0 instead; 0.25 seconds gives 250.
    uint32_t ms = seconds > 0 ? static_cast<uint32_t>(seconds * 1000.0f) : 0;
    float v = volume == -1 ? -1.0f : Percent(volume);
    // The mixer keeps the pan for values below -1. As -1 itself is a real target, fully left,
    // "keep" is passed as -2.
    float p = pan == -101 ? -2.0f : std::clamp(pan, -100, 100) / 100.0f;
    // The target is relative to the default frequency, as in Channel_SetPitch, but is not cut to
    // whole hertz.
    float f = pitch == -1.0f ? -1.0f : pitch * mixer_->DefaultFrequency(chn);
    mixer_->Slide(chn, ms, v, p, f);
}

bool SoundSystem::Channel_IsSliding(HCHANNEL chn) {
    std::lock_guard lock(mutex_);
    return IsChannel(chn) && mixer_->IsSliding(chn);
}
