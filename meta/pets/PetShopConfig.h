// The pet shop pages of the richer buy dialog: which pet's click opens a page, its background,
// preview figure and cover control, and the panel items that sell pets, pose other pets while
// hovered and set pets' states when bought.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/PointRecords.h"
#include "engine/util/engVector.h"
#include "xml/Binding.h"

class CPet;

struct TBuyPetsDialogExPanelItem_SetIntersectState {
    std::string name;
    int new_state = 0;
    int norm_state = 0;
};

struct TBuyPetsDialogExPanelItem_SetBuyState {
    std::string name;
    int buy_state = 0;
};

struct TBuyPetsDialogExPanelItem {
    std::string item_name;
    std::string preview_item_name;
    std::string sprite;
    std::string mask;
    std::vector<TBuyPetsDialogExPanelItem_SetIntersectState> set_intersect_state;
    std::vector<TBuyPetsDialogExPanelItem_SetBuyState> set_buy_state;
    CPet* preview = nullptr;  // not read: the item's preview figure while its page is open
};

struct TBuyPetsDialogExItem {
    std::string item_name;
    std::string preview_item_name;
    std::string buy_dialog_back_spt;
    engVector buy_dialog_back_spt_pos;
    engVector close_button_offset;
    std::string cover_ctrl_name;
    std::vector<TBuyPetsDialogExPanelItem> sub_items;
};

struct TBuyPetsDialogExConfig {
    std::string money_resource_name;
    std::vector<TBuyPetsDialogExItem> items;
};

CORVANE_XML_RECORD(TBuyPetsDialogExPanelItem_SetIntersectState, "item");
CORVANE_XML_RECORD(TBuyPetsDialogExPanelItem_SetBuyState, "item");
CORVANE_XML_RECORD(TBuyPetsDialogExPanelItem, "item");
CORVANE_XML_RECORD(TBuyPetsDialogExItem, "item");
CORVANE_XML_RECORD(TBuyPetsDialogExConfig, nullptr);

// Binds the document's first element into `config`; false (config untouched) for a text that is
// not XML or has no element, the reason in *reason.
bool ParsePetShopConfig(std::string_view text, TBuyPetsDialogExConfig& config, std::string* reason);
