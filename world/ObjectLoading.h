// World-object descriptions and their loading: the registry's description table (filled from the
// location's Objects.xml and the instruments list, each description read from its own file on
// first use), the run's global objects with their part owners, and the creation of a world object
// of a given kind into a game entry through a kind -> creator table that the object classes fill.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CBaseGame;
class CTextBlock;
class ITextFont;
class CWorldObject;
class Sprite;
struct GameEntry;
struct TGlobalObject;
struct THidingObjectDesc;
struct TStateHidingObjDesc;
struct engVector;

// --- the kind -> creator table (0 sprite, 1 animated, 2 match-3, 3 movie) ---
using WorldObjectCreator = CWorldObject* (*)(CBaseGame* owner);
void RegisterWorldObjectKind(int kind, WorldObjectCreator creator);
// Empties the table (tests).
void ClearWorldObjectKinds();
// Whether a creator is registered for the kind.
bool WorldObjectKindRegistered(int kind);

// --- what loading a description resolves, kept with it ---
// One group of a state's "inventory_cast_obj": a target name and (object, count) pairs.
struct TInventoryCastGroup {
    std::string target;
    std::vector<std::pair<std::string, int>> pairs;
};
struct TDescLoadedState {
    Sprite* dragSprite = nullptr;           // "sprite_drag"
    Sprite* secondSprite = nullptr;         // "sprite_second_state"
    Sprite* overSecondSprite = nullptr;     // "over_sprite_second_state"
    Sprite* secondMaskSprite = nullptr;     // "mask_sprite_second_state"
    std::vector<TInventoryCastGroup> castGroups;
    // The state's "static_text" (when it has a text) and each entry of "static_text_list", laid
    // out as text blocks with the location resources' fonts and the player's name in place.
    std::vector<std::shared_ptr<CTextBlock>> staticTexts;
};
struct TDescLoadedParts {
    Sprite* silhouette = nullptr;   // "sprite_silhouette"
    Sprite* leftGuiNorm = nullptr;  // "left_gui_norm_spt"
    Sprite* leftGuiBack = nullptr;  // "left_gui_back_spt"
    Sprite* mask = nullptr;         // "mask_sprite"
    std::vector<TDescLoadedState> states;  // one per state
    // The location fonts the static texts draw with, by font name.
    std::map<std::string, std::shared_ptr<ITextFont>> fonts;
};

// The groups of an "inventory_cast_obj" text: trimmed, cut at '|' into groups, each cut at ':'
// into a target and parts, each part cut at ';' into an object and its count (parts with fewer
// than two pieces are skipped). "box:key;2:lock;1|door:key;3" gives box -> (key 2), (lock 1) and
// door -> (key 3).
std::vector<TInventoryCastGroup> ParseInventoryCast(const std::string& text);
// Whether a group of the state's "inventory_cast_obj" takes `target` (the state accepts that item);
// the (object, game number) pairs of every such group are appended to `pairs` when given.
bool InventoryCastTakes(const TStateHidingObjDesc* state, const std::string& target,
                        std::vector<std::pair<std::string, int>>* pairs = nullptr);

// The values a new description starts from before its file is bound.
void SetDescriptionLoadDefaults(THidingObjectDesc& desc);

// What loading resolved for a description of the table; null for another description.
const TDescLoadedParts* GetDescriptionLoadedParts(const THidingObjectDesc* desc);

// --- loading ---
// Instruments resources, global objects and the instruments' objects list (once per run).
void LoadGlobalObjects();
// The location's Objects.xml into the description table with its Objects.res; nothing for an
// empty path or the objects file already loaded.
void LoadLocationObjects(const std::string& objectsPath, const std::string& resourcesPath);
// One objects file (root "Objects", items "Object" with "name", "type" and the description file
// as text) into the table; false for a file that cannot be read or parsed.
bool ReadObjectsFile(const std::string& path);
void AddObjectDescription(const std::string& name, const std::string& type, const std::string& path);

// Developer data check: with cheat mode and this switch on, each description is read when listed
// and compared with its list line. The program sets it with the developer key F8 while cheat mode
// comes from the command line.
void SetObjectDataCheck(bool on);
// A description that differs from its list line is reported on the control centre's on-screen
// message list.

// --- lookups ---
THidingObjectDesc* GetDescriptionByName(const std::string& name);
THidingObjectDesc* GetDescriptionByType(const std::string& type);
// The global object description of a name: the description of that name, else of that type (an
// inventory item goes by its description's "type"); null for an empty name or one not declared.
THidingObjectDesc* GetGlobalObject(const std::string& name);
// The global object that owns the object's description name as a part; null when none.
const TGlobalObject* GetGlobalObjectOfObject(CWorldObject* object);

// Items of a list (each with a name and a cached description) whose description has the type;
// items without one get it by name first (a name that finds nothing is skipped). False for an
// empty type or no match.
template <class Item>
bool CollectItemsByType(const std::string& type, std::vector<Item*>& out, std::vector<Item>& items) {
    out.clear();
    if (type.empty()) return false;
    for (Item& item : items) {
        if (!item.description) item.description = GetDescriptionByName(item.name);
        if (!item.description) continue;
        if (DescriptionTypeIs(item.description, type)) out.push_back(&item);
    }
    return !out.empty();
}
bool DescriptionTypeIs(const THidingObjectDesc* desc, const std::string& type);

// --- creation ---
// A world object of the kind into the entry (its game the owner); null for an empty name, no
// entry, no description (kind 3 excepted), a kind without creator or a failed initialisation.
CWorldObject* CreateObject(const std::string& name, int kind, GameEntry* entry, int layer, bool movieLoop);
// A sprite object (kind 0) at the position in the game's entry (the first entry for a null game).
CWorldObject* CreateObjectAt(const std::string& name, const engVector& position, CBaseGame* game);
// An object made outside the loaders joins its game's drawing at the layer, as loaded ones do.
void PlaceObjectInGame(CWorldObject* object, CBaseGame* game, int layer);
