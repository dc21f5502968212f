// The achievement list: its file, its resource set, the counts from the award table and the
// lookups by name; see AchievementList.h.
#include "flow/AchievementList.h"

#include <cstdlib>

#include <pugixml.hpp>

#include "core/EventManager.h"
#include "engine/files/GameLog.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Localization.h"
#include "engine/util/SmallUtils.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "xml/XmlFiles.h"

namespace {

// The award table of the current profile's record in use; null without a profile.
std::map<std::string, int>* AwardTable() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    // The pointer reaches into the profile's active save location, so callers fetch it for each
    // use and do not keep it.
    return profile ? &profile->GetActiveSaveLocation().m_mapAchievements : nullptr;
}

// Leading decimal digits (with a sign); 0 when there are none.
int ListNumber(const char* text) { return static_cast<int>(std::strtol(text, nullptr, 10)); }

std::wstring ListText(const char* token) { return GetLocalization().GetText(token); }

// A child element's text (element present), or false.
bool ListChildText(pugi::xml_node node, const char* name, std::string* text) {
    pugi::xml_node child = node.child(name);
    // A missing element leaves *text untouched, so the entry's default survives. An element that
    // is present but empty writes "" and returns true, which is why several callers also test for
    // empty text.
    if (!child) return false;
    *text = child.text().as_string();
    return true;
}

// "x" and "y" child elements, both required.
void ListPoint(pugi::xml_node node, const char* name, engVector* point) {
    pugi::xml_node element = node.child(name);
    pugi::xml_node x = element.child("x"), y = element.child("y");
    // Children of a missing element are null nodes too, so this one test covers a missing point
    // and a half-written one. Either way the point keeps its default.
    if (!x || !y) return;
    point->x = std::strtof(x.text().as_string(), nullptr);
    point->y = std::strtof(y.text().as_string(), nullptr);
}

Sprite* ListSprite(ResourceManager* resources, pugi::xml_node node, const char* name) {
    std::string spriteName;
    if (!resources || !ListChildText(node, name, &spriteName) || spriteName.empty()) return nullptr;
    return resources->GetSprite(spriteName.c_str());
}

AchievementEntry ReadListEntry(pugi::xml_node node, ResourceManager* resources) {
    AchievementEntry entry;
    std::string text;
    ListChildText(node, "name", &entry.name);
    entry.sprite = ListSprite(resources, node, "sprite");
    entry.sprite_dark = ListSprite(resources, node, "sprite_dark");
    entry.sprite_not_recieved = ListSprite(resources, node, "sprite_not_recieved");
    entry.sprite_icon = ListSprite(resources, node, "sprite_icon");
    entry.sprite_icon_not_recieved = ListSprite(resources, node, "sprite_icon_not_recieved");
    entry.sprite_mask = ListSprite(resources, node, "sprite_mask");
    // The delay is written in whole seconds: "2.5" reads as 2.
    if (ListChildText(node, "panel_show_delay", &text) && !text.empty())
        entry.panel_show_delay = static_cast<float>(ListNumber(text.c_str()));
    // Empty text is skipped because ListNumber would read it as 0, while a group must stay at -1
    // to mean none.
    if (ListChildText(node, "group", &text) && !text.empty()) entry.group = ListNumber(text.c_str());
    if (ListChildText(node, "degree", &text) && !text.empty()) entry.degree = ListNumber(text.c_str());
    if (ListChildText(node, "hide_ctrl", &text) && !text.empty()) entry.hide_ctrl = text;
    if (ListChildText(node, "desc", &text) && !text.empty()) entry.desc = ListText(text.c_str());
    if (ListChildText(node, "desc_name", &text) && !text.empty()) entry.desc_name = ListText(text.c_str());
    ListPoint(node, "position", &entry.position);
    ListPoint(node, "position_offset", &entry.position_offset);
    ListPoint(node, "icon_offset", &entry.icon_offset);
    if (ListChildText(node, "text_parts", &text)) entry.text_parts = ListText(text.c_str());
    // No test for empty text is needed here or on the next line: it reads as 0, which is the
    // default of both fields.
    if (ListChildText(node, "delta_h", &text)) entry.delta_h = ListNumber(text.c_str());
    if (ListChildText(node, "show_in_scene_type", &text)) entry.show_in_scene_type = ListNumber(text.c_str());
    const struct {
        const char* element;
        std::string* field;
    } fonts[] = {{"desc_name_text_locked_font", &entry.desc_name_text_locked_font},
                 {"desc_name_text_locked_font_color", &entry.desc_name_text_locked_font_color},
                 {"desc_name_text_unlocked_font", &entry.desc_name_text_unlocked_font},
                 {"desc_name_text_unlocked_font_color", &entry.desc_name_text_unlocked_font_color},
                 {"desc_text_locked_font", &entry.desc_text_locked_font},
                 {"desc_text_locked_font_color", &entry.desc_text_locked_font_color},
                 {"desc_text_unlocked_font", &entry.desc_text_unlocked_font},
                 {"desc_text_unlocked_font_color", &entry.desc_text_unlocked_font_color}};
    for (const auto& font : fonts) ListChildText(node, font.element, font.field);
    return entry;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// ResourceManager, and the unique_ptr needs the complete type to delete it.
AchievementList::AchievementList() = default;
AchievementList::~AchievementList() = default;

// Presence on disk alone decides. The override replaces the packed list as a whole, and if it
// fails to load the list stays empty; the packed one is not tried.
void AchievementList::Load() { LoadFile(FileExistsOnDisk(kOverrideFile) ? kOverrideFile : kListFile); }

bool AchievementList::LoadFile(const std::string& path) {
    entries_.clear();
    // Raised before anything can fail, so holders of old indexes or addresses notice a failed load
    // as well.
    ++generation_;
    pugi::xml_document doc;
    if (!LoadOptionalXmlDocument(doc, path.c_str())) return false;
    pugi::xml_node root = doc.child("Achievements");
    pugi::xml_node resourcesNode = root.child("Resources");
    if (!resourcesNode) {
        LogGame("Achievement list %s: no \"Achievements\" with \"Resources\"; no achievements", path.c_str());
        return false;
    }
    // The entries that pointed at the old set's sprites were cleared above, so none is left with a
    // dangling picture when the set goes.
    resources_.reset();
    const std::string script = resourcesNode.text().as_string();
    if (script.empty())
        LogGame("Achievement list %s: \"Resources\" names no resource script; the achievements have no pictures",
                path.c_str());
    else
        resources_ = std::make_unique<ResourceManager>(script.c_str());
    // With no resource script the set is null and every sprite stays null, but names, texts and
    // numbers are still read.
    for (pugi::xml_node node : root.children("achievement")) entries_.push_back(ReadListEntry(node, resources_.get()));
    return true;
}

void AchievementList::SyncCounts() {
    const std::map<std::string, int>* table = AwardTable();
    if (!table) return;
    // An entry whose name is not in the table keeps the count it has.
    for (AchievementEntry& entry : entries_)
        if (auto it = table->find(entry.name); it != table->end()) entry.count = it->second;
}

bool AchievementList::Increment(const std::string& name) {
    if (name.empty()) return false;
    AchievementEntry* entry = FindEntry(name);
    if (!entry) return false;
    // FindEntry has just refreshed the count, so this is the stored value plus one. The table
    // itself is not written; storing is up to the caller. If the table holds 3, the count becomes
    // 4: a repeatable entry answers true, while a one-time entry answers false and falls back to 3
    // at the next refresh.
    ++entry->count;
    const std::map<std::string, int>* table = AwardTable();
    if (!table) return false;
    return !table->count(name) || entry->IsRepeatable();
}

void AchievementList::AwardAll() {
    for (AchievementEntry& entry : entries_) {
        // Passes over one-time achievements already in the table, unnamed entries, and everything
        // when there is no profile. For the rest, the count just raised is the value stored.
        if (!Increment(entry.name)) continue;
        if (SaveLocationOwner* profile = GetProfileQueries().CurrentProfile()) profile->SetSaveValue(entry.name, entry.count);
    }
}

void AchievementList::Release() {
    // Entries go before the resource set because they hold plain pointers to its sprites.
    entries_.clear();
    resources_.reset();
    ++generation_;
}

AchievementEntry* AchievementList::FindEntry(const std::string& name) {
    for (AchievementEntry& entry : entries_) {
        if (entry.name != name) continue;
        // Refreshes every entry, not just the match, and only when there is a match. It changes
        // counts alone, so the reference stays valid; the returned address holds until the next
        // load or release.
        SyncCounts();
        return &entry;
    }
    return nullptr;
}

const AchievementEntry* AchievementList::FindByName(const std::string& name) const {
    for (const AchievementEntry& entry : entries_)
        if (entry.name == name) return &entry;
    return nullptr;
}

AchievementEntry* AchievementList::FindByName(const std::string& name) {
    for (AchievementEntry& entry : entries_)
        if (entry.name == name) return &entry;
    return nullptr;
}

// Despite its name this returns the award count, as cached: FindByName does not refresh it from
// the table.
int AchievementList::FindIdByName(const std::string& name) {
    if (const AchievementEntry* entry = FindByName(name)) return entry->count;
    // insert reports true only for a name not seen before, which limits the log to one line per
    // name. The set is not cleared by loads or releases.
    if (missingLogged_.insert(name).second) LogGame("Achievement %s is not in the achievement list", name.c_str());
    return 0;
}

AchievementList& GetAchievementList() {
    // Built on the first call and shared by all callers; it stays empty until Load or LoadFile
    // runs.
    static AchievementList list;
    return list;
}

int FindIdByName(const std::string& name) { return GetAchievementList().FindIdByName(name); }

void DropAchievementListeners(const void* tracker) {
    // The address serves only as a number identifying the listener's owner and is not dereferenced
    // here, so an untyped pointer is enough.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(tracker));
}
