// The location layout's "hint_splash" as the tutorial's splash until the in-game interface brings
// its hint dialog: a dialog of interface layout 2 with the children "hint_back" (background
// sprite), "hint_text", "hint_image", "hint_arrow" and the six buttons "button_ok", "button_yes",
// "button_no", "button_skip", "button_show_special", "button_skip_hint_step". It is modeless: the
// controls beside it keep working while it shows, and the tutorial filters them. The dialog is
// looked up anew on every call, so a layout reload never leaves a stale control behind.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "flow/TutorialSplash.h"

class CBaseGui;

class CTutorialSplashStandIn : public ITutorialSplash {
public:
    static constexpr int kLayout = 2;
    static constexpr const char* kDialogName = "hint_splash";

    // The layout's dialog, null when the current layout 2 has none.
    static CBaseGui* FindDialog();

    int GetState() const override;
    bool IsEnabled() const override;
    void SetEnabled(bool enabled) override;
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    void ForgetSprites() override;
    void Close(bool immediate) override;
    void ShowStep(const THintDesc& desc, const TutorialSplashPlacement& placement) override;
    bool HasControl(const std::string& name) const override;
    bool Contains(float x, float y) const override;
    void SetButtonListener(std::function<void(const std::string& button)> listener) override;

private:
    static void OnButtonClicked(uintptr_t sender, uintptr_t data);
    void PlaceText(CBaseGui& dialog, const THintDesc& desc, const std::wstring& text);
    void PlaceButtons(CBaseGui& dialog, const THintDesc& desc, bool place);
    void PlaceArrow(CBaseGui& dialog, const THintDesc& desc);

    std::function<void(const std::string&)> listener_;
};

// The splash the play host hands the tutorial: the stand-in while the layout holds "hint_splash".
ITutorialSplash* LocationTutorialSplash();
