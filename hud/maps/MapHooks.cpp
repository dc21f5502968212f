#include "hud/maps/MapHooks.h"

#include "hud/maps/MapLevels.h"

namespace hud {

bool MapDialogExists() { return ChapterMap() != nullptr; }

bool MapGameOpen(int game) { return IsGameReached(game); }

void ShowMapDialogAtGame(int game) {
    CMapLevels* map = ChapterMap();
    if (!map) return;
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

}  // namespace hud
