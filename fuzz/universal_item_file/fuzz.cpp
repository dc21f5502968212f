// Reads arbitrary text as the universal popup's item descriptions. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "fuzz/FuzzTarget.h"
#include "meta/shop/UniversalAchievementDialog.h"

CORVANE_FUZZ_TARGET(universal_item_file) {
    size_t seen = 0;
    pugi::xml_document doc;
    if (doc.load_buffer(data, size))
        for (const auto& [name, desc] : ReadUniversalItemDescs(doc)) seen += name.size() + desc.texts.size() + desc.universal;
    return seen == 12345 ? 0 : 0;
}
