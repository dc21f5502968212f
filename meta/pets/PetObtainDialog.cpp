// The pet popup; see PetObtainDialog.h.
#include "meta/pets/PetObtainDialog.h"

#include <pugixml.hpp>

#include "core/EventManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Localization.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "meta/achievements/AchievementPopupManager.h"
#include "xml/XmlFiles.h"

namespace {
// Fills and runs the popup for a newly found pet from one table that all copies share. LoadParams
// reads the table, Clone makes a copy that keeps the pet name, Show puts that pet's text and icon
// into the copy's controls, and UpdateTransition steps the life of a visible copy. A copy needs a
// pet name before Show, and Close clears it again. A press on the button leads through OnShowPets
// to the pets screen of the location layer.
constexpr int kPetPopupClickNote = 1;
constexpr int kPetPopupLocationLayer = 2;
const char* const kPetPopupButton = "BtnShowDialogPets";
}  // namespace

std::map<std::string, TPetObtainInfo> ReadPetObtainTable(const pugi::xml_document& doc) {
    std::map<std::string, TPetObtainInfo> table;
    for (pugi::xml_node node : doc.child("Dialog_params").child("pets").children("pet")) {
        const std::string key = node.child("pet_name").text().get();
        if (key.empty()) continue;
        table[key] = {node.child("localized_text").text().get(), node.child("spt_image").text().get()};
    }
    return table;
}

std::map<std::string, TPetObtainInfo>& CPetObtainDialog::PetTable() {
    static std::map<std::string, TPetObtainInfo> table;
    return table;
}

bool CPetObtainDialog::LoadParams() {
    CXDialog::LoadParams();
    // Read only while the table is empty, so later copies reuse it; if the file failed to load or
    // held no named pets, the next LoadParams tries again.
    if (PetTable().empty()) {
        pugi::xml_document doc;
        if (LoadOptionalXmlDocument(doc, kDescFile)) PetTable() = ReadPetObtainTable(doc);
    }
    finished = false;
    return true;
}

void CPetObtainDialog::CopyFrom(const CPetObtainDialog& other) {
    other.CopyNoticeState(*this);
    petName = other.petName;
}

CBaseGui* CPetObtainDialog::Clone() {
    auto* copy = new CPetObtainDialog();
    copy->CBaseGui::CopyFrom(*this);
    copy->CopyDialogParams(*this);
    // The argument's type selects this class's own overload, which brings over the pet name; the
    // CBaseGui copy above cannot know that field.
    copy->CopyFrom(*this);
    CopyChildrenTo(copy);
    return copy;
}

void CPetObtainDialog::Show() {
    if (petName.empty() || PetTable().empty()) return;
    elapsed = 0;
    // A pet missing from the table still gets its popup, with the text and icon the controls
    // already hold.
    if (const auto found = PetTable().find(petName); found != PetTable().end()) {
        const TPetObtainInfo& info = found->second;
        if (CBaseGui* text = GetControl("text_desc"); text && !info.description.empty())
            text->SetText(GetLocalization().GetText(info.description.c_str()));
        CInterface* children = GetChildInterface();
        if (CBaseGui* icon = GetControl("icon"); icon && !info.image.empty() && children && children->resources)
            if (Sprite* sprite = children->resources->GetSprite(info.image.c_str())) icon->SetSprite(sprite);
    }
    if (CBaseGui* button = GetControl(kPetPopupButton))
        GetEventManager().AddListener(0, kPetPopupClickNote, reinterpret_cast<EventSender>(button),
                                      reinterpret_cast<uintptr_t>(this), &OnShowPets, true);
    CXDialog::Show();
}

void CPetObtainDialog::Close(int closeResult) {
    CXDialog::Close(closeResult);
    // With the name gone, a later Show returns at once until SetPetName is called again.
    petName.clear();
}

void CPetObtainDialog::UpdateTransition(float dt) {
    if (isTemplate) return;
    CXDialog::UpdateTransition(dt);
    if (IsVisible() && !finished) StepLife(dt, GetControl(kPetPopupButton), false);
}

void CPetObtainDialog::OnShowPets(uintptr_t, uintptr_t data) {
    auto* self = reinterpret_cast<CPetObtainDialog*>(data);
    if (!self->IsVisible()) return;
    if (AchievementPopupManager* popups = AchievementPopupManagerIfAlive()) popups->HideAll();
    if (auto* pets = dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(kPetPopupLocationLayer, "PetsDialog"))) pets->Show();
}
