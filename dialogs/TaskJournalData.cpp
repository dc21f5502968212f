/*
 * Turns the journal's XML files into plain records and splits the iteration request text. The
 * tasks and the collections are walked by hand from text in memory, with small readers per element
 * that rely on pugixml's null nodes for absent children. The status pages are loaded from a path
 * and filled through the member bindings declared first. The file parsers report failure by
 * returning false, and the two that work on text also give a reason when the caller passes a
 * string for it.
 */
#include "dialogs/TaskJournalData.h"

#include <cstdlib>

#include <pugixml.hpp>

#include "core/XmlChild.h"
#include "engine/text/Localization.h"
#include "xml/XmlFiles.h"

// The quoted names are the element names in the data file, so changing one stops existing files
// from filling that member.
void pugi::XmlRecord<TTaskDialogPage>::Declare(pugi::MemberPuXmlBinding<TTaskDialogPage>& b) {
    b.AddElementMember("text_list", &TTaskDialogPage::text_list);
    b.AddElementMember("image_list", &TTaskDialogPage::image_list);
    b.AddElementMember("video_list", &TTaskDialogPage::video_list);
}
CORVANE_XML_RECORD_BINDING(TTaskDialogPage);

// The member `opened` is not bound, so reading a file leaves it at false.
void pugi::XmlRecord<TTaskDialogStatesPage>::Declare(pugi::MemberPuXmlBinding<TTaskDialogStatesPage>& b) {
    b.AddElementMember("resource_name", &TTaskDialogStatesPage::resource_name);
    b.AddElementMember("location", &TTaskDialogStatesPage::location);
    b.AddElementMember("default_state", &TTaskDialogStatesPage::default_state);
    b.AddElementMember("states", &TTaskDialogStatesPage::states);
}
CORVANE_XML_RECORD_BINDING(TTaskDialogStatesPage);

void pugi::XmlRecord<TTaskDialogStatePages>::Declare(pugi::MemberPuXmlBinding<TTaskDialogStatePages>& b) {
    b.AddElementMember("states_pages", &TTaskDialogStatePages::states_pages);
}
CORVANE_XML_RECORD_BINDING(TTaskDialogStatePages);

namespace {

// An empty text or one that does not start with a number gives 0, as atoi does, so callers cannot
// tell that from a written 0.
int ChildInt(const pugi::xml_node& node, const char* name) {
    return std::atoi(GetXmlChildText(node, name).c_str());
}

// Splits a list separated by bars and skips empty parts: "3||7" gives 3 and 7, and an empty text
// gives an empty list. A part that is not a number still adds a 0.
std::vector<int> SplitInts(const std::string& text) {
    std::vector<int> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t bar = text.find('|', start);
        // The end of the text stands in for a missing bar, so that start passes the size and the
        // loop ends. With npos kept, bar + 1 would wrap to 0 and the scan would begin again.
        if (bar == std::string::npos) bar = text.size();
        if (bar > start) out.push_back(std::atoi(text.substr(start, bar - start).c_str()));
        start = bar + 1;
    }
    return out;
}

// Reads each child element as one record whatever its tag is; comments and loose text between the
// elements are skipped.
template <class T>
std::vector<T> ReadRecordItems(const pugi::xml_node& list) {
    std::vector<T> out;
    for (pugi::xml_node item : list.children()) {
        if (item.type() != pugi::node_element) continue;
        T record;
        ReadXmlValue(item, record);
        out.push_back(std::move(record));
    }
    return out;
}

// Settings per state id; a later "task_state" of the same id replaces what it names, except the
// iteration requests, where the first list stays.
void ReadPanelParams(const pugi::xml_node& params, TTaskDialogTask& task) {
    for (pugi::xml_node state = params.child("task_state"); state; state = state.next_sibling("task_state")) {
        // A missing id reads as an empty text and so becomes state 0.
        const int id = std::atoi(state.attribute("id").value());
        // The test is for the element and not for its content: an empty "text_list" replaces an
        // earlier list with an empty one, while an absent element leaves the earlier list alone.
        if (pugi::xml_node texts = state.child("text_list")) task.panelTexts[id] = ReadRecordItems<TTextBoxParams>(texts);
        if (state.child("override_animation")) task.overrideAnimations[id] = GetXmlChildText(state, "override_animation");
        if (pugi::xml_node pictures = state.child("background_params"))
            task.panelPictures[id] = ReadRecordItems<TBackgroundCtrlParams>(pictures);
        if (pugi::xml_node objects = state.child("iterated_objects"); objects && !task.iteratedObjects.count(id)) {
            // Indexing creates the entry at once, so even a list without objects counts as the
            // first one and keeps later lists of this id out.
            std::vector<std::string>& list = task.iteratedObjects[id];
            for (pugi::xml_node object = objects.child("object"); object; object = object.next_sibling("object"))
                list.push_back(*object.child_value() ? object.child_value() : object.first_child().value());
        }
    }
}

// The name and description are resolved from their tokens here, so the record keeps the language
// that was current at reading; another language needs the file to be read again.
TTaskDialogTask ReadTask(const pugi::xml_node& node) {
    Localization& texts = GetLocalization();
    TTaskDialogTask task;
    task.resourceName = GetXmlChildText(node, "resource_name");
    task.name = texts.GetText(GetXmlChildText(node, "name_token").c_str());
    task.description = texts.GetText(GetXmlChildText(node, "description_token").c_str());
    task.imageName = GetXmlChildText(node, "image_name");
    task.player = ChildInt(node, "player");
    task.location = ChildInt(node, "location");
    task.groupImageName = GetXmlChildText(node, "group_image_name");
    // Both masks are written as decimal numbers: 6 has bits 1 and 2 set and so names states 1 and
    // 2.
    task.dialogMask = ChildInt(node, "activate_dialog_in_states");
    task.panelMask = ChildInt(node, "activate_task_panel_in_states");
    task.autoCloseStates = SplitInts(GetXmlChildText(node, "autoclose_states"));
    if (pugi::xml_node params = node.child("task_panel_params")) ReadPanelParams(params, task);
    return task;
}

TaskFileHeader ReadHeader(const pugi::xml_node& root) {
    TaskFileHeader header;
    header.resources = GetXmlChildText(root, "Resources");
    // The mere presence of "Open_movie" decides, so an empty "Open_movie" hides a filled
    // "Open_movie_0".
    header.openMovies[0] = GetXmlChildText(root, root.child("Open_movie") ? "Open_movie" : "Open_movie_0");
    header.openMovies[1] = GetXmlChildText(root, "Open_movie_1");
    header.receivedMovies[0] = GetXmlChildText(root, "task_recieved_movie_p1");
    header.receivedMovies[1] = GetXmlChildText(root, "task_recieved_movie_p2");
    header.waitForTaskButton = GetXmlChildBool(root, "get_task_visible_control", false);
    header.strikeOut = GetXmlChildBool(root, "strike_out_task", false);
    header.checkSprite = GetXmlChildText(root, "task_check_sprite");
    header.checkOnSprite = GetXmlChildText(root, "task_check_on_sprite");
    // An absent or empty element leaves pageSize without a value, which keeps it distinct from a
    // written 0.
    if (const std::string size = GetXmlChildText(root, "task_count_in_one_page"); !size.empty())
        header.pageSize = std::atoi(size.c_str());
    header.sortMode = ChildInt(root, "sort_tasks_by_state");
    return header;
}

// The size is passed along, so the text needs no terminating zero. load_buffer works on its own
// copy, so the document does not depend on the caller's buffer afterwards.
bool ParseDocument(pugi::xml_document& doc, std::string_view text, std::string* reason) {
    if (doc.load_buffer(text.data(), text.size())) return true;
    if (reason) *reason = "it is not XML";
    return false;
}

TTaskDialogCollectionText ReadCollectionText(const pugi::xml_node& node) {
    TTaskDialogCollectionText t;
    t.ctrlName = GetXmlChildText(node, "ctrl");
    t.textToken = GetXmlChildText(node, "text");
    t.font = GetXmlChildText(node, "font");
    t.style = GetXmlChildText(node, "style");
    // The file gives degrees and the record holds radians: 90 becomes about 1.5708.
    t.angle = static_cast<float>(std::atof(GetXmlChildText(node, "angle").c_str())) * 3.1415927f / 180;
    t.controlScale = GetXmlChildFloat(node, "ctrl_scale", 1);
    t.textScale = GetXmlChildFloat(node, "text_scale", 1);
    // An absent "pos" or "size" is a null node whose attributes read as 0, so no check is needed.
    pugi::xml_node pos = node.child("pos"), size = node.child("size");
    t.x = pos.attribute("x").as_float(), t.y = pos.attribute("y").as_float();
    t.width = size.attribute("x").as_float(), t.height = size.attribute("y").as_float();
    return t;
}

TTaskDialogCollectionImage ReadCollectionImage(const pugi::xml_node& node) {
    TTaskDialogCollectionImage image;
    image.ctrlName = GetXmlChildText(node, "ctrl");
    const engVector pos = ReadXmlVector(node, "pos", engVector{0, 0});
    image.x = pos.x, image.y = pos.y;
    image.spriteName = GetXmlChildText(node, "sprite_name");
    return image;
}

TTaskDialogCollection ReadCollection(const pugi::xml_node& node) {
    TTaskDialogCollection c;
    c.name = node.attribute("name").value();
    // Children are taken in any order and unknown tags are passed over. A "textbox" or "image"
    // without content adds nothing, and of several "location" elements the last one decides.
    for (pugi::xml_node child : node.children()) {
        const std::string_view tag = child.name();
        if (tag == "location") c.bonus = std::atoi(*child.child_value() ? child.child_value() : child.first_child().value()) != 0;
        else if (tag == "textbox" && child.first_child()) c.texts.push_back(ReadCollectionText(child));
        else if (tag == "image" && child.first_child()) c.images.push_back(ReadCollectionImage(child));
    }
    return c;
}

}  // namespace

bool ParseTaskFile(std::string_view text, TaskFileHeader& header, std::vector<TTaskDialogTask>& tasks,
                   std::string* reason) {
    pugi::xml_document doc;
    if (!ParseDocument(doc, text, reason)) return false;
    pugi::xml_node root = doc.child("Tasks");
    if (!root) {
        if (reason) *reason = "it has no \"Tasks\"";
        return false;
    }
    if (!root.child("Resources")) {
        if (reason) *reason = "it names no \"Resources\"";
        return false;
    }
    // Nothing below can refuse the file, so the header and the tasks are replaced together or not
    // at all.
    header = ReadHeader(root);
    tasks.clear();
    // Tasks keep the order of the file, and two with the same resource name both stay in the list.
    for (pugi::xml_node task = root.child("task"); task; task = task.next_sibling("task")) tasks.push_back(ReadTask(task));
    return true;
}

bool LoadTaskStatePages(std::vector<TTaskDialogStatesPage>& pages, const char* path, const char* root) {
    std::vector<TTaskDialogStatesPage> read;
    pugi::xml_document doc;
    // A null or empty path is refused before a load is attempted.
    if (!path || !*path || !LoadXmlDocument(doc, path)) return false;
    pugi::xml_node element = doc.child(root);
    if (!element) {
        LogGame("Status pages file %s: it has no \"%s\"", path, root);
        return false;
    }
    TTaskDialogStatePages all;
    // The records are read into a local wrapper and then moved out, so the new pages replace the
    // caller's list and are not added to it.
    ReadXmlValue(element, all);
    pages = std::move(all.states_pages);
    return true;
}

bool ParseTaskCollections(std::string_view text, TaskCollectionsFile& out, std::string* reason) {
    pugi::xml_document doc;
    if (!ParseDocument(doc, text, reason)) return false;
    pugi::xml_node root = doc.child("Collections");
    if (!root) {
        if (reason) *reason = "it has no \"Collections\"";
        return false;
    }
    // Either element may be absent; the names and tokens taken from it are then empty strings.
    pugi::xml_node players = root.child("TextControls"), title = root.child("TaskNotesCtrl");
    out.playerTextNames[0] = players.attribute("player1").value();
    out.playerTextNames[1] = players.attribute("player2").value();
    out.titleName = title.attribute("name").value();
    out.titleTokens[0] = title.attribute("token_task").value();
    out.titleTokens[1] = title.attribute("token_notes").value();
    // Collections are added to those already in `out`, so a caller who wants only this file's
    // passes an empty one.
    for (pugi::xml_node c = root.child("Collection"); c; c = c.next_sibling("Collection"))
        out.collections.push_back(ReadCollection(c));
    return true;
}

// For "lamp:3;2|1" the separators are found at 4, 6 and 8, which gives object "lamp", step 3, game
// 2 and skip true. Each search starts after the previous separator, and a missing one carries npos
// through to the single test, so `out` is untouched on failure. The numbers go through atoi, so an
// empty part reads as 0.
bool ParseIterationRequest(const std::string& text, TaskIterationRequest& out) {
    const size_t colon = text.find(':');
    const size_t semicolon = colon == std::string::npos ? colon : text.find(';', colon + 1);
    const size_t bar = semicolon == std::string::npos ? semicolon : text.find('|', semicolon + 1);
    if (bar == std::string::npos) return false;
    out.object = text.substr(0, colon);
    out.step = std::atoi(text.substr(colon + 1, semicolon - colon - 1).c_str());
    out.game = std::atoi(text.substr(semicolon + 1, bar - semicolon - 1).c_str());
    out.skip = std::atoi(text.substr(bar + 1).c_str()) != 0;
    return true;
}
