// The slider alignment (type 548): level after level, a few pieces stand out of place; dragging a
// slider button up or down moves every piece by its own factors ("kx x ky x kr"), or turns them
// for a "rotate" slider (a whole travel turns a piece by pi times kr). A level is done once every
// piece is within its tolerances of the level's true place, unturned; the next level is laid out at
// once and after the last the game ends through the final object. The skip plays every level's
// solution in turn. No state text of its own.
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
