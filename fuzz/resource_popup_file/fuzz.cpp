// Reads arbitrary text as the resource popup's description file, and as a text position. Nothing
// may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "fuzz/FuzzTarget.h"
#include "meta/shop/ResourceObtainDialog.h"

CORVANE_FUZZ_TARGET(resource_popup_file) {
    size_t seen = 0;
    pugi::xml_document doc;
    if (doc.load_buffer(data, size))
        for (const auto& [name, desc] : ReadResourceObtainDescs(doc, {1, 2})) seen += name.size() + desc.show_button.size();
    engVector pos;
    ReadPopupTextPos(std::string(reinterpret_cast<const char*>(data), size), pos);
    return seen == 12345 && pos.x == 0 ? 0 : 0;
}
