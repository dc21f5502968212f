// The tutorial's view of its splash dialog "hint_splash": what the tutorial manager shows, hides
// and asks of it. The in-game interface fills it with its message dialog.
#pragma once
#include <functional>
#include <string>

struct THintDesc;

// How a step is placed and worded in the splash (computed by the tutorial manager).
struct TutorialSplashPlacement {
    float x = 0.0f, y = 0.0f;  // the splash position
    std::wstring text;         // the localised text
    bool placeButtons = false; // the buttons take their positions from the step
    bool choice = false;       // the step closes by its buttons only
};

class ITutorialSplash {
public:
    virtual ~ITutorialSplash() = default;
    // 3: closed.
    virtual int GetState() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // Drops the background and image sprites.
    virtual void ForgetSprites() = 0;
    // The close operation (at once when immediate).
    virtual void Close(bool immediate) = 0;
    // Takes the step's presentation: sprites, text settings that are set (x, width and height
    // not 0; alignment and font not empty), button visibility, arrow, "upper_gui", "global",
    // animations; then shows itself.
    virtual void ShowStep(const THintDesc& desc, const TutorialSplashPlacement& placement) = 0;
    // One of the splash's own controls has this name.
    virtual bool HasControl(const std::string& name) const = 0;
    // The point (game coordinates) lies inside the splash.
    virtual bool Contains(float x, float y) const = 0;
    // Where the six buttons report a click (by the button's name); an empty function unwires.
    virtual void SetButtonListener(std::function<void(const std::string& button)> listener) = 0;
};
