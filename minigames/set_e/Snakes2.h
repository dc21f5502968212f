// The snakes dragged through a grid (type 524): "width" x "height" cells of "width_segment" x
// "height_segment" at the field origin plus "gun_delta_pos_kernel"; the grids "words" (target
// number), "matrix_fill" (start), "iterations_matrix" (walkable, 1 or more) and "alpha_matrix"
// (order along the snake) give a number per cell. Segments are sprites of "mutex" 1-9, the snake's
// number. An end of a snake of two or more is grabbed and dragged along rows and columns (13 px a
// frame at most, turning only after 0.15 s and within 30 px of a line, into walkable free cells and
// never into its own body), the body following; a release slides every segment onto its cell. Won
// when every segment rests within 0.1 px of a cell whose target is its number, never while held or
// settling. The state text is the empty float list.
// Data keys of CSnakes_2:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "width", "height": whole numbers, the grid's columns and rows (1 to 256); required (no grid otherwise).
//     "width_segment", "height_segment": whole numbers, a cell's width and height (above 0); required.
//     "gun_delta_pos_kernel": x,y pair, the grid's top left from the field origin; default 0,0.
//     "words": text "a|b|c", per cell (row by row) the segment number that must end on it; default empty. The
//     game is won when every segment rests on a cell of its number.
//     "matrix_fill": text "a|b|c"; default empty. Per cell the segment number placed on it at the start and
//     at every reset (0 none).
//     "iterations_matrix": text "a|b|c", per cell 1 or more walkable; default empty (none).
//     "alpha_matrix": text "a|b|c"; default empty. Per cell the order of the segment placed there within its
//     snake (1 one end, then 2, 3 ... along the body).
//     "user_sound1": sound name looped while a snake is dragged; default none.
//     "user_sound2": sound name looped while it moves; default none.
//     "user_particle1", "user_particle2": particle effect names; default none. Drawn
//     at "user_particle_fx_delta" (x,y pair).
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "cursor": cursor name shown over the sprite; default none.
//     A sprite stands on a cell when its "position" is the cell's top left corner.
//   each segment ("mutex" 1 to 9, the number of its snake); a snake is dragged by one of its ends:
//     "States": its image; required.
//   Worked example: tests/minigames/harness/fixtures/Snakes2Fixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

struct TSnakes2_Link {
    int prev = -1, next = -1;  // indexes into the segments; -1 none
};

class CSnakes_2 : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 1, kSettling = 2;
    static constexpr int kAxisNone = 0, kAxisHorizontal = 1, kAxisVertical = 2;
    static constexpr int kFirstSnake = 1, kLastSnake = 9;
    static constexpr float kMostPointerStep = 13.0f;
    static constexpr float kTurnDelay = 0.15f;
    static constexpr float kTurnReach = 30.0f;
    static constexpr float kAxisThreshold = 2.0f;
    static constexpr float kStillTime = 0.07f;
    static constexpr float kRestTolerance = 0.1f;
    // The turned end lines up with its new line at the speed of the settling slide (px/s).
    static constexpr float kAlignSpeed = 333.0f;

    ~CSnakes_2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    // The win test; it also sets or clears the completion flag.
    bool IsSolved() override;

    bool HasGrid() const;
    engVector GridCorner() const;
    // The index of the cell that contains the point; -1 outside the grid (or no grid).
    int CellAt(const engVector& point) const;
    // The cell of a segment: the one containing its position plus half a cell.
    int CellOf(const TSpriteStates& segment) const;
    // The top-left corner of a cell; valid only for an index inside the grid.
    engVector CellPoint(int index) const;
    bool Walkable(int index) const;
    // The first segment other than the grabbed end standing in the cell; -1 none.
    int SegmentInCell(int index) const;
    bool Usable(int index) const;
    void PlaceSegments();
    void LinkSnakes();

    std::vector<int> m_TargetGrid, m_StartGrid, m_WalkGrid, m_OrderGrid;
    std::vector<TSpriteStates*> m_Segments;
    std::vector<TSnakes2_Link> m_Links;
    int m_nDragged = -1;
    engVector m_vLastMouse, m_vGrabOffset, m_vAccum, m_vLastStep, m_vAlignTarget;
    int m_nAxis = kAxisNone;
    float m_fTurnTimer = 0.0f, m_fStillTimer = 0.0f;
    bool m_bAlignX = false, m_bAlignY = false, m_bSettleBody = false;
    SoundChannelHandle m_DragSound, m_MoveChannel;

private:
    void ReadGrids();
    void SetUpBoard();
    void RecordChainCells(int end);
    void FollowChain(int end, const engVector& step);
    bool CanTurn(int axis) const;
    bool SnapStepToCell(engVector& step);
    engVector ConstrainDrag(const engVector& d);
    // The step cut short of a dead end ahead, or 0 when the way ahead is not usable.
    engVector BlockAhead(const engVector& step) const;
    void StartDragSound();
    void StopDragSound();
    void StopMoveChannel();
    void StepIdle(const engVector& p, bool held);
    // The frame's pointer after the drag (the grab point).
    engVector StepDrag(const engVector& p, const engVector& d, bool held, float dt);
    void StepSettle();
    // Moves every segment but the grabbed end toward its cell's point; true while one still moves.
    bool SlideBody(bool withEnd);
};
