/*
 * Fills the registry's description tables from object lists, reads each description when it is
 * first looked up, and builds world objects from them. A list line becomes one entry shared by the
 * name and type tables; the first lookup reads its file, resolves sprites, cast groups and text
 * blocks, and caches them in the entry. Creation takes the description, calls the creator
 * registered for the kind, initialises the object, stores it in a game entry and hangs it under a
 * stage. Creators must therefore be registered before anything is created, and the location
 * resources must be in place before a description is read, because what it resolves then is kept.
 */
#include "world/ObjectLoading.h"

#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string>

#include "core/CoreEngine.h"
#include "core/HandleRecords.h"
#include "core/MediaServices.h"
#include "data/GlobalMapRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/files/NameReport.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "engine/text/Utf8.h"
#include "engine/util/Format.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStage.h"
#include "gui/GuiHost.h"
#include "player/PlayerName.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "world/LoadingProgress.h"
#include "world/StateRuntime.h"
#include "world/StaticTextLayout.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

constexpr float kObjectsProgressLimit = 75.0f;
constexpr int kAfterGuiLayer = 18000;
constexpr const char* kInstrumentsResources = "Data/Scripts/Objects/Instruments.res";
constexpr const char* kGlobalObjectsList = "Data/Scripts/Objects/global_objects.xml";
constexpr const char* kInstrumentsObjects = "Data/Scripts/Objects/Instruments.xml";

struct ObjectLoadingState {
    std::map<int, WorldObjectCreator> creators;
    bool dataCheck = false;
    bool dataError = false;
};

// The state is built on the first call, so creators can also be registered while other files'
// static objects are being initialised.
ObjectLoadingState& TheObjectLoading() {
    static ObjectLoadingState state;
    return state;
}

std::string TrimObjectText(const std::string& text) { return TrimWhiteSpace(text, " \t\r\n"); }

// The decimal number at the start of the text ("12abc" gives 12), clamped to int.
int LeadingDecimal(const std::string& text) {
    // Text without a leading number gives 0. On overflow strtol stops at the limits of long, so
    // the two tests below matter where long is wider than int.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Null means an empty or refused path. ResolveDescription and LocationSprite both accept a missing
// manager, so a location without resources still loads its descriptions.
std::unique_ptr<ResourceManager> MakeObjectResources(const std::string& script, const char* what) {
    if (script.empty() || !AdmitDataPath(script, what)) return nullptr;
    return std::make_unique<ResourceManager>(script.c_str());
}

Sprite* LocationSprite(ResourceManager* resources, const std::string& name) {
    return resources && !name.empty() ? resources->GetSprite(name.c_str()) : nullptr;
}

std::string CurrentProfileNameText() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    return profile ? ToNarrow(profile->m_wsName) : std::string();
}

void ReplaceUserNameIn(std::string& text, const std::string& userName) {
    static const std::string kToken = "USERNAME";
    // The search goes on behind the inserted name, so a user name that itself contains the token
    // cannot make the loop run forever. With "Ann", "Hi USERNAME!" matches at 3, becomes "Hi Ann!"
    // and the search resumes at 6. An empty name just removes the token.
    for (size_t at = text.find(kToken); at != std::string::npos; at = text.find(kToken, at + userName.size()))
        text.replace(at, kToken.size(), userName);
}

// The parts of loading a description after its record is read: slot, sprites, cast groups, static texts.
std::shared_ptr<TDescLoadedParts> ResolveDescription(THidingObjectDesc& desc) {
    desc.inventory_slot = -1;
    auto parts = std::make_shared<TDescLoadedParts>();
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    // Without location resources the parts stay empty, including the states list, so it can be
    // shorter than desc.states and an index into it needs checking.
    if (!resources) return parts;
    parts->silhouette = LocationSprite(resources, desc.sprite_silhouette);
    parts->leftGuiNorm = LocationSprite(resources, desc.left_gui_norm_spt);
    parts->leftGuiBack = LocationSprite(resources, desc.left_gui_back_spt);
    parts->mask = LocationSprite(resources, desc.mask_sprite);
    const std::string userName = CurrentProfileNameText();
    // One loaded state is added per described state, in the same order, so index i means the same
    // state in both lists.
    for (TStateHidingObjDesc& state : desc.states) {
        TDescLoadedState& loaded = parts->states.emplace_back();
        loaded.dragSprite = LocationSprite(resources, state.sprite_drag);
        loaded.secondSprite = LocationSprite(resources, state.sprite_second_state);
        loaded.overSecondSprite = LocationSprite(resources, state.over_sprite_second_state);
        loaded.secondMaskSprite = LocationSprite(resources, state.mask_sprite_second_state);
        if (!state.inventory_cast_obj.empty()) loaded.castGroups = ParseInventoryCast(state.inventory_cast_obj);
        // The name goes into the description's own text before the layout below. A description
        // already loaded therefore keeps the player name it was read with, even if the current
        // profile changes later.
        ReplaceUserNameIn(state.static_text.text, userName);
        for (StaticText& text : state.static_text_list) ReplaceUserNameIn(text.text, userName);
        ResourceFontSource fonts(resources, parts->fonts);
        if (!state.static_text.text.empty()) loaded.staticTexts.push_back(LayOutStaticText(state.static_text, &fonts));
        for (const StaticText& text : state.static_text_list) loaded.staticTexts.push_back(LayOutStaticText(text, &fonts));
    }
    return parts;
}

// The sounds the object's states name: one the sound list lacks is named once with the file.
void CheckDescriptionSounds(const THidingObjectDesc& desc) {
    SoundManager& sounds = GetSoundManager();
    sounds.CheckNamedSound(desc.inventory_move_sound);
    for (const TStateHidingObjDesc& state : desc.states) {
        for (const std::string* name :
             {&state.over_sprite_sound, &state.over_sprite_sound_loop, &state.click_sprite_sound,
              &state.particle_fx_sound, &state.particle_fx_sound_end, &state.sound_fx, &state.drag_obj_press_sound,
              &state.sound_swap_states, &state.second_sound_swap_states, &state.sound_swap_states_wrong,
              &state.sound_set_visibility_object})
            sounds.CheckNamedSound(*name);
        // Unlike the names above, this field holds a list, so it is split before each sound is
        // checked.
        for (const std::string& name : SplitStateList(state.kill_sounds)) sounds.CheckNamedSound(name);
    }
}

// Reads the entry's description file when it has none yet; false when it cannot be read.
bool EnsureDescriptionLoaded(WorldObjectDescEntry& entry) {
    // A present description is the mark of a finished load. After a failure it stays empty, so the
    // next lookup tries the file again.
    if (entry.description) return true;
    if (!AdmitDataPath(entry.path, "Object description")) return false;
    auto desc = std::make_unique<THidingObjectDesc>();
    // Must come before the record is read, so that values in the file replace the defaults and
    // fields the file leaves out keep them.
    SetDescriptionLoadDefaults(*desc);
    if (!LoadXmlRecord(*desc, entry.path.c_str())) return false;  // the reader logged file and reason
    const NamingFile namedIn(entry.path);
    CheckDescriptionSounds(*desc);
    // Resolving also edits the texts inside the description, so it runs while the record is still
    // held here; the entry takes the description last, once its parts are ready.
    entry.loaded = ResolveDescription(*desc);
    entry.description = std::move(desc);
    return true;
}

THidingObjectDesc* FirstLoadedOf(std::multimap<std::string, std::shared_ptr<WorldObjectDescEntry>>& table,
                                 const std::string& key) {
    // One entry is tried for the key. If its file cannot be read the result is null, even when
    // other entries share the key. The returned pointer belongs to the entry, so it must not be
    // kept past LoadLocationObjects, which clears both tables.
    auto it = table.find(key);
    if (it == table.end() || !it->second) return nullptr;
    return EnsureDescriptionLoaded(*it->second) ? it->second->description.get() : nullptr;
}

void ReportInconsistentObject(WorldObjectDescEntry& entry, const std::string& name, const std::string& type) {
    if (!EnsureDescriptionLoaded(entry)) return;
    const THidingObjectDesc& desc = *entry.description;
    if (desc.name == name && desc.type == type) return;
    const std::string message = Format(
        "Unconsistent object: object.xml | name : %s, type :%s |, inside object | name : %s type : %s |",
        desc.name.c_str(), desc.type.c_str(), name.c_str(), type.c_str());
    // Shown on the control centre's on-screen list of developer messages.
    if (g_pGameControlCenter) g_pGameControlCenter->m_vecDebugMessages.push_back(ToWide(message));
}

void ReadGlobalObjectsList() {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // Emptied before reading, so a list that is missing or has no root leaves no global objects
    // from an earlier call.
    registry.globalObjects.clear();
    registry.globalObjectParts.clear();
    pugi::xml_document doc;
    if (!LoadXmlDocument(doc, kGlobalObjectsList)) return;
    pugi::xml_node root = doc.child("Objects");
    if (!root) {
        LogGame("%s: no root element Objects", kGlobalObjectsList);
        return;
    }
    for (pugi::xml_node item : root.children("Object")) {
        const std::string path = TrimObjectText(item.child_value());
        if (path.empty() || !AdmitDataPath(path, "Global object file")) continue;
        TGlobalObject object;
        if (!LoadXmlRecord(object, path.c_str(), "global_object")) continue;
        // Parts are recorded while the object still has its name; the move below takes it away.
        // When two global objects list the same part, the later one becomes its owner.
        for (const std::string& part : object.parts) registry.globalObjectParts[part] = object.name;
        registry.globalObjects.push_back(std::move(object));
    }
}

// The stage of the entry's game that an object of that layer hangs under.
BaseObject* StageForLayer(CBaseGame* game, int layer) {
    CGameControlCenter* centre = g_pGameControlCenter;
    if (!centre || !game) return nullptr;
    // The limit itself belongs to the second stage: layer 17999 hangs under the normal stage,
    // 18000 under the one after the GUI.
    if (layer < kAfterGuiLayer) return centre->GetGameStage(game).get();
    return centre->GetGameStageAfterGui(game).get();
}

void PlaceInGame(CWorldObject* object, CBaseGame* game, int layer) {
    if (!game) return;
    // The Z order is 16 bits wide, so a layer has to lie within -32768 to 32767, while the stage
    // is chosen from the full value. It is set before AddChild, so the object already carries its
    // layer when it joins the stage.
    object->SetZOrder(static_cast<int16_t>(layer));
    if (BaseObject* stage = StageForLayer(game, layer)) stage->AddChild(object);
}

// The cast selects SetName as EventDispatcher declares it. The node gets the object's type name,
// so several nodes can share one name.
void SetNodeName(CWorldObject* object) { static_cast<EventDispatcher*>(object)->SetName(object->GetTypeName()); }

}  // namespace

// --- kinds ---

void RegisterWorldObjectKind(int kind, WorldObjectCreator creator) { TheObjectLoading().creators[kind] = creator; }

void ClearWorldObjectKinds() { TheObjectLoading().creators.clear(); }

bool WorldObjectKindRegistered(int kind) {
    auto creator = TheObjectLoading().creators.find(kind);
    // A kind registered with a null creator counts as not registered, which matches the test made
    // in CreateObject.
    return creator != TheObjectLoading().creators.end() && creator->second;
}

// --- description values ---

std::vector<TInventoryCastGroup> ParseInventoryCast(const std::string& text) {
    std::vector<TInventoryCastGroup> groups;
    std::vector<std::string> groupTexts;
    SplitString(groupTexts, TrimObjectText(text), "|");
    for (const std::string& groupText : groupTexts) {
        std::vector<std::string> parts;
        SplitString(parts, groupText, ":");
        // A group without a target is dropped, since no item could be matched against it.
        if (parts.empty() || parts[0].empty()) continue;
        TInventoryCastGroup group;
        group.target = parts[0];
        for (size_t i = 1; i < parts.size(); ++i) {
            std::vector<std::string> pieces;
            SplitString(pieces, parts[i], ";");
            // Only the first two pieces count: "key;2;9" gives (key, 2), and "key;x" gives (key,
            // 0) because the count has no digits. A group left without pairs is still kept, so
            // InventoryCastTakes accepts its target.
            if (pieces.size() >= 2) group.pairs.emplace_back(pieces[0], LeadingDecimal(pieces[1]));
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

bool InventoryCastTakes(const TStateHidingObjDesc* state, const std::string& target,
                        std::vector<std::pair<std::string, int>>* pairs) {
    if (!state || state->inventory_cast_obj.empty()) return false;
    bool takes = false;
    // The text is parsed again on every call instead of using the groups cached with the
    // description, so this also works for a state whose description resolved no parts.
    for (const TInventoryCastGroup& group : ParseInventoryCast(state->inventory_cast_obj)) {
        if (group.target != target) continue;
        takes = true;
        // Without a pair list the first match settles the answer. With one, all groups are
        // visited: for "box:key;2|box:lock;1" and target "box", (key, 2) and (lock, 1) are
        // appended behind whatever the caller's list already holds.
        if (!pairs) return true;
        pairs->insert(pairs->end(), group.pairs.begin(), group.pairs.end());
    }
    return takes;
}

void SetDescriptionLoadDefaults(THidingObjectDesc& desc) {
    desc.inventory_add_cnt = 1;
    desc.inventory_use_hide_timer = -1.0f;
    desc.layer = 1;
    desc.hide_alpha = 255;
    desc.decor = true;
    desc.start_game = -1;
    desc.drag = true;
    desc.match3_autofind_delete_object = true;
    desc.kill_sound_state = -1;
    desc.decorate = false;
    // Points, and the scales further down, keep 9999 when the file does not set them, so code that
    // uses them has to treat that value as not given.
    const engVector unset = {9999.0f, 9999.0f};
    for (engVector* point : {&desc.start_fly_pos, &desc.delta_accept_particle, &desc.get_object_particle_pos,
                             &desc.particle_to_inventory_delta, &desc.particle_to_inventory_drag_delta,
                             &desc.particle_to_inventory_drop_delta, &desc.particle_to_inventory_hover_delta})
        *point = unset;
    for (float* scale : {&desc.particle_get_scale, &desc.particle_hover_scale, &desc.particle_idle_scale,
                         &desc.particle_drag_scale})
        *scale = 9999.0f;
}

const TDescLoadedParts* GetDescriptionLoadedParts(const THidingObjectDesc* desc) {
    if (!desc) return nullptr;
    // Descriptions are matched by address, not by name, so a copy of a description finds nothing.
    // Searching the name table is enough because AddObjectDescription puts each entry into both
    // tables. The result belongs to the entry and goes with it.
    for (const auto& [name, entry] : GetWorldObjectRegistry().descriptionsByName)
        if (entry && entry->description.get() == desc) return entry->loaded.get();
    return nullptr;
}

// --- loading ---

void AddObjectDescription(const std::string& name, const std::string& type, const std::string& path) {
    if (path.empty()) return;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    auto entry = std::make_shared<WorldObjectDescEntry>();
    entry->path = path;
    const bool cheat = GetGuiHost().CheatMode();
    // A duplicate is reported but not refused: it still enters both tables below and may be found
    // through its type.
    if (cheat && registry.descriptionsByName.count(name)) {
        LogGame("Found to duplicate by name: %s", name.c_str());
        TheObjectLoading().dataError = true;
    }
    // With both switches on, the file is read while the list is being loaded rather than at the
    // first lookup, so the resources it draws on must already be set.
    if (cheat && TheObjectLoading().dataCheck) ReportInconsistentObject(*entry, name, type);
    // Both tables share one entry, so a description loaded through its name is not read again when
    // it is looked up by type.
    registry.descriptionsByName.emplace(name, entry);
    registry.descriptionsByType.emplace(type, entry);
}

bool ReadObjectsFile(const std::string& path) {
    if (path.empty() || !AdmitDataPath(path, "Objects file")) return false;
    pugi::xml_document doc;
    if (!LoadXmlDocument(doc, path.c_str())) return false;  // the reader logged file and reason
    pugi::xml_node root = doc.child("Objects");
    // A file that parses but has no Objects root counts as an empty list, not as a failure. This
    // matters to LoadGlobalObjects, which releases the location data on false.
    if (!root) return true;
    Engine* engine = GetCoreEngine();
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (pugi::xml_node item : root.children("Object")) {
        // Look-ups by name find the first entry: a later one of the same name is never used, and a
        // name meant for another object leaves that one without a description. (The developer mode
        // names it in a line of its own.)
        const std::string name = item.attribute("name").value();
        if (!name.empty() && !GetGuiHost().CheatMode() && registry.descriptionsByName.count(name))
            ReportUnresolvedName("Object", name, "is listed more than once; only its first entry is used", path);
        AddObjectDescription(name, item.attribute("type").value(), TrimObjectText(item.child_value()));
        RaiseLoadingProgress(kObjectsProgressLimit);
        // Messages are handled after each item, so a long list does not hold them up until it is
        // finished.
        if (engine) engine->System_PumpMessages();
    }
    // The steps in the loop depend on the number of items, so the end value is set outright and a
    // short list also finishes at 75.
    SetLoadingProgress(kObjectsProgressLimit);
    return true;
}

void LoadGlobalObjects() {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    registry.instrumentsResources = MakeObjectResources(kInstrumentsResources, "Instruments resources");
    ReadGlobalObjectsList();
    if (!ReadObjectsFile(kInstrumentsObjects)) registry.ReleaseLocationData();
}

void LoadLocationObjects(const std::string& objectsPath, const std::string& resourcesPath) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // Only the objects path is compared. The same objects file with a different resources path
    // changes nothing and keeps the resources loaded before.
    if (objectsPath.empty() || objectsPath == registry.currentObjectsFile) return;
    // Another location's objects take the place of these (a way by the global map loads it in
    // place): the killed objects of the location left go before the descriptions they hold.
    registry.ReleaseKilledObjects();
    TheObjectLoading().dataError = false;
    // The descriptions go before the resources, because their loaded parts hold plain Sprite
    // pointers obtained from that manager.
    registry.descriptionsByName.clear();
    registry.descriptionsByType.clear();
    // The old manager is let go first; with the assignment alone, the new one would be built while
    // the old one was still held.
    registry.locationResources.reset();
    registry.locationResources = MakeObjectResources(resourcesPath, "Objects resources");
    // Recorded before the file is read, and the read result is not used, so a file that fails is
    // not tried again by a later call with the same path.
    registry.currentObjectsFile = objectsPath;
    ReadObjectsFile(objectsPath);
}

// Affects only entries added afterwards; those already in the tables are not checked again.
void SetObjectDataCheck(bool on) { TheObjectLoading().dataCheck = on; }

// --- lookups ---

THidingObjectDesc* GetDescriptionByName(const std::string& name) {
    return FirstLoadedOf(GetWorldObjectRegistry().descriptionsByName, name);
}

THidingObjectDesc* GetDescriptionByType(const std::string& type) {
    return FirstLoadedOf(GetWorldObjectRegistry().descriptionsByType, type);
}

THidingObjectDesc* GetGlobalObject(const std::string& name) {
    if (name.empty()) return nullptr;
    // The type is also tried when the name is listed but its file cannot be read, since both cases
    // return null here.
    if (THidingObjectDesc* desc = GetDescriptionByName(name)) return desc;
    return GetDescriptionByType(name);
}

const TGlobalObject* GetGlobalObjectOfObject(CWorldObject* object) {
    const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
    if (!desc) return nullptr;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // Goes from part name to owner name to the object itself. The key is the name inside the
    // description file, not the one on its list line, so the parts of a global object have to use
    // that name. The returned pointer leads into the registry's vector and is no longer valid once
    // the list is read again.
    auto owner = registry.globalObjectParts.find(desc->name);
    if (owner == registry.globalObjectParts.end()) return nullptr;
    for (const TGlobalObject& global : registry.globalObjects)
        if (global.name == owner->second) return &global;
    return nullptr;
}

bool DescriptionTypeIs(const THidingObjectDesc* desc, const std::string& type) { return desc && desc->type == type; }

// --- creation ---

CWorldObject* CreateObject(const std::string& name, int kind, GameEntry* entry, int layer, bool movieLoop) {
    if (name.empty() || !entry) return nullptr;
    LoadingMediaGuard media;
    constexpr int kMovieKind = 3;
    THidingObjectDesc* desc = GetDescriptionByName(name);
    // For a movie the name is that of the movie, so a missing description is no obstacle; the
    // other kinds need one to be initialised from.
    if (!desc && kind != kMovieKind) return nullptr;
    auto creator = TheObjectLoading().creators.find(kind);
    if (creator == TheObjectLoading().creators.end() || !creator->second) return nullptr;
    // The smart pointer takes the new object at once, so each early return below releases it.
    intrusive_ptr<CWorldObject> object = creator->second(entry->game);
    if (!object) return nullptr;
    // Has to come before PlayMovie, which passes the flag to the player only at the moment it
    // creates it; set later, it would not reach the player.
    if (kind == kMovieKind) object->loop = movieLoop;
    const bool ready = kind == kMovieKind ? object->PlayMovie(name) : object->InitFromDescription(desc);
    if (!ready) return nullptr;  // the last reference goes with `object`
    // Reached only by an initialised object, so a failed one never gets into the entry. The
    // entry's reference keeps the object alive after this function returns its plain pointer.
    entry->objects.push_back_unique(object);
    object->objectType = kind;
    // The layer argument counts for movies only. With an argument of 20 and a description layer of
    // 5, a sprite is placed at 5 and a movie at 20.
    const int placedLayer = kind == kMovieKind || !desc ? layer : desc->layer;
    object->layer = placedLayer;
    object->layerCopy = placedLayer;
    if (kind != kMovieKind) object->secondLayer = placedLayer;
    SetNodeName(object.get());
    PlaceInGame(object.get(), entry->game, desc && kind != kMovieKind ? desc->layer : placedLayer);
    RaiseObjectProgress();
    return object.get();
}

void PlaceObjectInGame(CWorldObject* object, CBaseGame* game, int layer) {
    if (!object) return;
    // The name is set even without a game; the rest then does nothing. The object is not added to
    // a GameEntry and its own layer fields stay as they are, so both remain the caller's task.
    SetNodeName(object);
    PlaceInGame(object, game, layer);
}

CWorldObject* CreateObjectAt(const std::string& name, const engVector& position, CBaseGame* game) {
    if (name.empty()) return nullptr;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    GameEntry* entry = registry.FindGameEntry(0, 0, game);
    if (!entry) entry = registry.GetGameEntry(game);
    if (!entry) return nullptr;
    // The description is needed in every case here, as the kind is fixed at 0, and it alone
    // decides the layer.
    THidingObjectDesc* desc = GetDescriptionByName(name);
    if (!desc) return nullptr;
    LoadingMediaGuard media;
    auto creator = TheObjectLoading().creators.find(0);
    if (creator == TheObjectLoading().creators.end() || !creator->second) return nullptr;
    intrusive_ptr<CWorldObject> object = creator->second(entry->game);
    if (!object || !object->InitFromDescription(desc)) return nullptr;
    entry->objects.push_back_unique(object);
    object->objectType = 0;
    object->layer = object->layerCopy = object->secondLayer = desc->layer;
    SetNodeName(object.get());
    PlaceInGame(object.get(), entry->game, desc->layer);
    // Set after the initialisation, so the given position replaces any that came from the
    // description.
    object->SetPositionV(position);
    RaiseObjectProgress();
    return object.get();
}
