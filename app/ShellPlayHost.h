// What location play asks of the program around it: every operation of the play host, answered by
// the subsystem above the play tier that owns it (the in-game interface, the dialogs, the meta-game,
// the mini-games) or by the program itself (sprites, render targets, the window, the error box).
#pragma once
#include "flow/PlayHost.h"

class CHidingObjectsScene;

class ShellPlayHost : public PlayHost {
public:
    Sprite* CommonSprite(const std::string& name) override;
    Sprite* GlobalSprite(const std::string& name) override;
    RenderTargetEntry* FindRenderTarget(const std::string& name) override;
    RenderTargetEntry* CreateRenderTarget(const std::string& name, int width, int height) override;
    void ReleaseRenderTarget(RenderTargetEntry* target) override;

    bool LocationSceneCurrent() override;
    bool LocationZoomAllowed() override;
    void SetLocationZoomPoint(float x, float y) override;
    void SetLocationZoomMode(int mode) override;
    int LocationZoomMode() override;
    void SetSceneScroll(float x, float y) override;

    bool AppActive() override;
    bool FastHint() override;
    // The flow's error box (app/FlowErrorBox.h).
    void ShowErrorBox(const std::string& caption, const std::string& text) override;

    // The dialogs' hooks.
    void AttachDialogEmitter(CBaseGui* dialog, int emitter, float scale) override;
    bool ShowTitleGameDialog(const std::string& title, const std::string& declaration) override;

    // The notepad (dialogs/NotepadHooks.h).
    void OpenNotepadNotes(CBaseGui* dialog) override;
    void OpenNotepadHelpSection(int section) override;
    bool NotepadSecondButtonByte(CBaseGui* dialog) override;
    void SetNotepadButtonFlag(CBaseGui* dialog) override;
    void GiveNotepadPages() override;
    std::vector<int> NotepadPageIds() override;

    // The inventory's element panel (hud/inventory/InventoryHooks.h).
    bool InventoryPanelExists() override;
    void SetInventoryDragBlocked(bool blocked) override;
    bool InventoryPanelOffset(float* x, float* y) override;
    int InventoryElementIndex(const std::string& item) override;
    int InventoryElementCount() override;
    void InventoryVisibleRange(int* first, int* visible) override;
    void ScrollInventory(int steps) override;
    bool InventorySlotTarget(int index, const std::string& item, float* x, float* y) override;
    void AddInventoryElement(const std::string& item, int game, int slot, int index, const std::string& object) override;
    int InventoryPanelMode() override;
    void ClearInventoryPending() override;
    void CloseInventoryPanel() override;
    void CloseInventoryPanelInMode(int mode) override;
    void CloseInventoryForAddlyGame() override;
    bool InventoryDraggedIcon(float* x, float* y, float* width, float* height) override;
    void CloseTakenInventoryElement() override;
    void ReturnTakenInventoryItem() override;
    void SetInventoryAutoCenter(bool on) override;
    void ClearInventoryElements() override;
    void SetInventoryElementIcon(const std::string& element, Sprite* sprite) override;
    Sprite* InventoryElementIcon(const std::string& element) override;
    void RemoveInventoryElement(const std::string& element) override;
    void MarkInventoryElementUsed(const std::string& item, const std::string& target) override;
    void MarkInventoryElementForRemoval(const std::string& item) override;
    bool InventoryPanelHolds(const std::string& name) override;
    void SetInventoryApplyWait(float seconds) override;

    // The sliding inventory (hud/inventory/InventoryHooks.h).
    void RefreshInventory() override;
    void ReplaceInventoryElement(const std::string& oldName, const std::string& newName) override;
    std::string HeldInventoryItem() override;
    bool InventoryItemPosition(const std::string& item, float* x, float* y) override;
    void RefreshTakenInventoryElement() override;
    void SetInventoryCasting(bool on) override;
    void SetInventoryCursorObject(bool on) override;
    void SetInventoryPanelState(int state) override;
    std::string InventoryElementUnderPointer() override;
    void CombineInventoryElements(const std::string& taken, const std::string& under,
                                  const std::string& result) override;
    bool StartInventoryCombinationHint(float seconds) override;
    bool HintRunningGameElement(int game) override;
    void UpdateInventoryPanel(float dt) override;
    void RenderHeldInventoryItem() override;
    // Its inventory half; the toolbar's half joins it.
    void RefreshPanelsAfterMiniWindowClose(const TGame* closed) override;

    // --- the location toolbar ---
    bool PointOverToolbar(float x, float y) override;
    void AttachToolbarPanel(CBaseGui* toolbar, bool atOnce) override;
    void ToolbarNewGame(CBaseGame* game) override;
    void ToolbarGameGone(CBaseGame* game) override;
    void ToolbarAdditionalGame(CBaseGame* game) override;
    void RefreshToolbarForGame(CBaseGame* game) override;
    void CloseToolbarPanels() override;
    void SlideToolbarInventory(bool in) override;
    void OpenToolbarInventory(bool showOverList) override;
    void ToolbarItemAdded() override;
    void ReopenPinnedToolbar() override;
    void HoldToolbarInventoryOpen() override;
    void LetGoOfHeldToolbarInventory() override;
    void AnnounceItemsAfterGame() override;
    bool InventoryOwnDialog(Sprite** picture, float* x, float* y) override;

    // The chapter map (ShellPlayHostMaps.cpp).
    bool MapDialogExists() override;
    bool MapGameOpen(int game) override;
    void ShowMapDialogAtGame(int game) override;
    void CloseMapLevelFrames(CBaseGui* mapDialog) override;
    void OpenWorldMapGroup(int group, bool flag) override;
    bool ShowPhaseGlobalMap(bool replay, bool stopFade) override;
    bool GlobalMapChoice(GlobalMapResult* result) override;
    bool GlobalMapScrollBlend(float* blend) override;
    bool MapLevelCompleted(int level) override;

    // The tutorial's message dialog and the small dialogs of the in-game interface
    // (ShellPlayHostHints.cpp).
    ITutorialSplash* TutorialSplash() override;
    bool LoadHintObjectDialog(CBaseGui* dialog, const std::string& file) override;
    bool GivePromptRecord(CBaseGui* dialog, const TPromt& prompt) override;
    void SetExitSplashResults(int timeBonus, int totalScore, int levelTime) override;
    void SetExitSplashScores(CBaseGui* dialog, int points, int second) override;

    // The achievements' hooks (ShellPlayHostAchievements.cpp): awards, the tracker's resource
    // count and the popup queue.
    bool AwardStateAchievement(const std::string& name, int* id) override;
    void AwardAchievement(const std::string& name, int number) override;
    void CountAchievementResource(const std::string& text) override;
    // Obtained resources and collection items (ShellPlayHostResources.cpp).
    void AnnounceResource(const std::string& name, int count) override;
    bool CollectionListsName(const std::string& name) override;
    void ShowCollectedPopup(const std::string& text, int kind) override;
    void PostUniversalPopup(const std::string& text) override;
    void DeveloperGiveResources() override;
    // The developer game selector lists the current sub-location's quests (ShellPlayHostSelector.cpp).
    void FillGameSelector(CBaseGui* dialog) override;
    void DeveloperGivePets() override;
    bool AchievementPopupUnderMouse() override;
    void HideAchievementPopups() override;
    void ClearAchievementPopups() override;
    void RefreshAchievementPopups() override;
    // Extras (ShellPlayHostExtras.cpp): items opened by world objects and the location logic, the
    // counts of a category, and the developer's U.
    void OpenExtraContent(const std::string& name, int id) override;
    void UnlockExtra(int category, int id) override;
    int UnlockedExtraCount(int category) override;
    int ExtraCount(int category) override;
    std::optional<std::string> ExtraElementParam(int category, int id, const std::string& key) override;
    void DeveloperOpenExtras() override;

    // The main menu's player dialogs (ShellPlayHostPlayerDialogs.cpp).
    void UpdatePlayModeText(CBaseGui* settingDialog) override;
    void GiveCustomDifficulty(CBaseGui* dialog, const CustomDifficulty& settings) override;
    bool TakeCustomDifficulty(CBaseGui* dialog, CustomDifficulty* settings) override;
    void ResetNewProfileName(CBaseGui* newProfileDialog) override;
    void SetNewProfileInputActive(CBaseGui* newProfileDialog, bool active) override;
    void DesktopSize(int* width, int* height) override;
    void KeepPointerAtGamePosition() override;
    bool Match3BoardDeletesPieces(CBaseGame* board) override;
    void Match3PieceDestroyed(CBaseGame* board, CWorldObject* piece) override;

    // Conversations and comics (ShellPlayHostConversations.cpp).
    bool StartPhaseConversation(const std::string& conversation, bool before) override;
    bool PhaseConversationFinished() override;
    void StartConversation(CBaseGui* dialog, const std::string& name, bool restartFade) override;
    bool ConversationContinuesDirectly(CBaseGui* dialog) override;
    bool ConversationDialogActive() override;
    bool SaveBlockingDialogClosing() override;
    bool ShowPhaseComics(const std::vector<std::string>& pages, ResourceManager* resources) override;
    void SetComicsPages(const std::vector<std::string>& pages) override;
    // The flying objects and the level score of the mini-game framework (GameServicesFlights.cpp).
    bool CreateFlyingObject(CBaseGame* game, int kind, const std::string& object, const std::string& target, int value,
                            float timingA, float timingB) override;
    CFlyingObject* MakeFlyingObject(int kind, const std::string& object, const std::string& target, int value) override;
    bool FlyingObjectNotifies(CFlyingObject* object) override;
    void SetFlyingObjectSpeed(CFlyingObject* object, float speed) override;
    bool StepFlyingObject(CFlyingObject* object, float dt) override;
    void ArriveFlyingObject(CFlyingObject* object) override;
    int LevelScoreBonus() override;
    void ResetLevelScore() override;
    // The profile's total score is its global points: the active saved state's, which the saved
    // game keeps, and the current profile's copy of them.
    int ProfileTotalScore() override;
    void AddProfileTotalScore(int points) override;

    // The cut-scene dialog (game/minigames/CutSceneDialog.h).
    bool HasPhaseMovie(const std::string& name) override;
    CCutSceneDialog* ShowPhaseCutScene(const std::string& movie, const std::string& endEffect,
                                       std::function<void()> onClosed) override;
    void DropPhaseCutScene(CCutSceneDialog* dialog) override;
    CCutSceneDialog* ShowCutScene(const std::string& movie) override;
    bool CutSceneRunning(CCutSceneDialog* dialog) override;
    bool CurrentCutSceneEndEffectNone(bool* none) override;
    bool DebugSkipKey() override;

    // The crucible (game/minigames/Tiegel.h).
    bool CreateCrucible() override;
    bool CrucibleExists() override;
    void SetCrucibleSkin(int skin) override;
    void DestroyCrucible() override;
    bool FindCrucible(CrucibleView* view) override;
    void SetCrucibleState(int state) override;
    void UpdateCrucible(float dt) override;
    void RenderCrucible() override;
    void RenderCrucibleOverlay() override;
    void ShowCrucible(bool on) override;
    CWorldObject* CrucibleDropTarget(CBaseGame* game) override;

private:
    // The running location scene, null when another scene is current.
    static CHidingObjectsScene* LocationScene();
};

// Installs the program's host as the start-up host (at start-up); it stays for the process.
void InstallShellPlayHost();
// The flying objects' answers to the game's world queries (installed with the host).
void InstallShellWorldQueries(bool on);
