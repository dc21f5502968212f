// The game mode of a playable location: the scene whose world objects the player hovers, presses,
// drags and collects. Each frame it picks the object under the pointer, turns a press into a found
// object with score and combo (or hands it to the object-action dispatch), runs the timed and
// scripted objects and the win delay, and draws the hint markers and the location's interface.
// It is also the base of every mini-game class, so its operations form the table all games share.
// Data keys of CFindObject:
//   the location's game record (`<game>` in the location's main.xml):
//     "path": file name of the game's scene file (root "Scene"); required: it places the location's world
//     objects (their descriptions and states' actions: docs/making-a-game.md).
//     "level_time": whole number, seconds; default 0 (no limit). The time limit, counted down in the
//     interface control named by "level_time_text_ctrl".
//   the game record's "game_params" (entries "key:value"; a value ends at a further ":"):
//     "finds": list "type#count|type#count" of the objects to find; default none. An entry ending in "*" is
//     optional; an entry without "#" is left out.
//     "find_count": whole number; default 0. How many finds the list shows at once.
//     "finds_last_state": list "type|type"; default none. Types that count as found only in their last state.
//     "remove_find_object_from_list": text; default empty. Not empty: a listed type with no object is kept
//     on the list (the game's "remove_findobject_list" would drop it).
//     "alternative_font_in_state": whole number; default 2. A find shows its "alternative_font" until its
//     object stands within this many states of its last.
//     "click_score": whole number; default 0. Points of a find, times the combo.
//     "time_per_click": whole number, seconds; default 0. How long the combo lasts after a find.
//     "take_away_time_false_clicks": whole number, seconds; default 0. The penalty of a wrong click.
//     "money": whole number; default 0. The money the game holds.
//     "promts": list "kind%dialog#key|..."; default none. Prompt dialogs shown once: kind "time" (key: after
//     that many seconds), "find" (key: a type found) or "count" (key: that many found).
//     "achievements": list "kind$achievement#key%value|..."; default none. Achievements awarded at the end:
//     kind "end", "find", "attentiveness", "false_clicks", "finds_all" or "speed".
//     "block_render_back": whole number; default 0. Not 0: the background is not drawn.
//     "inventory": text; default as it stands. "on" shows the toolbar while the game runs, "off" hides it.
//     "block_drag": text; default off. "on": nothing is dragged out of the inventory panel.
//     "trans_area_ignore_inventory": text; default empty. Not empty: transition areas ignore the inventory.
//     "pause_sounds": list "a;b"; default none. Sounds paused while the game runs.
//     "set_invisible": list "a|b" of object description names; default none. Hidden at the start.
//     "level_time_text_ctrl": control name of the side menu; default none. Shows the time limit.
//     "active_scene_effect": scene effect name; default none. Active while the game runs.
//     "wrong_object_use_sound": sound name; default none. An item dropped on no target.
//     "enable_skip_minigame_btn": text; default empty. Not empty: the skip button is enabled.
//     "parent_minigame": text; default empty. Not empty: a mini-game with a parent mini-game.
//     "cheat_active": list "a|b" of control names; default none. The developer's key * shows them.
//     "list_game_pos_x", "list_game_pos_y": numbers, pixels; default the box's own. The find-list box's place.
//     "list_game_max_in_column": whole number; default the box's own. Its rows a column.
//     "list_game_width_step", "list_game_height_step": numbers, pixels; default the box's own. Its steps.
//     "disable_render_hint_arrow": text; default empty. Not empty, on a mini-game: no hint arrow to it.
//   Worked example: demo/generator/garden.cpp; tests/minigames/harness/fixtures/FrameworkFixtures.cpp
#pragma once
#include <cstddef>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/BaseGame.h"
#include "game/HintTarget.h"
#include "world/LocationGame.h"

class BaseObject;
class CAnimObject;
class Sprite;
class CBaseGui;
struct GlobalObjectUse;
struct SavedSceneObject;
struct TGlobalObject;
struct TStateHidingObjDesc;

// A place the hint points to: an arrow animation with the hint particle, shown while time is left.
struct HintMarker {
    float x = 0.0f;
    float y = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float timeLeft = 0.0f;  // seconds; the marker shows while above 0
    int frame = 0;
    bool shown = false;
    bool arrow = false;  // the hint arrow is drawn only when set
};

class CFindObject : public CBaseGame, public ILocationGame {
public:
    CFindObject();
    ~CFindObject() override;

    // ---- Base slots the location answers itself. ----
    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    void RenderNextLocationText() override;
    void RenderHintParticles() override;
    bool IsComplete() override;
    bool IsFinished() override;
    bool GetBoardFlag() override { return false; }
    bool LoadSceneFile(TGame* variantSet) override;
    bool IsDone() override { return IsComplete(); }
    void SetElapsed(int seconds) override;
    bool SetDescriptionFields(GameStateRecord& record) override;
    bool WriteStateText(GameStateRecord& record) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool HasSceneObjects() override { return true; }
    void SetFinished(bool value) override { finishedFlag = value; }
    bool IsCursorOverGui() override { return CBaseGame::IsCursorOverGui(); }
    void ReleaseRegistryObjects() override;
    std::string GetProgressText() override;
    void GetObjectNameList(std::vector<std::string>& out) override { out = debugLines; }
    void RefreshSceneItems() override;
    bool AcceptsInventoryDrop(int unused) override;
    float GetWinDelayElapsed() override { return winTime; }
    void FadeOutHintParticles(float duration) override;
    void CancelDrag() override;

    // ---- Slots the location adds to the table (the last fourteen of the 116). ----
    virtual void ClearHintMarkers(bool clear);
    virtual void RestoreToolbarPanels();
    virtual void OnSceneFileLoaded() {}
    virtual bool UsesFindList() { return true; }
    virtual void RecordFoundObject(CWorldObject* object);
    virtual void OnObjectHook(CWorldObject* object) {}
    virtual bool AnswerHook() { return true; }
    virtual std::string GetFirstObjectToFind();
    virtual void OnAllFound() {}
    virtual bool OnReplayExit() { return true; }
    virtual void RefreshToolbar(CWorldObject* object);
    virtual int ValueHook() { return 0; }
    virtual int GetMaxAlpha() { return 255; }
    virtual void ProcessObjectAction(CWorldObject* object, int kind) {}
    // The location's stage draws its scene life.
    bool IsSceneLifeDrawnByStage() override { return true; }
    // The hint points at the object (a search that shows hints its own way keeps it); the standard
    // hint markers are drawn when true; the alpha of the hint's look.
    virtual void SetHintObject(CWorldObject* object) {}
    virtual bool ShowsStandardHint() { return true; }
    virtual int GetHintAlpha() { return 255; }

    // ---- Steps of the frame update that the object-action dispatch, dragging and inventory use
    // fill in. True: the step consumed the press (the dispatch) or ended the frame (the others). ----
    virtual bool DispatchObject(CWorldObject* object, int kind);
    virtual bool ProcessDragFrame(bool press);
    virtual bool UseHeldInventoryItem(bool press);
    virtual void AddObjectToInventory(CWorldObject* object);
    virtual void ApplyGuiCommand(const std::string& control, const std::string& command,
                                 CWorldObject* object = nullptr);
    virtual void SendStateMessages(CWorldObject* object);
    virtual void TestIterateObjects();
    virtual void ApplyStateLists(CWorldObject* object);
    // The "Get_Object" dialog closed with a result; its picture "MainImage" was pressed.
    virtual void OnGetObjectClosed();
    virtual void OnGetObjectPicture();
    virtual void ApplyPendingActivations();
    virtual void ApplyPendingAccepts();

    // ---- The found-object step and the completion tests. ----
    bool ProcessFound(CWorldObject* object, bool force, bool quick);
    // Finds the first object of the scene still to be found for the player (a helper game's
    // award): the first shown and enabled object of this game, in registry order, that the found
    // step counts. False when none is left.
    bool FindNextObject();
    bool IsAllFound(bool checkObjects);
    bool HasObjectOfType(const std::string& typeName);
    bool HasOpenGames(std::vector<CWorldObject*>* list);
    // A collection part was found: the part is recorded, the dialog shows the part or the whole
    // collection, a completed collection adds its scores.
    void ShowGlobalObjectFound(const TGlobalObject* collection, const THidingObjectDesc* part);

    // ---- Lookups and restoring. ----
    CWorldObject* FindObjectByName(const std::string& name);
    bool HasPendingSwaps();
    // The scene's objects as the saved scene text places them; false for an empty, unreadable or
    // empty scene (logged), when the scene file is read instead.
    bool RestoreSceneFromText(const std::string& text);

    // ---- Hint markers and availability tests. ----
    HintMarker& AddHintMarker(float x, float y, bool arrow, bool clearOthers, float offsetX = 0.0f,
                              float offsetY = 0.0f);
    bool IsExitObject(CWorldObject* object);
    bool IsStateActionable(const TStateHidingObjDesc* state);
    bool HasGlobalHint(const TGame* game, bool flag);
    // Two inventory elements whose "inventory_combi" names the other start the panel's
    // combination hint for 3 seconds; false when no pair combines (or no profile, no panel).
    bool FindInventoryCombination();
    // The name of a held global object whose "start_game" StartGameByNumber takes; false for none.
    bool FindGameStarter(std::string& name);
    void ShowObjectText(CWorldObject* object, bool force);
    int ExitTargetGame(CWorldObject* object);
    // The scene hint flies from the target to the centre of "ButtonHint" ((-1, -1) without it),
    // and the hint counts as sent.
    void SendHintToButton(const engVector& target);
    // A five-state button look (normal, over, pressed, pressed-over, disabled; the last only when
    // given) on an animation object; its state index stays when still valid, and both of its
    // rectangles take the normal sprite's texture rectangle.
    static void MakeButtonStates(Sprite* normal, Sprite* over, Sprite* pressed, Sprite* pressedOver,
                                 Sprite* disabled, CAnimObject* object);

    // ---- The gates of the frame update. ----
    bool ClickGate(CWorldObject* object);
    bool TutorialGate(CWorldObject* object);

    // ---- What world objects ask of the location. ----
    void ProcessFound(CWorldObject* object, bool byPlayer, int quick, int unused) override;
    void ResetFoundFlags(bool all) override;
    void PlayDragPressEffects(CWorldObject* object) override;
    void ResetDragPress() override;
    void SetPlayerSwitchCountdown(float seconds) override { playerSwitchCountdown = seconds; }

    // The object under the pointer this frame, kept across frames, and the one before it.
    static CWorldObject*& HoveredObject();
    static CWorldObject*& PreviousHoveredObject();

    // ---- Data (in the order of the design). ----
    bool useFindList = false;
    CWorldObject* objectToPut = nullptr;
    CWorldObject* getObjectTarget = nullptr;
    int scrollToState = 0;
    float scrollToX = 0.0f;
    float scrollToY = 0.0f;
    float scrollToSpeed = 0.0f;
    int toolbarPanelState = -1;
    bool globalHintsOn = false;
    std::string actionText;
    std::set<std::string> actionSet;
    int clickEmitter = -1;
    int secondClickEmitter = -1;
    bool actionFlags[2] = {false, false};
    int dragEmitter = -1;
    std::vector<HintMarker> hintMarkers;
    int hintArrow = -1;
    int hintEmitter = -1;
    int actionInts[4] = {0, 0, 0, 0};
    bool hintObjectsHidden = false;
    float dragX = 0.0f;
    float dragY = 0.0f;
    bool dialogArmed = true;
    CWorldObject* dialogObject = nullptr;
    std::wstring wideText;
    bool finishedFlag = false;
    CWorldObject* draggedObject = nullptr;
    bool dragReturning = false;
    int cursor = 0;
    BaseObject* topOverlay = nullptr;
    bool complete = false;
    float grabOffsetX = 0.0f;
    float grabOffsetY = 0.0f;
    bool heldBeforeFound = false;
    bool heldBeforeClick = false;
    float comboWindow = 0.0f;
    float comboTimer = 0.0f;
    int clickScore = 0;
    int comboMultiplier = 1;
    int findCountThisGame = 0;
    void* actionPointer = nullptr;
    std::list<CWorldObject*> fadingObjects;
    float falseClickPenalty = 0.0f;
    std::map<CWorldObject*, int> emitterMap;
    float timeSinceFind = 0.0f;
    std::map<CWorldObject*, int> objectEmitters;
    int actionInt = 0;
    int blockingMovies = 0;
    CBaseGui* playerButtons[2] = {nullptr, nullptr};
    std::vector<std::string> debugLines;

    // Run-time values the frame update keeps beside the members above.
    std::string findsText;            // "finds", stored by Init for the find list
    float playerSwitchCountdown = 3.0f;
    int quickFinds = 0;               // finds within 20 s of the previous one
    int hintFinds = 0;                // finds made through a hint
    CWorldObject* processedObject = nullptr;  // chosen this frame for the dispatch
    int processedKind = -1;                   // its action type or auto-play kind
    CWorldObject* cheatPicked = nullptr;      // the cheat-mode picked object
    bool timerAdvanced = false;               // a timed object advanced this frame
    bool hintSent = false;                    // the hint flew to the hint button
    int exitLevel = -1;                       // the map level of the exit pressed (-1 none)
    std::vector<CWorldObject*> savedFoundObjects;  // flagged this frame by FlagSavedFoundObjects
    // The saved global object in an "AutoPlayGame" state: its description type and saved state.
    std::string autoPlayTargetType;
    int autoPlayTargetState = -1;
    // When set, the frame update appends the number of every step it reaches (tests and tools).
    std::vector<int>* stepLog = nullptr;

    // ---- object actions: the dispatch by action type and the operations every action shares ----
    // Carries out the object's action type; true when the press is used up.
    bool Dispatch(CWorldObject* object, int kind);
    void ActionForObjects(CWorldObject* object) override;
    void PutObjToInventory();
    void ApplyStateLists(const THidingObjectDesc* desc, int stateIndex);
    void StartSubGame(TSubGameDesc* subGame) override;
    // The current sub-location's game of that number starts as StartSubGame starts it (in the mini
    // window when this game's sub-game record says so); false, starting nothing, when the
    // sub-location has no such game.
    bool StartGameByNumber(int gameNumber) override;
    // Starts the current sub-location's game of that number as an additional game (an inventory
    // element that starts a game); nothing outside location play.
    void PlayGameByNumber(int gameNumber);
    bool ApplyObjectKey(int gameNumber) override;
    bool CheckSceneItems() override;
    void PlayToEnd();
    // Every world object of this game brought to its last state: the action types that need no
    // time move on at once (ActionForObjects, then IterateState), the others play automatically
    // through one location update of 0.01 s. Each object takes at most its number of states steps;
    // one that does not advance ends the run with one log line. False when the registry holds no
    // entry for the game.
    bool FinishAllObjects();
    // The pickup display of a global object in "Get_Object": true when the display took the item.
    bool OfferPickupDisplay(CWorldObject* object);
    void FinishPickupDisplay();
    // The display's item is put away: "Get_Object" closes, the pending global object flies to the
    // open case button its state names or goes into the inventory, and the object to put goes
    // into the inventory (a picture click, the dialog's close and a game switch do this).
    void PutAwayHeldObject() override;
    // Those steps; true when the item went to its case button.
    bool PutAwayPickupItem();
    // The most advances one object may make in one played-through run, per state it has, and the
    // most passes of a run; a run that reaches them logs the object and stops.
    static constexpr int kAdvancesPerState = 100;
    static constexpr int kMaxPasses = 1000;
    // Pieces of the dispatch: the extras words and "StartGame".
    void OpenExtraOf(CWorldObject* object, const TStateHidingObjDesc* state, int kind);
    void StartGameOf(CWorldObject* object, TStateHidingObjDesc* state);
    // The advance of one object toward its last state in a played-through run, within its cap;
    // false (with a log line naming the object) once the cap is reached.
    static bool AdvanceWithinCap(CWorldObject* object, int& advances);
    // The game number whose deferred requests this location applies: its own, or
    // "return_to_game_n" when no iterate request names its own.
    int DeferredGameKey(bool forIterate) const;

private:
    // Frame update pieces (FindObjectUpdate.cpp).
    bool UpdateWinDelay(float dt);
    void NoteStep(int step);
    // Steps 20 and 21 of the frame: the exit to a map level (true: the frame ends) and the saved
    // global objects.
    bool MapLevelExitStep(bool press);
    // The map level can be entered: not yet visited and completed on the map, or visited and not
    // completed.
    bool MapLevelEnterable(int level);
    void SavedGlobalObjectsStep();
    // The saved found objects: the found global objects of the saved location leave the scene (at
    // Init), and each frame this game's objects of a collected part's type are passed to the registry.
    void ApplySavedFoundObjects();
    void FlagSavedFoundObjects();
    void RebuildDebugLines();
    bool HoverStep(float px, float py, bool held, bool press);
    void ApplyBlockers(float px, float py, bool held, bool& press);
    void CheatDisplay(bool press);
    void PressRecords(bool press);
    void AutoPlayObjects();
    void TimedObjects(float dt);
    void ScriptedObjects();
    void RunDispatch(bool press, bool pressCancelled);
    bool OpenMiniWindowExit(bool press);
    bool ProcessExitPress(bool press);
    void HoverCursor();
    void FoundStep(bool press);
    void EndOfFrame(float dt, bool held);
    bool IsOwnedObjectsWalkAllowed();
    void StartFindOpenEmitters();
    // Names once each find-list entry that is neither the name nor the type of an object the
    // location describes: it could never be found.
    void ReportFindsWithoutObjects() const;
    void RegisterListeners();
    void ActivateSavedEffects();
    static void OnSceneHintEnded(uintptr_t sender, uintptr_t data);
    static void OnMovieStarted(uintptr_t sender, uintptr_t data);
    static void OnMovieEnded(uintptr_t sender, uintptr_t data);
    static void OnPlayerSwitch(uintptr_t sender, uintptr_t data);
    static void OnGetObjectClosedMessage(uintptr_t sender, uintptr_t data);
    static void OnGetObjectPictureMessage(uintptr_t sender, uintptr_t data);
    void RegisterGetObjectListeners();
    void CountBlockingMovie(int delta);

    CWorldObject* hovered = nullptr;  // this frame's hovered object
    engVector framePointer;           // the pointer of this frame
    bool pressConsumed = false;
    bool pressCancelled = false;

public:
    // ---- Dragging and inventory use (Drag.cpp, DragInventory.cpp). ----
    // Starts dragging the object, or ends the drag for null.
    void StartDrag(CWorldObject* object);
    // The press on an "ActiveDrag" object (the object-action dispatch calls it): the grab offset is
    // the pointer less the object's screen position (0 when "mode_param3" reads 1), then the drag
    // starts.
    void BeginDragOnPress(CWorldObject* object);
    void RenderAfterGui(int unused) override;
    // The objects of this game the held item's icon lies over, highest layer first; false when none.
    bool FindItemTargets(std::vector<CWorldObject*>& out, bool force);
    // Marks the held item's element for removal when no later state here needs it.
    void RemoveUsedItem(CWorldObject* object, const std::string& item);
    // The element panel's take notification: the taken item combines with the element under the
    // pointer.
    bool TestInventoryCombination();
    // Listens to the element panel's take notification (GUI message 24) for the combination.
    void RegisterInventoryCombination();
    // Whether the last drop reached a target, and the frame time the inventory use counts with.
    bool lastDropDone = false;
    float lastFrameDt = 0.0f;
    // The drag picture placed at `at` meets the target's active sprite (tolerance 20).
    virtual bool DragPictureOverlaps(Sprite* picture, const engVector& at, CWorldObject* target);

    // ---- The hint system: the target search, the press, availability, hints across games and
    // the effects step (HintSearch.cpp, HintUse.cpp, HintRoutes.cpp, FindObjectEffects.cpp). ----
    virtual HintTarget FindHintTarget(bool wantSecond, int gameNumber);
    void UpdateHint(HintSearchResult* result) override;
    virtual bool HasHintInGame(int gameNumber);
    bool IsHintAvailable();
    // The hint particle aims again at the target of the last press (searched anew without one),
    // so that a changed hint offset shows at once (developer tools).
    void RefreshHintTarget();
    bool HasHintInOtherGame(int gameNumber);
    void GetGameLinks(int gameNumber, std::set<int>& out);
    int FindNearestHintGame(const std::set<int>& games, std::set<int>& visited);
    int FindMapPathStep(int from, int to, std::set<int>* walked);
    CWorldObject* FindHintRoute(bool& flag);
    void UpdateEffects(float dt) override;
    void UpdateSwitchPlayerHint(float dt);
    // The helpers the search shares with the tests of other games.
    CWorldObject* RevealerOf(CWorldObject* object);
    // Appends the places in this game where an inventory item can be used now (kind 2: the visible
    // object; kind 1: the visible object that reveals a hidden one).
    void CollectInventoryHints(std::vector<GlobalObjectUse>& list);
    bool CanHintObject(CWorldObject* object);
    bool IsHintWorthyState(const TStateHidingObjDesc* state);
    bool HasDragTargetInState(const TStateHidingObjDesc* state);
    bool FindInventoryHintItem(std::string& name);
    void AddHintArrow(const engVector& position, float angle, const engVector& particleOffset, bool deactivateOthers);

    std::string hintItemName;       // the item the hint asks the player to use
    bool hintAtTiegel = false;      // the hint points at the crucible button
    bool hintAtCaseButton = false;  // the hint points at the lit case button first
    HintTarget hintTarget;          // the answer of the last press, kept until the next
    std::vector<HintArrow> hintArrows;
    int hintArrowEmitter = -1;
    bool hintArrowShown = false;
    float hintArrowLife = 0.0f;
    bool hintBusy = false;
    bool hintShowParticles = false;
    int playerHintEmitter = -1;
    int switchPlayerEmitter = -1;
    float switchPlayerTime = 3.0f;
    float hintTime = 0.0f;
    int hintParticleState = 0;
    float overlayFade = 0.0f;
    bool overlayFadeOn = false;
    // Games asked during one outermost question or one press, with their answer (-1 while the
    // question runs): a game asked again in its own question answers false, and the recursion
    // between games ends.
    std::map<int, int> hintGamesAsked;
    int hintQuestionDepth = 0;
    // The games of the current press already asked (valid during a press).
    bool hintStoreValid = false;

private:
    // Pieces of the search and the press (HintSearch.cpp, HintUse.cpp).
    CWorldObject* SearchFindList(HintTarget& out, bool wantSecond, CWorldObject*& fallback);
    CWorldObject* SearchMiniWindowGames(HintTarget& out, std::vector<CWorldObject*>& objects,
                                        std::vector<TSubGameDesc>& subGames,
                                        std::map<int, CWorldObject*>& proxyOfGame, CWorldObject*& fallback);
    // atOnce (when given) tells whether a scene object gives a hint that needs no visible opener.
    // liveStates: the objects of game n, while it runs, give their own states.
    bool SceneObjectsHaveHint(int gameNumber, const std::map<std::string, int>& guiItems, bool lastStateCounts,
                              const std::vector<std::vector<SavedSceneObject>>* read = nullptr, bool* atOnce = nullptr,
                              bool liveStates = false);
    void AimSecondParticle(const engVector& target, int phase);
    void OpenInventoryForHint();
    bool HintPressEarlyEnds(int secondPhase);
    void HintPressNothingFound();
    // Drag pieces (Drag.cpp).
    bool DragPointOverObject(CWorldObject* object, const engVector& point);
    void RenderHintArrows();
    bool DropDraggedObject();
    void HoverWhileDragging();
    bool InventoryUseOn(CWorldObject* object, const std::string& item, float dt);
};

// Makes type 0 of the game factory (and every type whose class is CFindObject) a playable location.
void RegisterFindObjectGame();

// Reads a "Scene" text and gives its objects to the game as a saved scene places them (a scene that
// names no object is read too). A text that does not read is written with the time and "bad data:"
// to "fields_bug.log" of the current folder, an empty text is not; false then.
bool ApplySceneFields(const std::string& text, CBaseGame* game);
// Appends one line (the time of day, " : , " and the text) to "fields_bug.log" of the current folder
// (the game folder while the program runs), the file opened anew for it; a line that cannot be
// written is skipped. A limit cuts the line to limit - 1 bytes, 0 keeps it whole.
void AppendFieldsBugLine(const std::string& text, size_t limit = 0);
