// The earthquake of an object state: the scene scroll shakes on two axes around the scroll it had
// when the quake began, the shake dies down, and the running main game zooms in slightly while it
// lasts and back to 100 % after it.
#include "core/CoreEngine.h"
#include "core/Motion.h"
#include "engine/system/Engine.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/SceneScroll.h"
#include "game/BaseGame.h"

namespace {
constexpr float kQuakeZoomSpeed = 25.5f;   // percent per second
constexpr float kQuakeZoomNormal = 100.0f;
constexpr float kQuakeZoomShaking = 101.0f;
constexpr float kQuakeDecay = 0.7f;        // amplitude per second
constexpr float kQuakeMinimumFactor = 0.2f;
constexpr float kQuakeSpread = 2.7f;
constexpr float kQuakeSpeedX = 85.0f;
constexpr float kQuakeSpeedY = 87.0f;

float QuakeRandom(float from, float to) {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Float(from, to) : (from + to) / 2;
}

// Moves the main game's zoom (in percent) toward a target; true while it is still moving.
bool QuakeZoomToward(float percent, float dt) {
    if (!g_pMainGame) return false;
    float zoom = g_pMainGame->scale * 100.0f;
    const bool moving = ApproachValue(zoom, percent, kQuakeZoomSpeed, &dt);
    g_pMainGame->scale = zoom / 100.0f;
    return moving;
}

// One axis of the shake: a new target on its side when it rests, else a step toward the target.
void QuakeStepAxis(float& offset, float& target, bool& moving, bool& positiveNext, float amplitude, float speed,
                   float dt) {
    if (!moving) {
        if (positiveNext) {
            target = QuakeRandom(amplitude - kQuakeSpread, amplitude + kQuakeSpread);
            if (target <= 0) target = amplitude;
        } else {
            target = -QuakeRandom(amplitude + kQuakeSpread, amplitude - kQuakeSpread);
            if (target >= 0) target = -amplitude;
        }
        moving = amplitude > 0;
        return;
    }
    if (ApproachValue(offset, target, speed, &dt)) return;
    moving = false;
    positiveNext = !positiveNext;
}
}  // namespace

void CGameControlCenter::StartEarthquake(float amplitude) {
    EarthquakeState& quake = m_Earthquake;
    if (quake.running) return;
    const SceneScrollState& scroll = GetSceneScroll();
    quake.savedScrollX = scroll.offset.x;
    quake.savedScrollY = scroll.offset.y;
    quake.amplitude = amplitude;
    quake.movingX = quake.movingY = false;
    quake.running = true;
}

void CGameControlCenter::UpdateEarthquake(float dt) {
    EarthquakeState& quake = m_Earthquake;
    // The zoom goes back to 100 % after a quake.
    if (quake.zoomBack) quake.zoomBack = QuakeZoomToward(kQuakeZoomNormal, dt);
    // Nothing more without a running quake.
    if (!quake.running) return;
    // The shake dies down; it ends once it is still.
    const bool decaying = ApproachValue(quake.amplitude, 0.0f, kQuakeDecay, &dt);
    SceneScrollState& scroll = GetSceneScroll();
    if (!decaying && quake.amplitude == 0 && !quake.movingX && !quake.movingY) {
        quake.running = false;
        scroll.offset = engVector{quake.savedScrollX, quake.savedScrollY};
        quake.offsetX = quake.offsetY = 0;
        quake.zoomBack = true;
        return;
    }
    // Even a weak quake moves its axes at the minimum factor.
    const float factor = quake.amplitude > kQuakeMinimumFactor ? quake.amplitude : kQuakeMinimumFactor;
    QuakeStepAxis(quake.offsetX, quake.targetX, quake.movingX, quake.sideX, quake.amplitude, factor * kQuakeSpeedX, dt);
    QuakeStepAxis(quake.offsetY, quake.targetY, quake.movingY, quake.sideY, quake.amplitude, factor * kQuakeSpeedY, dt);
    // The scene is moved by the shake and zoomed in for it.
    scroll.offset = engVector{quake.savedScrollX + quake.offsetX, quake.savedScrollY + quake.offsetY};
    QuakeZoomToward(kQuakeZoomShaking, dt);
}
