// Reads arbitrary text as a collection info file: its named objects with their buttons, panel
// settings, idle movies and ambient sounds. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "dialogs/CollectionInfoDialog.h"
#include "fuzz/FuzzTarget.h"

CORVANE_FUZZ_TARGET(collection_info_file) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    size_t seen = 0;
    for (const CollectionInfoRecord& record : ReadCollectionInfoObjects(doc))
        seen += record.name.size() + record.idleMovie.size() + static_cast<size_t>(record.stateAnim != 0);
    return seen == 12345 ? 0 : 0;
}
