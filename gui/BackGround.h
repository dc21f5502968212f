// The plain picture panel of the layouts: a pixel-accurate hit test on its picture, Click actions
// and notifications on the released button, an optional selection highlight, and a popup while
// the mouse is over it. Dialog frames, the palette and the useful-item control derive from it.
#pragma once
#include "gui/BaseGui.h"

class CBackGround : public CBaseGui {
public:
    CBackGround();
    ~CBackGround() override;
    CBaseGui* Clone() override;
    void CloneWithName(const char* cloneName, CBaseGui** clone) override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    bool IsMouseOver() override;

    virtual bool HitTestPixel(float x, float y, int flagA, int flagB, bool withParentOffset);
    virtual bool HitTestPoint(float x, float y) { return HitTestPixel(x, y, 0, 0, true); }
    virtual bool HitTestMouse();
    // The point test of the location toolbar: the picture hit with the coordinate flag on.
    bool HitTestAt(float x, float y) { return HitTestPixel(x, y, 0, 0, true); }

    bool selected = false;
    Sprite* selectSprite = nullptr;  // the resource manager's

private:
    Sprite* HitPicture();
    void CopyPanelSettings(const CBackGround& source);
};

// Notifications of a panel (channel 0): a click on its picture (1), a release over it seen by a
// listener (3), the release landing on a set pixel (4).
constexpr int kPanelNoteClick = 1;
constexpr int kPanelNoteReleased = 3;
constexpr int kPanelNoteReleasedOver = 4;
