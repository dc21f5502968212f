// Reads arbitrary text as a pets file, the pets made without a dialog. Nothing may crash, hang or
// leak.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "fuzz/FuzzTarget.h"
#include "meta/pets/PetsDialog.h"

CORVANE_FUZZ_TARGET(pets_file) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    PetsFileSettings settings;
    std::vector<std::unique_ptr<CPet>> pets;
    size_t seen = 0;
    if (ReadPetsDocument(doc, settings, pets, nullptr))
        for (const auto& pet : pets) seen += pet->states.size() + pet->name.size();
    return seen == 12345 ? 0 : 0;
}
