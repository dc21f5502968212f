// The sliding plates (type 253): plates ("mutex" 100) each slide on a straight track from their
// start to their "need_position", starting at "first_state" percent of it. A plate grabbed with the
// button moves, while the button is held over it, by the length of each pointer movement; a move
// that would reach or pass an end of the track is refused whole, and a track is slid by x unless it
// is level with its end in x. At the release the game is solved when every plate stands within
// "divide_min_lim" percent of its "need_state". The plates are drawn clipped to the window
// "border_local_position" of the size "dynamic_border_local_position", other sprites above them.
// No state text.
#pragma once
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CShield_2 : public SetFGame {
public:
    static constexpr int kPlateMutex = 100;
    static constexpr int kPhaseSliding = 5;

    CShield_2();

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // True when the share of its track each plate has gone lies within "divide_min_lim" of its
    // "need_state" (a track of length 0 counts as 1).
    bool AllPlatesSet() const;
    // The active plate moved along its track by the pointer's movement from m_vLastPointer.
    void SlidePlate(const engVector& pointer);

    TSpriteStates* m_pActiveSprite = nullptr;
    engVector m_vLastPointer{9999, 9999};
};
