// The root of the display tree (Stage) with the frame render that draws the scene layers and the
// interface passes in a fixed order, and BaseStage, the local root of a scene's own tree.
#pragma once
#include "core/BaseObject.h"

// What the frame render draws besides the tree: scene layers, interface passes, popups and the
// screen capture. The scene, interface and player layers fill it in at start-up.
class IFrameLayers {
public:
    virtual ~IFrameLayers() = default;
    virtual void RenderBackgroundLayer() = 0;
    virtual void RenderSceneLayer() = 0;
    virtual void RenderHintDialog() = 0;  // "hint_obj_dialog" when it exists and is shown
    virtual void RenderGameLayer() = 0;
    virtual void RenderGui() = 0;
    virtual void RenderFrontLayer() = 0;
    virtual void RenderGuiLayerPass(int pass, int flag) = 0;
    virtual void RenderOverlayLayer() = 0;
    virtual void RenderPopups() = 0;
    virtual void RenderFadeLayer() = 0;
    // True when the level blur is not drawn this frame (location play state 3, or 1 in the location scene).
    virtual bool SuppressLevelBlur() = 0;
    virtual float BlackAlphaParam() = 0;  // the game parameter "black_alpha"
    virtual void ClearBlurHoldFlags() = 0;
    virtual bool ReplayMode() = 0;  // the current profile's replay mode: no capture
    // Writes the frame into the current profile's "screen" picture.
    virtual void GrabScreen() = 0;
};
void SetFrameLayers(IFrameLayers* layers);
IFrameLayers* GetFrameLayers();

// The level-blur strength, 0-255, drawn over a location behind dialogs.
float& LevelBlur();
// The application flag that is clear while a location loads.
bool& GameRunning();
// Set when a game starts playing and cleared by the next frame render: the conversation dialog
// draws nothing meanwhile, and movies other than the top video run and draw beside it.
bool& GameStartHold();
// The request for a picture of the current screen (set by game code and the render callback),
// cleared by the frame render that takes it.
bool& ScreenCaptureRequested();

class Stage : public BaseObject {
public:
    Stage() { isRoot = true; }
    void Update(float dt) override { BaseObject::Update(dt); }
    void RenderWithMaterial(const CRenderContext* ctx) override { BaseObject::RenderWithMaterial(ctx); }
    // Draws one frame; false when a screen capture ended the frame early.
    bool RenderFrame(bool hintReady, bool blackScreen);

    bool isRoot = true;
    IMaterial* appMaterial = nullptr;  // the application material of the root context

private:
    void RenderOwnTree();
    void StepLevelBlur(IFrameLayers* layers, bool hintReady, bool blackScreen);
};

class BaseStage : public BaseObject {
public:
    void Update(float dt) override { BaseObject::Update(dt); }
};
