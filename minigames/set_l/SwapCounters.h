// Swap counters (type 24): a click picks a piece (it shows its finished look), a click on another
// makes the two glide to each other's places at "coeff_swap", each followed by a "user_particle2"
// effect; a press on the picked piece lets it go. Solved when every piece lies within its
// "min_length" of its "need_position"; the state is every piece's position.
// Data keys of CSwapCounters:
//   the keys of CStrangePuzzleGame (minigames/bases/StrangePuzzleGame.h) (nothing is carried), and in the description:
//     "coeff_swap": number, the glide speed (1 = 333 units a second); default 0 (the pieces land at once).
//     "user_particle2": particle name, the effect that follows each gliding piece; default none.
//     "user_particle_fx_delta": x,y offset of the effect from its piece; default 0,0.
//     "show_skip": flag 0/1; default 0 (a skip ends at once). Set: a skip shows the solution and completes.
//   each piece:
//     "need_position": x,y point, its place; required.
//     "min_length": number, units: it lies home at most this far from its place; default 0.
//     "States": sprite names; required: the piece's normal look ("image 1, 2, 3" of the carried pieces does not
//     apply: the looks come from the lists here).
//     "States_Over", "States_Press": sprite names, the looks under the pointer and while pressed; default none.
//     "States_Finished": sprite names; default none. The picked piece's look, and every piece's once the game
//     is solved.
//     "particle_fx": particle name; default none. Started when a click ends on a piece lying home.
//   A click counts as the template's input counts it: the pointer first rests on the piece until it has taken
//   its over look (a frame, plus the fade of "states_interpolation_speed"), a click then presses it, and the
//   press is judged when the button is let go. A click that lands on a piece the pointer was not over only
//   brings its over look. In a script of the program, give each click a "move" onto the piece a few frames
//   before it; two such clicks on two pieces swap them.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/bases/StrangePuzzleGame.h"

class CSwapCounters : public CStrangePuzzleGame {
public:
    static constexpr int kSwapIdle = 0, kSwapRunning = 1;

    CSwapCounters();
    ~CSwapCounters() override;

    // The field game's set-up, then the two emitters of "user_particle2".
    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    // Without "show_skip" the game ends at once; with it every piece is put on its "need_position"
    // and the game completes.
    bool Skip() override;
    // A running swap is finished first (in the game too), then every position ("eng_vec_array").
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    // The template input step's finished click on a piece: the first picks, the second swaps.
    void OnSpritePressed(int index) override;

    int m_nSwapState = kSwapIdle;
    engVector m_vSwapTarget1;
    engVector m_vSwapTarget2;
    int m_nFirstIndex = -1;
    int m_nSecondIndex = -1;
    int m_hEmitter1 = -1;
    int m_hEmitter2 = -1;

private:
    TSpriteStates* PieceAt(int index);
    void ShowLook(TSpriteStates& piece, int look);
    // Both pieces on their targets, the looks normal, the emitters stopped (particles living out).
    void FinishSwap();
    void StopEmitters();
    void DestroyEmitters();
    void PlaceEmitters(bool carryParticles);
    bool m_bNoSpeedNoted = false;
};
