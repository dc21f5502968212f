// The program's location host: the play tier's answers with the interface panels' added (the
// toolbar, the inventory's take state, the notepad) and the pointer's scale and warp through the
// screen layout.
// GameServices installs it for the whole run.
#pragma once
#include <string>

#include "game/PlayLocationHost.h"

class ShellLocationHost : public PlayLocationHost {
public:
    // The screen's scale factors: design units to window pixels of the present layout.
    void PointerScale(float* sx, float* sy) override;
    // A point of the game's space goes through the screen layout to the window (as the frame's
    // own pointer moves do); a window point is handed to the engine as it is.
    void MovePointer(float x, float y, bool window) override;
    int InventoryPanelState() override;
    bool InventoryItemHeld() override;
    bool InventoryHasActiveElement() override;
    bool MapGameCaption(int game, std::wstring* caption) override;
    void RefreshToolbar() override;
    // The notepad's sub-object of a pressed world object.
    void NotepadRecordObject(const std::string& name) override;
    void RestoreToolbarPanels(bool showPanels) override;
};

// The one the program installs.
ShellLocationHost& ProgramLocationHost();
