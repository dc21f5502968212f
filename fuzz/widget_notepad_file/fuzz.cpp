// Reads arbitrary text as a widget notepad file: every page's widget tree (deep nesting included)
// with its sprites, texts, parameters and static texts. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "dialogs/NotepadWidget.h"
#include "fuzz/FuzzTarget.h"

CORVANE_FUZZ_TARGET(widget_notepad_file) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    const NotepadWidgetSource source{nullptr, nullptr, "fuzz.xml"};
    size_t seen = 0;
    for (pugi::xml_node element : doc.child("notepad").children("widget")) {
        NotepadWidget page;
        page.Load(element, source);
        page.UpdateHover({1, 1});
        seen += page.children.size() + (page.FindHovered() ? 1 : 0);
    }
    return seen == 12345 ? 0 : 0;
}
