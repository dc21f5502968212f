/*
 * Keeps one progress value for the whole process, which loading raises in steps of one and the
 * drawing thread reads, each access to it made under the installed lock.
 */
#include "world/LoadingProgress.h"

#include "engine/system/Threading.h"

namespace {

struct LoadingProgressValue {
    CMutex* lock = nullptr;
    float value = 0.0f;
    float objectLimit = 0.0f;  // 0: objects made move nothing
};

LoadingProgressValue& TheLoadingProgress() {
    static LoadingProgressValue progress;
    return progress;
}

}  // namespace

// Stores the pointer without taking a lock, so it has to run before a second thread uses the
// value.
void SetLoadingProgressLock(CMutex* lock) { TheLoadingProgress().lock = lock; }

float GetLoadingProgress() {
    LoadingProgressValue& p = TheLoadingProgress();
    CMutexLock guard(p.lock);
    return p.value;
}

void SetLoadingProgress(float value) {
    LoadingProgressValue& p = TheLoadingProgress();
    CMutexLock guard(p.lock);
    p.value = value;
}

void RaiseLoadingProgress(float limit) {
    LoadingProgressValue& p = TheLoadingProgress();
    CMutexLock guard(p.lock);
    // The check comes before the step, so a fractional limit can be passed: with limit 9.5 a value
    // of 9 becomes 10.
    if (p.value < limit) p.value += 1.0f;
}

void SetObjectProgressLimit(float limit) {
    LoadingProgressValue& p = TheLoadingProgress();
    CMutexLock guard(p.lock);
    p.objectLimit = limit;
}

void RaiseObjectProgress() {
    LoadingProgressValue& p = TheLoadingProgress();
    CMutexLock guard(p.lock);
    if (p.value < p.objectLimit) p.value += 1.0f;
}

LoadingMediaGuard::LoadingMediaGuard() : lock_(TheLoadingProgress().lock) {}
