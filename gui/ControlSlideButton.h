// A button that slides other controls between their base and second positions: a click toggles
// them all, a press outside the button and outside a controlled control sends that control to its
// second position, and every scene switch puts each at its default position. A controlled control
// may be usable only at its base position.
#pragma once
#include <string>
#include <vector>

#include "gui/Button.h"

constexpr int kGuiMsgSlideClick = 56;  // "CSB_CLICK"

struct SlideControl {
    std::string name;               // "name", found through FindGuiObject when needed
    int defaultPosition = 0;        // "default_pos": "second" 1, anything else 0
    bool enabledOnFirstOnly = false;  // "enabled_on_first_pos_only"
};

class CControlSlideButton : public CButton {
public:
    CControlSlideButton();

    void Release() override;
    void Update(float dt) override;
    bool LoadParams() override;
    CBaseGui* Clone() override;
    void LoadChildElement(const pugi::xml_node& element) override;
    bool OnMessage(const Msg& message) override;
    void OnClick() override;

    // After a scene switch: each control at its default position at once.
    void ApplyDefaults();
    // A controlled control arrived at its base or its second position.
    void OnControlMoved(CBaseGui* control, bool atSecond);

    std::vector<SlideControl> slideControls;  // "slide_controls"

private:
    static void EnableByPosition(CBaseGui* control);
};
