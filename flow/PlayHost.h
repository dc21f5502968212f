// What the play tier asks of the subsystems above it (the in-game interface, the dialogs, the
// meta-game, the mini-games) and of the program. One installed object; every hook has a
// do-nothing answer until the subsystem that owns it installs its own host.
#pragma once
#include <functional>
#include <string>
#include <vector>

class CBaseGui;
class CCutSceneDialog;
class ResourceManager;
class Sprite;
class ITutorialSplash;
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
    virtual void ShowErrorBox(const std::string& caption, const std::string& text) {}
    // "get_inventory_obj_after_hiden" plays and the toolbar's inventory panel opens for items
    // handed out after a game.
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

    // --- tutorial: the splash dialog "hint_splash" of the location layout; null when absent ---
    virtual ITutorialSplash* TutorialSplash() { return nullptr; }
};

PlayHost& GetPlayHost();
void SetPlayHost(PlayHost* host);  // null restores the do-nothing host
