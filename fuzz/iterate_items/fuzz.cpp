// The outside data of the game-screen items: a container's "data_file" record (read, written and
// read again) and a click-iterate button's "iterate_objects" pairs. Nothing may crash or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "gui/ClickIterateGuiObject.h"
#include "gui/IterateGuiObjectContainer.h"
#include "xml/XmlFiles.h"

CORVANE_FUZZ_TARGET(iterate_items) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ParseClickIterateTargets(text);
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    pugi::xml_node root = doc.document_element();
    if (!root) return 0;
    IterateGuiObjectContainerCtr::TParams params;
    ReadXmlValue(root, params);
    const std::string written = SaveObjectToXmlString(params, "container");
    IterateGuiObjectContainerCtr::TParams again;
    LoadObjectFromXmlString(again, written.c_str());
    return 0;
}
