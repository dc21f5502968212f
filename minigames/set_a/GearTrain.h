// The gear train on a grid (type 533): drag the loose gears and blockers inside the area (each along
// the axes it allows, never onto another piece; a released piece snaps to the nearest grid node)
// until the gears turning with the driving gear reach the target gear; the chain then runs a while
// and the machine is solved. Nothing of the play is saved.
// Data keys of CSpriteOnTheWay_4:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Objects":
//     "actions": list of object names of the game; required: the pieces (every object of each name, in
//     the registry's order). Each takes state 1.
//     "points": x,y flags, one a piece; required (a piece beyond them is not one): x not 0 lets it move
//     along x, y not 0 along y (neither: along y).
//     "actions2": list of whole numbers, one a piece; default 0. Not 0: a gear, which can join the chain.
//     "points2": x,y points, one a piece; default 0,0. Its start place.
//   the behaviour file, "params", group "Gears":
//     "value": object name of the game; required: the driving gear.
//     "value2": object name of the game; required: the target gear; the chain reaching it wins.
//   the behaviour file, "params", group "AddParams":
//     "value2": number, pixels; default 0 (nothing can be dragged). The largest step of a drag a frame.
//     "vec_val1", "vec_val2": x,y points; default 0,0. The lower and the upper corner of the drag area.
//     "vec_val3": x,y point; default 0,0. The grid node (0, 0).
//     "vec_val4": x,y point, pixels; default 0,0. The distance between nodes.
//     "vec_val5": x,y point; default 0,0. The number of nodes along x and y.
//     "value5": number, seconds; default 0. How long the complete chain runs before the win.
//     "value6": number, radians a second; default 0. How fast the gears turn.
//     "value7": number, the snap speed (1 = 333 pixels a second); default 0 (placed at once).
//     "value": text; default off. "true" (exactly): the developer drawing of the grid.
//   the behaviour file, "params", group "SkipParams":
//     "points": x,y points, one a piece; default none (another count: the skip changes nothing). Where the skip
//     slides each piece.
//     "value": number, the skip's speed (1 = 333 pixels a second); default 0.
//   the pieces' states:
//     "mg_delta": two numbers "AxB"; default 0x0. A parameter of a piece's current state: its offset from
//     the grid node it snaps to.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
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

private:
    void DragStep(const PointerFrame& pointer);
    void SlideStep();
    void SkipSlideStep();
    void FinishStep(float dt);
};
