/*
 * Turns catalogue XML into groups of items, each tagged with a number that tells which sShopItems
 * subclass it holds. ParseShopCatalogue checks the text and its root before touching the output,
 * then reads the sounds and walks the groups in file order. ReadCommon fills the fields both kinds
 * of item share, and the loop adds those of one kind. Ownership passes from local unique_ptrs to
 * the output as each object is completed.
 */
#include "meta/shop/ShopCatalogue.h"

#include <pugixml.hpp>

namespace {
void ReadCommon(pugi::xml_node node, sShopItem& item) {
    item.unique_id = node.attribute("unique_id").as_int(-1);
    for (pugi::xml_node price : node.children("buy_resource")) {
        const std::string resource = price.text().get();
        pugi::xml_attribute count = price.attribute("count");
        // A price needs both a resource name and a count attribute. A count that is not a number
        // still passes and is stored as 0.
        if (resource.empty() || !count) continue;
        // A resource named twice keeps its last count: 10 and then 25 leaves 25, not 35.
        item.prices[resource] = count.as_int(0);
    }
    item.icon = node.child("spt_icon").text().get();
}

// An element that is present but empty clears the sound; only a missing one keeps the old value.
void ReadSound(pugi::xml_node root, const char* name, std::string& sound) {
    if (pugi::xml_node node = root.child(name)) sound = node.text().get();
}
}  // namespace

bool ParseShopCatalogue(std::string_view text, ShopCatalogue& out, std::string* reason) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        if (reason) *reason = parsed.description();
        return false;
    }
    pugi::xml_node root = doc.child("game_shop_items");
    if (!root) {
        if (reason) *reason = "no root element game_shop_items";
        return false;
    }
    // Cleared only after both checks, so a failed parse leaves the earlier catalogue intact.
    out.groups.clear();
    ReadSound(root, "sound_buy", out.soundBuy);
    ReadSound(root, "sound_no_money", out.soundNoMoney);
    ReadSound(root, "sound_choice_buy_item", out.soundChoiceBuyItem);
    for (pugi::xml_node group : root.children("group")) {
        const std::string type = group.attribute("type").value();
        sShopGroup entry;
        if (type == "gui_object_skin") {
            pugi::xml_node name = group.child("gui_unique_name");
            // Without the control's name the whole skin group is skipped, items included.
            if (!name) continue;
            auto skins = std::make_unique<sGuiObjectSkins>();
            skins->uniqueName = name.text().get();
            for (pugi::xml_node node : group.children("item")) {
                auto item = std::make_unique<sShopItem>();
                ReadCommon(node, *item);
                for (pugi::xml_node sprite : node.children("spt")) item->sprites.emplace_back(sprite.text().get());
                item->mask = node.child("spt_mask").text().get();
                skins->items.push_back(std::move(item));
            }
            entry = {sShopGroup::kSkins, std::move(skins)};
        } else if (type == "gui_object_group_openable") {
            auto openables = std::make_unique<sGuiObjectGroupOpenables>();
            for (pugi::xml_node node : group.children("item")) {
                auto item = std::make_unique<sShopItem>();
                ReadCommon(node, *item);
                for (pugi::xml_node name : node.children("gui_unique_name")) item->uniqueNames.emplace_back(name.text().get());
                openables->items.push_back(std::move(item));
            }
            entry = {sShopGroup::kOpenables, std::move(openables)};
        } else {
            // A group of an unknown type is passed over and the parse still succeeds.
            continue;
        }
        out.groups.push_back(std::move(entry));
    }
    return true;
}
