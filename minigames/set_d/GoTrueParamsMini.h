// The slider alignment (type 548): level after level, a few pieces stand out of place; dragging a
// slider button up or down moves every piece by its own factors ("kx x ky x kr"), or turns them
// for a "rotate" slider (a whole travel turns a piece by pi times kr). A level is done once every
// piece is within its tolerances of the level's true place, unturned; the next level is laid out at
// once and after the last the game ends through the final object. The skip plays every level's
// solution in turn. No state text of its own.
// Data keys of CGoTrueParamsMini:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", group "AddParams":
//     "vec_val1": x,y pair, the skip's glide (x) and turn (y) times in ms; default 0,0.
//   the behaviour file, list "params", every group "Level", in order (the game ends after the last):
//     "value": object name of the level's indicator; default none.
//     "actions": list of object names, the level's pieces; required.
//     "actions2": list of numbers, each piece's start angle in degrees; default empty (0).
//     "actions3": list of texts "kx x ky x kr"; default empty (1, 1, 1). Each piece's move factors along x
//     and y and its turn factor.
//     "points": list of x,y pairs, each piece's start place; default empty.
//     "vec_val1": x,y pair, the true place of every piece of the level; required. The level is done when
//     every piece is within the tolerances of it, turned near 0.
//     "vec_val2": x,y pair, the place tolerance (x, units) and the angle tolerance (y, degrees); default 0,0
//     (exact).
//   the behaviour file, list "params", every group "Button" (a slider dragged up and down):
//     "value": object name of the slider; required.
//     "value2": text; default empty (it moves the pieces). "rotate": it turns them.
//     "points": list of x,y pairs, its place at the start of each level; default empty.
//     "vec_val1": x,y pair; default 0,0. y its upper limit.
//     "vec_val2": x,y pair; default 0,0. y its lower limit.
//     "vec_val3": x,y pair, its move rates along x and y; default 0,0.
//   Worked example: tests/minigames/harness/fixtures/SliderAlignFixture.h
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

// Appends atof of every non-empty piece of `text` cut at any of `delimiters`.
void SplitToFloats(const std::string& text, const std::string& delimiters, std::vector<float>& out);

class CGoTrueParamsMini : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kDragging = 5, kSkipping = 6, kFinished = 10;
    static constexpr float kPi = 3.1415927f;
    static constexpr int kSkipEasing = 20;  // ease_inOutSin

    struct Piece {
        CWorldObject* object = nullptr;
        engVector truePlace;
        float placeTolerance = 0.0f, angleTolerance = 0.0f;  // design pixels, degrees
        float kx = 1.0f, ky = 1.0f, kr = 1.0f;
    };

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;

    void Clear();
    void SetupLevel(long level);
    // Moves the slider by dy within its limits and the pieces with it; true when the level is done.
    bool DragSlider(float dy);
    void SkipToEnd();
    bool LevelDone() const;

    TParam addParams;
    std::map<CWorldObject*, TParam> buttons;
    std::vector<std::unique_ptr<Piece>> pieces;
    std::vector<TParam> levels;
    long level = 0;
    CWorldObject* slider = nullptr;
    engVector lastPointer;

private:
    void StepSkip();
};
