// The key pins (type 291): a row of pins (the "flags" of "params2") must each be brought to its
// target height. Button objects named by groups of "params" select the next or previous pin
// ("switch"), move the selected pin while held ("motion", a step per frame, with companion objects
// of "params3" moving their own amounts), show which pins are in place ("check") or try the key
// ("play"): every pin in place solves. The state text is an empty list of points.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CMakeTheKey_2 : public SetMiniGame {
public:
    static constexpr int kIdle = 0, kMoving = 3, kChecking = 4;

    ~CMakeTheKey_2() override;
    void ResolveObjects() override;
    void OnReset() override;
    void UpdateGame(float dt) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // Strictly within the tolerance of the pin's target height; a pin without a target is out.
    bool IsPinInPlace(size_t pin);
    bool PinsUsable() const { return flags.actions.size() == flags.actions2.size(); }
    CWorldObject* PinAt(size_t pin) const;

    TParam flags, buttonGroup;
    bool firstFrame = true, resetFlag = false;
    CWorldObject* clicked = nullptr;
    CWorldObject* selected = nullptr;
    long selectedIndex = 0;
    float speed = 0.0f, checkTimer = 0.0f;
    std::vector<CWorldObject*> companions;
    std::vector<float> movements;
    SoundChannelHandle loop;

private:
    void SetUpPins();
    void StopLoop();
    void Press(CWorldObject* button);
    void StepMoving(bool held);
    // Moves the object by dy when the new height stays within the allowed heights.
    void MoveWithin(CWorldObject* object, float dy) const;
};
