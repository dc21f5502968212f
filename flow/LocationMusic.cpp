/*
 * Chooses and starts the loaded location's music in two ways. StartLocationMusic draws one track
 * that fits the current game and plays it once, avoiding the previous choice where it can. The
 * control centre's StartLocationBackMusic instead keeps a list of the location's tracks and
 * switches to a channel for the first one. Both read the same "track|n|n" entries through
 * SplitMusicEntry, but only the first looks at the game numbers.
 */
#include "flow/LocationMusic.h"

#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/CoreEngine.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/files/NameReport.h"
#include "engine/media/SoundChannel.h"
#include "engine/media/SoundManager.h"
#include "engine/system/Engine.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"

namespace {
// Bounds the random draw, which would otherwise never end when no candidate is both known and new.
constexpr int kMusicPickAttempts = 100;

std::string& LastMusicChoice() {
    static std::string last;
    return last;
}

struct MusicEntry {
    std::string track;
    std::vector<int> games;
};

int MusicGameNumber(const std::string& text) {
    // The value is clamped because long can be wider than int, and a plain cast could turn a huge
    // number into a valid game number.
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// "track|n|n": the track before the first separator, the numbers after it (empty ones skipped).
MusicEntry SplitMusicEntry(const std::string& text) {
    MusicEntry entry;
    size_t bar = text.find('|');
    entry.track = text.substr(0, bar);
    // "forest|3||7" gives the track "forest" and the games 3 and 7; the empty piece between the
    // two bars is skipped. Without a bar the whole text is the track and the loop does not run.
    while (bar != std::string::npos) {
        const size_t next = text.find('|', bar + 1);
        const std::string number = text.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
        if (!number.empty()) entry.games.push_back(MusicGameNumber(number));
        bar = next;
    }
    return entry;
}

bool MusicEntryApplies(const MusicEntry& entry, int game) {
    // An entry without numbers suits every game.
    if (entry.games.empty()) return true;
    for (int n : entry.games)
        if (n == game) return true;
    return false;
}

int PickMusicIndex(int count) {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Int(0, count - 1) : 0;
}
}  // namespace

// On entry `track` is the music now set, on success the chosen one. False means that nothing new
// should start: either there is no choice to make or a fitting track is already playing.
bool ChooseLocationMusic(std::string& track, float& pause) {
    if (!g_pLoadedLocation || g_pLoadedLocation->MusicArray.empty() || !g_pMainGameDesc) return false;
    const std::vector<std::string>& music = g_pLoadedLocation->MusicArray;
    pause = 0;
    // Each candidate's pause travels with it but the game parameter is what is returned.
    std::vector<std::pair<std::string, float>> candidates;
    SoundManager& sounds = GetSoundManager();
    for (size_t i = 0; i < music.size(); ++i) {
        const MusicEntry entry = SplitMusicEntry(music[i]);
        const bool applies = MusicEntryApplies(entry, g_pMainGameDesc->n);
        // A location's only entry stays a candidate even when its numbers do not match, so the
        // location is not left without music.
        if (!applies && music.size() > 1) continue;
        {
            // A track the sound list does not hold is named once with the location's file.
            const NamingFile namedIn(g_pMainGameDesc->m_LocationFile);
            sounds.CheckNamedSound(entry.track);
        }
        const std::vector<float>& pauses = g_pLoadedLocation->PauseMusicArray;
        candidates.emplace_back(entry.track, i < pauses.size() ? pauses[i] : 0.0f);
        // Only a fitting entry can keep the current music. A sole entry that does not fit is drawn
        // again instead.
        if (applies && entry.track == track && sounds.IsChannelPlaying(sounds.GetBackMusic())) return false;
    }
    if (candidates.empty()) return false;
    const int count = static_cast<int>(candidates.size());
    int pick = 0;
    for (int attempt = 0; attempt < kMusicPickAttempts; ++attempt) {
        pick = PickMusicIndex(count);
        const std::string& name = candidates[static_cast<size_t>(pick)].first;
        // A single candidate is taken at once, even if it is the last choice or unknown to the
        // sound list. With several, the last draw stands when all attempts fail.
        if (count == 1 || (sounds.HasSound(name) && name != LastMusicChoice())) break;
    }
    track = candidates[static_cast<size_t>(pick)].first;
    LastMusicChoice() = track;
    pause = GameParams().pause_between_sound;
    return true;
}

void StartLocationMusic() {
    SoundManager& sounds = GetSoundManager();
    std::string track = sounds.BackMusicName();
    float pause = 0;
    // Played once: when it has ended, the sound manager asks the music list for the next track.
    if (ChooseLocationMusic(track, pause))
        sounds.PlayBackMusic(track, pause, false, false, false);
    else
        sounds.RestoreBackMusic();
}

// With the memory empty, the next draw may pick the track that was played last.
void ResetLocationMusicChoice() { LastMusicChoice().clear(); }

// The leading :: calls the free function; without it the method would call itself.
void CGameControlCenter::StartLocationMusic() { ::StartLocationMusic(); }

void CGameControlCenter::LoadLocationBackMusic() {
    m_BackMusic.clear();
    if (!g_pLoadedLocation) return;
    const std::vector<std::string>& music = g_pLoadedLocation->MusicArray;
    const std::vector<float>& pauses = g_pLoadedLocation->PauseMusicArray;
    for (size_t i = 0; i < music.size(); ++i) {
        const std::string track = SplitMusicEntry(music[i]).track;
        if (track.empty()) continue;
        BackMusicEntry entry;
        entry.name = track;
        // The pause is found by the position in the music array, not in m_BackMusic, because
        // skipped empty tracks make the two differ.
        entry.pause = i < pauses.size() ? pauses[i] : 0.0f;
        m_BackMusic.push_back(std::move(entry));
    }
}

void CGameControlCenter::StartLocationBackMusic() {
    // Filled only while empty, so later calls keep the entries together with the channel stored in
    // the first one.
    if (m_BackMusic.empty()) LoadLocationBackMusic();
    if (m_BackMusic.empty()) return;
    SoundManager& sounds = GetSoundManager();
    // While an override channel is set, the location's own list is not started.
    if (auto* overriding = dynamic_cast<SoundChannel*>(m_pBackMusicOverride.get())) {
        sounds.PauseChannel(SoundChannelPtr(overriding));
        return;
    }
    sounds.PauseBackMusic();
    BackMusicEntry& first = m_BackMusic.front();
    SoundChannelPtr channel(dynamic_cast<SoundChannel*>(first.handle.get()));
    // The channel is stored in the entry, so the next call finds it there and does not create a
    // second one.
    if (!channel) {
        channel = sounds.CreateChannel(first.name, true, 0, true, "m_BackMusic");
        first.handle = channel;
    }
    if (!channel) return;
    sounds.SwitchBackMusic(channel);
    // A channel made here starts silent; it fades up to the profile's music volume as a back
    // music made by the sound manager itself does.
    int silent = 0;
    sounds.SetMusicReduce(1, &silent, -1);
}
