// Tweens that move, turn or scale one world object of a mini-game and report their end, and the
// end listeners that put a game of the sets into a given phase. Durations and delays are in
// milliseconds (below 1 counts as 1); easing numbers are those of core/Easing.h.
#pragma once
#include "core/EventDispatcher.h"
#include "core/Tween.h"

class SetMiniGame;

// Moves the object to its position at the call minus the offset: callers pass (position - target).
// The start is the object's position when the tween begins (after its delay), so calls with rising
// delays chain moves. The listener, when given, hears the end.
void StartMoveTween(TweenerObject* object, float offsetX, float offsetY, int durationMs, int repeat, bool yoyo,
                    int delayMs, int easing, EventListener onEnd = nullptr);
// The same toward an absolute point.
void StartMoveToTween(TweenerObject* object, float targetX, float targetY, int durationMs, int repeat, bool yoyo,
                      int delayMs, int easing, EventListener onEnd = nullptr);
// One position tween toward the point, started on the object without a queue or listener.
intrusive_ptr<Tween> AddMoveTween(TweenerObject* object, const engVector& to, int durationMs, int repeat, bool yoyo,
                                  int delayMs, int easing);
// Turns the object to the absolute angle (radians), linear in the angle's value: 350 deg to 10 deg
// runs back through 180 deg.
void StartRotationTween(TweenerObject* object, float angle, int durationMs, int repeat, bool yoyo, int delayMs,
                        int easing, EventListener onEnd = nullptr);
// Scales the object to (x, y).
void AddScaleTweenQueue(TweenerObject* object, float scaleX, float scaleY, int durationMs, int repeat, bool yoyo,
                        int delayMs, int easing, EventListener onEnd = nullptr);

// End listeners bound to a game: each sets the game's phase (0, 7, 3 or 4) when the tween ends, and
// does nothing once the game is gone.
EventListener MakeStateZeroListener(SetMiniGame& game);
EventListener MakeStageSlideListener(SetMiniGame& game);
EventListener MakePhase3Listener(SetMiniGame& game);
EventListener MakeSetStateFourCallback(SetMiniGame& game);
// The same for any phase, with a step of the game's own after it.
EventListener MakePhaseListener(SetMiniGame& game, int phase, void (*after)(SetMiniGame&) = nullptr);
