// The extras data files and the saved form of a group: the category names, reading a group file
// or a saved text (an element with an id starts as a copy of the data element), writing the saved
// form and reading "Data/Scripts/Extra/main.xml" with the group files it lists.
#include <cctype>
#include <cstdlib>

#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/text/Localization.h"
#include "gui/TextBox.h"
#include "meta/extras/ExtrasManager.h"
#include "xml/XmlFiles.h"

namespace {
// The position in this table is the category number: "ET_WALLPAPERS" is 1 and "ET_CUTSCENES" is 8.
// The browser controls return the same numbers from GroupType, so reordering the names would make
// them look up other groups.
const char* const kExtraTypeNames[kExtraTypeCount] = {
    "ET_EXTRA_GAMEPLAY", "ET_WALLPAPERS",   "ET_CONCEPT_ART", "ET_MUSIC",     "ET_FREE_SEARCH",
    "ET_PUZZLES",        "ET_MOSAIC_IMAGE", "ET_OBJECTS",     "ET_CUTSCENES",
};

// Decimal text read with the C conversion: text that is not a number reads as 0.
int ExtrasNumber(const char* text) { return std::atoi(text ? text : ""); }

// Coordinates are whole numbers: "12.7" gives 12. A missing node or attribute reads as empty text
// and gives 0.
float ExtrasCoordinate(const pugi::xml_node& node, const char* name) {
    return static_cast<float>(ExtrasNumber(node.attribute(name).value()));
}

std::string ExtrasWithoutBlanks(const std::string& text) {
    std::string packed;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) packed += c;
    return packed;
}

// Missing children read as empty names and position 0, and the sprite is added all the same.
void ReadExtraSprite(const pugi::xml_node& node, ExtraElement& element) {
    ExtraSprite sprite;
    sprite.spt_name = node.child("spt_name").text().get();
    sprite.spt_name_disabled = node.child("spt_name_disabled").text().get();
    const pugi::xml_node pos = node.child("pos");
    sprite.x = ExtrasCoordinate(pos, "x");
    sprite.y = ExtrasCoordinate(pos, "y");
    element.sprites.push_back(std::move(sprite));
}

// Font and alignment are touched only when the node has them, so otherwise the values from
// MakeExtraTextBox stay. The text goes through the localization lookup before it is set.
void ReadExtraTextBox(const pugi::xml_node& node, ExtraElement& element) {
    ExtraTextBox box = MakeExtraTextBox();
    if (pugi::xml_node font = node.child("font_name")) box->SetParamValue("font", font.text().get());
    if (pugi::xml_node align = node.child("align")) box->SetStyleFlags(align.text().get());
    const pugi::xml_node pos = node.child("pos");
    box->SetPosition(ExtrasCoordinate(pos, "x"), ExtrasCoordinate(pos, "y"));
    const pugi::xml_node size = node.child("size");
    // The size goes into the right and bottom edges of both rectangles, so the current bounds and
    // the layout bounds agree on them.
    box->bounds.right = box->layoutBounds.right = ExtrasNumber(size.attribute("x").value());
    box->bounds.bottom = box->layoutBounds.bottom = ExtrasNumber(size.attribute("y").value());
    box->LoadParams();
    box->SetText(GetLocalization().GetText(node.child("text").text().get()));
    element.text_boxes.push_back(std::move(box));
}

// The scene names become the scene kinds that the manager compares with the current scene: 1 the
// main menu, 3 a location. Another text leaves the element's earlier value, which may come from
// the copied data element.
void ReadExtraOpenDialogParams(const pugi::xml_node& node, ExtraElement& element) {
    if (pugi::xml_node scene = node.child("open_in_scene")) {
        const std::string text = scene.text().get();
        if (text == "escAuthorizeScene") element.open_in_scene = 1;
        else if (text == "escHidingObjectsScene") element.open_in_scene = 3;
    }
    if (pugi::xml_node image = node.child("image_spt_name")) element.image_spt_name = image.text().get();
}
}  // namespace

// A path that is refused is not parsed at all, because the second call runs only after the first
// has succeeded.
bool LoadXmlFromVfs(const std::string& path, pugi::xml_document& doc) {
    return AdmitDataPath(path, "Extras file") && LoadXmlDocument(doc, path.c_str());
}

// Never destroyed: the data's text boxes are interface controls, which must not be released after
// the interface has gone at the program's end.
ExtrasManager& GetExtrasManager() {
    static ExtrasManager* manager = new ExtrasManager();
    return *manager;
}

ExtrasManager::ExtrasManager() {
    for (int type = 0; type < kExtraTypeCount; ++type) categoryNames[kExtraTypeNames[type]] = type;
}

// The -1 for an unknown name is no group's key, since ReadGroup refuses negative types. Callers
// can pass it on and simply find no group.
int ExtrasManager::GetTypeByName(const std::string& name) const {
    auto it = categoryNames.find(name);
    return it == categoryNames.end() ? -1 : it->second;
}

std::string ExtrasManager::GetTypeName(int type) const {
    for (const auto& [name, number] : categoryNames)
        if (number == type) return name;
    return {};
}

// The copy must come first, because the attributes then overwrite single fields of it. A saved
// element with id 3 and enabled 1 gets its sprites, texts and parameters from data element 3 and
// changes just the enabled flag. This is what lets WriteGroup store two attributes per element.
void ExtrasManager::ReadElement(const pugi::xml_node& node, int type, ExtraElement& element) {
    if (pugi::xml_attribute id = node.attribute("id")) {
        auto data = dataGroups.find(type);
        if (data != dataGroups.end())
            if (const ExtraElement* source = data->second.FindElement(ExtrasNumber(id.value()))) element = *source;
    }
    // Attributes without a field of their own are kept as text in params, so the data can carry
    // values such as "movie_name" without a change here.
    for (pugi::xml_attribute attribute : node.attributes()) {
        const std::string key = attribute.name();
        const char* value = attribute.value();
        if (key == "id") element.id = ExtrasNumber(value);
        else if (key == "enabled") element.enabled = ExtrasNumber(value) != 0;
        else if (key == "spt_name") element.spt_name = value;
        else if (key == "spt_name_disabled") element.spt_name_disabled = value;
        else if (key == "save_filename") element.save_filename = value;
        else if (key == "enable_dialog") element.enable_dialog = ExtrasNumber(value) == 1;
        else element.params[key] = value;
    }
    // Sprites, text boxes and control names are appended, so children given for an element that
    // was copied from the data add to the copied lists.
    for (pugi::xml_node child : node.children()) {
        const std::string kind = child.name();
        if (kind == "open_dialog_params") ReadExtraOpenDialogParams(child, element);
        else if (kind == "sprite") ReadExtraSprite(child, element);
        else if (kind == "textbox") ReadExtraTextBox(child, element);
        else if (kind == "gui_ctrl")
            for (pugi::xml_node name : child.children("name")) element.control_names.push_back(name.text().get());
    }
}

// The type is settled before anything is written, so a refused document leaves the group as it
// was. The optional attributes are read only when present, which keeps the group's defaults.
bool ExtrasManager::ReadGroup(const pugi::xml_document& doc, ExtraGroup& group) {
    const pugi::xml_node node = doc.child("Group");
    if (!node) return false;
    const int type = GetTypeByName(node.attribute("type").value());
    if (type < 0) return false;
    group.type = type;
    if (pugi::xml_attribute a = node.attribute("enabled")) group.enabled = ExtrasNumber(a.value()) != 0;
    if (pugi::xml_attribute a = node.attribute("render_selected_element_only"))
        group.render_selected_element_only = ExtrasNumber(a.value()) != 0;
    if (pugi::xml_attribute a = node.attribute("disabled_image_spt_name")) group.disabled_image_spt_name = a.value();
    if (pugi::xml_attribute a = node.attribute("enabled_image_spt_name")) group.enabled_image_spt_name = a.value();
    // All attributes go into params, including those already read into fields above.
    for (pugi::xml_attribute attribute : node.attributes()) group.params[attribute.name()] = attribute.value();
    for (pugi::xml_node child : node.children("element")) {
        ExtraElement element;
        ReadElement(child, type, element);
        group.elements.push_back(std::move(element));
    }
    // The ids are appended to the manager's own list for this category, not to the group.
    // LoadFromProfile empties the lists before reading, otherwise a second load would double them.
    for (pugi::xml_node child : node.children("pending_opening_ids")) {
        // With the blanks removed, "3 | 7" becomes "3|7" and yields 3 and 7. Two bars in a row
        // give an empty piece, which is skipped.
        const std::string ids = ExtrasWithoutBlanks(child.attribute("ids").value());
        size_t start = 0;
        while (start < ids.size()) {
            size_t bar = ids.find('|', start);
            if (bar == std::string::npos) bar = ids.size();
            if (bar > start) pendingNotices[type].push_back(ExtrasNumber(ids.substr(start, bar - start).c_str()));
            start = bar + 1;
        }
    }
    return true;
}

// This is the short saved form: per element just the id and the enabled flag. Sprites, texts and
// element parameters are not written, since ReadElement takes them from the data group again.
void ExtrasManager::WriteGroup(const ExtraGroup& group, pugi::xml_document& doc) const {
    pugi::xml_node node = doc.append_child("Group");
    node.append_attribute("type") = GetTypeName(group.type).c_str();
    node.append_attribute("enabled") = group.enabled ? 1 : 0;
    node.append_attribute("disabled_image_spt_name") = group.disabled_image_spt_name.c_str();
    node.append_attribute("enabled_image_spt_name") = group.enabled_image_spt_name.c_str();
    node.append_attribute("render_selected_element_only") = group.render_selected_element_only ? 1 : 0;
    for (const ExtraElement& element : group.elements) {
        pugi::xml_node child = node.append_child("element");
        child.append_attribute("id") = element.id;
        child.append_attribute("enabled") = element.enabled ? 1 : 0;
    }
    // The pending ids come from the manager and not from the group passed in, so pendingNotices
    // must hold the lists meant for the profile being written. Without ids no child is added.
    auto pending = pendingNotices.find(group.type);
    if (pending == pendingNotices.end() || pending->second.empty()) return;
    std::string ids;
    for (int id : pending->second) ids += (ids.empty() ? "" : " | ") + std::to_string(id);
    node.append_child("pending_opening_ids").append_attribute("ids") = ids.c_str();
}

// A group entry without a path or with an unreadable file fails the whole load, while a file whose
// group type is unknown is logged and skipped.
bool ExtrasManager::LoadMainFile(const std::string& path) {
    pugi::xml_document main;
    if (!LoadXmlFromVfs(path, main)) return false;
    const pugi::xml_node root = main.child("ExtraGroups");
    if (!root) {
        LogGame("Extras %s: no \"ExtraGroups\"; the extras stay closed", path.c_str());
        return false;
    }
    for (pugi::xml_node entry : root.children("Group")) {
        const std::string file = entry.attribute("path").value();
        pugi::xml_document doc;
        if (file.empty()) {
            LogGame("Extras %s: a group without \"path\"; the extras stay closed", path.c_str());
            return false;
        }
        if (!LoadXmlFromVfs(file, doc)) return false;
        ExtraGroup group;
        if (!ReadGroup(doc, group)) {
            LogGame("Extras %s: no \"Group\" of a known \"type\"; the group is left out", file.c_str());
            continue;
        }
        // The type is the key, so a later file of the same category replaces the earlier group.
        dataGroups[group.type] = std::move(group);
    }
    return !dataGroups.empty();
}
