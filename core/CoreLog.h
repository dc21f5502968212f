// Where the object model reports what it ignores (unknown names and the like). The sink is
// switchable so the program can route it into the game log and tests can capture it.
#pragma once
#include <functional>
#include <string>

using CoreLogSink = std::function<void(const std::string&)>;

// Replaces the sink; an empty sink restores the default (the game log, "LogGame.txt").
void SetCoreLogSink(CoreLogSink sink);
void CoreLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
