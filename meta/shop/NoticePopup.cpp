/*
 * Base behaviour of a timed popup: StepLife ages it or takes a dismissing press, then reports its
 * end to the popup manager.
 */
#include "meta/shop/NoticePopup.h"

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "gui/GuiHost.h"
#include "gui/Interface.h"
#include "meta/achievements/AchievementPopupManager.h"

CNoticePopup::CNoticePopup() : lifeTime(GameParams().achiev_dlg_life_time) {}

// The manager is asked for only if still alive, as it may be gone before the popup.
CNoticePopup::~CNoticePopup() {
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    if (AchievementPopupManager* popups = AchievementPopupManagerIfAlive()) popups->RemovePopup(this);
}

void CNoticePopup::Render() {
    if (isTemplate) return;
    CXDialog::Render();
}

// A missing copy is made through the virtual Clone, so it has the derived type.
void CNoticePopup::CloneAs(const char* copyName, CBaseGui** copy) {
    if (!copy) return;
    if (!*copy) {
        *copy = Clone();
        (*copy)->name = copyName ? copyName : "";
    }
    CXDialog::CloneWithName(copyName, copy);
}

void CNoticePopup::CopyNoticeState(CNoticePopup& copy) const {
    copy.elapsed = elapsed;
    copy.lifeTime = lifeTime;
    copy.isTemplate = isTemplate;
    copy.finished = finished;
}

// The button's position is relative to the child interface: mouse x 500, popup 300 and children 20
// give 180.
bool CNoticePopup::PressOnButton(CBaseGui* button, const engVector& mouse) {
    if (!button || !button->IsVisible()) return false;
    if (button->IsHoverLook()) return true;
    engVector local = mouse - position;
    if (CInterface* children = GetChildInterface()) local = local - children->position;
    return button->BaseObject::ContainsPoint(local);
}

// A press outside or on the button leaves the popup open and adds no time in that frame; any other
// press inside ends it at once.
void CNoticePopup::StepLife(float dt, CBaseGui* button, bool cutShort) {
    IGuiHost& host = GetGuiHost();
    if (host.LeftButtonPressed()) {
        engVector mouse;
        host.GetMousePos(&mouse.x, &mouse.y);
        if (!BaseObject::ContainsPoint(mouse) || PressOnButton(button, mouse)) return;
    } else {
        elapsed += dt;
        if (elapsed < lifeTime && !cutShort) return;
    }
    finished = true;
    if (AchievementPopupManager* popups = AchievementPopupManagerIfAlive()) popups->DismissPopup(this);
}
