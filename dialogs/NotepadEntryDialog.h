// What the dossier and mechanism pop-ups share: a large picture of one entry the player has just
// found, shown until the player opens the notepad at it or sends it there (its close button, or a
// click anywhere outside it, shrinks it into the notepad button); while the pointer is outside an
// arrow turned half round stands in for the cursor. The two differ only in their data file's
// names, their notepad button and the section they select; each adds its own loading, update and
// buttons.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "core/BlackBlender.h"
#include "dialogs/NotepadFiles.h"
#include "gui/XDialog.h"

class ResourceManager;
class Sprite;

class CNotepadEntryDialog : public CXDialog {
public:
    CNotepadEntryDialog();
    ~CNotepadEntryDialog() override;
    void Release() override;
    // The dialog, its blender, then the arrow at the pointer while the pointer is outside.
    void Render() override;
    // Whatever result is asked, the pop-up closes with true.
    void Close(int result) override;

    // The name is not empty and the entries hold it.
    bool HasEntry(const std::string& entryName) const;
    // Shows the dialog with that entry's picture (not shown for an unknown name), with the layout's
    // close effect again.
    void ShowEntry(const std::string& entryName);

    // --- read from the data file, once ---
    std::unique_ptr<ResourceManager> resources;
    std::map<std::string, Sprite*> entries;  // a later entry of a name replaces an earlier one
    int savedCloseEffect = EffectNone;       // the layout's close effect

    // --- run-time state ---
    CBlackBlender blender;
    std::string entryName;  // shown
    int arrowAnimation = -1;  // "translate_arrow"
    bool arrowShown = false;  // the pointer was outside the dialog at the last update

protected:
    // Reads the entries of the data file (`kind` gives its root and entry names); false for an empty
    // path, once entries are held, or for a file that cannot be read or lacks its root.
    bool ReadEntries(const std::string& path, NotepadEntryKind kind);
    // The loading both classes do around their own: the base load, the blender cleared, the entries
    // read, the close effect kept, and the arrow made (once) and played.
    void LoadEntryParams(NotepadEntryKind kind);
    // The base update and the blender, then the arrow; true when the left button went up outside
    // the dialog in this frame (the caller sends the entry to the notepad).
    bool UpdateEntryDialog(float dt);
    // Shrinks into the centre of "NotepadBtn" (when there is one) and closes.
    void FlyIntoNotepadButton();
};
