// The tests' do-nothing play host: every operation of PlayHost answers
// neutrally (nothing done, false, null, zero, empty) as a program would whose
// in-game interface, dialogs and meta-game answered nothing. Test fakes derive
// from it and override what their test watches; the test programs install one
// as their start-up host (TestMain.cpp), so a test that installs none still has
// a host. Test-only: the program's own host (app/ShellPlayHost.h) fills every
// operation itself.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flow/PlayHost.h"

// Answers from constants alone: it has no fields and calls nothing outside itself, so the result
// of a call never depends on an earlier one. Creating calls return null or false, and the calls
// that would later work on the created thing accept whatever they are given and do nothing. Most
// queries with output arguments leave them unwritten; DesktopSize and InventoryItemPosition are
// the two that fill them. A fake that makes one operation succeed should therefore also override
// the follow-up calls its test relies on.
class NullPlayHost : public PlayHost {
public:
    void DeveloperGiveResources() override {}
    void DeveloperGivePets() override {}
    void DeveloperOpenExtras() override {}
    // True although no conversation can be started through this host. A test of what happens once
    // a conversation has ended needs an override that answers false.
    bool ConversationDialogActive() override { return true; }
    // False means no achievement was found for the name, and id is not written.
    bool AwardStateAchievement(const std::string& name, int* id) override { return false; }
    void CountAchievementResource(const std::string& text) override {}
    void OpenExtraContent(const std::string& name, int count) override {}
    void AnnounceResource(const std::string& name, int count) override {}
    bool CollectionListsName(const std::string& name) override { return false; }
    bool InventoryPanelExists() override { return false; }
    void SetInventoryDragBlocked(bool blocked) override {}
    bool InventoryPanelOffset(float* x, float* y) override { return false; }
    bool InventoryOwnDialog(Sprite** picture, float* x, float* y) override { return false; }
    bool PointOverToolbar(float x, float y) override { return false; }
    // Reports the prompt as taken without looking at the dialog or the record, so code that checks
    // the result carries on as after a successful hand-over. A test of the refusal overrides this.
    bool GivePromptRecord(CBaseGui* dialog, const TPromt& prompt) override { return true; }
    void AwardAchievement(const std::string& name, int number) override {}
    bool AchievementPopupUnderMouse() override { return false; }
    void SetComicsPages(const std::vector<std::string>& pages) override {}
    bool HasPhaseMovie(const std::string& name) override { return false; }
    // No cut scene is made, and onClosed is discarded without being called. Code under test must
    // take the null result as its signal, as no callback will follow. A fake that wants to play
    // the closing has to store the function and call it itself.
    CCutSceneDialog* ShowPhaseCutScene(const std::string& movie, const std::string& endEffect,
                                       std::function<void()> onClosed) override {
        return nullptr;
    }
    void DropPhaseCutScene(CCutSceneDialog* dialog) override {}
    bool StartPhaseConversation(const std::string& conversation, bool before) override { return false; }
    // Stays false for good, which fits StartPhaseConversation never starting one. A fake that lets
    // a conversation start must override this too, or code that polls for the end will wait
    // forever.
    bool PhaseConversationFinished() override { return false; }
    bool ShowPhaseComics(const std::vector<std::string>& pages, ResourceManager* resources) override { return false; }
    bool ShowPhaseGlobalMap(bool replay, bool stopFade) override { return false; }
    void ShowErrorBox(const std::string& caption, const std::string& text) override {}
    void AnnounceItemsAfterGame() override {}
    void RefreshInventory() override {}
    int LevelScoreBonus() override { return 0; }
    void ResetLevelScore() override {}
    int ProfileTotalScore() override { return 0; }
    void AddProfileTotalScore(int points) override {}
    void OpenWorldMapGroup(int group, bool flag) override {}
    void SetExitSplashScores(CBaseGui* dialog, int points, int second) override {}
    Sprite* GlobalSprite(const std::string& name) override { return nullptr; }
    void GiveCustomDifficulty(CBaseGui* dialog, const CustomDifficulty& settings) override {}
    // The settings record is left as the caller filled it, so after false the earlier difficulty
    // values still hold.
    bool TakeCustomDifficulty(CBaseGui* dialog, CustomDifficulty* settings) override { return false; }
    void UpdatePlayModeText(CBaseGui* settingDialog) override {}
    void ResetNewProfileName(CBaseGui* newProfileDialog) override {}
    void SetNewProfileInputActive(CBaseGui* newProfileDialog, bool active) override {}
    // The chained assignment writes both values, so callers get a defined 0 by 0 desktop and not
    // leftovers. Code that divides by the size needs an override with real numbers.
    void DesktopSize(int* width, int* height) override { *width = *height = 0; }
    void KeepPointerAtGamePosition() override {}
    void HideAchievementPopups() override {}
    void CloseMapLevelFrames(CBaseGui* mapDialog) override {}
    void StartConversation(CBaseGui* dialog, const std::string& name, bool restartFade) override {}
    bool ConversationContinuesDirectly(CBaseGui* dialog) override { return false; }
    // Two answers in one call: the return value says whether there is a current cut scene to ask
    // about, and none would carry the effect answer. Only the first is given here, so none must
    // not be read.
    bool CurrentCutSceneEndEffectNone(bool* none) override { return false; }
    bool DebugSkipKey() override { return false; }
    void OpenNotepadNotes(CBaseGui* dialog) override {}
    bool NotepadSecondButtonByte(CBaseGui* dialog) override { return false; }
    void SetNotepadButtonFlag(CBaseGui* dialog) override {}
    bool FindCrucible(CrucibleView* view) override { return false; }
    void SetCrucibleState(int state) override {}
    Sprite* CommonSprite(const std::string& name) override { return nullptr; }
    RenderTargetEntry* FindRenderTarget(const std::string& name) override { return nullptr; }
    // Null for any name and size, and FindRenderTarget does not find the name afterwards either.
    // Code under test has to manage without the target or be given a fake that keeps its own
    // entries.
    RenderTargetEntry* CreateRenderTarget(const std::string& name, int width, int height) override { return nullptr; }
    void ReleaseRenderTarget(RenderTargetEntry* target) override {}
    void AttachToolbarPanel(CBaseGui* toolbar, bool atOnce) override {}
    void ToolbarNewGame(CBaseGame* game) override {}
    void ToolbarGameGone(CBaseGame* game) override {}
    void ToolbarAdditionalGame(CBaseGame* game) override {}
    void CloseInventoryPanelInMode(int mode) override {}
    bool InventoryPanelHolds(const std::string& name) override { return false; }
    void SetInventoryApplyWait(float seconds) override {}
    void ReplaceInventoryElement(const std::string& oldName, const std::string& newName) override {}
    void GiveNotepadPages() override {}
    void FillGameSelector(CBaseGui* dialog) override {}
    bool CreateCrucible() override { return false; }
    bool CrucibleExists() override { return false; }
    void SetCrucibleSkin(int skin) override {}
    void DestroyCrucible() override {}
    CCutSceneDialog* ShowCutScene(const std::string& movie) override { return nullptr; }
    // Judged by the pointer alone. The null from ShowCutScene counts as not running, while a
    // dialog supplied by a fake counts as running for as long as the caller holds its pointer; a
    // test that wants the scene to end overrides this as well.
    bool CutSceneRunning(CCutSceneDialog* dialog) override { return dialog != nullptr; }
    bool CreateFlyingObject(CBaseGame* game, int kind, const std::string& object, const std::string& target, int value,
                            float timingA, float timingB) override {
        return false;
    }
    bool ShowTitleGameDialog(const std::string& title, const std::string& declaration) override { return false; }
    void RefreshAchievementPopups() override {}
    void ClearAchievementPopups() override {}
    void SetLocationZoomMode(int mode) override {}
    void SetSceneScroll(float x, float y) override {}
    bool SaveBlockingDialogClosing() override { return false; }
    // True for any board, null included. Match3PieceDestroyed below does nothing, so a test that
    // counts destroyed pieces overrides that call.
    bool Match3BoardDeletesPieces(CBaseGame* board) override { return true; }
    void Match3PieceDestroyed(CBaseGame* board, CWorldObject* piece) override {}
    int InventoryPanelMode() override { return 0; }
    void ClearInventoryPending() override {}
    // Does nothing, and InventoryPanelMode keeps answering 0 before and after, so a test cannot
    // tell from this host that a close was asked for; it has to record the call in an override.
    void CloseInventoryPanel() override {}
    void CloseInventoryForAddlyGame() override {}
    void RefreshPanelsAfterMiniWindowClose(const TGame* closed) override {}
    void RefreshToolbarForGame(CBaseGame* game) override {}
    void ShowCrucible(bool on) override {}
    void SlideToolbarInventory(bool in) override {}
    bool LocationZoomAllowed() override { return false; }
    bool LocationSceneCurrent() override { return false; }
    void SetLocationZoomPoint(float x, float y) override {}
    bool LoadHintObjectDialog(CBaseGui* dialog, const std::string& file) override { return false; }
    void UpdateCrucible(float dt) override {}
    void RenderCrucible() override {}
    void RenderCrucibleOverlay() override {}
    void UpdateInventoryPanel(float dt) override {}
    void RenderHeldInventoryItem() override {}
    void CloseToolbarPanels() override {}
    void SetExitSplashResults(int timeBonus, int totalScore, int levelTime) override {}
    std::vector<int> NotepadPageIds() override { return {}; }
    bool GlobalMapScrollBlend(float* blend) override { return false; }
    bool MapLevelCompleted(int level) override { return false; }
    bool GlobalMapChoice(GlobalMapResult* result) override { return false; }
    // True so that code which pauses in an inactive program keeps running under test.
    bool AppActive() override { return true; }
    bool FastHint() override { return false; }
    int LocationZoomMode() override { return 0; }
    void SetInventoryPanelState(int state) override {}
    // The index is -1 because 0 would name a first element, and InventoryElementCount says there
    // are none. AddInventoryElement does not change either answer.
    int InventoryElementIndex(const std::string& item) override { return -1; }
    int InventoryElementCount() override { return 0; }
    void ReturnTakenInventoryItem() override {}
    // There is no return value to warn the caller: first and visible simply keep what they held
    // before the call, so the caller's starting values decide the range.
    void InventoryVisibleRange(int* first, int* visible) override {}
    void ScrollInventory(int steps) override {}
    bool InventorySlotTarget(int index, const std::string& item, float* x, float* y) override { return false; }
    void AddInventoryElement(const std::string& item, int game, int slot, int index,
                             const std::string& object) override {}
    void SetInventoryCursorObject(bool on) override {}
    void ToolbarItemAdded() override {}
    // Returns null, so the flying-object calls below receive an object only when a fake overrides
    // this one.
    CFlyingObject* MakeFlyingObject(int kind, const std::string& object, const std::string& target,
                                    int value) override {
        return nullptr;
    }
    bool FlyingObjectNotifies(CFlyingObject* object) override { return false; }
    void SetFlyingObjectSpeed(CFlyingObject* object, float speed) override {}
    // True on the first step, whatever the object and dt, so a loop that steps until true ends
    // after one pass. A flight that takes several frames needs an override that counts them.
    bool StepFlyingObject(CFlyingObject* object, float dt) override { return true; }
    void ArriveFlyingObject(CFlyingObject* object) override {}
    void SetInventoryAutoCenter(bool on) override {}
    void ClearInventoryElements() override {}
    void SetInventoryElementIcon(const std::string& element, Sprite* sprite) override {}
    Sprite* InventoryElementIcon(const std::string& element) override { return nullptr; }
    void RemoveInventoryElement(const std::string& element) override {}
    void ReopenPinnedToolbar() override {}
    void HoldToolbarInventoryOpen() override {}
    void LetGoOfHeldToolbarInventory() override {}
    void UnlockExtra(int category, int id) override {}
    int UnlockedExtraCount(int category) override { return 0; }
    int ExtraCount(int category) override { return 0; }
    // An empty optional says that the key is absent, which a caller can tell apart from a key that
    // is present with an empty text.
    std::optional<std::string> ExtraElementParam(int category, int id, const std::string& key) override {
        return std::nullopt;
    }
    void ShowCollectedPopup(const std::string& text, int kind) override {}
    void AttachDialogEmitter(CBaseGui* dialog, int emitter, float scale) override {}
    bool HintRunningGameElement(int game) override { return false; }
    // Unlike InventorySlotTarget, this writes both coordinates even though it answers false. A
    // caller that uses them without checking the result gets (-1000, -1000), far outside a 1024 x
    // 768 screen with its origin at a corner.
    bool InventoryItemPosition(const std::string& item, float* x, float* y) override {
        *x = *y = -1000.0f;
        return false;
    }
    bool StartInventoryCombinationHint(float seconds) override { return false; }
    void OpenToolbarInventory(bool showOverList) override {}
    bool MapDialogExists() override { return false; }
    bool MapGameOpen(int game) override { return false; }
    void ShowMapDialogAtGame(int game) override {}
    // An empty name stands for nothing held, in line with InventoryDraggedIcon answering false. A
    // fake that puts an item in the hand should override both, so that the name and the icon
    // agree.
    std::string HeldInventoryItem() override { return {}; }
    bool InventoryDraggedIcon(float* x, float* y, float* width, float* height) override { return false; }
    void SetInventoryCasting(bool on) override {}
    CWorldObject* CrucibleDropTarget(CBaseGame* game) override { return nullptr; }
    void CloseTakenInventoryElement() override {}
    void RefreshTakenInventoryElement() override {}
    void MarkInventoryElementUsed(const std::string& item, const std::string& target) override {}
    void MarkInventoryElementForRemoval(const std::string& item) override {}
    std::string InventoryElementUnderPointer() override { return {}; }
    void CombineInventoryElements(const std::string& taken, const std::string& under,
                                  const std::string& result) override {}
    // Null means that there is no splash at all, so callers have to check before using it. A test
    // that needs one can derive from this host and return its own, as FakeSplashPlayHost does.
    ITutorialSplash* TutorialSplash() override { return nullptr; }
    void OpenNotepadHelpSection(int section) override {}
    void PostUniversalPopup(const std::string& text) override {}
};

// The start-up host of a test program (installed by TestMain.cpp and the fuzz
// targets' main).
inline NullPlayHost& TestStartupPlayHost() {
    // Created when first asked for and shared by the whole program. As the object has no state,
    // tests that run one after another can use it without clean-up; a fake installed in its place
    // must be taken out again before it is destroyed.
    static NullPlayHost host;
    return host;
}
