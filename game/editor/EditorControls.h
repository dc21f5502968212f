// The controls of the scene editor's panel, on the engine's control container: a text, a button,
// a one-line text field and a list that scrolls with the wheel. They draw themselves with plain
// quads and the debug overlay's font, in design coordinates. The input they poll is the
// location's (pointer and buttons) with the engine's typed keys and characters.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/EngineGui.h"
#include "engine/media/EngineGuiInput.h"

class BitmapFont;

// The font the panel writes with: the debug overlay's, else the first of the font list; null
// when there is none (the panel then draws its boxes only).
BitmapFont* EditorFont();
void FillEditorRect(float x1, float y1, float x2, float y2, uint32_t colour);
void FrameEditorRect(float x1, float y1, float x2, float y2, uint32_t colour);
void DrawEditorText(const std::string& text, float x, float y, uint32_t colour = 0xFFFFFFFF);

// The location's pointer and buttons, the engine's keys and characters.
class EditorPanelInput : public PolledInput {
public:
    void GetMousePos(float* x, float* y) override;
    int GetMouseWheel() override;
    bool IsMouseOver() override { return true; }
    bool KeyDown(int key) override;
    bool KeyUp(int key) override;
    bool KeyState(int key) override;
    int GetKey() override;
    int GetChar() override;
};

class EditorControl : public GuiControl {
public:
    EditorControl(int controlId, float x, float y, float w, float h);
};

class EditorLabel : public EditorControl {
public:
    EditorLabel(int controlId, float x, float y, float w, const std::string& shown);
    void Render() override;
    std::string text;
    uint32_t colour = 0xFFE0E0E0;
};

// Reports its id when the left button is let go over it.
class EditorButton : public EditorControl {
public:
    EditorButton(int controlId, float x, float y, float w, const std::string& shownCaption);
    void Render() override;
    void OnHover(bool on) override { hovered = on; }
    bool OnLeftButton(bool down) override;
    std::string caption;
    bool hovered = false;
    bool pressed = false;
};

// Typing goes into the field with the focus; Backspace takes the last character away.
class EditorTextField : public EditorControl {
public:
    EditorTextField(int controlId, float x, float y, float w, const std::string& initial);
    void Render() override;
    void OnFocus(bool on) override { focused = on; }
    bool OnKey(int key, int character) override;
    std::string text;
    bool focused = false;
};

// Items in rows; a click on a row selects it and reports the list's id.
class EditorList : public EditorControl {
public:
    static constexpr float kRowHeight = 18;
    EditorList(int controlId, float x, float y, float w, int visibleRows);
    void Render() override;
    bool OnLeftButton(bool down) override;
    bool OnWheel(int delta) override;
    void Clear();
    void Add(const std::string& item) { items.push_back(item); }
    // The selected item's text; "" when none.
    std::string SelectedText() const;
    std::vector<std::string> items;
    int selected = -1;
    int firstShown = 0;
    int rows = 1;
};
