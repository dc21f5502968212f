/*
 * Steps the fade as a state machine, one state per Update, while Render draws whatever alpha
 * currently holds. ApproachValue moves alpha, and its false result is what advances the state.
 * Each message that Update sends goes out one call after the fade reaches its end value, so a
 * frame rendered between the two calls already shows full black or none.
 */
#include "core/BlackBlender.h"

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/Motion.h"
#include "core/ScreenTransform.h"
#include "engine/system/Engine.h"

namespace {
bool& ResourcesPresent() {
    static bool present = true;
    return present;
}
}  // namespace

int& FrameBlackout() {
    static int value = 0;
    return value;
}

void CBlackBlender::SetResourcesPresent(bool present) { ResourcesPresent() = present; }

void CBlackBlender::Send(int id) { GetEventManager().SendMessage(1, id, reinterpret_cast<EventSender>(this)); }

void CBlackBlender::Start(bool startDark, bool silent, bool keepAlpha, const float* speedOverride) {
    speed = speedOverride ? *speedOverride : kDefaultSpeed;
    darkPending = false;
    // Alpha is left as it is here, so a fade begun halfway darkens on from its current value.
    if (!startDark) {
        state = Darkening;
        return;
    }
    if (!keepAlpha) alpha = 255;
    state = Brightening;
    if (!silent) Send(0);
}

void CBlackBlender::Update(float) {
    const float black = 255.0f, clear = 0.0f;
    switch (state) {
    case Darkening:
        if (!ApproachValue(alpha, black, speed)) {
            state = Brightening;
            darkPending = true;
        }
        return;
    case Brightening:
        if (darkPending) {
            Send(0);
            darkPending = false;
        }
        if (!ApproachValue(alpha, clear, speed)) state = Finished;
        return;
    case Finished:
        // Idle is stored before sending, so a Start called during the send keeps the state it
        // sets.
        state = Idle;
        Send(1);
        return;
    default:
        return;
    }
}

void CBlackBlender::Stop() {
    state = Idle;
    alpha = 0;
    darkPending = false;
}

bool CBlackBlender::ClearAlpha() {
    if (!ResourcesPresent()) return false;
    alpha = 0;
    return true;
}

void CBlackBlender::ApproachAlpha(float target, float speedValue) { ApproachValueFrame(alpha, target, speedValue); }

void CBlackBlender::Render() {
    int a = static_cast<int>(alpha);
    // Only raises the shared value, so several blenders in one frame leave the highest: 200
    // replaces 40, but 40 leaves 200.
    if (a >= FrameBlackout()) FrameBlackout() = a;
    if (alpha == 0.0f) return;
    const CScreenTransform& view = GetScreenTransform();
    float W = static_cast<float>(view.screenWidth);
    const engVector corners[4] = {{-512, 0}, {W + 512, 0}, {W + 512, 1024}, {-512, 1024}};
    Quad q;
    for (int i = 0; i < 4; ++i) {
        engVector p = view.ScreenToDesign(corners[i]);
        q.v[i].x = p.x;
        q.v[i].y = p.y;
        q.v[i].z = 0.5f;
        // Alpha fills the top byte and the colour bytes stay zero: 128 gives 0x80000000,
        // half-transparent black.
        q.v[i].col = static_cast<uint32_t>(a & 0xFF) << 24;
    }
    q.tex = nullptr;
    q.blend = BLEND_ALPHABLEND;
    RenderQuadScreen(q);
}
