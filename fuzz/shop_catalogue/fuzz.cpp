// Reads arbitrary text as the shop's catalogue. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "meta/shop/GameShopDialog.h"
#include "meta/shop/ShopCatalogue.h"

CORVANE_FUZZ_TARGET(shop_catalogue) {
    ShopCatalogue catalogue;
    size_t seen = 0;
    if (ParseShopCatalogue(std::string_view(reinterpret_cast<const char*>(data), size), catalogue))
        for (const sShopGroup& group : catalogue.groups)
            for (const auto& item : group.group->items) seen += FirstPrice(*item).first.size() + item->sprites.size();
    return seen == 12345 ? 0 : 0;
}
