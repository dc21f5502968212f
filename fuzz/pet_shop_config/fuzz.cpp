// Reads arbitrary text as the pet shop pages' configuration. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "meta/pets/PetShopConfig.h"

CORVANE_FUZZ_TARGET(pet_shop_config) {
    TBuyPetsDialogExConfig config;
    std::string reason;
    size_t seen = 0;
    if (ParsePetShopConfig(std::string_view(reinterpret_cast<const char*>(data), size), config, &reason))
        for (const auto& page : config.items) seen += page.sub_items.size() + page.item_name.size();
    return seen == 12345 ? 0 : 0;
}
