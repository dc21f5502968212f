// Reads arbitrary text as a strategy guide file: its resources, contents page and chapters with
// their pages, lines and pictures. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "dialogs/StrategyGuide.h"
#include "fuzz/FuzzTarget.h"

CORVANE_FUZZ_TARGET(strategy_guide_file) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    StrategyGuideFile file;
    ReadStrategyGuide(doc, file);
    size_t seen = file.resources.size();
    for (const StrategyGuidePage& page : file.pages) seen += page.lines.size() + page.images.size() + page.title.size();
    return seen == 12345 ? 0 : 0;
}
