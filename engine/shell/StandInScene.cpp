// The demo's stand-in scene; see StandInScene.h.
#include "engine/shell/StandInScene.h"

#include <cmath>

#include "engine/gfx/Sprite.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "engine/shell/AppGlobals.h"
#include "engine/shell/Application.h"
#include "engine/system/Engine.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"

namespace {
constexpr const char* kBackground = "Data/Textures/demo_background.png";
constexpr int kKeyLeftButton = 1;
}  // namespace

StandInScene::StandInScene() = default;

// Release is guarded by created_, so destroying a scene that was already released, or never made,
// does nothing more.
StandInScene::~StandInScene() { ReleaseScene(); }

bool StandInScene::RequestMainMenuScene() {
    if (!g_Engine) return false;
    HTEXTURE texture = g_Engine->Texture_Load(kBackground);
    // A picture that fails to load does not stop the scene: background_ stays empty, the
    // background layer draws nothing, and the music and interface still start.
    if (texture) {
        const float w = static_cast<float>(g_Engine->Texture_GetWidth(texture, true));
        const float h = static_cast<float>(g_Engine->Texture_GetHeight(texture, true));
        background_ = std::make_unique<Sprite>(texture, 0.0f, 0.0f, w, h);
    }
    GetSoundManager().PlayBackMusic("theme_mus", 0, true, true, false);
    // Both registrations hand out this object's raw address. ReleaseScene takes them back, so the
    // object must not go away without it.
    SetFrameLayers(this);
    SetGuiHost(this);
    GetGuiManager().LoadTweens(kGuiTweensFile);
    GetGuiManager().LoadInterface(1);
    // The lookup is tested because the loaded layer may lack this dialog; the scene is then still
    // made, without the fade.
    if (CBaseGui* frame = GetGuiManager().GetDialog(1, "menu_frame")) frame->FadeVisible(true, false);
    // Shown by the scene, the menu's title text types itself in.
    if (CBaseGui* title = GetGuiManager().GetDialog(1, "text_demo_title")) title->SetVisible(true);
    created_ = true;
    return true;
}

void StandInScene::UpdateScenes(float dt) {
    time_ += dt;
    if (g_Engine->Input_KeyDown(kKeyLeftButton)) GetSoundManager().Play("click", false, "");
}

void StandInScene::ReleaseScene() {
    // Makes a second release harmless, and leaves the shared interface layout alone when this
    // scene never loaded one.
    if (!created_) return;
    GetGuiManager().ResetLayout();
    // Withdraws only its own registrations: if another object has taken over as host or frame
    // layers in the meantime, clearing them would cut that one off.
    if (&GetGuiHost() == this) SetGuiHost(nullptr);
    if (GetFrameLayers() == this) SetFrameLayers(nullptr);
    // The texture handle is read from the sprite, so it has to be freed before the sprite is
    // dropped.
    if (background_ && g_Engine) g_Engine->Texture_Free(background_->GetTexture());
    background_.reset();
    created_ = false;
}

void StandInScene::RenderBackgroundLayer() {
    // The picture is stretched to the design size, whatever its own width and height are.
    if (background_) background_->RenderStretch(0, 0, g_fDesignWidth, g_fDesignHeight);
}

void StandInScene::RenderSceneLayer() {
    // Without a resource manager or this font the layer draws no text instead of failing.
    Font* font = g_pResourceManager ? g_pResourceManager->GetFont("fnt_main") : nullptr;
    if (!font) return;
    // The greeting sways gently so the frame loop and the timers show.
    const float sway = 6.0f * std::sin(time_ * 2.0f);
    font->SetColor(0xFFFFFFFF);
    // The sine moves the line between y = 114 and y = 126, one full swing taking about 3.14
    // seconds because time_ is doubled inside it.
    font->Render(g_fDesignWidth / 2, 120 + sway, FONT_ALIGN_CENTER, GetLocalization().GetText("DemoWelcome"));
    font->SetColor(0xFFFFE8A0);
    font->Render(g_fDesignWidth / 2, 180, FONT_ALIGN_CENTER, GetLocalization().GetText("DemoHint"));
}

void StandInScene::FocusTopmostDialog() { GetGuiManager().FocusTopmostDialog(); }

void StandInScene::GuiOnChar(int character) { GetGuiManager().OnChar(character); }

void StandInScene::GuiOnKeyDown(int key) { GetGuiManager().OnKeyDown(key); }

void StandInScene::UpdateGui(float dt) { GetGuiManager().Update(dt); }

void StandInScene::RenderGui() { GetGuiManager().Render(); }

void StandInScene::RenderGuiLayerPass(int pass, int flag) { GetGuiManager().RenderDialogs(pass); }

void StandInScene::GetMousePos(float* x, float* y) { GetGameMousePos(x, y); }

bool StandInScene::CheatMode() { return g_bCheatMode; }

Font* StandInScene::GetResourceFont(const std::string& fontName) {
    // An empty name answers null without asking the resource manager, so callers must be ready for
    // null.
    return g_pResourceManager && !fontName.empty() ? g_pResourceManager->GetFont(fontName.c_str()) : nullptr;
}

void StandInScene::GrabScreen() {
    // An empty capture path means no picture is taken.
    const std::string path = ProfileCapturePath();
    if (!path.empty() && g_Engine) g_Engine->System_GrabScreen(ToWide(path).c_str());
}
