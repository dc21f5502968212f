// Riddles answered with a card (type 521). A riddle object shows riddle n; the player picks up a
// card, puts it back by clicking it again or answers with it by clicking the answer object. The
// right card stays answered while the riddle object fades out and back in with the next riddle; a
// wrong card goes back and a hint opens. Every riddle answered solves the game. The cards' states
// are the game's state text.
// Data keys of CRiddles:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "MainObject":
//     "value": object name (in "puzzle_objects"); required: the riddle object (state 1 shows riddle 1); it
//     fades out and goes a state on with every riddle answered.
//     "value2": object name (in "puzzle_objects"); required: the answer object, clicked with a card held; it
//     goes a state on with every riddle answered.
//     "actions": list of card object names; required: the right card of riddle 1, 2, ... in order; all
//     answered solves the game.
//   the behaviour file, "params", group "Cards":
//     "actions": list of object names (in "puzzle_objects"); required: the cards, of description type "Card".
//     States: 1 in place, 2 held, 3 answered. A state's "layer", when not 0, is the card's z order
//     (a hovered card 50 above it); a card then shows at "vec_val1" while held and goes back to
//     its place when put back.
//     "points": x,y points, one a card; default 0,0. Its place.
//     "vec_val1": x,y point; default 0,0. Where a held card shows.
//     "value", "value2": object names (in "puzzle_objects"); default none. Shown while a card is held.
//   the behaviour file, "params", group "AddParams":
//     "value": dialog name of the game screen's layout; default none. The restart dialog; its close restarts.
//     "value2": number, ms; default 0. Each fade of the riddle object.
//     "value5": hint dialog name (a text, or an ".xml" file); default none. Opened after a wrong answer.
//     "value6": number, seconds; default 0. The pause between two answers of the skip.
//     "value7": text; default empty. Not empty: the skip solves the game at once.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;

class CRiddles : public SetMiniGame {
public:
    static constexpr int kFree = 0, kHeld = 1, kSolved = 2, kFading = 4, kSkipPause = 5, kSkipNext = 6,
                         kFadedOut = 8, kSolveAtOnce = 10, kFadedIn = 11;
    static constexpr int kInPlace = 1, kHeldCard = 2, kAnswered = 3;
    static constexpr int kFadeEasing = 21;  // ease_outInSin
    static constexpr int kAnswerCursor = 8;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    void InitGameAgain() override;

    TParam addParams;
    TParam mainParams;
    TParam cardParams;
    TParam soundParams;
    std::vector<CWorldObject*> cards;
    CWorldObject* riddle = nullptr;
    CWorldObject* answer = nullptr;
    CWorldObject* companionA = nullptr;
    CWorldObject* companionB = nullptr;
    CWorldObject* hovered = nullptr;
    CWorldObject* held = nullptr;
    int n = 1;  // the riddle asked
    float skipTimer = 0.0f;
    std::vector<int> restored;  // card states of a state text, for the next set-up
    // Read from a state text and not yet applied by a set-up: a save before it keeps them.
    bool restoredPending = false;
    CBaseGui* dialog = nullptr;

private:
    void Clear();
    void ShowCompanions(bool shown);
    void PutCardBack();
    bool RightCard() const;
    size_t Answers() const { return mainParams.actions.size(); }
    void WrongAnswer();
    void Click(CWorldObject* clicked);
    void FadedOut();
    void FadedIn();
    void SkipSteps(float dt);
    void Fade(float alpha, int then);
};
