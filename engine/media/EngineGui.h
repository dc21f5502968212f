// A small immediate-mode control container on the engine's input: it polls mouse and keys once a
// frame, keeps a list of controls with focus, hover and mouse capture, moves the focus with the
// arrow keys, hands mouse and key events to the control under the mouse or in focus, and draws the
// software cursor sprite at the mouse position.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

class EngineGuiObject;
class PolledInput;
class Sprite;

class GuiControl {
public:
    virtual ~GuiControl() = default;
    virtual void Render() {}
    virtual void Update(float) {}
    virtual void OnEnter() {}
    virtual void OnLeave() {}
    virtual void OnReset() {}
    virtual bool IsSettled() { return true; }
    virtual void OnFocus(bool) {}
    virtual void OnHover(bool) {}
    virtual bool OnMouseMove(float, float) { return false; }
    virtual bool OnLeftButton(bool) { return false; }
    virtual bool OnRightButton(bool) { return false; }
    virtual bool OnWheel(int) { return false; }
    virtual bool OnKey(int, int) { return false; }
    virtual void SetTint(uint32_t) {}

    bool Contains(float x, float y) const { return x1 <= x && x < x2 && y1 <= y && y < y2; }
    bool Eligible() const { return !isStatic && visible && enabled; }

    int id = 0;
    uint8_t isStatic = 0;
    uint8_t visible = 1;
    uint8_t enabled = 1;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    EngineGuiObject* owner = nullptr;
    GuiControl* next = nullptr;
    GuiControl* prev = nullptr;
};

class EngineGuiObject {
public:
    enum : int { kNavHorizontal = 1, kNavVertical = 2, kNavWrap = 4 };
    enum : int { kIdle = 0, kLeaving = 1, kEntering = 2 };

    // input: what is polled; null takes the engine's (owned then).
    explicit EngineGuiObject(PolledInput* input = nullptr);
    ~EngineGuiObject();
    EngineGuiObject(const EngineGuiObject&) = delete;
    EngineGuiObject& operator=(const EngineGuiObject&) = delete;

    void AddControl(GuiControl* control);  // takes ownership
    void RemoveControl(int id);
    GuiControl* FindControl(int id) const;
    void PlaceControl(int id, float x, float y);
    void SetControlVisible(int id, bool visible);
    void SetControlEnabled(int id, bool enabled);
    void SetNavigation(int bits) { navigation_ = bits; }
    void SetCursorSprite(Sprite* sprite) { cursor_ = sprite; }
    void TintAll(uint32_t colour);
    void Offset(float dx, float dy);
    // Every control reset; no capture, focus or hover.
    void ResetAll();
    void BeginEnter();
    // Every control told to leave; no capture, focus or hover.
    void BeginLeave();
    void FocusControl(int id);
    int GetFocusedId() const { return focused_ ? focused_->id : 0; }
    // The id of a control that reported an action, 0 for none (and while a transition waits), -1 when
    // a leave transition finished.
    int Update(float dt);
    void Render();

    // The loading-screen thread writes the mouse position itself while the main thread loads.
    void SetMousePos(float x, float y) {
        mouseX_.store(x);
        mouseY_.store(y);
    }
    float MouseX() const { return mouseX_.load(); }
    float MouseY() const { return mouseY_.load(); }

private:
    void MoveFocus(bool forward);
    bool MouseEvents(GuiControl* control);
    GuiControl* Last() const;

    PolledInput* input_ = nullptr;
    std::unique_ptr<PolledInput> ownInput_;
    GuiControl* controls_ = nullptr;
    GuiControl* captured_ = nullptr;
    GuiControl* focused_ = nullptr;
    GuiControl* hovered_ = nullptr;
    int navigation_ = 0;
    int transition_ = kIdle;
    Sprite* cursor_ = nullptr;  // not owned
    std::atomic<float> mouseX_{0}, mouseY_{0};
    int wheel_ = 0;
    bool leftDown_ = false, leftUp_ = false, rightDown_ = false, rightUp_ = false;
};
