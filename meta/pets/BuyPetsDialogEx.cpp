// The pet shop page and its item panel; see BuyPetsDialogEx.h.
#include "meta/pets/BuyPetsDialogEx.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/SpriteHitTest.h"
#include "data/Vocabulary.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "flow/GameCursor.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "meta/pets/BuyPetsDialog.h"
#include "meta/pets/PetsDialog.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "scenes/PopupController.h"
#include "xml/XmlFiles.h"

namespace {
// Runs a shop page on top of a pets dialog that it borrows. ShowForPet stores the dialog, the pet
// and the resources, then Show finds the page's record by the pet's name and OpenPage fills the
// item panel and the preview list. Update tests the pointer against the panel and turns a click
// into a selection, which BuySelectedItem buys at once or when the confirmation dialog reports its
// closing. Panel items and the selection point into the records of config, so changing config
// while a page is open could leave them dangling. Close and ForgetPetsDialog drop the borrowed
// pointers.
constexpr int kShopPageRenderPriority = 50;
constexpr int kShopPageClosedWithResult = 9;
constexpr int kShopPageHandCursor = 8;
const char* const kShopPageWhat = "Pet shop file";

// Kept for the whole run: pages deleted by other singletons at exit still leave it.
std::set<CBuyPetsDialogEx*>& LiveShopPages() {
    static auto* pages = new std::set<CBuyPetsDialogEx*>;
    return *pages;
}

uintptr_t ShopPageData(const void* p) { return reinterpret_cast<uintptr_t>(p); }

float ShopPageFloat(const CBaseGui& control, const char* param) {
    // Text that does not start with a number gives 0, as atof reports no error.
    return static_cast<float>(std::atof(control.GetParamValue(param).c_str()));
}

bool ShopPageGuiType(CBaseGui* control, const char* typeName) {
    // A null control gives false, so the result of a failed lookup can be passed straight in.
    return control && control->guiType == GetGuiTypeIndex(typeName);
}
}  // namespace

void ForgetPetsDialogInPages(CPetsDialog* dialog) {
    // A closed page has already set its petsDialog to null and is passed over. ForgetPetsDialog
    // does not touch the set, so the loop stays valid.
    for (CBuyPetsDialogEx* page : LiveShopPages())
        if (page->petsDialog == dialog) page->ForgetPetsDialog();
}

// ---- the item panel ----

CBaseGui* CBuyPetsDialogExItemPanel::Clone() {
    auto* copy = new CBuyPetsDialogExItemPanel();
    copy->CopyFrom(*this);
    // The items, owner and resources are not carried over: they belong to an open page, and its
    // Show sets them up again.
    copy->selected = selected;
    copy->selectSprite = selectSprite;
    copy->itemZonePosX = itemZonePosX, copy->itemZonePosY = itemZonePosY;
    copy->itemZoneSizeX = itemZoneSizeX, copy->itemZoneSizeY = itemZoneSizeY, copy->itemSizeX = itemSizeX;
    CopyChildrenTo(copy);
    return copy;
}

bool CBuyPetsDialogExItemPanel::LoadParams() {
    const bool loaded = CBackGround::LoadParams();
    itemZonePosX = ShopPageFloat(*this, "item_zone_pos_x");
    itemZonePosY = ShopPageFloat(*this, "item_zone_pos_y");
    itemZoneSizeX = ShopPageFloat(*this, "item_zone_size_x");
    itemZoneSizeY = ShopPageFloat(*this, "item_zone_size_y");
    itemSizeX = ShopPageFloat(*this, "item_size_x");
    return loaded;
}

void CBuyPetsDialogExItemPanel::Update(float dt) { CBackGround::Update(dt); }

void CBuyPetsDialogExItemPanel::LayoutItems() {
    const engVector p = GetScreenPosition(true);
    // Centres the row in the zone. With a zone 600 wide and three items of 100, start is 300 - 150
    // = 150 and the items stand at 150, 250 and 350 from the zone's left edge. Seven such items
    // give -50, so the row sticks out equally on both sides.
    const float start = itemZoneSizeX / 2 - static_cast<float>(items.size()) * itemSizeX / 2;
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].x = p.x + itemZonePosX + start + itemSizeX * static_cast<float>(i);
        items[i].y = p.y + itemZonePosY;
    }
}

void CBuyPetsDialogExItemPanel::Render() {
    CBackGround::Render();
    // Item positions are absolute screen positions, so they are worked out again on each draw in
    // case the panel has moved. This comes before the visibility test, so ItemAtPoint gets fresh
    // positions for a hidden panel too.
    LayoutItems();
    if (!IsVisible()) return;
    const uint32_t white = 0xFFFFFFFFu;
    for (const Item& item : items)
        if (item.sprite) RenderSpriteScreen(item.sprite, item.x, item.y, 0, 1, 1, &white);
}

void CBuyPetsDialogExItemPanel::AddItem(TBuyPetsDialogExPanelItem* record) {
    // Without resources the record is dropped silently, so the page has to set them before it adds
    // the first item.
    if (!record || !resources) return;
    Item item;
    item.record = record;
    // Both pictures are optional. An item with neither still takes up a place in the row, but it
    // is not drawn and cannot be hit.
    if (!record->sprite.empty()) item.sprite = resources->GetSprite(record->sprite.c_str());
    if (!record->mask.empty()) item.mask = resources->GetSprite(record->mask.c_str());
    items.push_back(item);
    LayoutItems();
}

void CBuyPetsDialogExItemPanel::RemoveItem(const TBuyPetsDialogExPanelItem* record) {
    // Records are compared by address, not by name. The items that remain are centred again at
    // once.
    std::erase_if(items, [record](const Item& item) { return item.record == record; });
    LayoutItems();
}

TBuyPetsDialogExPanelItem* CBuyPetsDialogExItemPanel::ItemAtPoint(const engVector& point) {
    for (const Item& item : items) {
        // The mask, if there is one, decides the clickable shape instead of the visible picture.
        // Where items overlap, the earlier one in the row wins.
        Sprite* test = item.mask ? item.mask : item.sprite;
        if (!test) continue;
        // Turns the screen point into a pixel of the sprite: a point at 130 on an item at 100
        // whose hot spot is 20 tests pixel column 50.
        const engVector local{point.x - item.x + test->hotX, point.y - item.y + test->hotY};
        if (TestSpritePixelHit(test, local, 0, 0, false, 0, 0)) return item.record;
    }
    return nullptr;
}

// ---- the page ----

CBuyPetsDialogEx::CBuyPetsDialogEx() {
    renderPriority = kShopPageRenderPriority;
    LiveShopPages().insert(this);
}

CBuyPetsDialogEx::~CBuyPetsDialogEx() {
    // Both registrations hold this page's bare address. Leaving either in place would let
    // ForgetPetsDialogInPages or a later event call into a deleted page.
    LiveShopPages().erase(this);
    GetEventManager().RemoveListenersOf(ShopPageData(this));
}

CBaseGui* CBuyPetsDialogEx::Clone() {
    // The configuration and the pointers to controls are not copied. LoadParams fills them,
    // looking the controls up in the dialog it runs on.
    auto* copy = new CBuyPetsDialogEx();
    copy->CopyFrom(*this);
    copy->CopyDialogParams(*this);
    CopyChildrenTo(copy);
    return copy;
}

bool CBuyPetsDialogEx::LoadConfig(const std::string& path) {
    std::string bytes;
    if (!ReadPetsDataText(path, kShopPageWhat, &bytes)) return false;
    std::string reason;
    if (!ParsePetShopConfig(bytes, config, &reason)) {
        LogGame("%s %s is not used: %s", kShopPageWhat, path.c_str(), reason.c_str());
        return false;
    }
    return true;
}

bool CBuyPetsDialogEx::LoadParams() {
    const bool loaded = CXDialog::LoadParams();
    // The result is ignored on purpose of loading: a file that cannot be used is logged, and the
    // dialog still loads.
    if (const std::string path = GetParamValue("data_file"); !path.empty()) LoadConfig(path);
    const std::string panelName = GetParamValue("item_panel_ctrl");
    // A control of another class gives null, the same as a missing one; the page tests itemPanel
    // before each use.
    itemPanel = panelName.empty() ? nullptr : dynamic_cast<CBuyPetsDialogExItemPanel*>(GetControl(panelName.c_str()));
    const std::string moneyName = GetParamValue("money_ctrl_name");
    moneyControl = moneyName.empty() ? nullptr : GetControl(moneyName.c_str());
    const std::string closeName = GetParamValue("close_btn_ctrl_name");
    closeButton = closeName.empty() ? nullptr : GetControl(closeName.c_str());
    confirmDialog = nullptr;
    if (const std::string confirmName = GetParamValue("dlg_buy_pet"); !confirmName.empty()) {
        CGuiManager& gui = GetGuiManager();
        CBaseGui* found = gui.GetDialog(gui.currentLayer, confirmName);
        // Both the layout type and the class must match. If either fails, confirmDialog stays null
        // and a click on an item buys without asking.
        if (ShopPageGuiType(found, "Dialog")) confirmDialog = dynamic_cast<CXDialog*>(found);
        if (confirmDialog)
            GetEventManager().AddListener(0, kShopPageClosedWithResult, ShopPageData(confirmDialog), ShopPageData(this),
                                          &OnConfirmClosed, true);
    }
    return loaded;
}

// The page travels as an integer made from a CBuyPetsDialogEx pointer and must be cast back to
// that same class. The class has two bases, so going through one of them could give a different
// address.
void CBuyPetsDialogEx::OnConfirmClosed(uintptr_t, uintptr_t dialog) { reinterpret_cast<CBuyPetsDialogEx*>(dialog)->BuySelectedItem(); }

bool CBuyPetsDialogEx::ShowForPet(CPetsDialog* dialog, CPet* pet) {
    if (!dialog || !pet) return false;
    // These three are set before Show, which looks up the record by pagePet's name and hands the
    // resources to the panel.
    petsDialog = dialog;
    pagePet = pet;
    resources = dialog->Resources();
    Show();
    return true;
}

CPet* CBuyPetsDialogEx::FindPet(const std::string& petName) {
    return petsDialog && !petsDialog->pets.empty() ? petsDialog->FindPet(petName) : nullptr;
}

TBuyPetsDialogExItem* CBuyPetsDialogEx::FindItemConfig(const std::string& itemName) {
    // With duplicate names the first record wins. The result points into config and is not a copy.
    for (TBuyPetsDialogExItem& page : config.items)
        if (page.item_name == itemName) return &page;
    return nullptr;
}

void CBuyPetsDialogEx::ApplyIntersectStates(const TBuyPetsDialogExPanelItem* item, bool hovered) {
    if (!item) return;
    // Entries with an empty or unknown name are skipped, and SetState ignores an index that the
    // pet does not have.
    for (const auto& entry : item->set_intersect_state)
        if (CPet* pet = entry.name.empty() ? nullptr : FindPet(entry.name)) pet->SetState(hovered ? entry.new_state : entry.norm_state);
}

void CBuyPetsDialogEx::OpenPage(TBuyPetsDialogExItem& page) {
    if (CBaseGui* back = GetControl(GetParamValue("back_ctrl_name").c_str());
        ShopPageGuiType(back, "BackGround")) {
        back->SetPosition(page.buy_dialog_back_spt_pos.x, page.buy_dialog_back_spt_pos.y);
        if (Sprite* picture = resources && !page.buy_dialog_back_spt.empty() ? resources->GetSprite(page.buy_dialog_back_spt.c_str()) : nullptr) {
            back->SetSprite(picture);
            // Remembered only when a picture was really set, so ClearPageBack clears nothing that
            // the page did not put there.
            pageBack = back;
        }
    }
    if (CPet* preview = FindPet(page.preview_item_name)) {
        // The page's own preview keeps the state it is in; only its media start again from the
        // beginning.
        if (CPetState* state = preview->GetCurrentState()) {
            state->Start();
            state->Update(0);
        }
        previews.push_back(preview);
    }
    for (TBuyPetsDialogExPanelItem& item : page.sub_items) {
        item.preview = FindPet(item.preview_item_name);
        if (item.preview) previews.push_back(item.preview);
        CPet* pet = FindPet(item.item_name);
        if (!pet) continue;
        // Only a pet in state 1 is for sale, and its preview is posed in state 0. A pet in another
        // state, such as 3, gets no item and its preview takes state 1, the same pose that
        // BuySelectedItem gives after a purchase.
        if (pet->index == 1) {
            if (item.preview) item.preview->SetState(0);
            itemPanel->AddItem(&item);
        } else if (item.preview) {
            item.preview->SetState(1);
        }
    }
}

void CBuyPetsDialogEx::Show() {
    if (LayoutUnread()) return;
    CXDialog::Show();
    CBlackBlender::alpha = PetBlackoutLevel(GetParamValue("blackout"));
    TBuyPetsDialogExItem* page = pagePet ? FindItemConfig(pagePet->name) : nullptr;
    if (page) {
        cover = page->cover_ctrl_name.empty() ? nullptr : GetControl(page->cover_ctrl_name.c_str());
        if (cover) cover->SetVisible(true);
        // The offset is added to the current position, and Close subtracts it again: a button at
        // 100 with an offset of 15 goes to 115 and back to 100. Both must therefore find the same
        // record.
        if (closeButton) closeButton->SetPosition(closeButton->position.x + page->close_button_offset.x,
                                                  closeButton->position.y + page->close_button_offset.y);
    }
    if (!itemPanel) return;
    itemPanel->owner = this;
    // Has to come before OpenPage, because AddItem refuses records while the panel has no
    // resources.
    itemPanel->resources = resources;
    if (page) OpenPage(*page);
    itemPanel->SetVisible(true);
    // Depends on whether anything is for sale, so it follows OpenPage, which fills the panel.
    itemPanel->SwitchPosition(!itemPanel->items.empty(), false);
}

void CBuyPetsDialogEx::StepPanel(bool click, const engVector& mouse) {
    // Hover marks are cleared on each step and set afresh below, so nothing has to remember which
    // preview the pointer has left.
    for (CPet* preview : previews)
        if (CPetState* state = preview->GetCurrentState()) state->SetHovered(false);
    TBuyPetsDialogExPanelItem* c = itemPanel->ItemAtPoint(mouse);
    if (c) {
        SetGameCursor(kShopPageHandCursor);
        CPet* p = petsDialog ? petsDialog->FindPet(c->item_name) : nullptr;
        if (p && !p->popupDialog.empty())
            if (PopupController* popups = GetPopupController()) popups->Show(p->popupDialog, p->GetPopupText());
        if (c->preview) {
            if (CPetState* state = c->preview->GetCurrentState()) state->SetHovered(true);
            ApplyIntersectStates(c, true);
        }
        if (click) {
            // Kept in a member because the purchase may come much later, when the confirmation
            // dialog closes.
            selected = c;
            if (!confirmDialog)
                BuySelectedItem();
            else if (p)
                confirmDialog->ShowByCommand(std::to_string(p->price));
        }
    } else if (hoveredItem) {
        // Happens once, on the step when the pointer leaves the items, since hoveredItem becomes
        // null just after.
        ApplyIntersectStates(hoveredItem, false);
    }
    // The pointer is still valid if the click has just bought the item: RemoveItem drops the
    // panel's entry, not the record in config.
    hoveredItem = c;
}

void CBuyPetsDialogEx::Update(float dt) {
    CXDialog::Update(dt);
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    // Read again on each update, so a purchase shows in the money text without any notification.
    if (moneyControl && !config.money_resource_name.empty() && profile)
        moneyControl->SetText(std::to_wstring(profile->GetActiveSaveLocation().GetCounter(config.money_resource_name, true)));
    IGuiHost& host = GetGuiHost();
    const bool click = host.LeftButtonPressed();
    engVector mouse;
    host.GetMousePos(&mouse.x, &mouse.y);
    if (itemPanel) StepPanel(click, mouse);
    // Walks a copy, so a change to previews during the loop cannot break the iteration.
    for (CPet* preview : std::vector<CPet*>(previews)) {
        preview->Update(dt);
        CPetState* state = preview->GetCurrentState();
        if (!state || !state->HitTest(mouse, position)) continue;
        // An unknown cursor name gives a negative index and leaves the cursor as it is.
        if (!state->cursor.empty())
            if (const int kind = FindGameCursorIndex(state->cursor); kind >= 0) SetGameCursor(kind);
        if (click) state->PlayClickMovie();
    }
}

bool CBuyPetsDialogEx::ShouldRenderChild(CBaseGui* child) {
    if (child && child == itemPanel) {
        // Previews are pets, not child controls, so they are drawn here when the item panel's turn
        // comes. The sort works on a copy and keeps the order of equal layers: layers 2, 0, 2 are
        // drawn as 0, first 2, second 2.
        std::vector<CPet*> ordered = previews;
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const CPet* a, const CPet* b) { return a->buyPreviewObjectLayer < b->buyPreviewObjectLayer; });
        for (CPet* preview : ordered) preview->Render(position, uint8_t{255});
    }
    return CXDialog::ShouldRenderChild(child);
}

bool CBuyPetsDialogEx::BuySelectedItem() {
    CPet* pet = selected ? FindPet(selected->item_name) : nullptr;
    // Also covers a confirmation that arrives after the pets dialog is gone. A pet that was found
    // proves that petsDialog is set, so the next line can use it untested.
    if (!pet) return false;
    const bool bought = petsDialog->BuyPet(pet);
    // A refused purchase changes nothing on the page: the item stays in the row and can be clicked
    // again.
    if (bought) {
        hoveredItem = nullptr;
        if (selected->preview) selected->preview->SetState(1);
        for (const auto& entry : selected->set_buy_state)
            if (CPet* target = entry.name.empty() ? nullptr : FindPet(entry.name)) target->SetState(entry.buy_state);
        if (itemPanel) {
            itemPanel->RemoveItem(selected);
            if (itemPanel->items.empty()) itemPanel->SwitchPosition(false, false);
        }
    }
    return bought;
}

void CBuyPetsDialogEx::ResetSelection() {
    if (CBaseGui* image = GetControl("InfoImage")) image->ClearStates();
    previews.clear();
    // The records live as long as the page, while these previews are pets of the dialog, so the
    // pointers have to be cleared by hand.
    for (TBuyPetsDialogExItem& page : config.items)
        for (TBuyPetsDialogExPanelItem& item : page.sub_items) item.preview = nullptr;
    petsDialog = nullptr;
    pagePet = nullptr;
}

void CBuyPetsDialogEx::ClearPageBack() {
    if (pageBack) pageBack->ClearStates();
    pageBack = nullptr;
}

void CBuyPetsDialogEx::ForgetPetsDialog() {
    ClearPageBack();
    ResetSelection();
    selected = hoveredItem = nullptr;
    resources = nullptr;
    if (itemPanel) {
        // The items hold sprites taken from the borrowed resources, so they have to go together
        // with that pointer.
        itemPanel->items.clear();
        itemPanel->resources = nullptr;
    }
}

void CBuyPetsDialogEx::Close(int) {
    // The base is closed with 1 whatever result the caller passed.
    CXDialog::Close(1);
    CBlackBlender::alpha = 0;
    if (itemPanel) {
        itemPanel->items.clear();
        itemPanel->SetVisible(false);
        itemPanel->SwitchPosition(false, false);
    }
    if (cover) cover->SetVisible(false);
    cover = nullptr;
    ClearPageBack();
    // Needs pagePet to find the offset, so it must run before ResetSelection clears it.
    if (closeButton && pagePet)
        if (TBuyPetsDialogExItem* page = FindItemConfig(pagePet->name))
            closeButton->SetPosition(closeButton->position.x - page->close_button_offset.x,
                                     closeButton->position.y - page->close_button_offset.y);
    ResetSelection();
}

void CBuyPetsDialogEx::Release() {
    // Still reaches into the page's controls, so it comes before the base releases them; the
    // pointers to them are cleared last.
    ForgetPetsDialog();
    CXDialog::Release();
    itemPanel = nullptr;
    moneyControl = closeButton = cover = pageBack = nullptr;
    confirmDialog = nullptr;
}
