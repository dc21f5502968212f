// What the play tier asks of the subsystems above it (the in-game interface, the dialogs, the
// meta-game, the mini-games) and of the program. One installed object, which the program fills at
// start-up: every operation is pure, so the program's host answers each one itself.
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
    virtual void DeveloperGiveResources() = 0;
    // Y: every pet of "PetsDialog" goes to the current profile, then the bonus chapter record.
    virtual void DeveloperGivePets() = 0;
    // U: every item of the extras list 0 opens, then the bonus chapter record.
    virtual void DeveloperOpenExtras() = 0;

    // The conversation dialog's activity test ("dialog_dialogs" of layout 2).
    virtual bool ConversationDialogActive() = 0;

    // --- world objects: achievements, extras and resource popups ---
    // Awards a state's achievement; true with its identifier when it was awarded.
    virtual bool AwardStateAchievement(const std::string& name, int* id) = 0;
    // The achievement manager counts a state's "add_resource" text.
    virtual void CountAchievementResource(const std::string& text) = 0;
    // Opens an extra of the extras manager count times.
    virtual void OpenExtraContent(const std::string& name, int count) = 0;
    // Announces a resource the player obtained (pets, resource and universal popups, task,
    // dossier, notepad and collection dialogs, in that order of preference).
    virtual void AnnounceResource(const std::string& name, int count) = 0;
    // The level map ("map_levels_dialog") or a collection view ("CollectionDialog",
    // "CollectionInfo_dialog", "CollectionInfo_dialog2") lists the resource name.
    virtual bool CollectionListsName(const std::string& name) = 0;

    // --- base game mode: the inventory panel and toolbar, the prompt dialog, achievements ---
    // The inventory panel exists.
    virtual bool InventoryPanelExists() = 0;
    // Blocks (or allows again) dragging items out of the inventory panel.
    virtual void SetInventoryDragBlocked(bool blocked) = 0;
    // The inventory panel's offset position (where exit effects are drawn).
    virtual bool InventoryPanelOffset(float* x, float* y) = 0;
    // The inventory panel is in its own-dialog mode (mode 1): its picture and position.
    virtual bool InventoryOwnDialog(Sprite** picture, float* x, float* y) = 0;
    // The point lies over the location interface panels (IsPointOverToolbar).
    virtual bool PointOverToolbar(float x, float y) = 0;
    // Hands a prompt record to the prompt dialog; false when the dialog cannot take it. The
    // caller shows the dialog.
    virtual bool GivePromptRecord(CBaseGui* dialog, const TPromt& prompt) = 0;
    // Awards an achievement by name with its trigger number (kind + 1); an empty name awards none.
    virtual void AwardAchievement(const std::string& name, int number) = 0;
    // A popup of the achievement popup manager lies under the mouse.
    virtual bool AchievementPopupUnderMouse() = 0;

    // Main menu: the history comic ("comics_dialog") gets its page sprites before it shows.
    virtual void SetComicsPages(const std::vector<std::string>& pages) = 0;
    // --- phases of a main game: the dialogs the phase runner opens (each false or null when its
    // dialog is missing, and the phase then ends at once) ---
    // The movie manager holds a movie of the name.
    virtual bool HasPhaseMovie(const std::string& name) = 0;
    // A new cut-scene dialog with the end effect and the movie, shown; onClosed runs on its
    // closed event (code 11) until DropPhaseCutScene.
    virtual CCutSceneDialog* ShowPhaseCutScene(const std::string& movie, const std::string& endEffect,
                                               std::function<void()> onClosed) = 0;
    // Removes the closed listener of a cut-scene dialog made above.
    virtual void DropPhaseCutScene(CCutSceneDialog* dialog) = 0;
    // "dialog_dialogs" takes the conversation and starts it (before: the dialog before a game).
    virtual bool StartPhaseConversation(const std::string& conversation, bool before) = 0;
    // "dialog_dialogs" reports its conversation finished.
    virtual bool PhaseConversationFinished() = 0;
    // "comics_dialog" clears its done flag, takes the pages with the resources and is shown.
    virtual bool ShowPhaseComics(const std::vector<std::string>& pages, ResourceManager* resources) = 0;
    // "global_map_dialog", or in replay "global_map_dialog_locations" filled with the level list's
    // map locations, takes the right menu and the location record and is shown; stopFade stops the
    // dialog's own fade.
    virtual bool ShowPhaseGlobalMap(bool replay, bool stopFade) = 0;

    // --- location flow services ---
    // An error box of the flow (the text is logged already); the program shows it only in a
    // windowed run that is not limited by --frames, and never stops.
    virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
    // The toolbar's inventory panel opens for items handed out after a game (the flow has played
    // "get_inventory_obj_after_hiden").
    virtual void AnnounceItemsAfterGame() = 0;
    // The inventory panel rebuilds itself from the item list (CInventory::RefreshState).
    virtual void RefreshInventory() = 0;

    // --- world editor scene: LevelScore, the profile's total score, the level map and splash ---
    // LevelScore: the bonus points of the level being played, and their reset.
    virtual int LevelScoreBonus() = 0;
    virtual void ResetLevelScore() = 0;
    // The current profile's total score.
    virtual int ProfileTotalScore() = 0;
    virtual void AddProfileTotalScore(int points) = 0;
    // "global_map_dialog" opens on a group of levels.
    virtual void OpenWorldMapGroup(int group, bool flag) = 0;
    // "exit_splash" of the world editor takes the level's points and its second score value.
    virtual void SetExitSplashScores(CBaseGui* dialog, int points, int second) = 0;
    // A sprite of the global resources ("Data/main.res"); null when undeclared.
    virtual Sprite* GlobalSprite(const std::string& name) = 0;
    // --- game screen handlers: the dialogs of the journal, the guide, the chapter map, the
    // conversations, the custom difficulty, the settings, the crucible and the achievement popups ---
    // The custom-difficulty dialog takes a copy of the settings as its working copy.
    virtual void GiveCustomDifficulty(CBaseGui* dialog, const CustomDifficulty& settings) = 0;
    // The custom-difficulty dialog's working copy; false when the dialog keeps none.
    virtual bool TakeCustomDifficulty(CBaseGui* dialog, CustomDifficulty* settings) = 0;
    // "setting_dialog" shows the current profile's difficulty.
    virtual void UpdatePlayModeText(CBaseGui* settingDialog) = 0;
    // --- the main menu's player dialogs ---
    // "new_profile_dialog": the name field shows the default player name and edits; its first
    // keystroke replaces that name (active) or is ordinary typing.
    virtual void ResetNewProfileName(CBaseGui* newProfileDialog) = 0;
    virtual void SetNewProfileInputActive(CBaseGui* newProfileDialog, bool active) = 0;
    // The desktop's size in pixels (0 x 0 when unknown).
    virtual void DesktopSize(int* width, int* height) = 0;
    // The pointer keeps its game position across a change of the display mode.
    virtual void KeepPointerAtGamePosition() = 0;
    // Every achievement popup goes away.
    virtual void HideAchievementPopups() = 0;
    // The chapter map closes its open level frames (its caller closes the dialog).
    virtual void CloseMapLevelFrames(CBaseGui* mapDialog) = 0;
    // A conversation dialog starts its conversation; a non-empty name replaces the conversation
    // first, and restartFade clears the dialog's fade-done flag so it fades once more.
    virtual void StartConversation(CBaseGui* dialog, const std::string& name, bool restartFade) = 0;
    // The last line of the dialog's conversation continues directly with the next scene.
    virtual bool ConversationContinuesDirectly(CBaseGui* dialog) = 0;
    // Whether the current cut-scene dialog's end effect is "none" (the next scene follows it without
    // a fade); false when no cut scene is current.
    virtual bool CurrentCutSceneEndEffectNone(bool* none) = 0;
    // The developer's skip key went down this frame (cheat mode).
    virtual bool DebugSkipKey() = 0;
    // "notepad_dialog": switches to its notes section; its second notepad-button byte; sets its
    // notepad-button flag (its child "button_notepad" follows the flag).
    virtual void OpenNotepadNotes(CBaseGui* dialog) = 0;
    virtual bool NotepadSecondButtonByte(CBaseGui* dialog) = 0;
    virtual void SetNotepadButtonFlag(CBaseGui* dialog) = 0;
    // The crucible of the game screen: its state (0 idle, 1 activated), its alpha, its control and
    // its activation emitter (-1 none) with the emitter's fade flag.
    struct CrucibleView {
        int state = 0;
        float alpha = 0;
        CBaseGui* control = nullptr;
        int activationEmitter = -1;
        bool fadeEmitter = false;
    };
    virtual bool FindCrucible(CrucibleView* view) = 0;
    virtual void SetCrucibleState(int state) = 0;
    // --- location start-up, starting a main game, game messages and release of location play ---
    // Shared sprites of the common resources and the render targets of the program (null when
    // missing); a target made here goes back through ReleaseRenderTarget.
    virtual Sprite* CommonSprite(const std::string& name) = 0;
    virtual RenderTargetEntry* FindRenderTarget(const std::string& name) = 0;
    virtual RenderTargetEntry* CreateRenderTarget(const std::string& name, int width, int height) = 0;
    virtual void ReleaseRenderTarget(RenderTargetEntry* target) = 0;
    // The toolbar panel takes the control centre as its owner and closes its inventory panel (kind
    // 0): at once, or sliding closed with "close_inventory".
    virtual void AttachToolbarPanel(CBaseGui* toolbar, bool atOnce) = 0;
    // The toolbar panel is told the new main game, and each running additional game.
    virtual void ToolbarNewGame(CBaseGame* game) = 0;
    virtual void ToolbarAdditionalGame(CBaseGame* game) = 0;
    // A game is destroyed: the toolbar panel that was told it as its game no longer has one.
    virtual void ToolbarGameGone(CBaseGame* game) = 0;
    // The inventory panel closes at once when it is in the given mode.
    virtual void CloseInventoryPanelInMode(int mode) = 0;
    // The inventory panel holds an element of the name; its element is replaced.
    virtual bool InventoryPanelHolds(const std::string& name) = 0;
    // The inventory panel waits that long (seconds) before it judges the element applied last.
    virtual void SetInventoryApplyWait(float seconds) = 0;
    virtual void ReplaceInventoryElement(const std::string& oldName, const std::string& newName) = 0;
    // "notepad_dialog" gets the pages of its mode.
    virtual void GiveNotepadPages() = 0;
    // The developer game selector "show_all_game_dialog" fills its list.
    virtual void FillGameSelector(CBaseGui* dialog) = 0;
    // The crucible: made (true when it exists, then shown and active), its skin, whether it exists,
    // and its end.
    virtual bool CreateCrucible() = 0;
    virtual bool CrucibleExists() = 0;
    virtual void SetCrucibleSkin(int skin) = 0;
    virtual void DestroyCrucible() = 0;
    // A cut-scene dialog with the movie, shown; null when none can be made.
    virtual CCutSceneDialog* ShowCutScene(const std::string& movie) = 0;
    // The cut-scene dialog shown above still plays: not played out, skipped or closed since.
    virtual bool CutSceneRunning(CCutSceneDialog* dialog) = 0;
    // A flying object (kind 1-9) of the object toward the target, taken over by the game; a timing
    // value of 0 leaves its setter alone. False when none was made.
    virtual bool CreateFlyingObject(CBaseGame* game, int kind, const std::string& object, const std::string& target,
                                    int value, float timingA, float timingB) = 0;
    // "title_game_dialog" takes the title and the declaration and is shown; false when missing.
    virtual bool ShowTitleGameDialog(const std::string& title, const std::string& declaration) = 0;
    // The achievement popups are refreshed, or cleared.
    virtual void RefreshAchievementPopups() = 0;
    virtual void ClearAchievementPopups() = 0;
    // The location scene: its zoom mode and the scene scroll pair.
    virtual void SetLocationZoomMode(int mode) = 0;
    virtual void SetSceneScroll(float x, float y) = 0;
    // One of the dialogs whose closing makes a saved state inconsistent is closing.
    virtual bool SaveBlockingDialogClosing() = 0;

    // --- animated and match-3 world objects ---
    // The match-3 board's deletion flag: while it is off, accepted pieces are not queued for
    // deletion (the board deletes them itself).
    virtual bool Match3BoardDeletesPieces(CBaseGame* board) = 0;
    // A piece of the match-3 board is being destroyed.
    virtual void Match3PieceDestroyed(CBaseGame* board, CWorldObject* piece) = 0;
    // --- additional games and the mini window (the inventory and toolbar panels, the crucible) ---
    // The inventory panel's mode (1: it is open over the game), 0 without a panel.
    virtual int InventoryPanelMode() = 0;
    // Clears the inventory panel's pending flag (an additional game starts in mode 1).
    virtual void ClearInventoryPending() = 0;
    // Closes the inventory panel (mode 1) when a mini window closes.
    virtual void CloseInventoryPanel() = 0;
    // An additional game starts: the panel closes, updates once with 0.01 s and refreshes its
    // taken object.
    virtual void CloseInventoryForAddlyGame() = 0;
    // After a mini window closed: the panel flags its linked elements for refresh, rebuilds itself
    // and leaves its open state; then the toolbar panel returns to its list for the closed game's
    // description (null when none).
    virtual void RefreshPanelsAfterMiniWindowClose(const TGame* closed) = 0;
    // The toolbar panel refreshes for a game (the current additional game).
    virtual void RefreshToolbarForGame(CBaseGame* game) = 0;
    // The crucible's button and activity for the normal interface (false while the mini window's
    // interface shows).
    virtual void ShowCrucible(bool on) = 0;
    // The toolbar panel's inventory slides in (true) or out.
    virtual void SlideToolbarInventory(bool in) = 0;
    // The location scene runs and allows zooming; its zoom point (the mode is SetLocationZoomMode).
    virtual bool LocationZoomAllowed() = 0;
    virtual bool LocationSceneCurrent() = 0;
    virtual void SetLocationZoomPoint(float x, float y) = 0;

    // --- location frame: what the per-frame update, the game switches and the render layers ask
    // of the in-game interface, the dialogs, the tutorial and the mini-game framework ---
    // "hint_obj_dialog" reads the hint file with its own loader; false when it cannot.
    virtual bool LoadHintObjectDialog(CBaseGui* dialog, const std::string& file) = 0;
    // The crucible's frame step, its drawing in the interface layer and its overlay over the game
    // frames (whether it exists and its creation by the developer key are asked above).
    virtual void UpdateCrucible(float dt) = 0;
    virtual void RenderCrucible() = 0;
    virtual void RenderCrucibleOverlay() = 0;
    // The inventory panel's frame step, and its drawing of the element the player holds.
    virtual void UpdateInventoryPanel(float dt) = 0;
    virtual void RenderHeldInventoryItem() = 0;
    // The toolbar panel closes its panels 1 and 0.
    virtual void CloseToolbarPanels() = 0;
    // "exit_splash": its three result values (time bonus, total score, level time) before it shows.
    virtual void SetExitSplashResults(int timeBonus, int totalScore, int levelTime) = 0;
    // Every notepad page of "notepad_dialog" (the developer key F6).
    virtual std::vector<int> NotepadPageIds() = 0;
    // "global_map_dialog" is in its scrolling mode: its blend value.
    virtual bool GlobalMapScrollBlend(float* blend) = 0;
    // The chapter map's level of that number is completed (IsMapLevelCompleted).
    virtual bool MapLevelCompleted(int level) = 0;
    // The choice "global_map_dialog" or "global_map_dialog_locations" was closed with; false
    // when there is none.
    virtual bool GlobalMapChoice(GlobalMapResult* result) = 0;
    // The window has the input focus.
    virtual bool AppActive() = 0;
    // The command-line switch "fast_hint".
    virtual bool FastHint() = 0;

    // --- the mini window's drawing and the completion of additional games ---
    // The location scene's zoom mode (set with SetLocationZoomMode); 0 without a location scene.
    virtual int LocationZoomMode() = 0;
    // --- object actions: the inventory panel and toolbar, flying objects and the
    // extras that the location's object actions and flights use; a missing panel or object skips
    // its step ---
    // Sets the inventory panel's state (the location host reads it).
    virtual void SetInventoryPanelState(int state) = 0;
    // The element index of an item in the panel, -1 when absent; the panel's element count.
    virtual int InventoryElementIndex(const std::string& item) = 0;
    virtual int InventoryElementCount() = 0;
    // A field mini-game's frame in the mini window: when the inventory panel exists and an element
    // is taken (the taken-object name is set), the panel's return request is raised so that the
    // element flies back to its slot; the taken-object name is emptied in any case.
    virtual void ReturnTakenInventoryItem() = 0;
    // The first visible element index and the number of visible elements; a scroll by n elements.
    virtual void InventoryVisibleRange(int* first, int* visible) = 0;
    virtual void ScrollInventory(int steps) = 0;
    // Where a flight to element index ends: the slot's position plus half a cell, or, with the
    // panel's element-position switch on, the element's position relative to the panel.
    virtual bool InventorySlotTarget(int index, const std::string& item, float* x, float* y) = 0;
    // An element for an arrived item (item name, game number, slot, flight index, object name).
    virtual void AddInventoryElement(const std::string& item, int game, int slot, int index,
                                     const std::string& object) = 0;
    // The panel's cursor-object flag; the toolbar panel is told that an item was added.
    virtual void SetInventoryCursorObject(bool on) = 0;
    virtual void ToolbarItemAdded() = 0;
    // Flying objects of the mini-game framework: one made (kind, object name, target, value; null
    // when none), its notify flag, its speed, one step of its move (true once it has arrived) and
    // its arrival.
    virtual CFlyingObject* MakeFlyingObject(int kind, const std::string& object, const std::string& target, int value) = 0;
    virtual bool FlyingObjectNotifies(CFlyingObject* object) = 0;
    virtual void SetFlyingObjectSpeed(CFlyingObject* object, float speed) = 0;
    virtual bool StepFlyingObject(CFlyingObject* object, float dt) = 0;
    virtual void ArriveFlyingObject(CFlyingObject* object) = 0;
    // The staged search and the flights ask of the inventory panel and the toolbar what only the
    // in-game interface can do: the panel's auto-centring, emptying its element list, an element's
    // first icon (its sprite set, or read), an element taken out, and the toolbar's pin kept while
    // the panel opens once more (kind 0, not at once, with the game's parameters).
    virtual void SetInventoryAutoCenter(bool on) = 0;
    virtual void ClearInventoryElements() = 0;
    virtual void SetInventoryElementIcon(const std::string& element, Sprite* sprite) = 0;
    virtual Sprite* InventoryElementIcon(const std::string& element) = 0;
    virtual void RemoveInventoryElement(const std::string& element) = 0;
    virtual void ReopenPinnedToolbar() = 0;
    // A game that keeps the toolbar's inventory panel open while it runs: the pin let go, the panel
    // opened at once (with the game's parameters) and pinned again; and, when the game goes, the pin
    // let go only when the toolbar's lock box is ticked.
    virtual void HoldToolbarInventoryOpen() = 0;
    virtual void LetGoOfHeldToolbarInventory() = 0;
    // Extras: an item id of a category (0-8) unlocks; the unlocked and total element counts of a
    // category; the collected-item popup shows a text with a popup kind.
    virtual void UnlockExtra(int category, int id) = 0;
    virtual int UnlockedExtraCount(int category) = 0;
    virtual int ExtraCount(int category) = 0;
    // A free parameter of the element `id` of a category; none when the element or the key is absent.
    virtual std::optional<std::string> ExtraElementParam(int category, int id, const std::string& key) = 0;
    virtual void ShowCollectedPopup(const std::string& text, int kind) = 0;
    // An emitter is attached to a dialog with a scale (the pickup display's particle).
    virtual void AttachDialogEmitter(CBaseGui* dialog, int emitter, float scale) = 0;
    // --- location hints and inventory item use: the inventory panel, the toolbar and the map
    // dialog as the hint and the use of a held item need them ---
    // The inventory panel holds an active element bound to that game (a running game's top view).
    virtual bool HintRunningGameElement(int game) = 0;
    // The screen position of an item's element in the panel; false, with (-1000, -1000), when the
    // item is not shown.
    virtual bool InventoryItemPosition(const std::string& item, float* x, float* y) = 0;
    // Two elements of the panel combine: their combination hint starts for the seconds; false when
    // no pair combines.
    virtual bool StartInventoryCombinationHint(float seconds) = 0;
    // The toolbar panel opens its inventory part (flagged open, slid in); with showOverList it also
    // shows the inventory part in place of the hidden-object list and ticks the inventory button.
    virtual void OpenToolbarInventory(bool showOverList) = 0;
    // The map dialog "map_levels_dialog": it exists, a game is open on it, and it opens at a game.
    virtual bool MapDialogExists() = 0;
    virtual bool MapGameOpen(int game) = 0;
    virtual void ShowMapDialogAtGame(int game) = 0;
    // The held inventory item (empty when none) and its dragged icon in screen units.
    virtual std::string HeldInventoryItem() = 0;
    virtual bool InventoryDraggedIcon(float* x, float* y, float* width, float* height) = 0;
    // The panel's casting flag (a timed use runs).
    virtual void SetInventoryCasting(bool on) = 0;
    // The crucible's dropped image lies over an object of the game whose state has
    // "iterate_tiegel"; null when none.
    virtual CWorldObject* CrucibleDropTarget(CBaseGame* game) = 0;
    // The panel's taken element: closed, refreshed, marked used (on the world object of that
    // description name), or marked for removal by item.
    virtual void CloseTakenInventoryElement() = 0;
    virtual void RefreshTakenInventoryElement() = 0;
    virtual void MarkInventoryElementUsed(const std::string& item, const std::string& target) = 0;
    virtual void MarkInventoryElementForRemoval(const std::string& item) = 0;
    // The element under the pointer (empty when none); the taken and that element are replaced by
    // the result at the second's place.
    virtual std::string InventoryElementUnderPointer() = 0;
    virtual void CombineInventoryElements(const std::string& taken, const std::string& under,
                                          const std::string& result) = 0;
    // --- tutorial: the splash dialog "hint_splash" of the location layout; null when absent ---
    virtual ITutorialSplash* TutorialSplash() = 0;
    // --- world objects on screen: the notebook page a swap adds ---
    // "notepad_dialog" opens its help section of that number.
    virtual void OpenNotepadHelpSection(int section) = 0;
    // The achievement popup manager posts a universal popup with that text.
    virtual void PostUniversalPopup(const std::string& text) = 0;
};

// The installed host. Asking before any host was installed is a fault of the program's start-up: it
// is reported and the program ends.
PlayHost& GetPlayHost();
// Installs a host for a while; null goes back to the start-up host.
void SetPlayHost(PlayHost* host);
// The host the program (or a test program) installs once at start-up, which SetPlayHost(nullptr)
// goes back to; it is installed at once.
void SetStartupPlayHost(PlayHost* host);
PlayHost* GetStartupPlayHost();
