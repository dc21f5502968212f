// Cards found from memory, deal after deal (type 310): the cards ("Cards": objects, numbers, the
// face-down, face-up and solved states, seconds shown) are shuffled onto the "Sort" places, shown
// face up, turned down, and the main object hands over to the player, who picks cards; a deal
// ("MainObject": numbers "3|7", wrong-pick limits) is complete when its numbers are picked before
// the wrong picks reach the limit, which loses (the lose dialog, or a start again). After the last
// deal the game is solved and one of "EndDialogExtra" shows. The state text is an empty integer list.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;

class CSearchCards : public SetMiniGame {
public:
    static constexpr int kPicking = 0, kShowing = 3, kHandingOver = 4, kJudging = 6, kTurning = 7, kOver = 9;

    void InitGame() override;
    void UpdateGame(float dt) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // The "Sort" places in a new order; the cards move there when there is one place per card.
    void ShuffleCards();
    // The lose dialog when the game keeps one, else a start again.
    void LoseOrRestart();
    // The card's movie runs.
    static bool IsBusy(CWorldObject* card);
    // The object has a current movie, finished or not (the hand-over waits until it has none).
    static bool HasMovie(CWorldObject* object);

    TParam cardsParam, mainParam, soundsParam, sortParam, timersParam;
    float timer = 0;
    int showStep = 0;
    CWorldObject* mainObject = nullptr;
    CWorldObject* lastCard = nullptr;
    int deal = 0;
    int wrongPicks = 0, rightPicks = 0;
    std::vector<int> dealNumbers;
    CBaseGui* loseDialogControl = nullptr;
    std::string endDialogShown;  // the "EndDialogExtra" name chosen at the win

private:
    int StateOf(size_t index) const;  // "Cards" "actions3"[index] as a whole number
    int DealLimit() const;
    std::vector<CWorldObject*> Cards() const;
    void StepShowing(float dt);
    void StepJudging(float dt);
    void Win();
};
