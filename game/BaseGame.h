// The root of every game mode (the playable location and every mini-game): its parameters and
// timers, the find list, the render passes with the window frame and scene life, the interface
// hit tests, deferred object actions, prompts and achievement triggers, and the table of virtual
// operations through which the control centre drives a running game.
#pragma once
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/RefCounter.h"
#include "data/CommonRecords.h"
#include "engine/media/ExpandingSprite.h"
#include "engine/util/engVector.h"
#include "player/RunningGame.h"
#include "world/CurveFly.h"

class CBaseGui;
class CBaseListBox;
class CFindObject;
class CFlyingObject;
class CParticleHint;
class CWorldObject;
class IMoviePlayer;
class ResourceManager;
class Sprite;
struct CommonSceneLife;
struct GameStateRecord;
struct HintSearchResult;
struct TGame;
struct THidingObjectDesc;
struct TParam;
struct TPlayerBlockDesc;
struct TSubGameDesc;
struct TSubGameBlock;
struct GameEntry;

// An entry of a find list: an object type and how many of it.
struct FindListEntry {
    std::string name;
    int count = 0;

    bool operator==(const FindListEntry&) const = default;
};

// A movie or an emitter of a game's scene life, drawn at the game's position and scale.
struct SceneLifeItem {
    float x = 0.0f;
    float y = 0.0f;
    float scale = 1.0f;
    IMoviePlayer* movie = nullptr;  // owned through the movie service
    int emitter = -1;
};

// Trigger kinds of the prompt and achievement tables (their position in the name lists).
enum PromptKind { kPromptTime = 0, kPromptFind = 1, kPromptCount = 2 };
enum AchievementKind {
    kAchievementEnd = 0,
    kAchievementFind = 1,
    kAchievementAttentiveness = 2,
    kAchievementFalseClicks = 3,
    kAchievementFindsAll = 4,
    kAchievementSpeed = 5,
};

// True for the hidden-object game types, or a sub-game; never for the location's own game.
bool IsHiddenObjectGame(const TGame* description);

class CBaseGame : public IRunningGame {
public:
    CBaseGame();
    CBaseGame(const CBaseGame&) = delete;
    CBaseGame& operator=(const CBaseGame&) = delete;

    // ---- The operation table, in slot order (slot 0 is the destructor). ----
    ~CBaseGame() override;
    virtual void ReleaseEffects() {}
    virtual bool Init();
    virtual bool LoadBehavior() { return true; }
    virtual bool IsMatch3Board() { return false; }
    virtual bool Reinit() { return true; }
    virtual void Update(float dt);
    virtual void UpdateEffects(float dt);
    virtual void ApplyStartStates() {}
    virtual void UpdateMiniWindow(float dt) {}
    virtual void RenderGuiLayerRange(int from, int to);
    virtual void Render();
    virtual void RenderGuiLayer(bool flag);
    virtual void RenderFrame(bool forced);
    virtual void RenderWindow() {}
    virtual void RenderTopLayer() {}
    virtual void RenderInterface() {}
    virtual void RenderBackground();
    virtual void RenderAlternateBack();
    virtual void RenderNextLocationText() {}
    virtual void RenderHintParticles() {}
    virtual bool IsComplete() = 0;
    virtual bool IsActionsComplete() { return true; }
    virtual bool IsFinished() = 0;
    virtual bool GetBoardFlag() = 0;
    virtual bool LoadSceneFile(TGame* description) = 0;
    virtual bool LoadDescriptionMode1(TGame* description) { return false; }
    virtual void RenderExitArrow();
    virtual bool HandleMouseButtons() { return false; }
    virtual void SetExitHover(bool off);
    virtual bool FindItemForObject(const THidingObjectDesc* description, int& out) { return false; }
    virtual void RenderCursorItem() {}
    // The sprite a mini-game draws over its field and where (the "back_image"); false when none.
    virtual bool GetFieldObject(Sprite*& sprite, engVector& position) { return false; }
    // The first of the description's "Backgrounds"; "" without one.
    virtual std::string GetFirstBackgroundName();
    virtual bool IsDone() { return false; }
    virtual bool LoadDescriptionMode0(TGame* description) { return false; }
    virtual void GetBoardObject() {}
    virtual bool Skip() { return true; }
    virtual void RotateField(int direction) {}
    virtual void SetParams(const std::vector<std::string>& params) { parameters = params; }
    virtual int GetRemainingTime();
    virtual void SetElapsed(int seconds) {}
    virtual void UpdateSkipButton();
    bool SetDescriptionFields(GameStateRecord& record) override = 0;
    bool SaveIfAllowed(GameStateRecord& record) override { return false; }
    virtual bool WriteStateText(GameStateRecord& record) { return true; }
    virtual bool ApplyDescriptionFields(GameStateRecord& record, bool flag) = 0;
    virtual bool LoadIfAllowed(GameStateRecord& record, bool flag) { return false; }
    virtual bool HasSceneObjects() { return false; }
    virtual CWorldObject* GetObjectAtPoint(float x, float y, CBaseGame* game, int flag);
    virtual CWorldObject* GetObjectAtPointAny(float x, float y, CBaseGame* game);
    virtual bool GetLayerFlag() { return false; }
    virtual void UpdateHint(HintSearchResult* result) {}
    virtual bool IsOnFindList(const THidingObjectDesc* description);
    virtual void SetFinished(bool finished) {}
    virtual bool IsCursorOverGui();
    virtual void ReleaseRegistryObjects() {}
    std::string GetProgressText() override { return ""; }
    virtual void SetDescription(TGame* game) { description = game; }
    virtual bool CanInteract() { return true; }
    virtual void SetClosed(bool closed) {}
    virtual bool IsMiniGame() { return false; }
    virtual bool IsSkipButtonEnabled();
    virtual bool HasParentMiniGame();
    virtual void CollectExtraObjects(std::vector<CWorldObject*>& list) {}
    // The game is told the number of the game that finished or that it comes back from (the
    // location runs that game's start-of-game object actions); true when it took the notice.
    virtual bool ApplyObjectKey(int gameNumber) { return true; }
    virtual void RefreshFindListBox();
    virtual void ActionForObjects(CWorldObject* object) {}
    virtual void Reserved1() {}  // no game overrides it
    virtual bool IsOpen() { return false; }
    virtual bool GetGameFlag() { return false; }
    virtual int GetInterfaceKind();
    virtual void Close() {}
    virtual void Reserved2() {}  // no game overrides it
    virtual void RenderAfterGui(int unused);
    virtual bool GetScrollCorrection(float& out) { return false; }
    virtual void GetObjectNameList(std::vector<std::string>& out) { out.clear(); }
    // The move-location button and a closing window: the location points at the exits to use.
    virtual void RefreshSceneItems() {}
    virtual bool CheckSceneItems() { return false; }
    virtual int CountDoneFinds();
    virtual bool TestCursorAction() { return false; }
    virtual bool AcceptsInventoryDrop(int unused) { return true; }
    virtual float GetWinDelayElapsed() { return 0.0f; }
    virtual bool StartGameByNumber(int number) { return false; }
    virtual void ResetPieces() {}
    virtual void Reset() {}
    virtual void FadeOutHintParticles(float duration);
    virtual void StartSubGame(TSubGameDesc* subGame) {}
    virtual void RemoveFromInventory(const std::string& name);
    virtual void CancelDrag() {}
    virtual void OnObjectPlaced(CWorldObject* object) {}
    virtual void CompleteFindList();
    // Asked once CompleteFindList has completed the game's finds at once; true when the game
    // answered it (the base does nothing).
    virtual bool OnFindListCompleted() { return false; }
    virtual int GetFindListSize() { return static_cast<int>(findItems.size()); }
    virtual void RefreshFindList();
    virtual bool HasObjectsNamed(const std::string& type);
    virtual bool AddFindListItem(const THidingObjectDesc* description, CBaseListBox* box, int count);
    virtual bool CountObjectsOfDescription(const THidingObjectDesc* description, int& count, CBaseGame* game);
    virtual int GetFoundCount(const THidingObjectDesc* description);
    virtual int GetListRows() { return listRows; }
    virtual void StepGame(float value) {}
    virtual void AnimatePieces() {}
    virtual void StopAnimations() {}

    // ---- Further queries of the control centre, after the table; neutral in the base. ----
    // True when the game gives the hint itself although its type is none of the hint types.
    virtual bool HandlesHintItself() { return false; }
    // True when a click at the current mouse position must not close the mini window.
    virtual bool KeepsOpenOnClick() { return false; }
    // The game's difficulty variant changed.
    virtual void OnDifficultyChanged() {}
    // The game's partner variant takes its place.
    virtual void OnSwappedOut() {}
    // False for a location; the mini-game families answer for themselves.
    virtual bool IsPuzzleActive() { return false; }

    // What the location play's frame asks of its main and additional games.
    // The game shows results before it ends ("game_results" plays, play state 7).
    virtual bool HasResults() { return false; }
    // The control centre marks the game complete (a forced or finished additional game).
    virtual void SetComplete(bool complete) {}
    // The developer's action on the main game (key K).
    virtual void CheatAction() {}
    // Drawn over the location interface each frame.
    virtual void RenderOverlay() {}
    // A forced completion: the location completes itself, a puzzle sets its solved flag.
    virtual void CompleteAll() {}
    // False when the location goes on to a global-map phase after this game.
    virtual bool IsLastGame() { return true; }
    // The game's cursor step of the interface layer: its exit sign applies the exit cursor.
    void UpdateCursor() { RenderExitArrow(); }
    // The exit sign: on (alpha 255, angle pi at the mouse) or off.
    void StartFade(bool off) { SetExitHover(off); }
    // Seconds since the game was solved.
    float GetWinTime() { return GetWinDelayElapsed(); }

    // ---- Location scene layer: drawn in the game layer. ----
    virtual void RenderGameLayer() {}

    // ---- What the progress writer asks of the running game. ----
    // The scene objects go into the record through the game's own text writer.
    bool StoreSceneObjects(GameStateRecord& record) override { return WriteStateText(record); }
    bool IsLocationGame() const override;
    int RecordValueB() const override { return recordValueB; }
    int RecordValueC() const override { return recordValueC; }
    bool RecordFlag() const override { return recordFlag; }
    const std::map<std::string, int>& NamedNumbers() const override { return namedNumbers; }
    const std::map<int, int>& RunningValuesA() const override { return chargesA; }
    const std::map<int, int>& RunningValuesB() const override { return chargesB; }

    // ---- Parameters, timers, identity. ----
    // The value of the first "key:value" entry whose key is `name`; "" when none.
    std::string GetParam(const char* name) const;
    std::string GetParam(const std::string& name) const { return GetParam(name.c_str()); }
    // Copies the group named exactly `name` into `out`; false when absent.
    static bool FindParamGroup(const std::vector<TParam>& groups, const char* name, TParam& out);
    int GetGameNumber() const;
    int GetElapsedSeconds() const { return static_cast<int>(totalElapsed); }
    bool IsHiddenObjectMode() const { return IsHiddenObjectGame(description); }
    void SetGameAlpha(float value);
    // The alpha override when not negative, else the alpha, as an integer.
    int GetGameAlpha() const { return static_cast<int>(EffectiveAlpha()); }
    float EffectiveAlpha() const { return alphaOverride >= 0.0f ? alphaOverride : alpha; }
    TGame* GetDescription() const { return description; }

    // ---- Find list. ----
    void SetFindList(const std::string& text);
    bool IsNameDone(const std::string& type) const;
    void PruneFinishedEntries();
    void ApplyListLayout();
    void RestoreListLayout();
    void SaveListDoneFlags(std::vector<bool>& out) const;
    void RestoreListDoneFlags(const std::vector<bool>& flags);
    // The configured count of a type (optional items first); `known` tells whether it is configured.
    int ConfiguredFindCount(const std::string& type, bool* known) const;
    // The type of the object found last; the list-box refresh clears it.
    static std::string foundTypeText;

    // ---- Window frame and render layers. ----
    void UpdateFrame();
    intrusive_ptr<ExpandingSprite> GetFrameSprite() const;
    void SetFrameSprite(int index, const std::string& name, ResourceManager* resources, float width,
                        float height, engVector offset, int z);
    void SetSceneLife(const std::vector<CommonSceneLife>& records);
    void ClearSceneLife();
    void UpdateSceneLife(float dt);
    void RenderSceneLife();
    void RenderSceneLifeTop();
    void RenderBlackout();
    void UpdatePulse(float dt);
    void RenderHintEmitters(int alpha);

    // ---- Interface hit tests. ----
    bool IsPointOverInterface(engVector point, bool exitTest);
    bool IsCursorOverInterface(bool exitTest);
    bool IsExitIgnoringInterface() const;
    static CBaseGui* GetInventoryButton();

    // ---- Deferred object actions (kept in the active saved game state). ----
    static void AddToNeedActivate(int game, const std::string& name);
    static void AddToNeedAccept(int game, const std::string& name);
    static void AddToNeedIterate(int nG, const std::string& srParam, int nSpec, bool isSkip, bool isProcessIterate);
    GameStateRecord* GetLocationGameRecord(bool create);

    // ---- Prompts and achievement triggers. ----
    void ReadPromptTable(const std::string& text);
    void ReadAchievementTable(const std::string& text);
    void OnPromptTime(float seconds);
    void OnPromptFind(const std::string& type);
    void OnPromptCount(int count);
    void ShowPrompt(const std::string& name);
    void CheckAchievements(int kind);

    // ---- Inventory hand-off and flights. ----
    CFlyingObject* FindFlyingObject(const std::string& name);
    // The flying objects arrive and are deleted; then the game's world objects still moving finish
    // their moves. The objects flying into the inventory fly on.
    void FinishAllFlights();
    // Every object flying into the inventory arrives (FinishProcessToInventory until none is left).
    void FinishInventoryFlights();
    // How the game deals with the inventory: 1 for type 14, 2 for types 43 and 157 (and for every
    // game while the current main game is of one of those), else 0.
    int GetInventoryMode() const;
    // Credits an arrived flight and deletes it; true when the inventory panel exists.
    bool FinishProcessToInventory(CSpriteEffect* flight);

    // ---- Data (the order of the game's design). ----
    CBaseGame* linkedGame = nullptr;  // owned; each of the two points at the other
    bool unusedFlag = true;
    bool frameShown = false;
    int unusedWord = -1;
    bool renderBack = true;
    CParticleHint* sceneHint = nullptr;  // owned
    CParticleHint* inventoryHint = nullptr;  // owned
    int hintEmitters[2] = {-1, -1};  // "Get_Hint" emitters, owned
    float scale = 1.0f;
    std::map<std::string, int> foundCounts;  // by object type
    int timeLimit = 0;
    int money = 0;
    int findListKind = -1;  // 3 and 4 show the remaining-objects counter
    float elapsed = 0.0f;
    float floatTimeLimit = 0.0f;
    float totalElapsed = 0.0f;
    std::vector<std::unique_ptr<CSpriteEffect>> inventoryFlights;  // curve flights and scale fades
    bool exitAreas = false;
    float alpha = 255.0f;
    float alphaOverride = -1.0f;
    int attentivenessCount = 0;
    int falseClickCount = 0;
    float skipLineWait = 0.0f;  // "wait_time_skip_line" of the game parameters
    TGame* description = nullptr;  // not owned
    float pulseValue = 1.0f;
    int pulsePhase = 0;
    std::vector<Sprite*> layerSprites;
    float x = 0.0f;
    float y = 0.0f;
    Sprite* backSprite = nullptr;
    float backAlphaOverride = -1.0f;
    Sprite* hitMask = nullptr;
    Sprite* backPicture = nullptr;
    Sprite* alternateBackPicture = nullptr;
    Sprite* alternateBackSprite = nullptr;
    std::vector<std::string> parameters;
    std::vector<FindListEntry> optionalFindItems;
    std::vector<FindListEntry> findItems;
    CBaseListBox* findListBox = nullptr;
    CBaseGui* remainingObjectsControl = nullptr;
    CBaseGui* levelTimeControl = nullptr;
    std::map<int, std::map<std::string, std::string>> promptTable;
    std::map<int, std::map<std::string, std::pair<std::string, std::string>>> achievementTable;
    std::vector<TPromt> promptDialogs;  // a prompt's name is its token
    int itemsShown = 0;
    CBaseGui* sideMenu = nullptr;  // "right_menu"
    std::vector<TSubGameDesc> subGames;
    int findCount = 100;
    int listRows = 20;
    std::vector<FindListEntry> toFindList;
    std::vector<std::string> pendingPrompts;
    int foundOfListed = 0;
    void* windowRecord = nullptr;  // the control centre's mini-window record
    int exitArrowAnimation = -1;
    bool exitHovered = false;
    float exitArrowAlpha = 0.0f;
    float pointerX = 0.0f;
    float pointerY = 0.0f;
    float exitArrowAngle = 0.0f;
    int exitEffect = -1;
    bool exitEffectRunning = false;
    std::list<CFlyingObject*> flyingObjects;  // owned
    intrusive_ptr<ExpandingSprite> frames[3];  // frame modes 1 (default), 0 and 2
    float frameOffsetX = 0.0f;
    float frameOffsetY = 0.0f;
    Sprite* blackoutSprite = nullptr;  // owned
    int frameMode = 0;
    std::vector<SceneLifeItem> moviesBelow;
    std::vector<SceneLifeItem> moviesAbove;
    std::vector<SceneLifeItem> emittersBelow;
    std::vector<SceneLifeItem> emittersAbove;
    std::string promptKeyPrefix;
    int promptKeyA = 0;
    int promptKeyB = 0;
    bool transAreaIgnoreInventory = false;

    // ---- Values the control centre keeps on its games. ----
    bool partnerFlag = false;
    bool noCloseByClick = false;
    int skipProcess = -1;
    float levelTime = 0.0f;
    std::wstring localDescription;
    engVector windowPosition;
    engVector windowOffset;
    Sprite* windowBack = nullptr;
    Sprite* windowMask = nullptr;
    Sprite* windowOver = nullptr;
    Sprite* windowBlur = nullptr;
    Sprite* miniGameBack = nullptr;
    engVector openPoint;
    float skipCharge = 0.0f;
    float skipChargeMax = 0.0f;
    std::map<int, int> chargesA;  // per-game charge maps, by game number
    std::map<int, int> chargesB;
    int nextGame = -1;
    int mapReturn = -1;
    bool passive = false;
    bool skipped = false;
    float winTime = 0.0f;
    int winPhase = 0;
    bool finished = false;
    bool keepsLocationInterface = false;
    std::map<std::string, int> namedNumbers;
    int recordValueB = 0;
    int recordValueC = 0;
    bool recordFlag = false;

    // ---- Values of an additional game kept for its mini window. ----
    TSubGameDesc* subGameDesc = nullptr;  // the sub-game entry that opened the game (not owned)
    bool subGameFlag = false;             // "sub_game" of its description
    Sprite* windowOverSpecial = nullptr;  // "back_over_mg_special_spt"
    float specialScaleProgress = 0.0f;
    int specialScalePhase = 0;            // 1 opening, 3 closing, 0 none
    // Bytes the game classes set and the mini window only reads: the game shows a field, it keeps
    // its window open once done, and its close state (3 asks for the window to close).
    bool fieldFlag = false;
    bool stayOpen = false;
    int closeState = 0;
    // The game's phase value: the toolbar offers the difficulty buttons while it is not 0.
    int phaseValue = 0;

    // A number in a parameter text: plain decimal, 0 when the text is no number, clamped to int.
    static int ParamNumber(const std::string& text);

protected:
    // The pieces of a text between separators (any of the characters), empty pieces dropped.
    static std::vector<std::string> SplitText(const std::string& text, const char* separators);
    // The top-level "toolbar_panel" of interface layout 2, else the one inside layout 2's
    // "right_menu"; with a child name, that child of it. Null when missing.
    static CBaseGui* FindToolbarControl(const char* childName);

private:
    ExpandingSprite* ChosenFrame() const;
    bool FrameHiddenByState(const ExpandingSprite& frame) const;
    bool CloseButtonReady(int* layer);
    void DrawCloseButton();
    void RenderLifeLists(std::vector<SceneLifeItem>& movies, std::vector<SceneLifeItem>& emitters);
    bool ControlContains(CBaseGui* control, engVector point);
    bool CursorOverWindow(engVector mouse);
    void TrimFindCounts();
    // Moves the first entry of the prompt kind whose key matches to the pending prompts.
    void TakePrompt(int kind, const std::function<bool(const std::string& key)>& matches);
    bool UsesAlternativeFont(const THidingObjectDesc* desc);
    void CreateHints();
    void LookUpInterface();
    void ApplyInventoryParam(bool entering);
    void PauseNamedSounds(bool pause);
    void MakeInvisibleByParam();
    void StepExitEffect(float dt);
    void StepFlights(float dt);
    void ReleaseAll();

public:
    // ---- What the control centre's start, play, messages and release ask of a game; neutral in
    // the base. ----
    // The restart splash's end.
    virtual void RestartBoard() {}
    // The game shows its inventory as a dialog.
    virtual bool UsesInventoryDialog() { return false; }
    // A game seen for the first time hands over to its default game.
    virtual void OnDefaultGameHandover() {}
    // The object the player holds goes back where it belongs.
    virtual void PutAwayHeldObject() {}
    // The current player block (name and values) while the game starts; null without one.
    virtual void SetPlayerBlock(const TPlayerBlockDesc* block) {}
    // The location is left while the game runs.
    virtual void OnLeaveLocation() {}
    // The location is released while this game is the open additional game.
    virtual void OnLocationRelease() {}
    // Deletions the game deferred run now.
    virtual void RunPendingDeletions() {}
    // Objects of the game are still flying into the inventory.
    bool HasFlightsToInventory() const { return !inventoryFlights.empty(); }
    // ---- the game's sprite list (drawn by its GameStage under the field) ----
    // Not owned; the storage goes with the game. Each sprite is drawn by the context's material at
    // (0, 0) without corner offsets, in list order, the length read again after each sprite.
    std::vector<Sprite*> spriteList;
    void RenderSpriteList(const CRenderContext& context);

    // ---- What the mini window's drawing asks of an additional game. ----
    // Chooses the back the base drawing shows: the window's back at the window's position.
    virtual void SelectBackground() {
        if (!windowBack) return;
        backSprite = windowBack;
        x = windowPosition.x;
        y = windowPosition.y;
    }
    // The game's stage draws the game's scene life (the hidden-object family, from the location on);
    // the mini window then draws that stage after the game and the scene life with it. False in the
    // base; a mini-game that draws its scene life itself answers false.
    virtual bool IsSceneLifeDrawnByStage() { return false; }
    // Drawn by the mini window while its render flag is set; neutral in the base.
    virtual void RenderMiniWindowHook() {}
    // ---- object actions: the inventory hand-off and flights, sub-games and object relations ----
    // Credits an item to the current player's list and starts its flight to the inventory panel;
    // non-zero when the item was credited or a flight started.
    static int AddToInventory(const std::string& name, CBaseGame* game, const engVector* start, int stateIndex,
                              bool useStateSprite, Sprite* sprite, int reserved, bool toSecondCount, bool add,
                              int reserved2);
    // A world object flies to the centre of an interface control; null when it has no sprite.
    static CSpriteEffect* FlyToControl(CBaseGui* control, CWorldObject* object, CBaseGame* game, float scale,
                                       bool useStateSprite);
    // An item flies to "main_palette"; null when nothing flies.
    static CSpriteEffect* FlyToPalette(const std::string& name, CBaseGame* game, const engVector* start,
                                       int stateIndex, bool useStateSprite, Sprite* sprite, float scale,
                                       bool toSecondCount, bool add, bool drawSprite);
    void UpdateInventoryFlights(float dt);
    // Every inventory flight dropped, uncredited panel elements and all.
    void ClearInventoryFlights();
    // The game a flight was started for (the flight may live in the main game's list).
    CBaseGame* FlightGame(const CSpriteEffect* flight) const;
    std::map<const CSpriteEffect*, CBaseGame*> flightGames;
    // The state texts a flight to a control draws, kept alive until the flight leaves the list.
    std::map<const CSpriteEffect*, std::vector<std::shared_ptr<CTextBlock>>> flightTexts;
    // The flying-object list.
    void AddFlyingObject(CFlyingObject* object);
    void RemoveFlyingObject(CFlyingObject* object);
    void UpdateFlyingObjects(float dt);
    bool HasFlyingObjects() const { return !flyingObjects.empty(); }
    void EndObjectMovies();
    // Sub-games and object relations.
    int GetSubGameOfObject(CWorldObject* object, TSubGameBlock** outBlock, TSubGameDesc** outRecord);
    // The game an inventory item of that name starts in the state: the first "inventory_link"
    // record of this game's sub-games, then of every game of the current location; -1 when none.
    int FindSubGameOfItem(const std::string& name, TSubGameBlock** outBlock, TSubGameDesc** outRecord, int state);
    int GetSubGameSubLocation(CWorldObject* object);
    // Every sub-location of the loaded location has its saved entry (numbers below 1000) and each
    // is completed; false without a current profile.
    bool IsLocationComplete();
    CSpriteEffect* FindInventoryFlight(const std::string& name);
    // A find item of that type exists.
    bool IsFindItem(const std::string& type) const;
    CWorldObject* FindWorldObjectByName(const std::string& name);
    bool CollectObjectsNamed(const std::string& name, std::vector<CWorldObject*>& out, bool clear);
    CWorldObject* FindSwapSource(CWorldObject* object);
    CWorldObject* FindVisibilitySource(CWorldObject* object);
    // Plays the objects of the entries through without the player; `location` (may be null) runs
    // the actions, its update and its iterate test between passes. `budget` counts the advances of
    // each object when a caller shares it over several runs.
    static void AutoPlayGame(const std::vector<GameEntry*>& entries, CFindObject* location,
                             std::map<CWorldObject*, int>* budget = nullptr);
    // The control centre hands the game the prompt dialogs it can show.
    void SetPromptRecords(const std::vector<TPromt>& records) { promptDialogs = records; }
    // The objects whose click starts a sub-game (set and cleared by GetSubGameOfObject).
    std::set<CWorldObject*> subGameObjects;
    // ---- restart of a running game in place (the control centre's RestartGame) ----
    // The two restart queries: whether the restart is announced, and whether as game event 19
    // (else 18).
    virtual bool AnnouncesRestart() { return false; }
    virtual bool AnnouncesRestartSolved() { return false; }
    // The integer the restart sets (1) before and after the reload; the game classes read it.
    virtual void SetRestartValue(int value) { restartValue = value; }
    int GetRestartValue() const { return restartValue; }
    int restartValue = 0;
    // The game's mode operation (0 before a reload).
    virtual void SetMode(int mode) {}
    // Reloads the game from its TGame record; the base lays its scene out again.
    virtual bool ReloadDescription() { return description && LoadSceneFile(description); }
    // The game's own additional game (one it opened itself), null when none.
    virtual CBaseGame* OwnAdditionalGame() { return nullptr; }

    // ---- what the game screen forwards to the main game (only the match-3 boards answer) ----
    // The game's drawing in the location scene's scene layer, inside the zoom (the location scene
    // calls it on its main game before the scene's front decor).
    virtual void RenderSceneLayer() {}
    // The board holds the mouse for itself while the inventory updates (the inventory then forgets
    // the button state); false for the base and the location.
    virtual bool TakesInventoryInput() { return false; }
    // The board snaps the scene scroll to its column width: true when it changed the point.
    virtual bool GetScrollSnap(engVector& point) { return false; }
    // The game's "game_desc_local" text (a copy).
    std::wstring GetDescLocal() const { return localDescription; }
};
