// The declared movies and their live players: the list file names one scene file per movie;
// players are created, found, stopped and destroyed by movie name. Callers inside a player's own
// update hand it to ScheduleDestroy, flushed once per frame.
#pragma once
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MovieRecords.h"

class CMoviePlayer;

class CMovieManager : public IMovieService {
public:
    static constexpr const char* kLooseListPath = "data/scripts/system/movies.xml";
    static constexpr const char* kListPath = "Data/Scripts/Objects/Tarvex_Movie/Declared.xml";

    CMovieManager() = default;
    ~CMovieManager() override;
    CMovieManager(const CMovieManager&) = delete;
    CMovieManager& operator=(const CMovieManager&) = delete;

    void LoadDeclaredMovies();
    bool LoadMovieList(const std::string& path);
    // Declares one movie from its scene record (tests and tools).
    void DeclareMovie(const std::string& name, const TTarvexMovie& record) {
        records_[name] = record;
        soundsChecked_.erase(name);
    }
    const TTarvexMovie* FindMovieRecord(const std::string& name) const;
    // A movie name the list does not declare is named once in the game log with the file that
    // names it (the current naming file); a declared movie whose own file failed was named then.
    void ReportUnknownMovie(const std::string& name) const;

    CMoviePlayer* Create(const std::string& name);
    CMoviePlayer* Find(const std::string& name) const;
    void Destroy(CMoviePlayer* player);
    void DestroyMovieByName(const std::string& name);
    void DestroyAllMovies();
    bool StopAllMovies();
    void ScheduleDestroy(CMoviePlayer* player);
    void DestroyQueuedMovies() override;
    void Update(float dt) { DestroyQueuedMovies(); }
    bool IsLive(const CMoviePlayer* player) const;
    std::vector<std::string> LiveNames() const;
    // A live player other than `self` that is a cut scene without "continue_music".
    bool OtherCutScenePlaying(const CMoviePlayer* self) const;

    // IMovieService
    IMoviePlayer* CreateMovie(const std::string& name) override;
    void DestroyMovie(IMoviePlayer* player) override;
    void ReleaseLater(IMoviePlayer* player) override;
    IMoviePlayer* FindMovie(const std::string& name) override;
    bool DeclaredMovieHidesFrame(const std::string& name) override;
    void ClearPlayedMovies() override;
    bool IsMoviePlayed(const std::string& name) override;

    // The developer tools' selected movie: moved by step among the live movies (wrapping around), then
    // answered; null when none is live. A selection that is no longer live starts again at the first.
    CMoviePlayer* StepSelectedMovie(int step);

    // The live players in name order (the location's movie queries walk them).
    std::vector<CMoviePlayer*> LivePlayers() const;
    // A live player that has started, has not finished and blocks the scene or the exit: world
    // objects are then neither drawn directly nor hit.
    bool LiveMovieBlocksScreen() const;

private:
    CMoviePlayer* LiveOf(const IMoviePlayer* player) const;

    void CheckMovieSounds(const std::string& name, const TTarvexMovie& record);

    std::vector<TMovieDesc> declared_;
    std::string listFile_ = kListPath;  // the list last read
    std::set<std::string> soundsChecked_;  // movies whose sounds were checked once
    std::map<std::string, TTarvexMovie> records_;
    std::multimap<std::string, CMoviePlayer*> live_;
    std::list<CMoviePlayer*> destroyQueue_;
    CMoviePlayer* selected_ = nullptr;  // developer selection, not owned
};

CMovieManager& GetMovieManager();

// The names of the movies played (a player adds its name each time it is reset after naming).
std::set<std::string>& PlayedMovieNames();
bool IsMoviePlayed(const std::string& name);
