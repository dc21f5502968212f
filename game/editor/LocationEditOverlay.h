// The location screen's small editing overlay, alive when the location's interface layout declares
// a "right_menu": an information line "intersect_obj" naming the world object under the mouse and
// where it stands, a component list "list_comp" whose items dropped on the scene make world
// objects, and a dialog "save_scene_dialog" whose confirmation loads a location under the names
// typed into it. The location scene attaches it when it is made, steps it every frame and lets it
// go with its release, through its host's editor-overlay hooks.
#pragma once
#include <string>

class CBaseGui;
class CBaseListBox;

class LocationEditOverlay {
public:
    static constexpr const char* kEditingModeItem = "Editing Mode";

    void Attach();
    void Update();
    // Listeners go; the controls are forgotten (the layout goes with the scene).
    void Release();
    void SetEditingMode(bool editing);
    static void ShowEditPanels(bool shown);
    // The list's item-drag flag, and that of each list it links to in turn.
    static void SetListDragFlag(CBaseGui* control, bool on);

    void OnSaveSceneConfirmed(CBaseGui* dialog);
    void OnSaveSceneCancelled() { pendingMode = 0; }
    void OnComponentDropped(CBaseListBox* list);

    int pendingMode = 0;
    CBaseGui* information = nullptr;
    CBaseGui* saveDialog = nullptr;
    CBaseGui* rightMenu = nullptr;
};
