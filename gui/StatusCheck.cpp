/*
 * Keeps a percentage and the position of a handle control in step, and draws the bar filled up to
 * that handle. `value` holds the handle's place from the left or top edge; a reversed bar mirrors
 * it only in SetValue and GetValue. Update reads the mouse and the handle's button look, and a
 * click on the bar or a drag changes both value and handle and reports the change. Render then
 * derives the visible part of the frames from the handle's position.
 */
#include "gui/StatusCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/DebugDraw.h"
#include "engine/gfx/Sprite.h"
#include "gui/Button.h"
#include "gui/GuiHost.h"
#include "gui/Interface.h"

CStatusCheck::CStatusCheck() = default;

// The drag state is copied too, so a copy made during a drag continues from the same press
// position.
void CStatusCheck::CopyStatusSettings(const CStatusCheck& s) {
    barType = s.barType;
    reverse = s.reverse;
    handleId = s.handleId;
    widthEdge = s.widthEdge;
    backSprite = s.backSprite;
    value = s.value;
    pressPosition = s.pressPosition;
    dragState = s.dragState;
    handleWasPressed = s.handleWasPressed;
    buttonWasDown = s.buttonWasDown;
}

CBaseGui* CStatusCheck::Clone() {
    auto* copy = new CStatusCheck();
    copy->CopyFrom(*this);
    copy->CopyStatusSettings(*this);
    CopyChildrenTo(copy);
    return copy;
}

void CStatusCheck::CloneWithName(const char* cloneName, CBaseGui** clone) {
    if (!clone) return;
    if (!*clone) {
        auto* copy = new CStatusCheck();
        copy->CopyFrom(*this);
        copy->CopyStatusSettings(*this);
        if (cloneName) copy->name = cloneName;
        *clone = copy;
    }
    CBaseGui::CloneWithName(cloneName, clone);
}

bool CStatusCheck::LoadParams() {
    CBaseGui::LoadParams();
    auto read = [&](const char* key, auto apply) {
        if (const std::string v = GetParamValue(key); !v.empty()) apply(v);
    };
    read("cur_pos_per", [&](const std::string& v) { value = static_cast<float>(std::atoi(v.c_str())); });
    read("act_but_id", [&](const std::string& v) { handleId = std::atoi(v.c_str()); });
    read("width_edge", [&](const std::string& v) { widthEdge = std::atoi(v.c_str()); });
    read("status_check_type", [&](const std::string& v) { barType = std::atoi(v.c_str()); });
    read("status_check_reverse", [&](const std::string& v) { reverse = std::atoi(v.c_str()) != 0; });
    read("back_spt", [&](const std::string& v) {
        if (resources) backSprite = resources->GetSprite(v);
    });
    // Must come after all keys are read, since placing the handle depends on its id, the bar type
    // and the reverse switch.
    SetValue(value);
    // HandleInputs ends a drag once the handle no longer looks pressed, so the child buttons are
    // told to stay pressed while held.
    if (CInterface* children = GetChildInterface())
        for (CBaseGui* child : children->controls)
            if (auto* button = dynamic_cast<CButton*>(child)) button->stayPressedWhileHeld = true;
    return true;
}

// On a reversed bar 200 wide, 30 is stored as 70 and puts the handle at 140; GetValue mirrors it
// back to 30. The value is not limited to 0 to 100 here, and no change message is sent. Without a
// handle only the value is stored.
void CStatusCheck::SetValue(float v) {
    if (reverse) v = std::fabs(v - 100);
    value = v;
    CBaseGui* handle = GetHandle();
    if (!handle) return;
    if (barType == 0) handle->position.x = v * static_cast<float>(layoutBounds.right) / 100;
    else handle->position.y = v * static_cast<float>(layoutBounds.bottom) / 100;
    handle->startPosition = handle->position;
}

float CStatusCheck::GetValue() const { return reverse ? std::fabs(value - 100) : value; }

// Gives 0 for a missing handle or one that is not a button of type 1.
int CStatusCheck::GetHandleState() {
    auto* button = dynamic_cast<CButton*>(GetHandle());
    return button && button->guiType == 1 ? button->GetButtonState() : 0;
}

// Compares with the value from before the input, so a click or drag that leaves it the same sends
// nothing.
void CStatusCheck::PostIfChanged(float before) {
    if (value != before) SendGuiMessage(kStatusNoteValueChanged);
}

void CStatusCheck::Update(float dt) {
    CBaseGui::Update(dt);
    IGuiHost& host = GetGuiHost();
    const bool held = host.LeftButtonHeld();
    CBaseGui* handle = GetHandle();
    if (!handle) return;
    engVector mouse;
    host.GetMousePos(&mouse.x, &mouse.y);
    // A bar without extent would divide by zero: it takes no input.
    const bool usable = layoutBounds.right > 0 && layoutBounds.bottom > 0;
    if (usable && !HandleInputs(handle, mouse, held)) return;
    const int look = GetHandleState();
    // These two keep this frame's state for the next one, which needs them to tell a new press
    // from a held one. They must be set after HandleInputs has compared with the old ones.
    handleWasPressed = look == CButton::Pressed || look == CButton::PressedHover;
    buttonWasDown = held;
}

// Steps 1 and 2 of the frame; false when a drag at an end stops the frame early.
bool CStatusCheck::HandleInputs(CBaseGui* handle, const engVector& mouse, bool held) {
    const int look = GetHandleState();
    const bool pressed = look == CButton::Pressed || look == CButton::PressedHover;
    if (dragState == 0) {
        // Only a press that is new in this frame starts a drag.
        if (pressed && !handleWasPressed) {
            pressPosition = mouse;
            dragState = 1;
            SendGuiMessage(kStatusNoteDragBegin);
        } else if (look == CButton::Normal && held && !buttonWasDown && ContainsPoint(mouse)) {
            const float before = value;
            if (barType == 0) {
                // The handle's position is relative to the bar: with the bar at 100 and 200 wide,
                // a click at 150 puts the handle at 50 and gives 25 percent. The button must have
                // gone down in this frame, so a mouse dragged in while held does not count.
                value = (mouse.x - position.x) / static_cast<float>(layoutBounds.right) * 100;
                handle->position.x = mouse.x - position.x;
            } else {
                value = (mouse.y - position.y) / static_cast<float>(layoutBounds.bottom) * 100;
                handle->position.y = mouse.y - position.y;
            }
            PostIfChanged(before);
        }
        return true;
    }
    if (!held) {
        dragState = 0;
        SendGuiMessage(kStatusNoteDragEnd);
    }
    if (!pressed) {
        dragState = 0;
        return true;
    }
    return DragStep(handle, mouse);
}

// Moves the handle by the mouse's travel since the last step, held within the bar. The extent is
// above zero because Update lets only usable bars through.
bool CStatusCheck::DragStep(CBaseGui* handle, const engVector& mouse) {
    const bool horizontal = barType == 0;
    const float extent = static_cast<float>(horizontal ? layoutBounds.right : layoutBounds.bottom);
    float& at = horizontal ? handle->position.x : handle->position.y;
    const float travel = horizontal ? mouse.x - pressPosition.x : mouse.y - pressPosition.y;
    const float wanted = at + travel;
    const float next = std::clamp(wanted, 0.0f, extent);
    // With an extent of 200, the handle at 200 and the last step at mouse 530, moving on to 540
    // changes nothing and leaves the press position at 530. Coming back to 525 then gives 195, so
    // the handle follows again only once the mouse has passed 530.
    if (next != wanted && (at == 0 || at == extent)) return false;
    const float before = value;
    value = next / extent * 100;
    PostIfChanged(before);
    // The travel is already contained in the handle's position, so the next step must count from
    // here or it would be added twice.
    pressPosition = mouse;
    at = next;
    return true;
}

void CStatusCheck::Render() {
    BeginRenderClip();
    if (backSprite) {
        const uint32_t colour = (static_cast<uint32_t>(alpha) << 24) | (backSprite->GetColor() & 0x00FFFFFFu);
        RenderSprite(backSprite, position.x, position.y, rotation, scale.x * guiScale.x, scale.y * guiScale.y, &colour);
    }
    float x = static_cast<float>(layoutBounds.left), y = static_cast<float>(layoutBounds.top);
    float w = static_cast<float>(layoutBounds.right), h = static_cast<float>(layoutBounds.bottom);
    CBaseGui* handle = GetHandle();
    // The fill of a horizontal bar ends at the handle plus the edge width: a handle at 140.6 and
    // an edge of 10 give a width of 150.
    if (handle && barType == 0) w = static_cast<float>(static_cast<int>(handle->position.x) + widthEdge);
    if (handle && barType == 1) {
        y = static_cast<float>(static_cast<int>(handle->position.y) + widthEdge);
        if (reverse) h -= y;
    }
    SetFramesTextureRect(x, y, w, h);
    // A reversed vertical bar shows its frames from the handle downwards. Their hot spots are
    // shifted by the cut height for this one draw, so the remaining part keeps its place on the
    // screen, and are shifted back afterwards; otherwise the shift would add up from frame to
    // frame.
    const bool lowered = barType == 1 && reverse && handle;
    AnimState* state = GetCurrentAnimState();
    if (lowered && state)
        for (Sprite* s : state->frames)
            if (s) s->hotY -= y;
    CBaseGui::Render();
    if (lowered && state)
        for (Sprite* s : state->frames)
            if (s) s->hotY += y;
    EndRenderClip();
}
