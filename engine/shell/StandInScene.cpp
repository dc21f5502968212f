// The demo's stand-in scene; see StandInScene.h.
#include "engine/shell/StandInScene.h"

#include <cmath>

#include "engine/gfx/Sprite.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Localization.h"
#include "engine/shell/AppGlobals.h"
#include "engine/shell/DemoOptionsListener.h"
#include "engine/shell/Application.h"
#include "engine/system/Engine.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"

namespace {
constexpr const char* kBackground = "Data/Textures/demo_background.png";
constexpr int kKeyLeftButton = 1;
}  // namespace

StandInScene::StandInScene() = default;

StandInScene::~StandInScene() = default;

bool StandInScene::Create(const char* script) {
    if (!g_Engine || !CBaseScene::Create(script)) return false;
    HTEXTURE texture = g_Engine->Texture_Load(kBackground);
    if (texture) {
        const float w = static_cast<float>(g_Engine->Texture_GetWidth(texture, true));
        const float h = static_cast<float>(g_Engine->Texture_GetHeight(texture, true));
        background_ = std::make_unique<Sprite>(texture, 0.0f, 0.0f, w, h);
    }
    GetSoundManager().PlayBackMusic("theme_mus", 0, true, true, false);
    GetGuiManager().LoadTweens(kGuiTweensFile);
    GetGuiManager().LoadInterface(1);
    forms_ = std::make_unique<DemoOptionsListener>();
    if (CBaseGui* frame = GetGuiManager().GetDialog(1, "menu_frame")) frame->FadeVisible(true, false);
    // Shown by the scene, the menu's title text types itself in.
    if (CBaseGui* title = GetGuiManager().GetDialog(1, "text_demo_title")) title->SetVisible(true);
    return true;
}

void StandInScene::Update(float dt) {
    CBaseScene::Update(dt);
    time_ += dt;
    if (g_Engine->Input_KeyDown(kKeyLeftButton)) GetSoundManager().Play("click", false, "");
}

void StandInScene::Release() {
    forms_.reset();
    CBaseScene::Release();
    if (background_ && g_Engine) g_Engine->Texture_Free(background_->GetTexture());
    background_.reset();
}

void StandInScene::RenderBackgroundLayer() {
    if (background_) background_->RenderStretch(0, 0, g_fDesignWidth, g_fDesignHeight);
    CBaseScene::RenderBackgroundLayer();
}

void StandInScene::RenderSceneLayer() {
    CBaseScene::RenderSceneLayer();
    Font* font = g_pResourceManager ? g_pResourceManager->GetFont("fnt_main") : nullptr;
    if (!font) return;
    // The greeting sways gently so the frame loop and the timers show.
    const float sway = 6.0f * std::sin(time_ * 2.0f);
    font->SetColor(0xFFFFFFFF);
    font->Render(g_fDesignWidth / 2, 120 + sway, FONT_ALIGN_CENTER, GetLocalization().GetText("DemoWelcome"));
    font->SetColor(0xFFFFE8A0);
    font->Render(g_fDesignWidth / 2, 180, FONT_ALIGN_CENTER, GetLocalization().GetText("DemoHint"));
}
