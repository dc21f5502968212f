// The scene editor's panel: its menu of commands and the four dialogs (new texture, new sprite,
// edit sprite, object chooser), drawn with the engine over the scene. Dialogs stack: the new-
// texture dialog opened from a sprite dialog lies above it, and only the top one takes input.
// While anything is open the editor's own frame step waits, as it would for a modal dialog.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/media/EngineGui.h"
#include "engine/util/engVector.h"
#include "game/editor/EditorControls.h"

class CEditor;
class EditorPanel;
struct EditorSprite;

// One dialog: controls by number (text fields for edit boxes, lists for combo boxes, buttons).
class EditorDialog {
public:
    // A combo box's own text (the name typed or chosen) is the field of its number plus this.
    static constexpr int kComboText = 10000;
    // The question's answers and the close box of the title bar.
    static constexpr int kYes = 6, kNo = 7, kCloseBox = 2;

    EditorDialog(EditorPanel& owner, int templateId, const std::string& title, float x, float y, float w, float h);
    virtual ~EditorDialog();
    EditorDialog(const EditorDialog&) = delete;
    EditorDialog& operator=(const EditorDialog&) = delete;

    virtual void OnOpen() {}
    // A button was let go over, or a list took a new selection.
    virtual void OnAction(int id) {}
    // The dialog this one opened has ended.
    virtual void OnChildEnded() {}
    // The window is closed (its close box; the menu, a press outside it): ends the dialog unless
    // the dialog says otherwise.
    virtual void OnClose() { End(0); }

    void Update(float dt);
    // The top dialog also shows the message line under its fields.
    void Render(bool top);

    // ---- fields by control number ----
    // A text field's or a text's text; a list's selected item.
    std::string Text(int id) const;
    void SetText(int id, const std::string& text);
    EditorList* List(int id) const;
    // Selects the first item equal to the text and acts as a click on it would; false when absent.
    bool Choose(int id, const std::string& item);
    // What a click on the button does.
    void Press(int id) { OnAction(id); }
    void End(int withResult);
    bool Ended() const { return ended_; }
    bool Contains(float x, float y) const { return x1_ <= x && x < x2_ && y1_ <= y && y < y2_; }

    const int templateNumber;
    EngineGuiObject gui;

protected:
    EditorPanel& panel;
    // Builders, in the dialog's own coordinates (from its top left corner).
    void AddText(int id, float x, float y, float w, const std::string& text);
    void AddField(int id, float x, float y, float w, const std::string& initial);
    void AddButton(int id, float x, float y, float w, const std::string& caption);
    EditorList* AddList(int id, float x, float y, float w, int rows);
    void ShowControl(int id, bool shown);
    // A press outside closes the dialog (the menu), in place of a close box.
    void CloseOnPressOutside();

private:
    GuiControl* Find(int id) const { return gui.FindControl(id); }
    std::string title_;
    float x1_, y1_, x2_, y2_;
    bool ended_ = false;
    int result_ = 0;
    bool closesOnPressOutside_ = false;
};

class EditorPanel {
public:
    explicit EditorPanel(CEditor& editor);
    ~EditorPanel();
    EditorPanel(const EditorPanel&) = delete;
    EditorPanel& operator=(const EditorPanel&) = delete;

    bool IsOpen() const { return !stack_.empty(); }
    // The menu at the design point; its command runs at that point.
    void OpenMenu(const engVector& at);
    void OpenNewTexture();
    void OpenNewSprite();
    void OpenEditSprite();
    void OpenChooser();
    void Update(float dt);
    void Render();
    EditorDialog* Top() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    CEditor& Editor() { return editor_; }
    // The menu picked a command (run by the panel once the menu has gone).
    void SetPendingCommand(int command) { pendingCommand_ = command; }

    // What the dialogs share: the texture the new-texture dialog added last ("" none) and the
    // sprite record being edited.
    std::string lastTextureName;
    EditorSprite* editedRecord = nullptr;
    engVector menuPoint;

private:
    void Push(std::unique_ptr<EditorDialog> dialog);
    void PopEnded();

    CEditor& editor_;
    std::vector<std::unique_ptr<EditorDialog>> stack_;
    int pendingCommand_ = 0;
};
