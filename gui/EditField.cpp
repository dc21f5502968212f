/*
 * Keeps two copies of one string in step: text, which CText works with, and caretText.text, which
 * the edit model changes and which may hold the caret. Characters and keys reach the model only
 * while it is editing, and Post then brings its result back into text. BeginEdit takes the
 * keyboard focus; EndEdit gives it up, as does OnChar when the model ends the edit itself.
 */
#include "gui/EditField.h"

#include <cstdlib>

#include "core/CoreEngine.h"
#include "engine/resources/BitmapFont.h"
#include "engine/system/Engine.h"
#include "engine/text/Utf8.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"

CEditField::CEditField() = default;

void CEditField::CopyEditSettings(const CEditField& s) {
    caretText = s.caretText;
    autoEdit = s.autoEdit;
    endEditOnOutsideClick = s.endEditOnOutsideClick;
    blinkCounter = s.blinkCounter;
}

CBaseGui* CEditField::Clone() {
    auto* copy = new CEditField();
    copy->CopyFrom(*this);
    copy->CopyTextSettings(*this);
    copy->CopyEditSettings(*this);
    CopyChildrenTo(copy);
    return copy;
}

void CEditField::CloneWithName(const char* cloneName, CBaseGui** clone) {
    if (!clone) return;
    if (!*clone) {
        auto* copy = new CEditField();
        copy->CopyFrom(*this);
        copy->CopyTextSettings(*this);
        copy->CopyEditSettings(*this);
        if (cloneName) copy->name = cloneName;
        CopyChildrenTo(copy);
        *clone = copy;
    }
    CText::CloneWithName(cloneName, clone);
}

bool CEditField::LoadParams() {
    CText::LoadParams();
    if (std::string v = GetParamValue("auto_edit"); !v.empty()) autoEdit = std::atoi(v.c_str()) != 0;
    if (std::string v = GetParamValue("char_count"); !v.empty()) caretText.charCount = std::atoi(v.c_str());
    caretText.allowed.clear();  // without "available_chars" nothing can be typed
    for (wchar_t c : ToWide(GetParamValue("available_chars"))) caretText.allowed.insert(c);
    return true;
}

void CEditField::SetText(const std::wstring& t) {
    CText::SetText(t);
    // Takes the string CText stored, not t, so both copies match even if CText changed it.
    caretText.text = text;
}

// The returned reference points at plain_, which the next call overwrites.
const std::wstring& CEditField::GetText() {
    plain_ = caretText.Plain();
    return plain_;
}

void CEditField::Post(int event) {
    // Copied before the message goes out, so a receiver reads the new text; kNoEvent still updates
    // it.
    text = caretText.text;
    if (event != CaretText::kNoEvent) SendGuiMessage(event);
}

void CEditField::BeginEdit() {
    caretText.text = text;
    caretText.BeginEdit();
    text = caretText.text;
    GetGuiManager().SetFocusControl(this);
}

void CEditField::EndEdit() {
    if (!caretText.editing) return;
    caretText.EndEdit();
    text = caretText.text;
    GetGuiManager().ClearFocusControl();
}

void CEditField::OnChar(int character) {
    CText::OnChar(character);
    if (!caretText.editing) return;
    const int event = caretText.OnChar(character);
    // The character may have ended the edit inside the model; the focus goes before Post sends the
    // message.
    if (!caretText.editing) GetGuiManager().ClearFocusControl();
    Post(event);
}

void CEditField::OnKeyDown(int key) {
    CText::OnKeyDown(key);
    if (!caretText.editing) return;
    Post(caretText.OnKeyDown(key));
}

void CEditField::Update(float dt) {
    CText::Update(dt);
    Engine* engine = GetCoreEngine();
    if (!engine || !engine->Input_GetKeyState(1)) return;
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    const bool inside = ContainsPoint(mouse);
    if (autoEdit && !caretText.editing && inside) {
        BeginEdit();
    } else if (!inside && caretText.editing && endEditOnOutsideClick) {
        // EndEdit sends no message itself, so the acceptance is sent here, once text is up to
        // date.
        EndEdit();
        SendGuiMessage(CaretText::kAccepted);
    }
}

void CEditField::Render() {
    // The caret glyph belongs to the shared font: every text drawn in that font shows its "|" in
    // the same phase.
    if (BitmapFont* font = primaryListFont) {
        auto it = font->glyphs.find(static_cast<uint32_t>(CaretText::kCaret));
        // The counter runs in drawn frames, not seconds: 0 to 39 hide the caret, 40 to 80 show it,
        // so one blink lasts 81 frames.
        if (it != font->glyphs.end()) it->second->alpha = blinkCounter < 40 ? 0 : 255;
    }
    blinkCounter += 1;
    if (blinkCounter > 80) blinkCounter = 0;
    CText::Render();
}
