// Small helpers used all over the program: a file probe on disk and a count-down step.
#pragma once
#include <string_view>

// Whether the path names a file or folder on disk (packs are not consulted). Letter case and
// backslashes in the path are forgiven, as everywhere the program probes the disk.
bool FileExistsOnDisk(std::string_view path);

// One step of a count-down: a timer above 0 loses dt (seconds) and the answer is true; otherwise
// the timer is set to resetValue and the answer is false.
bool TimerCountDown(float dt, float* timer, float resetValue);
