// The program's answers to location play.
#include "app/ShellPlayHost.h"

#include "dialogs/GetObjectDialog.h"
#include "dialogs/TitleGame.h"
#include "engine/resources/ResourceManager.h"
#include "app/AppGlobals.h"
#include "app/ShellSteps.h"
#include "flow/SceneManager.h"
#include "flow/SceneScroll.h"
#include "scenes/HidingObjectsScene.h"

Sprite* ShellPlayHost::CommonSprite(const std::string& name) {
    return g_pResourceManager && !name.empty() ? g_pResourceManager->GetSprite(name.c_str()) : nullptr;
}

Sprite* ShellPlayHost::GlobalSprite(const std::string& name) { return CommonSprite(name); }

RenderTargetEntry* ShellPlayHost::FindRenderTarget(const std::string& name) { return shell::FindTarget(name.c_str()); }

RenderTargetEntry* ShellPlayHost::CreateRenderTarget(const std::string& name, int width, int height) {
    return shell::MakeTarget(name.c_str(), width, height);
}

void ShellPlayHost::ReleaseRenderTarget(RenderTargetEntry* target) { shell::RemoveTarget(target); }

CHidingObjectsScene* ShellPlayHost::LocationScene() {
    return dynamic_cast<CHidingObjectsScene*>(GetSceneManager().GetCurrentScene());
}

bool ShellPlayHost::LocationSceneCurrent() { return LocationScene() != nullptr; }

// A zoom may start only while the scene is not already zooming in.
bool ShellPlayHost::LocationZoomAllowed() {
    CHidingObjectsScene* scene = LocationScene();
    return scene && scene->IsNotZooming();
}

void ShellPlayHost::SetLocationZoomPoint(float x, float y) {
    if (CHidingObjectsScene* scene = LocationScene()) scene->SetZoomCentre(engVector{x, y});
}

void ShellPlayHost::SetLocationZoomMode(int mode) {
    if (CHidingObjectsScene* scene = LocationScene()) scene->SetZoomMode(mode);
}

int ShellPlayHost::LocationZoomMode() {
    CHidingObjectsScene* scene = LocationScene();
    return scene ? scene->ZoomMode() : 0;
}

bool ShellPlayHost::LoadingThreadRunning() {
    CHidingObjectsScene* scene = LocationScene();
    return scene && scene->LoadingLoopRunning();
}

void ShellPlayHost::SetSceneScroll(float x, float y) { GetSceneScroll().offset = engVector{x, y}; }

bool ShellPlayHost::AppActive() { return g_bWindowFocused; }

bool ShellPlayHost::FastHint() { return g_bFastHint; }

void ShellPlayHost::AttachDialogEmitter(CBaseGui* dialog, int emitter, float scale) {
    AttachGetObjectEmitter(dialog, emitter, scale);
}

bool ShellPlayHost::ShowTitleGameDialog(const std::string& title, const std::string& declaration) {
    return ::ShowTitleGameDialog(title, declaration);
}

void InstallShellPlayHost() {
    static ShellPlayHost host;
    SetPlayHost(&host);
}
