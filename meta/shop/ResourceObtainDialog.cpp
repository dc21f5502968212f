// The resource popup; see ResourceObtainDialog.h.
#include "meta/shop/ResourceObtainDialog.h"

#include <cctype>
#include <cstdlib>

#include <pugixml.hpp>

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "engine/text/Localization.h"
#include "engine/text/TextMacros.h"
#include "engine/text/Utf8.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "meta/achievements/AchievementPopupManager.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kResourcePopupClickNote = 1;
constexpr int kResourcePopupLocationLayer = 2;
// ShowButtons walks this list, so a show_button value that is not in it leaves these buttons
// hidden and registers no click.
const char* const kResourcePopupButtons[] = {"BtnShowDialogShop", "BtnShowDialogPets"};

// Null without a current profile, which callers must check. It is asked for at each use and not
// stored.
TSaveLocation* CurrentSave() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

std::wstring Number(int value) { return std::to_wstring(value); }
}  // namespace

// "120 | 45" packs to "120|45" and sets both coordinates, "|45" sets only y, and "120" only x. A
// piece that is present but not a number reads as 0 and does replace the coordinate.
void ReadPopupTextPos(const std::string& text, engVector& pos) {
    std::string packed;
    // The cast matters: isspace is undefined for negative values, which a plain char may hold for
    // bytes outside ASCII.
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) packed += c;
    const size_t bar = packed.find('|');
    const std::string x = packed.substr(0, bar);
    const std::string y = bar == std::string::npos ? std::string() : packed.substr(bar + 1);
    if (!x.empty()) pos.x = std::strtof(x.c_str(), nullptr);
    if (!y.empty()) pos.y = std::strtof(y.c_str(), nullptr);
}

// Unknown fields are ignored and a record without a name is dropped. When two records share a
// name, the later one replaces the earlier one whole; their fields are not merged.
std::map<std::string, TResourceObtainDesc> ReadResourceObtainDescs(const pugi::xml_document& doc,
                                                                    const engVector& defaultPos) {
    std::map<std::string, TResourceObtainDesc> table;
    for (pugi::xml_node node : doc.child("Dialog_params").child("resources").children("resource")) {
        TResourceObtainDesc desc;
        // Set before the fields are read, so a text_pos that gives one coordinate keeps the
        // default for the other.
        desc.text_pos = defaultPos;
        for (pugi::xml_node field : node.children()) {
            const std::string key = field.name();
            const std::string text = field.text().get();
            if (key == "resource_name") desc.resource_name = text;
            else if (key == "localized_text") desc.localized_text = text;
            else if (key == "localized_text_font") desc.localized_text_font = text;
            else if (key == "spt_image") desc.spt_image = text;
            else if (key == "open_dialog_by_click") desc.open_dialog_by_click = text;
            else if (key == "show_button") desc.show_button = text;
            else if (key == "text_pos") ReadPopupTextPos(text, desc.text_pos);
            else if (key == "ctrl_resource_count_text") desc.ctrl_resource_count_text = text;
        }
        if (!desc.resource_name.empty()) table[desc.resource_name] = desc;
    }
    return table;
}

std::map<std::string, TResourceObtainDesc>& CResourceObtainDialog::DescTable() {
    static std::map<std::string, TResourceObtainDesc> table;
    return table;
}

std::map<std::string, int>& CResourceObtainDialog::TotalTable() {
    static std::map<std::string, int> table;
    return table;
}

// An empty table is the signal to fill it, so a read that failed or found nothing is tried again
// at the next LoadParams, while a filled table is kept for later dialogs.
bool CResourceObtainDialog::LoadParams() {
    CXDialog::LoadParams();
    if (DescTable().empty()) ReadDescFile();
    if (TotalTable().empty())
        for (const CBuyResource& record : GameParams().resource_count) TotalTable()[record.name] = record.total_count;
    finished = false;
    return true;
}

// A file that does not load leaves the table untouched. The default position comes from this
// dialog's own "text_desc" control, so the child controls have to exist before this runs.
void CResourceObtainDialog::ReadDescFile() {
    pugi::xml_document doc;
    if (!LoadOptionalXmlDocument(doc, kDescFile)) return;
    engVector defaultPos;
    if (CBaseGui* text = GetControl("text_desc")) defaultPos = text->position;
    DescTable() = ReadResourceObtainDescs(doc, defaultPos);
}

// Has to come before Show, which reads both fields and does nothing while the name is empty.
void CResourceObtainDialog::SetResource(const std::string& resourceName, int resourceCount) {
    this->resourceName = resourceName;
    count = resourceCount;
}

// With a count of 3, a recorded total of 50, GetCounterTotal at 12 and GetCounter at 5, the text
// "%NUM% %TOTAL% %LEFT% %CURRENT_NUM%" becomes "3 50 38 5". Without a save, %LEFT% turns empty and
// %CURRENT_NUM% becomes 0; without a total record, %TOTAL% turns empty.
std::wstring CResourceObtainDialog::FillCounts(std::wstring text) const {
    TSaveLocation* save = CurrentSave();
    const auto total = TotalTable().find(resourceName);
    const int totalCount = total == TotalTable().end() ? 0 : total->second;
    const std::wstring totalText = total == TotalTable().end() ? std::wstring() : Number(totalCount);
    const std::wstring left = save ? Number(totalCount - save->GetCounterTotal(resourceName, true)) : std::wstring();
    const std::wstring current = Number(save ? save->GetCounter(resourceName, true) : 0);
    text = ReplaceAllWide(text, L"%NUM%", Number(count));
    text = ReplaceAllWide(text, L"%TOTAL%", totalText);
    text = ReplaceAllWide(text, L"%LEFT%", left);
    return ReplaceAllWide(text, L"%CURRENT_NUM%", current);
}

// The content is filled first and the base Show called last. With no resource name or an empty
// description table the base Show is not reached, so the popup stays as it was.
void CResourceObtainDialog::Show() {
    if (resourceName.empty() || DescTable().empty()) return;
    elapsed = 0;
    const auto found = DescTable().find(resourceName);
    // A resource without a description still pops up, with the text and icon it already has and
    // the known buttons hidden.
    if (found == DescTable().end()) {
        ShowButtons("");
        CXDialog::Show();
        return;
    }
    const TResourceObtainDesc& desc = found->second;
    if (!desc.localized_text.empty()) {
        // A count of 1 uses the token as it stands, say "coin_text"; any other count, 0 included,
        // uses "coin_text_multi". If that token has no text, both text controls are left alone.
        const std::string token = count == 1 ? desc.localized_text : desc.localized_text + "_multi";
        if (const std::wstring text = GetLocalization().GetText(token.c_str()); !text.empty()) {
            if (CBaseGui* control = GetControl("text_desc")) {
                control->SetFont(desc.localized_text_font.empty() ? control->GetParamValue("default_font")
                                                                  : desc.localized_text_font);
                control->SetText(FillCounts(text));
                control->SetPosition(desc.text_pos.x, desc.text_pos.y);
            }
            if (CBaseGui* control = GetControl("resource_count")) {
                control->SetText(FillCounts(GetLocalization().GetText(desc.ctrl_resource_count_text.c_str())));
                control->SetPosition(desc.text_pos.x, desc.text_pos.y);
            }
        }
    }
    CInterface* children = GetChildInterface();
    // The sprite is requested only once the resources declare it; otherwise the icon keeps its
    // present picture.
    if (!desc.spt_image.empty() && children && children->resources)
        if (CBaseGui* icon = GetControl("icon"))
            if (children->resources->DeclaresSprite(desc.spt_image))
                if (Sprite* sprite = children->resources->GetSprite(desc.spt_image)) icon->SetSprite(sprite);
    ShowButtons(desc.show_button);
    CXDialog::Show();
}

// An empty name matches no button and so hides them all. The shown button is remembered because
// StepLife needs it to tell a button press from one that ends the popup.
void CResourceObtainDialog::ShowButtons(const std::string& buttonName) {
    shownButton = nullptr;
    for (const char* name : kResourcePopupButtons) {
        CBaseGui* button = GetControl(name);
        if (!button) continue;
        const bool shown = button->name == buttonName;
        button->SetVisible(shown);
        if (shown) shownButton = button;
        // The listener carries this popup as its data and the button as its sender, so a click
        // reaches the copy that owns the button.
        if (shown)
            GetEventManager().AddListener(0, kResourcePopupClickNote, reinterpret_cast<EventSender>(button),
                                          reinterpret_cast<uintptr_t>(this), &OnOpenDialogButton, true);
    }
}

// The data value must be the popup pointer that ShowButtons registered. A click that arrives while
// the popup is hidden is ignored.
void CResourceObtainDialog::OnOpenDialogButton(uintptr_t, uintptr_t data) {
    auto* self = reinterpret_cast<CResourceObtainDialog*>(data);
    if (!self->IsVisible()) return;
    // The copy may be retired by HideAll: keep what is needed first.
    const std::string resource = self->resourceName;
    if (AchievementPopupManager* popups = AchievementPopupManagerIfAlive()) popups->HideAll();
    // From here on only the saved name and the static table are used, so it does not matter
    // whether the popup outlived HideAll.
    const auto found = DescTable().find(resource);
    if (found == DescTable().end() || found->second.open_dialog_by_click.empty()) return;
    if (auto* target = dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(kResourcePopupLocationLayer, found->second.open_dialog_by_click)))
        target->Show();
}

// The template returns before the base call, so neither its transition nor its life advances. The
// false argument means nothing but a press or the end of its life finishes a copy here.
void CResourceObtainDialog::UpdateTransition(float dt) {
    if (isTemplate) return;
    CXDialog::UpdateTransition(dt);
    if (IsVisible() && !finished) StepLife(dt, shownButton, false);
}

// shownButton is left null because the source's pointer names the source's child; the copy's own
// Show finds its button through ShowButtons. The caller receives a newly allocated object.
CBaseGui* CResourceObtainDialog::Clone() {
    auto* copy = new CResourceObtainDialog();
    copy->CopyFrom(*this);
    copy->CopyDialogParams(*this);
    CopyNoticeState(*copy);
    copy->resourceName = resourceName;
    copy->count = count;
    CopyChildrenTo(copy);
    return copy;
}
