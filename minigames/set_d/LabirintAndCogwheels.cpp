/*
 * Moves a dragged object over the pixels of a labyrinth picture and turns wheels while it travels
 * along a rail. UpdateGame runs the phases: idle until the main object is held, dragging through
 * StepDrag, a short delay once the targets are reached, then solved. Each drag step goes through
 * the labyrinth, the obstacles, the targets and the rails in that order, because each stage works
 * with the position the one before it left. currentRail points into the rails list, and the
 * reference point holds the place up to which the wheels have been turned.
 */
#include "minigames/set_d/LabirintAndCogwheels.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
const char* const kCogwheelsMoveLabel = "m_checkParam.m_Value3.c_str()";

// The walk to the stop point tests at most this many points of a step.
constexpr int kCogwheelsLongestWalk = 4096;

// May be null, so the callers test it before use.
ISoundService* CogwheelsSounds() { return GetMediaServices().sound; }
}  // namespace

// Keeps the rail sound from playing on after the game is gone.
CLabirintAndCogwheels::~CLabirintAndCogwheels() { StopRailSound(); }

void CLabirintAndCogwheels::InitGame() {
    BeginSetUp();
    // The phase and the win delay stay: a reset in the delay still ends the game.
    dragged = nullptr;
    labyrinth = nullptr;
    // Points into the rails list, so it is dropped before the list is emptied.
    currentRail = nullptr;
    rails.clear();
    obstacles.clear();
    targets.clear();
    mainGroup = TParam{};
    mainName.clear();
    if (FindParamGroup(behavior.params, "main_obj_name", mainGroup)) {
        mainName = mainGroup.value;
        labyrinth = mainGroup.value3.empty() ? nullptr : GetWorldObjectRegistry().FindObjectInGame(mainGroup.value3, this);
        CollectObstacles(mainGroup.value4);
    }
    CollectTargets();
    ReadRails();
}

void CLabirintAndCogwheels::CollectObstacles(const std::string& name) {
    obstacles.clear();
    if (!name.empty()) GetWorldObjectRegistry().CollectObjectsNamed(name, this, obstacles);
}

void CLabirintAndCogwheels::CollectTargets() {
    // This group also names the sounds of PlayMoveSound and PlayRailSound. Reset first, it leaves
    // no targets and no sound names when the group is missing.
    checkParam = TParam{};
    targets.clear();
    if (FindParamGroup(behavior.params, "win_obj_name", checkParam) && !checkParam.value.empty())
        GetWorldObjectRegistry().CollectObjectsNamed(checkParam.value, this, targets);
}

// currentRail points at an element of this list, so the list must not change while a rail is
// current.
void CLabirintAndCogwheels::ReadRails() {
    currentRail = nullptr;
    rails.clear();
    rails.reserve(behavior.params3.size());
    for (const TParam& entry : behavior.params3) {
        TRail rail;
        rail.horizontal = entry.value == "horizontal";
        // mend: a half-length of 0 would divide the turn by 0: it reads as the default, as an empty one.
        const float half = NumberOf(entry.value2);
        rail.halfLength = entry.value2.empty() || half == 0.0f ? kDefaultHalfLength : half;
        rail.centreX = CoordinateOf(entry.vec_val1.x);
        rail.centreY = CoordinateOf(entry.vec_val1.y);
        // Each entry is a name with an optional factor: "wheel:2" turns at twice the rate, "wheel"
        // at 1. An entry without any piece is dropped.
        for (const std::string& action : entry.actions) {
            const std::vector<std::string> pieces = CutDroppingEmpty(action, ':');
            if (pieces.empty()) continue;
            TRailWheel wheel;
            wheel.name = pieces[0];
            wheel.factor = pieces.size() > 1 ? NumberOf(pieces[1]) : 1.0f;
            rail.wheels.push_back(std::move(wheel));
        }
        rails.push_back(std::move(rail));
    }
}

// The ends count as inside: a horizontal rail centred at x 400 with half-length 100 covers x from
// 300 to 500, and kRailWidth to either side of its line. Where rails overlap, the first in the
// list wins.
TRail* CLabirintAndCogwheels::FindRailAt(float x, float y) {
    for (TRail& rail : rails) {
        const float along = rail.horizontal ? std::fabs(x - rail.centreX) : std::fabs(y - rail.centreY);
        const float across = rail.horizontal ? std::fabs(y - rail.centreY) : std::fabs(x - rail.centreX);
        if (along <= rail.halfLength && across <= kRailWidth) return &rail;
    }
    return nullptr;
}

// Turns the point by minus the angle about the centre, which undoes the object's rotation. With
// centre 0,0 and a quarter turn, the point 0,10 becomes 10,0.
engVector CLabirintAndCogwheels::UnrotatePoint(const engVector& centre, const engVector& point, float angle) {
    const float dx = point.x - centre.x, dy = point.y - centre.y;
    const float c = std::cos(angle), s = std::sin(angle);
    return {centre.x + dx * c + dy * s, centre.y - dx * s + dy * c};
}

// A target counts as reached from state index 2 on, and null entries are passed over. Without
// targets the answer is true, but StepDrag asks only after a target was touched.
bool CLabirintAndCogwheels::AllTargetsReached() const {
    for (CWorldObject* target : targets)
        if (target && target->GetStateIndex() < 2) return false;
    return true;
}

bool CLabirintAndCogwheels::IsOnSprite(Sprite* sprite, const engVector& point) {
    return sprite && TestSpritePixelHit(sprite, point, 0.0f, 0.0f, false, 0, 0);
}

bool CLabirintAndCogwheels::IsOverPicture(CWorldObject* object, const engVector& point, bool turned,
                                          const engVector& shift) {
    if (!object || !object->GetCurrentState()) return false;
    Sprite* sprite = object->GetCurrentSprite(nullptr);
    if (!sprite) return false;
    const engVector origin = *object->GetPosition();
    // The picture is tested unrotated, so for a turned object the point is rotated back instead.
    const engVector p = turned ? UnrotatePoint(origin, point, object->GetRotation()) : point;
    // The position marks the sprite's hot spot, so the hot spot is added to get a point within the
    // picture. With origin 200,100 and hot spot 32,32, the point 210,90 is tested at 42,22 before
    // the shift.
    return IsOnSprite(sprite, {p.x - origin.x + sprite->hotX + shift.x, p.y - origin.y + sprite->hotY + shift.y});
}

float CLabirintAndCogwheels::SnapToEighth(float angle) {
    // Measured in eighths, so that an angle the float holds half way between two (3 pi / 16 lies a
    // rounding below the middle of the nearest multiples) counts as the tie it is and goes up.
    const float eighths = angle / kEighthTurn;
    // Using floor makes ties go up for negative angles too: 2.5 eighths become 3 and -1.5 become
    // -1.
    const float i = std::floor(eighths);
    return (eighths - i >= 0.5f ? i + 1.0f : i) * kEighthTurn;
}

// Sets the point from which the first turn is measured: the rail's centre when entered near it,
// otherwise the end on the side of entry. Starting from these fixed points and not from the place
// of entry makes a run over half the rail add up to a whole eighth times the factor. With centre
// 400 and half-length 100, entry at 495 takes 500 as reference, so the first difference is -5.
void CLabirintAndCogwheels::EnterRail(TRail* rail, const engVector& at, float nearCentre) {
    currentRail = rail;
    if (!rail) return;
    if (rail->horizontal) {
        referenceY = rail->centreY;
        if (std::fabs(at.x - rail->centreX) <= nearCentre) referenceX = rail->centreX;
        else referenceX = rail->centreX < at.x ? rail->centreX + rail->halfLength : rail->centreX - rail->halfLength;
    } else {
        referenceX = rail->centreX;
        if (std::fabs(at.y - rail->centreY) <= nearCentre) referenceY = rail->centreY;
        else referenceY = rail->centreY < at.y ? rail->centreY + rail->halfLength : rail->centreY - rail->halfLength;
    }
}

// Turns by the distance covered since the last call, so EnterRail must have set the reference
// first.
void CLabirintAndCogwheels::TurnRailWheels(const engVector& at) {
    if (!currentRail) return;
    float delta;
    if (currentRail->horizontal) {
        delta = at.x - referenceX;
        // The reference follows the object, or the same distance would be turned again in the next
        // frame.
        referenceX = at.x;
    } else {
        delta = at.y - referenceY;
        referenceY = at.y;
    }
    // ReadRails keeps the half-length from being 0. With half-length 100, a move of 25 gives a
    // quarter of kEighthTurn, which each wheel multiplies by its own factor.
    const float turn = delta / currentRail->halfLength * kEighthTurn;
    for (const TRailWheel& wheel : currentRail->wheels) {
        CWorldObject* object = wheel.name.empty() ? nullptr : GetWorldObjectRegistry().FindObjectInGame(wheel.name, this);
        if (!object) continue;
        float angle = object->GetRotation() + wheel.factor * turn;
        WrapAngle(angle);
        object->SetRotationWrapped(angle);
    }
}

// Runs when the object has left the rails. It can leave short of an end, so the wheels are rounded
// to the nearest eighth and no remainder builds up. Clearing currentRail makes the next entry
// choose a new reference.
void CLabirintAndCogwheels::SnapRailWheels() {
    if (!currentRail) return;
    for (const TRailWheel& wheel : currentRail->wheels) {
        CWorldObject* object = wheel.name.empty() ? nullptr : GetWorldObjectRegistry().FindObjectInGame(wheel.name, this);
        if (object) object->SetRotationWrapped(SnapToEighth(object->GetRotation()));
    }
    currentRail = nullptr;
    StopRailSound();
}

void CLabirintAndCogwheels::PlayMoveSound() {
    ISoundService* sounds = CogwheelsSounds();
    const std::string& name = checkParam.value3;
    // Called for each frame with movement, so a sound that is still playing is left alone and not
    // started on top of itself.
    if (!sounds || name.empty() || sounds->IsPlayingName(name)) return;
    sounds->Play(name, false, kCogwheelsMoveLabel);
}

void CLabirintAndCogwheels::PlayRailSound() {
    ISoundService* sounds = CogwheelsSounds();
    const std::string& name = checkParam.value2;
    // Keeping the channel lets StopRailSound end this very sound; once it has run out, the next
    // call on a rail starts it again.
    if (!sounds || name.empty() || (railChannel && sounds->IsPlaying(railChannel.get()))) return;
    railChannel = sounds->Play(name, false, "");
}

void CLabirintAndCogwheels::StopRailSound() {
    if (!railChannel) return;
    if (ISoundService* sounds = CogwheelsSounds()) sounds->Stop(railChannel.get());
    railChannel.reset();
}

void CLabirintAndCogwheels::OnSkip() { SkipToConditionStates(*this); }

void CLabirintAndCogwheels::OnReset() {
    // The phase is not touched here. If a drag was running, the next StepDrag finds no dragged
    // object, returns to idle and stops the rail sound.
    dragged = nullptr;
    labyrinth = nullptr;
    currentRail = nullptr;
    obstacles.clear();
    targets.clear();
}

void CLabirintAndCogwheels::StepSolved() {
    solved = true;
    AdvanceConditionStates(true, true);
    // Every frame of the phase keeps the conditions at their end; the final object moves on once.
    MoveFinalObjectOnce();
}

// Gives the place the object may move to: the candidate if it lies on the picture, otherwise a
// point beside the first gap on the way, which makes the object slide along walls. n must be the
// unit direction from the start to the candidate. Without a labyrinth sprite, or when nothing
// fits, the start comes back and the object stays put.
engVector CLabirintAndCogwheels::MoveOnLabyrinth(const engVector& from, const engVector& candidate,
                                                 const engVector& n) const {
    Sprite* sprite = labyrinth ? labyrinth->GetCurrentSprite(nullptr) : nullptr;
    if (!sprite) return from;
    const engVector origin = *labyrinth->GetPosition();
    auto on = [&](const engVector& p) { return IsOnSprite(sprite, {p.x - origin.x, p.y - origin.y}); };
    if (on(candidate)) return candidate;
    const float length = std::sqrt((candidate.x - from.x) * (candidate.x - from.x) +
                                   (candidate.y - from.y) * (candidate.y - from.y));
    // The walk tests whole units only. From x 100 to 104.5 it tests 100 to 104; if all of them are
    // on the picture, the candidate itself, already known to be off it, remains the stop.
    engVector stop = candidate;
    for (int k = 0; static_cast<float>(k) <= length && k <= kCogwheelsLongestWalk; ++k) {
        const engVector p{from.x + n.x * static_cast<float>(k), from.y + n.y * static_cast<float>(k)};
        if (!on(p)) {
            stop = p;
            break;
        }
    }
    // The two directions at right angles to the move: for n = 1,0 they are 0,1 and 0,-1. The
    // search widens one unit at a time, so the nearest fit wins, and at equal distance the first
    // direction does.
    const engVector first{-n.y, n.x}, second{n.y, -n.x};
    for (int k = 0; k < kSlideSteps; ++k) {
        const float f = static_cast<float>(k);
        const engVector a{stop.x + first.x * f, stop.y + first.y * f};
        if (on(a)) return a;
        const engVector b{stop.x + second.x * f, stop.y + second.y * f};
        if (on(b)) return b;
    }
    return from;
}

void CLabirintAndCogwheels::StepDrag(float dt, const PointerFrame& pointer) {
    // currentRail and its reference stay when the object is let go, so a drag taken up again on
    // the rail turns the wheels on from where they stopped.
    if (!pointer.held || !dragged) {
        dragged = nullptr;
        phase = kIdle;
        StopRailSound();
        return;
    }
    const engVector old = *dragged->GetPosition();
    const engVector d{pointer.at.x - old.x, pointer.at.y - old.y};
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    // Also guards the division below, and the negated form stops a NaN distance as well. Nothing
    // else is tested in such a frame.
    if (!(distance > kDeadZone)) return;
    const engVector n{d.x / distance, d.y / distance};
    // The second value of the main group is a speed per second: 200 at a dt of 0.016 gives a step
    // of 3.2 units.
    const float step = NumberOf(mainGroup.value2) * dt;
    const engVector candidate{old.x + n.x * step, old.y + n.y * step};
    const engVector moved = MoveOnLabyrinth(old, candidate, n);
    dragged->SetPosition(moved.x, moved.y);
    if (moved.x != old.x || moved.y != old.y) PlayMoveSound();
    bool blocked = false;
    for (CWorldObject* obstacle : obstacles)
        if (obstacle && IsOverPicture(obstacle, *dragged->GetPosition(), true)) {
            // The whole step is undone, so the targets below are tested at the old place.
            dragged->SetPosition(old.x, old.y);
            blocked = true;
            break;
        }
    for (CWorldObject* target : targets) {
        if (!target || !IsOverPicture(target, *dragged->GetPosition(), false)) continue;
        // The loop ends at the first target touched, so at most one target is changed in a frame.
        target->IterateState(-1, false);
        if (AllTargetsReached()) {
            phase = kWinDelay;
            return;
        }
        break;
    }
    // A blocked step covered no distance, so wheels, rail and rail sound stay as they are.
    if (blocked) return;
    const engVector at = *dragged->GetPosition();
    if (TRail* rail = FindRailAt(at.x, at.y)) {
        PlayRailSound();
        // The reference must be set before the first turn. The rail stays current until the object
        // is off every rail.
        if (!currentRail) EnterRail(rail, at, kRailWidth);
        TurnRailWheels(at);
    } else if (currentRail) {
        SnapRailWheels();
    }
}

void CLabirintAndCogwheels::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    switch (phase) {
        case kIdle:
            // The name is compared, so any object bearing it can be dragged. The button only has
            // to be held: moving onto the object with it down picks it up too.
            if (pointer.under && pointer.held && !mainName.empty() && pointer.under->GetName() == mainName) {
                dragged = pointer.under;
                // The first step of the drag comes with the next frame.
                phase = kDragging;
            }
            break;
        case kDragging:
            StepDrag(dt, pointer);
            break;
        case kWinDelay:
            winDelay += dt;
            if (winDelay >= kWinDelaySeconds) phase = kSolved;
            break;
        case kSolved:
            StepSolved();
            break;
        default:
            break;
    }
}
