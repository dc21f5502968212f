// The bar control: a progress bar whose fill (the control's own sprite) is cropped to a
// percentage, and with a child button as its handle a slider that is dragged or clicked. It posts
// 18 when a drag of the handle begins, 19 when the value changed and 20 when a drag ends.
#pragma once
#include "gui/BaseGui.h"

class Sprite;

constexpr int kStatusNoteDragBegin = 18;
constexpr int kStatusNoteValueChanged = 19;
constexpr int kStatusNoteDragEnd = 20;

class CStatusCheck : public CBaseGui {
public:
    CStatusCheck();

    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    CBaseGui* Clone() override;
    void CloneWithName(const char* cloneName, CBaseGui** clone) override;

    // Stores the percentage (reversed bars store |v - 100|) and moves the handle; posts nothing.
    void SetValue(float v);
    float GetValue() const;
    // The handle's look when the handle is a button, else 0.
    int GetHandleState();
    CBaseGui* GetHandle() { return handleId == -1 ? nullptr : GetControlById(handleId); }

    // --- layout data ---
    int barType = 0;          // "status_check_type": 0 horizontal, 1 vertical
    bool reverse = false;     // "status_check_reverse"
    int handleId = -1;        // "act_but_id"
    int widthEdge = 0;        // "width_edge"
    Sprite* backSprite = nullptr;  // "back_spt"
    // --- run-time state ---
    float value = 0;          // stored percentage 0-100
    engVector pressPosition;
    int dragState = 0;        // 0 idle, 1 dragging the handle
    bool handleWasPressed = false;
    bool buttonWasDown = false;

protected:
    void CopyStatusSettings(const CStatusCheck& source);

private:
    bool HandleInputs(CBaseGui* handle, const engVector& mouse, bool held);
    bool DragStep(CBaseGui* handle, const engVector& mouse);
    void PostIfChanged(float before);
};
