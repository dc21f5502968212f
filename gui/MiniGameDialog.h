// The dialog of six numbered entries that leads into the world editor: each entry button stands
// for one entry of the world editor's field list and shows its name and progress; a click starts
// the world-editor scene on that entry.
#pragma once
#include <array>
#include <optional>

#include "gui/GuiHost.h"
#include "gui/XDialog.h"

class CMiniGameDialog : public CXDialog {
public:
    static constexpr int kEntryCount = 6;

    ~CMiniGameDialog() override;
    bool LoadParams() override;
    void Show() override;
    // A click notification of an entry button ("G1" to "G6"); other controls are ignored.
    void OnEntryClicked(CBaseGui* sender);

    // The entry the world-editor scene opens on: its number (0 none) and its field.
    static int SelectedEntryNumber();
    static const IGuiHost::EditorField& SelectedEntry();

    std::array<std::optional<IGuiHost::EditorField>, kEntryCount + 1> entries;  // by number, 1 to 6
    std::vector<IGuiHost::EditorField> fields;  // the field list the entries came from

private:
    void FillEntries();
    void ShowEntry(int n);
    bool listening = false;
};
