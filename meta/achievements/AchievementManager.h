// The achievement tracker: descriptions from data give each achievement one of 23 condition kinds
// with its parameters; the tracker listens to the game events, keeps a play clock and statistics
// of hidden-object scenes and mini-games in the player's saved game, and awards an achievement
// when its condition holds. Games replayed from the extras or the achievements screen count for
// nothing: every statistic and check asks for replay mode first.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "player/SaveRecords.h"

class CBaseGui;
class TSaveLocation;

class CAchievementManager {
public:
    static constexpr const char* kOverrideFile = "data/scripts/extra/achievements_settings.xml";
    static constexpr const char* kDescriptionFile = "Data/Scripts/Game/Achievements/achievements_desc.xml";
    static constexpr int kHelperGameType = 65;
    static constexpr int kKindCount = 23;

    struct AchievementDesc {
        std::string name;  // the list name of the achievement it awards
        int kind = 0;
        std::vector<std::string> params;
    };
    struct MiniGameGroup {
        int group_id = 0;
        bool location = false;     // counts on the bonus-chapter twin (".extra") profile
        std::vector<int> members;  // game numbers
    };

    CAchievementManager();
    virtual ~CAchievementManager();
    CAchievementManager(const CAchievementManager&) = delete;
    CAchievementManager& operator=(const CAchievementManager&) = delete;

    // The loose override when it is on disk, else the packed file; then Subscribe.
    void LoadDescriptions();
    void LoadDescriptionFile(const std::string& path);
    // The kind of an upper-cased condition word; 0 when unknown.
    int KindFromName(const std::string& word) const;
    // Permanent listeners for game events 11, 12, 13, 14, 16, 17, 18, 20, 23, 26, 30, 33, 38.
    void Subscribe();
    // Every registration of the tracker goes at once (the program's stop).
    void DropListeners();
    void AdvanceClock(float dt) { clock += dt; }
    // False in replay mode; else whether a description of the kind exists.
    bool HasKind(int kind);
    // Awards every description of a kind 1-21 whose condition holds.
    void CheckKind(int kind);
    // A state's "add_resource" text, after its counters were added.
    void OnResourcesObtained(const std::string& list);
    void CheckAllAchievements() { CheckKind(11); }
    // The statistics record of a game, made when missing and the game counts; null without a
    // current profile or for a game that does not count.
    SceneStats* GetSceneStats(int n);
    MiniGameStats* GetMiniGameStats(int n);
    // The first group (file order) holding the game whose twin flag is the current profile's.
    bool FindGroupId(int n, int* id) const;

    // The game events.
    void OnSceneStarted();
    void OnSceneLeft();
    void OnSceneFinished();
    void OnObjectFound();
    void OnMissClick();
    void OnMiniGameStarted();
    void OnMiniGameSolved();
    void OnMiniGameClosed();
    void OnCountersSpent();
    void OnMovieFinished();
    void OnMainGameFinished();
    void OnCreditsClosed();
    void OnMapSceneChanged();

    // --- data ---
    std::map<std::string, int> kindByName;
    std::vector<AchievementDesc> descriptions;
    std::vector<MiniGameGroup> groups;
    // --- run-time state ---
    bool hintUsed = false;            // the hint button was pressed in the timed scene
    std::vector<float> findIntervals;  // seconds between finds in the scene (the first find adds 0)
    float clock = 0;                  // the play clock, seconds
    float lastFindTime = 0;
    std::vector<std::string> spentNames;
    std::string currentResource;
    bool sceneActive = false;   // a hidden-object scene is timed
    bool helperActive = false;  // the helper mini-game runs inside it

private:
    bool Check(const AchievementDesc& desc);
    bool CheckSceneKind(const AchievementDesc& desc, TSaveLocation& save);
    bool CheckMiniGameKind(const AchievementDesc& desc, TSaveLocation& save);
    bool CheckOtherKind(const AchievementDesc& desc, TSaveLocation& save);
    // The scene record of the running main game; null when there is none.
    SceneStats* MainSceneStats();
    bool GroupComplete(int groupId, const std::vector<int>& played) const;
    void TakeSceneTime(SceneStats& stats);
    void WatchHintButton();
    void ForgetHintButton();
    // Awards every description of the kind whose first parameter (when asked for) is the text;
    // true when there was one.
    bool AwardAllOfKind(int kind, const char* firstParam);

    // The kinds being checked: an award made by a check may come back to the same kind (an
    // all-achievements entry that can be won again would award itself without end).
    std::vector<int> checking_;
    CBaseGui* hintButton_ = nullptr;      // watched during a timed scene
    CBaseGui* miniGameInfo_ = nullptr;    // "MiniGameInfo" watched during a mini-game
    int miniGameInfoGame_ = -1;           // whose uses it counts
};

CAchievementManager& GetAchievementManager();
