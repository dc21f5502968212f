// The universal popup ("UniversalAchievementDialog"): the layout's template never shows itself; the
// popup queue shows a named copy per found item of the meta-game (a notes page, a dossier, a
// mechanism, a pet, a mosaic piece, a collection item, an object or an item with its own button),
// its texts from the item descriptions named by "data_file". Its one button, chosen by the popup's
// type, opens the matching dialog; the copy goes when its life is over, when it is pressed, or at
// once while a scripted movie plays.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/engVector.h"
#include "meta/shop/NoticePopup.h"

namespace pugi {
class xml_document;
}

struct TUniversalItemDesc {
    std::string name;
    std::string localized_text;
    std::string localized_count_text;
    std::string localized_text_font;
    std::string count_text_font;
    engVector text_pos{9999, 9999};  // 9999, 9999: unset
    std::string spt_image;
    std::string type;  // the counter whose total received is "%CURRENT_NUM%"
    std::string button_name;
    std::string sound_open;
    bool universal = false;
    std::vector<std::pair<std::string, std::string>> texts;  // control name, token
};

// The "item" records of the description file, keyed by name.
std::map<std::string, TUniversalItemDesc> ReadUniversalItemDescs(const pugi::xml_document& doc);
// The descriptions hold the item as a universal one (world objects post it with type 9).
bool IsUniversalItem(const std::string& name);

class CUniversalAchievementDialog : public CNoticePopup {
public:
    static constexpr int kItemButtonType = 9;

    void Release() override;
    bool LoadParams() override;
    void UpdateTransition(float dt) override;
    void Close(int result) override;
    void Show() override;
    CBaseGui* Clone() override;

    void SetItem(const std::string& name, int popupType);
    // The name of the dialog OpenTargetDialog shows for an item and a type; empty for none.
    static std::string TargetDialogName(const std::string& item, int popupType);
    // The dialog the popup's item and type name, shown (nothing for types without one).
    void OpenTargetDialog();
    static void ShowDialogNamed(const std::string& target);
    static void OnButtonClicked(uintptr_t sender, uintptr_t dialog);

    static std::map<std::string, TUniversalItemDesc>& ItemDescTable();

    std::string itemName;
    int type = 0;
    CBaseGui* currentButton = nullptr;

private:
    void ReadItemFile();
    CBaseGui* ChooseButton(const TUniversalItemDesc* desc);
    void FillTexts(const TUniversalItemDesc& desc);
    void DropButton();
};
