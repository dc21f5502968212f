/*
 * Runs the lockpick button rows as a state machine on phase, stepped by UpdateGame. From kIdle a
 * press goes through Pick and a waiting phase to kCarrying, and PutDown leads back to kIdle, by
 * way of kResting when the lockpick has a rest height. CheckArrangement starts the lift tweens and
 * kChecking waits for them before it decides between kSolved and kIdle. The done flag links tweens
 * and phases: end listeners write it and the waiting phases read it. Row order comes from the
 * buttons' present x, so RebuildRows has to run after buttons move and before code that uses a row
 * index.
 */
#include "minigames/set_c/Lockpick2.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/Tween.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/SoundManager.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr int kLockpickLinear = 1;

bool LockpickNamed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Hears a tween's end: the game's done flag becomes `value`.
EventListener LockpickDoneListener(CLockpick_2& game, bool value) {
    // A tween can outlive the game. The listener therefore holds a weak token, and once that has
    // expired the event does nothing instead of writing through a dead pointer.
    std::weak_ptr<SetMiniGame*> alive = game.AliveToken();
    return [alive, value](Event*) {
        if (std::shared_ptr<SetMiniGame*> self = alive.lock()) static_cast<CLockpick_2*>(*self)->done = value;
    };
}
}  // namespace

std::optional<std::string> CLockpick_2::SaveState() { return SaveEmptyIntState(); }
bool CLockpick_2::LoadState(const std::string& text) { return LoadEmptyIntState(text); }
void CLockpick_2::InitGameAgain() { CallResolveObjects(*this); }

// The fallback stands in for an empty text only; a written 0 goes to NumberOf and is not replaced
// by the default.
float CLockpick_2::Number(const std::string& text, float fallback) const {
    return text.empty() ? fallback : NumberOf(text);
}

// A sound still playing is not started a second time, so repeated calls in quick succession do not
// overlap. An empty name means silence.
void CLockpick_2::PlayOnce(const std::string& name, const char* label) const {
    if (name.empty()) return;
    SoundManager& sounds = GetSoundManager();
    if (!sounds.IsPlaying(name)) sounds.Play(name, false, label);
}

// Drops the pointers and groups of an earlier set-up before it looks them up again, so a repeated
// call does not mix old objects with new data.
void CLockpick_2::ResolveObjects() {
    PuzzleBase::ResolveObjects();
    BeginSetUp();
    done = false;
    phase = kIdle;
    lockpick = extraA = extraB = carried = nullptr;
    buttons = buttons2 = lockpickParam = TParam{};
    FindParamGroup(behavior.params, "Buttons", buttons);
    FindParamGroup(behavior.params, "Buttons2", buttons2);
    FindParamGroup(behavior.params, "Lockpick", lockpickParam);
    // The four sounds are taken together or not at all; a shorter list leaves the names as they
    // were.
    if (buttons.actions3.size() >= 4) {
        m_srSoundPick = buttons.actions3[0];
        m_srSoundDrop = buttons.actions3[1];
        m_srSoundCheckTrue = buttons.actions3[2];
        m_srSoundCheckFalse = buttons.actions3[3];
    }
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // A name without an object or without a point is passed over.
    for (const TParam* group : {&buttons, &buttons2})
        for (size_t i = 0; i < group->actions.size() && i < group->points.size(); ++i)
            if (CWorldObject* object = registry.FindObjectInGame(group->actions[i], this))
                object->SetPosition(CoordinateOf(group->points[i].x), CoordinateOf(group->points[i].y));
    // This line can raise the flag but not lower it: a value already true survives another set-up.
    // atoi gives 0 for text that is no number, which means one row.
    twoRows = twoRows || (!lockpickParam.value5.empty() && std::atoi(lockpickParam.value5.c_str()) != 0);
    lockpick = registry.FindObjectByDescriptionName(lockpickParam.value, this);
    extraA = registry.FindObjectByDescriptionName(lockpickParam.value2, this);
    extraB = registry.FindObjectByDescriptionName(lockpickParam.value3, this);
    // Comes last because the sort needs the positions set above and the final value of twoRows.
    RebuildRows();
}

// Sorts the found buttons by their present x, so a button's index is the slot it belongs in. While
// one is carried its index changes as it passes its neighbours, and this is what makes them change
// places.
void CLockpick_2::RebuildRows() {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    auto rebuild = [&](std::vector<CWorldObject*>& row, const TParam& group) {
        row.clear();
        for (const std::string& name : group.actions)
            if (CWorldObject* object = registry.FindObjectByDescriptionName(name, this)) row.push_back(object);
        std::sort(row.begin(), row.end(),
                  [](CWorldObject* a, CWorldObject* b) { return a->GetPosition()->x < b->GetPosition()->x; });
    };
    rebuild(row1, buttons);
    if (twoRows) rebuild(row2, buttons2);
}

// Compares as many buttons as there are expected names. With a, b expected, a row a, b, c is right
// and a row of a alone is wrong; an empty list accepts whatever the row holds.
bool CLockpick_2::IsArrangementRight() {
    RebuildRows();
    auto matches = [](const std::vector<CWorldObject*>& row, const std::vector<std::string>& wanted) {
        size_t k = 0;
        for (const std::string& name : wanted) {
            if (k >= row.size() || row[k]->GetName() != name) return false;
            ++k;
        }
        return true;
    };
    return matches(row1, buttons.actions2) && (!twoRows || matches(row2, buttons2.actions2));
}

// Measures along x only. Without a carried button, or without a point nearer than kNoPoint, it
// returns the point (kNoPoint, kNoPoint), which leaves MakeRoom no slot to spare.
engVector CLockpick_2::NearestSlotPoint() const {
    engVector found{kNoPoint, kNoPoint};
    if (!carried) return found;
    int best = static_cast<int>(kNoPoint);
    const float x = carried->GetPosition()->x;
    for (const engVector& point : CarriedRowPoints()) {
        const float distance = std::fabs(point.x - x);
        if (static_cast<float>(best) > distance) {
            best = static_cast<int>(std::min(distance, kNoPoint));
            found = point;
        }
    }
    return found;
}

// Sends the button at index i to slot i. With slots at 100, 200, 300 and the first button carried
// to 210, the order becomes second, carried, third: the second button now has index 0 and slides
// from 200 to 100, while the slot at 200 stays free for the carried one.
void CLockpick_2::MakeRoom(const engVector& nearest, const std::vector<engVector>& points,
                           const std::vector<CWorldObject*>& row) {
    for (size_t i = 0; i < row.size() && i < points.size(); ++i) {
        CWorldObject* object = row[i];
        if (object == carried) continue;
        const engVector to{CoordinateOf(points[i].x), CoordinateOf(points[i].y)};
        const engVector at = *object->GetPosition();
        // Exact comparison works here because nearest is a copy of an entry of the same list.
        const bool onNearest = points[i].x == nearest.x && points[i].y == nearest.y;
        // This runs in each carrying frame, so a button with a tween under way is left alone;
        // otherwise new tweens would pile up on it.
        if (onNearest || (at.x == to.x && at.y == to.y) || object->GetFirstTween()) continue;
        StartMoveToTween(object, to.x, to.y, kMakeRoomMs, 1, false, 0, kLockpickLinear);
    }
}

// Relies on the rows being sorted already: button i takes the x of point i. Its y is kept.
void CLockpick_2::SnapRowsToPoints() {
    auto snap = [](std::vector<CWorldObject*>& row, const std::vector<engVector>& points) {
        for (size_t i = 0; i < row.size() && i < points.size(); ++i)
            row[i]->SetPosition(CoordinateOf(points[i].x), row[i]->GetPosition()->y);
    };
    snap(row1, buttons.points);
    if (twoRows) snap(row2, buttons2.points);
}

// Both legs use the positions at the moment of the press. The end of the queue clears done, which
// is what kOneRowPicked waits for.
void CLockpick_2::StartPickAnimation() {
    if (!lockpick || !carried) return;
    const engVector pick = *lockpick->GetPosition(), button = *carried->GetPosition();
    intrusive_ptr<TweenQueue> moves(new TweenQueue);
    moves->MoveTo({button.x, pick.y}, kPickMs, 1, false, 0, kLockpickLinear);
    moves->MoveTo({pick.x, button.y}, kPickMs, 1, false, 0, kLockpickLinear);
    moves->AddCompleteListener(LockpickDoneListener(*this, false));
    lockpick->AddTweenRef(moves);
}

// Starts the tweens of a check and returns at once; the callers set kChecking afterwards to wait
// for them.
void CLockpick_2::CheckArrangement() {
    const bool right = IsArrangementRight();
    const float v1 = Number(buttons.value, 1000), v2 = Number(buttons.value2, 1500), v3 = Number(buttons.value3, 3000);
    const float v4 = Number(buttons.value4, 300), v5 = Number(buttons.value5, 300);
    const float l4 = Number(lockpickParam.value4, 300);
    bool wrong = false;
    float lift = v5;
    if (extraA && extraB && !twoRows) {
        for (CWorldObject* extra : {extraA, extraB}) {
            const engVector at = *extra->GetPosition();
            StartMoveToTween(extra, at.x, at.y - v4, static_cast<int>(v1), 1, false, 0, kLockpickLinear);
            if (!right)
                StartMoveToTween(extra, at.x, at.y, static_cast<int>(v2), 1, false, static_cast<int>(v3),
                                 kLockpickLinear);
        }
        if (!right) {
            wrong = true;
            // A wrong order lifts the rows less. A rise of 300 with 200 taken off gives 100; with
            // both defaults of 300 the rows stay where they are.
            lift = v5 - l4;
        }
    }
    if (!right && twoRows) {
        wrong = true;
        lift -= l4;
    }
    // A right check takes half the time, 1500 ms instead of 3000 with the default.
    const int duration = wrong ? static_cast<int>(v3) : static_cast<int>(v3) / 2;
    const int delay = static_cast<int>(v1);
    for (CWorldObject* button : row1) {
        const engVector at = *button->GetPosition();
        // Only the tweens of row 1 report back through done; the other objects move without a
        // listener.
        StartMoveToTween(button, at.x, at.y - lift, duration, 1, wrong, delay, kLockpickLinear,
                         LockpickDoneListener(*this, true));
    }
    // In a two-row game row 2 moves by plus lift, opposite to row 1. In a one-row game the objects
    // named in the Lockpick group take its place and move the same way as row 1.
    std::vector<CWorldObject*> others = row2;
    float sign = 1.0f;
    if (!twoRows) {
        others.clear();
        for (const std::string& name : lockpickParam.actions)
            if (CWorldObject* object = GetWorldObjectRegistry().FindObjectByDescriptionName(name, this))
                others.push_back(object);
        sign = -1.0f;
    }
    for (CWorldObject* object : others) {
        const engVector at = *object->GetPosition();
        StartMoveToTween(object, at.x, at.y + sign * lift, duration, 1, wrong, delay, kLockpickLinear);
    }
    if (right) {
        PlayOnce(m_srSoundCheckTrue, "m_srSoundCheckTrue.c_str()");
        phase = kSolved;
    } else {
        PlayOnce(m_srSoundCheckFalse, "m_srSoundCheckFalse.c_str()");
        // Makes kChecking wait until a tween of row 1 has ended.
        done = false;
    }
}

void CLockpick_2::Pick(CWorldObject* button, bool secondRow) {
    PlayOnce(m_srSoundPick, "m_srSoundPick.c_str()");
    carried = button;
    // The layer has to be saved before it is overwritten, since PutDown restores it from here.
    savedLayer = button->layer;
    button->layer = button->layerCopy = kCarriedLayer;
    done = true;
    fromRow2 = secondRow;
    // Two rows have no pick animation, so done falls at once and the release of the pointer ends
    // the phase instead.
    if (twoRows) {
        phase = kTwoRowPicked;
        done = false;
    } else {
        StartPickAnimation();
        phase = kOneRowPicked;
    }
}

void CLockpick_2::PutDown() {
    PlayOnce(m_srSoundDrop, "m_srSoundDrop.c_str()");
    carried->layer = carried->layerCopy = savedLayer;
    // Snapping comes before the rest tween, which takes its target x from the carried button and
    // so ends at the slot, not at the drop point.
    SnapRowsToPoints();
    const float restY = lockpickParam.vec_val1.y;
    if (restY > 0.0f) {
        StartMoveToTween(lockpick, carried->GetPosition()->x, CoordinateOf(restY), kRestMs, 1, false, 0,
                         kLockpickLinear, LockpickDoneListener(*this, true));
        phase = kResting;
    } else {
        phase = kIdle;
        carried = nullptr;
    }
}

void CLockpick_2::UpdateGame(float) {
    const PointerFrame pointer = ReadPointer();
    if (!lockpick) return;
    switch (phase) {
        case kIdle: {
            lockpick->SetPosition(pointer.at.x, lockpick->GetPosition()->y);
            CWorldObject* under = pointer.under;
            if (!under) break;
            if (pointer.pressed) {
                const std::string& name = under->GetName();
                if (LockpickNamed(buttons.actions, name)) Pick(under, false);
                if (twoRows && LockpickNamed(buttons2.actions, name)) Pick(under, true);
                if (!lockpickParam.value3.empty() && name == lockpickParam.value3) {
                    CheckArrangement();
                    // Set after the call because CheckArrangement may set kSolved itself; the
                    // later value wins, and the result is judged again once done is true.
                    phase = kChecking;
                }
            }
            if (!extraA && !extraB && IsArrangementRight()) {
                PlayOnce(m_srSoundCheckTrue, "m_srSoundCheckTrue.c_str()");
                CheckArrangement();
                phase = kChecking;
            }
            break;
        }
        case kCarrying: {
            if (!carried) {
                phase = kIdle;
                break;
            }
            const Sprite* sprite = carried->GetActiveSpriteState();
            float margin = sprite ? sprite->hotX : 0.0f;
            // A sprite with hot spot 0 takes its margin from the data. With end points 100 and 500
            // and a margin of 40, the button follows the pointer strictly between 60 and 540.
            if (margin == 0.0f) margin = NumberOf(buttons2.value);
            const std::vector<engVector>& points = CarriedRowPoints();
            const std::vector<CWorldObject*> row = fromRow2 ? row2 : row1;
            // A row without points never moves its button.
            if (!points.empty() && points.front().x - margin < pointer.at.x && pointer.at.x < points.back().x + margin) {
                lockpick->SetPosition(pointer.at.x, lockpick->GetPosition()->y);
                carried->SetPosition(pointer.at.x, carried->GetPosition()->y);
            }
            // MakeRoom works with the order of the frame before. The rebuild after it gives
            // PutDown an order that includes the button's new place.
            MakeRoom(NearestSlotPoint(), points, row);
            RebuildRows();
            if (pointer.held) PutDown();
            break;
        }
        // Waits for the release of the press that picked the button up; kCarrying puts down on a
        // held pointer and would otherwise drop it at once.
        case kTwoRowPicked:
            if (!pointer.held) {
                phase = kCarrying;
                RebuildRows();
            }
            break;
        case kResting:
            if (done) phase = kIdle;
            break;
        case kChecking:
            // The lift changes y alone, so the order by x is still the one that was checked.
            if (done) phase = IsArrangementRight() ? kSolved : kIdle;
            break;
        case kOneRowPicked:
            if (!done) {
                phase = kCarrying;
                RebuildRows();
            }
            break;
        case kSolved:
            // The final object and the puzzle objects move on once (rule c), not in every frame.
            if (!done || finalMoved) break;
            for (const std::string& name : behavior.puzzle_objects)
                if (CWorldObject* object = FindWorldObjectByName(name)) object->IterateState(object->GetStateCount(), false);
            Solve();
            break;
        default:
            break;
    }
}

// Both values are needed: the kSolved branch does nothing until done is true.
void CLockpick_2::OnSkip() {
    phase = kSolved;
    done = true;
    PuzzleBase::Update(3.0f);
}
