// The pet shop page: a found pet's click opens the page its configuration names, with a background,
// a preview figure, the player's money and an item panel of purchasable pets. Hovering an item
// poses other pets; clicking it buys its pet, at once or after a confirmation dialog. The pets, their
// purchase and their states are the pets dialog's; the page keeps references to them only while it
// is open, and forgets them when either dialog is released.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/BlackBlender.h"
#include "gui/BackGround.h"
#include "gui/XDialog.h"
#include "meta/pets/PetShopConfig.h"

class CPet;
class CPetsDialog;
class CBuyPetsDialogEx;
class ResourceManager;
class Sprite;

class CBuyPetsDialogExItemPanel : public CBackGround {
public:
    struct Item {
        TBuyPetsDialogExPanelItem* record = nullptr;
        float x = 0, y = 0;
        Sprite* sprite = nullptr;
        Sprite* mask = nullptr;
    };

    CBaseGui* Clone() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    virtual void LayoutItems();

    void AddItem(TBuyPetsDialogExPanelItem* record);
    void RemoveItem(const TBuyPetsDialogExPanelItem* record);
    TBuyPetsDialogExPanelItem* ItemAtPoint(const engVector& point);

    CBuyPetsDialogEx* owner = nullptr;
    ResourceManager* resources = nullptr;
    float itemZonePosX = 0, itemZonePosY = 0, itemZoneSizeX = 0, itemZoneSizeY = 0, itemSizeX = 0;
    std::vector<Item> items;
};

class CBuyPetsDialogEx : public CXDialog, public CBlackBlender {
public:
    CBuyPetsDialogEx();
    ~CBuyPetsDialogEx() override;
    CBaseGui* Clone() override;
    void Update(float dt) override;
    bool LoadParams() override;
    bool ShouldRenderChild(CBaseGui* child) override;
    void Release() override;
    void Close(int result) override;
    void Show() override;
    virtual bool ShowForPet(CPetsDialog* dialog, CPet* pet);

    bool LoadConfig(const std::string& path);
    TBuyPetsDialogExItem* FindItemConfig(const std::string& itemName);
    void ApplyIntersectStates(const TBuyPetsDialogExPanelItem* item, bool hovered);
    bool BuySelectedItem();
    void ResetSelection();
    // The pets dialog is going: every reference to it and its pets is dropped.
    void ForgetPetsDialog();

    static void OnConfirmClosed(uintptr_t sender, uintptr_t dialog);

    TBuyPetsDialogExConfig config;
    CBuyPetsDialogExItemPanel* itemPanel = nullptr;
    CBaseGui* moneyControl = nullptr;
    CBaseGui* closeButton = nullptr;
    CXDialog* confirmDialog = nullptr;
    TBuyPetsDialogExPanelItem* selected = nullptr;
    TBuyPetsDialogExPanelItem* hoveredItem = nullptr;
    CBaseGui* cover = nullptr;
    CBaseGui* pageBack = nullptr;  // shows a picture of the pets screen's resources while open
    CPetsDialog* petsDialog = nullptr;
    CPet* pagePet = nullptr;
    ResourceManager* resources = nullptr;
    std::vector<CPet*> previews;

private:
    CPet* FindPet(const std::string& petName);
    void OpenPage(TBuyPetsDialogExItem& page);
    // The page's background loses the pets screen's picture.
    void ClearPageBack();
    void StepPanel(bool click, const engVector& mouse);
};

// Every shop page that refers to the pets dialog forgets it (the pets dialog is being released).
void ForgetPetsDialogInPages(CPetsDialog* dialog);
