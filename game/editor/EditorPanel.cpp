/*
 * Keeps a stack of dialogs and gives each frame to the top one, whose controls answer with a
 * number that goes to OnAction or OnClose. Ending a dialog only sets a flag; PopEnded deletes it
 * after its Update has returned, so a handler can end its own dialog and still finish. A menu
 * command waits in pendingCommand_ until the ended dialogs are gone. All dialogs share one input
 * object and one message line.
 */
#include "game/editor/EditorPanel.h"

#include "game/LocationHost.h"
#include "game/editor/Editor.h"
#include "game/editor/EditorDialogs.h"
#include "game/editor/EditorTables.h"

namespace {

constexpr int kPanelLeftButton = 1;
constexpr uint32_t kPanelDialogColour = 0xF0283038, kPanelTitleColour = 0xFF405868, kDialogEdge = 0xFF8090A0;
constexpr uint32_t kPanelMessageColour = 0xFFFFD060;
constexpr float kPanelTitleHeight = 20, kPanelMessageHeight = 20;

EditorPanelInput& SharedPanelInput() {
    static EditorPanelInput input;
    return input;
}

}  // namespace

// ---- one dialog ----

EditorDialog::EditorDialog(EditorPanel& owner, int templateId, const std::string& title, float x, float y, float w,
                           float h)
    : templateNumber(templateId), gui(&SharedPanelInput()), panel(owner), title_(title), x1_(x), y1_(y),
      x2_(x + w), y2_(y + h) {
    // The base constructor adds the close box before a derived constructor runs, which is why
    // CloseOnPressOutside can take it out again.
    gui.AddControl(new EditorButton(kCloseBox, x2_ - 20, y1_, 20, "x"));
}

void EditorDialog::CloseOnPressOutside() {
    closesOnPressOutside_ = true;
    gui.RemoveControl(kCloseBox);
}

EditorDialog::~EditorDialog() = default;

void EditorDialog::Update(float dt) {
    LocationHost& host = GetLocationHost();
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    // This test comes before the controls are updated, and the return keeps the closing press from
    // also acting on one of them.
    if (closesOnPressOutside_ && host.KeyWentDown(kPanelLeftButton) && !Contains(mouse.x, mouse.y)) {
        OnClose();
        return;
    }
    // The close box number is caught first, so a control numbered 2 never reaches OnAction from
    // here. Zero or a negative number means that there is nothing to act on.
    if (const int id = gui.Update(dt); id == kCloseBox) OnClose();
    else if (id > 0) OnAction(id);
    // A character typed without a key of its own ('.', '/', ...) reaches the field in focus here:
    // the container hands over only characters that come with a key.
    EditorPanelInput& input = SharedPanelInput();
    // A character that came with a key was already handed over by gui.Update, so passing it on
    // here as well would type it twice.
    if (input.GetKey() == 0)
        if (const int character = input.GetChar(); character != 0)
            if (GuiControl* focused = gui.FindControl(gui.GetFocusedId())) focused->OnKey(0, character);
}

void EditorDialog::Render(bool top) {
    // The body and its frame reach kPanelMessageHeight below y2_, leaving room for the message
    // line under the fields.
    FillEditorRect(x1_, y1_, x2_, y2_ + kPanelMessageHeight, kPanelDialogColour);
    FillEditorRect(x1_, y1_, x2_, y1_ + kPanelTitleHeight, kPanelTitleColour);
    FrameEditorRect(x1_, y1_, x2_, y2_ + kPanelMessageHeight, kDialogEdge);
    DrawEditorText(title_, x1_ + 4, y1_ + 1);
    gui.Render();
    if (top) DrawEditorText(EditorMessageLine(), x1_ + 4, y2_ + 1, kPanelMessageColour);
}

// The casts find out which kind of control carries the number. A missing control or one of another
// kind gives "", so a caller can't tell it from an empty field.
std::string EditorDialog::Text(int id) const {
    GuiControl* control = Find(id);
    if (auto* field = dynamic_cast<EditorTextField*>(control)) return field->text;
    if (auto* text = dynamic_cast<EditorLabel*>(control)) return text->text;
    if (auto* list = dynamic_cast<EditorList*>(control)) return list->SelectedText();
    return "";
}

// Lists are left alone here; their selection changes through Choose, which also runs the action.
void EditorDialog::SetText(int id, const std::string& text) {
    GuiControl* control = Find(id);
    if (auto* field = dynamic_cast<EditorTextField*>(control)) field->text = text;
    else if (auto* label = dynamic_cast<EditorLabel*>(control)) label->text = text;
}

EditorList* EditorDialog::List(int id) const { return dynamic_cast<EditorList*>(Find(id)); }

bool EditorDialog::Choose(int id, const std::string& item) {
    EditorList* list = List(id);
    if (!list) return false;
    for (size_t i = 0; i < list->items.size(); ++i) {
        if (list->items[i] != item) continue;
        list->selected = static_cast<int>(i);
        // The selection is set before the action runs, so a handler that calls Text(id) already
        // reads the new item. The action runs even if this item was selected before.
        OnAction(id);
        return true;
    }
    return false;
}

// The dialog stays on the stack and its members remain usable until the panel's next PopEnded.
void EditorDialog::End(int withResult) {
    ended_ = true;
    result_ = withResult;
}

void EditorDialog::AddText(int id, float x, float y, float w, const std::string& text) {
    gui.AddControl(new EditorLabel(id, x1_ + x, y1_ + y, w, text));
}

void EditorDialog::AddField(int id, float x, float y, float w, const std::string& initial) {
    gui.AddControl(new EditorTextField(id, x1_ + x, y1_ + y, w, initial));
}

void EditorDialog::AddButton(int id, float x, float y, float w, const std::string& caption) {
    gui.AddControl(new EditorButton(id, x1_ + x, y1_ + y, w, caption));
}

EditorList* EditorDialog::AddList(int id, float x, float y, float w, int rows) {
    auto* list = new EditorList(id, x1_ + x, y1_ + y, w, rows);
    gui.AddControl(list);
    return list;
}

void EditorDialog::ShowControl(int id, bool shown) {
    gui.SetControlVisible(id, shown);
    gui.SetControlEnabled(id, shown);
}

// ---- the panel ----

EditorPanel::EditorPanel(CEditor& editor) : editor_(editor) {}

EditorPanel::~EditorPanel() = default;

void EditorPanel::Push(std::unique_ptr<EditorDialog> dialog) {
    // The old message goes before OnOpen runs, so one shown by OnOpen stays visible. The dialog is
    // already on the stack by then, and Top() returns it.
    EditorMessageLine().clear();
    stack_.push_back(std::move(dialog));
    stack_.back()->OnOpen();
}

void EditorPanel::OpenMenu(const engVector& at) {
    // The point is kept in the panel because the command runs after the menu that received it has
    // been deleted.
    menuPoint = at;
    Push(std::make_unique<EditorMenu>(*this, at));
}

void EditorPanel::OpenNewTexture() { Push(std::make_unique<NewTextureDialog>(*this)); }
void EditorPanel::OpenNewSprite() { Push(std::make_unique<NewSpriteDialog>(*this)); }
void EditorPanel::OpenEditSprite() { Push(std::make_unique<EditSpriteDialog>(*this)); }
void EditorPanel::OpenChooser() { Push(std::make_unique<ObjectChooserDialog>(*this)); }

void EditorPanel::Update(float dt) {
    // OnAction may push another dialog while this call is running. The stack may then move its
    // pointers, but the dialog objects stay where they are, so this one can finish its update.
    if (EditorDialog* top = Top()) top->Update(dt);
    PopEnded();
}

// Ended dialogs leave the stack; the one below hears of it. A command picked in the menu runs
// once the menu is gone, so a dialog it opens stands alone.
void EditorPanel::PopEnded() {
    // OnChildEnded may end the dialog below as well; the loop tests the new top each time and
    // removes it in the same pass.
    while (!stack_.empty() && stack_.back()->Ended()) {
        stack_.pop_back();
        if (EditorDialog* below = Top()) below->OnChildEnded();
    }
    if (const int command = pendingCommand_) {
        // The command is cleared before it runs, so a nested or later PopEnded can't repeat it.
        // Zero stands for no command and so can't be used as a command number.
        pendingCommand_ = 0;
        editor_.RunCommand(command, menuPoint);
    }
}

void EditorPanel::Render() {
    // Drawing goes from the bottom of the stack up, so a later dialog covers the ones that opened
    // it.
    for (const auto& dialog : stack_) dialog->Render(dialog.get() == Top());
}
