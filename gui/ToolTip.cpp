/*
 * Drives a dialog from outside: the setters fill its texts, and the height GuiTextHeight measures
 * becomes contentHeight. Render then passes that height to the middle frame part and hangs the
 * lower part beneath it. LoadParams has to run first, since until then the part pointers are null
 * and the setters do nothing.
 */
#include "gui/ToolTip.h"

#include "data/GameParamsGlobal.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/Font.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/RichText.h"

float GuiTextHeight(CBaseGui* control) {
    // A rich text whose laid-out height is 0 falls through to the font or the control's bounds.
    if (auto* rich = dynamic_cast<CRichText*>(control)) {
        const engVector size = rich->GetTextSize();
        if (size.y > 0) return size.y;
    }
    if (auto* text = dynamic_cast<CText*>(control)) {
        if (BitmapFont* font = text->GetActiveListFont()) return font->lineHeight;
        if (Font* font = text->GetActiveFont()) return font->height * font->scale;
    }
    return control ? static_cast<float>(control->layoutBounds.bottom) : 0;
}

CToolTip::CToolTip() = default;

bool CToolTip::LoadParams() {
    CXDialog::LoadParams();
    up = GetControl("up");
    middle = GetControl("middle");
    down = GetControl("down");
    descSprite = GetControl("spt_desc");
    titleText = GetControl("title_text");
    descText = GetControl("desc_text");
    extraText = GetControl("extra_text");
    return true;
}

// CXDialog::Show is not called, so its opening effect, sounds and messages do not start; Close
// bypasses the closing ones likewise.
void CToolTip::Show() {
    SetVisible(true);
    GetGuiManager().AddModalDialog(this);
}

void CToolTip::Close(int) {
    SetVisible(false);
    GetGuiManager().RemoveModalDialog(this);
}

// Kept inside the default window of the game parameters.
void CToolTip::SetPositionClamped(float x, float y) {
    const float width = static_cast<float>(layoutBounds.right), height = static_cast<float>(layoutBounds.bottom);
    const float areaWidth = static_cast<float>(GameParams().default_window_width);
    const float areaHeight = static_cast<float>(GameParams().default_window_height);
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (x + width > areaWidth) x = areaWidth - width;
    if (y + height > areaHeight) y = areaHeight - height;
    // The qualified call matters: the virtual SetPosition forwards to this method and would
    // recurse without end.
    CBaseGui::SetPosition(x, y);
}

void CToolTip::SetTitle(const std::wstring& title) {
    if (titleText) titleText->SetText(title);
}

void CToolTip::SetDescription(const std::wstring& description) {
    if (!descText) return;
    descText->SetText(description);
    contentHeight = descText->position.y + GuiTextHeight(descText);
}

void CToolTip::SetExtraText(const std::wstring& extra) {
    if (!extraText) return;
    extraText->SetText(extra);
    // Replaces the height left by SetDescription, so whichever setter runs last decides the frame.
    contentHeight = extraText->position.y + GuiTextHeight(extraText);
}

bool CToolTip::ShouldRenderChild(CBaseGui* child) {
    if (HasFrame()) return true;
    // With a part missing, the remaining frame parts are not drawn either.
    return child != up && child != middle && child != down;
}

void CToolTip::Render() {
    CXDialog::Render();
    // The frame parts are placed for the next draw.
    if (HasFrame()) {
        up->SetPosition(0, 0);
        IntRect& rect = middle->layoutBounds;
        rect.bottom = static_cast<int>(contentHeight);
        middle->SetFramesTextureRect(static_cast<float>(rect.left), static_cast<float>(rect.top),
                                     static_cast<float>(rect.right), static_cast<float>(rect.bottom));
        // Neighbours overlap by one pixel: an upper part 20 high and a content height of 100 put
        // the middle at 19 and the lower part at 118.
        const float middleTop = static_cast<float>(up->layoutBounds.bottom - 1);
        middle->SetPosition(0, middleTop);
        down->SetPosition(0, middleTop + static_cast<float>(rect.bottom - 1));
    }
}
