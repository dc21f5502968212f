// Reads arbitrary text as the pet popup's table. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "fuzz/FuzzTarget.h"
#include "meta/pets/PetObtainDialog.h"

CORVANE_FUZZ_TARGET(pet_popup_file) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    size_t seen = 0;
    for (const auto& [name, info] : ReadPetObtainTable(doc)) seen += name.size() + info.image.size();
    return seen == 12345 ? 0 : 0;
}
