// The music box (type 298): a grid of sound cells the game draws ("cells": sprites, rows x columns,
// one point and one sound per cell, sounds per level), one piece per row ("params2": object, move
// ms, start, target, offset, targets per level, sounds per column). A click on a free cell slides its
// row's piece there; a click on "play" sounds every piece's cell in turn, showing each piece's
// distance from its target column, and the arrangement on its targets (every level's) solves. The
// state text is an empty integer list.
// Data keys of CMusicBox:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", group "cells" (the grid the game draws):
//     "vec_val1": x,y pair, the grid's rows (x) and columns (y); required.
//     "actions": list of texts "x|y", each cell's place, row by row; required (a cell without one is not
//     made).
//     "value", "value2", "value3": picture names; default none. A cell's look, its look under the pointer,
//     and the picture whose size is its clickable area (else the look's).
//     "actions2": list of sound names, each cell's sound when no level group exists; default empty.
//     "actions3": list of sound names, the cells' sounds for a new level without a group of its own; default
//     empty.
//     "params": nested groups "Level1"; default none. "Level2" ..., each "actions2" the cells' sounds of that
//     level.
//   the behaviour file, list "params", group "play":
//     "value": object name of the object whose click plays the melody; required (no level is confirmed
//     otherwise).
//     "value2": whole number, seconds between the notes and after the melody; default 0.
//   the behaviour file, list "params", group "Sounds":
//     "value", "value2": sound names of the melody when the arrangement is right and when it is not; default
//     none.
//   the behaviour file, list "params", group "cursors":
//     "value": cursor name over every cell; default none.
//   the behaviour file, list "params", group "pause_back_music":
//     "value": whole number, the music level while the game runs; default none (the music is left as it is).
//   the behaviour file, list "params2", one group per piece (one a row):
//     "name": object name, the piece; required. A click on a free cell slides its row's piece there.
//     "value": whole number, ms of a move; default 500.
//     "vec_val1": x,y pair, its start cell (x row, y column); default 0,0.
//     "vec_val2": x,y pair, its target cell without levels; default 0,0. The game is won when every piece is
//     on its target and the melody is played.
//     "points": list of x,y pairs, its target cell in each level; default empty (one level, "vec_val2").
//     "vec_val3": x,y pair, its offset from the cell's place; default 0,0.
//     "actions": list of sound names, one per column, played when it arrives there; default empty.
//   Worked example: demo/generator/library_music_box.cpp; tests/minigames/harness/fixtures/MusicBoxFixture.h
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
