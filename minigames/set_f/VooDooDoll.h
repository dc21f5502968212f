// The pins and holes (type 272): a press picks up a pin ("mutex" 200, the pointer put onto it),
// a press on a hole ("mutex" 100) of the pin's group ("paint") seats it there and sets the hole
// number's bit, a press anywhere else sends it home. With every pin off its start the check button
// (300) plays the movies of the newly filled holes, "sound_win" or "sound_lose", accepts the
// filled holes and their pins, and solves when every sign (400) has its bit; the pins it did not
// accept fly home. No state text (rule K).
// Data keys of CVooDooDoll:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "height": whole number, the hole numbers used (at most 4096); default 0 (none: no hole counts, so give
//     it).
//     "sound_win": sound name of a check that finds holes newly filled; default none.
//     "sound_lose": sound name of a check that finds none; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   each pin ("mutex" 200), picked up by a click and put into a hole of its group by the next:
//     "paint": whole number, its group; default 0.
//     "need_state": whole number, the hole number it belongs to, from 1; default 0.
//     "press_sound": sound name of the pick-up; default none.
//     "user_sound1": sound name played when it goes into a hole; default none.
//     "user_sound2": sound name played when it goes back to its start; default none.
//     "States": image 4 accepted (no longer picked up); required.
//   each hole ("mutex" 100):
//     "paint": whole number, its group; default 0.
//     "need_state": whole number, its hole number, from 1; default 0 (it counts for nothing).
//     "particle_fx": movie name played by a check that finds it newly filled; default none.
//     "particle_fx_delta": x,y pair, the movie's place; default 0,0.
//     "States": image 4 accepted; required.
//   the check button ("mutex" 300), which works once every pin has left its start:
//     "States": its images; required.
//   each required sign ("mutex" 400):
//     "need_state": whole number, the hole number that must be filled; default 0. The game is won when every
//     sign's hole is.
//     "States": image 4 once its hole is accepted; required.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class IMoviePlayer;

class CVooDooDoll : public SetFGame {
public:
    static constexpr int kHoleMutex = 100, kPinMutex = 200, kCheckMutex = 300, kSignMutex = 400;
    static constexpr int kPhaseCarry = 1, kPhaseCheck = 3, kPhaseReturnAll = 5, kPhaseReturnOne = 6;
    static constexpr float kReturnSpeed = 5.0f;

    CVooDooDoll();
    ~CVooDooDoll() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The sprite under the point by the phase: pins and check buttons while waiting, the holes of
    // the carried pin's group while carrying, any sprite with a role otherwise.
    TSpriteStates* FindSpriteAt(const engVector& point);
    // Every sign's bit set.
    bool AllRequiredFilled() const;
    // The bit of a hole number (from 1); -1 outside the holes.
    int BitOf(int number) const;
    bool NewlyFilled(size_t bit) const { return m_vFilled[bit] && !m_vAccepted[bit]; }
    bool IsAccepted(const TSpriteStates& pin) const;

    TSpriteStates* m_pDragObj = nullptr;
    std::vector<bool> m_vFilled;
    int m_nHoleCount = 0;
    engVector m_vPickPoint;
    std::vector<IMoviePlayer*> m_vMovies;
    std::vector<engVector> m_vMoviePositions;
    std::vector<bool> m_vAccepted;
    bool m_bChecked = false;

private:
    void ClearBits();
    void DestroyMovies();
    void Pick(TSpriteStates& pin, const engVector& pointer);
    void StartCheck();
    void StepCheck(float dt);
    void Seat(TSpriteStates& hole);
};
