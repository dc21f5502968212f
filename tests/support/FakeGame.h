// A game for the flow's tests: a CBaseGame that records which of its operations the flow called
// (in order, by name) and answers from plain fields. It can count its own destruction so tests see
// when the flow deleted it. Header only: the support library sits below the play library.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/BaseGame.h"

class FakeGame : public CBaseGame {
public:
    FakeGame() = default;
    explicit FakeGame(TGame* desc, bool miniGame = false) : miniGame(miniGame) { description = desc; }
    ~FakeGame() override {
        if (deletions) ++*deletions;
    }

    void Update(float dt) override { calls.push_back("Update"); }
    void Render() override {
        calls.push_back("Render");
        if (onRender) onRender();
    }
    void RenderAfterGui(int) override {
        calls.push_back("RenderAfterGui");
        if (onRenderAfterGui) onRenderAfterGui();
    }
    bool IsMiniGame() override { return miniGame; }

    bool IsComplete() override { return complete; }
    bool IsFinished() override { return finishedFlag; }
    bool GetBoardFlag() override { return false; }
    bool LoadSceneFile(TGame*) override { return true; }
    bool SetDescriptionFields(GameStateRecord&) override { return true; }
    bool ApplyDescriptionFields(GameStateRecord&, bool) override { return true; }

    // How many times a call of this name was recorded.
    int CountOf(const std::string& name) const {
        int n = 0;
        for (const std::string& c : calls) n += c == name;
        return n;
    }

    std::vector<std::string> calls;
    bool miniGame = false;
    bool complete = false;
    bool finishedFlag = false;
    int* deletions = nullptr;  // raised by the destructor when set
    // Run by Render and RenderAfterGui after recording the call (tests draw markers there).
    std::function<void()> onRender;
    std::function<void()> onRenderAfterGui;
};
