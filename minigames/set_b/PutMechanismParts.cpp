// The mechanisms of the assembly game: the common base with its action language, the button and
// the crane hook.
#include <algorithm>
#include <cmath>

#include "core/MediaServices.h"
#include "core/ScreenTransform.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStage.h"
#include "minigames/set_b/PutMechanism.h"
#include "world/WorldObject.h"

namespace {

constexpr float kMechanismPi = 3.1415927f;
constexpr int kMechanismLinear = 1;

float MechanismRadians(float degrees) { return degrees * kMechanismPi / 180.0f; }

// Update of a pressed button calls this on each frame, so the IsPlayingName test is what keeps one
// sound from being started over and over while it is still heard.
void MechanismPlayIfSilent(const std::string& name, const char* label) {
    if (name.empty()) return;
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && !sounds->IsPlayingName(name)) sounds->Play(name, false, label);
}

// Lexicographic order of points: x first, y only when the x values are equal.
bool MechanismLess(const engVector& a, const engVector& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

// The end of one of the mechanism's own tweens: the mechanism is free once its last one is over.
void MechanismTweenEnded(CPutMechanism::CMechanism& mechanism) {
    // Each StartQueue adds one and each end takes one away. With two tweens at once (action and
    // action2) the first end leaves 1 and the mechanism stays busy; the second brings 0 and frees
    // it.
    mechanism.tweensRunning = std::max(0, mechanism.tweensRunning - 1);
    if (mechanism.tweensRunning == 0) mechanism.busy = false;
}

}  // namespace

using CMechanism = CPutMechanism::CMechanism;

// alive is a token that holds this pointer. Tween listeners keep a weak reference to it, so an end
// heard after the token is gone finds nothing to call.
CMechanism::CMechanism(CPutMechanism& owner, CWorldObject* worldObject)
    : object(worldObject), game(owner), alive(std::make_shared<CMechanism*>(this)) {}

CMechanism::~CMechanism() { alive.reset(); }

// Length of one move in milliseconds. While the game is being skipped the mechanism's own duration
// gives way to kSkipMoveMs divided by the skip speed, with a speed of 0 counted as 1 to avoid the
// division by zero.
int CMechanism::ActionMs() const {
    if (game.skipping) return static_cast<int>(CPutMechanism::kSkipMoveMs / (game.skipSpeed == 0.0f ? 1.0f : game.skipSpeed));
    return static_cast<int>(duration);
}

// Common way to start a tween. It counts the tween in tweensRunning, so onEnd has to take it off
// again through MechanismTweenEnded, or the mechanism never comes back to zero. The entry in
// tweens is what StopTweens later uses to find the queue and the object it runs on.
void CMechanism::StartQueue(CWorldObject* target, intrusive_ptr<TweenQueue> queue, void (*onEnd)(CMechanism&)) {
    std::weak_ptr<CMechanism*> self = alive;
    queue->AddCompleteListener([self, onEnd](Event*) {
        if (std::shared_ptr<CMechanism*> mechanism = self.lock()) onEnd(**mechanism);
    });
    ++tweensRunning;
    tweens.emplace_back(target, queue);
    target->AddTweenRef(queue);
}

// The token goes first, so that removing a tween below cannot call back into the mechanism. It is
// not made again here: a queue started afterwards would run, but its end would not be reported.
void CMechanism::StopTweens(bool objectsAlive) {
    alive.reset();
    for (auto& entry : tweens) {
        CWorldObject* target = entry.first;
        Tween* tween = entry.second.get();
        // Only objects the game still has are touched (a reset has deleted the others with their
        // tweens), and only a tween the object still runs.
        bool known = false;
        // The stored pointer may belong to a deleted object, so it is compared with the map's
        // entries and not dereferenced until it has been found there.
        for (const auto& [name, object] : game.objectMap) known = known || object == target;
        if (!objectsAlive || !known) continue;
        bool running = false;
        target->tweens.for_each_safe([&](const intrusive_ptr<Tween>& t) { running = running || t.get() == tween; });
        if (running) target->RemoveTween(tween);
    }
    tweens.clear();
}

// A button whose action was "Action" has no tween end of its own to free it. It stays busy until
// its own tweens are over and each mechanism it started is idle; one that still moves holds it for
// another frame.
void CMechanism::FreeWhenStartedIdle() {
    if (started.empty() || tweensRunning > 0) return;
    for (CMechanism* mechanism : started)
        if (!mechanism->IsIdle()) return;
    started.clear();
    busy = false;
}

// Carries out one word of the action language. "Action" passes the run on to other mechanisms; the
// other words build one linear tween on the target object. The words of action and action2 share
// the same target, step and limit. The sound is played before the word is looked at, so it is
// heard even when the target is not found.
void CMechanism::RunAction(const std::string& name) {
    const int ms = ActionMs();
    if (name.empty()) return;
    MechanismPlayIfSilent(action.srActionSound, "pAction->srActionSound.c_str()");
    if (name == "Action") {
        // count takes in the names that resolve to no mechanism and those already running, while
        // canRun does not. Such a name therefore makes the group refuse as soon as one of the
        // others can run.
        const size_t count = action.actions.size();
        std::vector<CMechanism*> linked;
        size_t canRun = 0;
        for (const std::string& linkedName : action.actions) {
            CMechanism* mechanism = game.FindMechanismByObject(game.FindObject(linkedName));
            // A mechanism already running (this one, or one up the chain of actions) is not run again.
            if (!mechanism || mechanism->inRun) continue;
            linked.push_back(mechanism);
            if (mechanism->CanRun()) ++canRun;
        }
        // The group acts as a whole. With three linked mechanisms of which two can run, all three
        // refuse; with three or none able to run, all three are run.
        const bool refuse = canRun != 0 && canRun != count;
        for (CMechanism* mechanism : linked) {
            // Set before Run or Refuse, because the hook's tween ends mark this trigger busy or
            // free through it.
            mechanism->trigger = this;
            started.push_back(mechanism);
            if (refuse) {
                mechanism->Refuse();
            } else {
                mechanism->Run();
                mechanism->busy = true;
            }
        }
        return;
    }
    CWorldObject* target = game.FindObject(action.target);
    if (!target) return;
    intrusive_ptr<TweenQueue> queue(new TweenQueue);
    const engVector at = *target->GetPosition();
    const float turn = target->GetRotation();
    const engVector step = action.step;
    if (name == "Move_add") {
        // The step is subtracted: from x 100 a step of 30 leads to 70. CanRun of the button reads
        // the sign of the step in the same sense.
        queue->MoveTo(at - step, ms, 1, false, 0, kMechanismLinear);
    } else if (name == "Move_set") {
        queue->MoveTo(step, ms, 1, false, 0, kMechanismLinear);
    } else if (name == "Rotate_add") {
        queue->RotateTo(turn + MechanismRadians(step.x), ms, 1, false, 0, kMechanismLinear);
    } else if (name == "Rotate_min_max") {
        // limit.x is the upper bound and limit.y the lower one, in degrees. At 80 with a step of
        // 20 and bounds 90 and 0, the sum of 100 is too far, so the turn goes to 60 instead. The
        // reversed step is stored, so later runs keep turning down until the lower bound would be
        // passed.
        float by = MechanismRadians(step.x);
        if (turn + by > MechanismRadians(action.limit.x) || turn + by < MechanismRadians(action.limit.y)) {
            action.step.x = -action.step.x;
            by = -by;
        }
        queue->RotateTo(turn + by, ms, 1, false, 0, kMechanismLinear);
    } else if (name == "Rotate_set") {
        queue->RotateTo(MechanismRadians(step.x), ms, 1, false, 0, kMechanismLinear);
    } else if (name == "Scale_add") {
        // The x scale is the base for both axes, so an object scaled unevenly becomes even.
        const float scale = target->GetScaleX() + step.x;
        queue->ScaleTo({scale, scale}, ms, 1, false, 0, kMechanismLinear);
    } else if (name == "Scale_set") {
        queue->ScaleTo({step.x, step.x}, ms, 1, false, 0, kMechanismLinear);
    } else {
        // An unknown word leaves before busy is set, as no tween would ever end to clear it.
        return;
    }
    busy = true;
    StartQueue(target, queue, MechanismTweenEnded);
}

// ---- the button ----

void CPutMechanism::CMechButton::Run() {
    started.clear();
    // While inRun is set, RunAction passes over this button, so buttons that name each other in a
    // circle do not call each other without end.
    inRun = true;
    RunAction(action.action);
    RunAction(action.action2);
    inRun = false;
}

// Only "Move_add" in the first action has a limit; action2 is not asked. Since the step is
// subtracted, a positive step.x moves left and needs a position beyond the limit: with the limit
// at x 50 and equal y, x 60 may move and x 50 may not.
bool CPutMechanism::CMechButton::CanRun() {
    if (action.action != "Move_add") return true;
    CWorldObject* target = game.FindObject(action.target);
    if (!target) return false;
    const engVector d = *target->GetPosition() - action.limit;
    if (action.step.x > 0) return MechanismLess({0, 0}, d);
    return MechanismLess(d, {0, 0});
}

// State 0 waits for the pointer, 1 has it over the button, 2 runs. Entering takes an update of its
// own, so a press counts from the next one. The freeing comes first, so that state 2 sees the
// result in the same update.
void CPutMechanism::CMechButton::Update(float) {
    FreeWhenStartedIdle();
    const engVector at = GetScreenTransform().ScreenToDesign(game.pointer.at);
    switch (buttonState) {
        case 0:
            if (object && object->ContainsPoint(at)) buttonState = 1;
            break;
        case 1:
            if (object && !object->ContainsPoint(at)) {
                buttonState = 0;
                break;
            }
            if (game.pointer.pressed && !game.HasBusyMechanism() && CanRun()) {
                buttonState = 2;
                // An "Action" word does not set busy on the button that runs it, so it is set here
                // to hold the button while the linked mechanisms move.
                busy = true;
                Run();
                // An action that started nothing has nothing to wait for.
                if (tweensRunning == 0 && started.empty()) busy = false;
            }
            break;
        case 2:
            MechanismPlayIfSilent(action.srLoopActionSound, "pAction->srLoopActionSound.c_str()");
            if (IsIdle()) buttonState = 0;
            break;
        default:
            buttonState = 0;
            break;
    }
}

// ---- the crane hook ----

namespace {

// Only notes the arrival; the item changes hands in the next Update. The cast relies on this
// handler being given to StartQueue by the hook alone.
void GrabberArrived(CMechanism& mechanism) {
    if (mechanism.trigger) mechanism.trigger->busy = true;
    static_cast<CPutMechanism::CGrabber&>(mechanism).arrived = true;
    MechanismTweenEnded(mechanism);
    mechanism.busy = true;  // the back leg still runs
}

// Ends both a full run and a refusal: the hook and the button that triggered it become free
// together.
void GrabberBack(CMechanism& mechanism) {
    if (mechanism.trigger) mechanism.trigger->busy = false;
    MechanismTweenEnded(mechanism);
    mechanism.busy = false;
}

}  // namespace

// The hook's x is relative to its parent, so the parent's centre is added before it is compared
// with the x of the items. No parent means no reference.
std::optional<float> CPutMechanism::CGrabber::ReferenceX() const {
    BaseObject* parent = object ? object->GetParent() : nullptr;
    if (!parent) return std::nullopt;
    return parent->GetCenter().x + object->GetX();
}

// Looks at the horizontal distance alone, which must be strictly below kReach. If several items
// are in reach, the first in the list is taken.
CWorldObject* CPutMechanism::CGrabber::ItemNear(float x) const {
    for (const std::string& name : items) {
        CWorldObject* item = game.FindByDescription(name);
        if (item && std::abs(x - item->GetX()) < kReach) return item;
    }
    return nullptr;
}

bool CPutMechanism::CGrabber::CanRun() {
    const std::optional<float> x = ReferenceX();
    return x && ItemNear(*x);
}

// Both legs are started at once, the way back with a delay as long as the way out: at 500 ms each,
// out runs from 0 to 500 and back from 500 to 1000. farEnd is kept because Update needs it when
// the hook has already left that point.
void CPutMechanism::CGrabber::Run() {
    if (!object) return;
    const int ms = ActionMs();
    busy = true;
    const engVector from = *object->GetPosition();
    farEnd = from - action.step;
    intrusive_ptr<TweenQueue> out(new TweenQueue);
    out->MoveTo(farEnd, ms, 1, false, 0, kMechanismLinear);
    StartQueue(object, out, GrabberArrived);
    intrusive_ptr<TweenQueue> back(new TweenQueue);
    back->MoveTo(from, ms, 1, false, ms, kMechanismLinear);
    StartQueue(object, back, GrabberBack);
}

// Goes half the step and ends in GrabberBack. arrived stays unset, so nothing is picked up or
// dropped.
void CPutMechanism::CGrabber::Refuse() {
    if (!object) return;
    busy = true;
    const int ms = game.skipping ? ActionMs() : kRefuseMs;
    intrusive_ptr<TweenQueue> half(new TweenQueue);
    half->MoveTo(*object->GetPosition() - action.step * 0.5f, ms, 1, true, 0, kMechanismLinear);
    StartQueue(object, half, GrabberBack);
}

void CPutMechanism::CGrabber::Update(float) {
    if (!arrived) return;
    // Cleared before any test, so each arrival gives one attempt; if it fails, the hand stays as
    // it was until the next run.
    arrived = false;
    const std::optional<float> x = ReferenceX();
    if (!x) return;
    if (handEmpty) {
        CWorldObject* item = ItemNear(*x);
        if (!item) return;
        // Holds a reference while the item has no parent, so that taking it out of one and into
        // the other cannot delete it.
        intrusive_ptr<BaseObject> keep(item);
        item->RemoveFromParent();
        const engVector pivot = object->pivot;
        item->SetPosition(pivot.x, pivot.y);
        item->AttachTo(object);
        handEmpty = false;
        return;
    }
    BaseObject* parent = object->GetParent();
    // The drop place lies half the parent's right bound beyond the hook. If an item is already in
    // reach of it, the load stays on the hook.
    const float dropX = *x + static_cast<float>(parent->bounds.right / 2);
    if (ItemNear(dropX)) return;
    intrusive_ptr<BaseObject> load = object->GetFirstChild();
    if (!load) return;
    BaseObject* stage = g_pGameControlCenter ? g_pGameControlCenter->GetGameStage(&game).get() : nullptr;
    if (!stage) return;
    // The far end of the move, where the hook arrived: the end is heard a frame or two after it, when
    // the way back has begun.
    const engVector at = farEnd + *parent->GetPosition();
    // farEnd is in the parent's coordinates, so the parent's position was added: (20, 150) under a
    // parent at (300, 40) is put down at (320, 190). The stage was looked up before this, so a
    // missing one leaves the load on the hook.
    load->RemoveFromParent();
    load->SetPosition(at.x, at.y);
    load->AttachTo(stage);
    game.UpdateSavedPositions();
    handEmpty = true;
}
