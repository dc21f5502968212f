// The location load's progress value, shared with the loading screen's drawing thread and written
// only under the application lock (the shell installs the lock at start-up; without one, as in
// tests, the value is used from the main thread alone).
#pragma once

class CMutex;

void SetLoadingProgressLock(CMutex* lock);
float GetLoadingProgress();
void SetLoadingProgress(float value);
// Raises the value by one while it is below limit.
void RaiseLoadingProgress(float limit);
