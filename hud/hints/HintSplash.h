// The tutorial's splash as the in-game interface gives it: the location layout's "hint_splash", a
// tutorial message dialog, filled from a step's presentation. The dialog is looked up anew on
// every call, so a layout read again never leaves a stale control behind.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "flow/TutorialSplash.h"

class CHintDialog;

class CHintSplash : public ITutorialSplash {
public:
    static constexpr int kLayout = 2;
    static constexpr const char* kDialogName = "hint_splash";

    // The layout's message dialog; null when the current layout 2 has none.
    static CHintDialog* FindDialog();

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
    static void PlaceText(CHintDialog& dialog, const THintDesc& desc, const std::wstring& text);
    static void PlaceButtons(CHintDialog& dialog, const THintDesc& desc, bool place);
    static void PlacePointer(CHintDialog& dialog, const THintDesc& desc);

    std::function<void(const std::string&)> listener_;
};

// The splash the play host hands the tutorial: null while the layout holds no message dialog.
ITutorialSplash* HintTutorialSplash();
