// The menu's bonus-chapter button: before the main game is finished it shows the "closed"
// dialog, after the bonus chapter is finished it asks to restart it, else it starts the chapter
// on the player's twin profile.
#pragma once
#include "gui/Button.h"

class CExtraGameplayButton : public CButton {
public:
    ~CExtraGameplayButton() override;
    CBaseGui* Clone() override;
    bool LoadParams() override;
    void OnClick() override;

    // The restart dialog closed with a positive result: a fresh twin, then the chapter.
    void OnRestartConfirmed();
    void StartExtraGameplay();

    CBaseGui* closedDialog = nullptr;
    CBaseGui* restartDialog = nullptr;

private:
    // The dialog holding the button lets its opening sounds go as when it closes.
    void ApplyClosingSounds();
};
