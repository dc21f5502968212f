// What the interface reaches above its own tier: the mouse in design coordinates, cheat mode, the
// game-wide control lookup and the task panel. The program installs its host at start-up; without
// one the do-nothing defaults answer (the mouse at the origin, cheat mode off).
#pragma once
#include <string>

class CBaseGui;

class IGuiHost {
public:
    virtual ~IGuiHost() = default;

    // The mouse position in design coordinates (the 1024 x 768 space).
    virtual void GetMousePos(float* x, float* y) {
        *x = 0;
        *y = 0;
    }
    // The developer (cheat) mode flag.
    virtual bool CheatMode() { return false; }
    // The interface control of that name across the running game's panels; the default searches
    // layer 2 only (CGuiManager::FindControl). An empty name gives null.
    virtual CBaseGui* FindGuiObject(const std::string& name);
    // Updates "task_dialog" when it exists and is visible and enabled (not for a negative dt) and
    // answers true; false otherwise.
    virtual bool UpdateTaskDialogIfShown(float dt);
    // Drops an animation instance of the animation manager (-1 is ignored); forced: at once.
    virtual void ReleaseAnimation(int& animationId, bool forced) { animationId = -1; }
};

IGuiHost& GetGuiHost();
void SetGuiHost(IGuiHost* host);  // null restores the defaults

// The task panel shown: "task_dialog" found through the host, visible and enabled.
bool IsTaskDialogShown();
