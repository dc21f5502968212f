/*
 * Runs a shop in which counters of the saved game buy skins and objects that can then be switched
 * on and off. A click on a control carrying an item id reaches OnItemClicked, which toggles an
 * owned item or stores pendingItem and opens the buy dialog; that dialog's closing note leads to
 * OnBuyConfirmed. The active save's m_mapMetaGameFlags is the shared record: a key means bought,
 * its value means active. ApplyPurchases carries that record over to the game's controls when the
 * shop closes or a location scene is made.
 */
#include "meta/shop/GameShopDialog.h"

#include <cstdlib>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/resources/Font.h"
#include "engine/text/Utf8.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kShopClickNote = 1;
constexpr int kShopDialogClosedNote = 9;
constexpr int kShopGameEvents = 1;
constexpr int kShopLocationSceneMade = 21;
constexpr int kShopMiniWindowShown = 27;
constexpr int kShopMiniWindowHidden = 28;
constexpr int kShopTextCentred = 2;
const char* const kShopItemKey = "shop_item_unique_id";
const char* const kShopWhat = "Shop catalogue";

SaveLocationOwner* ShopProfile() { return GetProfileQueries().CurrentProfile(); }

uintptr_t ShopData(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Searches the current layer only. Null means that no such dialog is there or that the control
// found is not a CXDialog, so callers test the result.
CXDialog* CurrentLayerDialog(const char* name) {
    CGuiManager& gui = GetGuiManager();
    return dynamic_cast<CXDialog*>(gui.GetDialog(gui.currentLayer, name));
}

// Every control of the interface whose "unique_name" is `name`, shown or hidden.
void SetUniqueNamedVisible(const std::string& name, bool visible) { GetGuiManager().SetVisibleByUniqueName(name, visible); }

// The old states go first, or the new sprites would be added behind them. Each sprite becomes one
// state of its own, and state 0 is selected before the mask is bound.
void SetLooks(CBaseGui* control, const std::vector<std::string>& sprites, const std::string& mask) {
    control->ClearStates();
    for (const std::string& sprite : sprites) control->AddStateFromSprites({sprite}, 1, 0.5f);
    control->SetState(0);
    control->BindResources(mask);
}
}  // namespace

// An item without prices gives an empty name and 0, which would read as free; the click and
// purchase code therefore rejects such items before calling this.
std::pair<std::string, int> FirstPrice(const sShopItem& item) {
    if (item.prices.empty()) return {};
    return *item.prices.begin();
}

CGameShopDialog::CGameShopDialog() { fadeToBlackScreen = false; }

// Listeners hold this object's address as a plain integer, so they must be gone before the object
// is, or a later event would call into freed memory.
CGameShopDialog::~CGameShopDialog() { GetEventManager().RemoveListenersOf(ShopData(this)); }

// The catalogue, the currency and the listeners are not copied here; they are what LoadParams sets
// up for the object it runs on.
CBaseGui* CGameShopDialog::Clone() {
    auto* copy = new CGameShopDialog();
    copy->CopyFrom(*this);
    copy->CopyDialogParams(*this);
    CopyChildrenTo(copy);
    return copy;
}

bool CGameShopDialog::LoadParams() {
    CXDialog::LoadParams();
    if (const std::string path = GetParamValue("shop_xml"); !path.empty()) LoadShopFile(path);
    if (const std::string font = GetParamValue("font_name"); !font.empty()) priceFont = GetGuiHost().GetResourceFont(font);
    CInterface* children = GetChildInterface();
    if (const std::string sign = GetParamValue("v_sign_spt"); !sign.empty() && children && children->resources)
        boughtSign = children->resources->GetSprite(sign);
    moneyControl = GetControl("MoneyCount");
    CEventManager& events = GetEventManager();
    const uintptr_t self = ShopData(this);
    // Registered only when the buy dialog already exists in the current layer at this moment, and
    // for that sender alone. The listeners below accept any sender.
    if (CXDialog* buy = CurrentLayerDialog("GameShopBuyDialog"))
        events.AddListener(0, kShopDialogClosedNote, ShopData(buy), self, &OnBuyDialogClosed, true);
    events.AddListener(kShopGameEvents, kShopLocationSceneMade, kAnySender, self, &OnSceneCreated, true);
    events.AddListener(0, kShopMiniWindowShown, kAnySender, self, &OnMiniWindowShown, true);
    events.AddListener(0, kShopMiniWindowHidden, kAnySender, self, &OnMiniWindowHidden, true);
    return true;
}

void CGameShopDialog::LoadShopFile(const std::string& path) {
    // Cleared before the path is checked, so a refused or missing file leaves an empty shop rather
    // than the former one.
    catalogue.groups.clear();
    currency.clear();
    if (!AdmitDataPath(path, kShopWhat)) return;
    std::string bytes;
    if (!ReadGameFileText(path.c_str(), &bytes)) {
        LogGame("%s %s is missing", kShopWhat, path.c_str());
        return;
    }
    std::string reason;
    if (!ParseShopCatalogue(bytes, catalogue, &reason)) {
        LogGame("%s %s is not used: %s", kShopWhat, path.c_str(), reason.c_str());
        return;
    }
    // The balance display follows a single resource: the first price of the first item in the
    // first group. If that group is empty, the currency stays empty and Update leaves MoneyCount
    // alone.
    if (!catalogue.groups.empty() && !catalogue.groups[0].group->items.empty())
        currency = FirstPrice(*catalogue.groups[0].group->items[0]).first;
}

// Returns pointers into the catalogue, valid until it is loaded again. With a repeated id the
// first item in group order wins; an unknown id gives null pointers, which callers must test.
CGameShopDialog::Found CGameShopDialog::FindItem(int id) {
    for (sShopGroup& group : catalogue.groups)
        for (auto& item : group.group->items)
            if (item->unique_id == id) return {group.type, group.group.get(), item.get()};
    return {};
}

// The first value says bought, the second active. An item that was bought and switched off gives
// {true, false}; one never bought, or a missing profile, gives {false, false}.
std::pair<bool, bool> CGameShopDialog::IsItemBought(int id) {
    SaveLocationOwner* profile = ShopProfile();
    if (!profile) return {false, false};
    const auto& bought = profile->GetActiveSaveLocation().m_mapMetaGameFlags;
    const auto found = bought.find(id);
    return found == bought.end() ? std::pair{false, false} : std::pair{true, found->second};
}

void CGameShopDialog::ToggleItem(int type, int id) {
    SaveLocationOwner* profile = ShopProfile();
    if (!profile) return;
    auto& bought = profile->GetActiveSaveLocation().m_mapMetaGameFlags;
    // Serves both purchase and switching: a new id is entered as bought and active, and an id
    // already there has its active value flipped.
    const auto [entry, added] = bought.try_emplace(id, true);
    if (!added) entry->second = !entry->second;
    // For these two types at most one item of the group stays active. With 1 on and 2 off,
    // toggling 2 leaves 2 on and 1 off; toggling 2 again leaves both off, yet both remain bought.
    if (type != sShopGroup::kSkins && type != sShopGroup::kOpenables) return;
    const Found found = FindItem(id);
    if (!found.group) return;
    for (auto& item : found.group->items) {
        if (item->unique_id == id) continue;
        // Uses find rather than operator[], because creating an entry for an item never bought
        // would mark it as bought.
        if (auto other = bought.find(item->unique_id); other != bought.end()) other->second = false;
    }
}

void CGameShopDialog::ApplyPurchases() {
    if (!ShopProfile()) return;
    for (sShopGroup& group : catalogue.groups) {
        if (group.type == sShopGroup::kSkins) {
            // The cast relies on the type tag: a group tagged kSkins must hold an sGuiObjectSkins.
            auto* skins = static_cast<sGuiObjectSkins*>(group.group.get());
            CBaseGui* control = GetGuiManager().FindByUniqueName(skins->uniqueName);
            if (!control) continue;
            // The control's own sprites are restored first, so switching a skin off brings back
            // the plain look. An active skin then replaces them.
            SetLooks(control, control->spriteNames, control->maskSpriteName);
            for (auto& item : skins->items) {
                const auto [bought, active] = IsItemBought(item->unique_id);
                if (!bought || !active || item->sprites.empty()) continue;
                SetLooks(control, item->sprites, item->mask);
                break;
            }
        } else if (group.type == sShopGroup::kOpenables) {
            for (auto& item : group.group->items) {
                const auto [bought, active] = IsItemBought(item->unique_id);
                // Objects never bought keep whatever visibility they have; a bought one is shown
                // or hidden according to its active value.
                if (!bought) continue;
                for (const std::string& name : item->uniqueNames) SetUniqueNamedVisible(name, active);
            }
        }
    }
}

void CGameShopDialog::SetOpenablesVisible(bool visible) {
    for (sShopGroup& group : catalogue.groups) {
        if (group.type != sShopGroup::kOpenables) continue;
        for (auto& item : group.group->items) {
            const auto [bought, active] = IsItemBought(item->unique_id);
            // Items switched off are skipped in both directions, so the show call after a mini
            // window cannot reveal something the player had turned off.
            if (!bought || !active) continue;
            for (const std::string& name : item->uniqueNames) SetUniqueNamedVisible(name, visible);
        }
    }
}

void CGameShopDialog::Update(float dt) {
    CXDialog::Update(dt);
    SaveLocationOwner* profile = ShopProfile();
    // Read from the save on each update, so a purchase shows up in the balance without the buying
    // code having to refresh this control.
    if (moneyControl && profile && !currency.empty())
        moneyControl->SetText(std::to_wstring(profile->GetActiveSaveLocation().GetCounter(currency, true)));
}

void CGameShopDialog::OnChildRendered(CBaseGui* child) {
    CXDialog::OnChildRendered(child);
    const std::string key = child ? child->GetParamValue(kShopItemKey) : std::string();
    if (!priceFont || key.empty()) return;
    // The price is drawn relative to the child's position: a child at x = 100 with price_pos_x
    // "12" gives 112. A missing offset adds nothing on that axis.
    engVector point = child->position;
    if (const std::string x = child->GetParamValue("price_pos_x"); !x.empty()) point.x += std::strtof(x.c_str(), nullptr);
    if (const std::string y = child->GetParamValue("price_pos_y"); !y.empty()) point.y += std::strtof(y.c_str(), nullptr);
    const int id = static_cast<int>(std::strtol(key.c_str(), nullptr, 10));
    const Found found = FindItem(id);
    if (!found.item || found.item->prices.empty()) return;
    const auto [bought, active] = IsItemBought(id);
    // Three outcomes: an item not bought shows its price, an active one shows the sign if one was
    // loaded, and a bought one that is switched off shows nothing.
    if (!bought)
        priceFont->Render(point.x, point.y, kShopTextCentred, std::to_wstring(FirstPrice(*found.item).second));
    else if (active && boughtSign)
        RenderSpriteScreen(boughtSign, point.x, point.y, 0, 1, 1, nullptr);
}

void CGameShopDialog::PlaySound(const std::string& sound) {
    if (sound.empty()) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(sound, false, "game_shop");
}

void CGameShopDialog::OnItemClicked(CBaseGui* control) {
    const int id = static_cast<int>(std::strtol(control->GetParamValue(kShopItemKey).c_str(), nullptr, 10));
    const Found found = FindItem(id);
    if (!found.item || found.item->prices.empty() ||
        (found.type != sShopGroup::kSkins && found.type != sShopGroup::kOpenables))
        return;
    // An owned item costs nothing more: the click only switches it. The visible change in the game
    // waits until the shop closes and ApplyPurchases runs.
    if (IsItemBought(id).first) {
        ToggleItem(found.type, id);
        PlaySound(catalogue.soundChoiceBuyItem);
        return;
    }
    SaveLocationOwner* profile = ShopProfile();
    const auto [resource, amount] = FirstPrice(*found.item);
    // Only tests that the balance is enough; nothing is spent yet. A price of 50 with exactly 50
    // held passes.
    if (profile && profile->GetActiveSaveLocation().GetCounter(resource, true) >= amount) {
        // Remembered because the closing note carries no item id; OnBuyConfirmed reads it from
        // here.
        pendingItem = id;
        CXDialog* buy = CurrentLayerDialog("GameShopBuyDialog");
        if (!buy) return;
        if (CBaseGui* icon = buy->GetControl("IconImage")) {
            // Cleared before the sprite is looked up, so an item whose icon is not declared leaves
            // the picture empty instead of showing the previous item's.
            icon->ClearStates();
            CInterface* children = GetChildInterface();
            if (children && children->resources && children->resources->DeclaresSprite(found.item->icon))
                if (Sprite* sprite = children->resources->GetSprite(found.item->icon)) {
                    icon->SetSprite(sprite);
                    icon->SetState(0);
                }
        }
        buy->Show();
        return;
    }
    PlaySound(catalogue.soundNoMoney);
    if (CXDialog* noMoney = CurrentLayerDialog("GameShopNoMoneyDialog")) noMoney->Show();
}

void CGameShopDialog::OnBuyConfirmed() {
    const Found found = FindItem(pendingItem);
    if (!found.item || found.item->prices.empty() ||
        (found.type != sShopGroup::kSkins && found.type != sShopGroup::kOpenables))
        return;
    SaveLocationOwner* profile = ShopProfile();
    const auto [resource, amount] = FirstPrice(*found.item);
    // Spending must succeed before the item is handed over: if SpendCounter refuses, the method
    // ends with no sound and no entry in the save.
    if (!profile || !profile->GetActiveSaveLocation().SpendCounter(resource, amount, true)) return;
    PlaySound(catalogue.soundBuy);
    // For an item not yet in the save this creates the entry, so a fresh purchase is active at
    // once and the others of its group go off.
    ToggleItem(found.type, pendingItem);
}

// Show and Close call this as a pair, so item clicks are heard only while the shop is open.
// Removal names the same event, sender, listener and handler as the registration.
void CGameShopDialog::RegisterItemClicks(bool on) {
    CInterface* children = GetChildInterface();
    if (!children) return;
    for (CBaseGui* control : children->controls) {
        if (control->GetParamValue(kShopItemKey).empty()) continue;
        if (on)
            GetEventManager().AddListener(0, kShopClickNote, ShopData(control), ShopData(this), &OnItemClickedNote, true);
        else
            GetEventManager().RemoveListener(0, kShopClickNote, ShopData(control), ShopData(this), &OnItemClickedNote);
    }
}

void CGameShopDialog::Show() {
    RegisterItemClicks(true);
    CXDialog::Show();
}

void CGameShopDialog::Close(int result) {
    // Clicks are cut off before the dialog closes, so no item can be toggled while the purchases
    // are being applied and saved.
    RegisterItemClicks(false);
    CXDialog::Close(result);
    ApplyPurchases();
    // Saving comes last, after the session's purchases and switches are in the flags map. Toggling
    // by itself does not write the save.
    if (SaveLocationOwner* profile = ShopProfile()) profile->SaveGame();
}

void CGameShopDialog::OnItemClickedNote(uintptr_t sender, uintptr_t dialog) {
    reinterpret_cast<CGameShopDialog*>(dialog)->OnItemClicked(reinterpret_cast<CBaseGui*>(sender));
}

void CGameShopDialog::OnBuyDialogClosed(uintptr_t, uintptr_t dialog) { reinterpret_cast<CGameShopDialog*>(dialog)->OnBuyConfirmed(); }
// A newly made location scene may hold controls that purchases affect, so the saved looks and
// visibility are applied to it again.
void CGameShopDialog::OnSceneCreated(uintptr_t, uintptr_t dialog) { reinterpret_cast<CGameShopDialog*>(dialog)->ApplyPurchases(); }
// Active bought objects are hidden while a mini window is up; the matching handler below shows
// them again. The save is not touched, so their active state survives.
void CGameShopDialog::OnMiniWindowShown(uintptr_t, uintptr_t dialog) {
    reinterpret_cast<CGameShopDialog*>(dialog)->SetOpenablesVisible(false);
}
void CGameShopDialog::OnMiniWindowHidden(uintptr_t, uintptr_t dialog) {
    reinterpret_cast<CGameShopDialog*>(dialog)->SetOpenablesVisible(true);
}
