// The leaner match-3 game (game type 51): the boards of the match-3 game without scene scrolling,
// background effects, point animations, removal queues or the fly-in; its pieces come in from the
// board's corners, it freezes under a modal dialog, keeps the hint button disabled until the goal,
// rebuilds on any type click, and its bonuses hit their cells at once through the panel the game
// screen shows.
// Data keys of CMatch3Mini:
//   the keys of CMatch3 (minigames/match3/Match3Game.h), and in the description, element "TWordsDesc":
//     "back_fx", "back_fx_up": particle names; default none. Read, not shown: this board has no background
//     effects, no intro, no scroll and no bonus-use effects.
//   Worked example: demo/generator/table_match3_mini_bomb.cpp; tests/minigames/harness/fixtures/Match3Fixtures.cpp
#pragma once
#include <map>
#include <set>

#include "minigames/match3/Match3Game.h"

class CMatch3Mini : public CMatch3 {
public:
    CMatch3Mini();

    void Update(float dt) override;
    // The puzzle base's reset: the board stays as it is.
    void Reset() override { CPuzzleGame::Reset(); }
    // Rebuilds the board in the sender's type, also in the current one.
    void ChangeGameType(CBaseGui* sender) override;
    void RemoveTakenObjectFromInventory() override;

protected:
    void UpdateBoardEffects(bool levelEnd, float dt) override {}
    void StartFallsAfterBonus(float dt) override {}
    void AfterBoardSteps() override;
    void PlaceStartPieces() override;
    CBaseGui* BonusInventory() const override;
    bool UseBonus(Match3Bonus kind, const engVector& mouse) override;
    void TakeUsedBonus() override;
    // Whether a modal dialog is open (the whole frame then waits).
    virtual bool ModalDialogOpen() const;
};
