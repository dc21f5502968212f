// The interface's question about the chapter map: controls with a "map_level" show on that page only.
#include "app/GameServices.h"
#include "hud/maps/MapHooks.h"

int GameServices::ChapterMapLevel() { return hud::ChapterMapPage(); }
