/*
 * Fills six numbered buttons from the world editor's field list and passes the clicked one on to
 * the editor scene. LoadParams connects the buttons once; each Show rebuilds the entries and
 * refreshes buttons and texts. A click copies the chosen field into a static slot, which the two
 * static getters read, so the choice outlives the dialog.
 */
#include "gui/MiniGameDialog.h"

#include <string>

#include "core/EventManager.h"
#include "gui/ScreenControlUtil.h"

namespace {

constexpr int kMiniGameClickNote = 1;
constexpr int kWorldEditorSceneKind = 2;

struct WorldEditorSlots {
    int number = 0;
    IGuiHost::EditorField field;
};

// One slot for the whole program, created on first use; number stays 0 until an entry is clicked.
WorldEditorSlots& MiniGameEditorSlots() {
    static WorldEditorSlots slots;
    return slots;
}

// data is the dialog's address as given to AddListener, which is why the destructor has to remove
// the listeners.
void MiniGameEntryClicked(EventSender sender, uintptr_t data) {
    reinterpret_cast<CMiniGameDialog*>(data)->OnEntryClicked(reinterpret_cast<CBaseGui*>(sender));
}

std::string MiniGameChildName(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

CMiniGameDialog::~CMiniGameDialog() { GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this)); }

int CMiniGameDialog::SelectedEntryNumber() { return MiniGameEditorSlots().number; }

const IGuiHost::EditorField& CMiniGameDialog::SelectedEntry() { return MiniGameEditorSlots().field; }

bool CMiniGameDialog::LoadParams() {
    const bool loaded = CXDialog::LoadParams();
    // A repeated load must not register again, or one click would be delivered twice.
    if (listening) return loaded;
    listening = true;
    for (int n = 1; n <= kEntryCount; ++n)
        if (CBaseGui* button = GetControl(MiniGameChildName("G", n).c_str()))
            GetEventManager().AddListener(0, kMiniGameClickNote, reinterpret_cast<EventSender>(button),
                                          reinterpret_cast<uintptr_t>(this), &MiniGameEntryClicked, true);
    return loaded;
}

// Only fills empty entries, so the caller must reset them first, as Show does. If the host has no
// record, all entries stay empty and every button is disabled.
void CMiniGameDialog::FillEntries() {
    fields.clear();
    if (!GetGuiHost().EditorFieldRecord(&fields)) return;
    // The flagged fields in order; the first one of each entry number wins.
    for (const IGuiHost::EditorField& field : fields)
        if (field.flagged && field.entry >= 1 && field.entry <= kEntryCount && !entries[field.entry])
            entries[field.entry] = field;
}

void CMiniGameDialog::ShowEntry(int n) {
    // A stored count of -1 is treated just like a missing entry: button disabled, text empty.
    const int value = entries[n] ? entries[n]->count : -1;
    if (CBaseGui* button = GetControl(MiniGameChildName("G", n).c_str())) {
        button->SetEnable(value != -1);
        button->SetState(value == -1 ? 1 : 0);
    }
    CBaseGui* text = GetControl(MiniGameChildName("GT", n).c_str());
    if (!text) return;
    if (value == -1) {
        text->SetText(L"");
        return;
    }
    // Example: three flagged fields with entry number 2, the first named A with count 1, give "A
    // (1/3)".
    int sameEntry = 0;
    for (const IGuiHost::EditorField& field : fields)
        if (field.flagged && field.entry == n) ++sameEntry;
    // "%ls (%d/%d)": the name, its value and the flagged fields of the same entry number.
    text->SetText(entries[n]->name + L" (" + IntToWString(value) + L"/" + IntToWString(sameEntry) + L")");
}

void CMiniGameDialog::Show() {
    CXDialog::Show();
    for (auto& entry : entries) entry.reset();
    FillEntries();
    for (int n = 1; n <= kEntryCount; ++n) ShowEntry(n);
}

void CMiniGameDialog::OnEntryClicked(CBaseGui* sender) {
    if (!sender) return;
    // Stays 0 for a sender whose name isn't G1 to G6, and the click is then ignored.
    int n = 0;
    for (int k = 1; k <= kEntryCount; ++k)
        if (sender->name == MiniGameChildName("G", k)) n = k;
    if (n == 0 || !entries[n]) return;
    GetGuiHost().RequestScene(kWorldEditorSceneKind, true);
    MiniGameEditorSlots() = {n, *entries[n]};
    Close(1);
}
