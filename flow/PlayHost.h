// What the play tier asks of the subsystems above it (the in-game interface, the dialogs, the
// meta-game, the mini-games) and of the program. One installed object; every hook has a
// do-nothing answer until the subsystem that owns it installs its own host.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CBaseGame;
class CBaseGui;
class CCutSceneDialog;
class CFlyingObject;
class CWorldObject;
struct CustomDifficulty;
class ResourceManager;
class Sprite;
struct CPropertyGuiControl;
struct RenderTargetEntry;
struct TGame;
class ITutorialSplash;
struct TPromt;

// What the global map's dialogs were closed with: the location, sub-location, game and item chosen.
struct GlobalMapResult {
    std::string location;
    int subLocation = -1;
    int game = -1;
    int item = -1;
};

class PlayHost {
public:
    virtual ~PlayHost() = default;

    // Scene manager developer keys (cheat mode). F12: every "resource_count" entry of the game
    // parameters gets 100 in the active record's counters and its resource popup.
    virtual void DeveloperGiveResources() {}
    // Y: every pet of "PetsDialog" goes to the current profile, then the bonus chapter record.
    virtual void DeveloperGivePets() {}
    // U: every item of the extras list 0 opens, then the bonus chapter record.
    virtual void DeveloperOpenExtras() {}
    // Z (-1) and X (+1): the save-point list steps to the previous or next save point.
    virtual void StepSavePoint(int direction) {}

    // Escape in a location, when no dialog takes it and no conversation is up: the in-game menu
    // opens unless the play state (1, 5, 6) or a busy mini window keeps it closed. False: the
    // location has no menu to open. By default the control centre's menu opener answers.
    virtual bool OpenInGameMenuByEscape();
    // The conversation dialog's activity test ("dialog_dialogs" of layout 2).
    virtual bool ConversationDialogActive() { return true; }

    // The location scene's loading progress (the developer reload keys set it to 0).
    virtual void SetLoadingProgress(float value) {}
    // The developer restart (key I): the location controller lets go of its game, and the level
    // the restarted profile continues in becomes its pending next level.
    virtual void ReleaseLocationController() {}
    virtual void SetPendingNextLevel(const std::string& level) {}
    // The location controller's parallel-game switch (developer key W).
    virtual void SwitchParallelGame() {}
    // The location controller's mini-window interface flag (developer key F11).
    virtual void ShowMiniWindowInterface(bool on) {}

    // --- world objects: the tutorial's records, achievements, extras and resource popups ---
    // The tutorial's last iterated object type, and the last object whose move finished.
    virtual void TutorialLastIteratedType(const std::string& type);
    virtual void TutorialMoveFinished(const std::string& name);
    // Awards a state's achievement; true with its identifier when it was awarded.
    virtual bool AwardStateAchievement(const std::string& name, int* id) { return false; }
    // The achievement manager counts a state's "add_resource" text.
    virtual void CountAchievementResource(const std::string& text) {}
    // Opens an extra of the extras manager count times.
    virtual void OpenExtraContent(const std::string& name, int count) {}
    // Announces a resource the player obtained (pets, resource and universal popups, task,
    // dossier, notepad and collection dialogs, in that order of preference).
    virtual void AnnounceResource(const std::string& name, int count) {}
    // The level map ("map_levels_dialog") or a collection view ("CollectionDialog",
    // "CollectionInfo_dialog", "CollectionInfo_dialog2") lists the resource name.
    virtual bool CollectionListsName(const std::string& name) { return false; }

    // --- base game mode: the inventory panel and toolbar, the prompt dialog, achievements ---
    // The inventory panel exists.
    virtual bool InventoryPanelExists() { return false; }
    // Blocks (or allows again) dragging items out of the inventory panel.
    virtual void SetInventoryDragBlocked(bool blocked) {}
    // The inventory panel's offset position (where exit effects are drawn).
    virtual bool InventoryPanelOffset(float* x, float* y) { return false; }
    // The inventory panel is in its own-dialog mode (mode 1): its picture and position.
    virtual bool InventoryOwnDialog(Sprite** picture, float* x, float* y) { return false; }
    // The point lies over the location interface panels (IsPointOverToolbar).
    virtual bool PointOverToolbar(float x, float y) { return false; }
    // The control's pass-through flag (a toolbar that lets clicks through).
    virtual bool PassesThrough(CBaseGui* control) { return false; }
    // Hands a prompt record to the prompt dialog; false when the dialog cannot take it. The
    // caller shows the dialog.
    virtual bool GivePromptRecord(CBaseGui* dialog, const TPromt& prompt) { return true; }
    // Awards an achievement by name with its trigger number (kind + 1); an empty name awards none.
    virtual void AwardAchievement(const std::string& name, int number) {}
    // A popup of the achievement popup manager lies under the mouse.
    virtual bool AchievementPopupUnderMouse() { return false; }

    // Location data: the kind of the tutorial's current step (-1 when none).
    virtual int TutorialStepKind();
    // Main menu: the history comic ("comics_dialog") gets its page sprites before it shows.
    virtual void SetComicsPages(const std::vector<std::string>& pages) {}
    // --- phases of a main game: the dialogs the phase runner opens (each false or null when its
    // dialog is missing, and the phase then ends at once) ---
    // The movie manager holds a movie of the name.
    virtual bool HasPhaseMovie(const std::string& name) { return false; }
    // A new cut-scene dialog with the end effect and the movie, shown; onClosed runs on its
    // closed event (code 11) until DropPhaseCutScene.
    virtual CCutSceneDialog* ShowPhaseCutScene(const std::string& movie, const std::string& endEffect,
                                               std::function<void()> onClosed) {
        return nullptr;
    }
    // Removes the closed listener of a cut-scene dialog made above.
    virtual void DropPhaseCutScene(CCutSceneDialog* dialog) {}
    // "dialog_dialogs" takes the conversation and starts it (before: the dialog before a game).
    virtual bool StartPhaseConversation(const std::string& conversation, bool before) { return false; }
    // "dialog_dialogs" reports its conversation finished.
    virtual bool PhaseConversationFinished() { return false; }
    // Sets or clears the two blocking flags of "hint_obj_dialog" (when present).
    virtual void SetHintObjectDialogBlocked(bool blocked) {}
    // "comics_dialog" clears its done flag, takes the pages with the resources and is shown.
    virtual bool ShowPhaseComics(const std::vector<std::string>& pages, ResourceManager* resources) { return false; }
    // "global_map_dialog", or in replay "global_map_dialog_locations" filled with the level list's
    // map locations, takes the right menu and the location record and is shown; stopFade stops the
    // dialog's own fade.
    virtual bool ShowPhaseGlobalMap(bool replay, bool stopFade) { return false; }

    // --- location flow services ---
    // An error box of the flow (the text is logged already); the program shows it only in a
    // windowed run that is not limited by --frames, and never stops.
    virtual void ShowErrorBox(const std::string& caption, const std::string& text);
    // The toolbar's inventory panel opens for items handed out after a game (the flow has played
    // "get_inventory_obj_after_hiden").
    virtual void AnnounceItemsAfterGame() {}
    // The inventory panel rebuilds itself from the item list (CInventory::RefreshState).
    virtual void RefreshInventory() {}

    // --- world editor scene: the scene-editor overlay, LevelScore, the profile's world values ---
    // The overlay's key record for this frame; null switches its key mode off.
    struct EditorKeys {
        bool leftButton = false, rightButton = false, shift = false, ctrl = false, keyP = false, keyO = false;
        int wheel = 0;
        bool key1 = false, key2 = false, keyD = false, keyC = false;
    };
    virtual void EditorSetKeys(const EditorKeys* keys) {}
    // "list_comp": every item activated; the selected item (de)activated; the selection cleared and
    // the list updated.
    virtual void EditorActivateAllItems() {}
    virtual void EditorActivateSelectedItem(bool active) {}
    virtual void EditorClearSelection() {}
    // The overlay takes a level's scene file, and writes the edited scene (root "Scene") to a file.
    virtual void EditorSceneLoaded(const std::string& path) {}
    virtual void EditorWriteScene(const std::string& path) {}
    // LevelScore: the bonus points of the level being played, and their reset.
    virtual int LevelScoreBonus() { return 0; }
    virtual void ResetLevelScore() {}
    // The current profile's level-transition option, world level (a level title; empty: none) and
    // total score.
    virtual bool ProfileLevelTransition() { return true; }
    virtual std::string ProfileWorldLevel() { return {}; }
    virtual int ProfileTotalScore() { return 0; }
    virtual void AddProfileTotalScore(int points) {}
    // "global_map_dialog" opens on a group of levels.
    virtual void OpenWorldMapGroup(int group, bool flag) {}
    // "exit_splash" of the world editor takes the level's points and its second score value.
    virtual void SetExitSplashScores(CBaseGui* dialog, int points, int second) {}
    // A sprite of the global resources ("Data/main.res"); null when undeclared.
    virtual Sprite* GlobalSprite(const std::string& name) { return nullptr; }
    // --- game screen handlers: the dialogs of the journal, the guide, the chapter map, the
    // conversations, the custom difficulty, the settings, the crucible and the achievement popups ---
    // The custom-difficulty dialog takes a copy of the settings as its working copy.
    virtual void GiveCustomDifficulty(CBaseGui* dialog, const CustomDifficulty& settings) {}
    // The custom-difficulty dialog's working copy; false when the dialog keeps none.
    virtual bool TakeCustomDifficulty(CBaseGui* dialog, CustomDifficulty* settings) { return false; }
    // "setting_dialog" shows the current profile's difficulty.
    virtual void UpdatePlayModeText(CBaseGui* settingDialog) {}
    // --- the main menu's player dialogs ---
    // "new_profile_dialog": the name field shows the default player name and edits; its first
    // keystroke replaces that name (active) or is ordinary typing.
    virtual void ResetNewProfileName(CBaseGui* newProfileDialog) {}
    virtual void SetNewProfileInputActive(CBaseGui* newProfileDialog, bool active) {}
    // The desktop's size in pixels (0 x 0 when unknown).
    virtual void DesktopSize(int* width, int* height) { *width = *height = 0; }
    // The pointer keeps its game position across a change of the display mode.
    virtual void KeepPointerAtGamePosition() {}
    // Every achievement popup goes away.
    virtual void HideAchievementPopups() {}
    // The chapter map closes its open level frames (its caller closes the dialog).
    virtual void CloseMapLevelFrames(CBaseGui* mapDialog) {}
    // A conversation dialog starts its conversation; a non-empty name replaces the conversation
    // first, and restartFade clears the dialog's fade-done flag so it fades once more.
    virtual void StartConversation(CBaseGui* dialog, const std::string& name, bool restartFade) {}
    // The last line of the dialog's conversation continues directly with the next scene.
    virtual bool ConversationContinuesDirectly(CBaseGui* dialog) { return false; }
    // The follow-up name of the current cut-scene dialog; false when no cut scene is current.
    virtual bool CurrentCutSceneFollowUp(std::string* name) { return false; }
    // The developer's skip key went down this frame (cheat mode).
    virtual bool DebugSkipKey() { return false; }
    // "notepad_dialog": switches to its notes section; its second notepad-button byte; sets its
    // notepad-button flag (its child "button_notepad" follows the flag).
    virtual void OpenNotepadNotes(CBaseGui* dialog) {}
    virtual bool NotepadSecondButtonByte(CBaseGui* dialog) { return false; }
    virtual void SetNotepadButtonFlag(CBaseGui* dialog) {}
    // The crucible of the game screen: its state (0 idle, 1 activated), its alpha, its control and
    // its activation emitter (-1 none) with the emitter's fade flag.
    struct CrucibleView {
        int state = 0;
        float alpha = 0;
        CBaseGui* control = nullptr;
        int activationEmitter = -1;
        bool fadeEmitter = false;
    };
    virtual bool FindCrucible(CrucibleView* view) { return false; }
    virtual void SetCrucibleState(int state) {}
    // --- location start-up, starting a main game, game messages and release of location play ---
    // Shared sprites of the common resources and the render targets of the program (null when
    // missing); a target made here goes back through ReleaseRenderTarget.
    virtual Sprite* CommonSprite(const std::string& name) { return nullptr; }
    virtual RenderTargetEntry* FindRenderTarget(const std::string& name) { return nullptr; }
    virtual RenderTargetEntry* CreateRenderTarget(const std::string& name, int width, int height) { return nullptr; }
    virtual void ReleaseRenderTarget(RenderTargetEntry* target) {}
    // The toolbar panel takes the control centre as its owner and closes its inventory panel at
    // once (kind 0).
    virtual void AttachToolbarPanel(CBaseGui* toolbar) {}
    // The toolbar panel is told the new main game, and each running additional game.
    virtual void ToolbarNewGame(CBaseGame* game) {}
    virtual void ToolbarAdditionalGame(CBaseGame* game) {}
    // The inventory panel closes at once when it is in the given mode.
    virtual void CloseInventoryPanelInMode(int mode) {}
    // The inventory panel holds an element of the name; its element is replaced.
    virtual bool InventoryPanelHolds(const std::string& name) { return false; }
    // The inventory panel waits that long (seconds) before it judges the element applied last.
    virtual void SetInventoryApplyWait(float seconds) {}
    virtual void ReplaceInventoryElement(const std::string& oldName, const std::string& newName) {}
    // The hint ability's state machine takes the hint button (null when missing).
    virtual void SetupHintAbility(CBaseGui* hintButton) {}
    // The hint button's mode: 1 disabled by the game, 0 normal, 2 while the mini window's
    // interface shows (its particles are refreshed).
    virtual void SetHintButtonMode(int mode) {}
    // "notepad_dialog" takes the menu emitter; it gets the pages of its mode.
    virtual void GiveNotepadMenuParticle(int emitter) {}
    virtual void GiveNotepadPages() {}
    // The developer game selector "show_all_game_dialog" fills its list.
    virtual void FillGameSelector(CBaseGui* dialog) {}
    // The crucible: made (true when it exists, then shown and active), its skin, whether it exists,
    // and its end.
    virtual bool CreateCrucible() { return false; }
    virtual bool CrucibleExists() { return false; }
    virtual void SetCrucibleSkin(int skin) {}
    virtual void DestroyCrucible() {}
    // A cut-scene dialog with the movie, shown; null when none can be made.
    virtual CCutSceneDialog* ShowCutScene(const std::string& movie) { return nullptr; }
    // The cut-scene dialog shown above still plays: not played out, skipped or closed since.
    virtual bool CutSceneRunning(CCutSceneDialog* dialog) { return dialog != nullptr; }
    // A flying object (kind 1-9) of the object toward the target, taken over by the game; a timing
    // value of 0 leaves its setter alone. False when none was made.
    virtual bool CreateFlyingObject(CBaseGame* game, int kind, const std::string& object, const std::string& target,
                                    int value, float timingA, float timingB) {
        return false;
    }
    // "title_game_dialog" takes the title and the declaration and is shown; false when missing.
    virtual bool ShowTitleGameDialog(const std::string& title, const std::string& declaration) { return false; }
    // The tutorial starts for the game with its stored value; the game's number is recorded as the
    // started game.
    virtual void StartTutorial(int game, int value);
    // The achievement popups are refreshed, or cleared.
    virtual void RefreshAchievementPopups() {}
    virtual void ClearAchievementPopups() {}
    // The location scene: its zoom mode, its refresh after a new main game, whether its loading
    // thread runs, and the scene scroll pair.
    virtual void SetLocationZoomMode(int mode) {}
    virtual void RefreshLocationScene() {}
    virtual bool LoadingThreadRunning() { return false; }
    virtual void SetSceneScroll(float x, float y) {}
    // One of the dialogs whose closing makes a saved state inconsistent is closing.
    virtual bool SaveBlockingDialogClosing() { return false; }
    // A movie plays that interrupts the location (not a repeating movie object's); its name.
    virtual bool InterruptingMoviePlaying(std::string* name);
    // The sounds of the location stop.
    virtual void StopLocationSounds() {}
    // The interface state the active save location stores for a control name; null when none.
    virtual const CPropertyGuiControl* StoredInterfaceState(const std::string& control);
    // A stored interface text: the control starts its particle of the name, and its action holder
    // takes an action parameter.
    virtual void StartControlParticle(CBaseGui* control, const std::string& particle) {}
    virtual void SetControlActionParam(CBaseGui* control, const std::string& action, const std::string& key,
                                       const std::string& value) {}

    // --- animated and match-3 world objects ---
    // The match-3 board's deletion flag: while it is off, accepted pieces are not queued for
    // deletion (the board deletes them itself).
    virtual bool Match3BoardDeletesPieces(CBaseGame* board) { return true; }
    // A piece of the match-3 board is being destroyed.
    virtual void Match3PieceDestroyed(CBaseGame* board, CWorldObject* piece) {}
    // --- additional games and the mini window (panels, tutorial, hint path, media of the screen) ---
    // The inventory panel's mode (1: it is open over the game), 0 without a panel.
    virtual int InventoryPanelMode() { return 0; }
    // Clears the inventory panel's pending flag (an additional game starts in mode 1).
    virtual void ClearInventoryPending() {}
    // Closes the inventory panel (mode 1) when a mini window closes.
    virtual void CloseInventoryPanel() {}
    // An additional game starts: the panel closes, updates once with 0.01 s and refreshes its
    // taken object.
    virtual void CloseInventoryForAddlyGame() {}
    // After a mini window closed: the panel flags its linked elements for refresh, rebuilds itself
    // and leaves its open state; then the toolbar panel returns to its list for the closed game's
    // description (null when none).
    virtual void RefreshPanelsAfterMiniWindowClose(const TGame* closed) {}
    // The toolbar panel refreshes for a game (the current additional game).
    virtual void RefreshToolbarForGame(CBaseGame* game) {}
    // The tutorial is told the number of a mini-game that starts and runs one update of 0 s.
    virtual void TutorialStartMiniGame(int game);
    // The tutorial's last closed mini-game number.
    virtual void TutorialMiniGameClosed(int game);
    // When the tutorial follows this description: its step count for it, and it forgets it.
    virtual bool TutorialTakeGame(const TGame* game, int* steps);
    // The tutorial follows this description (with the progress stored for it).
    virtual bool TutorialFollows(const TGame* game);
    virtual void TutorialFollowGame(TGame* game, int progress);
    // Loads the hint path of a description for a difficulty variant.
    virtual void LoadHintPath(TGame* game, int variant) {}
    // The hint button's enabled flag.
    virtual void SetHintButtonEnabled(bool enabled) {}
    // A video plays over the game screen.
    virtual bool VideoPlaying() { return false; }
    // A registered video object is active, not stopped, and holds the game.
    virtual bool VideoObjectHoldsGame() { return false; }
    // A state movie shows its own dialog and holds the interface.
    virtual bool MovieHoldsInterface() { return false; }
    // The crucible's button and activity for the normal interface (false while the mini window's
    // interface shows).
    virtual void ShowCrucible(bool on) {}
    // The toolbar panel's inventory slides in (true) or out.
    virtual void SlideToolbarInventory(bool in) {}
    // The static inventory's interface-hidden flag.
    virtual void SetStaticInventoryHidden(bool hidden) {}
    // Replay: the location scene's movies stop.
    virtual void StopLocationMovies() {}
    // The location scene runs and allows zooming; its zoom point (the mode is SetLocationZoomMode).
    virtual bool LocationZoomAllowed() { return false; }
    virtual bool LocationSceneCurrent() { return false; }
    virtual void SetLocationZoomPoint(float x, float y) {}
    // The cheat-mode frame tool holds this control: its nudge of the frame this pass.
    virtual bool DeveloperFrameNudge(CBaseGui* control, float* dx, float* dy) { return false; }

    // --- location frame: what the per-frame update, the game switches and the render layers ask
    // of the in-game interface, the dialogs, the tutorial and the mini-game framework ---
    // "hint_obj_dialog" reads the hint file with its own loader; false when it cannot.
    virtual bool LoadHintObjectDialog(CBaseGui* dialog, const std::string& file) { return false; }
    // The crucible's frame step, its drawing in the interface layer and its overlay over the game
    // frames (whether it exists and its creation by the developer key are asked above).
    virtual void UpdateCrucible(float dt) {}
    virtual void RenderCrucible() {}
    virtual void RenderCrucibleOverlay() {}
    // The inventory panel's frame step, and its drawing of the element the player holds.
    virtual void UpdateInventoryPanel(float dt) {}
    virtual void RenderHeldInventoryItem() {}
    // The toolbar panel closes its panels 1 and 0.
    virtual void CloseToolbarPanels() {}
    // The tutorial's current game (and the game it waits for), and one tutorial step.
    virtual void SetTutorialGame(int game);
    virtual void UpdateTutorial(float dt);
    // "exit_splash": its three result values (time bonus, total score, level time) before it shows.
    virtual void SetExitSplashResults(int timeBonus, int totalScore, int levelTime) {}
    // The current level's final comics pages; false when no final comics follows.
    virtual bool FinalComicsPages(std::vector<std::string>* pages) { return false; }
    // Every notepad page of "notepad_dialog" (the developer key F6).
    virtual std::vector<int> NotepadPageIds() { return {}; }
    // "global_map_dialog" is in its scrolling mode: its blend value.
    virtual bool GlobalMapScrollBlend(float* blend) { return false; }
    // The scene's sprite swarm advances (when it exists).
    virtual void UpdateSpriteSwarm(float dt) {}
    // The chapter map's level of that number is completed (IsMapLevelCompleted).
    virtual bool MapLevelCompleted(int level) { return false; }
    // The choice "global_map_dialog" or "global_map_dialog_locations" was closed with; false
    // when there is none.
    virtual bool GlobalMapChoice(GlobalMapResult* result) { return false; }
    // The window has the input focus.
    virtual bool AppActive() { return true; }
    // The command-line switch "fast_hint".
    virtual bool FastHint() { return false; }


    // --- the mini window's drawing and the completion of additional games ---
    // The location scene's zoom mode (set with SetLocationZoomMode); 0 without a location scene.
    virtual int LocationZoomMode() { return 0; }
    // --- object actions: the inventory panel and toolbar, flying objects, the case button and the
    // extras that the location's object actions and flights use; a missing panel or object skips
    // its step ---
    // Sets the inventory panel's state (the location host reads it).
    virtual void SetInventoryPanelState(int state) {}
    // The element index of an item in the panel, -1 when absent; the panel's element count; an
    // item name queued as a pending element.
    virtual int InventoryElementIndex(const std::string& item) { return -1; }
    virtual int InventoryElementCount() { return 0; }
    virtual void QueueInventoryElement(const std::string& item) {}
    // A field mini-game's frame in the mini window: when the inventory panel exists and an element
    // is taken (the taken-object name is set), the panel's return request is raised so that the
    // element flies back to its slot; the taken-object name is emptied in any case.
    virtual void ReturnTakenInventoryItem() {}
    // The first visible element index and the number of visible elements; a scroll by n elements.
    virtual void InventoryVisibleRange(int* first, int* visible) {}
    virtual void ScrollInventory(int steps) {}
    // Where a flight to element index ends: the slot's position plus half a cell, or, with the
    // panel's element-position switch on, the element's position relative to the panel.
    virtual bool InventorySlotTarget(int index, const std::string& item, float* x, float* y) { return false; }
    // An element for an arrived item (item name, game number, slot, flight index, object name).
    virtual void AddInventoryElement(const std::string& item, int game, int slot, int index,
                                     const std::string& object) {}
    // The panel's cursor-object flag; the toolbar panel is told that an item was added.
    virtual void SetInventoryCursorObject(bool on) {}
    virtual void ToolbarItemAdded() {}
    // Flying objects of the mini-game framework: one made (kind, object name, target, value; null
    // when none), its notify flag, its speed, one step of its move (true once it has arrived) and
    // its arrival. The default object arrives at once.
    virtual CFlyingObject* MakeFlyingObject(int kind, const std::string& object, const std::string& target, int value) {
        return nullptr;
    }
    virtual bool FlyingObjectNotifies(CFlyingObject* object) { return false; }
    virtual void SetFlyingObjectSpeed(CFlyingObject* object, float speed) {}
    virtual bool StepFlyingObject(CFlyingObject* object, float dt) { return true; }
    virtual void ArriveFlyingObject(CFlyingObject* object) {}
    // The staged search and the flights ask of the inventory panel and the toolbar what only the
    // in-game interface can do: the panel's auto-centring, emptying its element list, an element's
    // first icon (its sprite set, or read), an element taken out, and the toolbar's pin kept while
    // the panel opens once more (kind 0, not at once, with the game's parameters).
    virtual void SetInventoryAutoCenter(bool on) {}
    virtual void ClearInventoryElements() {}
    virtual void SetInventoryElementIcon(const std::string& element, Sprite* sprite) {}
    virtual Sprite* InventoryElementIcon(const std::string& element) { return nullptr; }
    virtual void RemoveInventoryElement(const std::string& element) {}
    virtual void ReopenPinnedToolbar() {}
    // A game that keeps the toolbar's inventory panel open while it runs: the pin let go, the panel
    // opened at once (with the game's parameters) and pinned again; and, when the game goes, the pin
    // let go only when the toolbar's lock box is ticked.
    virtual void HoldToolbarInventoryOpen() {}
    virtual void LetGoOfHeldToolbarInventory() {}
    // Extras: an item id of a category (0-8) unlocks; the unlocked and total element counts of a
    // category; the collected-item popup shows a text with a popup kind.
    virtual void UnlockExtra(int category, int id) {}
    virtual int UnlockedExtraCount(int category) { return 0; }
    virtual int ExtraCount(int category) { return 0; }
    // A free parameter of the element `id` of a category; none when the element or the key is absent.
    virtual std::optional<std::string> ExtraElementParam(int category, int id, const std::string& key) {
        return std::nullopt;
    }
    virtual void ShowCollectedPopup(const std::string& text, int kind) {}
    // An emitter is attached to a dialog with a scale (the pickup display's particle).
    virtual void AttachDialogEmitter(CBaseGui* dialog, int emitter, float scale) {}
    // --- location hints and inventory item use: the inventory panel, the toolbar, the map dialog
    // and the case button as the hint and the use of a held item need them ---
    // The inventory panel holds an active element bound to that game (a running game's top view).
    virtual bool HintRunningGameElement(int game) { return false; }
    // The screen position of an item's element in the panel; false, with (-1000, -1000), when the
    // item is not shown.
    virtual bool InventoryItemPosition(const std::string& item, float* x, float* y) {
        *x = *y = -1000.0f;
        return false;
    }
    // Two elements of the panel combine: their combination hint starts for the seconds; false when
    // no pair combines.
    virtual bool StartInventoryCombinationHint(float seconds) { return false; }
    // The toolbar panel opens its inventory part (flagged open, slid in); with showOverList it also
    // shows the inventory part in place of the hidden-object list and ticks the inventory button.
    virtual void OpenToolbarInventory(bool showOverList) {}
    // The map dialog "map_levels_dialog": it exists, a game is open on it, and it opens at a game.
    virtual bool MapDialogExists() { return false; }
    virtual bool MapGameOpen(int game) { return false; }
    virtual void ShowMapDialogAtGame(int game) {}
    // The held inventory item (empty when none) and its dragged icon in screen units.
    virtual std::string HeldInventoryItem() { return {}; }
    virtual bool InventoryDraggedIcon(float* x, float* y, float* width, float* height) { return false; }
    // The panel's casting flag (a timed use runs).
    virtual void SetInventoryCasting(bool on) {}
    // The crucible's dropped image lies over an object of the game whose state has
    // "iterate_tiegel"; null when none.
    virtual CWorldObject* CrucibleDropTarget(CBaseGame* game) { return nullptr; }
    // The panel's taken element: closed, refreshed, marked used (on the world object of that
    // description name), or marked for removal by item.
    virtual void CloseTakenInventoryElement() {}
    virtual void RefreshTakenInventoryElement() {}
    virtual void MarkInventoryElementUsed(const std::string& item, const std::string& target) {}
    virtual void MarkInventoryElementForRemoval(const std::string& item) {}
    // The element under the pointer (empty when none); the taken and that element are replaced by
    // the result at the second's place.
    virtual std::string InventoryElementUnderPointer() { return {}; }
    virtual void CombineInventoryElements(const std::string& taken, const std::string& under,
                                          const std::string& result) {}
    // The tutorial's texts of the pressed drag object (its name) and of the drag object combined
    // with its target (its type).
    virtual void TutorialDragPressed(const std::string& name);
    virtual void TutorialDragCombined(const std::string& type);
    // --- tutorial: the splash dialog "hint_splash" of the location layout; null when absent ---
    virtual ITutorialSplash* TutorialSplash();
    // The hint handling's answer to the tutorial (0 ok, 1 yes, 2 no), as if a splash button was
    // pressed. The tutorial hooks answer through the tutorial manager unless a host overrides them
    // (TutorialPlayHooks.cpp).
    virtual void TutorialSplashAnswer(int answer);
    // --- starting a main game, releasing location play and the frame's developer keys: what the
    // in-game interface, the dialogs and the location logic do for them ---
    // The game-screen layer applies the new main game's "|"-separated list of controls it keeps.
    virtual void ApplyGameScreenControlList(const TGame& game) {}
    // The global notepad text is emptied; the scene's sprite swarm goes; the location flow runs its
    // end step, empties its global map and the profile's per-location object counters are tidied.
    virtual void ClearNotepadText() {}
    virtual void ReleaseSpriteSwarm() {}
    virtual void EndLocationFlow() {}
    virtual void ClearLocationFlowMap() {}
    virtual void TidyLocationObjectCounters() {}
    // Developer key K in a hidden-object main game: every inventory object whose current state lists
    // the inventory event goes through its states and leaves the inventory, which is then rebuilt.
    virtual void DeveloperIterateInventoryObjects() {}
    // --- world objects on screen: the notebook page a swap adds ---
    // "notepad_dialog" opens its help section of that number.
    virtual void OpenNotepadHelpSection(int section) {}
    // The achievement popup manager posts a universal popup with that text.
    virtual void PostUniversalPopup(const std::string& text) {}
};

PlayHost& GetPlayHost();
void SetPlayHost(PlayHost* host);  // null restores the do-nothing host

// --- flow error boxes: how the program shows one (the shell installs it; none until then) ---
using ErrorBoxShower = std::function<void(const std::string& caption, const std::string& text)>;
void SetErrorBoxShower(ErrorBoxShower shower);
