// Adding to the element panel: an icon into a new or an existing element, and the icon of an
// inventory object built from its description and the player's item list.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/CoreEngine.h"
#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "data/WorldObjectRecords.h"
#include "engine/files/DataPath.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "flow/FlowGlobals.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "hud/inventory/InventoryDescriptions.h"
#include "hud/inventory/MultiElement.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "scenes/LocationSceneHost.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

Sprite* LocationSprite(const std::string& name) {
    return name.empty() ? nullptr : GetWorldObjectRegistry().GetLocationSprite(name);
}

// A description's particle effect as the element plays it: the emitter made on its first start.
CParticleRef EffectOf(const TMagicParticleDescStruct& desc) {
    CParticleRef effect;
    effect.emitterName = desc.name;
    effect.loopMode = desc.loop ? 1 : 0;
    effect.position = desc.position;
    effect.periodMin = desc.period_time_min_limit;
    effect.periodMax = desc.period_time_max_limit;
    effect.sound.soundName = desc.sound.name;
    effect.sound.loop = desc.sound.loop;
    return effect;
}

// Whether a new element of that inventory kind belongs to the current game's inventory.
bool BelongsToCurrentGame(int kind, int gameNumber) {
    CBaseGame* game = GetGameWorldQueries().MainGame();
    if (!game) return true;
    if (game->GetInterfaceKind() != kind) return false;
    return kind != 2 || game->GetGameNumber() == gameNumber;
}

// The element's look and effects from its description (the new-element step of AddElement).
void DescribeElement(TOleContainers& element, THidingObjectDesc& desc, InventoryIcon& icon, bool withParticles) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    element.m_pDesc = &desc;
    if (desc.inventory_obj_intersect_movie.empty() && desc.inventory_obj_intersect_movies.empty()) {
        element.m_pTween = registry.FindTweensPool(desc.tween_over_type);
        if (element.m_pTween) element.m_vPivot = element.m_pTween->anchor;
    }
    element.m_pDragSprite = LocationSprite(desc.drag_spt);
    if (!element.m_pDragSprite) element.m_pDragSprite = LocationSprite(desc.sprite_icon);
    element.m_pBackSprite = LocationSprite(desc.sprite_icon_back);
    if (withParticles) {
        icon.particleUnder = desc.particle_under;
        icon.particleName = desc.particle_to_inventory;
        if (IParticleService* particles = GetMediaServices().particles) {
            auto make = [particles](const std::string& name) { return name.empty() ? -1 : particles->CreateEmitter(name); };
            icon.idleParticle = make(icon.particleName);
            icon.hoverParticle = icon.particleName.empty() ? -1 : make(icon.particleName + "-hover");
            icon.dragParticle = make(desc.drag_particle_inventory);
            for (int emitter : {icon.idleParticle, icon.hoverParticle, icon.dragParticle})
                if (emitter != -1) particles->StartEmitter(emitter);
        }
        icon.idleDelta = desc.particle_to_inventory_delta;
        icon.dragDelta = desc.particle_to_inventory_drag_delta;
        icon.dropDelta = desc.particle_to_inventory_drop_delta;
        icon.hoverDelta = desc.particle_to_inventory_hover_delta;
        icon.hoverScale = desc.particle_hover_scale;
        icon.idleScale = desc.particle_idle_scale;
        icon.dragScale = desc.particle_drag_scale;
    }
    element.m_KillFx = EffectOf(desc.particle_inventory_kill);
    element.m_AddFx = EffectOf(desc.particle_inventory_add);
    element.m_nStartGame = desc.start_game;
    element.m_bHasMorph = desc.start_game != -1;
    element.m_bDraggable = desc.drag;
    element.m_strTooltip = desc.text_inv_bbt;
}

// The "-hover" companion of a picture file: before the extension of the file name, or at the end
// when the file name has none (a dot in a folder name is no extension).
std::string HoverFileName(const std::string& file) {
    const size_t nameStart = file.find_last_of("/\\") == std::string::npos ? 0 : file.find_last_of("/\\") + 1;
    const size_t dot = file.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return file + "-hover";
    return file.substr(0, dot) + "-hover" + file.substr(dot);
}

// The hover picture of an icon: a sprite over the whole texture of the "-hover" file beside the
// picture file that the main resources declare for the icon's sprite name, owned by the icon; null
// when the main resources declare no such sprite or texture, or the file does not load.
Sprite* LoadHoverSprite(const std::string& spriteName) {
    ResourceManager* resources = GetLocationSceneHost().GlobalResources();
    const char* file = resources && !spriteName.empty() ? resources->GetSpriteTextureFile(spriteName.c_str()) : nullptr;
    Engine* engine = GetCoreEngine();
    if (!file || !*file || !engine) return nullptr;
    const std::string hover = HoverFileName(file);
    if (!AdmitDataPath(hover, "Inventory hover picture")) return nullptr;
    // The companion is optional: one that is not there is no failure to report.
    std::string bytes;
    if (!ReadGameFileText(hover.c_str(), &bytes)) return nullptr;
    HTEXTURE texture = engine->Texture_Load(hover.c_str());
    if (!texture) return nullptr;
    return new Sprite(texture, 0, 0, static_cast<float>(engine->Texture_GetWidth(texture)),
                      static_cast<float>(engine->Texture_GetHeight(texture)));
}

ItemList* PanelItemList() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation().GetLocationState(g_nCurrentPlayer).items : nullptr;
}

const Item* FindPanelItem(const ItemList* items, const std::string& name) {
    return items ? FindItem(*items, name) : nullptr;
}

// The icon's sprite and its name: from the description's icon list by count, else the current
// state's inventory picture of the world object of that name, else the description's icon.
std::pair<Sprite*, std::string> ChooseIconSprite(const std::string& name, const THidingObjectDesc& use,
                                                 const THidingObjectDesc& desc, int count) {
    if (!use.inventory_obj_multisprite_icons) {
        const std::vector<std::string>& list =
            !use.inventory_obj_sprite_icons.empty() ? use.inventory_obj_sprite_icons : desc.inventory_obj_sprite_icons;
        if (!list.empty()) {
            const std::string& chosen = list[static_cast<size_t>(std::clamp(count - 1, 0, static_cast<int>(list.size()) - 1))];
            if (Sprite* sprite = LocationSprite(chosen)) return {sprite, chosen};
        }
    }
    if (CWorldObject* object = GetWorldObjectRegistry().FindObjectInGame(name, GetGameWorldQueries().MainGame()))
        if (const TStateHidingObjDesc* state = object->GetCurrentState(); state && !state->sprite_inventory.empty())
            if (Sprite* sprite = LocationSprite(state->sprite_inventory)) return {sprite, state->sprite_inventory};
    return {LocationSprite(use.sprite_icon), use.sprite_icon};
}

}  // namespace

int CMultiElement::AddElement(InventoryIcon& icon, const std::string& name, int index, std::string group,
                              std::string descKey, int c, bool takeable, bool withParticles, int kind, int gameNumber) {
    char trace[512];
    std::snprintf(trace, sizeof trace, "CMultiElement::AddElement: name:%s, c:%d, t:%d, b:%d ", name.c_str(), c, kind,
                  gameNumber);
    GetProfileQueries().WriteSaveTrace(trace);
    if (!icon.sprite) return -1;
    int existing = -1;
    if (!group.empty())
        for (size_t i = 0; i < m_vElements.size() && existing == -1; ++i)
            if (m_vElements[i]->m_strGroup == group) existing = static_cast<int>(i);
    if (existing == -1 && index != -1) {
        // An index that names no element adds nothing.
        if (!ValidIndex(index)) return -1;
        existing = index;
    }
    if (existing != -1) {
        TOleContainers& element = *m_vElements[static_cast<size_t>(existing)];
        element.m_vIcons.push_back(icon);
        element.m_bTakeable = takeable;
        return existing;
    }

    intrusive_ptr<TOleContainers> element(new TOleContainers());
    element->m_strName = name;
    element->m_strGroup = group;
    element->m_strDescKey = descKey;
    element->m_bTakeable = takeable;
    const std::string& key = group.empty() ? name : group;
    if (THidingObjectDesc* desc = InventoryGlobalObject(key)) {
        THidingObjectDesc* special = InventoryGlobalObjectDesc(key);
        THidingObjectDesc& use = special && special->spec_morpho ? *special : *desc;
        DescribeElement(*element, use, icon, withParticles);
        if (element->m_bHasMorph)
            element->m_pMorphIcon = new CMorphObjectIcon(this, GetWorldObjectRegistry().GetLastTweensPool());
    }
    // An element of another game's inventory is made and dropped: nothing was added, and the icon
    // (with the particles made for it) stays the caller's.
    if (!BelongsToCurrentGame(kind, gameNumber)) return -1;
    element->m_vIcons.push_back(icon);
    m_vElements.push_back(element);
    return GetElementCount() - 1;
}

void CMultiElement::AddInventoryObject(std::string name, int c, int slot, int subtract, bool withParticles,
                                       int gameNumber, std::string descName) {
    // The descriptions.
    THidingObjectDesc* special = InventoryGlobalObjectDesc(descName);
    THidingObjectDesc* desc = InventoryGlobalObject(name);
    if (!desc) return;
    ItemList* items = PanelItemList();

    // A part of a whole object joins the element of the whole, until every part is there and
    // the whole object takes their place.
    std::string group;
    const THidingObjectDesc* whole =
        desc->general_object_name.empty() ? nullptr : InventoryGlobalObject(desc->general_object_name);
    if (whole) {
        const auto held = std::count_if(whole->parts_names.begin(), whole->parts_names.end(),
                                        [items](const std::string& part) { return FindPanelItem(items, part); });
        if (static_cast<size_t>(held) < whole->parts_names.size()) {
            group = desc->general_object_name;
        } else {
            if (FindPanelItem(items, desc->general_object_name)) return;
            name = desc->general_object_name;
            const int units = (special ? special : desc)->inventory_add_cnt;
            if (items) AddItem(*items, name, -1, -1, 0, -1, units, "");
            RemoveElementsInGroup(name);
        }
    }

    // The item of that name.
    desc = InventoryGlobalObject(name);
    if (!desc) return;
    const Item* entry = FindPanelItem(items, name);
    const int own = entry ? entry->count : 0;

    // The count shown: the slot's sum in a fixed inventory of slots, else what the player owns.
    int count = own;
    if (GameParams().inventory_type == 2) {
        count = 0;
        if (items)
            for (const Item& item : *items)
                if (const THidingObjectDesc* itemDesc = InventoryGlobalObject(item.name);
                    itemDesc && itemDesc->inventory_slot == slot)
                    count += (special ? special : desc)->inventory_add_cnt;
    }
    count -= subtract;
    if (entry && desc->spec_morpho) count = 0;

    // The description in use and the icon's picture.
    THidingObjectDesc& use = special ? *special : *desc;
    if (count >= 1 && static_cast<int>(use.inventory_multiobj_desc.size()) >= count)
        use.text_inv_desc = use.inventory_multiobj_desc[static_cast<size_t>(count - 1)];
    const auto [sprite, spriteName] = ChooseIconSprite(name, use, *desc, count);

    // The icon.
    InventoryIcon icon;
    icon.sprite = sprite;
    if (sprite) icon.hoverSprite = LoadHoverSprite(spriteName);
    icon.addSprite = LocationSprite(use.sprite_icon_add);
    bool takeable = true;
    wchar_t text[64] = L"";
    if (use.inventory_max_parts == 0) {
        if (own >= 2) std::swprintf(text, 64, L"x%d", own);
    } else {
        if (count <= use.inventory_max_parts) std::swprintf(text, 64, L"%d/%d", count, use.inventory_max_parts);
        takeable = count >= use.inventory_max_parts;
    }
    icon.countText = text;
    icon.textOffset = m_vTextDelta;
    icon.intersectMovieName = use.inventory_obj_intersect_movie;
    icon.intersectMovieNames = use.inventory_obj_intersect_movies;
    icon.canCastMovieName = use.inventory_obj_can_cast_movie;
    icon.idleMovieNames = use.inventory_obj_idle_movies;
    icon.morphMovieName = use.morph_is_useful_movie;
    icon.count = count;

    // The element.
    const int kind = entry ? entry->originKind : 0;
    const int added = AddElement(icon, name, slot, group, use.name_desc, c, takeable, withParticles, kind, gameNumber);
    if (added == -1) icon.Release();  // an icon nothing took is still ours

    // Every further object of a multi-picture item shows its own icon in the same element.
    if (added != -1 && entry && use.inventory_obj_multisprite_icons)
        for (size_t i = 1; i < entry->dataList.size(); ++i) {
            const THidingObjectDesc* member = InventoryGlobalObjectDesc(entry->dataList[i]);
            if (!member) continue;
            InventoryIcon memberIcon;
            memberIcon.sprite = LocationSprite(member->sprite_icon);
            memberIcon.textOffset = m_vTextDelta;
            memberIcon.count = count;
            if (AddElement(memberIcon, name, added, group, member->name_desc, c, takeable, withParticles, kind,
                           gameNumber) == -1)
                memberIcon.Release();
        }

    // A complete set becomes its complete object, which the next input pass shows.
    if (!desc->complete_inv_obj.empty() && items)
        if (const Item* owned = FindItem(*items, name); owned && owned->count >= desc->inventory_max_parts) {
            ReplaceItem(*items, desc->type, desc->complete_inv_obj, -1, 0, -1);
            m_nFlags |= kRefreshRequested;
        }
}
