// The pieces dragged along a track (type 230): a piece ("mutex" 100) held with the button follows
// the pointer at "divide_min_lim" units a second, only onto the track (sprite 11): where the direct
// step leaves it, a horizontal slide 1.3 times as long, else a vertical one. Once it has left every
// slot ("mutex" 200, "accept_good_state" the free flag) it snaps into the first free slot it enters;
// an occupied slot refuses it. Slot mode ("type_no_demo"): every piece on a slot of its "paint";
// side mode: every piece on its side of the line (sprite 211's y; "need_position" y 0 below). The
// win plays "fire_anim" at "fire_position" and repeats "sound_win" until the effect dies. No state.
// Data keys of CSpriteOnTheWay:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "type_no_demo": flag 0/1; default 0 (side mode). Set: slot mode (every piece on a slot of its kind).
//     "divide_min_lim": number, units a second; default 0 (no piece moves). The drag speed; below 0 the
//     piece runs away from the pointer.
//     "divide_max_lim": number, pixels; default 0. A piece nearer the pointer than this on both axes stays;
//     a slide along an edge stops this near the pointer.
//     "fire_anim": particle name; default none (the game completes at once). Played on the win at
//     "fire_position" (x,y, screen, default 0,0); the game completes once it has died out.
//     "sound_win": sound name; default none. Played again and again until the effect has died out.
//   the sprite record "id" 11 (the track; none: no piece moves, with one log line):
//     "States": sprite names; required: image 0 is where a dragged piece may stand.
//   the sprite record "id" 211 (the line, side mode):
//     "position": x,y point; default 0,0. Only its y is used.
//   each piece ("mutex" 100):
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 dragged, 4 on its right side
//     (side mode, five images or more).
//     "paint": whole number; default 0. Slot mode: its kind.
//     "need_position": x,y point; default 0,0. Side mode: y 0 the piece belongs below the line, any other
//     value above it.
//   each slot ("mutex" 200):
//     "accept_good_state": flag 0/1; default 0 (taken). 1: the slot is free; give 0 to every slot that
//     holds a piece at the start.
//     "paint": whole number; default 0. Slot mode: its kind.
//     "States": sprite names; required: image 0 is the area a piece snaps in.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CSpriteOnTheWay : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 3, kSolved = 10;
    static constexpr int kPieceMutex = 100, kSlotMutex = 200, kTrackId = 11, kLineId = 211;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageDragged = 3, kImageRightSide = 4;
    static constexpr float kSlideFactor = 1.3f;

    CSpriteOnTheWay();
    ~CSpriteOnTheWay() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    bool IsNear(const engVector& a, const engVector& b) const;
    // The first slot in list order whose hit test takes the piece's place (null for none).
    TSpriteStates* FindSlotUnder(TSpriteStates* piece = nullptr);
    bool CheckGoal();

    int m_nPhase = kIdle;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pTrack = nullptr;
    TSpriteStates* m_pDragSprite = nullptr;
    bool m_bLeftSlots = false;
    int m_nParticle = -1;

private:
    bool OnTrack(const engVector& point);
    void StepHover(TSpriteStates* hovered);
    void StepDrag(const engVector& pointer, float dt);
    void StepWin(float dt);
    void DestroyWinEmitter();
    void DrawPiece(const TSpriteStates& sprite) const;

    // Each slot's free flag as the description gives it, by list place (a reset gives it back).
    std::vector<bool> slotFreeAtStart;
};
