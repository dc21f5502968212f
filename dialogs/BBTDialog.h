// The small help bubble "BBTDialog": one localized text in its child "Text", opened by name with a
// text token, closed by the next press of the left button wherever it happens. It stays out of the
// modal list, plays no splash sound and darkens nothing.
#pragma once
#include <string>

#include "gui/XDialog.h"

class CBBTDialog : public CXDialog {
public:
    CBBTDialog();
    CBaseGui* Clone() override;
    bool IsModeless() override { return true; }
    bool PlaysSplashSound() override { return false; }
    void UpdateTransition(float dt) override;
    // Shows the token's text (false, and nothing shown, without a "Text" child); a bubble already
    // open takes the new text and plays its sound again.
    bool ShowByCommand(const std::string& token) override;

    bool closing = false;   // the press that closes it has been taken
    std::string lastToken;
};
