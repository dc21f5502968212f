/*
 * Draws one frame by calling the installed IFrameLayers in a fixed order and then the stage's own
 * display tree last. The layers pointer, the blur level and the flags are function-local statics
 * handed out by reference, so every caller reads and writes the same values. SetFrameLayers has to
 * run before a root stage draws more than its own tree. RenderFrame reads the flags between the
 * layer calls, so a layer that changes one affects the rest of the same frame.
 */
#include "core/Stage.h"

#include "core/CoreEngine.h"
#include "core/Motion.h"
#include "engine/system/Engine.h"

namespace {
IFrameLayers*& Layers() {
    static IFrameLayers* layers = nullptr;
    return layers;
}
}  // namespace

void SetFrameLayers(IFrameLayers* layers) { Layers() = layers; }
IFrameLayers* GetFrameLayers() { return Layers(); }

float& LevelBlur() {
    static float blur = 0;
    return blur;
}

bool& GameRunning() {
    static bool running = true;
    return running;
}

bool& GameStartHold() {
    static bool hold = false;
    return hold;
}

bool& ScreenCaptureRequested() {
    static bool requested = false;
    return requested;
}

void Stage::RenderOwnTree() {
    CRenderContext root;
    root.material = appMaterial;
    RenderWithMaterial(&root);
}

// Picks a target and speed for this frame: 255 at 50 with both flags set, BlackAlphaParam at 500
// with hintReady alone, otherwise 0 at 500. While the layers suppress the blur, the level keeps
// its old value.
void Stage::StepLevelBlur(IFrameLayers* layers, bool hintReady, bool blackScreen) {
    if (layers->SuppressLevelBlur()) return;
    Engine* engine = GetCoreEngine();
    float dt = engine ? engine->Timer_GetDelta(1) : 0.0f;  // timer 1 runs on while the game is paused
    float target = 0, speed = 500;
    if (hintReady && blackScreen) {
        target = 255;
        speed = 50;
    } else if (hintReady) {
        target = layers->BlackAlphaParam();
    }
    ApproachValue(LevelBlur(), target, speed, &dt);
    if (LevelBlur() == 0.0f) layers->ClearBlurHoldFlags();
}

bool Stage::RenderFrame(bool hintReady, bool blackScreen) {
    // The game-start flag lasts until the frame that shows the started game has been drawn.
    struct StartHoldEnd {
        // Clearing in a destructor covers all three returns; a stage that is not the root leaves
        // the flag set.
        bool root;
        ~StartHoldEnd() {
            if (root) GameStartHold() = false;
        }
    } startHoldEnd{isRoot};
    IFrameLayers* layers = Layers();
    // A stage that is not the root, or a root before the program installed its layers, draws only
    // its own tree.
    if (!isRoot || !layers) {
        RenderOwnTree();
        return true;
    }
    layers->RenderBackgroundLayer();
    layers->RenderSceneLayer();
    layers->RenderHintDialog();
    StepLevelBlur(layers, hintReady, blackScreen);
    layers->RenderGameLayer();
    if (GameRunning()) layers->RenderGui();
    layers->RenderFrontLayer();
    if (GameRunning()) layers->RenderGuiLayerPass(0, 0);
    layers->RenderOverlayLayer();
    if (ScreenCaptureRequested() && !layers->ReplayMode()) {
        // Cleared before the grab so the next frame does not capture again. In replay mode the
        // request stays pending.
        ScreenCaptureRequested() = false;
        layers->GrabScreen();
        return false;
    }
    layers->RenderPopups();
    layers->RenderFadeLayer();
    if (GameRunning()) layers->RenderGuiLayerPass(1, 0);
    RenderOwnTree();
    return true;
}
