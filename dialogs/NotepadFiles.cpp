/*
 * Turns the XML of the notepad's data files into plain records. The parsers share NotepadRoot for
 * loading and root checks, fill a local record and move it into out as their last step, so a
 * failed parse leaves out as it was. For dossiers and mechanisms the kind picks the root and
 * element names, which lets one loop serve both. ReadNotepadFile only fetches the bytes; the
 * caller passes them to the fitting parser.
 */
#include "dialogs/NotepadFiles.h"

#include <cstdlib>

#include <pugixml.hpp>

#include "core/XmlChild.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "xml/XmlFiles.h"

namespace {

// Keeps a missing element apart from an empty one: no "resources" gives nullopt, while an empty
// "resources" element still gives a value.
std::optional<std::string> NotepadChildText(const pugi::xml_node& node, const char* name) {
    if (!node.child(name)) return std::nullopt;
    return GetXmlChildText(node, name);
}

// The document's root of that name; false with the reason otherwise.
bool NotepadRoot(pugi::xml_document& doc, std::string_view text, const char* root, pugi::xml_node* out,
                 std::string* reason) {
    // The document keeps its own copy of the text, but nodes are only handles into the document.
    // That is why the caller owns doc and must keep it alive for as long as it reads from the
    // root.
    if (!doc.load_buffer(text.data(), text.size())) {
        if (reason) *reason = "it is not XML";
        return false;
    }
    *out = doc.child(root);
    if (!*out) {
        if (reason) *reason = std::string("it has no \"") + root + "\"";
        return false;
    }
    return true;
}

const char* EntriesRoot(NotepadEntryKind kind) { return kind == NotepadEntryKind::Dossier ? "Dossiers" : "Data"; }

const char* EntryElement(NotepadEntryKind kind) { return kind == NotepadEntryKind::Dossier ? "Dossier" : "Mechanism"; }

}  // namespace

bool ParseNotepadPages(std::string_view text, NotepadPagesFile& out, std::string* reason) {
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!NotepadRoot(doc, text, "pages", &root, reason)) return false;
    NotepadPagesFile file;
    file.resources = NotepadChildText(root, "resources");
    file.buttonMark = NotepadChildText(root, "name_button_mark");
    for (pugi::xml_node node = root.child("page"); node; node = node.next_sibling("page")) {
        // The record is added before its children are read, so a page with no content still takes
        // its number: a bare second "page" is index 1. The reference holds only until the next
        // emplace_back.
        NotepadPageRecord& page = file.pages.emplace_back();
        page.sprite = NotepadChildText(node, "name");
        if (page.sprite)
            if (pugi::xml_node block = node.child("static_text")) {
                StaticText record;
                // A block that cannot be read leaves staticText unset, and the page itself is
                // kept.
                if (ReadXmlValue(block, record)) page.staticText = std::move(record);
            }
        page.title = GetXmlChildText(node, "title");
        page.text = GetXmlChildText(node, "text");
    }
    out = std::move(file);
    return true;
}

bool ParseNotepadEntries(std::string_view text, NotepadEntryKind kind, NotepadEntriesFile& out, std::string* reason) {
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!NotepadRoot(doc, text, EntriesRoot(kind), &root, reason)) return false;
    NotepadEntriesFile file;
    file.resources = NotepadChildText(root, "resources");
    file.buttonMark = NotepadChildText(root, "name_button_mark");
    const char* element = EntryElement(kind);
    for (pugi::xml_node node = root.child(element); node; node = node.next_sibling(element)) {
        NotepadEntryRecord& entry = file.entries.emplace_back();
        entry.name = GetXmlChildText(node, "name");
        entry.spriteBlock = GetXmlChildText(node, "sprite_block");
        entry.spriteActive = GetXmlChildText(node, "sprite_active");
        // Mechanisms end here, with title and text empty and placeholder false. For dossiers a
        // "block_page" of 1 or -1 marks a placeholder and 0 does not.
        if (kind != NotepadEntryKind::Dossier) continue;
        entry.title = GetXmlChildText(node, "title");
        entry.text = GetXmlChildText(node, "text");
        // A text that is no number counts as 0.
        entry.placeholder = std::strtol(GetXmlChildText(node, "block_page").c_str(), nullptr, 10) != 0;
    }
    out = std::move(file);
    return true;
}

bool ParseNotepadObjects(std::string_view text, NotepadObjectsFile& out, std::string* reason) {
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!NotepadRoot(doc, text, "objects", &root, reason)) return false;
    // Only the presence of the element is required, so an empty "resources" passes.
    if (!root.child("resources")) {
        if (reason) *reason = "it names no \"resources\"";
        return false;
    }
    NotepadObjectsFile file;
    file.resources = GetXmlChildText(root, "resources");
    for (pugi::xml_node object = root.child("object"); object; object = object.next_sibling("object")) {
        // An object without sub-objects leaves an empty list, so the indexes of the objects after
        // it still match the document. The inner loop appends to parts alone and never to
        // file.objects, which keeps this reference valid.
        std::vector<NotepadSubobjectRecord>& parts = file.objects.emplace_back();
        for (pugi::xml_node node = object.child("subobject"); node; node = node.next_sibling("subobject")) {
            NotepadSubobjectRecord& part = parts.emplace_back();
            part.name = GetXmlChildText(node, "name");
            part.spriteVisible = GetXmlChildText(node, "sprite_visible");
            part.spriteInvisible = GetXmlChildText(node, "sprite_invisible");
            part.x = GetXmlChildFloat(node, "x", 0);
            part.y = GetXmlChildFloat(node, "y", 0);
        }
    }
    out = std::move(file);
    return true;
}

bool ParseNotepadPictures(std::string_view text, NotepadEntryKind kind, NotepadPicturesFile& out, std::string* reason) {
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!NotepadRoot(doc, text, EntriesRoot(kind), &root, reason)) return false;
    NotepadPicturesFile file;
    file.resources = NotepadChildText(root, "resources");
    const char* element = EntryElement(kind);
    // Duplicates and entries without "sprite_dialog" are all kept in order; the dialog that takes
    // them over decides which one wins and what a missing sprite means.
    for (pugi::xml_node node = root.child(element); node; node = node.next_sibling(element))
        file.entries.emplace_back(GetXmlChildText(node, "name"), NotepadChildText(node, "sprite_dialog"));
    out = std::move(file);
    return true;
}

bool ReadNotepadFile(const std::string& path, const char* what, std::string* bytes) {
    // An empty path is refused without a log line from here, and a path that is not admitted is
    // never opened.
    if (path.empty() || !AdmitDataPath(path, what)) return false;
    if (!ReadGameFileText(path.c_str(), bytes)) {
        LogGame("%s %s cannot be read", what, path.c_str());
        return false;
    }
    return true;
}
