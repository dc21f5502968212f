// The profile's answers to the sound manager and the text macros; see ProfileSeams.h.
#include "player/ProfileSeams.h"

#include "engine/media/SoundManager.h"
#include "engine/text/TextMacros.h"
#include "player/ProfileManager.h"

namespace {
// The current profile without making one current: the sound manager's music thread asks too.
const Profile* PeekCurrentProfile() {
    // When m_wsCurrentName matches no entry, the first profile in map order answers and the name
    // stays as it is. GetCurrentProfile is avoided here because it may settle on a current
    // profile, which a question from another thread must not do.
    const ProfileManager& manager = GetProfileManager();
    if (manager.m_mapProfiles.empty()) return nullptr;
    auto it = manager.m_mapProfiles.find(manager.m_wsCurrentName);
    return it != manager.m_mapProfiles.end() ? &it->second : &manager.m_mapProfiles.begin()->second;
}

class ProfileRecordCounters final : public SoundSaveCounters {
public:
    std::vector<std::string> Keys() const override {
        // The keys are copied out, so a caller can call Remove while going through the list
        // without upsetting a walk over the map.
        std::vector<std::string> keys;
        if (TSaveLocation* record = Record())
            for (const auto& [key, counter] : record->m_mapCounters) keys.push_back(key);
        return keys;
    }
    void Remove(const std::string& key) override {
        if (TSaveLocation* record = Record()) record->m_mapCounters.erase(key);
    }
    void Add(const std::string& key, int value) override {
        // What reaches AddCounters is whether the value is zero, not its size: 5 and -1 both pass
        // true.
        if (TSaveLocation* record = Record()) record->AddCounters(key, value != 0);
    }

private:
    // Looked up anew on each call, so the counters object holds no pointer that a change of
    // profile or of the record in use could leave stale.
    static TSaveLocation* Record() {
        Profile* profile = GetProfileManager().GetCurrentProfile();
        return profile ? &profile->GetActiveSaveLocation() : nullptr;
    }
};

class ProfileMacroSource final : public ITextMacroSource {
public:
    bool GetCurrentProfile(TextMacroProfile& out) const override {
        Profile* profile = GetProfileManager().GetCurrentProfile();
        // Without a profile, out is left untouched and false tells the caller not to use it.
        if (!profile) return false;
        const ProfileOptions& o = profile->m_Options;
        out.name = profile->m_wsName;
        out.musicVolume = static_cast<float>(o.m_nMusicVolume);
        out.soundVolume = static_cast<float>(o.m_nEffectsVolume);
        out.environmentVolume = static_cast<float>(o.m_nEnvironmentVolume);
        out.voiceVolume = static_cast<float>(o.m_nVoiceVolume);
        return true;
    }
    bool HasSound(const std::string& name) const override { return GetSoundManager().HasSound(name); }
};
}  // namespace

const TDefSettings* CurrentProfileSoundSettings() {
    const Profile* profile = PeekCurrentProfile();
    if (!profile) return nullptr;
    // One copy answers every call; the sound manager reads it at once.
    static thread_local TDefSettings settings;
    // The fields are filled in again on each call. The pointer refers to the calling thread's own
    // copy, so two threads cannot overwrite each other's settings, but the next call on the same
    // thread does.
    const ProfileOptions& o = profile->m_Options;
    settings.music_volume = o.m_nMusicVolume;
    settings.sound_volume = o.m_nSoundVolume;
    settings.sound_effects_volume = o.m_nEffectsVolume;
    settings.sound_envirinment_volume = o.m_nEnvironmentVolume;
    settings.sound_voice_volume = o.m_nVoiceVolume;
    settings.full_screen = o.m_bFullScreen;
    settings.custom_cursor = o.m_bCustomCursor;
    settings.wide_screen = o.m_bWideScreen;
    return &settings;
}

// The object has no state of its own and can be shared by all callers. Null is decided at the time
// of the call; the object checks for a profile again on each use.
SoundSaveCounters* CurrentProfileSaveCounters() {
    static ProfileRecordCounters counters;
    return GetProfileManager().GetCurrentProfile() ? &counters : nullptr;
}

void AddProfileSoundHooks(SoundHost& host) {
    // The host gets the functions, not their results, so it sees the profile that is current when
    // it asks.
    host.profileSettings = CurrentProfileSoundSettings;
    host.saveCounters = CurrentProfileSaveCounters;
}

void InstallProfileTextMacros() {
    // Static, because the text macros are given a pointer to it that has to stay valid after this
    // function returns.
    static ProfileMacroSource source;
    SetTextMacroSource(&source);
}
