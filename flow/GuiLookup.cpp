/*
 * Finds controls of the game screen by name with a cache in front of the search, and applies
 * visibility, enabling, alpha and saved interface states through it. FindGuiObject is the centre:
 * it checks the layout's generation, then remembered hits, then remembered misses, and searches
 * the panels only when none of these answers. Hits depend on the generation alone, while misses
 * depend on everything in the search scope. The other functions mostly look controls up on each
 * call and skip those that are absent, so one set of names serves interfaces with different
 * controls.
 */
#include "flow/GuiLookup.h"

#include <unordered_map>
#include <unordered_set>

#include "flow/FlowGlobals.h"
#include "flow/GameScreenLookups.h"
#include "flow/TutorialPlayHooks.h"
#include "data/LocationRecords.h"
#include "gui/BaseGui.h"
#include "gui/GuiHostAnswers.h"
#include "gui/GuiManager.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"

namespace {

constexpr int kLookupLayout = 2;

// What a search for a name depends on besides the name.
struct GuiSearchScope {
    unsigned generation = 0;  // of layout 2
    // A change of this number drops the remembered misses, so a name that wasn't found earlier is
    // searched for again.
    unsigned controlsRevision = 0;
    CBaseGui* rightMenu = nullptr;
    bool inventoryDialogMode = false;
    // The defaulted comparison covers every field, so anything the search comes to depend on
    // should be added to this struct to invalidate misses too.
    bool operator==(const GuiSearchScope&) const = default;
};

GuiSearchScope CurrentSearchScope() {
    const CGuiManager& gui = GetGuiManager();
    return {gui.LayoutGeneration(kLookupLayout), gui.controlsRevision, g_pRightMenu, InventoryDialogMode()};
}

// The cache of hits; pointers into layout 2 stay valid only while that layout is the one they
// were found in, so a load or reset of it (a new generation) empties the cache. Names the search
// did not find are remembered while nothing it looks at has changed: the frame asks for the same
// few dozen names every time, most of which a location's interface does not have.
struct GuiObjectCache {
    std::unordered_map<std::string, CBaseGui*> hits;
    unsigned generation = 0;
    std::unordered_set<std::string> misses;
    GuiSearchScope missScope;
    uint64_t searches = 0;
};

GuiObjectCache& TheGuiObjectCache() {
    static GuiObjectCache cache;
    return cache;
}

CBaseGui* SearchGameScreen(const std::string& name) {
    // The order decides which control wins when a name occurs more than once: the right menu, then
    // the inventory, toolbar and description panels, and the whole layout last.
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
    const GuiSearchScope scope = CurrentSearchScope();
    // This must come before the hit lookup: after a reload the stored pointers belong to the
    // earlier layout and must not be returned.
    if (scope.generation != cache.generation) {
        cache.hits.clear();
        cache.generation = scope.generation;
    }
    if (auto hit = cache.hits.find(name); hit != cache.hits.end()) return hit->second;
    // Only misses are dropped here. If a control is added and the revision goes from 7 to 8, a
    // name that missed at 7 is searched for once more, while known hits are kept.
    if (!(scope == cache.missScope)) {
        cache.misses.clear();
        cache.missScope = scope;
    }
    if (cache.misses.count(name)) return nullptr;
    // Counts real searches only; answers from either set leave it unchanged.
    ++cache.searches;
    CBaseGui* found = SearchGameScreen(name);
    if (found)
        cache.hits.emplace(name, found);
    else
        cache.misses.insert(name);
    return found;
}

void ClearGuiObjectCache() {
    // The search count and the stored scope stay, so GuiObjectSearches() keeps rising across
    // clears.
    TheGuiObjectCache().hits.clear();
    TheGuiObjectCache().misses.clear();
}

uint64_t GuiObjectSearches() { return TheGuiObjectCache().searches; }


bool IsBlockingDialogShown(bool ignoreTaskDialog) {
    CGuiManager& gui = GetGuiManager();
    const int layer = gui.currentLayer;
    // These dialogs are looked up on the manager's current layer, while the task dialog is found
    // through the layout 2 search.
    for (const char* name : {"exit_dialog", "menu_dialog", "setting_dialog"})
        if (DialogActive(gui.GetDialog(layer, name))) return true;
    if (!ignoreTaskDialog) {
        // "active, or visible and enabled": either way its enabled flag is set
        if (DialogActive(FindGuiObject("task_dialog"))) return true;
    }
    return DialogActive(gui.GetDialog(layer, "MinigameHexagonLoseDialog"));
}

bool UpdateTaskDialog(float dt) { return UpdateTaskPanelIfShown(FindGuiObject("task_dialog"), dt); }

void HideNamedControl(const std::string& name) {
    if (CBaseGui* control = FindGuiObject(name)) {
        // Both flags are cleared because a control can be enabled without being visible, and
        // DialogActive looks only at the enabled flag.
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
        // An empty Location makes a record fit every location; a filled one has to equal the given
        // name.
        if (!record.Location.empty() && record.Location != locationName) continue;
        if (record.n != n || record.free_play != replay) continue;
        for (const CPropertyGuiControl& entry : record.ctrls) {
            CBaseGui* control = FindGuiObject(entry.name);
            // A control this interface lacks is skipped, and the record still counts as applied.
            if (!control) continue;
            control->SetVisible(entry.visible);
            control->SetEnable(entry.enable);
            control->SetSubState(entry.skin, false);
            // 9999 in both coordinates means that the record sets no position: (9999, 9999) leaves
            // the control in place, (120, 40) moves it.
            if (entry.pos.x != 9999.0f || entry.pos.y != 9999.0f) control->SetPosition(entry.pos.x, entry.pos.y);
        }
        // The first matching record ends the search, so with two records for the same game the
        // earlier one in the list wins.
        return true;
    }
    return false;
}

bool ApplyInterfaceState(const std::vector<CVisibleGameGui>& records, int n) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return false;
    // The location name comes from the active save and the replay flag from the global mode, so
    // the same game number can select different records in normal play and replay.
    return ApplyInterfaceStateRecords(records, n, profile->GetActiveSaveLocation().m_srLevel, g_bReplayMode);
}

void UpdateSearchListButton() {
    constexpr int kSearchListTutorialStep = 19;
    if (!g_pMainGameDesc || !g_pMainGameDesc->sub_game) return;
    if (TutorialStepKind() != kSearchListTutorialStep) return;
    // The button is only ever disabled here; leaving the tutorial step does not enable it again
    // through this function.
    if (CBaseGui* button = FindGuiObject("SearchListBtn")) button->SetEnable(false);
}
