// A play host that records every hook the play tier calls, by name and in order, and answers each as
// the tests' do-nothing host does (the neutral answers of a program whose in-game interface, dialogs and
// meta-game have not filled their hooks). Installed while it lives.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"

// Stands in for the program's play host and keeps a flat record of which hooks the play tier
// reached. Construction installs the object, and destruction clears the installed host. In
// between, each hook listed through the HOOK macro first appends its own name to one shared
// vector, then returns what the base class answers, so recording does not change the result.
// Readers look at that vector through Calls and Count, and Clear starts a new stretch of
// recording. Arguments are not kept, so two calls with different values leave equal entries. A
// hook missing from the list would get the base's answer and leave no entry.
class RecordingPlayHost : public NullPlayHost {
public:
    // The base and calls_ are fully constructed before this body runs, so a hook arriving as soon
    // as the pointer is handed over already has a vector to append to. The host is registered by
    // address: the object has to stay where it was made for as long as it is installed.
    RecordingPlayHost() { SetPlayHost(this); }
    // The body runs before calls_ and the base are destroyed, so the pointer is withdrawn while
    // the object can still answer a hook. It passes null, not the host that was there earlier,
    // because none is remembered. Lifetimes should therefore not overlap: with hosts A and then B
    // alive, the end of either one leaves null installed, even if the other still lives.
    ~RecordingPlayHost() override { SetPlayHost(nullptr); }
    // A copy would not run the constructor above, so it would never be installed, yet its
    // destructor would still set the host to null and cut off the original. Deleting the copy
    // constructor also means no move constructor is generated, so the object cannot be relocated
    // away from its registered address, for example by a growing vector of hosts.
    RecordingPlayHost(const RecordingPlayHost&) = delete;
    // Assignment would replace this host's record with another's while the installed address
    // stayed the same, mixing the calls of two hosts. Moving by assignment is refused too, since
    // no move assignment is generated beside this declaration.
    RecordingPlayHost& operator=(const RecordingPlayHost&) = delete;

    // The hooks called so far, in order, and how often one was called.
    const std::vector<std::string>& Calls() const { return calls_; }
    // The name must match the hook's identifier exactly, including case, because the macro records
    // the identifier's own spelling. After AppActive, FastHint, AppActive, asking for "AppActive"
    // gives 2 and "appactive" gives 0. A misspelled name is not reported and simply counts 0, so a
    // test that expects no calls should take care over the spelling; renaming a hook in the list
    // changes the string to ask for as well.
    int Count(const std::string& hook) const {
        // Each request scans the whole record from the start, and no tally is kept beside it, so
        // the answer always agrees with Calls, also right after Clear. An empty record gives 0.
        // The cast narrows the signed difference type that std::count returns to the int that
        // tests compare with.
        return static_cast<int>(std::count(calls_.begin(), calls_.end(), hook));
    }
    // Only the record is emptied; the host stays installed and goes on recording, so a test can
    // drop the calls of its setup and count just those of the step it examines. Calls hands out a
    // reference to this same vector, so a reference taken earlier shows the emptied record
    // afterwards. Copy the vector first if the old entries are still needed.
    void Clear() { calls_.clear(); }

// One hook: its name is recorded, then the do-nothing host answers.
#define HOOK(ret, name, params, args)   \
    ret name params override {          \
        Note(#name);                    \
        return NullPlayHost::name args; \
    }
    // clang-format off
    HOOK(void, DeveloperGiveResources, (), ())
    HOOK(void, DeveloperGivePets, (), ())
    HOOK(void, DeveloperOpenExtras, (), ())
    HOOK(bool, ConversationDialogActive, (), ())
    HOOK(bool, AwardStateAchievement, (const std::string& name, int* id), (name, id))
    HOOK(void, CountAchievementResource, (const std::string& text), (text))
    HOOK(void, OpenExtraContent, (const std::string& name, int count), (name, count))
    HOOK(void, AnnounceResource, (const std::string& name, int count), (name, count))
    HOOK(bool, CollectionListsName, (const std::string& name), (name))
    HOOK(bool, InventoryPanelExists, (), ())
    HOOK(void, SetInventoryDragBlocked, (bool blocked), (blocked))
    HOOK(bool, InventoryPanelOffset, (float* x, float* y), (x, y))
    HOOK(bool, InventoryOwnDialog, (Sprite** picture, float* x, float* y), (picture, x, y))
    HOOK(bool, PointOverToolbar, (float x, float y), (x, y))
    HOOK(bool, GivePromptRecord, (CBaseGui* dialog, const TPromt& prompt), (dialog, prompt))
    HOOK(void, AwardAchievement, (const std::string& name, int number), (name, number))
    HOOK(bool, AchievementPopupUnderMouse, (), ())
    HOOK(void, SetComicsPages, (const std::vector<std::string>& pages), (pages))
    HOOK(bool, HasPhaseMovie, (const std::string& name), (name))
    HOOK(CCutSceneDialog*, ShowPhaseCutScene,
         (const std::string& movie, const std::string& endEffect, std::function<void()> onClosed),
         (movie, endEffect, onClosed))
    HOOK(void, DropPhaseCutScene, (CCutSceneDialog* dialog), (dialog))
    HOOK(bool, StartPhaseConversation, (const std::string& conversation, bool before), (conversation, before))
    HOOK(bool, PhaseConversationFinished, (), ())
    HOOK(bool, ShowPhaseComics, (const std::vector<std::string>& pages, ResourceManager* resources), (pages, resources))
    HOOK(bool, ShowPhaseGlobalMap, (bool replay, bool stopFade), (replay, stopFade))
    HOOK(void, ShowErrorBox, (const std::string& caption, const std::string& text), (caption, text))
    HOOK(void, AnnounceItemsAfterGame, (), ())
    HOOK(void, RefreshInventory, (), ())
    HOOK(int, LevelScoreBonus, (), ())
    HOOK(void, ResetLevelScore, (), ())
    HOOK(int, ProfileTotalScore, (), ())
    HOOK(void, AddProfileTotalScore, (int points), (points))
    HOOK(void, OpenWorldMapGroup, (int group, bool flag), (group, flag))
    HOOK(void, SetExitSplashScores, (CBaseGui* dialog, int points, int second), (dialog, points, second))
    HOOK(Sprite*, GlobalSprite, (const std::string& name), (name))
    HOOK(void, GiveCustomDifficulty, (CBaseGui* dialog, const CustomDifficulty& settings), (dialog, settings))
    HOOK(bool, TakeCustomDifficulty, (CBaseGui* dialog, CustomDifficulty* settings), (dialog, settings))
    HOOK(void, UpdatePlayModeText, (CBaseGui* settingDialog), (settingDialog))
    HOOK(void, HideAchievementPopups, (), ())
    HOOK(void, CloseMapLevelFrames, (CBaseGui* mapDialog), (mapDialog))
    HOOK(void, StartConversation, (CBaseGui* dialog, const std::string& name, bool restartFade),
         (dialog, name, restartFade))
    HOOK(bool, ConversationContinuesDirectly, (CBaseGui* dialog), (dialog))
    HOOK(bool, CurrentCutSceneEndEffectNone, (bool* none), (none))
    HOOK(void, OpenNotepadNotes, (CBaseGui* dialog), (dialog))
    HOOK(bool, NotepadSecondButtonByte, (CBaseGui* dialog), (dialog))
    HOOK(void, SetNotepadButtonFlag, (CBaseGui* dialog), (dialog))
    HOOK(bool, FindCrucible, (CrucibleView* view), (view))
    HOOK(void, SetCrucibleState, (int state), (state))
    HOOK(Sprite*, CommonSprite, (const std::string& name), (name))
    HOOK(RenderTargetEntry*, FindRenderTarget, (const std::string& name), (name))
    HOOK(RenderTargetEntry*, CreateRenderTarget, (const std::string& name, int width, int height),
         (name, width, height))
    HOOK(void, ReleaseRenderTarget, (RenderTargetEntry* target), (target))
    HOOK(void, AttachToolbarPanel, (CBaseGui* toolbar, bool atOnce), (toolbar, atOnce))
    HOOK(void, ToolbarNewGame, (CBaseGame* game), (game))
    HOOK(void, ToolbarGameGone, (CBaseGame* game), (game))
    HOOK(void, ToolbarAdditionalGame, (CBaseGame* game), (game))
    HOOK(void, CloseInventoryPanelInMode, (int mode), (mode))
    HOOK(bool, InventoryPanelHolds, (const std::string& name), (name))
    HOOK(void, ReplaceInventoryElement, (const std::string& oldName, const std::string& newName), (oldName, newName))
    HOOK(void, GiveNotepadPages, (), ())
    HOOK(void, FillGameSelector, (CBaseGui* dialog), (dialog))
    HOOK(bool, CreateCrucible, (), ())
    HOOK(bool, CrucibleExists, (), ())
    HOOK(void, SetCrucibleSkin, (int skin), (skin))
    HOOK(void, DestroyCrucible, (), ())
    HOOK(CCutSceneDialog*, ShowCutScene, (const std::string& movie), (movie))
    HOOK(bool, CutSceneRunning, (CCutSceneDialog* dialog), (dialog))
    HOOK(bool, CreateFlyingObject,
         (CBaseGame* game, int kind, const std::string& object, const std::string& target, int value, float timingA,
          float timingB),
         (game, kind, object, target, value, timingA, timingB))
    HOOK(bool, ShowTitleGameDialog, (const std::string& title, const std::string& declaration), (title, declaration))
    HOOK(void, RefreshAchievementPopups, (), ())
    HOOK(void, ClearAchievementPopups, (), ())
    HOOK(void, SetLocationZoomMode, (int mode), (mode))
    HOOK(void, SetSceneScroll, (float x, float y), (x, y))
    HOOK(bool, SaveBlockingDialogClosing, (), ())
    HOOK(bool, Match3BoardDeletesPieces, (CBaseGame* board), (board))
    HOOK(void, Match3PieceDestroyed, (CBaseGame* board, CWorldObject* piece), (board, piece))
    HOOK(int, InventoryPanelMode, (), ())
    HOOK(void, ClearInventoryPending, (), ())
    HOOK(void, CloseInventoryPanel, (), ())
    HOOK(void, CloseInventoryForAddlyGame, (), ())
    HOOK(void, RefreshPanelsAfterMiniWindowClose, (const TGame* closed), (closed))
    HOOK(void, RefreshToolbarForGame, (CBaseGame* game), (game))
    HOOK(void, ShowCrucible, (bool on), (on))
    HOOK(void, SlideToolbarInventory, (bool in), (in))
    HOOK(bool, LocationZoomAllowed, (), ())
    HOOK(bool, LocationSceneCurrent, (), ())
    HOOK(void, SetLocationZoomPoint, (float x, float y), (x, y))
    HOOK(bool, LoadHintObjectDialog, (CBaseGui* dialog, const std::string& file), (dialog, file))
    HOOK(void, UpdateCrucible, (float dt), (dt))
    HOOK(void, RenderCrucible, (), ())
    HOOK(void, RenderCrucibleOverlay, (), ())
    HOOK(void, UpdateInventoryPanel, (float dt), (dt))
    HOOK(void, RenderHeldInventoryItem, (), ())
    HOOK(void, CloseToolbarPanels, (), ())
    HOOK(void, SetExitSplashResults, (int timeBonus, int totalScore, int levelTime), (timeBonus, totalScore, levelTime))
    HOOK(std::vector<int>, NotepadPageIds, (), ())
    HOOK(bool, GlobalMapScrollBlend, (float* blend), (blend))
    HOOK(bool, MapLevelCompleted, (int level), (level))
    HOOK(bool, GlobalMapChoice, (GlobalMapResult* result), (result))
    HOOK(bool, AppActive, (), ())
    HOOK(bool, FastHint, (), ())
    HOOK(int, LocationZoomMode, (), ())
    HOOK(void, SetInventoryPanelState, (int state), (state))
    HOOK(int, InventoryElementIndex, (const std::string& item), (item))
    HOOK(int, InventoryElementCount, (), ())
    HOOK(void, InventoryVisibleRange, (int* first, int* visible), (first, visible))
    HOOK(void, ScrollInventory, (int steps), (steps))
    HOOK(bool, InventorySlotTarget, (int index, const std::string& item, float* x, float* y), (index, item, x, y))
    HOOK(void, AddInventoryElement, (const std::string& item, int game, int slot, int index, const std::string& object),
         (item, game, slot, index, object))
    HOOK(void, SetInventoryCursorObject, (bool on), (on))
    HOOK(void, ToolbarItemAdded, (), ())
    HOOK(CFlyingObject*, MakeFlyingObject, (int kind, const std::string& object, const std::string& target, int value),
         (kind, object, target, value))
    HOOK(bool, FlyingObjectNotifies, (CFlyingObject* object), (object))
    HOOK(void, SetFlyingObjectSpeed, (CFlyingObject* object, float speed), (object, speed))
    HOOK(bool, StepFlyingObject, (CFlyingObject* object, float dt), (object, dt))
    HOOK(void, ArriveFlyingObject, (CFlyingObject* object), (object))
    HOOK(void, SetInventoryAutoCenter, (bool on), (on))
    HOOK(void, ClearInventoryElements, (), ())
    HOOK(void, SetInventoryElementIcon, (const std::string& element, Sprite* sprite), (element, sprite))
    HOOK(Sprite*, InventoryElementIcon, (const std::string& element), (element))
    HOOK(void, RemoveInventoryElement, (const std::string& element), (element))
    HOOK(void, ReopenPinnedToolbar, (), ())
    HOOK(void, UnlockExtra, (int category, int id), (category, id))
    HOOK(int, UnlockedExtraCount, (int category), (category))
    HOOK(int, ExtraCount, (int category), (category))
    HOOK(void, ShowCollectedPopup, (const std::string& text, int kind), (text, kind))
    HOOK(void, AttachDialogEmitter, (CBaseGui* dialog, int emitter, float scale), (dialog, emitter, scale))
    HOOK(bool, HintRunningGameElement, (int game), (game))
    HOOK(bool, InventoryItemPosition, (const std::string& item, float* x, float* y), (item, x, y))
    HOOK(bool, StartInventoryCombinationHint, (float seconds), (seconds))
    HOOK(void, OpenToolbarInventory, (bool showOverList), (showOverList))
    HOOK(bool, MapDialogExists, (), ())
    HOOK(bool, MapGameOpen, (int game), (game))
    HOOK(void, ShowMapDialogAtGame, (int game), (game))
    HOOK(std::string, HeldInventoryItem, (), ())
    HOOK(bool, InventoryDraggedIcon, (float* x, float* y, float* width, float* height), (x, y, width, height))
    HOOK(void, SetInventoryCasting, (bool on), (on))
    HOOK(CWorldObject*, CrucibleDropTarget, (CBaseGame* game), (game))
    HOOK(void, CloseTakenInventoryElement, (), ())
    HOOK(void, RefreshTakenInventoryElement, (), ())
    HOOK(void, MarkInventoryElementUsed, (const std::string& item, const std::string& target), (item, target))
    HOOK(void, MarkInventoryElementForRemoval, (const std::string& item), (item))
    HOOK(std::string, InventoryElementUnderPointer, (), ())
    HOOK(void, CombineInventoryElements,
         (const std::string& taken, const std::string& under, const std::string& result),
         (taken, under, result))
    HOOK(ITutorialSplash*, TutorialSplash, (), ())
    HOOK(void, OpenNotepadHelpSection, (int section), (section))
    HOOK(void, PostUniversalPopup, (const std::string& text), (text))
    // clang-format on
#undef HOOK

private:
    // The macro calls this before it forwards to the base, so a hook is on record by the time its
    // answer is worked out, and entries stand in the order in which calls began, not ended. The
    // literal is copied into a new string. The append may reallocate the vector, so iterators and
    // references to single entries taken from Calls do not survive the next hook, while the
    // reference to the vector itself does.
    void Note(const char* hook) { calls_.emplace_back(hook); }
    // One entry per call, oldest first, with repeats kept: that is what lets the same vector serve
    // both order checks and counts. It grows with each recorded hook until Clear or the end of the
    // host, so long runs need a Clear now and then. There is no lock around it, so hooks and
    // readers have to run on the same thread or be kept apart by the caller.
    std::vector<std::string> calls_;
};
