// The demo's stand-in for the main-menu scene until the scene subsystem exists: it makes the start
// routine's scene request succeed, draws the background picture and the greeting in the background
// and scene layers of the frame render, starts the back music and clicks on mouse presses. Like the
// main-menu scene it reads the tween pools and layer 1 when made, forwards the interface's frame,
// keyboard and drawing to the GUI manager, and resets the layout when released.
#pragma once
#include <memory>

#include "core/Stage.h"
#include "engine/shell/ProfileAppServices.h"
#include "gui/GuiHost.h"

class DemoOptionsListener;
class Sprite;

class StandInScene : public ProfileAppServices, public IFrameLayers, public IGuiHost {
public:
    StandInScene();
    ~StandInScene() override;

    // AppServices
    bool RequestMainMenuScene() override;
    void UpdateScenes(float dt) override;
    void ReleaseScene() override;
    void FocusTopmostDialog() override;
    void GuiOnChar(int character) override;
    void GuiOnKeyDown(int key) override;
    void UpdateGui(float dt) override;

    // IFrameLayers
    void RenderBackgroundLayer() override;
    void RenderSceneLayer() override;
    void RenderGui() override;
    void RenderGuiLayerPass(int pass, int flag) override;
    bool ReplayMode() override { return ProfileReplayMode(); }
    void GrabScreen() override;

    // IGuiHost
    void GetMousePos(float* x, float* y) override;
    bool CheatMode() override;
    Font* GetResourceFont(const std::string& fontName) override;
    // The game cursor a hovered button asks for; the frame resets it to 0 (AppServices).
    void SetGameCursor(int index, float angle, bool withAngle) override;
    void SetGameCursor(int kind) override { cursorKind_ = kind; }
    int GameCursorKind() override { return cursorKind_; }
    float GameCursorAngle() override { return cursorAngle_; }

private:
    bool created_ = false;
    std::unique_ptr<Sprite> background_;
    float time_ = 0;  // seconds since the scene was made
    int cursorKind_ = 0;
    float cursorAngle_ = 0;
    std::unique_ptr<DemoOptionsListener> forms_;  // the menu's form controls at work
};
