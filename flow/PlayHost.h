// What the play tier asks of the subsystems above it (the in-game interface, the dialogs, the
// meta-game, the mini-games) and of the program. One installed object; every hook has a
// do-nothing answer until the subsystem that owns it installs its own host.
#pragma once
#include <string>
#include <vector>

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

    // Main menu: the history comic ("comics_dialog") gets its page sprites before it shows.
    virtual void SetComicsPages(const std::vector<std::string>& pages) {}
};

PlayHost& GetPlayHost();
void SetPlayHost(PlayHost* host);  // null restores the do-nothing host
