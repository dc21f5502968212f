// The base of the first mini-game family (game type 300 plays one from its data alone): the game's
// world objects carry its actions, and a "Behavior" element frames the subclass's own rules:
// conditions that keep the game playable (it ends on the frame one of them leaves its range, moving
// its final object on and playing "finish_mini"), the objects the rules work on, copies to spawn
// and four lists of parameter groups. Around the rules it runs the first step (start snapshot,
// start states, spawns, initialisation), the skip, the reset to the start snapshot and the
// exchange of its texts with the saved game record.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "game/minigames/ObjectActionGame.h"

class CXDialog;
struct GameStateRecord;
struct TGame;

class PuzzleBase : public CObjectActionGame {
public:
    PuzzleBase();
    ~PuzzleBase() override;

    // ---- the game base's slots, in the order the flow calls them ----
    bool Init() override;
    bool LoadBehavior() override;
    void ApplyStartStates() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void StepGame(float dt) override;
    void Render() override;
    bool SetDescriptionFields(GameStateRecord& record) override;
    bool Skip() override;
    void Reset() override;
    bool IsMiniGame() override { return AreConditionsMet(); }
    bool IsPuzzleActive() override { return AreConditionsMet(); }
    // The flow's in-place reload drops the game's objects: the references are made again.
    bool ReloadDescription() override;

    // ---- the family's own operations, in this order; the game classes override them ----
    // The game's state as a "Serialize" text; none keeps text 4 of the record as it was.
    virtual std::optional<std::string> SaveState() { return std::nullopt; }
    // State that must exist before the first step (most games check that the text parses).
    virtual bool LoadState(const std::string& text) { return false; }
    // Restores the game from the text after InitGame has built it.
    virtual bool RestoreState(const std::string& text) { return false; }
    // The game's own rules, each frame without a modal dialog; it ends the game by moving a
    // condition object out of its range.
    virtual void UpdateGame(float dt) {}
    // First of the skip: the game's own effects stop.
    virtual void OnSkip() {}
    // Rebuilds the object map and every resolved reference; overrides call this one.
    virtual void ResolveObjects();
    // Builds the game: parameter groups from "params" to "params4", objects by FindObject.
    virtual void InitGame() {}
    // True makes LoadBehavior run one Update with dt 0.
    virtual bool UpdateAfterBehavior() { return false; }
    // Last of a reset (most games call InitGame).
    virtual void InitGameAgain() {}
    virtual void OnReset() {}
    virtual void OnBeforeReset() {}
    virtual void OnObjectsResolved() {}
    virtual void OnStartSnapshot() {}

    // ---- behaviour data and set-up ----
    // Reads the record from the element `element` (the first element for null) of an XML file of
    // the game folder: the plain file, else the packs. False, with a log line, on any failure.
    static bool ReadBehavior(GameDefBehavior& record, const char* path, const char* element);
    // The puzzle object of that name (exact); null when none.
    CWorldObject* FindObject(const std::string& name) const;
    // Every condition with an object holds (min_state <= state <= max_state).
    bool AreConditionsMet() const;
    // 1 while the conditions hold; else 2 for an object above its range, 0 below (the last
    // condition out of range decides).
    int GetProgressState() const;
    // Raises every condition object to its bound (max_state with toMax, else min_state): in one
    // SetState, or one state at a time through the states' entry actions. Nothing is lowered.
    void AdvanceConditionStates(bool setDirectly, bool toMax);
    // Makes the copies of the spawn entries at their templates' places (at most kMaxSpawnCount
    // per entry).
    void SpawnObjects();
    // The game's objects of each spawn entry's name, by entry index (an existing key stays).
    void CollectSpawnGroups(std::map<int, std::vector<CWorldObject*>>& out);

    // ---- run, help buttons, snapshots ----
    // The flow hands a linked game's scene over: a fresh start snapshot, then InitGame and
    // RestoreState.
    void TakeStartSnapshot();
    // "SkipMiniWindowBtn" shows and works while the conditions hold, the hint button after.
    void UpdateHelpButtons();
    // A game with a lose dialog shows it; otherwise it starts again (InitGameAgain).
    void ShowLoseDialogOrRestart();
    const std::string& GetSceneText() const { return startSnapshot; }
    // Reset runs at the start of the next Update.
    void RequestReset() { resetRequest |= 1; }

    static constexpr int kMaxSpawnCount = 1000;

    // ---- read from the behaviour file ----
    GameDefBehavior behavior;

    // ---- run-time state ----
    // Not owned; valid while the registry holds the game's objects (cleared when it drops them).
    std::map<std::string, CWorldObject*> objectMap;
    std::vector<CWorldObject*> conditionObjects;  // one per condition, null while unresolved
    CWorldObject* finalObject = nullptr;
    std::string startSnapshot;   // the scene when the game first started: what a reset returns to
    std::string startStateText;  // the game's own state text at that moment
    std::string savedStateText;  // the state text restored from the saved game, for the first step
    bool started = false;        // InitGame and RestoreState ran since the game was made or ended
    int resetRequest = 0;        // bit 0: RequestReset
    bool stepped = false;        // StepGame ran at least once
    // A skip answered true: once the game has ended, its end passes whatever state its objects
    // stand in (a skip moves only the final object on), so the flow closes it.
    bool skipAnswered = false;
    CXDialog* loseDialog = nullptr;  // the game's lose dialog, when its class keeps one

private:
    // The snapshot of a filled record: text 3, then text 1, then text 7, the last not empty.
    void TakeSnapshotTexts(const GameStateRecord& record);
    // Drops the object map and the resolved references (the registry dropped the objects).
    void ForgetObjects();
    // The condition's object, null when unresolved.
    CWorldObject* ConditionObject(size_t index) const;
};

// Judges a first-family game that is not running by its saved scenes: false without a record or a
// "path_behavior", when its scenes or its behaviour cannot be read, or when a saved object that a
// condition names stands outside that condition's range.
bool AreSavedBehaviorConditionsMet(const TGame* game);
