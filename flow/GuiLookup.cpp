#include "flow/GuiLookup.h"

#include <map>

#include "flow/FlowGlobals.h"
#include "flow/GameScreenLookups.h"
#include "flow/PlayHost.h"
#include "data/LocationRecords.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"

namespace {

constexpr int kLookupLayout = 2;

// The cache of hits; pointers into layout 2 stay valid only while that layout is the one they
// were found in, so a load or reset of it (a new generation) empties the cache.
struct GuiObjectCache {
    std::map<std::string, CBaseGui*> hits;
    unsigned generation = 0;
};

GuiObjectCache& TheGuiObjectCache() {
    static GuiObjectCache cache;
    return cache;
}

CBaseGui* SearchGameScreen(const std::string& name) {
    if (CBaseGui* menu = g_pRightMenu)
        if (CBaseGui* found = menu->FindChild(name, true)) return found;
    for (CBaseGui* panel : {GetInventoryPanel(), GetToolbarPanel(), GetDescPanel()}) {
        if (!panel) continue;
        if (CBaseGui* found = panel->GetControl(name.c_str())) return found;
    }
    return GetGuiManager().FindControl(kLookupLayout, name.c_str());
}

bool DialogActive(CBaseGui* dialog) { return dialog && dialog->IsEnabled(); }

const char* const kModeButtonNames[] = {"classic_btn", "group_btn", "gun_btn", "spend_btn", "stretch_btn"};

}  // namespace

CBaseGui* FindGuiObject(const std::string& name) {
    if (name.empty()) return nullptr;
    GuiObjectCache& cache = TheGuiObjectCache();
    const unsigned generation = GetGuiManager().LayoutGeneration(kLookupLayout);
    if (generation != cache.generation) {
        cache.hits.clear();
        cache.generation = generation;
    }
    if (auto hit = cache.hits.find(name); hit != cache.hits.end()) return hit->second;
    CBaseGui* found = SearchGameScreen(name);
    if (found) cache.hits.emplace(name, found);
    return found;
}

void ClearGuiObjectCache() { TheGuiObjectCache().hits.clear(); }


bool IsBlockingDialogShown(bool ignoreTaskDialog) {
    CGuiManager& gui = GetGuiManager();
    const int layer = gui.currentLayer;
    for (const char* name : {"exit_dialog", "menu_dialog", "setting_dialog"})
        if (DialogActive(gui.GetDialog(layer, name))) return true;
    if (!ignoreTaskDialog) {
        // "active, or visible and enabled": either way its enabled flag is set
        if (DialogActive(FindGuiObject("task_dialog"))) return true;
    }
    return DialogActive(gui.GetDialog(layer, "MinigameHexagonLoseDialog"));
}

bool UpdateTaskDialog(float dt) {
    CBaseGui* task = FindGuiObject("task_dialog");
    if (!task || !task->IsVisible() || !task->IsEnabled()) return false;
    if (dt >= 0) task->Update(dt);
    return true;
}

void HideNamedControl(const std::string& name) {
    if (CBaseGui* control = FindGuiObject(name)) {
        control->SetEnable(false);
        control->SetVisible(false);
    }
}

void SetModeButtonsAlpha(uint8_t value) {
    for (const char* name : kModeButtonNames)
        if (CBaseGui* button = FindGuiObject(name)) button->SetAlpha(value);
}

void ShowModeButtons(bool on) {
    for (const char* name : kModeButtonNames) {
        if (CBaseGui* button = FindGuiObject(name)) {
            button->SetVisible(on);
            button->SetEnable(on);
        }
    }
}

bool ApplyInterfaceStateRecords(const std::vector<CVisibleGameGui>& records, int n,
                                const std::string& locationName, bool replay) {
    for (const CVisibleGameGui& record : records) {
        if (!record.Location.empty() && record.Location != locationName) continue;
        if (record.n != n || record.free_play != replay) continue;
        for (const CPropertyGuiControl& entry : record.ctrls) {
            CBaseGui* control = FindGuiObject(entry.name);
            if (!control) continue;
            control->SetVisible(entry.visible);
            control->SetEnable(entry.enable);
            control->SetSubState(entry.skin, false);
            if (entry.pos.x != 9999.0f || entry.pos.y != 9999.0f) control->SetPosition(entry.pos.x, entry.pos.y);
        }
        return true;
    }
    return false;
}

bool ApplyInterfaceState(const std::vector<CVisibleGameGui>& records, int n) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return false;
    return ApplyInterfaceStateRecords(records, n, profile->GetActiveSaveLocation().m_srLevel, g_bReplayMode);
}

void UpdateSearchListButton() {
    constexpr int kSearchListTutorialStep = 19;
    if (!g_pMainGameDesc || !g_pMainGameDesc->sub_game) return;
    if (GetPlayHost().TutorialStepKind() != kSearchListTutorialStep) return;
    if (CBaseGui* button = FindGuiObject("SearchListBtn")) button->SetEnable(false);
}
