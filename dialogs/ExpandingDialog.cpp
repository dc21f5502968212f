/*
 * Enlarges a dialog to fit its text, once per opening. LoadParams finds the text box and the
 * background by the names in the parameters and saves their bounds and the children's positions.
 * Show puts these back, lets FitScaleControl enlarge the box, and passes the factors to Expand,
 * which moves the children and resizes the dialog. The saved values are the base of the sums, so
 * LoadParams must run before Show and RestoreLayout before a new fit. While drawing,
 * ShouldRenderChild puts the stretched frame in place of the background control.
 */
#include "dialogs/ExpandingDialog.h"

#include <algorithm>
#include <cmath>

#include "core/RenderContext.h"
#include "dialogs/DialogHelpers.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/ExpandingSprite.h"
#include "gui/GuiHost.h"
#include "gui/Interface.h"
#include "gui/TextBox.h"

namespace {

// The growth step of one side of the text box: a hundredth of its saved size, at least one unit.
int ExpandingStep(int saved) { return std::max(1, saved / 100); }

// Empties the text and sets it back, so the box lays it out again at its present size.
void ExpandingRelayout(CBaseGui* control) {
    const std::wstring kept = control->GetText();
    control->SetText(L"");
    control->SetText(kept);
}

// Keeps layoutBounds and SetSize equal, since the fitting loop and Expand read right and bottom as
// width and height.
void ExpandingSetBounds(CBaseGui* control, int right, int bottom) {
    control->layoutBounds.right = right;
    control->layoutBounds.bottom = bottom;
    control->SetSize(static_cast<float>(right), static_cast<float>(bottom));
}

}  // namespace

CExpandingDialog::CExpandingDialog() = default;

CExpandingDialog::~CExpandingDialog() { savedLayout.clear(); }

CBaseGui* CExpandingDialog::Clone() { return CloneDialogAs(this); }

int CExpandingDialog::HorizontalMode(const std::string& keyword) {
    if (keyword == "LEFT") return AlignNear;
    if (keyword == "CENTER") return AlignCentre;
    if (keyword == "RIGHT") return AlignFar;
    if (keyword == "AUTO") return AlignAuto;
    if (keyword == "CENTERWHOTSPOT") return AlignCentreOwn;
    // An unknown or empty keyword gives the centre, the same as CENTER.
    return AlignCentre;
}

int CExpandingDialog::VerticalMode(const std::string& keyword) {
    if (keyword == "TOP") return AlignNear;
    if (keyword == "MIDDLE" || keyword == "CENTER") return AlignCentre;
    if (keyword == "BOTTOM") return AlignFar;
    if (keyword == "AUTO") return AlignAuto;
    if (keyword == "MIDDLEWHOTSPOT" || keyword == "CENTERWHOTSPOT") return AlignCentreOwn;
    return AlignCentre;
}

bool CExpandingDialog::LoadParams() {
    const bool loaded = CXDialog::LoadParams();
    FindScaleControl();
    if (scaleControl) scaleBounds = scaleControl->layoutBounds;
    backControl = nullptr;
    if (params.count("back_ctrl_name")) backControl = GetControl(GetParamValue("back_ctrl_name").c_str());
    if (backControl) backBounds = backControl->layoutBounds;
    savedLayout.clear();
    // Children get just their position saved, while the dialog also saves its size. The map is
    // keyed by pointer, so it has to be refilled when the children are replaced.
    if (CInterface* layout = GetChildInterface())
        for (CBaseGui* child : layout->controls) savedLayout[child].position = child->position;
    SavedPlace& own = savedLayout[this];
    own.position = position;
    own.size = {static_cast<float>(layoutBounds.right), static_cast<float>(layoutBounds.bottom)};
    frameSprite.reset();
    if (backControl)
        if (Sprite* frame = backControl->GetCurrentFrameSprite()) frameSprite = std::make_unique<ExpandingSprite>(frame->GetTexture());
    return loaded;
}

void CExpandingDialog::FindScaleControl() {
    const std::string scaleName = GetParamValue("scale_ctrl_name");
    scaleControl = scaleName.empty() ? nullptr : FindChild(scaleName, true);
}

void CExpandingDialog::Show() {
    // A Show while the dialog is open is ignored, base Show included, until Close clears the flag.
    if (expanded) return;
    expanded = true;
    RestoreLayout();
    if (scaleControl) ExpandingRelayout(scaleControl);
    CXDialog::Show();
    const float f = FitScaleControl();
    // The extra factors are whole hundredths: with f 1.2 and "15" fx becomes 1.35. An empty value
    // adds 0.
    const float fx = f + static_cast<float>(std::atoi(GetParamValue("add_scale_factorX").c_str())) / 100;
    const float fy = f + static_cast<float>(std::atoi(GetParamValue("add_scale_factorY").c_str())) / 100;
    Expand(fx, fy);
}

void CExpandingDialog::Close(int closeResult) {
    CXDialog::Close(closeResult);
    expanded = false;
}

float CExpandingDialog::FitScaleControl() {
    auto* box = dynamic_cast<CTextBox*>(scaleControl);
    if (!box) return 1;
    float screenW = 0, screenH = 0;
    GetGuiHost().GetDesignSize(&screenW, &screenH);
    const int stepX = ExpandingStep(scaleBounds.right), stepY = ExpandingStep(scaleBounds.bottom);
    // The box is enlarged before the first measurement, so a text that fits from the start still
    // gets one step: a width of 200 ends at 202, factor 1.01. With steps of at least 1 the loop
    // ends at the latest when both sides reach the design size.
    for (;;) {
        ExpandingSetBounds(box, box->layoutBounds.right + stepX, box->layoutBounds.bottom + stepY);
        ExpandingRelayout(box);
        const engVector textSize = box->GetTextSize();
        if (textSize.x < box->layoutBounds.right && textSize.y < box->layoutBounds.bottom) break;
        if (box->layoutBounds.right >= screenW && box->layoutBounds.bottom >= screenH) {
            LogGame("Expanding dialog %s: the text of %s does not fit the screen", name.c_str(), box->name.c_str());
            break;
        }
    }
    // The factor is taken from the width alone; a saved width of 0 can't be divided by and counts
    // as unscaled.
    if (scaleBounds.right <= 0) return 1;
    return static_cast<float>(box->layoutBounds.right) / static_cast<float>(scaleBounds.right);
}

float CExpandingDialog::NewCoordinate(int mode, float f, float far, float c, float own) const {
    // With far 400 and f 1.5, c 350 in AlignFar gives 600 - 50 = 550, the same distance from the
    // far edge. AlignCentreOwn with own 100 gives 300 - 50 = 250. AlignAuto scales c and adds five
    // hundredths of it: c 100 at f 1.25 gives 130.
    switch (mode) {
        case AlignNear: return c;
        case AlignFar: return f * far - (far - c);
        case AlignAuto: return c * (std::ceil(f * 100) + 5) / 100;
        case AlignCentreOwn: return f * far * 0.5f - own / 2;
        default: return f * far * 0.5f;
    }
}

void CExpandingDialog::Expand(float fx, float fy) {
    const float backRight = static_cast<float>(backBounds.right), backBottom = static_cast<float>(backBounds.bottom);
    if (CInterface* layout = GetChildInterface()) {
        for (CBaseGui* child : layout->controls) {
            if (child == backControl) continue;
            const engVector c = child->position;
            int modeX, modeY;
            if (child->params.count("expand_align")) {
                modeX = HorizontalMode(child->GetParamValue("expand_align_H"));
                modeY = VerticalMode(child->GetParamValue("expand_align_V"));
            } else {
                const int halfW = (backBounds.right - backBounds.left) / 2, halfH = (backBounds.bottom - backBounds.top) / 2;
                // Without "expand_align" the loaded place decides. The half is a whole number, so
                // on a background 401 wide a child at x 200 counts as centred, one at 201 as far
                // and one at 199 as near.
                modeX = c.x == static_cast<float>(halfW) ? AlignCentre : (c.x > backRight / 2 ? AlignFar : AlignNear);
                modeY = c.y == static_cast<float>(halfH) ? AlignCentre : (c.y > backBottom / 2 ? AlignFar : AlignNear);
            }
            child->SetPosition(NewCoordinate(modeX, fx, backRight, c.x, static_cast<float>(child->layoutBounds.right)),
                               NewCoordinate(modeY, fy, backBottom, c.y, static_cast<float>(child->layoutBounds.bottom)));
        }
    }
    if (frameSprite) {
        frameSprite->SetWidth(fx * backRight);
        frameSprite->SetHeight(fy * backBottom);
    }
    const float w = static_cast<float>(layoutBounds.right), h = static_cast<float>(layoutBounds.bottom);
    // Half of the growth goes to either side: x 100, w 400 and fx 1.5 give 100 + 200 - 300 = 0,
    // and the new width 600 keeps the centre at 300.
    SetPosition(position.x + w / 2 - fx * w / 2, position.y + h / 2 - fy * h / 2);
    ExpandingSetBounds(this, static_cast<int>(fx * w), static_cast<int>(fy * h));
}

void CExpandingDialog::RestoreLayout() {
    if (scaleControl) ExpandingSetBounds(scaleControl, scaleBounds.right, scaleBounds.bottom);
    for (auto& [control, place] : savedLayout) {
        if (control == this) continue;
        if (place.position.x != kUnset || place.position.y != kUnset) control->SetPosition(place.position.x, place.position.y);
    }
    auto own = savedLayout.find(this);
    if (own == savedLayout.end()) return;
    SetPosition(own->second.position.x, own->second.position.y);
    ExpandingSetBounds(this, static_cast<int>(own->second.size.x), static_cast<int>(own->second.size.y));
}

bool CExpandingDialog::ShouldRenderChild(CBaseGui* child) {
    // The control itself isn't drawn even when there is no frame. The frame is placed again at
    // each call, so it follows a moving layout.
    if (child != backControl || !backControl) return true;
    if (frameSprite) {
        // Where the child layout draws the background: its place in the layout of the dialog.
        CInterface* layout = GetChildInterface();
        const engVector at = backControl->position + (layout ? layout->GetOffset() : engVector{});
        frameSprite->SetPosition(at.x, at.y);
        frameSprite->SetScale(backControl->scale.x, backControl->scale.y);
        CRenderContext plain;
        frameSprite->Render(&plain);
    }
    return false;
}
