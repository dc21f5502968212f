// A clock for tests of the frame loop: readings come from a script, then move on by one
// millisecond per reading; sleeping is recorded and takes no time unless asked to.
#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/platform/Clock.h"

class FakeClock final : public Clock {
public:
    uint32_t Milliseconds() override {
        if (!script.empty()) {
            now = script.front();
            script.pop_front();
        } else {
            now += stepWhenIdle;
        }
        ++readings;
        return now;
    }
    void Sleep(uint32_t ms) override {
        sleeps.push_back(ms);
        if (sleepAdvances) now += ms;
    }

    std::deque<uint32_t> script;  // the next readings, in order
    uint32_t now = 1000;
    uint32_t stepWhenIdle = 1;    // how far an unscripted reading moves the clock
    bool sleepAdvances = false;
    std::vector<uint32_t> sleeps;
    int readings = 0;
};
