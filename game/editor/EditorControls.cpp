/*
 * Draws the panel's controls and turns pointer and key events into reports to the dialog that
 * holds them. Drawing goes through shared helpers for boxes, frames and text. EditorPanelInput
 * supplies the polled state: pointer and buttons come from the location host, while wheel, keys
 * and characters come from the engine. A handler that returns true has its control's id reported;
 * returning false keeps the event inside the control, whose state the dialog can read later.
 */
#include "game/editor/EditorControls.h"

#include <algorithm>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "engine/media/DebugInfo.h"
#include "engine/resources/BitmapFont.h"
#include "engine/system/Engine.h"
#include "engine/text/Utf8.h"
#include "game/LocationHost.h"

namespace {

constexpr uint32_t kCtlBoxColour = 0xF0303840, kCtlFieldColour = 0xFF101418, kCtlEdgeColour = 0xFF8090A0;
constexpr uint32_t kCtlHoverColour = 0xFF506070, kCtlFocusColour = 0xFFF0C040, kCtlSelectedColour = 0xFF305080;
constexpr int kCtlBackspace = 8;
constexpr float kCtlPad = 3;
constexpr float kCtlTextHeight = 17;

// Fields hold UTF-8, so one typed character may add several bytes; RemoveLastCharacter takes those
// bytes off together.
void AppendCodePoint(std::string& text, int code) {
    std::wstring one(1, static_cast<wchar_t>(code));
    text += ToNarrow(one);
}

void RemoveLastCharacter(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Continuation bytes have the form 10xxxxxx. For é, stored as C3 A9, A9 & C0 gives 80 and
        // the loop goes on; C3 & C0 gives C0 and it stops with both bytes gone.
        if ((byte & 0xC0) != 0x80) return;  // a lead byte or a single one
    }
}

}  // namespace

// Looked up at each call, so no font pointer is kept here between frames. An entry of the list
// that yields no font is passed over for the next one.
BitmapFont* EditorFont() {
    if (BitmapFont* font = GetDebugInfo().font) return font;
    FontList* list = FontList::Instance();
    if (!list) return nullptr;
    for (const auto& entry : list->Entries())
        if (BitmapFont* font = list->Get(entry->name.c_str(), false)) return font;
    return nullptr;
}

void FillEditorRect(float x1, float y1, float x2, float y2, uint32_t colour) {
    Quad quad;
    const float xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = xs[i];
        quad.v[i].y = ys[i];
        quad.v[i].z = 0.5f;
        quad.v[i].col = colour;
    }
    quad.tex = nullptr;
    RenderQuadScreen(quad);
}

void FrameEditorRect(float x1, float y1, float x2, float y2, uint32_t colour) {
    RenderThickLine(x1, y1, x2, y1, colour, 0, 0);
    RenderThickLine(x2, y1, x2, y2, colour, 0, 0);
    RenderThickLine(x2, y2, x1, y2, colour, 0, 0);
    RenderThickLine(x1, y2, x1, y1, colour, 0, 0);
}

void DrawEditorText(const std::string& text, float x, float y, uint32_t colour) {
    BitmapFont* font = EditorFont();
    if (!font || text.empty()) return;
    // Whatever the font's own size, a line fills one row of the panel.
    const uint32_t colourBefore = font->GetDrawColor();
    // The font may be the debug overlay's own, so its colour and scale are saved and put back
    // after the text; otherwise the overlay would take on the panel's style.
    const engVector scaleBefore = font->GetScale();
    // A font with a lineHeight of 34 is scaled by 17 / 34 = 0.5. A height of zero or less falls
    // back to 1, which avoids dividing by zero.
    const float scale = font->lineHeight > 0 ? kCtlTextHeight / font->lineHeight : 1.0f;
    font->SetDrawColor(colour);
    font->SetScale(scale, scale);
    font->RenderText(ToWide(text), x, y);
    font->SetScale(scaleBefore.x, scaleBefore.y);
    font->SetDrawColor(colourBefore);
}

// ---- input ----

void EditorPanelInput::GetMousePos(float* x, float* y) { GetLocationHost().PointerPosition(x, y); }
int EditorPanelInput::GetMouseWheel() {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Input_GetMouseWheel() : 0;
}
bool EditorPanelInput::KeyDown(int key) { return GetLocationHost().KeyWentDown(key); }
bool EditorPanelInput::KeyUp(int key) { return GetLocationHost().KeyWentUp(key); }
bool EditorPanelInput::KeyState(int key) { return GetLocationHost().KeyHeld(key); }
int EditorPanelInput::GetKey() {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Input_GetKey() : 0;
}
int EditorPanelInput::GetChar() {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Input_GetChar() : 0;
}

// ---- controls ----

EditorControl::EditorControl(int controlId, float x, float y, float w, float h) {
    id = controlId;
    x1 = x, y1 = y, x2 = x + w, y2 = y + h;
}

EditorLabel::EditorLabel(int controlId, float x, float y, float w, const std::string& shown)
    : EditorControl(controlId, x, y, w, 18), text(shown) {
    isStatic = 1;
}

void EditorLabel::Render() { DrawEditorText(text, x1, y1, colour); }

EditorButton::EditorButton(int controlId, float x, float y, float w, const std::string& shownCaption)
    : EditorControl(controlId, x, y, w, 20), caption(shownCaption) {}

void EditorButton::Render() {
    FillEditorRect(x1, y1, x2, y2, hovered ? kCtlHoverColour : kCtlFieldColour);
    FrameEditorRect(x1, y1, x2, y2, kCtlEdgeColour);
    DrawEditorText(caption, x1 + kCtlPad, y1 + 1);
}

// The press is only remembered; the release acts, and only if the press began here and the pointer
// is still over the button. Sliding off before letting go therefore cancels the click.
bool EditorButton::OnLeftButton(bool down) {
    if (down) {
        pressed = true;
        return false;
    }
    const bool act = pressed && owner && Contains(owner->MouseX(), owner->MouseY());
    pressed = false;
    return act;
}

EditorTextField::EditorTextField(int controlId, float x, float y, float w, const std::string& initial)
    : EditorControl(controlId, x, y, w, 20), text(initial) {}

void EditorTextField::Render() {
    FillEditorRect(x1, y1, x2, y2, kCtlFieldColour);
    FrameEditorRect(x1, y1, x2, y2, focused ? kCtlFocusColour : kCtlEdgeColour);
    // The underscore is a caret added to the drawn copy; text itself stays as typed.
    DrawEditorText(focused ? text + "_" : text, x1 + kCtlPad, y1 + 1);
}

// Codes below 32 are control characters and are not stored. The result is false even after a
// change, so typing sends no action; the dialogs read the field when a button is pressed.
bool EditorTextField::OnKey(int key, int character) {
    if (key == kCtlBackspace) RemoveLastCharacter(text);
    else if (character >= 32) AppendCodePoint(text, character);
    return false;
}

EditorList::EditorList(int controlId, float x, float y, float w, int visibleRows)
    : EditorControl(controlId, x, y, w, kRowHeight * static_cast<float>(std::max(1, visibleRows))),
      rows(std::max(1, visibleRows)) {}

void EditorList::Render() {
    FillEditorRect(x1, y1, x2, y2, kCtlFieldColour);
    FrameEditorRect(x1, y1, x2, y2, kCtlEdgeColour);
    for (int row = 0; row < rows; ++row) {
        const int index = firstShown + row;
        if (index >= static_cast<int>(items.size())) break;
        const float top = y1 + kRowHeight * static_cast<float>(row);
        if (index == selected) FillEditorRect(x1 + 1, top, x2 - 1, top + kRowHeight, kCtlSelectedColour);
        DrawEditorText(items[static_cast<size_t>(index)], x1 + kCtlPad, top + 1);
    }
}

bool EditorList::OnLeftButton(bool down) {
    if (!down || !owner) return false;
    // With y1 = 28, firstShown = 2 and the pointer at y = 70, (70 - 28) / 18 truncates to 2, which
    // gives item 4. A click below the last item keeps the old selection and reports nothing.
    const int index = firstShown + static_cast<int>((owner->MouseY() - y1) / kRowHeight);
    if (index < 0 || index >= static_cast<int>(items.size())) return false;
    selected = index;
    return true;
}

bool EditorList::OnWheel(int delta) {
    // The last allowed first row keeps the box full: 15 items in 11 rows stop at 4. With fewer
    // items than rows it is 0, so the list cannot scroll.
    const int last = std::max(0, static_cast<int>(items.size()) - rows);
    firstShown = std::clamp(firstShown - delta, 0, last);
    return false;
}

void EditorList::Clear() {
    items.clear();
    selected = -1;
    firstShown = 0;
}

std::string EditorList::SelectedText() const {
    return selected >= 0 && selected < static_cast<int>(items.size()) ? items[static_cast<size_t>(selected)] : "";
}
