/*
 * Builds tweens for one world object and makes the listeners that change a game's phase when a
 * tween ends. Queued moves and scales share StartQueueOf, which is told the queue's step by member
 * pointer; rotation builds its own queue because its step takes an angle, not a point. The phase
 * listeners hold only a weak token of the game, so a tween may outlive it.
 */
#include "minigames/shared/MiniGameTweens.h"

#include "minigames/shared/SetMiniGame.h"

namespace {

// A queue of the one step, the listener on the queue, started on the object.
void StartQueueOf(TweenerObject* object, Tween* (TweenQueue::*add)(const engVector&, int, int, bool, int, int),
                  const engVector& to, int durationMs, int repeat, bool yoyo, int delayMs, int easing,
                  EventListener onEnd) {
    if (!object) return;
    intrusive_ptr<TweenQueue> queue(new TweenQueue);
    (queue.get()->*add)(to, durationMs, repeat, yoyo, delayMs, easing);
    // Added before the object receives the queue, so the listener is in place by the time the
    // queue can run.
    if (onEnd) queue->AddCompleteListener(std::move(onEnd));
    object->AddTweenRef(queue);
}

}  // namespace

void StartMoveTween(TweenerObject* object, float offsetX, float offsetY, int durationMs, int repeat, bool yoyo,
                    int delayMs, int easing, EventListener onEnd) {
    // Needed here although StartQueueOf tests it too, because the object's position is read first.
    if (!object) return;
    // Example: from (100, 50) to (130, 50) the caller passes (-30, 0), and 100 - (-30) = 130. The
    // target is fixed now, so in a delayed chain each offset counts from where the object stands
    // at the call, not from where the move before it ends.
    const engVector target = *object->GetPosition() - engVector{offsetX, offsetY};
    StartQueueOf(object, &TweenQueue::MoveTo, target, durationMs, repeat, yoyo, delayMs, easing, std::move(onEnd));
}

void StartMoveToTween(TweenerObject* object, float targetX, float targetY, int durationMs, int repeat, bool yoyo,
                      int delayMs, int easing, EventListener onEnd) {
    StartQueueOf(object, &TweenQueue::MoveTo, {targetX, targetY}, durationMs, repeat, yoyo, delayMs, easing,
                 std::move(onEnd));
}

intrusive_ptr<Tween> AddMoveTween(TweenerObject* object, const engVector& to, int durationMs, int repeat, bool yoyo,
                                  int delayMs, int easing) {
    // The caller gets an empty pointer here and must test it before use.
    if (!object) return {};
    intrusive_ptr<Tween> tween(new PositionTween(to));
    tween->Setup(durationMs, repeat, yoyo, delayMs, easing);
    object->AddTweenRef(tween);
    return tween;
}

void StartRotationTween(TweenerObject* object, float angle, int durationMs, int repeat, bool yoyo, int delayMs,
                        int easing, EventListener onEnd) {
    if (!object) return;
    intrusive_ptr<TweenQueue> queue(new TweenQueue);
    queue->RotateTo(angle, durationMs, repeat, yoyo, delayMs, easing);
    if (onEnd) queue->AddCompleteListener(std::move(onEnd));
    object->AddTweenRef(queue);
}

void AddScaleTweenQueue(TweenerObject* object, float scaleX, float scaleY, int durationMs, int repeat, bool yoyo,
                        int delayMs, int easing, EventListener onEnd) {
    StartQueueOf(object, &TweenQueue::ScaleTo, {scaleX, scaleY}, durationMs, repeat, yoyo, delayMs, easing,
                 std::move(onEnd));
}

EventListener MakePhaseListener(SetMiniGame& game, int phase, void (*after)(SetMiniGame&)) {
    std::weak_ptr<SetMiniGame*> alive = game.AliveToken();
    return [alive, phase, after](Event*) {
        // Locking keeps the token alive, not the game; once the destructor has dropped the token,
        // the lock comes back empty.
        std::shared_ptr<SetMiniGame*> self = alive.lock();
        if (!self) return;
        (*self)->phase = phase;
        // The new phase is already set, so this step can read it or replace it.
        if (after) after(**self);
    };
}

EventListener MakeStateZeroListener(SetMiniGame& game) { return MakePhaseListener(game, 0); }
EventListener MakeStageSlideListener(SetMiniGame& game) { return MakePhaseListener(game, 7); }
EventListener MakePhase3Listener(SetMiniGame& game) { return MakePhaseListener(game, 3); }
EventListener MakeSetStateFourCallback(SetMiniGame& game) { return MakePhaseListener(game, 4); }
