/*
 * Opens, closes and loads the chapter map, and answers questions about its games. LoadParams reads
 * the map file and connects the buttons, whose callbacks get the map back through their data
 * argument. Show picks the current location's pages, finds the page with the current game, sets
 * the check boxes and refreshes; Close undoes the focus, emitters and open frames and stores the
 * check boxes in the profile. The controls belong to the pages in `file`, while currentPages,
 * openFrames and the hovered pointers merely refer to them, so they must be dropped when the pages
 * go.
 */
#include "hud/maps/MapLevels.h"

#include <cstdlib>

#include "core/EventManager.h"
#include "data/LocationRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/ExpandingSprite.h"
#include "engine/resources/ResourceManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/GameStateQueries.h"
#include "game/BaseGame.h"
#include "gui/CheckBox.h"
#include "gui/GuiManager.h"
#include "hud/inventory/InventoryHooks.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "world/ParticleHint.h"
#include "world/ParticleManager.h"

namespace {
constexpr int kMapClickNote = 1;

// MapData and MapOf are a pair: the integer must be made from a CMapLevels pointer, not from one
// of its bases. The class has two bases, so a base pointer may hold a different address and the
// cast back would not correct it.
uintptr_t MapData(const void* p) { return reinterpret_cast<uintptr_t>(p); }
CMapLevels* MapOf(uintptr_t data) { return reinterpret_cast<CMapLevels*>(data); }

TSaveLocation* MapSave() {
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    return owner ? &owner->GetActiveSaveLocation() : nullptr;
}

// Null when there is no profile and also when the current owner is not a Profile, so callers test
// it separately from MapSave.
Profile* MapProfile() { return dynamic_cast<Profile*>(GetProfileQueries().CurrentProfile()); }

void MapShowDialog(const char* dialogName) {
    if (auto* dialog = dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(2, dialogName))) dialog->Show();
}

void MapOnOk(uintptr_t, uintptr_t data) { MapOf(data)->Close(1); }
void MapOnPets(uintptr_t, uintptr_t) { MapShowDialog("PetsDialog"); }
void MapOnShop(uintptr_t, uintptr_t) { MapShowDialog("GameShopDialog"); }
void MapOnDossier(uintptr_t, uintptr_t) {}
void MapOnAchievements(uintptr_t, uintptr_t) { MapShowDialog("achievements_dialog"); }
void MapOnCollection(uintptr_t, uintptr_t) {
    if (auto* dialog = dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(2, "CollectionDialog"))) dialog->ShowByCommand("");
}
void MapOnHideExtra(uintptr_t, uintptr_t data) { MapOf(data)->RefreshCurrentPage(); }
void MapOnHideHint(uintptr_t sender, uintptr_t data) {
    auto* box = dynamic_cast<CCheckBox*>(reinterpret_cast<CBaseGui*>(sender));
    // A disabled box does not change the highlight flag; the page is refreshed either way.
    if (box && box->IsEnabled() && g_pGameControlCenter) g_pGameControlCenter->m_bHintHighlight = box->GetCheck();
    MapOf(data)->RefreshCurrentPage();
}
}  // namespace

CMapLevels* ChapterMap() { return dynamic_cast<CMapLevels*>(GetGuiManager().GetDialog(2, "map_levels_dialog")); }

bool IsGameReached(int game) {
    const TSaveLocation* save = MapSave();
    const GameStateRecord* entry = save ? save->FindObjectEntry(m_nCurrentSubLocation) : nullptr;
    if (!entry) return false;
    if (entry->m_setGameInts.count(game)) return true;
    const TGame* desc = FindCurrentSubLocationGame(game);
    // A game also counts as reached through its twin: if game 4 has swap_player_game 7, a saved 7
    // is enough.
    return desc && entry->m_setGameInts.count(desc->swap_player_game) != 0;
}

CMapLevels::CMapLevels() {
    renderPriority = kRenderPriority;
    fadeToBlackScreen = false;
    dialogFlag = true;
}

// Defined here because the header only forward-declares ExpandingSprite, and the unique_ptr needs
// the full type to delete it.
CMapLevels::~CMapLevels() = default;

bool CMapLevels::LoadParams() {
    // The base result is what the caller gets back; the outcome of loading the map file does not
    // change it.
    const bool loaded = CXDialog::LoadParams();
    ClearAlpha();
    LoadMapFile(dataFile);
    auto listen = [this](const char* controlName, HubCallback callback) {
        // Controls missing from the layout are skipped, so a layout may leave out any of these
        // buttons. The control passed as sender is a CBaseGui pointer, which is what MapOnHideHint
        // casts it back to.
        if (CBaseGui* control = GetControl(controlName))
            GetEventManager().AddListener(0, kMapClickNote, MapData(control), MapData(this), callback);
    };
    listen("button_ok", &MapOnOk);
    listen("Button_Pets", &MapOnPets);
    listen("Button_Shop", &MapOnShop);
    listen("Button_Dossier", &MapOnDossier);
    listen("Button_Achievements", &MapOnAchievements);
    listen("CB_HideHint", &MapOnHideHint);
    listen("CB_HideExtra", &MapOnHideExtra);
    listen("Button_collection", &MapOnCollection);
    strategyGuideButton = GetControl("button_strategy_guide");
    const std::string captionName = GetParamValue("textbox_location");
    locationCaption = captionName.empty() ? nullptr : GetControl(captionName.c_str());
    // Cleared first so that a reload without the parameter, or with a sprite that can't be found,
    // doesn't keep the old background.
    captionBackground.reset();
    const std::string backName = GetParamValue("textbox_location_spt");
    if (file.resources && !backName.empty())
        if (Sprite* back = file.resources->GetSprite(backName.c_str())) {
            captionBackground = std::make_unique<ExpandingSprite>(back->GetTexture());
            captionBackground->SetKeepMinimum(true);
        }
    // Text that is empty or doesn't start with a number reads as 0, hence false.
    captionBelowFrame = std::atoi(GetParamValue("textbox_location_spt_render_low").c_str()) != 0;
    return loaded;
}

MapPage* CMapLevels::CurrentPageControls() {
    if (!currentPages) return nullptr;
    // Uses find rather than the index operator, which would add an empty page for an unknown
    // number.
    auto found = currentPages->find(currentPage);
    return found == currentPages->end() ? nullptr : &found->second;
}

// Returns plain pointers in a new list, without a share in ownership; they are good only as long
// as the pages hold the controls. No location or no such page gives an empty list.
std::vector<CControl*> CMapLevels::PageControls(int page) {
    std::vector<CControl*> controls;
    if (!currentPages) return controls;
    auto found = currentPages->find(page);
    if (found == currentPages->end()) return controls;
    for (intrusive_ptr<CControl>& control : found->second) controls.push_back(control.get());
    return controls;
}

CCheckBox* CMapLevels::CheckBox(const char* controlName) { return dynamic_cast<CCheckBox*>(GetControl(controlName)); }

void CMapLevels::StopGameHints() {
    if (!g_pGameControlCenter) return;
    for (CBaseGame* game : {g_pMainGame, g_pAdditionalGame}) {
        if (!game) continue;
        // Only emitters that are set and still working are stopped; their handles stay in the game
        // object. The two particle hints are put back to idle as well.
        for (int& emitter : game->hintEmitters)
            if (emitter != -1 && GetParticleManager().IsEmitterWorking(emitter)) GetParticleManager().StopEmitter(emitter, true);
        for (CParticleHint* hint : {game->sceneHint, game->inventoryHint})
            if (hint) hint->SetPhase(CParticleHint::PhaseIdle);
    }
}

void CMapLevels::DestroyHintEmitter() {
    // Can be called whether or not a hint is showing, as -1 means none; Show, Close and Release
    // all rely on that.
    if (hintEmitter != -1) GetParticleManager().DestroyEmitter(&hintEmitter);
    hintEmitter = -1;
}

void CMapLevels::Show() {
    CXDialog::Show();
    hud::CloseInventoryPanel();
    StopGameHints();
    const TSaveLocation* save = MapSave();
    // Without a save, or with a location the file doesn't know, there are no pages; the search
    // below is then skipped and currentPage keeps its value.
    currentPages = save ? file.FindPages(save->m_srLevel) : nullptr;
    if (g_pMainGameDesc && currentPages) {
        // When the description has sub_game set, the number comes from the saved second state of
        // the current sub-location; otherwise, or without a save, it is the description's own n.
        currentGame = g_pMainGameDesc->sub_game && save ? save->GetObjectSecondState(m_nCurrentSubLocation) : g_pMainGameDesc->n;
        bool found = false;
        for (auto& [page, controls] : *currentPages) {
            for (intrusive_ptr<CControl>& control : controls) {
                // A game lying directly on a page only selects that page. One found inside a frame
                // also becomes the focus, since the page alone would not show it. The first match
                // ends both loops.
                if (control->kind == CControl::kGame && control->gameNumber == currentGame) {
                    currentPage = page;
                    found = true;
                } else if (auto* frame = dynamic_cast<CFrameControl*>(control.get()); frame && focusGame == -1) {
                    // Frames are searched only while focusGame is -1, so a focus set beforehand by
                    // SetFocusGame is not overwritten by the current game.
                    for (CControl* child : frame->children)
                        if (child->gameNumber == currentGame) found = true;
                    if (found) {
                        currentPage = page;
                        focusGame = currentGame;
                        focusFromShow = true;
                    }
                }
                if (found) break;
            }
            if (found) break;
        }
    }
    ApplyCheckBoxes();
    if (CBaseGui* ok = GetControl("button_ok")) ok->Update(0);
    RefreshCurrentPage();
    // A focus that Show set itself lasts just for the refresh above, and its hint emitter goes
    // with it. A focus given through SetFocusGame stays until Close.
    if (focusFromShow) {
        focusGame = -1;
        DestroyHintEmitter();
        focusFromShow = false;
    }
}

void CMapLevels::ApplyCheckBoxes() {
    Profile* profile = MapProfile();
    CBaseGui* hint = GetControl("CB_HideHint");
    CBaseGui* extra = GetControl("CB_HideExtra");
    // Both boxes must be in the layout; with only one of them nothing is set or moved.
    if (!GetProfileQueries().CurrentProfile() || !hint || !extra) return;
    auto* hintBox = dynamic_cast<CCheckBox*>(hint);
    auto* extraBox = dynamic_cast<CCheckBox*>(extra);
    if (hintBox && extraBox) {
        // At difficulty 2 both boxes are unchecked and locked, whatever the profile has stored.
        // Otherwise they take the stored options, or keep their checks if the owner is not a
        // Profile.
        const bool hard = profile && profile->m_Options.m_nDifficulty == 2;
        for (CCheckBox* box : {hintBox, extraBox}) box->SetEnable(!hard);
        if (hard) {
            hintBox->SetCheck(false);
            extraBox->SetCheck(false);
        } else if (profile) {
            hintBox->SetCheck(profile->m_Options.m_bMapHints);
            extraBox->SetCheck(profile->m_Options.m_bMapExtras);
        }
    }
    // Back to the layout position first, so a place taken from a page on an earlier call doesn't
    // stick where the present page has none.
    hint->SetPosition(hint->basePosition.x, hint->basePosition.y);
    extra->SetPosition(extra->basePosition.x, extra->basePosition.y);
    for (CControl* control : PageControls(currentPage)) {
        if (control->kind != CControl::kHideHintCheckBox && control->kind != CControl::kHideExtraCheckBox) continue;
        CBaseGui* moved = control->kind == CControl::kHideHintCheckBox ? hint : extra;
        moved->SetPosition(control->pos.x, control->pos.y);
        break;
    }
}

// The map always closes with a result, whatever it is asked.
void CMapLevels::Close(int) {
    CXDialog::Close(1);
    // Clearing the focus lets the next Show search the frames again.
    focusGame = -1;
    DestroyHintEmitter();
    for (CControl* control : PageControls(currentPage))
        if (control->closedParticle != -1) GetParticleManager().StopEmitter(control->closedParticle, true);
    // Frames close from the top down, in the reverse of the order in the list. CloseFrame leaves
    // the list alone, so each caller pops the entry itself.
    while (!openFrames.empty()) {
        CloseFrame(openFrames.back());
        openFrames.pop_back();
    }
    if (CBaseGui* ok = GetControl("button_ok")) ok->SetEnable(true);
    Profile* profile = MapProfile();
    if (!profile) return;
    // An option is stored only if its box has pressedSubtype set; otherwise the profile keeps its
    // old value, whatever the box shows. Without a profile the map has still closed fully by this
    // point.
    if (auto* hint = CheckBox("CB_HideHint"); hint && hint->pressedSubtype) profile->m_Options.m_bMapHints = hint->GetCheck();
    if (auto* extra = CheckBox("CB_HideExtra"); extra && extra->pressedSubtype)
        profile->m_Options.m_bMapExtras = extra->GetCheck();
}

void CMapLevels::CloseFrame(CFrameControl* frame) {
    // Only the state and the children's emitters change here; openPercent is left for Open to
    // reset.
    frame->frameState = CFrameControl::kFrameClosed;
    for (CControl* child : frame->children)
        if (child->closedParticle != -1) GetParticleManager().StopEmitter(child->closedParticle, true);
}

void CMapLevels::CloseFrames(bool all) {
    if (all && openFrames.empty()) {
        Close(1);
        return;
    }
    // Without `all`, one call closes one frame and returns. With two frames open, the first call
    // closes the top one, the second the other, and a third finds none and closes the map itself.
    while (!openFrames.empty()) {
        CloseFrame(openFrames.back());
        openFrames.pop_back();
        if (!all) return;
    }
    Close(1);
}

void CMapLevels::Release() {
    // The pages go first, and every plain pointer into them is cleared after: currentPages,
    // openFrames and the two hovered ones. The resources are dropped later than the pages because
    // the controls hold unowned sprites obtained from them.
    file.ReleasePages();
    currentPages = nullptr;
    openFrames.clear();
    CXDialog::Release();
    file.resources.reset();
    file.frameSets.clear();
    hovered = previousHovered = nullptr;
    DestroyHintEmitter();
    captionBackground.reset();
}

// Compares only controls of kind kGame that lie directly on a page, and takes the first match.
// `caption` is written only on success.
bool CMapLevels::GetGameCaption(const std::string& location, int game, std::wstring* caption) {
    MapPages* byPage = file.FindPages(location);
    if (!byPage) return false;
    for (auto& [page, controls] : *byPage)
        for (intrusive_ptr<CControl>& control : controls)
            if (control->kind == CControl::kGame && control->gameNumber == game) {
                *caption = control->caption;
                return true;
            }
    return false;
}

bool CMapLevels::IsExtraShown(const std::string& extraName) const {
    // An exact comparison, so upper and lower case matter.
    for (const std::string& shown : file.extraShowNames)
        if (shown == extraName) return true;
    return false;
}

std::string CMapLevels::GetTaskToken(int game, int number) const {
    const TSaveLocation* save = MapSave();
    // The location comes from the active save, so without a profile the token is empty.
    return save ? file.TaskToken(save->m_srLevel, game, number) : std::string();
}
