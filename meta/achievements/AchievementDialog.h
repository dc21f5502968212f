// The achievement popup ("achiev_dialog"): the layout's template never shows itself; the popup
// queue shows named copies filled with an achievement. A copy goes when its life time is over, when
// it is pressed, or as soon as a scripted movie plays; its "ShowAchievementsDialogBtn" opens the
// achievements screen.
#pragma once
#include <cstdint>

#include "gui/XDialog.h"

struct AchievementEntry;

class CAchievementDialog : public CXDialog {
public:
    CAchievementDialog();
    ~CAchievementDialog() override;

    void Render() override;
    bool LoadParams() override;
    void UpdateTransition(float dt) override;
    void Show() override;
    // Popups stay out of the modal list: they must not hold up the play they announce.
    bool IsModeless() override { return true; }
    CBaseGui* Clone() override;
    // A copy of this dialog under a new name (made when `copy` holds none), with its children.
    virtual void CloneAs(const char* copyName, CBaseGui** copy);

    // The achievement's title, description, progress text and icon.
    void SetContent(const AchievementEntry& entry);
    static void OnShowAchievementsButton(uintptr_t sender, uintptr_t dialog);

    float elapsed = 0;       // seconds since the copy was shown
    float lifeTime = 0;      // "achiev_dlg_life_time" when made
    bool isTemplate = true;  // cleared on the queue's copies
    bool dismissed = false;  // the copy has asked to go

private:
    // The press test and the life time of a visible copy.
    void StepLife(float dt);
    void Dismiss();
};
