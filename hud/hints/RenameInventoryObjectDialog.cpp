/*
 * Lets the player name an item that has just come into the inventory. The put event marks a listed
 * item as the target, the end of a flight opens the dialog, and Close with a non-zero result
 * writes the name to the item and the save. The target is the state that links these steps, and
 * every close clears it. The event handlers are static and get the dialog's address as their data;
 * Release and the destructor remove them by that address.
 */
#include "hud/hints/RenameInventoryObjectDialog.h"

#include <algorithm>

#include "core/EventManager.h"
#include "engine/text/Utf8.h"
#include "flow/FlowGlobals.h"
#include "game/BaseGame.h"
#include "gui/Button.h"
#include "gui/CaretText.h"
#include "gui/EditField.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/IterateGuiObjectContainer.h"
#include "gui/SaveSuppressingDialogs.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveLocation.h"

namespace {
constexpr int kRenameGuiChannel = 0;
constexpr int kRenameGameChannel = 1;
constexpr int kRenamePutToInventoryEvent = 3;
constexpr int kRenameFlyEndEvent = 4;
constexpr int kRenameButtonType = 1;
constexpr int kRenameDialogType = 2;
constexpr int kRenameEditType = 7;

CRenameInventoryObjectDialog* RenameDialogOf(uintptr_t data) { return reinterpret_cast<CRenameInventoryObjectDialog*>(data); }
}  // namespace

CRenameInventoryObjectDialog::~CRenameInventoryObjectDialog() {
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
}

// Listeners and control pointers are dropped before the base class releases, so no later event or
// update works on a control that is gone.
void CRenameInventoryObjectDialog::Release() {
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    m_pTarget = nullptr;
    m_pEdit = nullptr;
    m_pOkButton = nullptr;
    CXDialog::Release();
}

void CRenameInventoryObjectDialog::ReadItems() {
    // The target points into the list: a list read again leaves no target behind.
    m_pTarget = nullptr;
    m_vItems = ReadItemsFile(dataFile);
}

std::vector<TRenameInventoryObject> CRenameInventoryObjectDialog::ReadItemsFile(const std::string& file) {
    TRenameInventoryObjectDialogParams params;
    if (file.empty() || !LoadXmlRecordFile(params, file, nullptr)) return {};
    // The move is needed because a member of a local object would otherwise be copied on return.
    return std::move(params.items);
}

bool CRenameInventoryObjectDialog::LoadParams() {
    CXDialog::LoadParams();
    ReadItems();
    CEventManager& events = GetEventManager();
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    CBaseGui* ok = GetControl("button_ok");
    // A control with the right name but another type leaves the pointer null; the other methods
    // test for that and go on without it.
    m_pOkButton = ok && ok->guiType == kRenameButtonType ? dynamic_cast<CButton*>(ok) : nullptr;
    CBaseGui* edit = GetControl("edit_ctrl");
    m_pEdit = edit && edit->guiType == kRenameEditType ? dynamic_cast<CEditField*>(edit) : nullptr;
    if (m_pEdit) {
        // A click beside the field must not end the typing.
        m_pEdit->SetEndEditOnOutsideClick(false);
        events.AddListener(kRenameGuiChannel, CaretText::kAccepted, reinterpret_cast<EventSender>(m_pEdit), self,
                           &CRenameInventoryObjectDialog::OnEditEnter, true);
    }
    // These two come from the game, not from a control, so they accept any sender. They stay
    // registered while the dialog is hidden, which is how it can open by itself.
    events.AddListener(kRenameGameChannel, kRenamePutToInventoryEvent, kAnySender, self,
                       &CRenameInventoryObjectDialog::OnObjectPutToInventory, true);
    events.AddListener(kRenameGameChannel, kRenameFlyEndEvent, kAnySender, self,
                       &CRenameInventoryObjectDialog::OnObjectFlyEnd, true);
    AddSaveSuppressingDialog(kDialogName);
    return true;
}

void CRenameInventoryObjectDialog::OnObjectPutToInventory(uintptr_t, uintptr_t data) {
    CRenameInventoryObjectDialog* self = RenameDialogOf(data);
    const char* object = GetEventManager().GetMessageParam(0);
    if (!self || !object) return;
    auto it = std::find_if(self->m_vItems.begin(), self->m_vItems.end(),
                           [object](const TRenameInventoryObject& item) { return item.name == object; });
    // An item that is not in the list leaves the target as it was.
    if (it != self->m_vItems.end()) self->m_pTarget = &*it;
}

void CRenameInventoryObjectDialog::OnObjectFlyEnd(uintptr_t, uintptr_t data) {
    CRenameInventoryObjectDialog* self = RenameDialogOf(data);
    // The flight of any object ends up here; without a pending target it does not concern this
    // dialog.
    if (!self || !self->m_pTarget) return;
    CGuiManager& gui = GetGuiManager();
    // The dialog is looked up in the current layer, so it opens only where that layer holds it.
    // One already visible is not shown again, since Show would restart the editing.
    auto* dialog = dynamic_cast<CXDialog*>(gui.FindControl(gui.currentLayer, kDialogName));
    if (dialog && dialog->guiType == kRenameDialogType && !dialog->IsVisible()) dialog->Show();
}

void CRenameInventoryObjectDialog::StartEditing() {
    if (!m_pEdit) return;
    CaretText& caret = m_pEdit->caretText;
    // During editing the text holds the caret character, so the plain text is taken then;
    // otherwise a second caret would be put in.
    caret.text = m_pEdit->caretText.editing ? caret.Plain() : m_pEdit->text;
    // The caret index is the length before the mark goes in: for "Key" it is 3, and the mark then
    // stands at index 3. The character before the caret is thus at caret - 1, which OnFirstChar
    // relies on.
    caret.caret = static_cast<int>(caret.text.size());
    caret.text.insert(caret.text.begin() + caret.caret, CaretText::kCaret);
    caret.editing = true;
    m_pEdit->text = caret.text;
    GetGuiManager().SetFocusControl(m_pEdit);
}

void CRenameInventoryObjectDialog::Show() {
    CXDialog::Show();
    if (!m_pEdit) return;
    // Subscribed at each show, as OnFirstChar removes this listener after its first call.
    GetEventManager().AddListener(kRenameGuiChannel, CaretText::kInserted, reinterpret_cast<EventSender>(m_pEdit),
                                  reinterpret_cast<uintptr_t>(this), &CRenameInventoryObjectDialog::OnFirstChar, true);
    StartEditing();
}

void CRenameInventoryObjectDialog::OnFirstChar(uintptr_t sender, uintptr_t data) {
    CRenameInventoryObjectDialog* self = RenameDialogOf(data);
    if (!self || !self->m_pEdit) return;
    // Removed at once, so only the first character replaces the old text and later ones add to it.
    GetEventManager().RemoveListener(kRenameGuiChannel, CaretText::kInserted, sender, data,
                                     &CRenameInventoryObjectDialog::OnFirstChar);
    CEditField& edit = *self->m_pEdit;
    const std::wstring typed = edit.GetText();
    if (typed.empty()) return;
    // The first key replaces what the field showed: the character just typed stays.
    const int caretAt = edit.caretText.caret;
    // The typed character stands just before the caret: in "Keya" with the caret at 4, index 3
    // gives "a". With a caret out of range the last character of the text is taken.
    const wchar_t last = caretAt > 0 && caretAt <= static_cast<int>(edit.caretText.text.size())
                             ? edit.caretText.text[static_cast<size_t>(caretAt - 1)]
                             : typed.back();
    // With editing off, StartEditing takes the one-character text set below instead of the old
    // caret text.
    edit.caretText.editing = false;
    edit.text = std::wstring(1, last);
    self->StartEditing();
}

void CRenameInventoryObjectDialog::Update(float dt) {
    CXDialog::Update(dt);
    // Editing that has ended for some reason is started again, so the field goes on taking keys.
    if (m_pEdit && !m_pEdit->IsEditing()) m_pEdit->BeginEdit();
    // An empty name cannot be confirmed with the button; without an edit field the button stays
    // enabled.
    if (m_pOkButton) m_pOkButton->SetEnable(!m_pEdit || !m_pEdit->GetText().empty());
}

void CRenameInventoryObjectDialog::OnEditEnter(uintptr_t, uintptr_t data) {
    CRenameInventoryObjectDialog* self = RenameDialogOf(data);
    if (!self || !self->m_pEdit) return;
    // Enter on an empty field starts the editing over instead of closing.
    if (self->m_pEdit->GetText().empty()) {
        self->StartEditing();
        return;
    }
    self->Close(1);
}

void CRenameInventoryObjectDialog::Close(int closeResult) {
    CXDialog::Close(closeResult);
    // A result of 0 closes without renaming. The target must still be set here, as both the
    // renaming and the world object's step read it.
    if (closeResult != 0 && m_pEdit && m_pTarget) {
        RenameItem(m_pEdit->GetText());
        const TRenameInventoryObject& target = *m_pTarget;
        if (!target.iterate_obj.empty() && g_pGameControlCenter && (g_pMainGame || g_pAdditionalGame))
            CBaseGame::AddToNeedIterate(target.n_obj, target.iterate_obj, 0, false, true);
    }
    // Cleared on every close, also without a rename; otherwise IsBusy would stay true and the end
    // of the next flight would open the dialog again.
    m_pTarget = nullptr;
}

void CRenameInventoryObjectDialog::RenameItem(const std::wstring& text) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!m_pTarget || !profile) return;
    TSaveLocation& save = profile->GetActiveSaveLocation();
    Item* item = FindItem(save.GetLocationState(g_nCurrentPlayer).items, m_pTarget->name);
    // When the item is no longer in this list, the saved name is not written either, so the two
    // stay in step.
    if (!item) return;
    const std::string name = ToNarrow(text);
    item->text = name;
    // The key is the item's name from the data file, not the typed one, so a second renaming
    // replaces the first.
    save.m_mapRenamedObjects[m_pTarget->name] = name;
}
