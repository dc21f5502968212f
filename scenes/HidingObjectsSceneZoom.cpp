// The location scene's zoom: modes, the per-frame step and the engine transforms around the
// drawing of the location; see HidingObjectsScene.h.
#include "core/CoreEngine.h"
#include "core/Motion.h"
#include "data/GameParamsGlobal.h"
#include "engine/system/Engine.h"
#include "flow/SceneManager.h"
#include "scenes/HidingObjectsScene.h"
#include "scenes/LocationSceneHost.h"

// Moves the location's zoom scale frame by frame and gives the engine a transform that keeps the
// zoom centre in place. StepZoom changes zoomScale_ and ends a move through SetZoomMode, which
// sets the exact end scale. ApplyZoomTransform sets the zoomed transform and ResetZoomTransform
// the plain one; zoomMode_ must not become kZoomNone between them, or the reset is skipped.
void CHidingObjectsScene::SetZoomMode(int mode) {
    // A reached zoom stays while the control centre holds its zoom target.
    if (zoomMode_ == kZoomedIn && controlCentre_.m_nZoomObject != -1) return;
    zoomMode_ = mode;
    // The two moving modes leave zoomScale_ alone, so a zoom reversed halfway goes on from the
    // scale it had reached.
    if (mode == kZoomNone) zoomScale_ = 1.0f;
    if (mode == kZoomedIn) zoomScale_ = GameParams().scene_max_scale;
}

void CHidingObjectsScene::StepZoom() {
    if (zoomMode_ != kZoomingIn && zoomMode_ != kZoomingOut) return;
    const TGameParams& params = GameParams();
    float value = zoomScale_ * 100.0f;
    // The step works in percent: a scene_max_scale of 1.5 gives the target 150, and zooming out
    // ends at 100.
    const float target = zoomMode_ == kZoomingIn ? params.scene_max_scale * 100.0f : 100.0f;
    if (!ApproachValueFrame(value, target, params.scene_speed_scale)) {
        SetZoomMode(zoomMode_ == kZoomingIn ? kZoomedIn : kZoomNone);
        return;
    }
    zoomScale_ = value / 100.0f;
}

void CHidingObjectsScene::ApplyZoomTransform() {
    Engine* engine = GetCoreEngine();
    if (zoomMode_ == kZoomNone || !engine) return;
    const LocationZoomFrame frame = GetLocationSceneHost().ZoomFrame();
    const float cx = zoomCentre_.x, cy = zoomCentre_.y, s = zoomScale_;
    // The shift carries the centre to its unzoomed window position whatever s is: with r = 0.5 and
    // cx = 100 it is 50 - 100 = -50, which takes 100 to 50.
    if (frame.windowed)
        engine->Gfx_SetTransform(cx, cy, frame.r * cx - cx, frame.r * cy - cy, 0, frame.r * s, frame.r * s);
    else
        engine->Gfx_SetTransform(cx, cy, frame.kx * cx - cx + frame.ox, frame.ky * cy - cy + frame.oy, 0,
                                 frame.kx * s, frame.ky * s);
}

CHidingObjectsScene* CHidingObjectsScene::DrawingZoomed() {
    auto* scene = dynamic_cast<CHidingObjectsScene*>(GetSceneManager().GetCurrentScene());
    return scene && scene->ZoomedRender() ? scene : nullptr;
}

void CHidingObjectsScene::ResetZoomTransform() {
    Engine* engine = GetCoreEngine();
    if (zoomMode_ == kZoomNone || !engine) return;
    const LocationZoomFrame frame = GetLocationSceneHost().ZoomFrame();
    if (frame.windowed)
        engine->Gfx_SetTransform(0, 0, 0, 0, 0, frame.r, frame.r);
    else
        engine->Gfx_SetTransform(0, 0, frame.ox, frame.oy, 0, frame.kx, frame.ky);
}
