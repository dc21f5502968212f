// The dialog in which the player gives an inventory item a name of his own
// ("rename_inventory_object_dialog"): a data file lists the renamable items; when one of them is
// put into the inventory the dialog opens as its flight ends, the typed name becomes the item's
// description text and is kept in the saved game, and a world object may move to its next state.
#pragma once
#include <string>
#include <vector>

#include "data/RenameRecords.h"
#include "gui/XDialog.h"

class CButton;
class CEditField;

class CRenameInventoryObjectDialog : public CXDialog {
public:
    static constexpr const char* kDialogName = "rename_inventory_object_dialog";

    ~CRenameInventoryObjectDialog() override;
    void Update(float dt) override;
    bool LoadParams() override;
    // The pending slot: an item waits for its name.
    bool IsBusy() override { return IsPending(); }
    void Close(int result) override;
    void Show() override;
    void Release() override;

    bool IsPending() const { return m_pTarget != nullptr; }
    // The renamable items of a data file (inside the game folder); none when it cannot be read.
    static std::vector<TRenameInventoryObject> ReadItemsFile(const std::string& file);
    // The typed name becomes the target item's description token and its saved player-chosen name.
    void RenameItem(const std::wstring& text);

    std::vector<TRenameInventoryObject> m_vItems;
    TRenameInventoryObject* m_pTarget = nullptr;  // into m_vItems
    CEditField* m_pEdit = nullptr;
    CButton* m_pOkButton = nullptr;

private:
    static void OnObjectPutToInventory(uintptr_t sender, uintptr_t data);
    static void OnObjectFlyEnd(uintptr_t sender, uintptr_t data);
    static void OnEditEnter(uintptr_t sender, uintptr_t data);
    static void OnFirstChar(uintptr_t sender, uintptr_t data);
    // Editing from the start: the caret after the text shown ("|" alone for an empty text).
    void StartEditing();
    void ReadItems();
};
