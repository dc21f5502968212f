// The program's location host; see ShellLocationHost.h.
#include "app/ShellLocationHost.h"

#include "app/AppGlobals.h"
#include "app/Application.h"
#include "engine/system/Engine.h"
#include "dialogs/NotepadHooks.h"
#include "hud/inventory/InventoryHooks.h"
#include "hud/maps/MapHooks.h"
#include "hud/toolbar/ToolbarHooks.h"

// Serves location play's requests about the screen, the pointer and the interface panels. The
// panel calls go straight to the hud and notepad hooks, while the pointer calls use the global
// screen layout and engine, so the object that ProgramLocationHost shares keeps no copy of its
// own.
void ShellLocationHost::PointerScale(float* sx, float* sy) {
    *sx = g_ScreenLayout.scaleX;
    *sy = g_ScreenLayout.scaleY;
}

void ShellLocationHost::MovePointer(float x, float y, bool window) {
    if (!window) {
        // The addresses are those of this call's own copies, so the caller's coordinates cannot
        // change.
        SetGameMousePos(&x, &y, false);
        return;
    }
    // Without an engine, a window-space move is dropped.
    if (g_Engine) g_Engine->Input_SetMousePos(x, y, false);
}

int ShellLocationHost::InventoryPanelState() { return hud::InventoryPanelMode(); }

bool ShellLocationHost::InventoryItemHeld() { return hud::InventoryItemHeld(); }

bool ShellLocationHost::InventoryHasActiveElement() { return hud::InventoryHasActiveElement(); }

bool ShellLocationHost::MapGameCaption(int game, std::wstring* caption) { return hud::MapGameCaption(game, caption); }

void ShellLocationHost::RefreshToolbar() { hud::RefreshToolbar(); }

void ShellLocationHost::NotepadRecordObject(const std::string& name) { notepad::RecordObject(name); }

void ShellLocationHost::RestoreToolbarPanels(bool showPanels) { hud::RestoreToolbarPanels(showPanels); }

ShellLocationHost& ProgramLocationHost() {
    static ShellLocationHost host;
    return host;
}
