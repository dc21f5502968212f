// The resource popup ("ResourceObtainDialog"): the layout's template never shows itself; the popup
// queue shows a named copy per obtained resource, filled from the popup descriptions
// ("Data/Gui/Dialogs/Resource_Obtain_Dialog/dialog_params.xml") with the count, the total the game
// holds ("resource_count") and what the player has. Its one button opens a dialog of the location
// layer; the copy goes when its life is over or when it is pressed.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/util/engVector.h"
#include "meta/shop/NoticePopup.h"

namespace pugi {
class xml_document;
}

struct TResourceObtainDesc {
    std::string resource_name;
    std::string localized_text;
    std::string localized_text_font;
    std::string spt_image;
    std::string open_dialog_by_click;
    std::string show_button;
    engVector text_pos;
    std::string ctrl_resource_count_text;
};

// "x|y" with every blank removed; a missing piece keeps that coordinate of `pos`.
void ReadPopupTextPos(const std::string& text, engVector& pos);
// The records of the popup description file, keyed by resource name; `defaultPos` starts each.
std::map<std::string, TResourceObtainDesc> ReadResourceObtainDescs(const pugi::xml_document& doc,
                                                                    const engVector& defaultPos);

class CResourceObtainDialog : public CNoticePopup {
public:
    static constexpr const char* kDescFile = "Data/Gui/Dialogs/Resource_Obtain_Dialog/dialog_params.xml";

    bool LoadParams() override;
    void UpdateTransition(float dt) override;
    void Show() override;
    CBaseGui* Clone() override;

    void SetResource(const std::string& resourceName, int resourceCount);
    static void OnOpenDialogButton(uintptr_t sender, uintptr_t dialog);

    // The process-wide tables every copy shares.
    static std::map<std::string, TResourceObtainDesc>& DescTable();
    static std::map<std::string, int>& TotalTable();

    std::string resourceName;
    int count = 0;
    CBaseGui* shownButton = nullptr;

private:
    void ReadDescFile();
    // The text with the four counts put in, in their fixed order.
    std::wstring FillCounts(std::wstring text) const;
    void ShowButtons(const std::string& buttonName);
};
