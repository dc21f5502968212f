// A stand-in "hint_splash" for tests: records what the tutorial shows and closes, and lets a test
// press its six buttons by name.
#pragma once
#include <functional>
#include <set>
#include <string>

#include "data/HintRecords.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "flow/TutorialSplash.h"

// Keeps its state in public fields that a test reads or presets directly: ShowStep moves state to
// 1 and stores what was shown, Close moves it to 3, and both change visible in step. Code under
// test leaves a callback through SetButtonListener, and Press sends a button name back through it.
// FakeSplashPlayHost owns one splash by value, so the pointer it hands out lasts only as long as
// that host.
class FakeTutorialSplash : public ITutorialSplash {
public:
    int GetState() const override { return state; }
    bool IsEnabled() const override { return enabled; }
    void SetEnabled(bool on) override { enabled = on; }
    bool IsVisible() const override { return visible; }
    void SetVisible(bool on) override { visible = on; }
    void ForgetSprites() override { ++forgotSprites; }
    // Counts each call, even when state is already 3, so closing twice leaves closes at 2. The
    // argument is not recorded.
    void Close(bool) override {
        state = 3;
        visible = false;
        ++closes;
    }
    void ShowStep(const THintDesc& desc, const TutorialSplashPlacement& placement) override {
        state = 1;
        visible = true;
        shownText = desc.text;
        shownPlacement = placement;
        ++shows;
    }
    bool HasControl(const std::string& name) const override { return controls.count(name) != 0; }
    // A fixed half-open square, whatever the placement or visibility: (0, 0) and (99, 99) are
    // inside, (100, 50) is not.
    bool Contains(float x, float y) const override { return x >= 0 && x < 100 && y >= 0 && y < 100; }
    void SetButtonListener(std::function<void(const std::string&)> l) override { listener = std::move(l); }
    void Press(const std::string& button) {
        if (listener) listener(button);
    }

    int state = 3;
    bool enabled = true;
    bool visible = false;
    int forgotSprites = 0;
    int closes = 0;
    int shows = 0;
    std::string shownText;
    TutorialSplashPlacement shownPlacement;
    std::set<std::string> controls{"button_ok", "button_yes", "button_no", "button_skip", "button_show_special",
                                   "button_skip_hint_step"};
    std::function<void(const std::string&)> listener;
};

// A play host that hands out the stand-in splash (or none).
class FakeSplashPlayHost : public NullPlayHost {
public:
    ITutorialSplash* TutorialSplash() override { return present ? &splash : nullptr; }
    FakeTutorialSplash splash;
    bool present = true;
};
