/*
 * Flies an inventory item's picture or a world object to a target along a straight line, a
 * parabola or a Bezier curve. The constructor reads the source, then the target, and then computes
 * the path from both. Update advances the position and scale and raises arrived, while Render
 * draws the picture and its particles. Arrive is a separate call that puts the flight at its end
 * and announces it; Update does not make that call.
 */
#include "game/hidden/FlyingObject.h"

#include <cmath>
#include <cstdio>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/Angles.h"
#include "data/GameParamsGlobal.h"
#include "data/WorldObjectRecords.h"
#include "flow/GameScreenLookups.h"
#include "flow/GuiLookup.h"
#include "flow/PlayHost.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/ImageBox.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kFlyGameEvents = 1;
constexpr int kFlyFlightArrivedAtControlEvent = 37;
constexpr int kFlyArrivalTrigger = 4;
constexpr float kFlyScaleEpsilon = 1e-6f;
constexpr float kFlyCurveSpeedShare = 0.2f;
constexpr float kFlyCurveControlOffset = 100.0f;
constexpr float kFlyLowestApex = 10.0f;

// A width setting of zero or less counts as 1024, and ScreenHeight does the same with 768, so the
// path formulas get a usable screen size.
float ScreenWidth() {
    const int w = GameParams().default_window_width;
    return static_cast<float>(w > 0 ? w : 1024);
}

float ScreenHeight() {
    const int h = GameParams().default_window_height;
    return static_cast<float>(h > 0 ? h : 768);
}

// The null game stands for a search through the games, not just the current one.
CWorldObject* AnyGameObject(const std::string& name) { return GetWorldObjectRegistry().FindObjectInGame(name, nullptr); }

}  // namespace

CFlyingObject::CFlyingObject(int flightKind, const std::string& objectName, const std::string& target, int flightPath)
    : name(objectName), path(flightPath), kind(flightKind) {
    if (kind >= 1 && kind <= 4)
        TakeInventorySource();
    else if (MovesWorldObject())
        TakeWorldObjectSource();
    // An inventory item that could not be found has already set arrived, so its target is not
    // looked up.
    if (!arrived && !target.empty()) TakeTarget(target);
    ComputePath();
}

CFlyingObject::~CFlyingObject() {
    if (emitter == -1) return;
    if (IParticleService* particles = GetMediaServices().particles) particles->DestroyEmitter(emitter);
}

// The emitter number stays at -1 when there is no particle service or no name, and the other
// methods take -1 as no particles.
void CFlyingObject::StartEmitter(const std::string& particle, const engVector& offset) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || particle.empty()) return;
    emitter = particles->CreateEmitter(particle);
    emitterOffset = offset;
    if (emitter != -1) particles->StartEmitter(emitter);
}

// Kinds 1 to 4: the item leaves the inventory panel, one unit of it the player's list.
void CFlyingObject::TakeInventorySource() {
    PlayHost& host = GetPlayHost();
    float x = 0, y = 0;
    // With no panel, or no such item in it, the flight is over before it starts and nothing is
    // taken from the player.
    if (!GetInventoryPanel() || !host.InventoryItemPosition(name, &x, &y)) {
        arrived = true;
        return;
    }
    // The position and the icon are read before the element is removed from the panel below, as
    // they are looked up by the item's name there.
    start = current = engVector{x, y};
    picture = host.InventoryElementIcon(name);
    if (SaveLocationOwner* profile = GetProfileQueries().CurrentProfile())
        RemoveItemUnitExact(profile->GetActiveSaveLocation().GetLocationState(GetGameWorldQueries().CurrentPlayer()).items,
                            name);
    host.RemoveInventoryElement(name);
    host.RefreshInventory();
    if (const THidingObjectDesc* desc = GetGuiHost().GlobalObjectDescription(name))
        StartEmitter(desc->particle_fly, desc->offset_particle_fly);
}

// Kinds 5 to 9: a world object of any game flies itself.
void CFlyingObject::TakeWorldObjectSource() {
    CWorldObject* object = AnyGameObject(name);
    if (!object) return;
    start = current = *object->GetPosition();
    // One scale serves both axes: it is taken from x, and PlaceWorldObject writes it to x and y.
    scale = startScale = object->GetScaleX();
    const THidingObjectDesc* desc = object->GetDescription();
    // The icon is preferred; the object's current sprite stands in when the description names none
    // or it cannot be loaded.
    if (desc && !desc->sprite_icon.empty()) picture = GetWorldObjectRegistry().GetLocationSprite(desc->sprite_icon);
    if (!picture) picture = object->GetCurrentSprite(nullptr);
    if (desc) StartEmitter(desc->particle_fly, desc->offset_particle_fly);
}

void CFlyingObject::TakeTarget(const std::string& target) {
    // The meaning of the target text depends on the kind: a control for 1 and 5, a world object
    // for 2 and 6, an item in the image box or else in the inventory for 3 and 7, and a point for
    // the rest.
    switch (kind) {
    case 1:
    case 5:
        end = SetTargetControl(target);
        break;
    case 2:
    case 6:
        if (CWorldObject* object = AnyGameObject(target)) end = *object->GetPosition();
        break;
    case 3:
    case 7: {
        CBaseGame* main = GetGameWorldQueries().MainGame();
        auto* box = main ? dynamic_cast<CImageBox*>(FindGuiObject(main->GetParam("imagebox"))) : nullptr;
        engVector at;
        if (box && box->GetItemPosition(target, &at)) {
            end = at;
        } else if (GetInventoryPanel()) {
            float x = 0, y = 0;
            GetPlayHost().InventoryItemPosition(target, &x, &y);
            end = engVector{x, y};
        }
        break;
    }
    default:
        // "300|200" gives the point 300, 200. Text without the bar, such as "300", sets x and
        // leaves y as it was.
        std::sscanf(target.c_str(), "%f|%f", &end.x, &end.y);
        break;
    }
}

engVector CFlyingObject::SetTargetControl(const std::string& controlName) {
    // Keeping the control, not just its position, is what makes Update follow it and Arrive send
    // the event.
    targetControl = FindGuiObject(controlName);
    return targetControl ? targetControl->GetScreenPosition(true) : engVector{0, 0};
}

// The flight restarts from the new point, and the path must be computed again because its
// coefficients depend on the start.
void CFlyingObject::SetStart(const engVector& point) {
    start = current = point;
    ComputePath();
}

void CFlyingObject::SetEnd(const engVector& point) {
    end = point;
    ComputePath();
}

void CFlyingObject::ComputePath() {
    if (path == kParabola) {
        // The shift of 0.01 keeps x1 apart from x0 when the flight is vertical; the formulas below
        // divide by their difference.
        const float x0 = start.x, y0 = start.y, x1 = end.x + 0.01f, y1 = end.y;
        // A start straight above the shifted end has no parabola: the flight goes straight.
        if (x1 - x0 == 0.0f) {
            path = kStraight;
            return;
        }
        const float xm = (x0 + x1) / 2;
        // The apex lies half a screen above the start, with y growing downwards: on a height of
        // 768 a start at 600 gives 216, while a start at 300 would give -84 and takes 10 instead.
        float ym = y0 - ScreenHeight() / 2;
        if (ym < 0) ym = kFlyLowestApex;
        const float line = y0 + (y1 - y0) * (xm - x0) / (x1 - x0);
        // Fits y = a*x*x + b*x + c through the start, the apex and the end. From 0, 600 to 400,
        // 600 with the apex at 216, leaving out the small shift, a is 0.0096, b is -3.84 and c is
        // 600; x 200 then gives 216.
        a = (ym - line) / ((xm - x0) * (xm - x1));
        b = (y1 - y0) / (x1 - x0) - a * (x0 + x1);
        c = a * x0 * x1 + (x1 * y0 - x0 * y1) / (x1 - x0);
    } else if (path == kCurve) {
        // Both control points lie 100 beyond the end, towards the nearer side of the screen: an
        // end at 900 on a width of 1024 gives 1000. The curve leaves level with the start and
        // comes in level with the end.
        const float cx = end.x > ScreenWidth() / 2 ? end.x + kFlyCurveControlOffset : end.x - kFlyCurveControlOffset;
        control1 = engVector{cx, start.y};
        control2 = engVector{cx, end.y};
    }
}

void CFlyingObject::Update(float dt) {
    if (arrived) return;
    // The control may move during the flight, so the end and the path are renewed before the step.
    if (targetControl) {
        end = targetControl->GetScreenPosition(true);
        ComputePath();
    }
    if (path == kParabola) {
        // Both helpers take dt by address, so MoveTowards below works with whatever this call
        // leaves in it.
        ApproachValue(current.x, end.x, speed, &dt);
        current.y = a * current.x * current.x + b * current.x + c;
    }
    if (path == kParabola || path == kStraight) {
        arrived = !MoveTowards(current, end, speed, &dt);
        if (std::fabs(scale - endScale) >= kFlyScaleEpsilon) {
            // The share of the direct distance covered; the small addend prevents a division by
            // zero when start and end coincide. Halfway from scale 1 to 0.5 gives 0.75.
            const float done = (current - start).Length() / ((end - start).Length() + 0.0001f);
            scale = startScale + (endScale - startScale) * done;
        }
    } else if (path == kCurve) {
        // The position uses t from before this step, so the step that reaches 1 still leaves
        // current short of the end; Arrive closes that gap. The pace ignores the distance: at
        // speed 1 the flight takes time steps adding up to 5.
        current = CubicBezier(t, start, control1, control2, end);
        if (std::fabs(scale - endScale) >= kFlyScaleEpsilon) scale = startScale + (endScale - startScale) * t;
        t = std::fmin(1.0f, t + speed * kFlyCurveSpeedShare * dt);
        arrived = t >= 1.0f;
    }
    if (emitter != -1)
        if (IParticleService* particles = GetMediaServices().particles) particles->UpdateEmitter(emitter, dt);
    PlaceWorldObject();
}

void CFlyingObject::PlaceWorldObject() {
    if (!MovesWorldObject()) return;
    // Looked up by name on each call, so no pointer is left behind if the object goes during the
    // flight.
    if (CWorldObject* object = AnyGameObject(name)) {
        object->SetPosition(current.x, current.y);
        object->SetScale(scale, scale);
    }
}

void CFlyingObject::Arrive() {
    current = end;
    arrived = true;
    if (emitter != -1)
        if (IParticleService* particles = GetMediaServices().particles) particles->DestroyEmitter(emitter);
    // Placed before the trigger fires, so whatever reacts to it finds the object at its end point.
    PlaceWorldObject();
    GetWorldObjectRegistry().FireTrigger(kFlyArrivalTrigger, name, "");
    if (targetControl) {
        CEventManager& events = GetEventManager();
        // The name is pushed before the message is sent, as the parameter has to be waiting when
        // listeners run. Flights without a control end with the trigger alone.
        events.PushMessageParam(name);
        events.SendMessage(kFlyGameEvents, kFlyFlightArrivedAtControlEvent, kAnySender);
    }
}

void CFlyingObject::Render() {
    if (picture) RenderSprite(picture, current.x, current.y, 0.0f, scale, scale, nullptr);
    if (emitter == -1) return;
    if (IParticleService* particles = GetMediaServices().particles) {
        // The emitter is moved here and not in Update, so its place is current when it is drawn.
        particles->SetEmitterPosition(emitter, current.x + emitterOffset.x, current.y + emitterOffset.y);
        particles->RenderEmitter(emitter);
    }
}
