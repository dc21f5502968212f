/*
 * Keeps the controls in a doubly linked list that is drawn from front to back and searched for the
 * mouse from back to front, so the control added last lies on top. Update polls the input into
 * members, updates the controls, waits out an enter or leave transition, then offers the key to
 * the focused control and the mouse to the captured one or the one under it. Focus, hover and
 * capture are plain pointers into this list, so whatever deletes a control must clear them too.
 */
#include "engine/media/EngineGui.h"

#include "engine/gfx/Sprite.h"
#include "engine/media/EngineGuiInput.h"

// A given input is only borrowed and must outlive the container.
EngineGuiObject::EngineGuiObject(PolledInput* input) : input_(input) {
    if (!input_) {
        ownInput_ = std::make_unique<EngineInput>();
        input_ = ownInput_.get();
    }
}

EngineGuiObject::~EngineGuiObject() {
    for (GuiControl* c = controls_; c;) {
        // The link is read before the delete, since it lives inside the control.
        GuiControl* next = c->next;
        delete c;
        c = next;
    }
}

GuiControl* EngineGuiObject::Last() const {
    GuiControl* c = controls_;
    while (c && c->next) c = c->next;
    return c;
}

void EngineGuiObject::AddControl(GuiControl* control) {
    if (!control) return;
    // The owner and both links are overwritten, so the control must not be in another list.
    control->owner = this;
    control->next = nullptr;
    control->prev = Last();
    if (control->prev)
        control->prev->next = control;
    else
        controls_ = control;
}

void EngineGuiObject::RemoveControl(int id) {
    GuiControl* c = FindControl(id);
    if (!c) return;
    if (c->prev) c->prev->next = c->next;
    else controls_ = c->next;
    if (c->next) c->next->prev = c->prev;
    // No pointer into the container may outlive the control.
    if (captured_ == c) captured_ = nullptr;
    if (focused_ == c) focused_ = nullptr;
    if (hovered_ == c) hovered_ = nullptr;
    delete c;
}

GuiControl* EngineGuiObject::FindControl(int id) const {
    for (GuiControl* c = controls_; c; c = c->next)
        if (c->id == id) return c;
    return nullptr;
}

void EngineGuiObject::PlaceControl(int id, float x, float y) {
    GuiControl* c = FindControl(id);
    if (!c) return;
    // The size is taken before the corner moves: a control from 10 to 30 placed at 50 ends at 70.
    const float w = c->x2 - c->x1, h = c->y2 - c->y1;
    c->x1 = x, c->y1 = y, c->x2 = x + w, c->y2 = y + h;
}

void EngineGuiObject::SetControlVisible(int id, bool visible) {
    if (GuiControl* c = FindControl(id)) c->visible = visible;
}

void EngineGuiObject::SetControlEnabled(int id, bool enabled) {
    if (GuiControl* c = FindControl(id)) c->enabled = enabled;
}

void EngineGuiObject::TintAll(uint32_t colour) {
    for (GuiControl* c = controls_; c; c = c->next) c->SetTint(colour);
}

void EngineGuiObject::Offset(float dx, float dy) {
    for (GuiControl* c = controls_; c; c = c->next) {
        c->x1 += dx, c->x2 += dx;
        c->y1 += dy, c->y2 += dy;
    }
}

void EngineGuiObject::ResetAll() {
    for (GuiControl* c = controls_; c; c = c->next) c->OnReset();
    captured_ = focused_ = hovered_ = nullptr;
}

void EngineGuiObject::BeginEnter() {
    for (GuiControl* c = controls_; c; c = c->next) c->OnEnter();
    // From here Update passes on no input until each control reports that it is settled.
    transition_ = kEntering;
}

void EngineGuiObject::BeginLeave() {
    for (GuiControl* c = controls_; c; c = c->next) c->OnLeave();
    captured_ = focused_ = hovered_ = nullptr;
    transition_ = kLeaving;
}

void EngineGuiObject::FocusControl(int id) {
    // Id 0 and an unknown id both end with no focus, while a static, hidden or disabled control
    // leaves the focus where it was.
    GuiControl* c = id ? FindControl(id) : nullptr;
    if (c && c == focused_) return;
    if (c) {
        if (c->isStatic || !c->visible || !c->enabled) return;
        if (focused_) focused_->OnFocus(false);
        c->OnFocus(true);
        focused_ = c;
        return;
    }
    if (focused_) focused_->OnFocus(false);
    focused_ = nullptr;
}

void EngineGuiObject::MoveFocus(bool forward) {
    if (!controls_) return;
    const bool wrap = (navigation_ & kNavWrap) || !focused_;
    int count = 0;
    for (GuiControl* c = controls_; c; c = c->next) ++count;
    GuiControl* c = focused_;
    // One step per control bounds the walk when none is eligible. With A, B, C, the focus on C and
    // wrapping on, a forward walk tries A, then B, and stops on meeting C again.
    for (int i = 0; i < count; ++i) {
        if (!c) {
            c = forward ? controls_ : Last();  // no focus: the walk starts at the near end
        } else {
            c = forward ? c->next : c->prev;
            if (!c) {
                if (!wrap) return;
                c = forward ? controls_ : Last();
            }
        }
        if (c == focused_) return;
        if (!c->Eligible()) continue;
        if (focused_) focused_->OnFocus(false);
        c->OnFocus(true);
        focused_ = c;
        return;
    }
}

bool EngineGuiObject::MouseEvents(GuiControl* c) {
    if (leftDown_) {
        // Capture is taken before the handler is asked, so a drag stays with this control even if
        // it declines the press or is static and gets no focus.
        captured_ = c;
        FocusControl(c->id);
        if (c->OnLeftButton(true)) return true;
    }
    if (rightDown_) {
        captured_ = c;
        FocusControl(c->id);
        if (c->OnRightButton(true)) return true;
    }
    if (leftUp_ && c->OnLeftButton(false)) return true;
    if (rightUp_ && c->OnRightButton(false)) return true;
    if (wheel_ != 0 && c->OnWheel(wheel_)) return true;
    // Reached only when no button or wheel handler claimed the frame; the position is relative to
    // the control's top left corner.
    return c->OnMouseMove(MouseX() - c->x1, MouseY() - c->y1);
}

int EngineGuiObject::Update(float dt) {
    float mx = 0, my = 0;
    input_->GetMousePos(&mx, &my);
    SetMousePos(mx, my);
    leftDown_ = input_->KeyDown(1);
    leftUp_ = input_->KeyUp(1);
    rightDown_ = input_->KeyDown(2);
    rightUp_ = input_->KeyUp(2);
    wheel_ = input_->GetMouseWheel();

    // Controls are updated during transitions too, otherwise an animated one could not settle.
    for (GuiControl* c = controls_; c; c = c->next) c->Update(dt);

    if (transition_ != kIdle) {
        for (GuiControl* c = controls_; c; c = c->next)
            if (!c->IsSettled()) return 0;
        // The state stays at leaving, so later calls return -1 again until BeginEnter. A finished
        // enter goes on to handle input in this same frame.
        if (transition_ == kLeaving) return -1;
        transition_ = kIdle;
    }

    const int key = input_->GetKey();
    const bool horizontal = navigation_ & kNavHorizontal, vertical = navigation_ & kNavVertical;
    // An arrow key used for navigation is not passed to the focused control's OnKey.
    if ((horizontal && key == vk::Left) || (vertical && key == vk::Up)) {
        MoveFocus(false);
    } else if ((horizontal && key == vk::Right) || (vertical && key == vk::Down)) {
        MoveFocus(true);
    } else if (key != 0 && key != 1 && key != 2 && focused_) {
        // A key the control acts on ends the frame's work, and the mouse events are not handed
        // out.
        if (focused_->OnKey(key, input_->GetChar())) return focused_->id;
    }

    if (!captured_) {
        for (GuiControl* c = Last(); c; c = c->prev) {
            if (!c->enabled || !c->Contains(MouseX(), MouseY())) continue;
            if (hovered_ != c) {
                if (hovered_) hovered_->OnHover(false);
                c->OnHover(true);
                hovered_ = c;
            }
            // The search ends at the first hit, so controls beneath it get nothing, even when this
            // one reports no action.
            return MouseEvents(c) ? c->id : 0;
        }
        if (hovered_) hovered_->OnHover(false);
        hovered_ = nullptr;
        return 0;
    }

    GuiControl* c = captured_;
    // The local pointer still delivers the button release, wherever the mouse is. Clearing before
    // MouseEvents lets a new press in this frame capture again.
    if (!input_->KeyState(1) && !input_->KeyState(2)) captured_ = nullptr;  // released after this frame
    return MouseEvents(c) ? c->id : 0;
}

void EngineGuiObject::Render() {
    for (GuiControl* c = controls_; c; c = c->next)
        if (c->visible) c->Render();
    // Drawn last so that the cursor covers the controls.
    if (cursor_ && input_->IsMouseOver()) cursor_->Render(MouseX(), MouseY());
}
