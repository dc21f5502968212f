// The notepad pages (type 29): the sprites of "mutex" 0 are pages, only the current one drawn; the
// last sprite of "mutex" 1 turns a page back, the last of "mutex" 2 a page on, each with its
// "user_sound1", shown only where there is a page to turn to and in its finished look (3) at the
// ends. It never completes: the window's close or skip ends it. Nothing is saved.
// Data keys of CNotePadGame:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//   each page ("mutex" 0, in list order; only the current one is drawn), and the page buttons (below):
//     "States": sprite names; required: a page's picture.
//   the previous-page button (the last "mutex" 1) and the next-page button (the last "mutex" 2):
//     "user_sound1": sound name; default none. The button clicked.
//     "States_Finished": sprite names, the look at the ends (no page to turn to); default none.
//   every sprite with a "mutex" other than 0:
//     "cursor": cursor name shown over it; default none.
//     "visible": flag 0/1; default 1.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <string>
#include <vector>

#include "minigames/set_l/PressButtonsGame.h"

class CNotePadGame : public CPressButtonsGame {
public:
    static constexpr int kPageMutex = 0, kPreviousMutex = 1, kNextMutex = 2;

    CNotePadGame();
    ~CNotePadGame() override;

    bool Init() override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool IsComplete() override { return false; }
    bool IsFinished() override { return false; }
    bool IsSolved() override { return false; }
    void OnSpritePressed(int index) override;
    bool IsInputActive() override { return true; }
    bool IsSpriteIndexDrawn(int index) override;

    // The pages in list order and the two buttons (the last of each "mutex").
    void CollectPages();
    // The buttons' looks: finished (3) where no page lies that way, else normal.
    void SetButtonLooks();
    // The first sprite in list order whose "mutex" is not `skip` and that the hit test accepts.
    TSpriteStates* FindSpriteAt(const engVector& point, int skip);

    int m_nPage = 0;
    std::vector<TSpriteStates*> m_vPages;
    TSpriteStates* m_pPrevButton = nullptr;
    TSpriteStates* m_pNextButton = nullptr;
};
