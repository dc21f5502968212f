// The shop's catalogue (root "game_shop_items"): its sounds and its groups of items, a skin group
// re-skinning one interface control, an openable group showing interface controls. Read from
// text so the reader can be tried on any bytes.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sShopItem {
    int unique_id = -1;
    std::map<std::string, int> prices;  // resource name -> amount; the first by name is the one used
    std::string icon;
    std::vector<std::string> sprites;      // skin items: the control's new looks
    std::string mask;                      // skin items: its new hit mask
    std::vector<std::string> uniqueNames;  // openable items: the controls they show
};

struct sShopItems {
    virtual ~sShopItems() = default;
    std::vector<std::unique_ptr<sShopItem>> items;
};
struct sGuiObjectSkins : sShopItems {
    std::string uniqueName;  // "unique_name" of the control the items re-skin
};
struct sGuiObjectGroupOpenables : sShopItems {};

struct sShopGroup {
    static constexpr int kSkins = 1;
    static constexpr int kOpenables = 2;
    int type = 0;
    std::unique_ptr<sShopItems> group;
};

struct ShopCatalogue {
    std::vector<sShopGroup> groups;
    std::string soundBuy, soundNoMoney, soundChoiceBuyItem;  // kept when the file has none
};

// False (with the reason) when the text does not parse or has no "game_shop_items" root; the
// groups are replaced only then, the sounds only where the file names them.
bool ParseShopCatalogue(std::string_view text, ShopCatalogue& out, std::string* reason = nullptr);
