// What the resource and universal popups share: the layout's template never draws; the popup
// queue's copies count their life from "achiev_dlg_life_time", report once that they are done,
// and leave the queue's lists when deleted. A press on the popup's shown button is the button's
// own click (buttons act when released), never the press that ends the popup.
#pragma once
#include "engine/util/engVector.h"
#include "gui/XDialog.h"

class CNoticePopup : public CXDialog {
public:
    CNoticePopup();
    ~CNoticePopup() override;

    void Render() override;
    bool IsModeless() override { return true; }
    // A copy of this popup under a new name (made when `copy` holds none), with its children.
    virtual void CloneAs(const char* copyName, CBaseGui** copy);

    float elapsed = 0;
    float lifeTime = 0;
    bool isTemplate = true;  // "inactive": cleared on the queue's copies
    bool finished = false;

protected:
    // The life step of a visible copy: a press inside (not on `button`) ends it, a press outside
    // does nothing and stops the clock for that frame; otherwise it ends once its life is over or
    // when `cutShort`.
    void StepLife(float dt, CBaseGui* button, bool cutShort);
    void CopyNoticeState(CNoticePopup& copy) const;
    bool PressOnButton(CBaseGui* button, const engVector& mouse);
};
