// Card triples (type 315): the card table of the pairs with three cards chosen; three of one
// "sequence" leave the table, a mismatch turns the chosen back (exchanging the first two, the
// third keeping its place) and, with "iterations_matrix", shuffles every card to a random place at
// "steam_time". No board, underlays, second movies or fade; "hide_hint" hides the toolbar. Solved
// when no card has a scale above 0.
// Data keys of CGameCard_2:
//   the keys of CGameCard (minigames/set_k/GameCard.h) for a set of three cards, and in the description:
//     "hide_hint": flag 0/1; default 0. Set: the toolbar panel is hidden while the game runs.
//     "iterations_matrix": text; default empty. Not empty: a mismatch shuffles every card to a random place.
//     "steam_time": number, the speed of the shuffle (1 = 333 units a second); default 0 (the cards land at once).
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "minigames/set_k/CardTable.h"

class CGameCard_2 : public CardTableGame {
public:
    bool Init() override;
    bool InitFromDescription(const std::string& fileName) override;
    void Render() override;
    void Reset() override;
    // A shuffle under way is finished first: every card at its new place.
    std::optional<std::string> SaveState() override;

    bool AreAllCardsRemoved() const override;
    void AnimateCards(float dt) override;
    // Moves every shuffled card toward its place; answers how many still move.
    int CountMovingCards(float dt);

    TSpriteStates* m_pCard3 = nullptr;
    std::vector<engVector> m_vShuffleTargets;
    std::vector<TSpriteStates*> m_vShuffleCards;
    // Cards the shuffle took over while still chosen: they turn back once it ends.
    bool m_bTurnBackAfterShuffle = false;

private:
    bool ToolbarHidden() const override;
    void StepState(TSpriteStates* pointed, float dt) override;
    // Answers false when the state step ends there.
    bool Choose(TSpriteStates* pointed, bool clicked);
    void FoundSet(float dt);
    void Mismatch();
    void EndMatchPause();
    void EndMismatchPause();
    void StepExchange(float dt);
    void StartShuffle();
    void StepShuffle(float dt);
    // The chosen cards turned back (image 1 under "CheckButtonNeed", else phase 4) and cleared.
    void TurnBackChosen();
    void ClearChosen() { m_pCard1 = m_pCard2 = m_pCard3 = nullptr; }
    void CloseFrame(float dt) override;
};
