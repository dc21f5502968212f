// The gear train on a grid (type 533): drag the loose gears and blockers inside the area (each along
// the axes it allows, never onto another piece; a released piece snaps to the nearest grid node)
// until the gears turning with the driving gear reach the target gear; the chain then runs a while
// and the machine is solved. Nothing of the play is saved.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

struct GearPiece {
    CWorldObject* object = nullptr;
    bool alongY = false;
    bool alongX = false;
    bool gear = false;
};

class CSpriteOnTheWay_4 : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kDragging = 1, kSliding = 5, kSkipSlide = 7, kFinishing = 9, kSolved = 10;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;

    void SnapToGrid(GearPiece& piece, bool store);
    bool IsInsideArea(const GearPiece& piece, const engVector& at) const;
    bool IsPlaceFree(const GearPiece& piece, const engVector& at) const;
    void BuildChain(CWorldObject* gear);
    void TurnGears(float dt);
    // Whether the two objects touch: their distance below the sum of their pivots' x.
    static bool GearsTouch(CWorldObject* a, CWorldObject* b);
    GearPiece* PieceOf(const CWorldObject* object);

    // ---- read from the data ----
    TParam addParams;
    TParam skipParams;
    TParam gears;
    bool debug = false;

    // ---- run-time state ----
    std::vector<GearPiece> pieces;
    GearPiece* dragged = nullptr;
    engVector lastPointer;
    engVector pointerAt;  // the pointer of the last step, for the debug text
    int axisLock = 0;  // -1 x, +1 y, 0 not chosen yet
    CWorldObject* driver = nullptr;
    CWorldObject* target = nullptr;
    std::vector<CWorldObject*> chain;
    float finishClock = 0.0f;  // seconds in the finishing run
    bool hintLocked = false;   // set once solved; the hint asks it through the game

private:
    void DragStep(const PointerFrame& pointer);
    void SlideStep();
    void SkipSlideStep();
    void FinishStep(float dt);
};
