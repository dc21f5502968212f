// The two-state toggle of the layouts: a button whose release over it checks or unchecks it,
// optionally one of an exclusive set of boxes in the same container. Its looks mean 0 unchecked,
// 1 unchecked with hover, 2 checked, 3 checked with hover, 4 disabled.
#pragma once
#include "gui/Button.h"

class CCheckBox : public CButton {
public:
    CCheckBox();

    void Update(float dt) override;
    bool LoadParams() override;
    CBaseGui* Clone() override;
    int GetMutexGroup() override { return mutexGroup; }
    // Hovered only while checked: the intersect movie plays for a hovered checked box.
    bool IsHovered() override;

    void SetCheck(bool checked);
    bool GetCheck() const { return buttonState == Pressed || buttonState == PressedHover; }
    // Unchecks every other enabled box with a non-zero group in the same container (checked only).
    void UncheckMutexGroup(bool checked);
    void SetDisableCheckOff(bool flag) { disableCheckOff = flag; }

    int mutexGroup = -1;          // "mutex": 0 none; a box made in code has -1 and joins the set
    bool checkedFlag = false;
    bool disableCheckOff = false;  // "disable_check_off": stored and copied; no behaviour reads it

private:
    void Toggle(bool check);
};
