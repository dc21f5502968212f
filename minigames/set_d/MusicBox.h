// The music box (type 298): a grid of sound cells the game draws ("cells": sprites, rows x columns,
// one point and one sound per cell, sounds per level), one piece per row ("params2": object, move
// ms, start, target, offset, targets per level, sounds per column). A click on a free cell slides its
// row's piece there; a click on "play" sounds every piece's cell in turn, showing each piece's
// distance from its target column, and the arrangement on its targets (every level's) solves. The
// state text is an empty integer list.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class Sprite;

class CMusicBox : public SetMiniGame {
public:
    static constexpr int kIdle = 0, kMoving = 3, kAfterMelody = 4, kNote = 6, kNotePause = 9, kFinished = 10,
                         kReturning = 11;
    static constexpr int kNormal = 1, kHovered = 2;
    static constexpr int kDefaultMoveMs = 500;

    struct Cell {
        CWorldObject* object = nullptr;
        Sprite* sprite = nullptr;
        Sprite* hoverSprite = nullptr;
        Sprite* hitSprite = nullptr;
        float x = 0, y = 0;
        bool occupied = false;
        int col = 0, row = 0;
        std::string cursor;
        int state = kNormal;
        std::string sound;
    };

    ~CMusicBox() override;
    void ResolveObjects() override;
    void InitGame() override;
    void InitGameAgain() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // The first free cell that strictly holds the point (the hit sprite's size, else the normal
    // sprite's); a cell with neither is never under the pointer.
    Cell* FindFreeCellAt(float x, float y);
    // Every cell at the given cell's position takes the state.
    void SetCellStateAt(const Cell& at, int state);
    Cell* FindCell(int row, int col);
    // Whether every level is done; with `advance`, a level whose targets all stand goes on to the
    // next, whose sounds the cells take.
    bool CheckLevel(bool advance);
    void AssignCellSounds();

    std::vector<Cell> cells;
    std::vector<TParam> pieces;  // the "params2" entries, one per piece
    std::vector<CWorldObject*> pieceObjects;
    Cell* hoveredCell = nullptr;
    Cell* previousCell = nullptr;
    Cell* movingCell = nullptr;
    TParam playParam, soundsParam, musicParam, cursors;
    float timer = 0;
    int noteIndex = 0;
    int level = 0;
    bool relabelled = false;

private:
    void SetUp();
    void StepIdle(bool clicked, CWorldObject* under);
    void StepMoving();
    void StepNote();
    void StepAfterMelody(float dt);
    void MovePieceTo(CWorldObject* object, const TParam& piece, const Cell& cell);
    float PauseSeconds() const;
};
