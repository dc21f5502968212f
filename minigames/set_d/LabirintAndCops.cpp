/*
 * Runs a chase in which the player sends a hero from point to point along spline paths while
 * pursuers walk patrols and rays turn. Each frame UpdateGame steps the phase, then moves hero and
 * pursuers, then turns the rays, and tests for a catch last, so the test sees this frame's
 * positions. Moving leads to waiting or, at the goal point, to the win; a catch leads through
 * blinking back to the start and the dialog phase. `hero->currentPoint` ties it together: paths
 * are looked up from it, and it names the destination from the moment a walk begins.
 */
#include "minigames/set_d/LabirintAndCops.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/CoreLog.h"
#include "core/MediaServices.h"
#include "core/PlaneGeometry.h"
#include "core/SpriteHitTest.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "gui/XDialog.h"
#include "minigames/set_d/LabirintAndCops2.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"

namespace {
constexpr float kFirstCopsPi = 3.1415927f;
constexpr float kFirstCopsTwoPi = 6.2831855f;
constexpr float kFirstCopsDegreesPerRadian = 57.295776f;

// An integer of the data as the C library reads one ("70.9" is 70).
float FirstCopsWhole(const std::string& text) { return static_cast<float>(std::atoi(text.c_str())); }

engVector FirstCopsPoint(const engVector& p) { return {SetMiniGame::CoordinateOf(p.x), SetMiniGame::CoordinateOf(p.y)}; }

std::vector<engVector> FirstCopsPoints(const std::vector<engVector>& points) {
    std::vector<engVector> out;
    out.reserve(points.size());
    for (const engVector& p : points) out.push_back(FirstCopsPoint(p));
    return out;
}

}  // namespace

// ---- movers ----

bool CLabirintAndCops::TMoveWorldObject::StartMove(const std::vector<engVector>* points) {
    if (!points) return false;
    if (points->size() < kFewestSplinePoints) {
        if (!shortPathNoted) {
            shortPathNoted = true;
            CoreLog("CLabirintAndCops: a path of %zu points (fewer than 4) is not walked", points->size());
        }
        return false;
    }
    // The old mover holds a raw pointer to the old spline, so it has to go before the spline is
    // replaced.
    splineMover.reset();
    spline = std::make_unique<CRSpline>();
    for (const engVector& p : *points) spline->AddPoint(p);
    // The lengths depend on all the points, so they are computed after the last one is added and
    // before the mover starts to use the spline.
    spline->ComputeLengths();
    splineMover = std::make_unique<CRSplineMoveable>(spline.get());
    moving = true;
    return true;
}

// The old position is read before the step because the picture is turned to the direction of the
// step itself, measured against (0, -1), up on the screen. `moving` goes false in the same frame
// that reaches the end, which is how the callers notice the arrival.
void CLabirintAndCops::TMoveWorldObject::Update(float dt) {
    if (!moving || !splineMover || !object) return;
    const engVector old = *object->GetPosition();
    const engVector next = splineMover->Advance(speed, dt);
    object->SetPosition(next.x, next.y);
    if (object->GetCurrentState())
        if (TStateRuntime* runtime = object->GetCurrentStateRuntime())
            CLabirintAndCops_2::TMoveWorldObject::TurnMovie(runtime->movie, DirectedAngle(Vector2Normalize(next - old), {0.0f, -1.0f}));
    if (splineMover->IsAtEnd()) moving = false;
}

void CLabirintAndCops::THeroMoveWorldObject::Update(float dt) {
    if (moving && object) TMoveWorldObject::Update(dt);
}

// Wait, walk, turn round, repeat. With a first wait of 2 and a pause of 1, the pursuer stands 2 s,
// walks the patrol forward, stands 1 s and walks it in reverse. The frame that starts a walk does
// not move it yet; a patrol too short to walk leaves it standing.
void CLabirintAndCops::TMaoMoveWorldObject::Update(float dt) {
    if (waitTimer > 0.0f) {
        waitTimer -= dt;
        return;
    }
    if (!moving) {
        if (forward) {
            StartMove(&patrol);
        } else {
            const std::vector<engVector> back(patrol.rbegin(), patrol.rend());
            StartMove(&back);
        }
        return;
    }
    TMoveWorldObject::Update(dt);
    if (!moving) {
        waitTimer = pause;
        forward = !forward;
    }
}

// ---- set-up ----

CLabirintAndCops::~CLabirintAndCops() { DeleteMovers(); }

// `movers` owns the hero as well as the pursuers, while `hero` is a second pointer to the same
// mover. It must be nulled here, or it would point at a deleted object.
void CLabirintAndCops::DeleteMovers() {
    for (TMoveWorldObject* mover : movers) delete mover;
    movers.clear();
    hero = nullptr;
}

// `pursuers` and `rays` hold world objects they do not own, so those lists are only emptied; the
// movers are deleted.
void CLabirintAndCops::ClearGame() {
    hovered = nullptr;
    shownHighlight = nullptr;
    DeleteMovers();
    pursuers.clear();
    rays.clear();
}

void CLabirintAndCops::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    ClearGame();
    if (!initialisedOnce) {
        // Set before the reset, so that a set-up which the reset itself brings about takes the
        // full path below instead of resetting again.
        initialisedOnce = true;
        Reset();
        return;
    }
    TParam group;
    arrival = nullptr;
    if (FindParamGroup(behavior.params, "hero_obj_name", group)) {
        if (CWorldObject* object = group.value.empty() ? nullptr : FindObject(group.value)) {
            hero = new THeroMoveWorldObject(object);
            // The hero's first point has the fixed name "start". A path must carry that name at
            // one of its ends, or the first click finds nothing to walk.
            hero->currentPoint = "start";
            // mend: a speed of 0 or below would never bring the hero to its goal, and the game
            // could not be finished: it reads as the movers' own.
            hero->speed = FirstCopsWhole(group.value2);
            if (!(hero->speed > 0.0f)) hero->speed = kMoverSpeed;
            // The set-up does not move the hero here. It is the place a caught hero is put back
            // on, and TestCatch compares the hero's position with it exactly.
            hero->startPosition = FirstCopsPoint(group.vec_val1);
            hero->goalPoint = group.value4;
            hero->catchRadius = FirstCopsWhole(group.value5);
            movers.push_back(hero);
        }
        arrival = group.value3.empty() ? nullptr : FindObject(group.value3);
        // Remembered because the object is moved onto the hero at the goal and sent back here when
        // a walk starts.
        if (arrival) arrivalHome = *arrival->GetPosition();
    }
    TParam type;
    if (FindParamGroup(behavior.params, "navi_point_type", type)) pointType = type.value;
    naviPaths.clear();
    rays.clear();
    ReadGroups();
    KeepLoseDialog(wrongDialog, "WrongDialog", &ResetOnDialogEvent);
}

// The groups may stand in any order, and each path, pursuer and ray has a group of its own. A
// pursuer or ray whose object is not found is left out; a path without a highlight is still
// usable.
void CLabirintAndCops::ReadGroups() {
    for (const TParam& group : behavior.params) {
        if (group.name == "navi_path") {
            TNaviPath path;
            path.from = group.value;
            path.to = group.value2;
            path.highlight = group.value3.empty() ? nullptr : FindObject(group.value3);
            if (path.highlight) path.highlight->SetVisible(false);
            path.forward = FirstCopsPoints(group.points);
            // Built once by reversing the forward points, so a single entry serves both directions
            // and a walk back needs no entry of its own.
            path.backward.assign(path.forward.rbegin(), path.forward.rend());
            naviPaths.push_back(std::move(path));
        } else if (group.name == "mao_path") {
            CWorldObject* object = group.value.empty() ? nullptr : FindObject(group.value);
            if (!object) continue;
            auto* pursuer = new TMaoMoveWorldObject(object);
            pursuer->speed = FirstCopsWhole(group.value2);
            pursuer->patrol = FirstCopsPoints(group.points);
            // This first wait lets pursuers start out of step with one another. Both waits are
            // whole seconds: "1.5" reads as 1 and "0.5" as no wait.
            pursuer->waitTimer = FirstCopsWhole(group.value3);
            pursuer->pause = FirstCopsWhole(group.value4);
            if (!pursuer->patrol.empty()) object->SetPosition(pursuer->patrol.front().x, pursuer->patrol.front().y);
            movers.push_back(pursuer);
            pursuers.push_back(object);
        } else if (group.name == "ray") {
            CWorldObject* object = group.value.empty() ? nullptr : FindObject(group.value);
            if (!object) continue;
            const float startDegrees = NumberOf(group.value3);
            // The data gives degrees and the object takes radians: 90 becomes about 1.5708. The
            // emitter gets the same angle in degrees with its sign turned, here -90.
            object->SetRotationWrapped(startDegrees * kFirstCopsPi / 180.0f);
            MakeRayEmitter(object, startDegrees);
            rays.push_back({object, NumberOf(group.value2), FirstCopsPoints(group.points)});
        } else if (group.name == "sounds") {
            m_srSoundMove = group.value;
            m_srSoundCatch = group.value2;
            m_srSoundHide = group.value3;
        }
    }
}

// Clears the pointer state and returns to waiting, while hero, pursuers, paths and rays stay as
// they are.
void CLabirintAndCops::InitGameAgain() {
    hovered = nullptr;
    shownHighlight = nullptr;
    phase = kWaiting;
}

// ---- play ----

const CLabirintAndCops::TNaviPath* CLabirintAndCops::FindNaviPath(const std::string& a, const std::string& b) const {
    for (const TNaviPath& path : naviPaths)
        if ((path.from == a && path.to == b) || (path.from == b && path.to == a)) return &path;
    return nullptr;
}

// The points come in the order of travel from `a` to `b`. The result points into `naviPaths`, so
// it must not be kept past the next set-up.
const std::vector<engVector>* CLabirintAndCops::GetNaviPathPoints(const std::string& a, const std::string& b) const {
    for (const TNaviPath& path : naviPaths) {
        if (path.from == a && path.to == b) return &path.forward;
        if (path.from == b && path.to == a) return &path.backward;
    }
    return nullptr;
}

void CLabirintAndCops::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    const bool heroMoving = hero && hero->moving;
    if (heroMoving) KeepDataSoundPlaying(m_srSoundMove, "m_srSoundMove.c_str()");
    if (hidePending) KeepDataSoundPlaying(m_srSoundHide, "m_srSoundHide.c_str()");
    // StepMoving sets this flag on arrival. The next frame asks for the sound once and clears the
    // flag here, because the hero is then standing.
    if (!heroMoving) hidePending = false;
    switch (phase) {
        case kWaiting: StepWaiting(pointer); break;
        case kMoving: StepMoving(); break;
        case kDialog:
            // Without a dialog there is nothing to wait for, so play goes straight on.
            if (!wrongDialog) phase = kWaiting;
            break;
        case kCaught: StepCaught(dt); break;
        case kWon: Solve(); break;
        default: break;
    }
    for (TMoveWorldObject* mover : movers) mover->Update(dt);
    TurnRays(dt);
    TestCatch();
}

// The highlight is put out and lit again on each frame, so it goes dark as soon as the pointer
// leaves the point. Hovering shows a path from the hero's point, if one exists; a press walks it.
void CLabirintAndCops::StepWaiting(const PointerFrame& pointer) {
    if (shownHighlight) shownHighlight->SetVisible(false);
    hovered = pointer.under;
    if (!hovered || hovered->GetTypeName() != pointType || !hero) return;
    const std::string name = hovered->GetName();
    if (const TNaviPath* path = FindNaviPath(hero->currentPoint, name)) {
        if (shownHighlight && shownHighlight != path->highlight) shownHighlight->SetVisible(false);
        if (path->highlight) {
            shownHighlight = path->highlight;
            shownHighlight->SetVisible(true);
        }
    }
    if (!pointer.pressed) return;
    const std::vector<engVector>* points = GetNaviPathPoints(hero->currentPoint, name);
    if (!points || !hero->StartMove(points)) return;
    // Changed at the start of the walk, not at its end: StepMoving compares it with the goal on
    // arrival, and a catch on the way sets it back to "start".
    hero->currentPoint = name;
    if (arrival) arrival->SetPosition(arrivalHome.x, arrivalHome.y);
    phase = kMoving;
}

// The hero's arrival is seen one frame late, since the movers run after the phase step. TestCatch
// comes in between, so a hero caught in the very frame he reaches the goal is caught and does not
// win.
void CLabirintAndCops::StepMoving() {
    if (!hero || hero->moving) return;
    hidePending = true;
    const bool atGoal = hero->currentPoint == hero->goalPoint;
    if (arrival && atGoal && hero->object) arrival->SetPosition(hero->object->GetPosition()->x, hero->object->GetPosition()->y);
    phase = kWaiting;
    if (shownHighlight) shownHighlight->SetVisible(false);
    shownHighlight = nullptr;
    if (atGoal) phase = kWon;
}

void CLabirintAndCops::StepCaught(float dt) {
    if (!hero) return;
    hero->blinkTimer -= dt;
    // One change of visibility per expiry, and the timer starts afresh without carrying over what
    // ran past zero. A long frame therefore counts as a single blink.
    if (hero->blinkTimer < 0.0f) {
        hero->blinkTimer = kBlinkSeconds;
        ++hero->blinkCount;
        if (hero->object) hero->object->SetVisible(!hero->object->visible);
    }
    if (hero->blinkCount <= kLastBlink) return;
    if (hero->object) {
        // The blinking may stop while the hero is hidden, so he is shown again whatever the count.
        hero->object->SetVisible(true);
        hero->object->SetPosition(hero->startPosition.x, hero->startPosition.y);
    }
    hero->currentPoint = "start";
    hero->moving = false;
    phase = kDialog;
    if (loseDialog) loseDialog->Show();
}

// The angle is kept from 0 up to a full turn. From 6.2 at 1 radian a second, a frame of 0.1 s
// gives 6.3, which wraps to about 0.017; turning the other way from 0.05 gives -0.05, lifted to
// about 6.233. An angle that is not finite starts again from 0.
void CLabirintAndCops::TurnRays(float dt) {
    for (TRay& ray : rays) {
        if (!ray.object) continue;
        float angle = std::fmod(ray.object->GetRotation() + ray.speed * dt, kFirstCopsTwoPi);
        if (!std::isfinite(angle)) angle = 0.0f;
        if (angle < 0.0f) angle += kFirstCopsTwoPi;
        ray.object->SetRotationWrapped(angle);
        if (const int emitter = RayEmitter(ray.object); emitter != -1)
            GetMediaServices().particles->SetEmitterDirectionMode(emitter, -angle * kFirstCopsDegreesPerRadian, true);
    }
}

// The emitter of the particle the ray's current state names, made once and kept in the state (which
// releases it with the object); its particles leave against the ray's turn.
void CLabirintAndCops::MakeRayEmitter(CWorldObject* object, float startDegrees) {
    IParticleService* particles = GetMediaServices().particles;
    const TStateHidingObjDesc* state = object->GetCurrentState();
    TStateRuntime* runtime = object->GetCurrentStateRuntime();
    // An emitter other than -1 already belongs to this state, and making another would lose its
    // handle.
    if (!particles || !state || !runtime || state->particle.empty() || runtime->emitter != -1) return;
    runtime->emitter = particles->CreateEmitter(state->particle);
    if (runtime->emitter != -1) particles->SetEmitterDirectionMode(runtime->emitter, -startDegrees, true);
}

// Also gives -1 when there is no particle service, which is why TurnRays can use the service
// without a test of its own.
int CLabirintAndCops::RayEmitter(CWorldObject* object) {
    if (!GetMediaServices().particles || !object->GetCurrentState()) return -1;
    const TStateRuntime* runtime = object->GetCurrentStateRuntime();
    return runtime ? runtime->emitter : -1;
}

bool CLabirintAndCops::IsHeroCaughtBy(CWorldObject* heroObject, CWorldObject* pursuer) {
    if (!heroObject || !pursuer) return false;
    Sprite* a = SetMiniGame::StateSprite(heroObject);
    Sprite* b = SetMiniGame::StateSprite(pursuer);
    if (!a || !b) return false;
    const engVector atA = *heroObject->GetPosition(), atB = *pursuer->GetPosition();
    // The sprites are drawn from their corners, so each position is taken back by its hot spot
    // first. A missing sprite on either side counts as no catch.
    return TestSpritesOverlap(a, {atA.x - a->hotX, atA.y - a->hotY}, b, {atB.x - b->hotX, atB.y - b->hotY}, 0.0f, 0, 0,
                              false);
}

// Each beam point is given in the sprite's pixels. It is taken relative to the hot spot, turned
// with the ray, and joined to the ray's centre; the hero is hit when such a line meets his catch
// circle. With the hot spot at (10, 10), the point (110, 10) is 100 to the right, and after a
// quarter turn it ends 100 below the centre.
bool CLabirintAndCops::IsHeroHitByRay(const TRay& ray) const {
    if (!hero || !hero->object || !ray.object) return false;
    Sprite* sprite = ray.object->GetActiveSpriteState();
    if (!sprite) return false;
    const engVector centre = *ray.object->GetPosition();
    const float a = ray.object->GetRotation();
    const engVector heroAt = *hero->object->GetPosition();
    for (const engVector& p : ray.beam) {
        const float dx = p.x - sprite->hotX, dy = p.y - sprite->hotY;
        const engVector end{centre.x + std::cos(a) * dx - std::sin(a) * dy, centre.y + std::sin(a) * dx + std::cos(a) * dy};
        if (SegmentHitsCircle(end, centre, heroAt, hero->catchRadius)) return true;
    }
    return false;
}

void CLabirintAndCops::TestCatch() {
    if (!hero || !hero->object) return;
    const engVector at = *hero->object->GetPosition();
    const bool onStart = at.x == hero->startPosition.x && at.y == hero->startPosition.y;
    // A hero waiting at any place other than the start is hidden and cannot be caught. Leaving out
    // the caught and dialog phases keeps a catch from starting over while he blinks.
    if (!(phase == kMoving || (phase == kWaiting && onStart))) return;
    bool caught = false;
    for (CWorldObject* pursuer : pursuers)
        if (IsHeroCaughtBy(hero->object, pursuer)) {
            caught = true;
            break;
        }
    for (const TRay& ray : rays)
        if (!caught && IsHeroHitByRay(ray)) caught = true;
    if (!caught) return;
    KeepDataSoundPlaying(m_srSoundCatch, "m_srSoundCatch.c_str()");
    hero->blinkTimer = kBlinkSeconds;
    hero->blinkCount = 0;
    // Stops the walk where it is, so the hero blinks on the spot while the pursuers and rays go
    // on.
    hero->moving = false;
    phase = kCaught;
}
