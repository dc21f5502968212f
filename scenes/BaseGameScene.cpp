// The world editor scene; see BaseGameScene.h.
#include "scenes/BaseGameScene.h"

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/Motion.h"
#include "core/ScreenTransform.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/SoundManager.h"
#include "engine/platform/HwCursor.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "engine/system/InputEvent.h"
#include "flow/GameCursor.h"
#include "flow/PlayHost.h"
#include "flow/SceneManager.h"
#include "gui/BaseGui.h"
#include "gui/Button.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "scenes/ScreenBackground.h"
#include "scenes/WorldLevels.h"

namespace {

constexpr int kEditorLayer = 0;
constexpr int kEditorClick = 1;
constexpr int kEditorPointerEntered = 5;
constexpr int kEditorMainMenuKind = 1;

CBaseGui* EditorControl(const char* name) {
    CGuiManager* gui = GuiManagerIfAlive();
    return gui ? gui->FindControl(kEditorLayer, name) : nullptr;
}

void EditorListen(const char* control, int code, HubCallback callback, uintptr_t data) {
    if (CBaseGui* button = EditorControl(control))
        GetEventManager().AddListener(0, code, reinterpret_cast<EventSender>(button), data, callback, true);
}

// The system's busy cursor while the editor loads; hidden once the software cursor takes over.
class EditorBusyCursor {
public:
    EditorBusyCursor() : cursor_(platform_.CreateSystem(SystemCursorKind::Wait)) { platform_.Show(cursor_); }
    ~EditorBusyCursor() {
        platform_.Show(nullptr);
        if (cursor_) platform_.Destroy(cursor_);
    }

private:
    SdlCursorPlatform platform_;
    CursorHandle cursor_ = nullptr;
};

}  // namespace

bool CBaseGameScene::Create(const char* script) {
    if (!CBaseScene::Create(script)) return false;
    EditorBusyCursor busy;
    Engine* engine = GetCoreEngine();
    // The editor's levels are laid out for the window: the view takes its size.
    if (engine)
        GetScreenTransform().Init(engine->System_GetStateInt(StateScreenWidth),
                                  engine->System_GetStateInt(StateScreenHeight));
    CGuiManager& gui = GetGuiManager();
    gui.LoadInterface(kEditorLayer);
    CPolySprite& background = ScreenBackground();
    background.Setup(resources_->GetSprite("spt_back_default"), 0, 0, nullptr);
    HTEXTURE texture = resources_->GetTexture("GrayBG");
    background.SetTexture(texture, engine && texture ? float(engine->Texture_GetWidth(texture, true)) : 0,
                          engine && texture ? float(engine->Texture_GetHeight(texture, true)) : 0);
    panel_.SetResources(resources_.get());
    LoadWorldFile(kWorldFile);
    if (CBaseGui* pause = EditorControl("ButtonPause")) {
        pause->SetEnable(false);
        if (auto* button = dynamic_cast<CButton*>(pause)) button->SetButtonState(2);
    }
    GetPlayHost().EditorActivateAllItems();
    WireMenuButtons();
    panel_.WireButtons();
    panel_.Init();
    shade_ = GetPlayHost().GlobalSprite("spt_brown");
    SetGameCursor(0);
    return true;
}

void CBaseGameScene::WireMenuButtons() {
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    EditorListen("ButtonMenu", kEditorClick, [](EventSender, uintptr_t) {
        GetSceneManager().RequestScene(kEditorMainMenuKind, false);
        GetSoundManager().Play("menu_btn_press", false, "");
    }, self);
    EditorListen("ButtonMenu", kEditorPointerEntered,
                 [](EventSender, uintptr_t) { GetSoundManager().Play("menu_btn_rollover", false, ""); }, self);
    EditorListen("ButtonSettings", kEditorClick, [](EventSender, uintptr_t) {
        CGuiManager* gui = GuiManagerIfAlive();
        if (auto* dialog = gui ? dynamic_cast<CXDialog*>(gui->GetDialog(kEditorLayer, "setting_dialog")) : nullptr)
            dialog->Show();
    }, self);
}

// The game folder is always read as plain files, so the overlay's editing keys are always read.
void CBaseGameScene::ReadEditorKeys() {
    Engine* engine = GetCoreEngine();
    if (!engine) {
        GetPlayHost().EditorSetKeys(nullptr);
        return;
    }
    PlayHost::EditorKeys keys;
    keys.leftButton = engine->Input_GetKeyState(KEY_LBUTTON);
    keys.rightButton = engine->Input_GetKeyState(KEY_RBUTTON);
    keys.shift = engine->Input_GetKeyState(KEY_SHIFT);
    keys.ctrl = engine->Input_GetKeyState(KEY_CTRL);
    keys.keyP = engine->Input_GetKeyState('P');
    keys.keyO = engine->Input_GetKeyState('O');
    keys.wheel = engine->Input_GetMouseWheel();
    keys.key1 = engine->Input_GetKeyState('1');
    keys.key2 = engine->Input_GetKeyState('2');
    keys.keyD = engine->Input_GetKeyState('D');
    keys.keyC = engine->Input_GetKeyState('C');
    GetPlayHost().EditorSetKeys(&keys);
}

// A modal dialog (help, settings) holds back only the editing keys: the panel's transition, end
// countdown and score count run on under it, and the panel holds its arrows back itself.
void CBaseGameScene::Update(float dt) {
    CGuiManager* gui = GuiManagerIfAlive();
    if (!gui || !gui->IsModalDialogOpen()) ReadEditorKeys();
    panel_.Update(dt);
}

void CBaseGameScene::RenderWorldPolygon() {
    const WorldRecord& world = CurrentWorld();
    Engine* engine = GetCoreEngine();
    if (!world.draw_polygon || !engine || world.polygon.size() < 2) return;
    for (size_t i = 0; i < world.polygon.size(); ++i) {
        const engVector& a = world.polygon[i];
        const engVector& b = world.polygon[(i + 1) % world.polygon.size()];
        engine->Gfx_RenderLine(a.x, a.y, b.x, b.y);
    }
}

void CBaseGameScene::RenderSceneLayer() {
    const bool transition = panel_.State() == GameScenePanel::kTransition;
    if (!transition) RenderWorldPolygon();
    panel_.Render();
    const float target = transition ? kShadeTarget : 0.0f;
    Engine* engine = GetCoreEngine();
    const float dt = engine ? engine->Timer_GetDelta() : 0;
    ApproachValueLinear(shadeAlpha_, target, kShadeSpeed, dt);
    if (!shade_) return;
    const uint32_t colour = (shade_->GetColor(0) & 0x00FFFFFFu) | uint32_t(shadeAlpha_) << 24;
    RenderSprite(shade_, 0, 0, 0, 1, 1, &colour);
}

void CBaseGameScene::Release() {
    panel_.Release();
    CBaseScene::Release();
    GetPlayHost().ResetLevelScore();
    ResetWorldGroupChoice();
}
