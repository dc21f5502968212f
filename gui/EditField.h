// The one-line input field: a text control with an edit mode, a "|" caret inside the text, the
// allowed characters, a length limit, outside clicks that accept the edit, and a blinking caret.
#pragma once
#include "gui/CaretText.h"
#include "gui/Text.h"

class CEditField : public CText {
public:
    CEditField();
    CBaseGui* Clone() override;
    void CloneWithName(const char* cloneName, CBaseGui** clone) override;
    bool LoadParams() override;
    void Render() override;
    void Update(float dt) override;
    void OnChar(int character) override;
    void OnKeyDown(int key) override;
    // The text without the caret.
    const std::wstring& GetText() override;
    void SetText(const std::wstring& t) override;

    void BeginEdit();
    void EndEdit();
    bool IsEditing() const { return caretText.editing; }
    void SetEndEditOnOutsideClick(bool v) { endEditOnOutsideClick = v; }
    bool GetEndEditOnOutsideClick() const { return endEditOnOutsideClick; }

    CaretText caretText;
    bool autoEdit = false;              // "auto_edit"
    bool endEditOnOutsideClick = true;
    float blinkCounter = 0;

private:
    void CopyEditSettings(const CEditField& source);
    void Post(int event);
    std::wstring plain_;
};
