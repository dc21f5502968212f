// The pieces dragged along a track (type 230): a piece ("mutex" 100) held with the button follows
// the pointer at "divide_min_lim" units a second, only onto the track (sprite 11): where the direct
// step leaves it, a horizontal slide 1.3 times as long, else a vertical one. Once it has left every
// slot ("mutex" 200, "accept_good_state" the free flag) it snaps into the first free slot it enters;
// an occupied slot refuses it. Slot mode ("type_no_demo"): every piece on a slot of its "paint";
// side mode: every piece on its side of the line (sprite 211's y; "need_position" y 0 below). The
// win plays "fire_anim" at "fire_position" and repeats "sound_win" until the effect dies. No state.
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
