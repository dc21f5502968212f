// Mixing runs in blocks of kBlock frames: volume, pan and frequency (and slides) are taken per
// block, samples are linearly interpolated when the frequency differs from the output rate.
#include "engine/sound/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/sound/StreamFeeder.h"
#include "engine/sound/StreamSource.h"
#include "engine/sound/TrackerModule.h"

namespace {
constexpr size_t kBlock = 64;  // frames mixed with one set of gains
constexpr float kInt16Scale = 1.0f / 32768.0f;
}  // namespace

// The feeder gets a callback into CollectStreams that captures this, so it must be stopped before
// the mixer's members go away. A rate of zero or less becomes 44100, which keeps outputRate_
// usable as the divisor of every resampling step.
Mixer::Mixer(int outputRate)
    : outputRate_(outputRate > 0 ? outputRate : 44100),
      feeder_(std::make_unique<StreamFeeder>([this](auto& out) { CollectStreams(out); })) {}

// CloseDevice stops the feeder only when a device was open. The second call covers background
// decoding that was switched on without one.
Mixer::~Mixer() {
    CloseDevice();
    SetBackgroundDecoding(false);
}

// The flag decides who fills the stream rings: when it is set, mixing only wakes the feeder; when
// it is clear, MixStreamPart decodes on the mixing thread itself.
void Mixer::SetBackgroundDecoding(bool on) {
    {
        std::lock_guard lock(mutex_);
        backgroundDecoding_ = on;
    }
    if (on)
        feeder_->Start();
    else
        feeder_->Stop();  // outside the lock: the feeder takes it to collect its streams
}

// Hands out shared copies, so a stream stays alive for the feeder even if RemoveVoice drops the
// voice meanwhile. Paused voices are included, stopped ones are not.
void Mixer::CollectStreams(std::vector<std::shared_ptr<StreamSource>>& out) const {
    std::lock_guard lock(mutex_);
    for (const auto& [id, v] : voices_)
        if (v.stream && (v.state == VoiceState::Playing || v.state == VoiceState::Paused)) out.push_back(v.stream);
}

bool Mixer::OpenDevice(std::string* error) {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    sdlAudioStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = outputRate_;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Mixer::AudioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The device opens paused, so no callback runs before the end of this function. Zero allowed
    // changes mean that Render can rely on 16-bit stereo at outputRate_.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if the device differs
    if (device_ == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioStarted_ = false;
        return false;
    }
    // Must come before unpausing: with the flag still clear, the first callback would decode
    // streams inside the audio thread.
    SetBackgroundDecoding(true);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// Call it without mutex_ held: closing waits for a callback that may itself be waiting for that
// mutex in MixFloat. The feeder is stopped after the device, so the last callbacks still find it
// running. Calling this twice is harmless, since both members are reset.
void Mixer::CloseDevice() {
    if (device_) SDL_CloseAudioDevice(device_);  // waits for a running callback
    if (device_) SetBackgroundDecoding(false);
    device_ = 0;
    if (sdlAudioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudioStarted_ = false;
}

void Mixer::AudioCallback(void* self, uint8_t* stream, int len) {
    auto* mixer = static_cast<Mixer*>(self);
    // len is in bytes and a stereo frame takes 4 of them, so 4096 bytes ask for 1024 frames.
    mixer->Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / (2 * sizeof(int16_t)));
}

// Takes no lock itself: the caller holds mutex_ and uses the pointer only while it does, since
// another thread could erase the voice afterwards.
Mixer::Voice* Mixer::Find(uint32_t id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

const Mixer::Voice* Mixer::Find(uint32_t id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

// Each Add method sets exactly one of pcm, module and stream and refuses null, so code that has
// ruled out a module and a stream may use pcm unchecked. An id already in use has its voice
// replaced.
void Mixer::AddPcmVoice(uint32_t id, VoiceKind kind, std::shared_ptr<const PcmData> pcm) {
    if (!pcm) return;
    std::lock_guard lock(mutex_);
    Voice v;
    v.kind = kind;
    v.defaultFreq = v.freq = static_cast<float>(pcm->rate);
    v.pcm = std::move(pcm);
    voices_[id] = std::move(v);
}

void Mixer::AddModuleVoice(uint32_t id, std::shared_ptr<TrackerModule> module) {
    if (!module) return;
    std::lock_guard lock(mutex_);
    Voice v;
    v.kind = VoiceKind::Music;
    // A module has no sample rate of its own here, so the output rate stands for normal speed;
    // MixModule uses only the ratio of defaultFreq to freq.
    v.defaultFreq = v.freq = static_cast<float>(outputRate_);
    v.module = std::move(module);
    voices_[id] = std::move(v);
}

void Mixer::AddStreamVoice(uint32_t id, VoiceKind kind, std::shared_ptr<StreamSource> stream) {
    // Length and Position divide by the rate, and the mixing code handles just one or two
    // channels. A refused stream adds no voice, which HasVoice can tell.
    if (!stream || stream->Rate() <= 0 || stream->Channels() < 1 || stream->Channels() > 2) return;
    {
        std::lock_guard lock(mutex_);
        Voice v;
        v.kind = kind;
        v.defaultFreq = v.freq = static_cast<float>(stream->Rate());
        v.stream = std::move(stream);
        voices_[id] = std::move(v);
    }
    feeder_->Wake();
}

void Mixer::RemoveVoice(uint32_t id) {
    // Locals are destroyed in reverse order, so declaring these before the lock makes them release
    // their objects after the mutex is free.
    std::shared_ptr<TrackerModule> keepModule;  // a module or stream is destroyed outside the lock
    std::shared_ptr<StreamSource> keepStream;
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    keepModule = std::move(it->second.module);
    keepStream = std::move(it->second.stream);
    voices_.erase(it);
}

bool Mixer::HasVoice(uint32_t id) const {
    std::lock_guard lock(mutex_);
    return Find(id) != nullptr;
}

VoiceState Mixer::State(uint32_t id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? v->state : VoiceState::None;
}

// Without restart, a voice goes on from where it was paused or stopped, but PCM or a stream that
// has reached its end begins again at 0; otherwise it would stop again at once.
void Mixer::Play(uint32_t id, bool restart) {
    {
        std::lock_guard lock(mutex_);
        Voice* v = Find(id);
        if (!v) return;
        bool ended = (v->pcm && v->pos >= static_cast<double>(v->pcm->Frames())) || (v->stream && v->atEnd);
        if (restart || ended) {
            // For a stream, pos and the stream's own position have to move together, because
            // MixStreamPart asks for frames by pos. Hence the reset here is paired with Seek(0)
            // below.
            v->pos = 0;
            v->atEnd = false;
            if (v->module) v->module->SetPositionSeconds(0);
            if (v->stream) v->stream->Seek(0);
        }
        v->state = VoiceState::Playing;
    }
    feeder_->Wake();
}

void Mixer::Pause(uint32_t id) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

// Keeps the position, and leaves volume, pan and frequency at whatever values an unfinished slide
// had reached.
void Mixer::Stop(uint32_t id) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (!v) return;
    v->state = VoiceState::Stopped;
    v->slide.active = false;
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (auto& [id, v] : voices_) {
        v.state = VoiceState::Stopped;
        v.slide.active = false;
    }
}

// While a slide is active, its next step overwrites a value set here; the same holds for SetPan
// and SetFrequency.
void Mixer::SetVolume(uint32_t id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::Volume(uint32_t id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? v->volume : -1.0f;
}

void Mixer::SetPan(uint32_t id, float pan) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->pan = std::clamp(pan, -1.0f, 1.0f);
}

// An unknown id gives 0, the same as a centred voice; Volume and DefaultFrequency return -1
// instead.
float Mixer::Pan(uint32_t id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? v->pan : 0.0f;
}

void Mixer::SetFrequency(uint32_t id, float hz) {
    std::lock_guard lock(mutex_);
    // 100 Hz to 400 kHz keeps the resampling step and the tracker render rate sane.
    if (Voice* v = Find(id)) v->freq = std::clamp(hz, 100.0f, 400000.0f);
}

float Mixer::DefaultFrequency(uint32_t id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? v->defaultFreq : -1.0f;
}

void Mixer::SetLoop(uint32_t id, bool loop) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (!v) return;
    v->loop = loop;
    if (v->module) v->module->SetLoop(loop);
    if (v->stream) v->stream->SetLoop(loop);
}

// In seconds: -1 for an unknown id, 0 for a stream whose container gives no length.
double Mixer::Length(uint32_t id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    if (!v) return -1.0;
    if (v->stream) return static_cast<double>(std::max<int64_t>(0, v->stream->LengthFrames())) / v->stream->Rate();
    return v->module ? v->module->LengthSeconds() : v->pcm->Seconds();
}

double Mixer::Position(uint32_t id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    if (!v) return -1.0;
    if (v->module) return v->module->PositionSeconds();
    if (v->stream) {
        int64_t at = static_cast<int64_t>(std::floor(v->pos));
        int64_t length = v->stream->LengthFrames();
        // A looping stream's pos keeps counting up across loops, so SourceFrame maps the whole
        // part back to a frame of the source; the fraction is then added again.
        double frames = static_cast<double>(v->stream->SourceFrame(at)) + (v->pos - static_cast<double>(at));
        // A voice that no longer loops and stands exactly on a loop point has played up to the
        // end, so it reports the end rather than the loop's start.
        bool passEnd = v->atEnd || (!v->loop && v->pos == static_cast<double>(at) && v->stream->IsLoopPoint(at));
        if (passEnd)  // where it stopped may also be where a loop would have begun again
            frames = length >= 0 ? static_cast<double>(length) : static_cast<double>(v->stream->SourceFrame(at - 1) + 1);
        if (length >= 0) frames = std::min(frames, static_cast<double>(length));
        return frames / v->stream->Rate();
    }
    // After its last block pos may lie up to a step past the end, until the next MixPcm call sets
    // it back; the cap hides that.
    double frames = std::min(v->pos, static_cast<double>(v->pcm->Frames()));
    return frames / v->pcm->rate;
}

// Changes the position only: a stopped voice stays stopped until Play, which then starts from here
// because atEnd has been cleared. Times past a known length land on the end.
void Mixer::SetPosition(uint32_t id, double seconds) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (!v) return;
    seconds = std::max(0.0, seconds);
    if (v->module) {
        v->module->SetPositionSeconds(seconds);
        return;
    }
    if (v->stream) {
        // The cap keeps the conversion to int64_t in range for huge times, and is small enough for
        // a double to hold whole frames exactly.
        double frames = std::min(seconds * v->stream->Rate(), 1e15);
        int64_t length = v->stream->LengthFrames();
        if (length >= 0) frames = std::min(frames, static_cast<double>(length));
        int64_t target = static_cast<int64_t>(frames);
        v->stream->Seek(target);
        v->pos = static_cast<double>(target);
        v->atEnd = false;
        // Runs with mutex_ held, so Wake must not wait for the feeder, which needs the same mutex
        // in CollectStreams.
        feeder_->Wake();
        return;
    }
    v->pos = std::min(seconds * v->pcm->rate, static_cast<double>(v->pcm->Frames()));
}

// Starts from the current values, so a new slide can take over halfway through another without a
// jump. A negative volume or frequency, or a pan below -1, keeps that value as it is; pan -1
// itself is a real target, hard left.
void Mixer::Slide(uint32_t id, uint32_t ms, float volume, float pan, float frequency) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (!v) return;
    SlideState& s = v->slide;
    s.fromVolume = v->volume;
    s.toVolume = volume < 0 ? v->volume : std::clamp(volume, 0.0f, 1.0f);
    s.fromPan = v->pan;
    s.toPan = pan < -1.0f ? v->pan : std::min(pan, 1.0f);
    s.fromFreq = v->freq;
    s.toFreq = frequency < 0 ? v->freq : std::clamp(frequency, 100.0f, 400000.0f);
    // Counted in output frames: 500 ms at 44100 Hz is 22050. The product is 64-bit because 32 bits
    // would wrap at about 97 seconds.
    s.total = static_cast<uint64_t>(ms) * static_cast<uint64_t>(outputRate_) / 1000;
    s.done = 0;
    s.active = true;
    if (s.total == 0) AdvanceSlide(*v, 0);  // a zero-length slide lands at once
}

bool Mixer::IsSliding(uint32_t id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && v->slide.active;
}

// Needs mutex_ held. Values are worked out from the start values and not added up step by step, so
// rounding errors don't build up: with 11025 of 22050 frames done, t is 0.5 and a fade from 1 to 0
// stands at 0.5. Apart from zero-length slides, only MixVoice calls this, so a slide stands still
// while its voice or the output is paused.
void Mixer::AdvanceSlide(Voice& v, size_t frames) {
    SlideState& s = v.slide;
    s.done = std::min(s.total, s.done + frames);
    float t = s.total == 0 ? 1.0f : static_cast<float>(s.done) / static_cast<float>(s.total);
    v.volume = s.fromVolume + (s.toVolume - s.fromVolume) * t;
    v.pan = s.fromPan + (s.toPan - s.fromPan) * t;
    v.freq = s.fromFreq + (s.toFreq - s.fromFreq) * t;
    if (s.done >= s.total) s.active = false;
}

void Mixer::SetKindVolume(VoiceKind kind, float volume) {
    std::lock_guard lock(mutex_);
    kindVolume_[static_cast<int>(kind)] = std::clamp(volume, 0.0f, 1.0f);
}

// Voices keep their state and position; MixFloat returns silence without advancing them.
void Mixer::PauseOutput() {
    std::lock_guard lock(mutex_);
    outputPaused_ = true;
}

void Mixer::ResumeOutput() {
    std::lock_guard lock(mutex_);
    outputPaused_ = false;
}

void Mixer::MixFloat(float* out, size_t frames) {
    // The voices add to the buffer, so it has to start at zero; this also gives silence when the
    // output is paused.
    std::fill(out, out + frames * 2, 0.0f);
    std::lock_guard lock(mutex_);
    if (outputPaused_) return;
    for (auto& [id, v] : voices_)
        if (v.state == VoiceState::Playing) MixVoice(v, out, frames);
}

// scratch_ is used outside mutex_, so calls to Render must not overlap. It only grows, so blocks
// of a steady size stop allocating after the first.
void Mixer::Render(int16_t* out, size_t frames) {
    if (scratch_.size() < frames * 2) scratch_.resize(frames * 2);
    MixFloat(scratch_.data(), frames);
    for (size_t i = 0; i < frames * 2; ++i) {
        // Several loud voices can add up beyond full scale; without the clamp the conversion to 16
        // bits would overflow.
        float s = std::clamp(scratch_[i], -1.0f, 1.0f);
        out[i] = static_cast<int16_t>(std::lrintf(s * 32767.0f));
    }
}

void Mixer::MixVoice(Voice& v, float* out, size_t frames) {
    size_t done = 0;
    while (done < frames && v.state == VoiceState::Playing) {
        size_t n = std::min(frames - done, kBlock);
        float gain = v.volume * kindVolume_[static_cast<int>(v.kind)];
        // Linear pan: the far side falls off in proportion, the near side stays at full gain.
        float gainL = gain * (v.pan > 0 ? 1.0f - v.pan : 1.0f);
        float gainR = gain * (v.pan < 0 ? 1.0f + v.pan : 1.0f);
        // Each source reports how many frames it made, and fewer than n means that it ended.
        // MixStream therefore reports a full block when its ring is merely dry, so that the voice
        // isn't stopped.
        size_t made = v.module   ? MixModule(v, out + 2 * done, n, gainL, gainR)
                      : v.stream ? MixStream(v, out + 2 * done, n, gainL, gainR)
                                 : MixPcm(v, out + 2 * done, n, gainL, gainR);
        if (v.slide.active) AdvanceSlide(v, n);
        done += n;
        if (made < n) v.state = VoiceState::Stopped;
    }
}

// pos and step count source frames: a 22050 Hz sample at 44100 Hz output moves 0.5 per frame. At
// pos 5.25, between samples 100 and 200, the result is 125.
size_t Mixer::MixPcm(Voice& v, float* out, size_t frames, float gainL, float gainR) {
    const PcmData& pcm = *v.pcm;
    const size_t total = pcm.Frames();
    const int16_t* s = pcm.samples.data();
    const double end = static_cast<double>(total);
    const double step = static_cast<double>(v.freq) / outputRate_;
    double pos = v.pos;
    for (size_t i = 0; i < frames; ++i) {
        if (pos >= end) {
            // An empty sample ends even when looping, since fmod by zero would make pos NaN.
            if (!v.loop || total == 0) {
                v.pos = end;
                return i;
            }
            // The remainder keeps the fraction, so 1000.5 in a 1000-frame loop becomes 0.5 and no
            // timing drifts. It also copes with a step longer than the whole sample.
            pos = std::fmod(pos, end);
        }
        size_t i0 = static_cast<size_t>(pos);
        // The last frame blends into frame 0 when looping, for a smooth seam; otherwise it is
        // paired with itself, which avoids reading past the end.
        size_t i1 = i0 + 1 < total ? i0 + 1 : (v.loop ? 0 : i0);
        float frac = static_cast<float>(pos - static_cast<double>(i0));
        float left, right;
        if (pcm.channels == 1) {
            left = right = s[i0] + (s[i1] - s[i0]) * frac;
        } else {
            left = s[2 * i0] + (s[2 * i1] - s[2 * i0]) * frac;
            right = s[2 * i0 + 1] + (s[2 * i1 + 1] - s[2 * i0 + 1]) * frac;
        }
        out[2 * i] += left * kInt16Scale * gainL;
        out[2 * i + 1] += right * kInt16Scale * gainR;
        pos += step;
    }
    if (v.loop && total > 0 && pos >= end) pos = std::fmod(pos, end);  // a looping voice never reports its end
    v.pos = pos;
    return frames;
}

size_t Mixer::MixModule(Voice& v, float* out, size_t frames, float gainL, float gainR) {
    // Sized for one block, so frames must not exceed kBlock; MixVoice sees to that.
    float buffer[kBlock * 2];
    // A higher frequency plays faster: render fewer source frames per output second.
    int rate = static_cast<int>(static_cast<double>(outputRate_) * v.defaultFreq / v.freq);
    size_t made = v.module->Render(rate, buffer, frames);
    for (size_t i = 0; i < made; ++i) {
        out[2 * i] += buffer[2 * i] * gainL;
        out[2 * i + 1] += buffer[2 * i + 1] * gainR;
    }
    return made;
}

size_t Mixer::MixStream(Voice& v, float* out, size_t frames, float gainL, float gainR) {
    // At most half a ring is taken at once, however fast the voice plays.
    const double step = static_cast<double>(v.freq) / outputRate_;
    // Rounding the step up and keeping 2 frames back leaves room for the fractional start and the
    // neighbour used in blending. The minimum of 1 keeps the loop moving at extreme speeds.
    const size_t perTake = std::max<size_t>(1, static_cast<size_t>((StreamSource::kRingFrames / 2 - 2) / std::ceil(step)));
    size_t done = 0;
    while (done < frames) {
        size_t n = std::min(frames - done, perTake);
        size_t made = MixStreamPart(v, out + 2 * done, n, gainL, gainR);
        done += made;
        // Checking made == 0 ends the loop when decoding here yields nothing more, as it would
        // otherwise spin for ever.
        if (made < n && (v.atEnd || backgroundDecoding_ || made == 0))
            return v.atEnd ? done : frames;  // the end, or a dry ring: silence for now
        // Pulled with no device, a short loop may give a part at a time: take again.
    }
    return frames;
}

// Mixes up to frames output frames; fewer when the stream ended (atEnd set) or its ring ran dry.
size_t Mixer::MixStreamPart(Voice& v, float* out, size_t frames, float gainL, float gainR) {
    StreamSource& src = *v.stream;
    const int channels = src.Channels();
    const double step = static_cast<double>(v.freq) / outputRate_;
    double pos = v.pos;
    const int64_t first = static_cast<int64_t>(std::floor(pos));
    // Covers the last position's frame and the one after it. From pos 10.5 with step 2 and 3
    // frames, the last position is 14.5, so frames 10 to 15 are needed and count is 6. frames must
    // be at least 1, or the unsigned subtraction wraps.
    const size_t count = static_cast<size_t>(std::floor(pos + step * static_cast<double>(frames - 1))) + 2 -
                         static_cast<size_t>(first);
    if (streamScratch_.size() < count * channels) streamScratch_.resize(count * channels);
    int16_t* s = streamScratch_.data();
    StreamSource::Window w = src.Take(first, count, s);
    if (!backgroundDecoding_) {
        // Pulled with no device: decode here until the window is whole or the data ends.
        while (w.frames < count && first + static_cast<int64_t>(w.frames) < w.stopAt && src.Fill())
            w = src.Take(first, count, s);
    } else if (src.Buffered() < StreamSource::kRingFrames / 2) {
        feeder_->Wake();
    }
    for (size_t i = 0; i < frames; ++i) {
        int64_t i0 = static_cast<int64_t>(std::floor(pos));
        // Tested before the dry-ring check, because a window cut short by the end would otherwise
        // look like one still waiting for data.
        if (i0 >= w.stopAt) {
            v.pos = static_cast<double>(w.stopAt);
            v.atEnd = true;
            return i;
        }
        int64_t i1 = i0 + 1 < w.stopAt ? i0 + 1 : i0;
        size_t j0 = static_cast<size_t>(i0 - first), j1 = static_cast<size_t>(i1 - first);
        // The blending neighbour must be there too, not just the frame itself. Keeping pos
        // unchanged lets the next call resume on this very frame, so a dry ring delays the sound
        // but skips nothing.
        if (j1 >= w.frames) {
            v.pos = pos;  // the ring ran dry: wait for the decoder
            return i;
        }
        float frac = static_cast<float>(pos - static_cast<double>(i0));
        float left, right;
        if (channels == 1) {
            left = right = s[j0] + (s[j1] - s[j0]) * frac;
        } else {
            left = s[2 * j0] + (s[2 * j1] - s[2 * j0]) * frac;
            right = s[2 * j0 + 1] + (s[2 * j1 + 1] - s[2 * j0 + 1]) * frac;
        }
        out[2 * i] += left * kInt16Scale * gainL;
        out[2 * i + 1] += right * kInt16Scale * gainR;
        pos += step;
    }
    v.pos = pos;
    return frames;
}
