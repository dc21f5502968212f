// The pet shop pages' XML members; see PetShopConfig.h.
#include "meta/pets/PetShopConfig.h"

#include "xml/XmlFiles.h"

// Maps the pet shop's XML onto plain structs and parses a whole config text into them. Each
// Declare ties XML names to the fields of one struct, and the structs nest: the config holds
// pages, a page holds panel items, and a panel item holds two lists of pet states.
// ParsePetShopConfig starts the read at the text's first element and hands over the result only
// when all of it succeeded.
void pugi::XmlRecord<TBuyPetsDialogExPanelItem_SetIntersectState>::Declare(
    pugi::MemberPuXmlBinding<TBuyPetsDialogExPanelItem_SetIntersectState>& b) {
    // The two pet state records keep their values in attributes, while the larger records use
    // child elements. For example, name="cat" new_state="2" norm_state="0" gives {"cat", 2, 0}.
    b.AddAttributeMember("name", &TBuyPetsDialogExPanelItem_SetIntersectState::name);
    b.AddAttributeMember("new_state", &TBuyPetsDialogExPanelItem_SetIntersectState::new_state);
    b.AddAttributeMember("norm_state", &TBuyPetsDialogExPanelItem_SetIntersectState::norm_state);
}
CORVANE_XML_RECORD_BINDING(TBuyPetsDialogExPanelItem_SetIntersectState);

void pugi::XmlRecord<TBuyPetsDialogExPanelItem_SetBuyState>::Declare(
    pugi::MemberPuXmlBinding<TBuyPetsDialogExPanelItem_SetBuyState>& b) {
    b.AddAttributeMember("name", &TBuyPetsDialogExPanelItem_SetBuyState::name);
    b.AddAttributeMember("buy_state", &TBuyPetsDialogExPanelItem_SetBuyState::buy_state);
}
CORVANE_XML_RECORD_BINDING(TBuyPetsDialogExPanelItem_SetBuyState);

// The preview pointer is left unbound on purpose: it is runtime data and stays null after a read.
void pugi::XmlRecord<TBuyPetsDialogExPanelItem>::Declare(pugi::MemberPuXmlBinding<TBuyPetsDialogExPanelItem>& b) {
    b.AddElementMember("item_name", &TBuyPetsDialogExPanelItem::item_name);
    b.AddElementMember("preview_item_name", &TBuyPetsDialogExPanelItem::preview_item_name);
    b.AddElementMember("sprite", &TBuyPetsDialogExPanelItem::sprite);
    b.AddElementMember("mask", &TBuyPetsDialogExPanelItem::mask);
    b.AddElementMember("set_intersect_state", &TBuyPetsDialogExPanelItem::set_intersect_state);
    b.AddElementMember("set_buy_state", &TBuyPetsDialogExPanelItem::set_buy_state);
}
CORVANE_XML_RECORD_BINDING(TBuyPetsDialogExPanelItem);

void pugi::XmlRecord<TBuyPetsDialogExItem>::Declare(pugi::MemberPuXmlBinding<TBuyPetsDialogExItem>& b) {
    b.AddElementMember("item_name", &TBuyPetsDialogExItem::item_name);
    b.AddElementMember("preview_item_name", &TBuyPetsDialogExItem::preview_item_name);
    b.AddElementMember("buy_dialog_back_spt", &TBuyPetsDialogExItem::buy_dialog_back_spt);
    b.AddElementMember("buy_dialog_back_spt_pos", &TBuyPetsDialogExItem::buy_dialog_back_spt_pos);
    b.AddElementMember("close_button_offset", &TBuyPetsDialogExItem::close_button_offset);
    b.AddElementMember("cover_ctrl_name", &TBuyPetsDialogExItem::cover_ctrl_name);
    b.AddElementMember("sub_items", &TBuyPetsDialogExItem::sub_items);
}
CORVANE_XML_RECORD_BINDING(TBuyPetsDialogExItem);

void pugi::XmlRecord<TBuyPetsDialogExConfig>::Declare(pugi::MemberPuXmlBinding<TBuyPetsDialogExConfig>& b) {
    b.AddElementMember("money_resource_name", &TBuyPetsDialogExConfig::money_resource_name);
    b.AddElementMember("items", &TBuyPetsDialogExConfig::items);
}
CORVANE_XML_RECORD_BINDING(TBuyPetsDialogExConfig);

bool ParsePetShopConfig(std::string_view text, TBuyPetsDialogExConfig& config, std::string* reason) {
    pugi::xml_document doc;
    const pugi::xml_node root = ParseFirstXmlElement(doc, text, reason);
    if (!root) return false;
    // Read into a local first, so that a failure halfway leaves the caller's config as it was. On
    // success the move replaces the old config whole; pages are not merged.
    TBuyPetsDialogExConfig read;
    if (!ReadXmlValue(root, read)) {
        // The caller may pass null when it does not need the reason.
        if (reason) *reason = "its pages cannot be read";
        return false;
    }
    config = std::move(read);
    return true;
}
