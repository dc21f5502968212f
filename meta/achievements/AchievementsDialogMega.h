// The large achievements screen: the page view of the achievements screen, plus lamp check boxes
// that switch other controls' skins (or show named achievements dark), buttons that replay a
// mini-game from the main menu (elsewhere they open a dialog), controls enabled only once a game
// counter is high enough, and a quiz button opening one of two quizzes by the player's progress.
#pragma once
#include <map>
#include <string>

#include "meta/achievements/AchievementsDialog.h"

class CAchievementsDialogMega : public CAchievementsDialog {
public:
    ~CAchievementsDialogMega() override;
    CBaseGui* Clone() override;
    bool LoadParams() override;
    void Close(int result) override;
    void Show() override;
    Sprite* PagePicture(const AchievementEntry& entry, bool earned, bool representative) override;

    // The lamp's "switch_skin": each named child takes the lamp's checked state as its sub-state; a
    // name that is no child is kept in skinStates (an achievement shown dark while 1).
    void SwitchSkins(CBaseGui* lamp);
    // Every child's "enable_when_got_resource_count" ("counter | number") against the player's counter.
    void ApplyCounterGates();
    // The control's "start_minigame" ("location | sub-location | parent game | game").
    void StartReplay(CBaseGui* control);
    void OpenQuiz();

    std::map<std::string, int> skinStates;  // kept for the dialog's life
    CBaseGui* quizButton = nullptr;
};
