/*
 * Keeps the declared movie records and owns the players made from them. Loading fills `records_`
 * from a list file and its scene files. Create builds a player on a pointer to its record and
 * enters it in `live_`, a multimap, so one name can have several players at once. `live_` is the
 * test of validity: destruction and the interface calls look a pointer up there before using it. A
 * player that must not be deleted on the spot goes into `destroyQueue_` and is destroyed when
 * DestroyQueuedMovies runs.
 */
#include "world/MovieManager.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/MovieSteps.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/files/NameReport.h"
#include "engine/media/SoundManager.h"
#include "gui/IterateGuiObjectContainer.h"
#include "world/MoviePlayer.h"

CMovieManager::~CMovieManager() { DestroyAllMovies(); }

void CMovieManager::LoadDeclaredMovies() {
    std::error_code error;
    // The loose list wins only when it is a regular file. The error_code overload makes a failed
    // lookup count as "not there" instead of throwing.
    bool loose = IsInsideGameFolder(kLooseListPath) && std::filesystem::is_regular_file(kLooseListPath, error);
    LoadMovieList(loose ? kLooseListPath : kListPath);
}

// On failure the earlier declarations and records stay, but `listFile_` already holds the new
// path, so later reports name the list last tried. A scene file that fails to load is passed over:
// its name is in `declared_` without a new record. Records are added or overwritten, never
// cleared, so names from an earlier list or from DeclareMovie can still be made.
bool CMovieManager::LoadMovieList(const std::string& path) {
    TMovieDescStr list;
    listFile_ = path;
    if (!LoadXmlRecordFile(list, path, "Movies")) return false;
    declared_ = list.Movies_array;
    soundsChecked_.clear();
    for (const TMovieDesc& item : declared_) {
        TTarvexMovie movie;
        if (!LoadXmlRecordFile(movie, item.Dir, "Scene")) continue;
        records_[item.Name] = std::move(movie);
    }
    return true;
}

// The pointer leads into the map itself. Adding other movies does not move it, since std::map
// nodes stay in place, and players rely on that for as long as they live.
const TTarvexMovie* CMovieManager::FindMovieRecord(const std::string& name) const {
    auto it = records_.find(name);
    return it == records_.end() ? nullptr : &it->second;
}

void CMovieManager::ReportUnknownMovie(const std::string& name) const {
    if (name.empty() || records_.count(name)) return;
    // A name can be in `declared_` but not in `records_` when its scene file failed, so both are
    // searched before it is called unknown.
    if (std::any_of(declared_.begin(), declared_.end(), [&](const TMovieDesc& d) { return d.Name == name; })) return;
    ReportUnresolvedName("movie", name, "is unknown: the movie list " + listFile_ + " does not hold it; it is not shown");
}

bool CMovieManager::DeclaredMovieHidesFrame(const std::string& name) {
    const TTarvexMovie* record = FindMovieRecord(name);
    return record && record->hide_frame;
}

CMoviePlayer* CMovieManager::Create(const std::string& name) {
    if (name.empty()) return nullptr;
    const TTarvexMovie* record = FindMovieRecord(name);
    if (!record) return nullptr;
    CheckMovieSounds(name, *record);
    auto* player = new CMoviePlayer();
    // `owner` and `record` must be set before Reset, which returns at once without a record.
    player->owner = this;
    player->record = record;
    player->Reset(true);
    player->name = name;  // only now, so that the first build is not counted as played
    live_.emplace(name, player);  // after the players of the same name
    return player;
}

// The list is read before the sound list, so a movie's sounds are checked when it is first made:
// one the sound list lacks is named once with the movie's file.
void CMovieManager::CheckMovieSounds(const std::string& name, const TTarvexMovie& record) {
    // insert reports false for a name already in the set, so the sounds are gone through once per
    // movie until the list is reloaded or the movie is declared again.
    if (!soundsChecked_.insert(name).second) return;
    auto declared = std::find_if(declared_.begin(), declared_.end(), [&](const TMovieDesc& d) { return d.Name == name; });
    // Stays in scope over the checks below. A movie added through DeclareMovie may have no list
    // entry, so the end iterator is tested before use.
    const NamingFile namedIn(declared == declared_.end() ? std::string() : declared->Dir);
    SoundManager& sounds = GetSoundManager();
    sounds.CheckNamedSound(record.start_music_after_start);
    for (const TLayerMovie& layer : record.Layers) {
        sounds.CheckNamedSound(layer.sound.name);
        sounds.CheckNamedSound(layer.global_sound);
    }
}

CMoviePlayer* CMovieManager::Find(const std::string& name) const {
    auto it = live_.find(name);
    return it == live_.end() ? nullptr : it->second;
}

bool CMovieManager::IsLive(const CMoviePlayer* player) const {
    if (!player) return false;
    return std::any_of(live_.begin(), live_.end(), [&](const auto& entry) { return entry.second == player; });
}

// The player is stopped while it is still live, then taken out of `live_` and the queue before the
// delete, so nothing reached from its destructor can find it here. A null or unknown pointer
// changes nothing.
void CMovieManager::Destroy(CMoviePlayer* player) {
    if (!player) return;
    auto it = std::find_if(live_.begin(), live_.end(), [&](const auto& entry) { return entry.second == player; });
    if (it == live_.end()) return;
    player->roles.skipping = true;
    player->DoStop();
    live_.erase(it);
    auto queued = std::find(destroyQueue_.begin(), destroyQueue_.end(), player);
    if (queued != destroyQueue_.end()) destroyQueue_.erase(queued);
    delete player;
}

void CMovieManager::DestroyMovieByName(const std::string& name) { Destroy(Find(name)); }

void CMovieManager::DestroyAllMovies() {
    // Taken out first: a player's destruction may ask the manager about the others.
    std::multimap<std::string, CMoviePlayer*> players;
    players.swap(live_);
    destroyQueue_.clear();
    // There is no DoStop() call first, so the destructor's DoStop(false) does the stopping and the
    // game is not notified.
    for (auto& entry : players) delete entry.second;
}

bool CMovieManager::StopAllMovies() {
    bool stopped = false;
    for (auto& entry : live_) {
        CMoviePlayer* player = entry.second;
        // Players that never started or have already given their stop notice are left alone and do
        // not count towards the result.
        if (!player->started || player->stopNotified) continue;
        player->DoStop();
        stopped = true;
    }
    return stopped;
}

void CMovieManager::ScheduleDestroy(CMoviePlayer* player) {
    if (player) destroyQueue_.push_back(player);
}

void CMovieManager::DestroyQueuedMovies() {
    while (!destroyQueue_.empty()) {
        // The entry is popped before Destroy, which edits the same queue. The loop tests the queue
        // afresh each time, so players scheduled during a destruction go in the same pass.
        CMoviePlayer* player = destroyQueue_.front();
        destroyQueue_.pop_front();
        Destroy(player);
    }
}

CMoviePlayer* CMovieManager::StepSelectedMovie(int step) {
    std::vector<CMoviePlayer*> players = LivePlayers();
    // `selected_` may point to a player already deleted, so it is only compared, never followed.
    // When it is not found, the index falls back to 0.
    const auto found = std::find(players.begin(), players.end(), selected_);
    int index = found == players.end() ? 0 : static_cast<int>(found - players.begin());
    CMoviePlayer** entry = CycleMovieIndex(players, index, step);
    // `entry` points into the local vector, so the player pointer is copied out before the vector
    // goes.
    return selected_ = entry ? *entry : nullptr;
}

std::vector<std::string> CMovieManager::LiveNames() const {
    std::vector<std::string> names;
    for (const auto& entry : live_) names.push_back(entry.first);
    return names;
}

bool CMovieManager::OtherCutScenePlaying(const CMoviePlayer* self) const {
    for (const auto& entry : live_) {
        const CMoviePlayer* p = entry.second;
        // Neither `started` nor `finished` is looked at: a player counts from its creation until
        // it leaves `live_`.
        if (p != self && p->record && p->record->cut_scene && !p->record->continue_music) return true;
    }
    return false;
}

IMoviePlayer* CMovieManager::CreateMovie(const std::string& name) { return Create(name); }

// Only live players are looked at: a pointer that is not one is never dereferenced.
CMoviePlayer* CMovieManager::LiveOf(const IMoviePlayer* player) const {
    for (const auto& entry : live_)
        if (static_cast<const IMoviePlayer*>(entry.second) == player) return entry.second;
    return nullptr;
}

// An unknown pointer becomes null in LiveOf, and Destroy ignores null.
void CMovieManager::DestroyMovie(IMoviePlayer* player) { Destroy(LiveOf(player)); }

void CMovieManager::ReleaseLater(IMoviePlayer* player) { ScheduleDestroy(LiveOf(player)); }

IMoviePlayer* CMovieManager::FindMovie(const std::string& name) { return Find(name); }

void CMovieManager::ClearPlayedMovies() { PlayedMovieNames().clear(); }

// The `::` picks the free function; without it the member would call itself.
bool CMovieManager::IsMoviePlayed(const std::string& name) { return ::IsMoviePlayed(name); }

CMovieManager& GetMovieManager() {
    static CMovieManager manager;
    return manager;
}

// One set for the whole program, shared by all players whichever manager made them.
std::set<std::string>& PlayedMovieNames() {
    static std::set<std::string> names;
    return names;
}

bool IsMoviePlayed(const std::string& name) { return PlayedMovieNames().count(name) > 0; }

std::vector<CMoviePlayer*> CMovieManager::LivePlayers() const {
    std::vector<CMoviePlayer*> players;
    players.reserve(live_.size());
    for (const auto& [name, player] : live_) players.push_back(player);
    return players;
}

// `playing` is the switch SetEnabled turns and is true from construction. A player that is
// disabled or finished blocks nothing.
bool CMovieManager::LiveMovieBlocksScreen() const {
    for (const auto& [name, player] : live_)
        if (player && player->playing && !player->finished && (player->blockScene || player->blockExit)) return true;
    return false;
}
