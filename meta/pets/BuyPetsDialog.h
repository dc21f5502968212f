// The small dialog that confirms a pet's purchase: the price on "buy_cost" over a black layer whose
// level comes from "blackout". The purchase itself is its opener's, on its "Button_Buy" click or
// its closing with a result.
#pragma once
#include <string>

#include "core/BlackBlender.h"
#include "gui/XDialog.h"

// The black layer's level of "blackout": 125 for 0 (absent, empty or zero), else clamped to 0-255.
float PetBlackoutLevel(const std::string& text);

class CBuyPetsDialog : public CXDialog, public CBlackBlender {
public:
    CBuyPetsDialog();
    CBaseGui* Clone() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void Close(int result) override;
    bool ShowByCommand(const std::string& command) override;
    void Show() override;
};
