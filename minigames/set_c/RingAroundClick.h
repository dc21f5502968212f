// Pieces moved one place round the ring of a clicked piece (type 325). Each named cell holds a
// piece and lists its neighbour cells in ring order; a click moves the neighbours' pieces one place
// on round the ring, each by a straight tween or along a Bezier path of the data. Won when every
// cell holds a piece of its wanted type (state 2 in place, 1 elsewhere, 0 round the hovered piece).
// The state text holds the cells' piece names, which the next set-up puts back.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CClickAndMove : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kTweening = 3, kPaths = 5, kWon = 4, kInert = 7;
    static constexpr int kInPlace = 2, kOutOfPlace = 1, kHovered = 0;

    struct ClickCell {
        std::string name;
        std::string wantedType;
        std::vector<std::string> neighbours;
        engVector position;
        CWorldObject* piece = nullptr;
        CWorldObject* incoming = nullptr;
        std::vector<engVector> path;
        float progress = 1.0f;
    };

    CClickAndMove();
    void InitGame() override;
    void InitGameAgain() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // State 2 or 1 per piece; true when every cell with a piece holds one of its wanted type.
    bool ApplyCellStates();
    // The path from cell `from` to cell `to` of the data (a reversed entry counts), in game place.
    std::vector<engVector> FindPath(const std::string& from, const std::string& to) const;
    ClickCell* CellNamed(const std::string& name);
    ClickCell* CellHolding(CWorldObject* piece);

    uint32_t constructedAt = 0;
    CWorldObject* clicked = nullptr;
    std::vector<ClickCell> cells;
    TParam mainParam;
    TParam soundParam;
    TParam skipParam;
    int skipStep = -1;
    std::vector<std::string> restoredNames;
    std::vector<TParam> pathDefinitions;
    engVector origin;  // where the running additional game stood when the cells were first built
    bool originTaken = false;

private:
    engVector GameOrigin() const;
    void BuildCells(bool withRestored);
    void Hover(CWorldObject* hovered);
    void Click(ClickCell& cell);
    void TakeIncoming();
    void WinTest();
    void StepPaths(float dt);
    bool IncomingArrived() const;
    CWorldObject* NextSkipClick();
};
