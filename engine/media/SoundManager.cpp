// Tables and log of the declared sounds, the channel operations, the group volumes and fades,
// and the back music with its worker. Volumes are per cent (0-100), speeds volume units per
// second, times seconds.
#include "engine/media/SoundManager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Motion.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/files/NameReport.h"
#include "engine/sound/SoundDevice.h"
#include "xml/XmlFiles.h"

namespace {

constexpr float kDefaultReduceSpeed = 60.0f;  // music and environment reductions
constexpr float kGlobalFadeSpeed = 300.0f;    // pause and resume of everything
constexpr float kFadeOutSpeed = 50.0f;        // FadeOutAndStop
constexpr float kMusicFadeOutSpeed = 60.0f;   // former back music

// Cuts towards zero: 59.9 becomes 59.
int Truncate(float v) { return static_cast<int>(v); }

// Compares the objects, not their engine handles, so two empty channels are still different.
bool Contains(const std::vector<SoundChannelPtr>& list, const SoundChannel* c) {
    return std::any_of(list.begin(), list.end(), [&](const SoundChannelPtr& p) { return p.get() == c; });
}

// Pieces of text between any of the separators, empty pieces dropped.
std::vector<std::string> SplitAt(const std::string& text, const char* separators) {
    // The separators are a set of characters, not one string: "a-->1.50" split at "->" gives "a"
    // and "1.50".
    std::vector<std::string> pieces;
    std::string piece;
    for (char ch : text) {
        if (std::strchr(separators, ch)) {
            if (!piece.empty()) pieces.push_back(piece);
            piece.clear();
        } else {
            piece += ch;
        }
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

}  // namespace

std::string StripExtension(const std::string& text) {
    // Cuts at the last dot, so "menu.click.txt" gives "menu.click". Text without a dot gives an
    // empty string, not the text itself; in Play this means no label for the log.
    size_t dot = text.rfind('.');
    return dot == std::string::npos ? std::string() : text.substr(0, dot);
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The length test comes first because the unsigned subtraction would wrap round for a text
    // shorter than the suffix.
    return suffix.size() <= text.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

SoundManager& GetSoundManager() {
    static SoundManager manager;
    return manager;
}

SoundManager::SoundManager() : host_(DefaultSoundHost()) {}

SoundManager::~SoundManager() {
    // Destroying a std::thread that is still joinable ends the program, so the worker is waited
    // for here even if Shutdown was not called.
    if (worker_.joinable()) worker_.join();
}

void SoundManager::SetDevice(SoundDevice* device) {
    Lock lock(lock_);
    // Swaps the pointer alone; sample and channel handles obtained through the former device stay
    // in the tables.
    device_ = device;
}

void SoundManager::SetHost(SoundHost host) {
    Lock lock(lock_);
    host_ = std::move(host);
}

// A missing hook and a missing profile both give null. The fades and reductions that aim at a
// profile volume take this as a reason to do nothing.
const TDefSettings* SoundManager::Profile() const { return host_.profileSettings ? host_.profileSettings() : nullptr; }

const TDefSettings& SoundManager::Settings() const {
    // The last resort when there is neither a profile nor default settings. It is static because
    // the function returns a reference.
    static const TDefSettings none{};
    if (const TDefSettings* p = Profile()) return *p;
    const TDefSettings* d = host_.defaultSettings ? host_.defaultSettings() : nullptr;
    return d ? *d : none;
}

// Without the hook no time passes for the fades, so they keep their present volumes.
float SoundManager::TimerDelta(int timer) const { return host_.timerDelta ? host_.timerDelta(timer) : 0.0f; }

void SoundManager::AddLog(const std::string& name, bool played, const std::wstring& text, uint32_t colour) {
    // Takes no lock itself: the callers hold lock_ while they change log_. The played flag is
    // false for the entry that Stop writes.
    SoundLogEntry e;
    e.name = name;
    e.played = played;
    e.text = text;
    e.colour = colour;
    log_.push_back(std::move(e));
}

void SoundManager::Log(const std::string& line) const {
    if (host_.log) host_.log(line);
}

uint32_t SoundManager::LoadSample(SoundDevice* device, const std::string& name, const std::string& file) const {
    // Takes no lock, so MusicWorker can decode a file here while the main thread goes on. It gets
    // the device as an argument for the same reason: the worker copies the pointer under the lock
    // first. The result is 0 for each kind of failure.
    if (!device) return 0;
    // The file name comes from the sound list: it is checked before the sound system opens it.
    DataPathReport report = [this](const std::string& line) { Log(line); };
    if (!AdmitDataPath(file, "Sound file", report)) return 0;
    uint32_t sample = device->Effect_LoadMulti(file.c_str());
    // A file that is there but does not decode is reported by the sound system with its reason.
    if (sample == 0 && host_.fileExistsOnDisk && !host_.fileExistsOnDisk(file)) {
        // The line names the list that gives the file, where the data author mends it.
        const std::string list = listFile_.empty() ? std::string() : " named in " + listFile_;
        std::string line = "Sound \"" + name + "\"" + list + ": its file " + file + " is not found; it is not played.";
        // A failed sample keeps the handle 0 and is tried again at each play, so FirstReport is
        // asked before the same line is logged again.
        if (GetGameLog().FirstReport(line)) Log(line);
    }
    return sample;
}

// --- settings ------------------------------------------------------------------------------

void SoundManager::LoadSettings() {
    const char* overridePath = "data/scripts/system/sounds.xml";
    // A list found on disk at this path replaces the normal one as a whole; the two are not
    // merged.
    bool useOverride = host_.fileExistsOnDisk && host_.fileExistsOnDisk(overridePath);
    ReadSettings(useOverride ? overridePath : "Data/Scripts/Sounds/SettingsSounds.xml");
}

bool SoundManager::ReadSettings(const char* path) {
    if (!path) return false;
    Lock lock(lock_);
    // Clearing samples_ first means that after a failed read no name counts as declared: HasSound
    // is false and CreateChannel finds no entry. files_ and groups_ are not cleared, their entries
    // are overwritten name by name.
    samples_.clear();  // samples already loaded are not freed here
    listFile_.clear();
    std::string bytes;
    if (!host_.loadFile || !host_.loadFile(path, bytes)) {
        Log(std::string("Sound list ") + path + " can't be read: file not found.");
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        XmlTextPosition at = XmlOffsetToPosition(bytes, parsed.offset);
        Log(std::string("Sound list ") + path + " is not valid XML: " + parsed.description() + " at line " +
            std::to_string(at.line) + ", column " + std::to_string(at.column) + ".");
        return false;
    }
    pugi::xml_node root = doc.child("Settings");
    if (!root) {
        Log(std::string("Sound list ") + path + " has no 'Settings' element.");
        return false;
    }
    for (pugi::xml_node item : root.children("Item")) {
        pugi::xml_node nameNode = item.child("Name");
        pugi::xml_node valueNode = item.child("Value");
        if (!nameNode || !valueNode) continue;
        std::string name = nameNode.child_value();
        std::string file = valueNode.child_value();
        // The handle 0 means declared but not loaded; CreateChannel loads the file at the first
        // play. The one name tested next is loaded at once.
        samples_[name] = 0;
        if (name == "DefaultBackMusic") samples_[name] = LoadSample(device_, name, file);
        files_[name] = file;
        // Makes the music playing now the one that RestoreBackMusic returns to, whatever was
        // switched to before.
        if (name == "DefaultBackMusic2") lastSwitchedMusic_ = currentMusic_;
        int group = SoundGroupEffects;
        // The name's ending wins over the "Group" element: "rain_env" is environment even if the
        // element says otherwise. With neither, the sound belongs to the effects.
        if (EndsWith(name, "_env")) group = SoundGroupEnvironment;
        else if (EndsWith(name, "_voc")) group = SoundGroupVoice;
        else if (EndsWith(name, "_mus")) group = SoundGroupMusic;
        else if (pugi::xml_node g = item.child("Group")) group = std::atoi(g.child_value());
        groups_[name] = group;
    }
    // Set after a complete read, so a non-empty listFile_ tells CheckNamedSound that a list is
    // really loaded.
    listFile_ = path;
    return true;
}

bool SoundManager::HasSound(const std::string& name) {
    Lock lock(lock_);
    return samples_.count(name) != 0;
}

bool SoundManager::CheckNamedSound(const std::string& name) {
    Lock lock(lock_);
    // An empty name passes, as CreateChannel accepts it as a request that plays nothing.
    if (name.empty() || samples_.count(name)) return true;
    // Without a readable list its own line has said why; each name would only repeat it.
    if (!listFile_.empty())
        ReportUnresolvedName("sound", name, "is unknown: the sound list " + listFile_ + " does not hold it; it is not played");
    return false;
}

bool SoundManager::HasSoundTable() {
    Lock lock(lock_);
    return !samples_.empty();
}

const std::string* SoundManager::GetSoundFile(const std::string& name) {
    Lock lock(lock_);
    auto it = files_.find(name);
    // The pointer leads into files_ and is used after the lock is gone. Shutdown clears that
    // table, so callers should not keep the pointer; GetSoundFileName gives a copy.
    return it == files_.end() ? nullptr : &it->second;
}

std::string SoundManager::GetSoundFileName(const std::string& name) {
    const std::string* file = GetSoundFile(name);
    return file ? *file : std::string();
}

int SoundManager::GetSoundGroup(const std::string& name) {
    Lock lock(lock_);
    auto it = groups_.find(name);
    // An empty or undeclared name gives 0, and so does a channel that has left channels_, because
    // its name is then empty.
    return name.empty() || it == groups_.end() ? 0 : it->second;
}

int SoundManager::GetGroupVolume(int group) {
    const TDefSettings& s = Settings();
    switch (group) {
        case SoundGroupEffects: return s.sound_effects_volume;
        case SoundGroupEnvironment:
            // While the environment is being reduced or raised again, a new environment sound has
            // to start at the moving level. With a setting of 80 and a level of 20 it starts at 20
            // and does not stick out from the others.
            if (envReduceMode_ == 1 || envReduceMode_ == 2) return Truncate(envReduceLevel_);
            return s.sound_envirinment_volume;
        case SoundGroupVoice: return s.sound_voice_volume;
        case SoundGroupMusic: return s.music_volume;
        default: return s.sound_volume;
    }
}

int SoundManager::ProfileGroupVolume(int group) const {
    // Unlike GetGroupVolume this gives 0 without a profile, does not fall back to the default
    // settings and ignores a running environment reduction.
    const TDefSettings* p = Profile();
    if (!p) return 0;
    switch (group) {
        case SoundGroupEffects: return p->sound_effects_volume;
        case SoundGroupEnvironment: return p->sound_envirinment_volume;
        case SoundGroupVoice: return p->sound_voice_volume;
        case SoundGroupMusic: return p->music_volume;
        default: return p->sound_volume;
    }
}

// --- playing by name -----------------------------------------------------------------------

SoundChannelPtr SoundManager::Play(const std::string& name, bool loop, const std::string& sourceText) {
    // Null is returned here alone; past this point CreateChannel returns an object even when
    // nothing plays. Callers therefore meet both null and a channel with the handle 0.
    if (playSuppressed_) return nullptr;
    std::string label = StripExtension(sourceText);
    int group = GetSoundGroup(name);
    return CreateChannel(name, loop, GetGroupVolume(group), true, label);
}

SoundChannelPtr SoundManager::CreateChannel(const std::string& name, bool loop, int volume, bool onlyNew,
                                            const std::string& label) {
    // The result is never null. Each early return hands back this channel with engineChannel still
    // 0, and such a channel is not entered in any table, so it needs no Stop.
    SoundChannelPtr channel(new SoundChannel());
    Lock lock(lock_);
    if (name.empty()) {
        // A request without a sound name leaves a trace in the log if it brought a label, and
        // plays nothing.
        if (!label.empty()) AddLog(label, true, L"LsTag ", kSoundLogLabel);
        return channel;
    }
    auto sample = samples_.find(name);
    if (sample == samples_.end()) {
        AddLog(name, true, L"No list--", kSoundLogWarning);
        return channel;
    }
    // Loads at the first play, and again after FreeSample has set the handle back to 0. This runs
    // under lock_, so a long decode holds up other users of the manager; MusicWorker loads
    // beforehand for that reason.
    if (sample->second == 0) sample->second = LoadSample(device_, name, files_[name]);
    if (sample->second == 0) {
        AddLog(name, true, L"No file--", kSoundLogWarning);
        return channel;
    }
    AddLog(name, true);
    uint32_t handle = device_ ? device_->Effect_PlayMulti(sample->second, loop, volume, onlyNew) : 0;
    // If the first attempt gives no channel, a second one is made with onlyNew switched off before
    // the play counts as failed.
    if (handle == 0 && device_) handle = device_->Effect_PlayMulti(sample->second, loop, volume, false);
    if (handle == 0) return channel;
    channel->engineChannel = handle;
    channel->volume = static_cast<float>(volume);
    // A sound that ends by itself is listed twice: ReapFinishedSounds watches oneShots_ for its
    // end, while lookups by name use channels_. A looped sound is in channels_ alone and stays
    // there until Stop.
    if (!loop) oneShots_[name].push_back(channel);
    channels_[name].push_back(channel);
    bool focused = !host_.windowFocused || host_.windowFocused();
    // A sound started while the window is unfocused joins the global fade, so a running PauseAll
    // silences it too and ResumeAll brings it back. This has to follow the entry in channels_,
    // where AddToGlobalFade looks up the channel's name.
    if (!focused) AddToGlobalFade(channel);
    return channel;
}

void SoundManager::FreeSample(const std::string& name) {
    // Keeps the entry with the handle 0, so the name stays declared and is loaded again at its
    // next play. The caller holds lock_ and has made sure that no listed channel still uses the
    // sample.
    auto it = samples_.find(name);
    if (it == samples_.end() || it->second == 0) return;
    if (device_) device_->Effect_FreeMulti(it->second);
    it->second = 0;
}

void SoundManager::Stop(const SoundChannelPtr& channel) {
    // Takes the channel out of channels_, stops it in the device and frees the sample when no
    // channel of that name is left. It does not touch oneShots_; that list belongs to
    // ReapFinishedSounds.
    Lock lock(lock_);
    std::string name;
    bool found = false;
    for (auto it = channels_.begin(); it != channels_.end();) {
        auto& list = it->second;
        auto pos = std::find_if(list.begin(), list.end(), [&](const SoundChannelPtr& p) { return p == channel; });
        if (channel && pos != list.end()) {
            found = true;
            name = it->first;
            list.erase(pos);
            AddLog(name, false);
            // Empty lists are not kept, because the presence of a name in channels_ is used as the
            // test for a sound still in use.
            if (list.empty()) {
                it = channels_.erase(it);
                continue;
            }
        }
        ++it;
    }
    // A one-shot that has already left channels_ can still be listed in oneShots_. Its name is
    // then found by the engine handle, so that the sample check below has a name to work with.
    if (!found && channel) {
        for (auto& [n, list] : oneShots_) {
            bool same = std::any_of(list.begin(), list.end(), [&](const SoundChannelPtr& p) {
                return p->engineChannel == channel->engineChannel;
            });
            if (same) {
                name = n;
                break;
            }
        }
    }
    if (channel && device_) device_->Channel_Stop(channel->engineChannel);
    auto shots = oneShots_.find(name);
    // A one-shot is still in its list when ReapFinishedSounds calls Stop, so its sample survives
    // this point and is freed there after the whole list has been worked off. For a looped sound
    // the sample goes here, with its last channel.
    bool oneShotLeft = shots != oneShots_.end() && !shots->second.empty();
    if (!oneShotLeft && !channels_.count(name) && samples_.count(name)) FreeSample(name);
}

void SoundManager::StopByName(const std::string& name) {
    Lock lock(lock_);
    auto it = channels_.find(name);
    if (it == channels_.end()) return;
    // Stop erases from the very list that would be walked, so the loop runs over a copy, which
    // also keeps the channels alive.
    std::vector<SoundChannelPtr> copy = it->second;
    // Stop locks again on the same thread, as many calls between these methods do, so lock_ must
    // be a recursive mutex.
    for (const auto& c : copy) Stop(c);
}

bool SoundManager::IsPlaying(const std::string& name) {
    Lock lock(lock_);
    auto it = channels_.find(name);
    if (it == channels_.end() || !device_) return false;
    // One playing channel is enough; others of the same name may be paused.
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const SoundChannelPtr& c) { return device_->Channel_IsPlaying(c->engineChannel); });
}

bool SoundManager::IsPausedByName(const std::string& name) {
    Lock lock(lock_);
    auto it = channels_.find(name);
    if (it == channels_.end() || !device_) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const SoundChannelPtr& c) { return device_->Channel_IsPaused(c->engineChannel); });
}

void SoundManager::PauseByName(const std::string& name) {
    Lock lock(lock_);
    auto it = channels_.find(name);
    if (it == channels_.end() || !device_) return;
    for (const auto& c : it->second) device_->Channel_Pause(c->engineChannel);
}

void SoundManager::ResumeByName(const std::string& name) {
    Lock lock(lock_);
    auto it = channels_.find(name);
    if (it == channels_.end() || !device_) return;
    for (const auto& c : it->second) device_->Channel_Resume(c->engineChannel);
}

std::string SoundManager::GetChannelName(const SoundChannelPtr& channel) {
    if (!channel) return {};
    Lock lock(lock_);
    // The name is not stored in the channel but found by a walk through channels_. After Stop the
    // same channel therefore has no name, and its group is lost with it.
    for (const auto& [name, list] : channels_)
        if (Contains(list, channel.get())) return name;
    return {};
}

bool SoundManager::ChannelPlayingOrPaused(const SoundChannelPtr& channel) {
    if (!device_ || !channel) return false;
    // A paused channel counts as alive, which keeps paused one-shots from being reaped and paused
    // music from being replaced. Without a device nothing is alive.
    return device_->Channel_IsPlaying(channel->engineChannel) || device_->Channel_IsPaused(channel->engineChannel);
}

void SoundManager::ReapFinishedSounds() {
    Lock lock(lock_);
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        auto& list = it->second;
        // Searches from the start after each removal, since the erase makes iterators into the
        // list invalid.
        for (;;) {
            auto ended = std::find_if(list.begin(), list.end(),
                                      [&](const SoundChannelPtr& c) { return !ChannelPlayingOrPaused(c); });
            if (ended == list.end()) break;
            // Holds a reference over the Stop and the erase, which drop the ones in the two
            // tables.
            SoundChannelPtr keep = *ended;
            Stop(keep);
            list.erase(std::find(list.begin(), list.end(), keep));
        }
        // The sample stays while any channel of the name is left, for instance a looped one beside
        // a finished one-shot. In that case the last Stop frees it.
        if (!list.empty() || channels_.count(it->first)) {
            ++it;
            continue;
        }
        FreeSample(it->first);
        it = oneShots_.erase(it);
    }
}

void SoundManager::AgeSoundLog(float dt) {
    Lock lock(lock_);
    for (auto& e : log_) e.age += dt;
    // An entry goes when its age is greater than its lifetime; at exactly equal values it stays
    // for one more call.
    log_.erase(std::remove_if(log_.begin(), log_.end(), [](const SoundLogEntry& e) { return e.lifetime < e.age; }),
               log_.end());
}

void SoundManager::Shutdown() {
    {
        Lock lock(lock_);
        // The samples are freed and set to 0 while the tables still exist; the tables are emptied
        // after the worker has ended, because it reads and writes them too.
        for (auto& [name, sample] : samples_) {
            if (sample && device_) device_->Effect_FreeMulti(sample);
            sample = 0;
        }
    }
    // The lock has to be released before this line: the worker needs lock_ to finish, and joining
    // while holding it would wait for ever.
    if (worker_.joinable()) worker_.join();  // without a time limit
    Lock lock(lock_);
    workerDone_ = true;
    samples_.clear();
    listFile_.clear();
    fadeOuts_.clear();
    files_.clear();
    channels_.clear();
    oneShots_.clear();
    groups_.clear();
    log_.clear();
}

// --- single channels -----------------------------------------------------------------------

void SoundManager::PauseChannel(const SoundChannelPtr& channel) {
    Lock lock(lock_);
    if (channel && device_) device_->Channel_Pause(channel->engineChannel);
}

void SoundManager::ResumeChannel(const SoundChannelPtr& channel) {
    Lock lock(lock_);
    if (channel && device_) device_->Channel_Resume(channel->engineChannel);
}

bool SoundManager::IsChannelPlaying(const SoundChannelPtr& channel) {
    Lock lock(lock_);
    return channel && device_ && device_->Channel_IsPlaying(channel->engineChannel);
}

bool SoundManager::IsChannelPaused(const SoundChannelPtr& channel) {
    Lock lock(lock_);
    return channel && device_ && device_->Channel_IsPaused(channel->engineChannel);
}

void SoundManager::SetChannelVolume(const SoundChannelPtr& channel, int volume) {
    if (!channel) return;
    Lock lock(lock_);
    // Stores the setting and not the product, so repeated calls do not multiply ownVolume in
    // again. With ownVolume 50 and volume 80 the device gets 40 while channel->volume stays 80.
    channel->volume = static_cast<float>(volume);
    if (device_) device_->Channel_SetVolume(channel->engineChannel, Truncate(channel->ownVolume / 100.0f * volume));
}

void SoundManager::SetChannelBaseVolume(const SoundChannelPtr& channel, int volume) {
    if (!channel) return;
    Lock lock(lock_);
    channel->ownVolume = static_cast<float>(volume);
}

float SoundManager::GetChannelProgress(const SoundChannelPtr& channel) {
    Lock lock(lock_);
    if (!channel || channel->engineChannel == 0 || !device_) return -1.0f;
    float length = device_->Channel_GetLength(channel->engineChannel);
    if (length <= 0) return -1.0f;  // an unknown length gives no progress rather than a division by 0
    // A position of 30 in a length of 120 gives 25.
    return device_->Channel_GetPos(channel->engineChannel) * 100.0f / length;
}

void PauseChannel(const SoundChannelPtr& channel) { GetSoundManager().PauseChannel(channel); }
void ResumeChannel(const SoundChannelPtr& channel) { GetSoundManager().ResumeChannel(channel); }
bool IsChannelPlaying(const SoundChannelPtr& channel) { return GetSoundManager().IsChannelPlaying(channel); }
bool IsChannelPaused(const SoundChannelPtr& channel) { return GetSoundManager().IsChannelPaused(channel); }
void SetChannelVolume(const SoundChannelPtr& channel, int volume) { GetSoundManager().SetChannelVolume(channel, volume); }
void SetChannelBaseVolume(const SoundChannelPtr& channel, int volume) {
    GetSoundManager().SetChannelBaseVolume(channel, volume);
}
float GetChannelProgress(const SoundChannelPtr& channel) { return GetSoundManager().GetChannelProgress(channel); }

// --- group volumes and fades ---------------------------------------------------------------

void SoundManager::SetVolumes(int sound, int effects, int environment, int voice) {
    Lock lock(lock_);
    // The current music is left out below because Update steers its volume. It is recognised by
    // engine handle, so another channel object with the same handle is skipped too.
    uint32_t music = currentMusic_ ? currentMusic_->engineChannel : 0;
    for (auto& [name, list] : channels_) {
        int group = GetSoundGroup(name);
        // Music that is not the current one falls to the last choice and gets the general sound
        // volume.
        int v = group == SoundGroupEffects ? effects
              : group == SoundGroupEnvironment ? environment
              : group == SoundGroupVoice ? voice : sound;
        for (const auto& c : list) {
            if (currentMusic_ && c->engineChannel == music) continue;
            SetChannelVolume(c, v);
        }
    }
}

void SoundManager::SetGroupVolume(int group, float volume) {
    Lock lock(lock_);
    for (auto& [name, list] : channels_)
        if (GetSoundGroup(name) == group)
            for (const auto& c : list) SetChannelVolume(c, Truncate(volume));
}

void SoundManager::MuteGroup(int group) {
    Lock lock(lock_);
    for (auto& [name, list] : channels_)
        if (GetSoundGroup(name) == group)
            for (const auto& c : list) c->ownVolume = 0;
}

int SoundManager::GetChannelGroupVolume(const SoundChannelPtr& channel) {
    if (!channel || !Profile()) return 0;
    const int group = GetSoundGroup(GetChannelName(channel));
    // Channels without a known group inside this range give 0, as does a missing profile.
    return group >= SoundGroupEffects && group <= SoundGroupMusic ? ProfileGroupVolume(group) : 0;
}

void SoundManager::AddToGlobalFade(const SoundChannelPtr& channel) {
    if (!channel) return;
    Lock lock(lock_);
    int v = GetGroupVolume(GetSoundGroup(GetChannelName(channel)));
    GlobalFadeRecord r;
    r.channel = channel;
    // Remembers the channel's volume relative to its group, so a volume setting changed during the
    // pause takes effect afterwards. A channel at 30 in a group at 60 stores 0.5 and comes back at
    // 40 if the group is then at 80. The -1 stands for no usable ratio and makes ResumeAll take
    // the group volume itself.
    r.ratio = v != 0 && channel->volume != -1.0f ? channel->volume / static_cast<float>(v) : -1.0f;
    bool listed = std::any_of(globalFade_.begin(), globalFade_.end(),
                              [&](const GlobalFadeRecord& g) { return g.channel == channel; });
    // A channel is listed once, and empty ones are left out since there is nothing to fade.
    if (!listed && channel->engineChannel != 0) globalFade_.push_back(std::move(r));
}

void SoundManager::PauseAll() {
    Lock lock(lock_);
    // A second call during a pause changes nothing. This method only marks the state and collects
    // the channels; the fading and pausing happens in UpdateGlobalFade over the next frames.
    if (globalFadeState_ == 2) return;
    globalFadeState_ = 2;
    for (auto& [name, list] : channels_) {
        for (const auto& c : list) {
            // Channels that are already paused are not collected here, so ResumeAll does not wake
            // a sound that was paused on purpose beforehand.
            if (!device_ || !device_->Channel_IsPlaying(c->engineChannel)) continue;
            // Sounds on their way out keep their own fade to the end and are not brought back by
            // ResumeAll.
            if (Contains(fadingOutMusic_, c.get())) continue;
            bool fading = std::any_of(fadeOuts_.begin(), fadeOuts_.end(),
                                      [&](const FadeOutRecord& f) { return f.channel == c; });
            if (!fading) AddToGlobalFade(c);
        }
    }
}

void SoundManager::ResumeAll(bool rewind) {
    Lock lock(lock_);
    // State 1 lets UpdateGlobalFade raise the volumes. The records stay in the list until their
    // channel has reached its target.
    globalFadeState_ = 1;
    for (auto& r : globalFade_) {
        if (device_ && device_->Channel_IsPaused(r.channel->engineChannel)) {
            // Rewinding applies to channels that really were paused; one caught in the middle of
            // its fade goes on from where it is.
            if (rewind) device_->Channel_SetPos(r.channel->engineChannel, 0);
            device_->Channel_Resume(r.channel->engineChannel);
        }
        float v = static_cast<float>(GetGroupVolume(GetSoundGroup(GetChannelName(r.channel))));
        // The cap keeps a channel louder than its group within the scale: a ratio of 2 with a
        // group volume of 80 would give 160 and becomes 100.
        r.target = r.ratio < 0 ? v : std::min(r.ratio * v, 100.0f);
    }
}

void SoundManager::PauseGroup(int group) {
    Lock lock(lock_);
    for (auto& [name, list] : channels_) {
        if (GetSoundGroup(name) != group) continue;
        for (const auto& c : list) {
            // Pauses at once, without a fade. The entry in the global fade list is what lets
            // ResumeAll find these channels again.
            if (device_) device_->Channel_Pause(c->engineChannel);
            AddToGlobalFade(c);
        }
    }
}

void SoundManager::UpdateGlobalFade() {
    Lock lock(lock_);
    float dt = TimerDelta(1);
    if (globalFadeState_ == 2) {
        for (auto& r : globalFade_) {
            // A channel that has reached silence is paused and then left alone until ResumeAll.
            if (IsChannelPaused(r.channel)) continue;
            if (!ApproachValue(r.channel->volume, 0.0f, kGlobalFadeSpeed, &dt)) PauseChannel(r.channel);
            SetChannelVolume(r.channel, Truncate(r.channel->volume));
        }
    } else if (globalFadeState_ == 1) {
        if (globalFade_.empty()) {
            // The fade returns to idle one call after its last record is gone.
            globalFadeState_ = 0;
            return;
        }
        for (auto it = globalFade_.begin(); it != globalFade_.end();) {
            // The rise is counted in the record's own float, because SetChannelVolume stores the
            // truncated value in channel->volume. Steps of less than 1 would be lost there: 10
            // plus 0.6 would be 10 again in each frame.
            bool moving = ApproachValue(it->current, it->target, kGlobalFadeSpeed, &dt);
            SetChannelVolume(it->channel, Truncate(it->current));
            // erase returns the next record, so the iterator is moved exactly once in either case.
            it = moving ? it + 1 : globalFade_.erase(it);
        }
    }
}

void SoundManager::FadeOutAndStop(const SoundChannelPtr& channel) {
    Lock lock(lock_);
    // Without a profile the request is dropped and the sound plays on.
    if (!Profile() || !channel) return;
    bool listed = std::any_of(fadeOuts_.begin(), fadeOuts_.end(), [&](const FadeOutRecord& f) { return f.channel == channel; });
    if (listed) return;
    FadeOutRecord r;
    r.channel = channel;
    // The fade starts from the profile's volume for the group, not from the channel's present
    // volume, and is counted in the record. If the channel has no known name, the group is 0 and
    // the profile's general sound volume is used.
    r.volume = static_cast<float>(ProfileGroupVolume(GetSoundGroup(GetChannelName(channel))));
    fadeOuts_.push_back(std::move(r));
}

void SoundManager::UpdateFadeOuts(float /*dt: the fade-outs run on timer 1*/) {
    Lock lock(lock_);
    float dt1 = TimerDelta(1);
    std::vector<SoundChannelPtr> finished;
    for (auto& r : fadeOuts_) {
        bool moving = ApproachValue(r.volume, 0.0f, kFadeOutSpeed, &dt1);
        SetChannelVolume(r.channel, Truncate(r.volume));
        if (!moving) {
            Stop(r.channel);
            // The loop still walks fadeOuts_, so finished records are collected here and erased
            // after it.
            finished.push_back(r.channel);
        }
    }
    fadeOuts_.erase(std::remove_if(fadeOuts_.begin(), fadeOuts_.end(),
                                   [&](const FadeOutRecord& r) { return Contains(finished, r.channel.get()); }),
                    fadeOuts_.end());
}

void SoundManager::SetSoundReduce(int mode, const int* level, float speed) {
    Lock lock(lock_);
    // Mode 1 returns to the profile's volume, 2 moves to the given level, 3 sets the level at
    // once, and other values do nothing. A null level keeps the former one, and a speed of -1
    // selects the default speed.
    envReduceMode_ = mode;
    if (level) envReduceLevel_ = static_cast<float>(*level);
    envReduceSpeed_ = speed;
}

void SoundManager::UpdateEnvironmentReduce() {
    Lock lock(lock_);
    float speed = envReduceSpeed_ == -1.0f ? kDefaultReduceSpeed : envReduceSpeed_;
    float dt0 = TimerDelta(0);
    const TDefSettings* p = Profile();
    switch (envReduceMode_) {
        case 1:
            // During a global pause the reduction waits: UpdateGlobalFade is then moving the same
            // channel volumes down to 0.
            if (!p || globalFadeState_ == 2) return;
            // Here the shared level itself moves towards the profile's setting, and the mode ends
            // when it arrives. All environment sounds get the same volume in each step.
            if (!ApproachValueLinear(envReduceLevel_, static_cast<float>(p->sound_envirinment_volume), speed, dt0))
                envReduceMode_ = 0;
            SetGroupVolume(SoundGroupEnvironment, envReduceLevel_);
            return;
        case 2:
            if (!p || globalFadeState_ == 2) return;
            for (auto& [name, list] : channels_) {
                if (GetSoundGroup(name) != SoundGroupEnvironment) continue;
                for (const auto& c : list) {
                    // Each channel moves from its own volume to the level. The mode stays 2
                    // afterwards, so GetGroupVolume goes on giving the reduced level to new
                    // environment sounds.
                    ApproachValueLinear(c->volume, envReduceLevel_, speed, dt0);
                    SetChannelVolume(c, Truncate(c->volume));
                }
            }
            return;
        case 3:
            envReduceMode_ = 0;
            SetGroupVolume(SoundGroupEnvironment, envReduceLevel_);
            return;
        default: return;
    }
}

// --- back music ----------------------------------------------------------------------------

SoundChannelPtr SoundManager::GetBackMusic() {
    Lock lock(lock_);
    return currentMusic_;
}

void SoundManager::PauseBackMusic() { PauseChannel(GetBackMusic()); }

void SoundManager::SwitchBackMusic(const SoundChannelPtr& channel) {
    Lock lock(lock_);
    // Comes before the test of the argument: a call with null or an empty channel pauses the music
    // switched to last and leaves currentMusic_ as it is.
    if (lastSwitchedMusic_) PauseChannel(lastSwitchedMusic_);
    if (!channel || channel->engineChannel == 0) return;
    if (importantMusic_ && currentMusic_ && importantMusic_->engineChannel == currentMusic_->engineChannel)
        importantMusic_->engineChannel = 0;
    lastSwitchedMusic_ = channel;
    currentMusic_ = channel;
    ResumeChannel(channel);
}

void SoundManager::RestoreBackMusic() {
    Lock lock(lock_);
    // Nothing to do when no music has been switched to, or when that music is the current one.
    if (!lastSwitchedMusic_ || currentMusic_ == lastSwitchedMusic_) return;
    // A channel that a later back music faded out, or that has ended, is not handed on again.
    if (Contains(fadingOutMusic_, lastSwitchedMusic_.get()) || !ChannelPlayingOrPaused(lastSwitchedMusic_)) return;
    // Passes a copy because SwitchBackMusic assigns lastSwitchedMusic_ while it still reads its
    // argument, which is a reference.
    SwitchBackMusic(SoundChannelPtr(lastSwitchedMusic_));
}

void SoundManager::FadeOutBackMusic() {
    Lock lock(lock_);
    // The important music is left alone. currentMusic_ stays set while Update fades the channel
    // out; after its end Update sees a finished track and begins the countdown to the next one.
    if (currentMusic_ && currentMusic_ != importantMusic_ && !Contains(fadingOutMusic_, currentMusic_.get()))
        fadingOutMusic_.push_back(currentMusic_);
}

// The common end of a back-music switch: the old music fades out, the new one fades in from 0.
void SoundManager::MakeCurrentMusic(const SoundChannelPtr& channel, const std::string& name, float pause) {
    // Runs under the lock_ held by PlayBackMusic or MusicWorker. The list test keeps a channel
    // from being faded twice in one frame.
    if (currentMusic_ && !Contains(fadingOutMusic_, currentMusic_.get())) fadingOutMusic_.push_back(currentMusic_);
    ReapFinishedSounds();
    currentMusic_ = channel;
    backMusicName_ = name;
    nextMusicPause_ = pause;
    // Level 0, the default speed and mode 1 together make Update raise the new track from silence
    // to the profile's music volume.
    musicReduceLevel_ = 0;
    musicReduceSpeed_ = -1;
    musicReduceMode_ = 1;
    SetChannelVolume(currentMusic_, 0);
}

bool SoundManager::PlayBackMusic(const std::string& name, float pause, bool loop, bool force, bool important) {
    Lock lock(lock_);
    // During the pause between two tracks a request is refused unless it is forced.
    if (nextMusicPause_ > 0 && !force) return false;
    if (name.empty()) return false;
    // The same track already playing is not restarted. The reduction is turned to mode 1, so a
    // lowered volume rises back to the profile's level. The pause, loop and important arguments
    // have no effect in this case.
    if (currentMusic_ && GetChannelName(currentMusic_) == name && IsChannelPlaying(currentMusic_)) {
        musicReduceMode_ = 1;
        musicReduceSpeed_ = -1;
        return true;
    }
    // While the important music is the current one, another track needs force to replace it.
    if (importantMusic_ && currentMusic_ == importantMusic_ && !force) return false;
    // Started at volume 0 and raised by Update. If the sound is unknown or does not load, the
    // channel is empty but still becomes current and the result is true; Update treats such a
    // channel as an ended track.
    SoundChannelPtr channel = CreateChannel(name, loop, 0, true, "");
    MakeCurrentMusic(channel, name, pause);
    if (important) importantMusic_ = channel;
    return true;
}

void SoundManager::SetMusicReduce(int mode, const int* level, float speed) {
    Lock lock(lock_);
    // Mode 1 rises to the profile's music volume, 2 moves to the given level, 3 sets the level at
    // once, 4 stops the music, and 5 fades it out and forgets it. A null level keeps the former
    // one, and a speed of -1 selects the default speed.
    musicReduceMode_ = mode;
    if (level) musicReduceLevel_ = static_cast<float>(*level);
    musicReduceSpeed_ = speed;
}

void SoundManager::SetNextMusicPause(float seconds) {
    Lock lock(lock_);
    nextMusicPause_ = seconds;
}

void SoundManager::SetReduceTime(float seconds) {
    Lock lock(lock_);
    // Negative values become 0, and so does NaN, for which the comparison is false.
    reduceHoldTime_ = seconds > 0.0f ? seconds : 0.0f;
}

void SoundManager::ApplyReduce() {
    Lock lock(lock_);
    // Just raises a flag. The next Update copies the time from SetReduceTime into nextMusicPause_,
    // so a SetReduceTime made between this call and that Update still counts.
    reduceApplyPending_ = true;
}

std::vector<SoundChannelPtr> SoundManager::PlayingChannels(const std::string& name) {
    Lock lock(lock_);
    std::vector<SoundChannelPtr> out;
    auto it = channels_.find(name);
    if (it == channels_.end() || !device_) return out;
    for (const SoundChannelPtr& channel : it->second)
        if (channel && device_->Channel_IsPlaying(channel->engineChannel)) out.push_back(channel);
    return out;
}

int SoundManager::GetChannelVolume(const SoundChannelPtr& channel) {
    Lock lock(lock_);
    // The stored setting without the channel's own factor, so this can differ from the volume that
    // the device was given.
    return channel ? Truncate(channel->volume) : 0;
}

void SoundManager::HoldNextMusic() {
    Lock lock(lock_);
    // The countdown in Update goes on under a hold; the hold stops the choice of a new track.
    nextMusicHold_ = true;
}

void SoundManager::ReleaseNextMusicHold() {
    Lock lock(lock_);
    // The hold is lifted once the countdown has dropped below 0. A call made earlier has no effect
    // and has to be repeated.
    if (nextMusicPause_ < 0) nextMusicHold_ = false;
}

void SoundManager::StartWorker(const std::string& name, float pause) {
    // Called from Update with lock_ held. The request is complete before the thread starts, and
    // the new worker cannot read it until Update lets go of the lock.
    workerDone_ = false;
    requestName_ = name;
    requestPause_ = pause;
    try {
        // Assigning to a joinable std::thread would end the program. Update prevents that: it
        // joins a finished worker first and does not get here while one is running.
        worker_ = std::thread(&SoundManager::MusicWorker, this);
    } catch (...) {
        // No thread: workerDone stays false without a worker, so the next frame asks again.
    }
}

// The worker loads the track's sample outside the lock (a decode may take long), then takes the
// lock, checks that the request still stands and makes the track current.
void SoundManager::MusicWorker() {
    std::string name, file;
    uint32_t loaded = 0;
    bool needsLoad = false;
    SoundDevice* device = nullptr;
    {
        Lock lock(lock_);
        // Everything the load needs is copied under the lock, since the tables may change while
        // the file is decoded.
        device = device_;
        name = requestName_;
        auto sample = samples_.find(name);
        if (nextMusicPause_ <= 0 && !name.empty() && sample != samples_.end() && sample->second == 0) {
            needsLoad = true;
            file = files_[name];
        }
    }
    if (needsLoad) loaded = LoadSample(device, name, file);

    Lock lock(lock_);
    float pause = requestPause_;
    if (loaded) {
        auto sample = samples_.find(name);
        // The entry is looked up again because the list may have been read anew in the meantime.
        // If it already has a handle, that one stays and this one is freed, so no sample is left
        // without an owner.
        if (sample != samples_.end() && sample->second == 0) sample->second = loaded;
        else if (device) device->Effect_FreeMulti(loaded);  // someone loaded or undeclared it meanwhile
    }
    // The conditions are tested a second time: while the file was loading, the main thread may
    // have set a new pause or started other music.
    if (nextMusicPause_ <= 0 && !name.empty()) {
        // The requested track is already playing, so its volume is raised again and no second
        // channel is opened.
        if (currentMusic_ && GetChannelName(currentMusic_) == name && IsChannelPlaying(currentMusic_)) {
            musicReduceMode_ = 1;
            musicReduceSpeed_ = -1;
        } else if (importantMusic_ && importantMusic_ == currentMusic_) {
            // the important music stays
        } else {
            // The sample stored above is found ready here, so nothing needs decoding while the
            // lock is held.
            SoundChannelPtr channel = CreateChannel(name, false, 0, true, "");
            MakeCurrentMusic(channel, name, pause);
        }
    }
    // A sample loaded for a request that no longer stands is freed again with the reaping.
    auto shots = oneShots_.find(name);
    if (loaded && !channels_.count(name) && (shots == oneShots_.end() || shots->second.empty())) FreeSample(name);
    requestPause_ = 0;
    // Set under the lock at the very end, so Update joins a worker that has no more work to do.
    workerDone_ = true;
    requestName_.clear();
}

void SoundManager::Update(float dt) {
    bool runAutomatic = true;
    {
        Lock lock(lock_);
        if (workerDone_) {
            if (worker_.joinable()) worker_.join();  // finished: joining does not wait
        } else if (worker_.joinable()) {
            // A worker is still loading. The automatic choice pauses for this frame, so that no
            // second request is started and the countdown does not run.
            runAutomatic = false;
        }
    }
    Lock lock(lock_);
    if (reduceApplyPending_) {
        reduceApplyPending_ = false;
        // The hold time replaces what is left of the pause and is not added to it.
        nextMusicPause_ = reduceHoldTime_;
    }
    // The countdown needs a current music that has ended or never started. With no current music
    // at all, as after mode 5, the playlist stays silent until something plays or switches to a
    // track.
    if (runAutomatic && currentMusic_ &&
        (currentMusic_->engineChannel == 0 || !ChannelPlayingOrPaused(currentMusic_))) {
        // The important music has ended by itself, so it no longer blocks other tracks.
        if (importantMusic_ && importantMusic_->engineChannel == currentMusic_->engineChannel) {
            importantMusic_ = nullptr;
            backMusicName_.clear();
        }
        // The pause runs down after the track's end and has to drop below 0: from 2 with frames of
        // 0.5 it goes 1.5, 1, 0.5, 0, -0.5, so the fifth frame may choose.
        nextMusicPause_ -= dt;
        std::string name;
        float pause = 0;
        // The playlist is asked last, when nothing else stands in the way, so a track it names is
        // always passed on to StartWorker.
        if (nextMusicPause_ < 0 && !nextMusicHold_ && host_.pickNextBackMusic && host_.pickNextBackMusic(name, pause))
            StartWorker(name, pause);
    }
    AgeSoundLog(dt);
    ReapFinishedSounds();
    UpdateGlobalFade();
    UpdateFadeOuts(dt);

    float speed = musicReduceSpeed_ == -1.0f ? kDefaultReduceSpeed : musicReduceSpeed_;
    float dt0 = TimerDelta(0);
    const TDefSettings* profile = Profile();
    switch (musicReduceMode_) {
        case 1:
            if (!profile || globalFadeState_ == 2) break;
            // The level moves as a float of its own and the channel gets the truncated value, so
            // slow steps still add up. Mode 0 follows once the profile's volume is reached.
            if (!ApproachValueLinear(musicReduceLevel_, static_cast<float>(profile->music_volume), speed, dt0))
                musicReduceMode_ = 0;
            SetChannelVolume(currentMusic_, Truncate(musicReduceLevel_));
            break;
        case 2:
            if (!profile || globalFadeState_ == 2 || !currentMusic_) break;
            if (!ApproachValueLinear(currentMusic_->volume, musicReduceLevel_, speed, dt0)) musicReduceMode_ = 0;
            SetChannelVolume(currentMusic_, Truncate(currentMusic_->volume));
            break;
        case 3:
            musicReduceMode_ = 0;
            SetChannelVolume(currentMusic_, Truncate(musicReduceLevel_));
            break;
        case 4:
            musicReduceMode_ = 0;
            // currentMusic_ stays set to the stopped channel. The test above then finds it ended
            // in the next frame and starts the countdown to the next track.
            if (currentMusic_) Stop(currentMusic_);
            break;
        case 5:
            if (!currentMusic_) break;
            // Hands the channel over to the fade-out below and forgets it as current music. The
            // important mark goes with it, so it cannot block a later track.
            if (!Contains(fadingOutMusic_, currentMusic_.get())) fadingOutMusic_.push_back(currentMusic_);
            if (importantMusic_ == currentMusic_) importantMusic_ = nullptr;
            currentMusic_ = nullptr;
            musicReduceMode_ = 0;
            backMusicName_.clear();
            break;
        default: break;
    }
    UpdateEnvironmentReduce();

    // The profile was read before the reductions. Without one the former music is not faded, and
    // its records stay in the list.
    if (!profile) return;
    float dt1 = TimerDelta(1);
    for (size_t i = 0; i < fadingOutMusic_.size();) {
        // A counted copy, so the channel lives on after Stop and the erase have dropped the other
        // references.
        SoundChannelPtr c = fadingOutMusic_[i];
        if (!ApproachValue(c->volume, 0.0f, kMusicFadeOutSpeed, &dt1)) {
            Stop(c);
            fadingOutMusic_.erase(fadingOutMusic_.begin() + static_cast<long>(i));
            // The erase has moved the next channel to this index, so i stays.
            continue;
        }
        SetChannelVolume(c, Truncate(c->volume));
        ++i;
    }
}

void SoundManager::SaveImportantBackMusic() {
    Lock lock(lock_);
    if (!importantMusic_ || importantMusic_ != currentMusic_ || !Profile()) return;
    SoundSaveCounters* counters = host_.saveCounters ? host_.saveCounters() : nullptr;
    if (!counters) return;
    // Keys returns its own list, so the table can be changed during the walk. The old marks go
    // first, which leaves one mark at most.
    for (const std::string& key : counters->Keys())
        if (key.rfind(kImportantMusicKey, 0) == 0) counters->Remove(key);
    std::string name = GetChannelName(importantMusic_);
    if (name.empty()) return;
    float pos = device_ ? device_->Channel_GetPos(importantMusic_->engineChannel) : 0.0f;
    char key[512];
    // The text after the prefix is the name, an arrow and the position with two decimals, such as
    // "boss_mus-->83.25". RestoreImportantBackMusic takes it apart in that form.
    std::snprintf(key, sizeof key, "%s%s-->%.2f", kImportantMusicKey, name.c_str(), static_cast<double>(pos));
    counters->Add(key, 0);
}

void SoundManager::RestoreImportantBackMusic() {
    Lock lock(lock_);
    if (!Profile()) return;
    SoundSaveCounters* counters = host_.saveCounters ? host_.saveCounters() : nullptr;
    if (!counters) return;
    std::string found;
    for (const std::string& key : counters->Keys()) {
        if (key.rfind(kImportantMusicKey, 0) == 0) {
            found = key;
            break;
        }
    }
    if (found.empty()) return;
    // The mark is removed before it is used, so it serves for one restore even if the music cannot
    // be started.
    counters->Remove(found);
    std::vector<std::string> pieces = SplitAt(found.substr(std::strlen(kImportantMusicKey)), "->");
    if (pieces.size() < 2) return;
    float pause = host_.pauseBetweenSound ? host_.pauseBetweenSound() : 0.0f;
    // Forced, so neither a running pause nor a current important track stands in the way.
    if (!PlayBackMusic(pieces[0], pause, false, true, false)) return;
    // Set here and not through PlayBackMusic, which returns early without marking the track when
    // it is already playing.
    importantMusic_ = GetBackMusic();
    if (importantMusic_ && device_)
        device_->Channel_SetPos(importantMusic_->engineChannel, static_cast<float>(std::atof(pieces[1].c_str())));
}

// --- views ---------------------------------------------------------------------------------

std::vector<SoundLogEntry> SoundManager::LogEntries() {
    Lock lock(lock_);
    // Returns a copy, so the caller can walk it after the lock is released.
    return log_;
}

std::vector<std::string> SoundManager::ActiveSoundNames() {
    Lock lock(lock_);
    std::vector<std::string> names;
    // Each name appears once, however many channels it has, and paused sounds are included.
    for (const auto& [name, list] : channels_) names.push_back(name);
    return names;
}

std::string SoundManager::BackMusicName() {
    Lock lock(lock_);
    return backMusicName_;
}

int SoundManager::MusicReduceMode() {
    Lock lock(lock_);
    return musicReduceMode_;
}

int SoundManager::GlobalFadeState() {
    Lock lock(lock_);
    // 0 is idle, 1 is the rise after ResumeAll, and 2 is the pause, from the start of the fade
    // until ResumeAll.
    return globalFadeState_;
}
