// The named easing curves of tweens: numbers 1-38, each mapping t in [0, 1] to a progress.
#pragma once

// Looks a name ("ease_linear", "ease_inQuad", ...) up exactly; 0 when unknown.
int EaseFromName(const char* name);
// Evaluates curve `number` at t; numbers outside 2-37 are linear.
float Ease(int number, float t);
