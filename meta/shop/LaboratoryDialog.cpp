/*
 * Loads the laboratory's objects from the data file, offers them in a list and draws the bought
 * ones into the picture. LoadDescription fills `objects`, RefreshOffer turns them into list
 * elements and records in `offered` which element stands for which object, and Update sets
 * `pending` to the selected object if the money covers it. A click on the buy button reaches
 * OnBuy, which spends the money, notes the purchase in the saved game, starts the effect and
 * refreshes the offer. Both `pending` and `offered` refer into `objects`, so that vector may
 * change only after both are reset.
 */
#include "meta/shop/LaboratoryDialog.h"

#include <algorithm>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "engine/files/DataPath.h"
#include "engine/particles/SpriteSwarm.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "flow/FlowGlobals.h"
#include "gui/GuiHost.h"
#include "gui/IterateGuiObjectContainer.h"
#include "gui/Text.h"
#include "hud/inventory/InventoryHooks.h"
#include "hud/inventory/MultiElement.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/SpriteEffect.h"

namespace {
constexpr int kLabClickNote = 1;
const char* const kLabWhat = "Laboratory file";

uintptr_t LabData(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Null without a current profile; the callers treat that as no money and nothing bought.
TSaveLocation* LabSave() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

// Render receives no time step, so it takes the engine's; without an engine the effects get a step
// of zero.
float LabFrameTime() {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Timer_GetDelta(0) : 0.0f;
}
}  // namespace

// The special members stand here because the header only forward-declares the effect and swarm
// types, and a unique_ptr needs the complete type to delete what it owns.
CLaboratoryDialog::LabObject::LabObject() = default;
CLaboratoryDialog::LabObject::~LabObject() {
    if (effect) effect->Stop();
}
// A move leaves the source's `effect` null, so destroying the emptied source stops nothing.
CLaboratoryDialog::LabObject::LabObject(LabObject&&) noexcept = default;
CLaboratoryDialog::LabObject& CLaboratoryDialog::LabObject::operator=(LabObject&&) noexcept = default;

CLaboratoryDialog::CLaboratoryDialog() = default;

// The objects are cleared by hand because `resources` is declared after `objects` and would
// otherwise be destroyed first.
CLaboratoryDialog::~CLaboratoryDialog() {
    GetEventManager().RemoveListenersOf(LabData(this));
    objects.clear();  // the swarms and effects go before the resources they were made from
}

// The base copies know nothing of the laboratory's own fields; `objects`, `resources` and
// `offered` are filled by LoadDescription and RefreshOffer running on the copy itself.
CBaseGui* CLaboratoryDialog::Clone() {
    auto* copy = new CLaboratoryDialog();
    copy->CopyFrom(*this);
    copy->CopyDialogParams(*this);
    CopyChildrenTo(copy);
    return copy;
}

// The result is true even when the data file cannot be read or there is no buy button. The
// listener holds this dialog's address, which is why the destructor removes it.
bool CLaboratoryDialog::LoadParams() {
    CXDialog::LoadParams();
    LoadDescription(kDataFile);
    if (CBaseGui* buy = GetControl("button_buy"))
        GetEventManager().AddListener(0, kLabClickNote, LabData(buy), LabData(this), &OnBuyNote, true);
    background = GetGuiHost().GetResourceSprite("spt_back_lab");
    return true;
}

// The old state goes in order of dependence: `pending` and `offered` refer into `objects`, and the
// swarms in `objects` were made from `resources`. The file is read into a local record, so a
// failed read leaves an empty description, not a half-filled one.
void CLaboratoryDialog::LoadDescription(const std::string& path) {
    pending = nullptr;
    offered.clear();
    objects.clear();
    resources.reset();
    description = TLaboratoryDesc();
    TLaboratoryDesc read;
    if (!LoadXmlRecordFile(read, path, nullptr)) return;
    description = std::move(read);
    MakeObjects();
}

// Without usable resources the objects are still made, with null sprites and swarms, and can still
// be offered and bought.
void CLaboratoryDialog::MakeObjects() {
    if (!description.Resources.empty() && AdmitDataPath(description.Resources, kLabWhat))
        resources = std::make_unique<ResourceManager>(description.Resources.c_str());
    auto sprite = [this](const std::string& name) {
        return resources && !name.empty() ? resources->GetSprite(name.c_str()) : nullptr;
    };
    objects.reserve(description.Objects_Descs.size());
    for (const TLabDesc& desc : description.Objects_Descs) {
        LabObject object;
        object.desc = desc;
        object.icon = sprite(desc.icon_spt);
        object.element = sprite(desc.element_spt);
        // A particle that does not resolve still takes a place, because Render pairs swarm and
        // position by index. If the second of three fails, the list is swarm, null, swarm, and
        // index 2 still finds the third position.
        for (const TParticleConst& particle : desc.const_particles) {
            void* made = resources && !particle.particle_constantly.empty()
                             ? resources->GetParticleSystem(particle.particle_constantly.c_str())
                             : nullptr;
            // A copy of its own: two objects may show the same particle at different places.
            object.swarms.push_back(made ? std::make_unique<CSpriteSwarm>(*static_cast<CSpriteSwarm*>(made)) : nullptr);
        }
        objects.push_back(std::move(object));
    }
}

// The offer is rebuilt at each showing, since the saved game may have changed in the meantime.
void CLaboratoryDialog::Show() {
    CXDialog::Show();
    RefreshOffer();
}

// The pointer leads into `objects` and holds only until the next LoadDescription.
const CLaboratoryDialog::LabObject* CLaboratoryDialog::FindObject(const std::string& name) const {
    for (const LabObject& object : objects)
        if (object.desc.name == name) return &object;
    return nullptr;
}

// Only the presence of a name in the saved purchases counts, not its number. Without a saved game
// an object with dependencies fails, while one without them passes.
bool CLaboratoryDialog::DependenciesMet(const LabObject& object) const {
    const TSaveLocation* save = LabSave();
    for (const std::string& needed : object.desc.dependes_objects)
        if (!save || save->m_mapShopItems.count(needed) == 0) return false;
    return true;
}

CMultiElement* CLaboratoryDialog::OfferList() { return dynamic_cast<CMultiElement*>(GetControl("shoping")); }

// The list keeps its current element in one of two fields, depending on its mode; -1 means there
// is no list.
int CLaboratoryDialog::SelectedIndex() {
    CMultiElement* list = OfferList();
    if (!list) return -1;
    return list->m_bFirstIsHover ? list->m_nFirst : list->m_nSelected;
}

// Goes through the element's name, as list positions and file positions differ: with objects 0 to
// 2 bought, element 0 is named "3" and stands for objects[3].
CLaboratoryDialog::LabObject* CLaboratoryDialog::OfferedObject(int element) {
    CMultiElement* list = OfferList();
    if (!list || element < 0 || element >= list->GetElementCount()) return nullptr;
    const auto found = offered.find(list->GetElementName(element));
    return found == offered.end() ? nullptr : &objects[found->second];
}

void CLaboratoryDialog::RefreshOffer() {
    CMultiElement* list = OfferList();
    if (!list) return;
    // Taken before Clear, so that the selection can be put back once the list is filled again.
    const int remembered = SelectedIndex();
    list->Clear();
    offered.clear();
    const TSaveLocation* save = LabSave();
    for (size_t i = 0; i < objects.size(); ++i) {
        LabObject& object = objects[i];
        // This also marks purchases from an earlier session as bought, which makes Render draw
        // them. Artefacts skip the test and so stay on offer.
        if (save && save->m_mapShopItems.count(object.desc.name) && !object.desc.artefact) {
            object.bought = true;
            continue;
        }
        if (!DependenciesMet(object)) continue;
        InventoryIcon icon;
        icon.sprite = object.icon;
        icon.textOffset = {-15, 20};
        // The element's name is the object's place in the file, so that two objects of one name
        // stay two elements, each standing for its own object.
        const std::string key = std::to_string(i);
        if (list->AddElement(icon, key, -1, "", "", 0, false, false, 0, 0) != -1) offered[key] = i;
    }
    // Keeps the selection inside the shorter list: with index 2 remembered and two elements left
    // it becomes 1, and with an empty list -1.
    const int count = list->GetElementCount();
    const int selected = remembered >= count ? count - 1 : remembered;
    list->m_nSelected = selected;
    if (list->m_bFirstIsHover && selected >= 0) list->m_nFirst = selected;
}

// The offer list stands inside this dialog, which is open and modal: a list does nothing at all
// while a modal dialog is open, so its own press never selects. The laboratory takes the press on
// an offered icon itself.
void CLaboratoryDialog::SelectPressedElement(CMultiElement& list) {
    // A press beside the icons keeps the old selection.
    if (!list.m_bSelectable || !GetGuiHost().LeftButtonPressed()) return;
    const int under = list.GetElementUnderCursor();
    if (under >= 0) list.m_nSelected = under;
}

// The press is handled before the selection is read, so price, button and `pending` follow it in
// the same frame. A price equal to the money is still covered.
void CLaboratoryDialog::Update(float dt) {
    CXDialog::Update(dt);
    const TSaveLocation* save = LabSave();
    if (CBaseGui* money = GetControl("money_text"); money && save) money->SetText(std::to_wstring(save->m_nMoney));
    CBaseGui* need = GetControl("money_need_text");
    if (need) need->SetText(L"");
    if (CMultiElement* list = OfferList()) {
        SelectPressedElement(*list);
        // The selected element's own object, tested with its own price: another object of the
        // same name may cost less.
        LabObject* selected = OfferedObject(SelectedIndex());
        pending = selected && save && selected->desc.money <= save->m_nMoney ? selected : nullptr;
        if (CBaseGui* buy = GetControl("button_buy")) buy->SetEnable(pending != nullptr);
        if (selected && need) {
            need->SetText(std::to_wstring(selected->desc.money));
            if (auto* text = dynamic_cast<CText*>(need)) text->SetTextFlag(pending != nullptr);
        }
    }
    // Swarms run for bought objects and during a purchase effect; an artefact is never marked
    // bought, so its swarms run only during the effect.
    for (LabObject& object : objects) {
        if (!object.bought && !object.animating) continue;
        for (const std::unique_ptr<CSpriteSwarm>& swarm : object.swarms) {
            if (!swarm) continue;
            if (swarm->GetAge() < -1) swarm->Fire();
            swarm->Update(dt);
        }
    }
}

// The cast must return to the exact type that was registered: the class has two bases, and a base
// pointer may hold another address.
void CLaboratoryDialog::OnBuyNote(uintptr_t, uintptr_t dialog) { reinterpret_cast<CLaboratoryDialog*>(dialog)->OnBuy(); }

void CLaboratoryDialog::OnBuy() {
    LabObject* object = pending;
    TSaveLocation* save = LabSave();
    if (!object) return;
    // The money may have changed since the last update: a price it does not cover buys nothing.
    if (!save || object->desc.money > save->m_nMoney) {
        pending = nullptr;
        return;
    }
    CMultiElement* list = OfferList();
    // Read before the element is removed, then put back so that RefreshOffer can clamp it to the
    // new list.
    const int kept = SelectedIndex();
    if (!object->desc.artefact && list) list->RemoveSelectedElement();
    save->m_nMoney = std::max(0, save->m_nMoney - object->desc.money);
    // The first purchase creates the entry with 1; each further one of an artefact raises it.
    ++save->m_mapShopItems[object->desc.name];
    StartPurchaseEffect(*object);
    if (object->desc.artefact) {
        GiveArtefact(*object);
        PlayLabSound("buy_shop_artefact");
    } else {
        PlayLabSound("buy_shop");
        object->bought = true;
    }
    pending = nullptr;
    if (list) list->m_nSelected = kept;
    RefreshOffer();
}

// A plain object's effect ends where it starts, at its place in the picture, while an artefact's
// flies to the inventory corner. Buying an artefact again stops its earlier effect before
// replacing it.
void CLaboratoryDialog::StartPurchaseEffect(LabObject& object) {
    object.animating = true;
    const TLabDesc& desc = object.desc;
    const bool artefact = desc.artefact;
    const engVector target = artefact ? engVector{kArtefactTargetX, kArtefactTargetY} : desc.position;
    if (object.effect) object.effect->Stop();
    object.effect = std::make_unique<CScaleFadeEffect>(object.element, artefact ? 1.1f : 1.0f, 350.5f, 500.0f,
                                                       desc.particle, &object, &target, artefact ? 10.0f : 0.0f, 0.0f,
                                                       desc.particle_delta.x, desc.particle_delta.y, 999999.0f, 3.0f,
                                                       false);
    object.effect->position = desc.position;
    object.effectPosition = desc.position;
}

// An item already held only has its count raised; a new one is also added to the inventory panel,
// if there is one.
void CLaboratoryDialog::GiveArtefact(const LabObject& object) {
    TSaveLocation* save = LabSave();
    if (!save) return;
    std::vector<Item>& items = save->GetLocationState(g_nCurrentPlayer).items;
    for (Item& item : items)
        if (item.name == object.desc.name) {
            ++item.count;
            return;
        }
    Item item;
    item.name = object.desc.name;
    item.count = 1;
    items.push_back(item);
    if (CMultiElement* panel = hud::InventoryPanel()) panel->AddInventoryObject(item.name, 1, -1, 0, true, 0, item.name);
}

void CLaboratoryDialog::PlayLabSound(const std::string& sound) {
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(sound, false, "laboratory");
}

// The background comes first and the dialog's controls last, so they lie over the objects.
void CLaboratoryDialog::Render() {
    if (background) RenderSpriteScreen(background, 0, 0, 0, 1, 1, nullptr);
    const float frame = LabFrameTime();
    for (LabObject& object : objects)
        if (object.effect) object.effect->Update(frame);
    for (LabObject& object : objects) {
        if (object.effect) {
            object.effect->Render(object.effectPosition.x, object.effectPosition.y, 0, nullptr, 1, 255, false);
            if (object.effect->IsFinished()) object.animating = false;
        }
        // The still picture waits until the effect has finished, so the element is not drawn
        // twice.
        if (object.bought && !object.animating && object.element)
            RenderSpriteScreen(object.element, object.desc.position.x, object.desc.position.y, 0, 1, 1, nullptr);
        if (!object.bought && !object.animating) continue;
        for (size_t i = 0; i < object.swarms.size(); ++i) {
            CSpriteSwarm* swarm = object.swarms[i].get();
            if (!swarm) continue;
            const engVector& at = object.desc.const_particles[i].particle_constantly_pos;
            swarm->MoveTo(at.x, at.y);
            swarm->Render();
        }
    }
    CXDialog::Render();
}
