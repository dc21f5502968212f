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
    CXDialog::Show();
    if (dataFile.empty()) return false;
    pugi::xml_document doc;
    if (!ReadDialogXml(dataFile, "Task info file", doc)) return false;
    const pugi::xml_node root = doc.child("Tasks");
    const std::string script = root.child("Resources").text().as_string();
    if (script.empty()) {
        LogGame("Task info file %s is not used: it names no \"Resources\"", dataFile.c_str());
        return false;
    }
    taskResources = MakeDialogResources(script, "Task info resources script");  // the previous set goes
    task = std::make_unique<TaskRecord>();
    for (pugi::xml_node entry : root.children("task")) {
        task->name = entry.child("name").text().as_string();
        if (task->name != taskName) continue;
        const pugi::xml_node sprite = entry.child("sprite");
        task->x = sprite.attribute("x").as_float();
        task->y = sprite.attribute("y").as_float();
        const std::string spriteName = sprite.text().as_string();
        if (taskResources && !spriteName.empty()) task->sprite = taskResources->GetSprite(spriteName.c_str());
        task->description = TaskInfoText(entry.child("desc").text().as_string());
        task->title = TaskInfoText(entry.child("desc_name").text().as_string());
        task->font = entry.child("desc_name_text_font").text().as_string();
        task->colour = entry.child("desc_name_text_font_color").text().as_string();
    }
    return true;
}

void CTaskInfoDialog::Render() {
    CXDialog::Render();
    if (!task) return;
    if (task->sprite) RenderSprite(task->sprite, task->x, task->y, 0, 1, 1, nullptr);
    if (task->font.empty()) return;
    RenderTaskText("desc_name", task->title);
    RenderTaskText("desc", task->description);
}

void CTaskInfoDialog::RenderTaskText(const char* controlName, const std::wstring& shown) {
    CBaseGui* control = GetControl(controlName);
    if (!control) return;
    const engVector home = control->position;
    control->SetPosition(home.x + task->x, home.y + task->y);
    control->SetFont(task->font);
    if (!task->colour.empty()) control->SetTextColorHex(task->colour);
    control->SetText(TaskInfoLookup(shown));
    control->Render();
    control->SetPosition(home.x, home.y);
}

void CTaskInfoDialog::Update(float dt) {
    IGuiHost& host = GetGuiHost();
    if (host.LeftButtonReleased()) {
        engVector mouse;
        host.GetMousePos(&mouse.x, &mouse.y);
        if (BaseObject::ContainsPoint(mouse)) {
            GetGuiManager().SetFocusControl(this);
        } else if (closeOnClick) {
            const bool over = HitTest(false);
            if (!over && cursorArrow) host.UpdateAnimation(cursorAnimation, dt);
            if (IsFullyShown() && !over) Close(1);
        }
        if (closeOnAnyClick) {
            Close(1);
            if (Engine* engine = GetCoreEngine()) engine->Input_ClearKeys();
        }
    }
    CBaseGui::Update(dt);
}

void CTaskInfoDialog::Close(int closeResult) {
    SwitchPosition(false, false);
    CXDialog::Close(closeResult);
}
