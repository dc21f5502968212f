/*
 * Runs a puzzle in which the player turns objects about their pivots and clicks others through
 * their states. InitGame reads the goals and BuildLinks hangs objects onto parents and pairs those
 * that turn together. UpdateGame grabs an object while the button is held, turns it and its
 * partner in opposite directions, and snaps both to a grid on release. The goals are checked after
 * such a release or after a click that steps a state; once they are met, the solved branch runs on
 * every later frame too.
 */
#include "minigames/set_c/LinkedObjects02.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/BaseObject.h"
#include "core/CoreLog.h"
#include "core/Matrix2x3.h"
#include "core/PlaneGeometry.h"
#include "data/ParamLookup.h"
#include "engine/util/StringSplit.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr int kLinkedLeftButton = 1;

// Turns "gear | 90" into "gear|90", and takes spaces inside a name out as well. The cast is needed
// because isspace is undefined for negative char values.
std::string LinkedWithoutSpaces(const std::string& text) {
    std::string out;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

// The object's pivot on the screen: the pivot point of its picture carried through its own and its
// parents' transforms. It stays where it is while the object turns about it.
engVector LinkedPivotOnScreen(BaseObject& object) {
    object.UpdateLocalMatrix();
    Matrix2x3 m = object.localMatrix;
    for (BaseObject* parent = object.GetParent(); parent; parent = parent->GetParent()) {
        parent->UpdateLocalMatrix();
        m = Matrix2x3::Multiply(m, parent->localMatrix);
    }
    if (!object.HasFlag(BaseObject::FlagPivotInMatrix)) return m.TransformPoint({0.0f, 0.0f});
    // An absolute pivot is used as it stands; otherwise it is a share of the size, so 0.5, 0.5 on
    // a 200 by 100 object gives the point 100, 50.
    const engVector pivot = object.HasFlag(BaseObject::FlagAbsolutePivot)
                                ? object.pivot
                                : engVector{object.pivot.x * object.size.x, object.pivot.y * object.size.y};
    return m.TransformPoint(pivot);
}
}  // namespace

CWorldObject* CLinkedObjects_02::ByName(const std::string& name) {
    return GetWorldObjectRegistry().FindObjectByDescriptionName(name, this);
}

bool CLinkedObjects_02::LinkParent(CWorldObject* parent, CWorldObject* child, const engVector& at) {
    if (!parent || !child) return false;
    // The walk starts at the parent itself, so linking an object to itself is refused too. A ring
    // of parents would leave LinkedPivotOnScreen climbing without end.
    for (BaseObject* node = parent; node; node = node->GetParent())
        if (node == child) {
            CoreLog("Mini-game 367: \"parent\" would make %s its own ancestor; the link is refused",
                    child->GetName().c_str());
            return false;
        }
    child->RemoveFromParent();
    child->SetPosition(CoordinateOf(at.x), CoordinateOf(at.y));
    child->AttachTo(parent);
    return true;
}

void CLinkedObjects_02::BuildLinks() {
    for (const TParam& group : behavior.params) {
        if (group.name == "parent") {
            LinkParent(ByName(group.value), ByName(group.value2), group.vec_val1);
        } else if (group.name == "rotation_dependencies" && group.actions.size() >= 2) {
            // The link works one way: grabbing the first object turns the second, but not the
            // reverse unless the data has a group for that too. A later group with the same first
            // name replaces the earlier one.
            dependencies[group.actions[0]] = Dependency{group.actions[1], nullptr, 0.0f};
        }
    }
}

void CLinkedObjects_02::InitGame() {
    BeginSetUp();
    turned = nullptr;
    currentDependency = nullptr;
    rotatable = TParam{};
    FindParamGroup(behavior.params, "rotateable", rotatable);
    dependencies.clear();
    winAngles.clear();
    targetStates.clear();
    tolerance = kDefaultTolerance;
    for (const TParam& group : behavior.params) {
        if (group.name == "win_angles") {
            for (const std::string& entry : group.actions) {
                std::vector<std::string> pieces;
                SplitString(pieces, LinkedWithoutSpaces(entry), "|");
                if (pieces.size() < 2) continue;
                float angle = NumberOf(pieces[1]);
                WrapAngle(angle);
                winAngles[pieces[0]] = angle;
            }
        } else if (group.name == "win_angles_trashhold") {
            tolerance = group.value.empty() ? kDefaultTolerance : NumberOf(group.value);
        } else if (group.name == "iterator") {
            targetStates[group.value] = std::atoi(group.value2.c_str());
        }
    }
    BuildLinks();
}

// Rebuilds the links but keeps the goals, the tolerance and the rotatable list. currentDependency
// points into dependencies, so it is dropped before they are cleared.
void CLinkedObjects_02::RelinkObjects() {
    turned = nullptr;
    currentDependency = nullptr;
    phase = kIdle;
    dependencies.clear();
    BuildLinks();
}

void CLinkedObjects_02::OnSkip() { SkipToConditionStates(*this); }

bool CLinkedObjects_02::IsFinished() { return CObjectActionGame::IsFinished(); }

bool CLinkedObjects_02::IsRotatable(CWorldObject* object) const {
    if (!object) return false;
    const std::string name = object->GetName();
    for (const std::string& entry : rotatable.actions)
        if (entry == name) return true;
    return false;
}

bool CLinkedObjects_02::FindIteratorRange(CWorldObject* object, engVector& range) const {
    if (!object) return false;
    const std::string name = object->GetName();
    for (const TParam& group : behavior.params)
        if (group.name == "iterator" && group.value == name) {
            range = group.vec_val1;
            return true;
        }
    return false;
}

// Gives the grid angle nearest to the rotation, on a grid that runs through the win angle. If the
// step were 45, a win angle of 90 and a rotation of 100 would give low 90 and high 135, hence 90;
// a tie goes to the higher one. An object without a win angle gets 0, which UpdateGame then sets
// as its rotation.
float CLinkedObjects_02::SnapToWinAngle(CWorldObject* object) const {
    const auto found = object ? winAngles.find(object->GetName()) : winAngles.end();
    if (found == winAngles.end()) return 0.0f;
    float w = found->second;
    const float o = object->GetRotation();
    // Without this, an infinite rotation would come back infinite, and one that is not a number
    // would land a step below the win angle.
    if (!std::isfinite(o)) return w;
    // Whole grid steps at once: the same grid the step-by-step walk reaches, in bounded time.
    float low = 0.0f, high = 0.0f;
    if (w > o) {
        // The division covers the distance at once; the loop after it only makes up for rounding.
        w -= std::ceil((w - o) / kGridStep) * kGridStep;
        while (w > o) w -= kGridStep;
        low = w;
        high = w + kGridStep;
    } else {
        if (w < o) w += std::ceil((o - w) / kGridStep) * kGridStep;
        while (w < o) w += kGridStep;
        high = w;
        low = w - kGridStep;
    }
    return std::fabs(high - o) <= std::fabs(low - o) ? high : low;
}

// Goals whose object is not found are passed over, and with no goals at all the answer is true.
// The distance must be below the tolerance: at a tolerance of 5, exactly 5 still fails.
bool CLinkedObjects_02::CheckLinkedSolved() {
    for (const auto& [name, angle] : winAngles)
        if (CWorldObject* object = ByName(name))
            if (!(AngularDistance(angle, object->GetRotation()) < tolerance)) return false;
    for (const auto& [name, state] : targetStates)
        if (CWorldObject* object = ByName(name))
            if (object->GetStateIndex() != state) return false;
    return true;
}

// The angle is measured against the direction (0,-1). The choice of that direction does not matter
// to the turning, which uses the difference of two such readings.
float CLinkedObjects_02::CursorAngle(CWorldObject* object, const engVector& cursor) {
    return DirectedAngle(cursor - LinkedPivotOnScreen(*object), engVector{0.0f, -1.0f});
}

void CLinkedObjects_02::UpdateGame(float) {
    const PointerFrame pointer = ReadPointer();
    const bool released = GetLocationHost().KeyWentUp(kLinkedLeftButton);
    if (phase == kIdle) {
        // This asks for held, not for a fresh press, so a pointer that slides onto a rotatable
        // object with the button down grabs it as well.
        if (pointer.held) {
            CWorldObject* under = pointer.under;
            if (!under || !IsRotatable(under)) return;
            turned = under;
            // The state is kept because the object shows the next one while it is held; the
            // release puts this one back.
            grabState = under->GetStateIndex();
            grabRotation = under->GetRotation();
            grabAngle = CursorAngle(under, pointer.at);
            currentDependency = nullptr;
            const auto found = dependencies.find(under->GetName());
            if (found != dependencies.end()) {
                Dependency& entry = found->second;
                entry.object = ByName(entry.name);
                if (entry.object) {
                    entry.grabRotation = entry.object->GetRotation();
                    currentDependency = &entry;
                }
            }
            // Past the last state the index is kept and nothing is applied.
            under->IterateState(grabState + 1, false);
            phase = kTurning;
        } else if (released && pointer.under) {
            engVector range;
            if (!FindIteratorRange(pointer.under, range)) return;
            const float s = static_cast<float>(pointer.under->GetStateIndex());
            if (range.x <= s && s <= range.y) {
                // A range of 1 to 3 steps 1, 2, 3 and back to 1; a state outside the range is left
                // alone.
                const int next = s == range.y ? static_cast<int>(range.x) : static_cast<int>(s) + 1;
                // A state below 0 would read as "the next state".
                if (next >= 0) pointer.under->IterateState(next, false);
                if (CheckLinkedSolved()) phase = kSolved;
            }
        }
    } else if (phase == kTurning) {
        if (!turned) {
            phase = kIdle;
            return;
        }
        if (pointer.held) {
            // The turn is counted from the grab and not from the last frame, so no error builds
            // up. Grabbed at rotation 30 with a cursor angle of 80, a cursor now at 100 gives d =
            // 20: the object goes to 50, and a partner grabbed at 10 goes to -10 before wrapping.
            const float d = CursorAngle(turned, pointer.at) - grabAngle;
            turned->SetRotationWrapped(grabRotation + d);
            if (currentDependency && currentDependency->object)
                currentDependency->object->SetRotationWrapped(currentDependency->grabRotation - d);
        } else {
            phase = kIdle;
            turned->SetRotation(SnapToWinAngle(turned));
            if (currentDependency && currentDependency->object)
                currentDependency->object->SetRotation(SnapToWinAngle(currentDependency->object));
            if (grabState >= 0) turned->IterateState(grabState, false);
            currentDependency = nullptr;
            turned = nullptr;
            if (CheckLinkedSolved()) phase = kSolved;
        }
    }
    if (phase == kSolved) {
        solved = true;
        AdvanceConditionStates(true, true);
        // The solved branch is entered frame after frame, so finalMoved is what holds back a
        // repeat of the final object's action.
        if (finalObject && !finalMoved) {
            ActionForObjects(finalObject);
            MoveFinalObjectOnce();
        }
    }
}
