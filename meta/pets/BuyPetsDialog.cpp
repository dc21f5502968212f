// The pet purchase confirmation; see BuyPetsDialog.h.
#include "meta/pets/BuyPetsDialog.h"

#include <algorithm>
#include <cstdlib>

#include "engine/text/Utf8.h"

namespace {
// Shows a confirmation over a black layer, with one class inheriting both the dialog and the
// layer. Show takes the layer's level from the layout, Update and Render drive both bases, and
// LoadParams and Close put the level back to 0.
constexpr int kBuyPetsRenderPriority = 50;
constexpr float kBuyPetsDefaultBlackout = 125;
}  // namespace

float PetBlackoutLevel(const std::string& text) {
    const float level = static_cast<float>(std::atof(text.c_str()));
    // atof gives 0 for text that is not a number, so that also ends up at 125. The test precedes
    // the clamp: "-5" becomes 0 and "300" becomes 255.
    if (level == 0) return kBuyPetsDefaultBlackout;
    return std::clamp(level, 0.0f, 255.0f);
}

CBuyPetsDialog::CBuyPetsDialog() { renderPriority = kBuyPetsRenderPriority; }

CBaseGui* CBuyPetsDialog::Clone() {
    auto* copy = new CBuyPetsDialog();
    copy->CopyFrom(*this);
    copy->CopyDialogParams(*this);
    CopyChildrenTo(copy);
    return copy;
}

void CBuyPetsDialog::Render() {
    // Drawn first, so that the black lies behind the dialog.
    if (CBlackBlender::alpha != 0) CBlackBlender::Render();
    CXDialog::Render();
}

void CBuyPetsDialog::Update(float dt) {
    CXDialog::Update(dt);
    CBlackBlender::Update(dt);
}

bool CBuyPetsDialog::LoadParams() {
    CXDialog::LoadParams();
    CBlackBlender::alpha = 0;
    return true;
}

void CBuyPetsDialog::Close(int closeResult) {
    if (CBaseGui* image = GetControl("InfoImage")) image->ClearStates();
    CXDialog::Close(closeResult);
    CBlackBlender::alpha = 0;
}

bool CBuyPetsDialog::ShowByCommand(const std::string& command) {
    if (CBaseGui* cost = GetControl("buy_cost")) cost->SetText(ToWide(command));
    Show();
    return true;
}

void CBuyPetsDialog::Show() {
    if (LayoutUnread()) return;
    CXDialog::Show();
    CBlackBlender::alpha = PetBlackoutLevel(GetParamValue("blackout"));
}
