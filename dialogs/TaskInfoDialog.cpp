/*
 * Reads one task from the dialog's data file and draws it as a picture with two texts.
 * ShowByCommand builds the sprite set and a fresh record, FillTaskRecord copies the named task
 * into it, and Render draws from that record on each frame. The record's sprite comes out of
 * taskResources, so the two are replaced together. Until a record exists, Render adds nothing to
 * the base dialog.
 */
#include "dialogs/TaskInfoDialog.h"

#include <cstdlib>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "dialogs/DialogDataFiles.h"
#include "dialogs/DialogHelpers.h"
#include "engine/files/GameLog.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "engine/text/Localization.h"
#include "gui/GuiHost.h"

namespace {

std::wstring TaskInfoText(const std::string& token) { return GetLocalization().GetText(token.c_str()); }

// Looks up a text that may be a token or may be localized already. One character above 0x7F, such
// as an accented letter, returns the text as it is; a text of ASCII only goes through the lookup,
// even when FillTaskRecord has localized it before.
std::wstring TaskInfoLookup(const std::wstring& text) {
    std::string narrow;
    for (wchar_t c : text) {
        if (c > 0x7F) return text;  // a token is plain ASCII; anything else is a text already
        narrow += static_cast<char>(c);
    }
    return TaskInfoText(narrow);
}

}  // namespace

CTaskInfoDialog::~CTaskInfoDialog() = default;

CBaseGui* CTaskInfoDialog::Clone() { return CloneDialogAs(this); }

bool CTaskInfoDialog::LoadParams() {
    CXDialog::LoadParams();
    return true;
}

bool CTaskInfoDialog::ShowByCommand(const std::string& taskName) {
    // The base Show comes before any reading, so a false result below does not mean that the
    // dialog stayed hidden.
    CXDialog::Show();
    if (dataFile.empty()) return false;
    pugi::xml_document doc;
    if (!ReadDialogXml(dataFile, "Task info file", doc)) return false;
    const pugi::xml_node root = doc.child("Tasks");
    const std::string script = root.child("Resources").text().as_string();
    // All refusals come before the two members are replaced, so after a failed opening the
    // previous record still has the sprite set it was filled from.
    if (script.empty()) {
        LogGame("Task info file %s is not used: it names no \"Resources\"", dataFile.c_str());
        return false;
    }
    taskResources = MakeDialogResources(script, "Task info resources script");  // the previous set goes
    task = std::make_unique<TaskRecord>();
    FillTaskRecord(root, taskName, taskResources.get(), *task);
    return true;
}

void CTaskInfoDialog::FillTaskRecord(const pugi::xml_node& tasks, const std::string& taskName, ResourceManager* sprites,
                                     TaskRecord& record) {
    // The loop does not stop at a match, so of two tasks with the same name the later one
    // overwrites the texts and the position. The sprite is replaced only when the later task names
    // one.
    for (pugi::xml_node entry : tasks.children("task")) {
        record.name = entry.child("name").text().as_string();
        if (record.name != taskName) continue;
        const pugi::xml_node sprite = entry.child("sprite");
        record.x = sprite.attribute("x").as_float();
        record.y = sprite.attribute("y").as_float();
        const std::string spriteName = sprite.text().as_string();
        if (sprites && !spriteName.empty()) record.sprite = sprites->GetSprite(spriteName.c_str());
        record.description = TaskInfoText(entry.child("desc").text().as_string());
        record.title = TaskInfoText(entry.child("desc_name").text().as_string());
        record.font = entry.child("desc_name_text_font").text().as_string();
        record.colour = entry.child("desc_name_text_font_color").text().as_string();
    }
}

void CTaskInfoDialog::Render() {
    CXDialog::Render();
    if (!task) return;
    if (task->sprite) RenderSprite(task->sprite, task->x, task->y, 0, 1, 1, nullptr);
    // The font is empty when no task matched or the task names none; then no text is drawn.
    if (task->font.empty()) return;
    RenderTaskText("desc_name", task->title);
    RenderTaskText("desc", task->description);
}

void CTaskInfoDialog::RenderTaskText(const char* controlName, const std::wstring& shown) {
    CBaseGui* control = GetControl(controlName);
    if (!control) return;
    // The control is moved only for this draw and put back afterwards. With home.x 100 and task->x
    // 40 it is drawn at 140; without the restore the next frame would start from 140 and draw at
    // 180.
    const engVector home = control->position;
    control->SetPosition(home.x + task->x, home.y + task->y);
    control->SetFont(task->font);
    if (!task->colour.empty()) control->SetTextColorHex(task->colour);
    control->SetText(TaskInfoLookup(shown));
    control->Render();
    control->SetPosition(home.x, home.y);
}

// Passes on to CBaseGui::Update and not to CXDialog::Update, because the click rules have been
// applied here already.
void CTaskInfoDialog::Update(float dt) {
    // The base's click rules on the release; a close on any click takes the click from everything else.
    if (GetGuiHost().LeftButtonReleased() && ApplyClickRules(dt))
        if (Engine* engine = GetCoreEngine()) engine->Input_ClearKeys();
    CBaseGui::Update(dt);
}

void CTaskInfoDialog::Close(int closeResult) {
    SwitchPosition(false, false);
    CXDialog::Close(closeResult);
}
