// Reads arbitrary text as the level progress map's dots (MainMapLevels.xml) and selects every
// region with and without the arrival animated. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "hud/maps/GlobalMapDialog.h"

CORVANE_FUZZ_TARGET(progress_map_points) {
    CGlobalMapDialog dialog;
    dialog.LoadPointsText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.xml");
    size_t seen = 0;
    for (int part = -1; part <= 6; ++part)
        for (bool animate : {false, true}) {
            dialog.animate = animate;
            dialog.SelectPart(part);
            seen += static_cast<size_t>(dialog.lastPoint + 1);
        }
    return seen == 12345 ? 0 : 0;
}
