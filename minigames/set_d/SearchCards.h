// Cards found from memory, deal after deal (type 310): the cards ("Cards": objects, numbers, the
// face-down, face-up and solved states, seconds shown) are shuffled onto the "Sort" places, shown
// face up, turned down, and the main object hands over to the player, who picks cards; a deal
// ("MainObject": numbers "3|7", wrong-pick limits) is complete when its numbers are picked before
// the wrong picks reach the limit, which loses (the lose dialog, or a start again). After the last
// deal the game is solved and one of "EndDialogExtra" shows. The state text is an empty integer list.
// Data keys of CSearchCards:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", group "Cards":
//     "value": number, seconds the cards stay face up; default 0.
//     "actions": list of object names, the cards; required.
//     "actions2": list of whole numbers, each card's number in the same order; required.
//     "actions3": list of three whole numbers; required. Card states: face down, face up, and every card's
//     once the game is won.
//   the behaviour file, list "params", group "MainObject":
//     "value": object name of the main object; default none. Moved on when the cards are turned down
//     and again as picking starts, once the movie that change plays (its state's "translate_movie") has
//     ended.
//     "actions": list of texts "a|b|c", per deal the card numbers to find; required. The game is won after
//     the last deal.
//     "actions2": list of whole numbers, per deal the wrong picks that lose it; default empty (0).
//   the behaviour file, list "params", group "Sort":
//     "actions": list of texts "x|y", the card places the cards are shuffled over at each deal; required.
//   the behaviour file, list "params", group "Timers":
//     "actions": list of numbers, per deal the seconds added to the wait after its last right pick; default
//     empty.
//   the behaviour file, list "params", group "Sounds":
//     "value", "value2", "value3": sound names played when the cards are shown; default none. When picking
//     starts and at every pick.
//     "value4", "value5": sound names of a lost deal and of a done deal; default none.
//   the behaviour file, list "params", group "LoseDialog":
//     "value": dialog name of the game screen shown when a deal is lost; default none (the game restarts at
//     once).
//   the behaviour file, list "params", group "EndDialogExtra":
//     "actions": list of dialog names, one shown at random at the win; default empty.
//   Worked example: tests/minigames/harness/fixtures/SearchCardsFixture.h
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
    // The movie the card plays (a state change's "translate_movie") has not ended.
    static bool IsBusy(CWorldObject* card);
    // The object plays a movie, ended or not: the hand-over waits until the object has let it go.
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
