/*
 * Turns the XML text of a collections file into plain records, touching neither files nor the
 * interface. ParseCollectionsFile checks the text and its root, then ReadPage builds each page and
 * hands its text boxes and images to ReadText and ReadImage. The control and sprite pointers stay
 * null and pages stay closed; the dialog fills those in later.
 */
#include "meta/shop/CollectionFile.h"

#include <cstdlib>

#include <pugixml.hpp>

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180;

// An absent attribute gives the default, but a present one is read as a number: "1" is true, while
// "0", "" and "true" are false.
bool FlagAttribute(pugi::xml_node node, const char* name, bool otherwise) {
    pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? std::strtol(attribute.value(), nullptr, 10) != 0 : otherwise;
}

engVector XYAttributes(pugi::xml_node node) {
    return {node.attribute("x").as_float(0), node.attribute("y").as_float(0)};
}

TCollectionText ReadText(pugi::xml_node node) {
    TCollectionText item;
    for (pugi::xml_node field : node.children()) {
        const std::string key = field.name();
        // "pos" and "size" carry their values in attributes and usually have no text, so they must
        // be handled before the empty-text check below would skip them.
        if (key == "pos") {
            item.pos = XYAttributes(field);
            continue;
        }
        if (key == "size") {
            item.size = XYAttributes(field);
            continue;
        }
        const std::string text = field.text().get();
        // An empty element leaves the field at its default.
        if (text.empty()) continue;
        if (key == "ctrl") item.ctrl = text;
        else if (key == "disabled") item.disabled = std::strtol(text.c_str(), nullptr, 10) != 0;
        else if (key == "text") item.text = text;
        else if (key == "font") item.font = text;
        else if (key == "style") item.style = text;
        else if (key == "angle") item.angle = std::strtof(text.c_str(), nullptr) * kDegreesToRadians;
    }
    return item;
}

// A vector as every record reads one: attributes "x" and "y", or children of those names.
engVector VectorOf(pugi::xml_node node) {
    engVector v = XYAttributes(node);
    // A child wins over the attribute of the same name, axis by axis: x="5" with a child y of 7
    // gives (5, 7).
    if (pugi::xml_node x = node.child("x")) v.x = x.text().as_float(v.x);
    if (pugi::xml_node y = node.child("y")) v.y = y.text().as_float(v.y);
    return v;
}

TCollectionImage ReadImage(pugi::xml_node node) {
    TCollectionImage item;
    item.ctrl = node.attribute("ctrl").value();
    if (pugi::xml_node pos = node.child("pos")) item.pos = VectorOf(pos);
    item.disabled = node.attribute("disabled").as_bool(false);
    item.sprite_name = node.attribute("sprite_name").value();
    return item;
}

TCollectionPage ReadPage(pugi::xml_node node) {
    TCollectionPage page;
    page.name = node.attribute("name").value();
    // "textbox" and "image" may repeat and keep their file order; for the other elements a repeat
    // replaces the earlier value. Unknown names are ignored.
    for (pugi::xml_node field : node.children()) {
        const std::string key = field.name();
        if (key == "sprite_open") page.sprite_open = field.text().get();
        else if (key == "sprite_close") page.sprite_close = field.text().get();
        else if (key == "pos") page.origin = XYAttributes(field);
        else if (key == "location_show_filter") page.location_show_filter = field.text().get();
        else if (key == "textbox") page.texts.push_back(ReadText(field));
        else if (key == "image") page.images.push_back(ReadImage(field));
    }
    return page;
}
}  // namespace

bool ParseCollectionsFile(std::string_view text, TCollectionsFile& out, std::string* reason) {
    pugi::xml_document doc;
    // load_buffer works on its own copy, and the records copy their strings, so neither `text` nor
    // `doc` has to outlive this call.
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        if (reason) *reason = parsed.description();
        return false;
    }
    pugi::xml_node root = doc.child("Collections");
    if (!root) {
        if (reason) *reason = "no root element Collections";
        return false;
    }
    // Reset only once both checks have passed: on failure `out` keeps what it held, and on success
    // nothing from an earlier parse remains.
    out = {};
    out.showGetDialog = FlagAttribute(root, "show_get_dialog", true);
    out.showLastFound = FlagAttribute(root, "show_last_found", false);
    out.savePageOpenOrder = FlagAttribute(root, "save_page_open_order", false);
    for (pugi::xml_node page : root.children("Collection")) out.pages.push_back(ReadPage(page));
    return true;
}
