// The in-game shop ("CGameShopDialog"): its buttons are the items of a catalogue (named by
// "shop_xml"), each paid with the first of its prices by resource name. A bought skin item gives
// an interface control other looks, a bought openable item shows interface controls; at most one
// item of a group is active. Purchases live in the saved game and are applied when the shop
// closes and whenever a location scene has been made.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "gui/XDialog.h"
#include "meta/shop/ShopCatalogue.h"

class Font;
class Sprite;
class TSaveLocation;

class CGameShopDialog : public CXDialog {
public:
    struct Found {
        int type = 0;
        sShopItems* group = nullptr;
        sShopItem* item = nullptr;
    };

    CGameShopDialog();
    ~CGameShopDialog() override;
    CBaseGui* Clone() override;
    void Update(float dt) override;
    bool LoadParams() override;
    // Prices of items not bought, the bought sign of active ones.
    void OnChildRendered(CBaseGui* child) override;
    void Close(int result) override;
    void Show() override;
    virtual void LoadShopFile(const std::string& path);

    Found FindItem(int id);
    // {bought, active}.
    std::pair<bool, bool> IsItemBought(int id);
    void ToggleItem(int type, int id);
    void ApplyPurchases();
    void SetOpenablesVisible(bool visible);
    void OnItemClicked(CBaseGui* control);
    void OnBuyConfirmed();

    static void OnItemClickedNote(uintptr_t sender, uintptr_t dialog);
    static void OnBuyDialogClosed(uintptr_t sender, uintptr_t dialog);
    static void OnSceneCreated(uintptr_t sender, uintptr_t dialog);
    static void OnMiniWindowShown(uintptr_t sender, uintptr_t dialog);
    static void OnMiniWindowHidden(uintptr_t sender, uintptr_t dialog);

    ShopCatalogue catalogue;
    std::string currency;  // of the first item of the first group
    Font* priceFont = nullptr;
    Sprite* boughtSign = nullptr;
    CBaseGui* moneyControl = nullptr;
    int pendingItem = -1;

private:
    void PlaySound(const std::string& sound);
    void RegisterItemClicks(bool on);
};

// The first price by resource name: {currency, amount}; empty for an item without prices.
std::pair<std::string, int> FirstPrice(const sShopItem& item);
