// The sliding-block puzzle (type 165): blocks of one or more cells lie on a grid with one empty
// cell; a click on a block that touches the empty cell along a row (as high as the cell) or a
// column (as wide) slides it one cell into it, the cell jumping to the far end of the block's old
// span. Solved when every key block lies on its target cell; the win effect plays and, once it
// has ended (30 s at most), the game completes with its win sound. The state text is every
// sprite's position in field units.
// Description: "border_local_position" (where cell (0, 0) lies), "width_segment" and
// "height_segment" (the cell's size; 0 reads as 1), "back_fx" at "back_fx_pos", "sound_win".
// Sprites: "mutex" (0 a decoration placed in field units, 1000 the empty cell (the first counts),
// 2000 a key block, else a block), "position" (the top-left cell), "rect" x1, y1 (the size in
// cells), "need_position" (a key block's target cell), "first_angle" (degrees), "parent" (the
// "mutex" of the sprite it sits on), "speed" (1: 333 units a second; none ends a slide at once),
// "press_sound", "move_sound"; images 1 normal, 2 under the pointer, 3 sliding.
// Data keys of CTag3:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "border_local_position": x,y point; default 0,0. Where cell (0, 0) lies.
//     "width_segment", "height_segment": whole numbers, pixels; default 0 (read as 1). A cell's size.
//     "back_fx": particle name; default none. The win effect, at "back_fx_pos" (x,y, default 0,0).
//     "sound_win": sound name; default none. Played once the win effect has ended (30 s at most).
//   every sprite record:
//     "mutex": whole number; default 0. 0 a decoration, 1000 the empty cell (the first counts), 2000 a key block,
//     any other a block.
//     "position": x,y point; default 0,0. Its top-left cell (column, row); a decoration's place in pixels.
//     "rect": "x1" width and "y1" height in cells; required for blocks and the empty cell.
//     "first_angle": whole number, degrees; default 0. Its angle.
//     "parent": whole number, the "mutex" of the sprite it sits on (not an "id"); default none.
//     "speed": number, "MoveTowards" speed (1 = 333 units a second); default 1 (0: a slide lands at once).
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 sliding.
//     "press_sound": sound name; default none. Clicked. "move_sound": while it slides.
//   each key block ("mutex" 2000):
//     "need_position": x,y point; required: its target cell (column, row).
//   Worked example: tests/minigames/harness/fixtures/SetHFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CTag3 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSliding = 5, kSolved = 10;
    static constexpr int kDecorationMutex = 0, kEmptyMutex = 1000, kKeyMutex = 2000;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageSliding = 3;
    static constexpr float kCellTolerance = 0.000001f;
    // A mend: a win effect still working this long after the solve no longer holds the completion
    // back (one log line). An effect with no end of its own (no "duration" in its file, or looped)
    // works for ever, and the game could never be finished; a win effect of sense ends well within.
    static constexpr uint32_t kLongestWinEffectMs = 30000;

    ~CTag3() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // Whether the block can slide into the empty cell; when it can, the block's and the cell's move
    // targets are set.
    bool TryMove(TSpriteStates* block);
    // Every key block on its "need_position" cell (within 1e-6); true without key blocks.
    bool CheckSolved();
    // The field place of a cell (column, row).
    engVector FieldOfCell(const engVector& cell);
    // "width_segment" and "height_segment"; 0 reads as 1 (one log line).
    float CellWidth();
    float CellHeight();

    int m_iState = kPlaying;
    engVector m_vLastMousePos;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pEmptySprite = nullptr;
    TSpriteStates* m_pPressSprite = nullptr;
    int m_iWinEmitter = -1;
    uint32_t m_dwSolvedTime = 0;  // the engine clock when the last slide solved the puzzle

private:
    // Every sprite but the decorations on the field place of its start cell, angle from "first_angle".
    void PlaceOnStartCells();
    void StepClick(TSpriteStates* hovered);
    void StepSlide();
    void StepSolved(float dt);
};
