// The dialogs of the difficulty choice: "CustomDifficlutyDialog" (so spelt in the layouts) edits
// the custom difficulty's ten switches and two recharge times, and a plain confirmation dialog
// whose opening and closing follow timer 1 whatever time step it is given.
#pragma once
#include "gui/XDialog.h"
#include "scenes/DifficultyPresets.h"

class CCheckBox;
class CStatusCheck;

// Recharge times run from 15 to 90 seconds over a slider's 0 to 100.
int RechargeSecondsOfSlider(float value);
float SliderOfRechargeSeconds(int seconds);

class CCustomDifficultyDialog : public CXDialog {
public:
    CBaseGui* Clone() override;
    bool LoadParams() override;
    // The boxes and sliders show the record; the value texts show the two times.
    void Show() override;

    // The opener hands its record over before Show and reads it back after a positive close.
    void SetSwitches(const DifficultySwitches& record) { switches = record; }
    const DifficultySwitches& Switches() const { return switches; }

    // A box was clicked: its record field takes its state (the two tutorial boxes exclude each other).
    void OnSwitchClicked(int index);
    // A recharge slider moved: the record takes its time in seconds and its text shows it.
    void OnRechargeChanged(int which);

    DifficultySwitches switches;

private:
    CCheckBox* Box(int index);
};

class CChangeDifficultyDialog : public CXDialog {
public:
    CBaseGui* Clone() override;
    void UpdateTransition(float dt) override;
};
