// Reads arbitrary text as a chapter-map file twice (the second read keeps the tasks of the first),
// then asks for every page's controls and every task. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "hud/maps/ChapterMapFile.h"

CORVANE_FUZZ_TARGET(chapter_map_file) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ChapterMapFile file;
    file.LoadMapText(text, "fuzz.xml");
    file.LoadMapText(text, "fuzz.xml");
    size_t seen = 0;
    for (auto& [location, pages] : file.pages)
        for (auto& [number, controls] : pages)
            for (const intrusive_ptr<CControl>& control : controls) {
                control->SelectStateSprites(file.resources.get(), 9);
                seen += control->spriteNames.size() + file.TaskToken(location, control->gameNumber, 0).size();
            }
    return seen == 12345 ? 0 : 0;
}
