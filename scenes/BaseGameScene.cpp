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

// Runs the world editor as a scene around one GameScenePanel. Create loads the interface,
// background and world, then wires the buttons and starts the panel; Update passes time to the
// panel. RenderSceneLayer draws the world's outline, the panel and a shade that follows the
// panel's transition. Release undoes this and resets the global score and world group choice.
constexpr int kEditorLayer = 0;
constexpr int kEditorClick = 1;
constexpr int kEditorPointerEntered = 5;
constexpr int kEditorMainMenuKind = 1;

// Null if the GUI manager is gone or the control is absent; EditorListen then registers nothing.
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
        // The cursor is taken off the screen before it is destroyed, so the platform is not left
        // showing a freed one.
        platform_.Show(nullptr);
        if (cursor_) platform_.Destroy(cursor_);
    }

private:
    // Must stay declared before cursor_: members are built in this order, and cursor_ is created
    // through platform_.
    SdlCursorPlatform platform_;
    CursorHandle cursor_ = nullptr;
};

}  // namespace

// The base class goes first, as the resources_ used below have to exist. If it fails, nothing of
// the editor is set up.
bool CBaseGameScene::Create(const char* script) {
    if (!CBaseScene::Create(script)) return false;
    // Lives to the end of the function, so the busy cursor stays through the loading and goes on
    // return, after SetGameCursor has run.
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
    HTEXTURE texture = OptionalBackgroundTexture(resources_.get(), "GrayBG");
    background.SetTexture(texture, engine && texture ? float(engine->Texture_GetWidth(texture, true)) : 0,
                          engine && texture ? float(engine->Texture_GetHeight(texture, true)) : 0);
    // The panel gets a plain pointer while the scene keeps ownership, so the resources must
    // outlive the panel's use of them.
    panel_.SetResources(resources_.get());
    LoadWorldFile(kWorldFile);
    // The pause button is put out of use in the editor; a control that is a real CButton also gets
    // its state set.
    if (CBaseGui* pause = EditorControl("ButtonPause")) {
        pause->SetEnable(false);
        if (auto* button = dynamic_cast<CButton*>(pause)) button->SetButtonState(2);
    }
    GameScenePanel::ActivateAllEditorItems();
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
        // The manager is looked up at the click and not captured, and a missing dialog makes the
        // click do nothing.
        CGuiManager* gui = GuiManagerIfAlive();
        if (auto* dialog = gui ? dynamic_cast<CXDialog*>(gui->GetDialog(kEditorLayer, "setting_dialog")) : nullptr)
            dialog->Show();
    }, self);
}

// The panel's transition, end countdown and score count run on under a modal dialog (help,
// settings); the panel holds its arrows back itself. The editor overlay's key record has no reader
// in this scene, so no keys are read for it.
void CBaseGameScene::Update(float dt) { panel_.Update(dt); }

void CBaseGameScene::RenderWorldPolygon() {
    const WorldRecord& world = CurrentWorld();
    Engine* engine = GetCoreEngine();
    // At least two points are needed to draw a line.
    if (!world.draw_polygon || !engine || world.polygon.size() < 2) return;
    for (size_t i = 0; i < world.polygon.size(); ++i) {
        const engVector& a = world.polygon[i];
        // The modulo closes the outline: with 4 points, the last step joins point 3 to point 0.
        const engVector& b = world.polygon[(i + 1) % world.polygon.size()];
        engine->Gfx_RenderLine(a.x, a.y, b.x, b.y);
    }
}

void CBaseGameScene::RenderSceneLayer() {
    // During a transition the outline and the queued draws are left out, and the shade moves
    // towards kShadeTarget; afterwards it moves back to 0.
    const bool transition = panel_.State() == GameScenePanel::kTransition;
    if (!transition) {
        RenderWorldPolygon();
        g_BackdropState.Flush();  // the animation manager's queued draws
    }
    panel_.Render();
    const float target = transition ? kShadeTarget : 0.0f;
    Engine* engine = GetCoreEngine();
    const float dt = engine ? engine->Timer_GetDelta() : 0;
    // Stepped by elapsed time, so the fade does not depend on the frame rate. It runs even without
    // a shade sprite, which only stops the drawing.
    ApproachValueLinear(shadeAlpha_, target, kShadeSpeed, dt);
    if (!shade_) return;
    // Keeps the sprite's own colour and replaces its alpha: a shadeAlpha_ of 128 becomes 0x80 in
    // the top byte. The shade is drawn last and so covers the panel.
    const uint32_t colour = (shade_->GetColor(0) & 0x00FFFFFFu) | uint32_t(shadeAlpha_) << 24;
    RenderSprite(shade_, 0, 0, 0, 1, 1, &colour);
}

void CBaseGameScene::Release() {
    // The panel lets go first, because it works with the scene's resources through a plain
    // pointer.
    panel_.Release();
    CBaseScene::Release();
    GetPlayHost().ResetLevelScore();
    ResetWorldGroupChoice();
}
