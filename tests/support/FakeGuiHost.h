// A GUI host for tests: the mouse where the test puts it, cheat mode as the test sets it, and a
// record of the task-panel updates; FindGuiObject keeps the default search of layer 2.
#pragma once
#include <string>
#include <vector>

#include "gui/GuiHost.h"

struct FakeGuiHost : IGuiHost {
    FakeGuiHost() { SetGuiHost(this); }
    ~FakeGuiHost() override { SetGuiHost(nullptr); }

    void GetMousePos(float* x, float* y) override {
        *x = mouseX;
        *y = mouseY;
    }
    bool CheatMode() override { return cheat; }
    bool UpdateTaskDialogIfShown(float dt) override {
        taskUpdates.push_back(dt);
        return IGuiHost::UpdateTaskDialogIfShown(dt);
    }
    void ReleaseAnimation(int& animationId, bool forced) override {
        if (animationId != -1) releasedAnimations.push_back(animationId);
        animationId = -1;
    }

    float mouseX = 0, mouseY = 0;
    bool cheat = false;
    std::vector<float> taskUpdates;
    std::vector<int> releasedAnimations;
};
