// What the play tier asks of the subsystems above it (the in-game interface, the dialogs, the
// meta-game, the mini-games) and of the program. One installed object; every hook has a
// do-nothing answer until the subsystem that owns it installs its own host.
#pragma once
#include <string>

class CBaseGui;
class Sprite;
struct TPromt;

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
    // location has no menu to open.
    virtual bool OpenInGameMenuByEscape() { return false; }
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
    virtual void TutorialLastIteratedType(const std::string& type) {}
    virtual void TutorialMoveFinished(const std::string& name) {}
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
    virtual int TutorialStepKind() { return -1; }
};

PlayHost& GetPlayHost();
void SetPlayHost(PlayHost* host);  // null restores the do-nothing host
