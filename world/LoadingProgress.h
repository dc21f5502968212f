// The location load's progress value, shared with the loading screen's drawing thread and written
// only under the application lock (the shell installs the lock at start-up; without one, as in
// tests, the value is used from the main thread alone).
#pragma once

#include "engine/system/Threading.h"

class CMutex;

void SetLoadingProgressLock(CMutex* lock);
float GetLoadingProgress();
void SetLoadingProgress(float value);
// Raises the value by one while it is below limit.
void RaiseLoadingProgress(float limit);

// While a location starts its first game under the loading screen, every world object made moves
// the line on by one, up to `limit`; a limit of 0 ends that (objects made in play move nothing).
void SetObjectProgressLimit(float limit);
// One world object was made (called by the object loading).
void RaiseObjectProgress();

// Held by the loading screen's thread while it steps and draws one frame, and by the loader while it
// makes or sets up one world object: the animation, movie, particle and sound managers both of them
// reach are used by one thread at a time. The same application lock (recursive per thread); a no-op
// without one.
class LoadingMediaGuard {
public:
    LoadingMediaGuard();
    LoadingMediaGuard(const LoadingMediaGuard&) = delete;
    LoadingMediaGuard& operator=(const LoadingMediaGuard&) = delete;

private:
    CMutexLock lock_;
};
