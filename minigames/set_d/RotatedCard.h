// Card pairs whirling round moving centres (type 307): each orbit ("params": a centre object by
// description name, a direction, its point, its cards with their start points and pair numbers)
// circles the common point of "Speeds" ("params2") and spins, its cards carried along, circling
// their centre and spinning. After the wait of "Times" the player clicks two cards: a pair stays
// matched (state 4), a mismatch turns the cards to state 2 and whirls them faster for a while. Every
// card matched solves. The state text is an empty integer list.
// Data keys of CRotatedCard:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", one group per orbit:
//     "name": object name of the orbit's centre; required.
//     "value": whole number, its direction (1 or -1), multiplying its spin and its cards' motion; default 0
//     (they stand still).
//     "vec_val1": x,y pair, the centre's place; default 0,0.
//     "actions": list of object names, its cards; default empty.
//     "actions2": list of texts "x|y", each card's start place; default empty.
//     "actions3": list of whole numbers, each card's pair number (0 no pair); default empty. Two clicked
//     cards of one pair stay matched; the game is won when every card is.
//   the behaviour file, list "params2", group "Speeds":
//     "vec_val1": x,y pair, the common point the centres circle round; default 0,0.
//     "value", "value2": numbers, radians a second the centres circle and spin; default 0.
//     "value3", "value4": numbers, radians a second the cards circle their centre and spin; default 0.
//   the behaviour file, list "params2", group "Times":
//     "value": number, seconds of the phase between turns; default 0.
//     "value2": number, seconds the cards whirl faster after a mismatch; default 0.
//     "value3": whole number, how much faster they circle then; default 0.
//   the behaviour file, list "params2", group "Sounds":
//     "value": sound name of a found pair; default none.
//     "value2": sound name of a mismatch; default none.
//   each card object (its description's "states"):
//     "states": its states; required. 1 playable, 2 between turns, 3 picked first, 4 matched.
//   Worked example: tests/minigames/harness/fixtures/RotatedCardFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CRotatedCard : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kPlaying = 3, kMismatch = 4, kSolved = 7;
    static constexpr int kPlayable = 1, kBetweenTurns = 2, kFirst = 3, kMatched = 4;

    struct Orbit {
        CWorldObject* centre = nullptr;
        std::vector<CWorldObject*> cards;
        int direction = 0;
        float angle = 0;
    };

    void InitGame() override;
    void InitGameAgain() override;
    void Reset() override;
    void UpdateGame(float dt) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // Every card not matched takes the state.
    void SetCardsState(int state);
    bool AllMatched() const;
    // Both cards' pair numbers (the last listing of each name) are found, not 0, and equal.
    bool IsPair(CWorldObject* a, CWorldObject* b) const;
    // One frame of motion; k multiplies the circling speeds.
    void Whirl(float k, float dt);

    TParam speeds, times, soundsParam;
    std::vector<TParam> descriptions;
    std::vector<Orbit> orbits;
    CWorldObject* firstCard = nullptr;
    float timer = 0;

private:
    void Click(CWorldObject* clicked);
};
