/*
 * Keeps a table of entry pictures and shows one of them at a time. LoadEntryParams fills the table
 * and starts the arrow, then ShowEntry puts the chosen sprite on "MainBackGround". In each update
 * UpdateEntryDialog sets arrowShown, which Render reads to draw the arrow. FlyIntoNotepadButton
 * replaces closeEffect for one closing, and the next ShowEntry restores it from savedCloseEffect.
 */
#include "dialogs/NotepadEntryDialog.h"

#include "dialogs/GlobalHelpDialog.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/resources/ResourceManager.h"
#include "flow/GameControlCenter.h"
#include "flow/FlowGlobals.h"
#include "flow/GuiLookup.h"
#include "gui/GuiHost.h"

namespace {

constexpr int kEntryDialogRenderPriority = 50;
constexpr float kArrowTurn = 3.1415927f;

IAnimationService* EntryAnimations() { return GetMediaServices().animations; }

}  // namespace

CNotepadEntryDialog::CNotepadEntryDialog() { SetRenderPriority(kEntryDialogRenderPriority); }

// The map holds plain pointers got from the resource manager, so clearing it deletes no sprite.
CNotepadEntryDialog::~CNotepadEntryDialog() {
    entries.clear();
    resources.reset();
}

void CNotepadEntryDialog::Release() {
    CXDialog::Release();
    resources.reset();
    entries.clear();
    if (IAnimationService* animations = EntryAnimations(); animations && arrowAnimation != -1)
        animations->ReleaseAnimation(arrowAnimation, true);
    // With -1 a second Release does not release the arrow again, and the next LoadEntryParams
    // makes a new one.
    arrowAnimation = -1;
}

bool CNotepadEntryDialog::ReadEntries(const std::string& path, NotepadEntryKind kind) {
    // Held entries block another read until Release empties the table.
    if (path.empty() || !entries.empty()) return false;
    const char* what = kind == NotepadEntryKind::Dossier ? "Dossier dialog file" : "Mechanism dialog file";
    std::string bytes;
    if (!ReadNotepadFile(path, what, &bytes)) return false;
    NotepadPicturesFile file;
    std::string reason;
    if (!ParseNotepadPictures(bytes, kind, file, &reason)) {
        LogGame("%s %s is not used: %s", what, path.c_str(), reason.c_str());
        return false;
    }
    resources.reset();
    if (file.resources && !file.resources->empty() && AdmitDataPath(*file.resources, what))
        resources = std::make_unique<ResourceManager>(file.resources->c_str());
    // An entry without a usable sprite keeps its name with a null picture, so HasEntry still finds
    // it. Assigning through the key lets a later duplicate win.
    for (const auto& [name, sprite] : file.entries)
        entries[name] = resources && sprite && !sprite->empty() ? resources->GetSprite(sprite->c_str()) : nullptr;
    return true;
}

void CNotepadEntryDialog::LoadEntryParams(NotepadEntryKind kind) {
    CXDialog::LoadParams();
    blender.ClearAlpha();
    ReadEntries(dataFile, kind);
    // Kept after the base load, because FlyIntoNotepadButton overwrites closeEffect.
    savedCloseEffect = closeEffect;
    if (IAnimationService* animations = EntryAnimations()) {
        if (arrowAnimation == -1) arrowAnimation = animations->CreateAnimation("translate_arrow");
        if (arrowAnimation != -1) animations->PlayAnimation(arrowAnimation, true);
    }
}

bool CNotepadEntryDialog::HasEntry(const std::string& name) const { return !name.empty() && entries.count(name) > 0; }

void CNotepadEntryDialog::ShowEntry(const std::string& name) {
    if (g_pGameControlCenter) g_pGameControlCenter->SetHintDialogsState(1);
    closeEffect = savedCloseEffect;
    // The hint state, close effect and entryName are set before the lookup, so they change even
    // for a name the table does not hold.
    entryName = name;
    auto it = entries.find(name);
    if (it == entries.end()) return;
    if (CBaseGui* picture = GetControl("MainBackGround")) {
        // Clearing first removes the picture of the entry shown before; a null sprite then leaves
        // the control without a state.
        picture->ClearStates();
        if (Sprite* sprite = it->second) {
            picture->SetSprite(sprite);
            picture->SetState(0);
            picture->SetFramesTextureRect(static_cast<float>(picture->bounds.left), static_cast<float>(picture->bounds.top),
                                          static_cast<float>(picture->bounds.right),
                                          static_cast<float>(picture->bounds.bottom));
        }
    }
    CXDialog::Show();
}

bool CNotepadEntryDialog::UpdateEntryDialog(float dt) {
    CXDialog::Update(dt);
    blender.Update(dt);
    arrowShown = !HitTest(false);
    // With the pointer inside, the arrow animation stands still and a button release is not
    // reported, so the dialog's own controls can deal with it.
    if (!arrowShown) return false;
    if (IAnimationService* animations = EntryAnimations(); animations && arrowAnimation != -1)
        animations->UpdateAnimation(arrowAnimation, dt);
    return GetGuiHost().LeftButtonReleased();
}

void CNotepadEntryDialog::FlyIntoNotepadButton() {
    closeEffect = EffectFly;
    if (CBaseGui* button = FindGuiObject("NotepadBtn")) {
        // The bounds hold the width and height in their right and bottom.
        const int halfWidth = button->bounds.right / 2;
        const int halfHeight = button->bounds.bottom / 2;
        // A button at x 700 with width 65 gives 732, as the integer half is 32. Without the
        // button, flightPoint keeps its former value.
        flightPoint = {button->position.x + static_cast<float>(halfWidth), button->position.y + static_cast<float>(halfHeight)};
    }
    Close(1);
}

void CNotepadEntryDialog::Close(int) { CXDialog::Close(1); }

void CNotepadEntryDialog::Render() {
    CXDialog::Render();
    blender.Render();
    if (!arrowShown) return;
    IGuiHost& host = GetGuiHost();
    host.SetGameCursor(-1, 0, false);
    engVector mouse;
    host.GetMousePos(&mouse.x, &mouse.y);
    if (IAnimationService* animations = EntryAnimations(); animations && arrowAnimation != -1)
        animations->RenderAnimation(arrowAnimation, mouse.x, mouse.y, kArrowTurn, 1, 255);
}
