// The base of the first mini-game family (game type 300 plays one from its data alone): the game's
// world objects carry its actions, and a "Behavior" element frames the subclass's own rules:
// conditions that keep the game playable (it ends on the frame one of them leaves its range, moving
// its final object on and playing "finish_mini"), the objects the rules work on, copies to spawn
// and four lists of parameter groups. Around the rules it runs the first step (start snapshot,
// start states, spawns, initialisation), the skip, the reset to the start snapshot and the
// exchange of its texts with the saved game record.
// Data keys of PuzzleBase:
//   the location's game record (`<game>` in the location's main.xml):
//     "path": file name of the game's scene file (root "Scene"); required: it places the world objects
//     the game plays with.
//     "path_behavior": file name of the behaviour file; default none (no conditions: the game never ends
//     by itself).
//   the behaviour file, element "Behavior":
//     "conditions": list of "condition" items (below); default none (the game never ends by itself).
//     "final_object": "object" (object name) and "state" (whole number, default 0); default none. When the
//     game ends or is skipped, that object, standing in that state, goes on to its next state.
//     "puzzle_objects": list of object names (items "name"); default none. The objects the game's rules
//     look up by name: an object that a game's groups name is found only when it is listed here.
//     "spawn_objects": list of "object" items; default none. Each gives "name" (object name) and "count"
//     (whole number, default 0): that many copies of the named object are made at its place.
//     "params", "params2", "params3", "params4": lists of "param" groups (below); default none. What a
//     game class finds in them is listed in its own header.
//   each "condition" of "conditions":
//     "object": object name of the game; required (a condition naming no object of the game is ignored).
//     "min_state": whole number, the lowest state of the range; default 0 ("min_satate" reads the same).
//     "max_state": whole number, the highest state of the range; default 0 ("max_satate" reads the same).
//     The game plays while every condition object stands within its range and ends on the frame one
//     leaves it; at the start every condition object below its "min_state" is raised to it.
//   each "param" group of the four lists:
//     "name": text; required: a game finds a group by its name (the first group of that name).
//     "value", "value2" ... "value7": texts; default empty.
//     "vec_val1" ... "vec_val5": x,y points (elements "x" and "y"); default 0,0.
//     "actions", "actions2", "actions3": lists of texts (items of any name); default none.
//     "points", "points2": lists of x,y points (items "point" with "x" and "y"); default none.
//     "params": nested groups of the same form; default none.
//   the location's sounds:
//     "finish_mini": sound name; default none (no sound). It plays when the game ends or is skipped.
//   Worked example: demo/generator/wooden_chest_game.cpp; tests/minigames/harness/fixtures/FrameworkFixtures.cpp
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
