#include "game/SceneScroller.h"

#include <algorithm>
#include <cmath>

#include "core/SpriteHitTest.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/FlowGlobals.h"
#include "flow/LocationLookups.h"
#include "flow/SceneScroll.h"
#include "game/FindObject.h"
#include "gui/GuiHost.h"

namespace {

// The part of the scene in view, in the design coordinates of the pointer and the offset (the game
// parameters' window size is the fitted window's, in window pixels).
engVector ScrollerViewSize() {
    engVector size{1024, 768};
    GetGuiHost().GetDesignSize(&size.x, &size.y);
    return size;
}

constexpr float kInertiaSpeed = 10.0f;
constexpr float kDirectionDecay = 10.0f / 1000.0f;
constexpr float kSpeedDecay = 10000000.0f / 1000.0f;
constexpr float kScrollToNear = 350.0f;
constexpr float kScrollToApproach = 7500.0f;
constexpr float kScrollBaseSpeed = 1000.0f;
constexpr float kSnapStep = 2.0f;

bool ScrollerZoneHit(Sprite* zone, const engVector& pointer, const engVector& at) {
    if (!zone) return false;
    return TestSpritePixelHitInRect(zone, {pointer.x - at.x + zone->texX, pointer.y - at.y + zone->texY}, 0, 0, false,
                                    0, 0);
}

// The offset clamped to the scene: x in [0, scene width - view width], y in
// [-(scene height - view height), 0].
engVector ScrollerInsideScene(const engVector& offset) {
    const engVector view = ScrollerViewSize();
    const float maxX = std::max(0.0f, SceneSize().x - view.x);
    const float maxY = std::max(0.0f, SceneSize().y - view.y);
    return {std::clamp(offset.x, 0.0f, maxX), std::clamp(offset.y, -maxY, 0.0f)};
}

float ScrollerToward(float value, float target, float amount) {
    if (value < target) return std::min(target, value + amount);
    return std::max(target, value - amount);
}

engVector ScrollerNormalisedTwice(const engVector& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length <= 0) return {};
    return {2 * v.x / length, 2 * v.y / length};
}

}  // namespace

SceneScroller& GetSceneScroller() {
    static SceneScroller scroller;
    return scroller;
}

engVector& SceneSize() {
    static engVector size;
    return size;
}

engVector SceneScroller::ComputeScrollStep(const SceneScrollInput& input) {
    const TGameParams& params = GameParams();
    const TEdgeFieldMask& mask = params.edge_field_mask;
    const engVector p = input.pointer;
    const engVector view = ScrollerViewSize();
    const float screenW = view.x;
    const float screenH = view.y;
    const float coeff = mask.camera_coeff;
    engVector result;
    bool direct = false;
    if (!mask.use) {
        if (p.x <= edgeMargin) result.x = -step;
        if (p.x >= screenW - edgeMargin) result.x = step;
        if (p.y <= edgeMargin) result.y = step;
        if (p.y >= screenH - edgeMargin) result.y = -step;
        direct = result.x != 0 || result.y != 0;
    } else if (input.leftHeld && !input.modalOpen) {
        bool hit = false;
        if (ScrollerZoneHit(zones[0], p, mask.pos_left)) result.x -= step * coeff, hit = true;
        else if (ScrollerZoneHit(zones[2], p, mask.pos_right)) result.x += step * coeff, hit = true;
        if (ScrollerZoneHit(zones[1], p, mask.pos_top)) result.y += step * coeff, hit = true;
        else if (ScrollerZoneHit(zones[3], p, mask.pos_bottom)) result.y -= step * coeff, hit = true;
        if (hit) {
            lastPointer = {p.x - result.x, p.y - result.y};
            direct = true;
        }
    }
    if (mask.use_right_button && input.rightHeld && !input.modalOpen) {
        engVector drag;
        if (p.x > lastPointer.x) drag.x -= step * coeff;
        if (p.x < lastPointer.x) drag.x += step * coeff;
        if (p.y > lastPointer.y) drag.y += step * coeff;
        if (p.y < lastPointer.y) drag.y -= step * coeff;
        if (drag.x != 0 || drag.y != 0) {
            GetSceneScroll().offset += drag;
            result += drag;
            lastPointer = {p.x - drag.x, p.y - drag.y};
            direct = true;
        }
    }
    if (result.x != 0 || result.y != 0) {
        if (direct) lastStep = result;
        direction = ScrollerNormalisedTwice(result);
        inertiaSpeed = kInertiaSpeed;
    }
    moving = direct;
    return result;
}

void SceneScroller::Update(const SceneScrollInput& input) {
    SceneScrollState& scroll = GetSceneScroll();
    if (input.earthquake || scroll.zoom > 1.0f) return;
    const engVector stepNow = ComputeScrollStep(input);
    if (moving) {
        snapAsked = snapping = false;
        const float dx = lastPointer.x - input.pointer.x, dy = lastPointer.y - input.pointer.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (wasMoving) {
            dragSpeed = std::max(dragSpeed, d * 10.0f);
            scrollSpeed = dragSpeed;
        } else {
            dragSpeed = std::min(d, 200.0f) * 10.0f;
        }
        // A pointer resting at an edge moves nothing by distance: the edge step itself is the speed.
        scrollSpeed = std::max(scrollSpeed, 100.0f * step);
    }
    scroll.target = scroll.offset + stepNow;
    if (moving) {
        const float amount = scrollSpeed / 100.0f;
        scroll.offset.x = ScrollerToward(scroll.offset.x, scroll.target.x, amount);
        scroll.offset.y = ScrollerToward(scroll.offset.y, scroll.target.y, amount);
    } else {
        Glide(scroll);
    }
    // The offset always stays inside the scene, with or without a profile: a scene no larger than
    // the view never moves.
    scroll.offset = ScrollerInsideScene(scroll.offset);
    lastPointer = input.pointer;
    wasMoving = moving;
}

// Without input: the scene glides on in the last direction while the direction runs down; under a
// main game that draws its board in the inventory dialog (the match-3 boards) the board gives, once
// when the input has stopped, the correction that takes the offset to its cell edge, and the glide
// goes there instead and ends on it.
void SceneScroller::Glide(SceneScrollState& scroll) {
    if (!snapAsked) {
        snapAsked = true;
        engVector snap;
        if (ForwardInventoryDialogTest() && ForwardScrollSnap(snap)) {
            snapping = true;
            snapTarget = ScrollerInsideScene(scroll.offset + snap);
        }
    }
    if (snapping) {
        // The glide's first step (the direction is normalised and doubled) each frame, up to the edge.
        scroll.offset.x = ScrollerToward(scroll.offset.x, snapTarget.x, kSnapStep);
        scroll.offset.y = ScrollerToward(scroll.offset.y, snapTarget.y, kSnapStep);
        if (scroll.offset == snapTarget) {
            snapping = false;
            direction = engVector{};
            inertiaSpeed = 0;
        }
        scrollSpeed = ScrollerToward(scrollSpeed, 0, kSpeedDecay);
        return;
    }
    scroll.offset += direction * (inertiaSpeed / kInertiaSpeed);
    direction.x = ScrollerToward(direction.x, 0, kDirectionDecay);
    direction.y = ScrollerToward(direction.y, 0, kDirectionDecay);
    scrollSpeed = ScrollerToward(scrollSpeed, 0, kSpeedDecay);
    if (direction.x == 0 && direction.y == 0) inertiaSpeed = 0;
}

bool SceneScroller::CanScrollLeft() const { return GetSceneScroll().offset.x > 0; }

bool SceneScroller::CanScrollUp() const { return GetSceneScroll().offset.y < 0; }

bool SceneScroller::CanScrollRight(bool hasProfile, bool wideScreen) const {
    if (!hasProfile) return false;
    return std::fabs(GetSceneScroll().offset.x) < SceneSize().x - (wideScreen ? 1280.0f : 1024.0f) - 1.0f;
}

bool SceneScroller::CanScrollDown(bool hasProfile, bool wideScreen) const {
    if (!hasProfile) return false;
    return std::fabs(GetSceneScroll().offset.y) < SceneSize().y - (wideScreen ? 800.0f : 768.0f) - 1.0f;
}

void StartScrollTo(CFindObject& location) {
    if (location.scrollToState == 1) return;
    location.scrollToState = 1;
    const TGame* desc = location.GetDescription();
    const float half = desc ? desc->back_width / 2.0f : 0.0f;
    location.scrollToX = GetSceneScroll().offset.x == 0 ? half : 0.0f;
    location.scrollToY = 0.0f;
    location.scrollToSpeed = GameParams().scroll_int_coeff;
}

void ScrollToStep(CFindObject& location) {
    if (location.scrollToState != 1) return;
    // The location fading out after a game switch leaves the scroll to the one coming in.
    if (g_pOutgoingGame == &location) return;
    const float dt = location.lastFrameDt;
    engVector& offset = GetSceneScroll().offset;
    const engVector target{location.scrollToX, location.scrollToY};
    const float amount = location.scrollToSpeed / 1000.0f;
    offset.x = ScrollerToward(offset.x, target.x, amount);
    offset.y = ScrollerToward(offset.y, target.y, amount);
    if (offset.x == target.x && offset.y == target.y) {
        location.scrollToState = 0;
        return;
    }
    if (std::fabs(offset.x - target.x) < kScrollToNear && std::fabs(offset.y - target.y) < kScrollToNear)
        location.scrollToSpeed = ScrollerToward(location.scrollToSpeed, kScrollBaseSpeed / 4.0f, kScrollToApproach * dt);
}
