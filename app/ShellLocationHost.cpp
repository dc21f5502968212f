// The program's location host; see ShellLocationHost.h.
#include "app/ShellLocationHost.h"

#include "app/AppGlobals.h"
#include "dialogs/NotepadHooks.h"
#include "hud/inventory/InventoryHooks.h"
#include "hud/toolbar/ToolbarHooks.h"

void ShellLocationHost::PointerScale(float* sx, float* sy) {
    *sx = g_ScreenLayout.scaleX;
    *sy = g_ScreenLayout.scaleY;
}

int ShellLocationHost::InventoryPanelState() { return hud::InventoryPanelMode(); }

bool ShellLocationHost::InventoryItemHeld() { return hud::InventoryItemHeld(); }

bool ShellLocationHost::InventoryHasActiveElement() { return hud::InventoryHasActiveElement(); }

void ShellLocationHost::RefreshToolbar() { hud::RefreshToolbar(); }

void ShellLocationHost::NotepadRecordObject(const std::string& name) { notepad::RecordObject(name); }

void ShellLocationHost::RestoreToolbarPanels(bool showPanels) { hud::RestoreToolbarPanels(showPanels); }

ShellLocationHost& ProgramLocationHost() {
    static ShellLocationHost host;
    return host;
}
