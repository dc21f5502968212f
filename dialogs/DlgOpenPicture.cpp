/*
 * Shows a picture dialog with a black blender drawn over it, keeps a turned arrow as the pointer
 * while no other dialog is on top, and closes when the left button is released.
 */
#include "dialogs/DlgOpenPicture.h"

#include "gui/GuiHost.h"
#include "gui/GuiManager.h"

namespace {
constexpr float kPictureArrowAngle = 3.14159265358979f;
}  // namespace

CDlgOpenPicture::CDlgOpenPicture() { SetRenderPriority(kPictureRenderPriority); }

CBaseGui* CDlgOpenPicture::Clone() {
    auto* copy = new CDlgOpenPicture();
    copy->CopyFrom(*this);
    copy->CopyDialogParams(*this);
    // The clone takes over the current darkness too.
    copy->CBlackBlender::alpha = CBlackBlender::alpha;
    CopyChildrenTo(copy);
    return copy;
}

bool CDlgOpenPicture::LoadParams() {
    CXDialog::LoadParams();
    ClearAlpha();
    return true;
}

void CDlgOpenPicture::Update(float dt) {
    CXDialog::Update(dt);
    CBlackBlender::Update(dt);
    if (GetGuiHost().LeftButtonReleased()) Close(1);
}

void CDlgOpenPicture::Render() {
    CXDialog::Render();
    CBlackBlender::Render();
    CBaseGui* top = GetGuiManager().GetTopmostDialog();
    if (top && top != this) return;  // a dialog over the picture keeps its own pointer
    GetGuiHost().SetGameCursor(kArrowCursor, kPictureArrowAngle, true);
}

// Whatever result is asked for, the dialog closes with 1.
void CDlgOpenPicture::Close(int) { CXDialog::Close(1); }
