/*
 * ShowByCommand fills the bubble with a text and arms it, and UpdateTransition then watches the
 * left button and asks for the close once per showing.
 */
#include "dialogs/BBTDialog.h"

#include "core/MediaServices.h"
#include "engine/text/Localization.h"
#include "gui/GuiHost.h"

CBBTDialog::CBBTDialog() { fadeToBlackScreen = false; }

CBaseGui* CBBTDialog::Clone() {
    auto* copy = new CBBTDialog();
    copy->CopyFrom(*this);
    copy->CopyDialogParams(*this);
    copy->closing = closing;
    copy->lastToken = lastToken;
    CopyChildrenTo(copy);
    return copy;
}

bool CBBTDialog::ShowByCommand(const std::string& token) {
    closing = false;
    SwitchPosition(true, false);
    if (ISoundService* sound = GetMediaServices().sound) sound->Play("hint_object_dialog", false, "hint_object_dialog");
    CBaseGui* text = GetControl("Text");
    if (!text) return false;
    lastToken = token;
    text->SetText(GetLocalization().GetText(token.c_str()));
    Show();
    return true;
}

void CBBTDialog::UpdateTransition(float dt) {
    CXDialog::UpdateTransition(dt);
    CXDialog::Update(dt);
    // closing stays set after the close request, so a press made while the bubble is leaving does
    // not request it again; ShowByCommand clears it.
    if (closing || !GetGuiHost().LeftButtonPressed()) return;
    CXDialog::Close(1);
    closing = true;
}
