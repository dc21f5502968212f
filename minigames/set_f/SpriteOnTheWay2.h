// The drag along the way (type 237): a piece ("mutex" 100) held with the button follows the pointer
// at "divide_min_lim" units a second, only on the way (the picture of sprite 11): against its edge
// it slides along one axis at 1.3 times that axis's part, never past the pointer's line; it stops
// within "divide_max_lim" of the pointer on both axes, and a step into another piece's "mask_spt" is
// undone. At the release pieces within "coeff_swap" of their "need_position" snap onto it
// ("sound_win"; "user_sound1" for every three of a "brush" home); all home solves. With
// "type_no_demo" sprite 500 is the pointer; the "back_fx" movie plays behind at "back_fx_pos". No
// state text.
#pragma once
#include <string>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CSpriteOnTheWay_2 : public SetFGame {
public:
    static constexpr int kPieceMutex = 100, kWayId = 11, kCursorId = 500;
    static constexpr int kPhaseDragging = 3;
    static constexpr float kSlideFactor = 1.3f;

    CSpriteOnTheWay_2();
    ~CSpriteOnTheWay_2() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // Every piece within "coeff_swap" of its target snaps onto it; true when every piece is home.
    bool CheckTargets();
    // True when the dragged piece's mask overlaps another piece's.
    bool OverlapsAnotherPiece(const TSpriteStates& piece) const;
    // One step of the dragged piece toward the pointer (a field point).
    void DragStep(const engVector& pointer, float dt);

    TSpriteStates* m_pWay = nullptr;
    TSpriteStates* m_pActiveItem = nullptr;
    SoundChannelHandle m_pDragSound;
    IMoviePlayer* m_pMovie = nullptr;

private:
    bool OnTheWay(const engVector& point);
    void StopDragSound();
};
