// The two-click exchange puzzle (type 20): a click chooses a piece (drawn on top, pressed), a click
// on another exchanges the two positions at once; both are then drawn gliding from their old places
// to the new ones. A click on empty ground or on the chosen piece cancels. Solved when every piece
// lies within its "min_length" of its "need_position"; the state is the strange puzzle's.
// Data keys of CCollectRightGame:
//   the keys of CStrangePuzzleGame (minigames/bases/StrangePuzzleGame.h) (nothing is carried), and in the description:
//     "show_skip": flag 0/1; default 0 (a skip ends at once). Set: a skip puts every piece on its place and completes
//     the game.
//   each piece:
//     "need_position": x,y point, its place; required.
//     "min_length": number, units: it lies home at most this far from its place; default 0.
//     "States_Press": sprite names, the chosen piece's look; default none.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <string>

#include "minigames/bases/StrangePuzzleGame.h"

class CCollectRightGame : public CStrangePuzzleGame {
public:
    static constexpr int kChoose = 0, kChosen = 1, kGliding = 2;
    // The glide of the drawn places (MoveTowards speed).
    static constexpr float kGlideSpeed = 1.0f;

    CCollectRightGame();
    ~CCollectRightGame() override;

    void Update(float dt) override;
    // Every piece back at its start, drawn there too.
    void Reset() override;
    // Without "show_skip" the game ends at once; with it every piece is put on its "need_position"
    // and the game completes.
    bool Skip() override;
    bool InitFromDescription(const std::string& fileName) override;
    // Pieces are drawn at their gliding places.
    bool UsesDisplayPosition() override { return true; }

    // Exchanges the two positions (not the drawn places); nothing for a missing or the same piece.
    void SwapPositions(TSpriteStates* a, TSpriteStates* b);

    bool m_bWasHeld = false;
    int m_nSelectStep = kChoose;
    TSpriteStates* m_pSwapA = nullptr;
    TSpriteStates* m_pSwapB = nullptr;
};
