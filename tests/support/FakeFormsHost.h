// The GUI host for the form and list controls' tests: the fake host with a clock, a wheel, the
// tutorial gate, registry triggers, pressed-control records, the game cursor, the main game's
// kind and registry sprites, all set and read by the test.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "tests/support/FakeGuiHost.h"

struct FakeFormsHost : FakeGuiHost {
    // The message hub applies queued removals only in its frame step: a removal left by an
    // earlier test would otherwise hide a new listener that reuses the same address.
    FakeFormsHost() { GetEventManager().Update(0); }
    ~FakeFormsHost() override { GetEventManager().Update(0); }

    bool IsControlAllowed(CBaseGui* control) override { return !blocked.count(control); }
    void FireWorldTrigger(int trigger, const std::string& n, const std::string& text) override {
        triggers.push_back({trigger, n});
    }
    void RecordPressedControl(const std::string& uniqueName) override { pressedControls.push_back(uniqueName); }
    int MouseWheel() override { return wheel; }
    float EngineTime() override { return time; }
    float FrameDelta() override { return delta; }
    int MainGameKind() override { return gameKind; }
    void SetGameCursorByName(const std::string& cursorName) override { cursors.push_back(cursorName); }
    Sprite* FindRegistrySprite(const std::string& spriteName) override {
        auto it = sprites.find(spriteName);
        return it == sprites.end() ? nullptr : it->second;
    }

    std::set<CBaseGui*> blocked;  // controls the tutorial holds
    std::vector<std::pair<int, std::string>> triggers;
    std::vector<std::string> pressedControls, cursors;
    int wheel = 0;
    float time = 0, delta = 0;
    int gameKind = -1;
    std::map<std::string, Sprite*> sprites;
};
