// The universal popup; see UniversalAchievementDialog.h.
#include "meta/shop/UniversalAchievementDialog.h"

#include <cctype>
#include <cstdlib>

#include <pugixml.hpp>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "dialogs/TaskDialog.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/text/Localization.h"
#include "engine/text/TextMacros.h"
#include "flow/GuiLookup.h"
#include "gui/Interface.h"
#include "meta/achievements/AchievementPopupManager.h"
#include "meta/shop/ResourceObtainDialog.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kUniversalClickNote = 1;
const char* const kLettersButton = "BtnLetters";
const char* const kUniversalWhat = "Universal popup file";

// The dialog parameter that names each type's button (type 9 takes the item's own).
const char* ButtonParameter(int popupType) {
    // The null at index 0 lets the type be used as the index: 1 gives "btn_notepad" and 8 gives
    // "btn_objects". Types outside 1 to 8 give null.
    static const char* const kNames[] = {nullptr,       "btn_notepad", "btn_dossier", "btn_mechanism",   "btn_pet",
                                         "btn_mosaica", "btn_collections", "btn_collections2", "btn_objects"};
    return popupType >= 1 && popupType <= 8 ? kNames[popupType] : nullptr;
}

TSaveLocation* UniversalCurrentSave() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

// Records without a name are dropped, and a later record replaces an earlier one of the same name.
// The universal flag is set only by a value that reads as the number 1; "true" reads as 0 and
// leaves it off.
std::map<std::string, TUniversalItemDesc> ReadUniversalItemDescs(const pugi::xml_document& doc) {
    std::map<std::string, TUniversalItemDesc> table;
    for (pugi::xml_node node : doc.child("Dialog_params").child("items").children("item")) {
        TUniversalItemDesc desc;
        for (pugi::xml_node field : node.children()) {
            const std::string key = field.name();
            const std::string text = field.text().get();
            if (key == "name") desc.name = text;
            else if (key == "localized_text") desc.localized_text = text;
            else if (key == "localized_count_text") desc.localized_count_text = text;
            else if (key == "localized_text_font") desc.localized_text_font = text;
            else if (key == "count_text_font") desc.count_text_font = text;
            else if (key == "text_pos") ReadPopupTextPos(text, desc.text_pos);
            else if (key == "spt_image") desc.spt_image = text;
            else if (key == "type") desc.type = text;
            else if (key == "button_name") desc.button_name = text;
            else if (key == "sound_open") desc.sound_open = text;
            else if (key == "universal") desc.universal = std::strtol(text.c_str(), nullptr, 10) == 1;
            else if (key == "texts") {
                // A second "texts" element replaces the lines of the first instead of adding to
                // them.
                desc.texts.clear();
                for (pugi::xml_node extra : field.children("text"))
                    desc.texts.emplace_back(extra.attribute("ctrl_name").value(), extra.attribute("localized_text").value());
            }
        }
        if (!desc.name.empty()) table[desc.name] = desc;
    }
    return table;
}

// Answers false for every name until LoadParams has filled the table, and also for a listed item
// whose universal flag is off.
bool IsUniversalItem(const std::string& name) {
    const auto& table = CUniversalAchievementDialog::ItemDescTable();
    const auto found = table.find(name);
    return found != table.end() && found->second.universal;
}

std::map<std::string, TUniversalItemDesc>& CUniversalAchievementDialog::ItemDescTable() {
    static std::map<std::string, TUniversalItemDesc> table;
    return table;
}

// The table is static and shared by all copies, so the file is read only while the table is empty.
bool CUniversalAchievementDialog::LoadParams() {
    CXDialog::LoadParams();
    if (ItemDescTable().empty()) ReadItemFile();
    finished = false;
    return true;
}

// The path has to be admitted before the file is opened. An empty, refused or unreadable file
// leaves the table empty, which makes Show do nothing and lets the next LoadParams try again.
void CUniversalAchievementDialog::ReadItemFile() {
    if (dataFile.empty() || !AdmitDataPath(dataFile, kUniversalWhat)) return;
    pugi::xml_document doc;
    if (!LoadXmlDocument(doc, dataFile.c_str())) return;
    ItemDescTable() = ReadUniversalItemDescs(doc);
}

// Has to come before Show. The type decides the button, the dialog a click opens and whether the
// main text gets a count.
void CUniversalAchievementDialog::SetItem(const std::string& name, int popupType) {
    itemName = name;
    type = popupType;
}

// Fills the controls from the item's record before the popup is shown. A position of exactly 9999
// in both coordinates means none was given and the text stays where it is; 9999 in only one of
// them still moves it.
void CUniversalAchievementDialog::FillTexts(const TUniversalItemDesc& desc) {
    TSaveLocation* save = UniversalCurrentSave();
    // desc.type is the name of the counter to read, not the popup type held in the member of the
    // same name.
    const bool counted = save && !desc.type.empty();
    // Stays empty for the other popup types, so %CURRENT_NUM% then vanishes from the text. For
    // type 5 with a counter total of 7, "Found %CURRENT_NUM%" becomes "Found 7".
    std::wstring current;
    if (counted && (type == 5 || type == 6 || type == kItemButtonType))
        current = std::to_wstring(save->GetCounterTotal(desc.type, true));
    CBaseGui* text = GetControl("text_desc");
    if (!desc.localized_text.empty() && text) {
        const std::wstring main = GetLocalization().GetText(desc.localized_text.c_str());
        const std::string defaultFont = text->GetParamValue("default_font");
        text->SetFont(desc.localized_text_font.empty() ? defaultFont : desc.localized_text_font);
        // With a separate count control the main text goes in unchanged and the number into the
        // count text; without one, the number is put into the main text itself.
        if (CBaseGui* count = GetControl("count_text_desc")) {
            text->SetText(main);
            count->SetFont(desc.count_text_font.empty() ? defaultFont : desc.count_text_font);
            count->SetText(ReplaceAllWide(GetLocalization().GetText(desc.localized_count_text.c_str()), L"%CURRENT_NUM%", current));
        } else {
            text->SetText(ReplaceAllWide(main, L"%CURRENT_NUM%", current));
        }
    }
    // The text's place is the item's also when it brings no text of its own.
    if (text && (desc.text_pos.x != 9999 || desc.text_pos.y != 9999)) text->SetPosition(desc.text_pos.x, desc.text_pos.y);
    // These extra lines get the count for every popup type, unlike the main text. A line whose
    // control is missing from the layout is skipped.
    for (const auto& [controlName, token] : desc.texts) {
        CBaseGui* control = GetControl(controlName.c_str());
        if (!control) continue;
        std::wstring shown = GetLocalization().GetText(token.c_str());
        if (counted) shown = ReplaceAllWide(shown, L"%CURRENT_NUM%", std::to_wstring(save->GetCounterTotal(desc.type, true)));
        control->SetText(shown);
        control->SetVisible(true);
    }
    CInterface* children = GetChildInterface();
    if (!desc.spt_image.empty() && children && children->resources && children->resources->DeclaresSprite(desc.spt_image))
        if (CBaseGui* icon = GetControl("icon"))
            if (Sprite* sprite = children->resources->GetSprite(desc.spt_image)) icon->SetSprite(sprite);
    // Played from here, so an item without a record opens without this sound, and so does a game
    // without a sound service.
    if (!desc.sound_open.empty())
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(desc.sound_open, false, "universal_popup");
}

// Types other than kItemButtonType find the button through a parameter of the dialog, while that
// type takes the name from the item's record. Null means the popup shows without an active button.
CBaseGui* CUniversalAchievementDialog::ChooseButton(const TUniversalItemDesc* desc) {
    if (type != kItemButtonType) {
        const char* parameter = ButtonParameter(type);
        return parameter ? GetControl(GetParamValue(parameter).c_str()) : nullptr;
    }
    if (!desc || desc->button_name.empty()) return nullptr;
    // The letters button is withheld only when "TaskBtn" exists and is both hidden and disabled. A
    // missing "TaskBtn", or one that is merely hidden, does not hold it back.
    if (desc->button_name == kLettersButton)
        if (CBaseGui* tasks = FindGuiObject("TaskBtn"); tasks && !tasks->IsVisible() && !tasks->IsEnabled()) return nullptr;
    return GetControl(desc->button_name.c_str());
}

// Needs a name from SetItem and a filled table, or it returns without showing. An item without a
// record still shows: its texts stay as they are, and types 1 to 8 can still have their button.
void CUniversalAchievementDialog::Show() {
    if (itemName.empty() || ItemDescTable().empty()) return;
    elapsed = 0;
    const auto found = ItemDescTable().find(itemName);
    const TUniversalItemDesc* desc = found == ItemDescTable().end() ? nullptr : &found->second;
    if (desc) FillTexts(*desc);
    currentButton = ChooseButton(desc);
    if (currentButton) {
        currentButton->SetVisible(true);
        currentButton->SetEnable(true);
        // DropButton has to pass the same note, sender, data and handler to take this listener off
        // again, so the two calls must change together.
        GetEventManager().AddListener(0, kUniversalClickNote, reinterpret_cast<EventSender>(currentButton),
                                      reinterpret_cast<uintptr_t>(this), &OnButtonClicked, true);
    }
    CXDialog::Show();
}

// For type 5 the item's name decides: "extra_animals_fox" gives "CollectionDialog", while a name
// with neither prefix gives an empty string. Type 9 also ends in an empty string, and
// ShowDialogNamed then opens nothing.
std::string CUniversalAchievementDialog::TargetDialogName(const std::string& item, int popupType) {
    switch (popupType) {
    case 1:
    case 2:
    case 3:
        return "notepad_dialog";
    case 4:
        return "PetsDialog";
    case 5:
        if (StartsWith(item, "extra_animals")) return "CollectionDialog";
        if (StartsWith(item, "extra_statuette")) return "CollectionInfo_dialog";
        return "";
    case 6:
        return "CollectionInfo_dialog";
    case 7:
        return "CollectionInfo_dialog2";
    case 8:
        return "CollectionDialog";
    default:
        return "";
    }
}

void CUniversalAchievementDialog::OpenTargetDialog() { ShowDialogNamed(TargetDialogName(itemName, type)); }

// Does nothing when the name is empty or the object found is not a dialog.
void CUniversalAchievementDialog::ShowDialogNamed(const std::string& target) {
    if (target.empty()) return;
    if (auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject(target))) dialog->Show();
}

// The data value is the popup registered in Show, and the sender is the clicked button. Clicks on
// a popup that is no longer visible are ignored.
void CUniversalAchievementDialog::OnButtonClicked(uintptr_t sender, uintptr_t data) {
    auto* self = reinterpret_cast<CUniversalAchievementDialog*>(data);
    if (!self->IsVisible()) return;
    const auto* clicked = reinterpret_cast<const CBaseGui*>(sender);
    // The name is compared now, while the button is still there to read; after HideAll only the
    // saved answer is used.
    const bool letters = clicked && clicked->name == kLettersButton;
    // mend: the target opens before the popups are hidden: as written, hiding closes this popup at
    // once (it has no second position) and closing forgets its item, so nothing would open.
    self->OpenTargetDialog();
    if (AchievementPopupManager* popups = AchievementPopupManagerIfAlive()) popups->HideAll();
    // "BtnLetters" opens the task journal on its notes group.
    if (letters)
        if (auto* journal = dynamic_cast<CTaskDialog*>(FindGuiObject("task_dialog")))
            journal->OpenInGroup(CTaskDialog::kGroupNotes);
}

// The template does nothing here, and a finished copy is not stepped again. Unlike the resource
// popup, this one is also cut short while the manager reports an active movie; without a manager
// only a press or the end of its life finishes it.
void CUniversalAchievementDialog::UpdateTransition(float dt) {
    if (isTemplate) return;
    CXDialog::UpdateTransition(dt);
    if (!IsVisible() || finished) return;
    AchievementPopupManager* popups = AchievementPopupManagerIfAlive();
    StepLife(dt, currentButton, popups && popups->movieActive);
}

// Clearing the pointer at the end makes a second call harmless, which matters because Close and
// Release both come here.
void CUniversalAchievementDialog::DropButton() {
    if (!currentButton) return;
    currentButton->SetVisible(false);
    currentButton->SetEnable(false);
    GetEventManager().RemoveListener(0, kUniversalClickNote, reinterpret_cast<EventSender>(currentButton),
                                     reinterpret_cast<uintptr_t>(this), &OnButtonClicked);
    currentButton = nullptr;
}

// Forgets the item and type, so the popup cannot show again until SetItem is called. Clearing
// universalShown also drops the manager's record of what is on screen.
void CUniversalAchievementDialog::Close(int result) {
    CXDialog::Close(result);
    itemName.clear();
    type = 0;
    if (AchievementPopupManager* popups = AchievementPopupManagerIfAlive()) popups->universalShown.clear();
    DropButton();
}

// The button goes first, because its listener holds a raw pointer to this popup and must not
// outlast it.
void CUniversalAchievementDialog::Release() {
    DropButton();
    CXDialog::Release();
}

// The copy gets no click listener here; its own Show registers one with the copy as the data.
CBaseGui* CUniversalAchievementDialog::Clone() {
    auto* copy = new CUniversalAchievementDialog();
    copy->CopyFrom(*this);
    copy->CopyDialogParams(*this);
    CopyNoticeState(*copy);
    copy->itemName = itemName;
    copy->type = type;
    // Has to run before the lookup below, which searches the copy's own children.
    CopyChildrenTo(copy);
    // The current button is a child: the copy takes its own child of that name.
    if (currentButton) copy->currentButton = copy->GetControl(currentButton->name.c_str());
    return copy;
}
