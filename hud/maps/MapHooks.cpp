/*
 * Passes requests from the rest of the program to the chapter map and the global map. Each call
 * looks its dialog up again by name and keeps no pointer, so a dialog that has gone simply yields
 * a neutral answer. The chapter map functions go through ChapterMap, the global map ones through
 * LocationGlobalMap, and both lookups also give null when the dialog has another type.
 */
#include "hud/maps/MapHooks.h"

#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "flow/LevelList.h"
#include "gui/GuiManager.h"
#include "hud/maps/GlobalMapLocations.h"
#include "hud/maps/MapLevels.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "scenes/LocationSceneHost.h"

namespace hud {

bool MapDialogExists() { return ChapterMap() != nullptr; }

bool MapGameOpen(int game) { return IsGameReached(game); }

void ShowMapDialogAtGame(int game) {
    CMapLevels* map = ChapterMap();
    if (!map) return;
    // The focus must be set before Show, which looks inside frames for the current game only while
    // no focus is set, and clears a focus only if it set it itself.
    map->SetFocusGame(game);
    map->Show();
}

void CloseMapLevelFrames() {
    if (CMapLevels* map = ChapterMap()) map->CloseFrames(true);
}

bool MapShowsExtra(const std::string& name) {
    CMapLevels* map = ChapterMap();
    return map && map->IsExtraShown(name);
}

int ChapterMapPage() {
    CMapLevels* map = ChapterMap();
    return map ? map->currentPage : 0;
}

bool MapGameCaption(int game, std::wstring* caption) {
    CMapLevels* map = ChapterMap();
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    // The tests run left to right, so the profile is read only when both it and the map exist. The
    // caption is written only when the result is true.
    return map && profile && map->GetGameCaption(profile->GetActiveSaveLocation().m_srLevel, game, caption);
}

namespace {
CGlobalMapHidingDialog* LocationGlobalMap(const char* dialogName) {
    return dynamic_cast<CGlobalMapHidingDialog*>(GetGuiManager().GetDialog(2, dialogName));
}
}  // namespace

bool ShowPhaseGlobalMap(bool places, bool stopFade) {
    // `places` picks the dialog by name only; there is no fallback to the other one here, unlike
    // in GlobalMapChoice.
    CGlobalMapHidingDialog* dialog = LocationGlobalMap(places ? "global_map_dialog_locations" : "global_map_dialog");
    if (!dialog) return false;
    // The places' looks and the map's back come from the common resources.
    if (places)
        if (auto* locations = dynamic_cast<CGlobalMapLocations*>(dialog))
            locations->RefreshLocations(g_LevelList.GetMapLocations(), GetLocationSceneHost().GlobalResources());
    // With no location loaded the dialog gets an empty one, so nothing remains from an earlier
    // showing. Both fields are filled before Show.
    dialog->location = g_pLoadedLocation ? *g_pLoadedLocation : TLocation{};
    dialog->rightMenu = g_pRightMenu;
    dialog->Show();
    // The qualified name calls the blender base's own Stop, without virtual dispatch and without
    // confusion with a Stop from another base.
    if (stopFade) dialog->CBlackBlender::Stop();
    return true;
}

bool GlobalMapChoice(std::string* location, int* subLocation, int* game) {
    auto* places = dynamic_cast<CGlobalMapLocations*>(LocationGlobalMap("global_map_dialog_locations"));
    // The plain dialog name may also hold a map with places, so it is tried second. If neither is
    // a CGlobalMapLocations, the three outputs stay untouched.
    if (!places) places = dynamic_cast<CGlobalMapLocations*>(LocationGlobalMap("global_map_dialog"));
    if (!places) return false;
    *location = places->PickedName();
    *subLocation = places->PickedSubLocation();
    *game = places->PickedStartGame();
    return true;
}

bool GlobalMapScrollBlend(float* blend) {
    CGlobalMapHidingDialog* dialog = LocationGlobalMap("global_map_dialog");
    // Looks only at "global_map_dialog"; an idle blender counts as no fade, and `blend` is then
    // left as it was.
    if (!dialog || dialog->CBlackBlender::state == CBlackBlender::Idle) return false;
    *blend = dialog->CBlackBlender::alpha;
    return true;
}

bool MapLevelCompleted(int subLocation) { return IsMapLevelCompleted(subLocation, g_pLoadedLocation, nullptr); }

}  // namespace hud
