// The popup that tells the player a pet has been found ("PetObtainDialog"): the layout's template
// never shows itself; the popup queue shows a named copy per found pet with the pet's text and
// icon from the popup table ("Data/Gui/Dialogs/Pet_Obtain_Dialog/dialog_params.xml"). Its button
// opens the pets screen of the location layer; the copy goes when its life is over or when it is
// pressed elsewhere.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "meta/shop/NoticePopup.h"

namespace pugi {
class xml_document;
}

struct TPetObtainInfo {
    std::string description;  // text token
    std::string image;        // sprite name
};

// The pet table of a popup file: "Dialog_params" / "pets" / "pet" entries by "pet_name"; an entry
// without a name is skipped, a later one of the same name replaces the earlier.
std::map<std::string, TPetObtainInfo> ReadPetObtainTable(const pugi::xml_document& doc);

class CPetObtainDialog : public CNoticePopup {
public:
    static constexpr const char* kDescFile = "Data/Gui/Dialogs/Pet_Obtain_Dialog/dialog_params.xml";

    bool LoadParams() override;
    void UpdateTransition(float dt) override;
    void Close(int result) override;
    void Show() override;
    CBaseGui* Clone() override;

    using CBaseGui::CopyFrom;
    // The popup's own values: the notice state and the pet name.
    void CopyFrom(const CPetObtainDialog& other);
    void SetPetName(const std::string& petName) { this->petName = petName; }
    static void OnShowPets(uintptr_t sender, uintptr_t dialog);

    // The process-wide table every copy shares.
    static std::map<std::string, TPetObtainInfo>& PetTable();

    std::string petName;
};
