// The location-play controller: one instance lives inside the location scene while a location is
// played. It owns what belongs to playing a location rather than to one game: which game runs as
// the main game and the display nodes that carry it, the phases around each game, the mini window
// of the additional games, the game screen's handlers and the hooks into saving. The program-wide
// values it shares with the rest of the flow are in flow/FlowGlobals.h.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/BlackBlender.h"
#include "core/RefCounter.h"
#include "data/InterfaceRecords.h"
#include "engine/util/engVector.h"
#include "flow/FlowGlobals.h"
#include "flow/HintAbility.h"
#include "flow/NotepadIndicator.h"
#include "scenes/DifficultyPresets.h"

class CBaseGame;
class CBaseGui;
class CCutSceneDialog;
class CToolbarPanel;
class BaseObject;
class CWorldObject;
class Font;
class GameStage;
class GameStageAfterGui;
class Sprite;
class Stage;
struct GameStateRecord;
struct HintSearchResult;
struct Msg;
struct THidingObjectDesc;
struct RenderTargetEntry;
struct TGame;
struct TSubGameBlock;
struct TSubGameDesc;

// A reference from a game to one of its world objects: the object's name and, once looked up,
// the object itself (owned by the registry and the display tree, not by the reference).
struct GameObjectRef {
    std::string name;
    CWorldObject* object = nullptr;
    // The state the reference stands for and the states it accepts (the activity tests).
    int state = 0;
    std::vector<int> states;
};
// A group of world-object references that belong to one game.
struct GameObjectGroup {
    std::vector<GameObjectRef> refs;
};

// The display pair of one additional game with the game it carries.
struct AddlyStageEntry {
    intrusive_ptr<GameStage> stage;
    intrusive_ptr<GameStageAfterGui> stageAfterGui;
    CBaseGame* game = nullptr;  // not owned
};

class CGameControlCenter : public CBlackBlender {
public:
    // The developer list of the location's games drawn by the interface layer.
    struct GameListOverlay {
        int state = 0;
        bool shown = false;
        bool dragging = false;
        std::vector<int> games;
        int firstVisible = 0;
    };
    // One back-music channel of the location.
    struct BackMusicEntry {
        std::string name;
        float pause = 0;
        int channel = -1;
        intrusive_ptr<ref_counter> handle;  // the sound channel once made (location back music)
    };
    // The hint button's state machine; its fields belong to the hint ability.
    struct HintRecord {
        int values[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        bool flag = false;
        float rate = 0.5f;
    };
    // Scroll and drag values of the per-frame update and the developer game list.
    struct ScrollRecord {
        float offset = 0, target = 0, speed = 0;
        bool dragging = false, moved = false;
        int dragStart = -1, dragItem = -1;
    };
    // A zoom request queued while a zoom object is recorded.
    struct ZoomRequest {
        int game = -1;
        CWorldObject* object = nullptr;
    };
    // An entry of the global-object search list.
    struct GlobalObjectFindEntry {
        std::string object, text, font;
        float x = 0, y = 0;
        int found = 0;
    };

    CGameControlCenter();
    ~CGameControlCenter() override;
    CGameControlCenter(const CGameControlCenter&) = delete;
    CGameControlCenter& operator=(const CGameControlCenter&) = delete;

    // --- Set-up, play and release ---
    bool Init();
    void Play(int subLocation, int game, bool restore, bool replay, bool keepOutgoing, bool firstVisit);
    void Release();
    void ReleaseGames();
    bool LoadCurrentLocation(const std::string& locationName);
    // A message for "ENGINE"; true when it was taken.
    bool ProcessMessage(const Msg& msg);

    // --- Object preparation ---
    // Queues `game` alone, or (null) every game a click on one of the main game's objects opens.
    void QueueGameObjects(TGame* game);
    // Prepares the objects of every queued game not yet prepared.
    void PrepareGameObjects();
    // The groups of a game, built from its saved scenes when missing; null when it has none.
    std::vector<GameObjectGroup>* FindOrBuildGroups(const TGame& game);

    // --- Games the flow deletes ---
    // Drops every reference the control centre holds to `game` (display nodes, additional
    // triple, finish request, outgoing game, the running-game values), then deletes it.
    void ForgetGame(CBaseGame* game);
    // The control centre's own references to `game`: its display nodes, the additional triple,
    // the finish request and the mini-window game (the running-game slots are the flow's).
    void DropGameReferences(CBaseGame* game);

    // --- Phases ---
    void StartPhases();
    void RunPhase();
    void AdvancePhase();
    void OnPhaseDone();
    void OnHelpDialog(CBaseGui* sender);
    void ResetMainGame();
    void BuildPhaseList(TGame* game);
    void PrunePhaseList();

    // --- Finishing and switching main games ---
    void BeginGameSwitch(bool immediate);
    void OnGameSwitchFaded();
    void FinishGame();
    void OnEndLevel(bool finished);
    void OnGlobalMapChosen();
    void OnGlobalMapClosed();
    void OnGlobalMapButton(CBaseGui* sender);
    void OnGlobalMapLocationChosen(CBaseGui* sender);
    void OnSubGameClick(bool flag);
    // The main game switches to another game of the sub-location at the next update, through the
    // flow's fade: a game that asks for it from inside its own update is not deleted under it.
    void RequestGameSwitch(int game);
    void OpenExitSplash();
    void StartReturnGame();
    void ReplayGame();
    void HandleExitClick();

    // --- Additional games and the mini window ---
    void PlayAddlyGame(int game, TSubGameDesc* desc, bool noCloseByClick, bool asPartner);
    void RenderMiniWindows();
    // Makes "MiniFrameRT", through which a fading or scaling window is drawn (at set-up).
    void MakeMiniFrameTarget();
    // Closes the top additional game; keepParent keeps a parent mini-game open, forceFinish hands
    // the result to the main game even when the game does not report completion.
    void CloseMiniWindow(bool keepParent, bool forceFinish);
    // Announces and closes the additional games above `game` (all of them for null); a game with a
    // partner is kept as the finish request of the next update instead.
    void FinishAdditionalGame(CBaseGame* game = nullptr);
    // Asks for the game's finish at the next update (FinishAdditionalGame with the game then).
    void RequestFinish(CBaseGame* game) { m_pFinishRequest = game; }
    void OnSkipMiniGame(CBaseGui* sender);
    void OnSkipButtonClick(CBaseGui* sender);
    void OnSwitchHelperGameButton(CBaseGui* sender);
    void OnCloseMiniWindowButton(CBaseGui* sender);
    void ApplyLocationItem(TSubGameDesc* desc);
    TSubGameDesc* ActivateSceneItem(int game, int subLocationIndex);
    void SetMiniWindowButtonSprites(TSubGameBlock* block);
    void LayoutMiniWindowFrame(CBaseGame* game);
    void ShowMiniWindowInterface(bool show);
    void PlaceSkipLoadingEffect();
    bool CanCloseMiniWindow(bool force = false);
    // A click outside the window closes it; null means the mini-window game.
    void CloseMiniWindowByClick(CBaseGame* game = nullptr);
    // Null means the current main game record.
    void DropMiniWindowGame(TGame* mainRecord = nullptr);
    bool IsGameInterruptible(CBaseGame* game);
    void RequestMiniWindowClose(bool force = false, bool noZoom = false);

    // --- Per-frame update and drawing ---
    void Update(float dt);
    // True while Update runs (a rerun inside it included); the tutorial's pass waits for its end.
    bool IsInsideUpdate() const { return m_bInsideUpdate; }
    void UpdateMovieZoom();
    void StartZoomObject();
    void OnFadeFinished();
    void RenderInterfaceLayer();
    void RenderGameFrames();
    void RenderMainGameStage();
    void StartNextLevelMove(bool atOnce);
    void DumpGameList();
    bool IsMouseOverGameExit(CBaseGame* game, bool showPopup);
    void RenderWithDefaultContext(BaseObject* object);
    void OnExitSplashClosed(CBaseGui* sender);
    void OnExitSplashConfirmed(CBaseGui* sender);

    // --- Display nodes ---
    intrusive_ptr<GameStage> GetGameStage(CBaseGame* game);
    intrusive_ptr<GameStageAfterGui> GetGameStageAfterGui(CBaseGame* game);
    // Called by a game's destructor: drops the additional triple of the game.
    void DropAddlyStages(CBaseGame* game);
    // Takes a world object off every game display node.
    void RemoveObjectFromStages(CWorldObject* object);

    // --- Hint button ---
    void RenderHintButtonOverlay(CBaseGui* button);
    // The location scene's answers: a main game runs and the hint clock has reached the charge
    // time; the main game has additional games running beside it.
    bool IsHintReady();
    bool HasParallelGames();
    void UseHint(HintSearchResult* result);
    void OnHintButton(CBaseGui* sender);
    void OnHintButtonDisabledHover(CBaseGui* sender);
    void OnSkipButtonDisabledHover(CBaseGui* sender);
    void StartSkipParticle();

    // --- Sounds, saving and dialog pauses ---
    void StartLocationBackMusic();
    void StopGameBackSounds();
    void UpdateGameBackSounds(float dt);
    void SaveGameProgress(int mode);
    void PlayGameFinishedSound();
    void PlayObjectFoundSound();
    void PauseForMenuDialog();
    void ResumeAfterMenuDialog();
    void StartSavedLoopSounds();
    void StopSavedLoopSounds();

    // --- Difficulty ---
    void ApplyDifficulty(int level);
    void OnDifficultyPreset(CBaseGui* sender, int level);
    void OnDifficultyOk(CBaseGui* sender);
    void OnChangeDifficultyButton(CBaseGui* sender);
    void OnCustomDifficultyButton(CBaseGui* sender);
    void OnCustomDifficultyAccepted(CBaseGui* sender);
    void OnMiniGameDifficultyButton(CBaseGui* sender);
    void ShowGameInfoDialog(CBaseGui* sender);
    void ShowGameInfo();
    bool SetMiniGameDifficulty(int level, bool startHidden);
    void RestoreMiniGameDifficulty(bool startHidden);
    void ShowMiniGameCornerButtons(bool show, bool difficultyAllowed);

    // --- Location flow services ---
    void AddInventoryAfterGame(TGame* game);
    void AdvanceToNextGame();
    void ApplyGameEndObjects(TGame* game);
    int CountGlobalObjectFound();
    void DrawGlobalObjectFindList();
    void FinishPendingFlights();
    void GiveStartInventory(TGame* game);
    // False only when the phase game is the last game of its sub-location and the main game is not
    // the location's last (a global-map phase follows it).
    bool IsLastGameCheck();
    std::string MakePhaseKey(int game, int phase);
    void RecordFinishedGameLinks(TGame* game);
    void RecordLocationVisit();
    void ResolveGameSprites(TGame* game);
    void SetSubLocationGameValue(int game, int value);
    void StoreGlobalObjectFindCounts();
    bool ReadGameStateRecord(int game, GameStateRecord& record);
    void PruneLocationItems();
    void StartLocationMusic();
    // Running-game snapshots and restart.
    void StoreRunningGameTexts(int game);
    // The running games' texts, the find counts and the progress, saved after a world object changed.
    void SaveAfterObjectChange();
    void StorePlayedGamesText();
    void RestartGame();

    // --- Game screen lookups and main-game forwarders ---
    bool HasBlockingObject();
    bool IsGameBlocked();
    bool HasMiniWindow() { return HasBlockingObject(); }
    bool IsMiniWindowBusy() { return IsGameBlocked(); }
    bool IsGlobalObjectUsable(const std::string& name);
    void SetMiniWindowObject(CWorldObject* object, bool on);
    void RefreshPuzzleToolbar();
    bool IsMiniGameInfoShown();
    bool HasExtraInGame();

    // --- Earthquake, notepad indicator, crucible, pause and reset ---
    void StartEarthquake(float amplitude);
    void UpdateEarthquake(float dt);
    // The notepad has closed: the opening entry stops and the closing entry plays, or, without
    // one, the button comes back ticked with the new-entry flag cleared.
    void OnHelpDialogClosed();
    void OnNotepadOpening();
    void ToggleNotepadIndicator();
    // A location's play starts: no entry runs and the button shows the flag again.
    void ResetNotepadIndicator();
    void UpdateNotepadIndicator(float dt);
    void OnCrucibleButton(CBaseGui* sender);
    void OnPauseButton(CBaseGui* sender);
    void OnMiniGameReset(CBaseGui* sender);
    void OnMovieEvent24();

    // --- Game activity tests ---
    // Game n of the sub-location at that position (an index into the location's list).
    bool GameHasActiveObjects(int game, int subLocationPosition);
    bool HasActiveObjectInGame(CBaseGame* game);
    bool SubGameHasActiveObjects(int game, int subLocationPosition);
    bool IsSubGameClickObject(CWorldObject* object);
    // Carries the partner variant's object states over to the open game.
    void SyncVariantGameState(CBaseGame* openGame, CBaseGame* partner);
    int GetExpectedObjectState(const std::string& typeName, int state, int game);
    // GetExpectedObjectState with the description's "type".
    int GetExpectedDescState(const THidingObjectDesc* description, int state, int game);
    bool GroupsHaveActiveObject(const std::vector<GameObjectGroup>& groups, int game);

    // --- In-game menu ---
    void OnMenuButton(CBaseGui* sender);
    void OnMenuSettings(CBaseGui* sender);
    void OnMenuResume(CBaseGui* sender);
    void OnMenuExit(CBaseGui* sender);
    void OnReturnToMenuButton(CBaseGui* sender);
    void ReturnToMainMenu(CBaseGui* sender);
    void OnMenuToggleGameList(CBaseGui* sender);
    void OnMenuToggleActiveAreas(CBaseGui* sender);
    void OnMenuNextLocation(CBaseGui* sender);
    void OnMenuFinishHidden(CBaseGui* sender);
    void OnMenuFinishMiniGame(CBaseGui* sender);

    // --- Toolbar buttons, their dialogs and conversation ends ---
    void OpenMapLevels(CBaseGui* sender);
    void CloseMapLevels();
    void OpenNotepad(CBaseGui* sender);
    void OpenStrategyGuide(CBaseGui* sender);
    void OpenLaboratory(CBaseGui* sender);
    void OpenGlobalObjectConversation(CBaseGui* sender);
    void OnComicsClosed(CBaseGui* sender);
    void OnConversationClosed(CBaseGui* sender);
    void ShowCreditsOrHelp();
    // The after-game conversation of the game (null: the current game of the sub-location).
    void StartAfterGameConversation(const TGame* game);
    void SetHintDialogsState(int state);

    // --- Helper-game switches and the two players ---
    void OnSwitchToHiddenGame(CBaseGui* sender);
    void SwitchPlayer(int player);
    void OnParallelGameButton(CBaseGui* sender);
    void SetPlayerButtons(int player);
    void SwitchParallelGame(bool toParallel, int player);

    // --- End-of-game object dialogs ---
    void ShowGameRewardDialog(TGame* game, bool addToItemList);
    void OnRewardPictureClicked(CBaseGui* sender);
    void OnRewardDialogAccepted(CBaseGui* sender);

    // --- Notepad indicator, global-object search list and location extras ---
    void LoadGlobalObjectFindList(const char* path);
    void MergeNamedCounters(const std::map<std::string, int>& counters);
    void PlayDossierIndicator();
    void ReleaseCachedSprites();
    void StartProfileSound(const std::string& name);
    void StopProfileSound(const std::string& name);

    // Reload flags read while a saved game is read: set during the Play that goes on with the next
    // game, and during the Plays that switch to the pending game or restart.
    static bool s_bContinuingGame;
    static bool s_bSwitchingGame;

    // --- Members, in the order of the data model (the fade base first) ---
    GameListOverlay m_GameListOverlay;
    std::map<int, std::vector<GameObjectGroup>> m_GameObjectGroups;
    bool m_bPrepareObjects = false;
    int m_nZoomObject = -1;
    std::vector<ZoomRequest> m_ZoomRequests;
    CBaseGame* m_pMiniWindowGame = nullptr;
    CToolbarPanel* m_pToolbarPanel = nullptr;
    NotepadIndicator m_NotepadIndicator;
    std::vector<BackMusicEntry> m_BackMusic;
    intrusive_ptr<ref_counter> m_pBackMusicOverride;
    bool m_bIsPreloadGame = false;
    HintRecord m_HintRecord;
    intrusive_ptr<Stage> m_pStage;
    intrusive_ptr<GameStage> m_pGameStage;
    intrusive_ptr<GameStageAfterGui> m_pGameStageAfterGui;
    std::vector<AddlyStageEntry> m_AddlyStages;
    ScrollRecord m_Scroll;
    bool m_bGameDone = false;
    bool m_bNotepadPagesPending = false;
    std::set<int> m_PreparedGames;
    std::set<TGame*> m_GamesToPrepare;
    int m_nMenuParticle = -1;
    int m_nHintActiveParticle = -1;
    int m_nHintInactiveParticle = -1;
    int m_nSkipLoadingParticle = -1;
    RenderTargetEntry* m_pMiniFrameTarget = nullptr;  // "MiniFrameRT", owned by the render-target list
    // The mini-window block.
    int m_nMiniOpenEffect = 1;  // 0 none, 1 scale from a point, 2 special scale
    int m_nMiniEffectState = 0;  // 0 idle, 1 opening, 2 closing
    bool m_bMiniCloseRequest = false;
    bool m_bMiniHideRequest = false;
    bool m_bMiniWindowSkipping = false;
    bool m_bMiniFadeOut = false;
    bool m_bQueuedStart = false;
    int m_nMiniValueA = 1;
    int m_nMiniValueB = -1;
    bool m_bKeepStoredGame = false;
    std::vector<int> m_FrameValues;  // kept for the per-frame update
    float m_fFrameAlpha = 255;       // kept for the per-frame update
    std::vector<GlobalObjectFindEntry> m_GlobalObjectFind;
    CWorldObject* m_pBlockingObject = nullptr;
    TGame* m_pLastMusicGame = nullptr;
    int m_nMusicState = -1;
    std::vector<std::string> m_GameGuiPaths;
    bool m_bResidentFailed = false;
    bool m_bPhaseFadeIn = true;
    int m_nPlayState = 0;
    bool m_bClosingExitSplash = false;
    CBaseGui* m_pTextScores = nullptr;
    CBaseGui* m_pTextScores2 = nullptr;
    CBaseGui* m_pTextTimeLeft = nullptr;
    int m_nNextGame = -1;
    int m_nReturnGame = -1;
    std::vector<int> m_PhaseList;
    CCutSceneDialog* m_pPhaseCutScene = nullptr;
    int m_nPhase = -1;
    bool m_bSkipGlobalMapPhase = false;
    // Set while a location's set-up runs the global-map phase: a location without the map's dialog
    // starts its default game right after, so the missing dialog is no failure there.
    bool m_bStartingLocation = false;
    // Set while the map button runs the global-map phase: a layout without "global_map_dialog"
    // shows its map of places ("global_map_dialog_locations") there.
    bool m_bMapButtonPhase = false;
    CBaseGui* m_pHintButton = nullptr;
    Sprite* m_pSptHintGray = nullptr;
    Sprite* m_pSptHintGreen = nullptr;
    Sprite* m_pSptHintText = nullptr;
    bool m_bGlobalMapAfterEnd = false;
    bool m_bGlobalMapOpenedAfterEnd = false;
    int m_nNotebookParticle = -1;
    CBaseGui* m_pDifficultyDialog = nullptr;
    int m_nDifficultyChoice = 0;
    CustomDifficulty m_CustomDifficulty;  // the profile's custom-difficulty record, copied at set-up
    std::vector<std::string> m_DeveloperList;
    // Five display values kept for the per-frame update.
    float m_fDisplayValueA = 10;
    bool m_bDisplayFlag = false;
    float m_fDisplayValueB = 255;
    float m_fDisplayValueC = 4;
    Font* m_pDebugFont = nullptr;  // "fnt_system", cheat mode only
    bool m_bObjectsFlagA = false;  // written by the registry and the mini-window code
    bool m_bObjectsFlagB = false;
    float m_fFrameValueA = 0;
    float m_fFrameValueB = 0;
    bool m_bPlayerSwitch = false;
    int m_nLastValue = 0;
    // Members of the additional-game code.
    float m_fGameEndWait = 0;
    CBaseGame* m_pFinishRequest = nullptr;
    bool m_bFinishMiniGame = false;
    bool m_bShowSolvedState = false;
    bool m_bSkipChain = false;

    // --- Location start-up, starting a main game, game messages and release ---
    // Without the global-map dialog the game phase finds no main game: the location's stored or
    // default game starts as the global map's choice would.
    void StartWithoutGlobalMap();
    // The sub-location a location starts in without a choice: the current player's saved one,
    // else the player block's default, else the first (-1 without sub-locations).
    int StartingSubLocation();
    // The profile options' custom-difficulty switches into m_CustomDifficulty.
    void CopyCustomDifficulty(const struct ProfileOptions& options);
    // While the resident game is built (the nested Play must not build it again).
    bool m_bBuildingResidentGame = false;
    // Depth of Play calls and whether the outermost one has handed over to a default game.
    int m_nPlayDepth = 0;
    bool m_bDefaultHandedOver = false;
    // The active scene effects in activation order, each with the number of the main game that ran
    // when it was activated (-1 none): a game switch releases the outgoing game's, the release all.
    std::vector<std::pair<std::string, int>> m_ActiveSceneEffects;
    void ActivateSceneEffect(const std::string& name);
    void DeactivateSceneEffect(const std::string& name);
    void ReleaseGameSceneEffects(int game);
    // Set by game event 24 while the release settles its games.
    bool m_bSettleAgain = false;
    // Why the release does not save (the first reason that switched saving off); logged once.
    std::string m_sSaveSkipReason;
    // Set by "GM_STARTGAME" with "hack" for the running main game; for the mini window's code.
    static bool s_bStartGameHack;
    // The message groups of ProcessMessage.
    bool OnMoveMessage(const Msg& msg);
    bool OnSetGameParamMessage(const Msg& msg);
    bool OnStartGameMessage(const Msg& msg);
    bool OnInventoryMessage(const Msg& msg);
    void OnSceneEffectMessage(const Msg& msg);
    // Steps of Release: the saving switch-off test, the settling loop, the open additional game's
    // end, and the undo of its hidden buttons.
    void StopSavingIfInconsistent(bool keepSaving);
    void SettleGamesForRelease(bool keepSaving);
    // A game the player has finished (solved, ended or skipped) whose window is still open, showing
    // its win or fading, is announced and closed at once, as the frames to come would have done, so
    // that what it records goes into the save that follows.
    void CompleteEndedGamesForRelease();
    void FinishAdditionalGameForRelease();
    void ShowButtonsHiddenByAdditionalGame();

    // --- Additional games and the mini window: helpers and values of their start and close ---
    // The name triggers and traces use for a game: its description's "id", else its number.
    static std::string AddlyGameName(CBaseGame* game);
    // Applies the interface-state records made for game n.
    void ApplyInterfaceStateOf(int game);
    // Closes every additional game, each after its close request (the helper-game switch); stops
    // with a log line when a close leaves the list as long as it was.
    void CloseEveryMiniWindow();
    // The interface-state records by game number; empty until set-up reads them.
    std::vector<CVisibleGameGui> m_InterfaceStateRecords;
    bool m_bMiniWindowDrawn = false;  // set by the mini-window render pass, cleared on a new top game

    // Steps of the start and the close of additional games.
    void TraceAddlyStep(const char* step);
    bool StartPartnerVariant(TGame& game, TSubGameDesc* desc, bool noCloseByClick, CBaseGame* created);
    void RegisterAddlyGame(CBaseGame* created, TGame& game, bool noCloseByClick, bool asPartner);
    void UndoAddlyRegistration(CBaseGame* created, TGame& game, bool asPartner);
    void BookAddlyGameState(int n, CBaseGame* created, bool asPartner);
    void PlaceAddlyGameWindow(CBaseGame* created, TGame& game, TSubGameDesc* desc);
    // False when the game read neither its saved texts nor its scene file because the description
    // it names is missing or is no XML.
    bool RestoreAddlyGame(CBaseGame* created, TGame& game, GameStateRecord& first);
    void PlaceMiniWindowButtons(TSubGameDesc* desc, bool withSkip);
    void HideForOpenGame(CBaseGame* created, bool replay);
    bool InitAddlyGame(CBaseGame* created, TGame& game, int state, bool asPartner);
    void AnnounceAddlyGame(CBaseGame* created, TGame& game, bool asPartner);
    void StartAddlyOpenEffect(CBaseGame* created, TGame& game, bool asPartner);
    void CloseTopAddlyGame(TGame& top, bool forceFinish);
    void ReturnToLowerAddlyGame();
    TSubGameDesc* FindSubGameDescOf(TGame& game);
    void FireForGameAndPartner(int kind, CBaseGame* game);
    // The game and its partner variant leave the registry and the control centre's records.
    void RemoveGameWithPartner(CBaseGame* game);

    // --- Game screen handlers: menu, difficulty, hints and players, toolbar, rewards ---
    // The custom record as the custom-difficulty dialog and the presets read it, and back.
    ::CustomDifficulty CustomDifficultySettings() const;
    void SetCustomDifficultySettings(const ::CustomDifficulty& settings);
    // The menu opener of focus loss: the in-game menu shown on top of every open dialog, unless a
    // menu, settings or exit dialog is up, the scene editor runs or the way back to the main menu is on.
    void OpenMenuOnFocusLost();
    bool m_bResetInProgress = false;  // a player's reset of the mini-game runs
    bool m_bMovieEvent24 = false;     // a scripted movie sent game event 24 during release
    int m_nSwitchIdCount = 0;         // ids of the current step's list when the player switched
    // --- Per-frame update, play states, game switches and render layers ---
    // What step 21 of the update tells the steps after it.
    enum class PlayStateOutcome { Continue, SkipToInputStore, EndUpdate };
    PlayStateOutcome RunPlayState(float dt);
    PlayStateOutcome UpdatePlayingState(float dt);
    void CompleteMainGame();
    void EndLevel(bool finishedEventSent);
    PlayStateOutcome UpdateLevelEndState(float dt);
    void UpdateGameOverState(float dt);
    void UpdateMapCheckState();
    void UpdateNextLocationState(float dt);
    void UpdateZoomState(float dt);
    // The hint charge time: the profile's (else "hint_charge_time") plus "first_hint_charge_time".
    float HintChargeTime();
    // Closes every additional game; stops with a log line when a close leaves the list as it was.
    void CloseAllAdditionalGames(const char* reason);
    // Moves the main game's alpha toward 255 and drops the outgoing game on arrival.
    void StepMainGameAlpha(float dt);
    // Steps of the update that later work fills: the hint ability (its state machine and the
    // charging look of the ability button), the completion of the additional games with the hint
    // recharge and the skip button (play states 2 and 3), and play state 5.
    void UpdateHintAbility(float dt);
    void UpdateAdditionalGameCompletion(float dt);
    void UpdateAddlyGameEndedState(float dt);
    // The mouse lies in the game's close-by-click area (outside its mini window).
    bool IsInCloseByClickArea(CBaseGame* game);
    // Steps of the interface layer: the skip button's charge and the cursor of the location and
    // of its additional games.
    void ChargeSkipButton(float delta);
    void ChooseLocationCursor();
    // Keys pressed this frame as the frame reads them: the engine's, unless a headless driver
    // installs its own answer.
    static std::function<bool(int key)>& KeyPressedSource();
    static bool KeyPressed(int key);

    float m_fLevelEndTimer = 0;        // the wait of play state 4, seconds
    bool m_bExitSplashReplay = false;  // "exit_splash" offers the replay button
    bool m_bAfterLevelDialogDone = false;
    bool m_bMapClosed = false;         // the global map closed with a next game (play state 10)
    bool m_bMapArrival = false;        // set by the global-map phase: the map marker moves in
    float m_fMapArrival = 0;           // the current level's map value that moves toward 0
    bool m_bImmediateFade = false;     // play state 14 darkens at once
    bool m_bLevelDoneNotice = false;   // a level ended (play state 4 done)
    bool m_bRestartOnPlay = false;     // read by Play after a level end
    bool m_bSwitchAfterMap = false;    // the global map closing switches the game at once
    bool m_bSwitchFromDark = false;    // the next game switch starts its fade from dark
    bool m_bHintHighlight = false;     // the chapter map's "CB_HideHint" box: games with hints lit
    std::vector<std::wstring> m_vecDebugMessages;  // developer texts (cheat mode)
    float m_fFrameBlend = 0;           // the frame-blend pair: value and delay
    float m_fFrameBlendDelay = 0;
    float m_fAddlyDim = 0;             // the additional-game dim value, 0-128
    float m_fAddlyAlpha = 0;           // the current additional game's effective alpha
    float m_fIdleTimer = 0;            // the location's global emitter stops when it has run out
    float m_fLoopSoundTimer = 0.5f;
    bool m_bLeftButtonBefore = false;  // the left button in the previous frame
    bool m_bLeftButtonNow = false;
    bool m_bInputBlockOnce = false;    // the next frame takes no input
    bool m_bDeveloperMenuRequest = false;  // a developer key asks for the in-game menu
    bool m_bInsideUpdate = false;          // set for the span of Update
    bool m_bBlockingDialogBefore = false;  // a blocking dialog was shown this frame
    bool m_bHintShown = false;
    CWorldObject* m_pPendingObject = nullptr;  // acted on when "dialog_dialogs_obj" closes
    size_t m_nNotepadIdCount = 0;
    int m_nLocationParticle = -1;      // the location's global emitter (set by the location scene)
    std::string m_sPendingGameLabel;   // set by the location logic; counts on the developer list
    std::map<std::string, int> m_DeveloperLabelCounts;
    float m_fZoomSpeed = 0;            // play state 15
    float m_fZoomStartScale = 1;
    engVector m_ZoomScrollStart;
    engVector m_ZoomScrollTarget;
    engVector m_SavedScrollTarget;     // the scroll target remembered over a game switch
    bool m_bZoomRequest = false;       // the hidden-object scene asked to zoom into the clicked object
    bool m_bFirstVisitNotice = false;  // the first visit of the sub-location was noticed
    bool m_bLevelBlurHold = false;     // a dialog keeps the level blur off; cleared once it is 0
    engVector m_OutgoingScroll;        // the scene scroll the outgoing game was left at: its interface
                                       // and cursor run at it while it fades out (set with g_pOutgoingGame)

    // --- Mini window drawing and fades, completion of additional games, skip and helper switch,
    // hint ability, earthquake and the developer game list ---
    // The hint button's ability (six movies of the button's parameters).
    HintAbilityState m_HintAbility;
    // The shake of the scene scroll and the main game's zoom while an earthquake runs.
    struct EarthquakeState {
        float offsetX = 0, offsetY = 0;
        float targetX = 0, targetY = 0;
        bool movingX = false, movingY = false;
        bool sideX = false, sideY = false;
        float amplitude = 0;
        float savedScrollX = 0, savedScrollY = 0;
        bool zoomBack = false;
        bool running = false;
    };
    EarthquakeState m_Earthquake;
    // The developer game list: its scroll (rows), the left button of the last frame and the
    // cached lists of the sub-location (hidden-object scenes, mini-games, the rest).
    struct GameListCache {
        bool leftHeldBefore = false;
        bool built = false;
        // The sub-location the lists were made from; another one (or the list switched on
        // again) makes them anew.
        const void* subLocation = nullptr;
        std::vector<int> scenes, miniGames, others;
    };
    GameListCache m_GameListCache;
    // The queued sub-game start of play state 5: the game, its description and its close-by-click
    // switch (the start is pending while m_bQueuedStart is set).
    int m_nQueuedGame = -1;
    TSubGameDesc* m_pQueuedDesc = nullptr;
    bool m_bQueuedNoCloseByClick = false;
    // The free-play result: the game was finished by play, not skipped.
    bool m_bFreePlayResult = false;
    // The games a "skip_process" chain has started, in order; a repeat ends the chain.
    std::vector<int> m_SkipChainGames;
    // One game's turn of the mini-window pass; true when the game counted as shown.
    bool RenderMiniWindowGame(TGame& entry, CBaseGame* game, bool& fieldShownBefore);
    void DrawMiniWindowGameBody(TGame& entry, CBaseGame* game, bool& shown, bool& fieldShownBefore);
    void DrawMiniFrameTarget(CBaseGame* game, float alpha);
    void EndMiniWindowOpening(CBaseGame* game, float alpha);
    void SetMiniWindowButtonAlphas();
    void AdvanceMiniWindowFades(bool anyShown);
    // Steps of the completion of the additional games.
    bool CompleteAdditionalGame(TGame& entry, bool isTop, float dt);
    // The finished test of the completion (a skip's finish, a state of 3 or more, the game's own
    // end outside its window, a skipped game without phase pictures).
    bool AddlyGameCountsAsFinished(TGame& entry, CBaseGame* game);
    bool StepAddlyGameWin(TGame& entry, CBaseGame* game, float dt);
    bool FinishCompletedAddlyGame(TGame& entry, CBaseGame* game, bool alreadyDone, float dt);
    void RechargeHint(float dt);
    void UpdateSkipButtonCharge();
    // Steps of the skip.
    // Shows again what "on_open_hide_button" hid: interface objects and the main game's world
    // objects (and the game's own when asked).
    static void ShowObjectsHiddenForGame(CBaseGame* game, bool alsoInGame);
    bool RunSkipChain(CBaseGame* current);
    void ApplySkipIterations(TGame& top);
    // The developer game list's rows.
    void DrawGameListColumn(const std::vector<int>& games, float left, float right, bool miniGames, bool press);
    void StartGameFromList(int game, bool miniGame);
    // --- Starting a main game and the frame: the first-visit notice ---
    // When the sub-location entry's visit value of the active player is 1 and the save location has
    // not noticed it yet, both the save location's flag and m_bFirstVisitNotice are set.
    void NoticeFirstVisit(class TSaveLocation& save, int subLocation);
    // Play's close of the outgoing main game's additional games; stops with a log line when a close
    // leaves the list as long as it was.
    void CloseAdditionalGamesForPlay();
    // --- Flow services: their full forms (the short forms above use the current game) ---
    // The game of that number in the sub-location of that number still has something to find
    // beyond the main scene (the chapter map's extra mark).
    bool HasExtraInGame(int game, int location);
    // The game's "Backgrounds" that the resources know go into `sprites` (emptied first);
    // "sprite_win" into the record's win sprite.
    void ResolveGameSprites(TGame& game, ResourceManager* resources, std::vector<Sprite*>& sprites);
    // Every global-object search entry for the object grows by 1; answers how many grew. The short
    // form counts for s_sFoundGlobalObject (left by the location logic) and empties it.
    int CountGlobalObjectFound(const std::string& objectName);
    static std::string s_sFoundGlobalObject;
    // A left press of this frame on the shown additional game's exit closes it: true.
    bool HandleExitClick(CBaseGame* game);
    // The open first-family puzzle when there is no toolbar panel to refresh, else null.
    CBaseGame* RefreshPuzzleToolbarFor();
    // Reloads a running game and its own additional game in place (the solved state of a skipped
    // mini-game); the short form restarts the mini-window game.
    void RestartGame(CBaseGame* game);
    // The movie player whose movie zooms the scene; null when none.
    const void* m_pZoomMoviePlayer = nullptr;

    // ---- use of held global objects (object actions, drag, hints) ----
    // Whether the global object `objectName` may be used on objects of type `typeName`: false when
    // no global object has that name; true when it is not bound to the player; otherwise decided by
    // the active saved location's table of used global objects (true when it has no entry for the
    // object; else whether the entry holds the type). Needs no control centre.
    static bool IsGlobalObjectUsable(const std::string& typeName, const std::string& objectName);
    // --- Location back music: its channels ---
    // m_BackMusic from the location's "MusicArray": one entry per track, in file order, with the
    // pause of the same place of "PauseMusicArray"; its channel is made when it first plays.
    void LoadLocationBackMusic();
};

// Fills the player-data hooks the control centre answers: the current player number and the
// sub-location being played (its id and its record).
void InstallControlCentrePlayerHooks();
// Deletes every live movie player of the location (the movie manager's; done when the control
// centre goes).
void DestroyLocationMovies();
