// Card pairs whirling round moving centres (type 307): each orbit ("params": a centre object by
// description name, a direction, its point, its cards with their start points and pair numbers)
// circles the common point of "Speeds" ("params2") and spins, its cards carried along, circling
// their centre and spinning. After the wait of "Times" the player clicks two cards: a pair stays
// matched (state 4), a mismatch turns the cards to state 2 and whirls them faster for a while. Every
// card matched solves. The state text is an empty integer list.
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
