// Reads arbitrary text as the global map's decoration file (GlobalMap.xml) and picks the level
// texts for a range of levels. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "hud/maps/GlobalMapLocations.h"

CORVANE_FUZZ_TARGET(global_map_file) {
    if (!ReadGlobalMapAdvancedText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.xml")) return 0;
    size_t seen = 0;
    for (const TElementGlobalMap& entry : GetGlobalMapAdvanced().Level_Text)
        for (int level = -2; level < 4; ++level) seen += entry.min_level <= level && level <= entry.max_level ? entry.text.size() : 0;
    return seen == 12345 ? 0 : 0;
}
