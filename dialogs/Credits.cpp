/*
 * Scrolls the credits by laying out the whole list anew in each Render. LoadParams reads the file
 * and resolves texts and controls, Show puts the scroll below the area, Update lowers it, and
 * RenderEntries adds it to the place of each entry. Entries may share controls, which are filled,
 * placed and drawn for one entry after another. RenderEntries only raises `finished`; Render then
 * resets the scroll and closes the dialog, after the loop over the entries is done.
 */
#include "dialogs/Credits.h"

#include <algorithm>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/Motion.h"
#include "dialogs/DialogHelpers.h"
#include "engine/files/GameLog.h"
#include "engine/system/Engine.h"
#include "engine/text/Localization.h"
#include "gui/Interface.h"
#include "gui/IterateGuiObjectContainer.h"
#include "gui/Text.h"
#include "gui/TextBox.h"

namespace {
constexpr float kCreditsScrollTargetStep = 100;

// The credits run on timer 1, which keeps running while the game timer is paused.
float CreditsClockDelta() {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Timer_GetDelta(1) : 0.0f;
}

// U+2665 counts as a line break: two of them make three lines, since TextLineMetrics adds one.
int CountTextLineBreaks(const std::wstring& text) { return static_cast<int>(std::count(text.begin(), text.end(), L'\u2665')); }
}  // namespace

// Both results start at 0, so a null control, another class or an empty CText gives no lines and
// no height, which pushes nothing down in RenderEntries.
void TextLineMetrics(CBaseGui* control, int* lines, float* lineHeight) {
    *lines = 0;
    *lineHeight = 0;
    if (auto* box = dynamic_cast<CTextBox*>(control)) {
        *lines = box->GetLineCount();
        if (*lines > 0) *lineHeight = box->GetTextSize().y / static_cast<float>(*lines);
    } else if (auto* text = dynamic_cast<CText*>(control)) {
        *lines = text->CopyText().empty() ? 0 : CountTextLineBreaks(text->CopyText()) + 1;
        if (*lines > 0) *lineHeight = text->GetListFontLineHeight();
    }
}

CBaseGui* CCredits::Clone() { return CloneDialogAs(this); }

bool CCredits::LoadParams() {
    CXDialog::LoadParams();
    controls.clear();
    topMask = GetControl("top_alpha_mask");
    bottomMask = GetControl("bottom_alpha_mask");
    buttonOk = GetControl("button_ok");
    for (CBaseGui* mask : {topMask, bottomMask})
        if (mask) mask->SetVisible(false);
    LoadCredits();
    // Speed and gaps come from the credits record, so LoadCredits has to run first.
    speed = credits.params.int_value;
    titleGap = credits.params.float_value;
    entryGap = credits.params.float_value2;
    return true;
}

void CCredits::LoadCredits() {
    credits = TCredits{};
    if (!LoadXmlRecordFile(credits, kCreditsFile, "Credits")) return;  // the reader logged why
    if (credits.pair_string_array.empty()) LogGame("Credits file %s has no entries", kCreditsFile);
    const Localization& texts = GetLocalization();
    for (TUniVec& entry : credits.pair_string_array) {
        entry.wideTitle = texts.GetText(entry.text_title.c_str());
        entry.wideDesc = texts.GetText(entry.text_desc.c_str());
        for (const std::string& name : {entry.ctrl_title, entry.ctrl_desc}) {
            CBaseGui* control = GetControl(name.c_str());
            if (!control) continue;
            // The entries place and draw these controls themselves, once per entry.
            control->manualRender = true;
            controls[name] = control;
        }
    }
}

CBaseGui* CCredits::ControlNamed(const std::string& name) const {
    auto it = controls.find(name);
    return it == controls.end() ? nullptr : it->second;
}

void CCredits::SetChildrenVisible(bool visible) {
    for (CBaseGui* mask : {topMask, bottomMask})
        if (mask) mask->SetVisible(visible);
    if (CInterface* children = GetChildInterface())
        for (CBaseGui* child : children->controls) child->SetVisible(visible);
}

void CCredits::Show() {
    CXDialog::Show();
    finished = false;
    scroll = static_cast<float>(credits.rect.bottom) + kStartBelow;
    // The automatic close sets these to 0, which keeps the entries from being drawn; without the
    // reset a second showing would stay empty.
    for (TUniVec& entry : credits.pair_string_array) entry.float_value = 255;
    SetChildrenVisible(true);
}

void CCredits::UpdateTransition(float) { CXDialog::UpdateTransition(CreditsClockDelta()); }

void CCredits::Update(float) {
    const float t = CreditsClockDelta();
    CXDialog::Update(t);
    // The target moves along, 100 below the present scroll in each frame, so it gives the movement
    // no resting place; the end is found by RenderEntries instead.
    ApproachValueLinear(scroll, scroll - kCreditsScrollTargetStep, static_cast<float>(speed), t);
    // Credits without entries would never end by themselves: without a button to close them they
    // give the screen back at once.
    if (credits.pair_string_array.empty() && !buttonOk && dialogState == Shown) Close(0);
}

void CCredits::Render() {
    CXDialog::Render();
    const TRECT& clip = credits.rect_clip;
    // In rect_clip right and bottom are edges, hence the subtraction; in credits.rect they serve
    // as width and height.
    SetClipRect({static_cast<float>(clip.left), static_cast<float>(clip.top)},
                {static_cast<float>(clip.right - clip.left), static_cast<float>(clip.bottom - clip.top)});
    RenderEntries();
    if (finished) {
        finished = false;
        // Takes the last title away from the top edge again, so that the frames of the closing do
        // not raise `finished` and close once more.
        scroll = static_cast<float>(credits.rect.bottom) + kAfterEnd;
        for (TUniVec& entry : credits.pair_string_array) entry.float_value = 0;
        Close(1);
    }
    // Comes before the masks and the button, which would otherwise be cut at the clip area.
    ResetClipping();
    RenderMask(topMask);
    RenderMask(bottomMask);
    if (buttonOk) buttonOk->Render();
}

void CCredits::RenderEntries() {
    const TRECT& area = credits.rect;
    const float top = static_cast<float>(area.top), height = static_cast<float>(area.bottom);
    float pushDown = 0, extra = 0, previousHeight = 0;
    int previousLines = 0;
    const int count = static_cast<int>(credits.pair_string_array.size());
    for (int i = 0; i < count; ++i) {
        TUniVec& entry = credits.pair_string_array[i];
        CBaseGui* title = ControlNamed(entry.ctrl_title);
        CBaseGui* desc = ControlNamed(entry.ctrl_desc);
        if (title) title->SetText(entry.wideTitle);
        if (desc) desc->SetText(entry.wideDesc);
        extra += entry.float_value4;
        // The gaps leave room for one line of description; further lines push the later entries
        // down. Three lines of 20 add 40.
        if (i > 0) pushDown += static_cast<float>(previousLines - 1) * previousHeight;
        const float x = static_cast<float>(area.left);
        float y = top + static_cast<float>(i) * (titleGap + entryGap) + pushDown + extra + scroll;
        for (CBaseGui* control : {title, desc})
            if (control) control->bounds.right = control->layoutBounds.right = area.right;
        entry.bool_value = top < y && y < top + height;
        if (i == count - 1 && y <= top) finished = true;
        const uint8_t a = static_cast<uint8_t>(std::min(static_cast<int>(entry.float_value), static_cast<int>(dialogAlpha)));
        const bool drawn = entry.float_value > 0;
        if (drawn && title) {
            title->SetAlpha(a);
            title->position = {x, y};
            title->Render();
        }
        // Title and description share one row: y stays, and the unused titleGap is taken from the
        // entries that follow. With gaps of 30 and 20 the next entry starts 20 lower instead of
        // 50.
        if (entry.bool_value2)
            extra -= titleGap;
        else
            y += titleGap;
        if (drawn && desc) {
            desc->SetAlpha(a);
            desc->position = {x + entry.vec_value.x, y + entry.vec_value.y};
            desc->Render();
        }
        if (entry.bool_value2) {
            previousLines = 0;
            previousHeight = 0;
        } else {
            // Measured while the control still holds this entry's text, since the next entry may
            // fill the same control.
            TextLineMetrics(desc, &previousLines, &previousHeight);
        }
    }
}

// A mask is drawn again over the scrolling entries, with its particles.
void CCredits::RenderMask(CBaseGui* mask) {
    if (!mask) return;
    mask->Render();
    mask->RenderParticles(mask->position);
}

void CCredits::Close(int result) {
    CXDialog::Close(result);
    SetChildrenVisible(false);
    // Close(1) at the end of the scroll sends the event; Close(0), as Update calls it for an empty
    // list, does not.
    if (result) GetEventManager().SendMessage(1, kCreditsClosedEvent, 0);
}
