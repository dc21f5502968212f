// The crane that shifts blocks to free a passage and lifts the creature out (type 270). A grid of
// "width" x "height" cells ("width_segment" x "height_segment" from "border_local_position", kinds
// "iterations_matrix", only kind 1 usable; looks: sprite 1's images 1 plain, 2 free and 3 taken under
// the held block, 5 occupied) holds blocks ("mutex" 100, a 3 x 3 "neighbors" mask anchored on cell
// "need_state", starting on "first_state", solved on "paint"). A click on a block nothing lies on
// sends the hand (sprite 2) to fetch it; a click on a free usable place carries it there. Once a
// passage three columns wide is free from top to bottom (from column "start_origin".x on, left of
// "start_origin".y - 1), the hand reaches down to "divide_max_lim" below it, waits for the creature
// (sprite 3, walking between its start and "need_position" at "speed", its video "movie"/"movie2"),
// lifts it out, the "fire_anim" effect plays "pause_time" and the game closes its window at once.
// State: one number, 1 once the passage opened.
// Data keys of CEnergyChain_3:
//   the location's game record, list "game_params" (entries "name:value"):
//     "inventory_visible": text; default none. "inventory_visible:FALSE" hides the toolbar panel while the
//     game runs.
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "width", "height": whole numbers, the grid's columns and rows (at most 64); default 0 (no grid).
//     "width_segment", "height_segment": whole numbers, a cell's width and height; default 0.
//     "border_local_position": x,y pair, the top left of the grid on the screen (no field origin); default
//     0,0.
//     "iterations_matrix": text "a|b|c", the kind of every cell row by row; default empty. Only kind 1 is a
//     usable cell.
//     "start_origin": x,y pair; default 0,0. x the first column where the passage (three columns free top to
//     bottom) may open; its left column stays below y - 1.
//     "step": number, units the hand stops above its target; default 0.
//     "coeff_swap": number; default 0 (at once). The speed of the hand, the block and the lifted creature (1
//     = 333 units a second).
//     "divide_max_lim": number, units the exit point lies below the passage's bottom cell; default 0.
//     "fire_anim": particle effect name of the win, at "fire_position" (x,y pair); default none.
//     "pause_time": number, seconds the win effect plays before the game ends; default 0.
//     "steam_right_anim": movie name played behind the game, at "steam_position" (x,y pair); default none.
//     "user_sound1": sound name played when the creature is under the hand; default none.
//     "sound_win": sound name of the win; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0 (1 the cell look, 2 the hand, 3 the creature, 4 the hand's follower).
//     "visible": flag 0/1; default 1 (0: not drawn).
//   the cell look ("id" 1), drawn for every cell:
//     "States": images 1 plain, 2 free under the held block, 3 occupied under it, 5 occupied; required.
//     "cursor": cursor name over usable cells while a block is held; default none.
//   the hand ("id" 2), resting at its "position":
//     "move_sound": sound name looped while it travels; default none.
//     "user_sound1": sound name played when it has grabbed a block; default none.
//     "user_sound2": sound name played when it has set one down; default none.
//   the creature ("id" 3), walking between its "position" and "need_position":
//     "need_position": x,y pair, the far end of its walk; default 0,0.
//     "speed": number, its walking speed (1 = 333 units a second); default 1. At 0 it stands, below
//     0 it walks away from its end.
//     "movie", "movie2": video files of the walk toward "need_position" and back; default none.
//     "need_position2": x,y pair, the video's offset from the creature; default 0,0.
//     "first_angle": whole number, degrees, the video's turn; default 0.
//     "icon_position": x,y pair, the video's hot spot; default 0,0.
//     "particle_fx_delta": x,y pair, the exit point the skip uses; default 0,0.
//     "States": image 3 turning toward "need_position", 4 turning back; required.
//   each block ("mutex" 100), clicked when nothing lies on it, then set down by a click on a free place:
//     "neighbors": text of nine whole numbers "a|b|c"; required. Its three by three mask row by row (not 0:
//     covered).
//     "first_state": whole number, its anchor cell (row x "width" + column) at the start; default 0.
//     "paint": whole number, its anchor cell in the solution the skip lays out; default 0.
//     "press_sound": sound name of the click; default none.
//     "States": images 1 plain, 2 under the pointer, 3 while the hand reaches down for it; required.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CAVIObject;
class IMoviePlayer;

class CEnergyChain_3 : public SetFGame {
public:
    static constexpr int kPhaseIdle = 0, kPhaseChoose = 3, kPhaseFetch = 5, kPhaseReach = 6, kPhaseLift = 7,
                         kPhaseWait = 9, kPhaseWin = 10, kPhaseCarry = 11;
    static constexpr int kCellSprite = 1, kHandSprite = 2, kWalkerSprite = 3, kFollowerSprite = 4;
    static constexpr int kBlockMutex = 100;
    static constexpr int kCellPlain = 1, kCellFree = 2, kCellTaken = 3, kCellOccupied = 5;
    static constexpr int kUsableKind = 1;
    static constexpr float kUnderHand = 10.0f;  // the creature's x this near the hand's is under it

    struct Cell {
        float x = 0.0f, y = 0.0f;
        int state = kCellPlain;
        int kind = 0;
        int occupied = 0;
    };

    CEnergyChain_3();
    ~CEnergyChain_3() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool MayRestore() override;

    int Columns() const;
    int Rows() const { return static_cast<int>(m_vCellRows.size()); }
    Cell* CellAt(int row, int column);
    // The index-th cell counted row by row; null outside the grid.
    Cell* CellOfIndex(int index);
    engVector GetCellPosition(int index);
    // The first usable cell with the point strictly inside it; null on a border or outside.
    Cell* FindCellAt(const engVector& point);
    // The state for the cell (2 becomes 3 on an occupied cell).
    void SetCellState(Cell& cell, int state);
    void ShowOccupiedCells();
    // Nothing above the block's anchor row in the grid columns its mask uses.
    bool CanLiftPiece(const TSpriteStates& block);
    void MarkPieceCells(const TSpriteStates& block, int occupied);
    // The cells under the block's mask at the cell light 2 or 3; true when they all lie inside
    // the grid, are usable and free.
    bool TestPiecePlacement(const TSpriteStates& block, const Cell& cell);
    // The leftmost passage three columns wide with no occupied cell; sets the exit point.
    bool FindExitColumn();
    // The mask entry (row i, column k) of the block; a missing one reads 0.
    static int MaskAt(const TSpriteStates& block, int i, int k);
    int IndexOf(const Cell& cell) const;

    std::vector<std::vector<Cell>> m_vCellRows;
    Cell* m_pTargetCell = nullptr;
    TSpriteStates* m_pHand = nullptr;
    TSpriteStates* m_pWalker = nullptr;
    TSpriteStates* m_pFollower = nullptr;
    TSpriteStates* m_pCarriedPiece = nullptr;
    engVector m_vExitPoint;
    int m_nSubPhase = 0;
    int m_nWalkTarget = 1;
    bool m_bSolved = false;
    bool m_bSkipped = false;
    bool m_bInert = false;
    float m_fWinTime = 0.0f;
    float m_fHalfWidth = 0.0f, m_fHalfHeight = 0.0f;
    // The carry's second step: the goals of hand and block, taken once as the step begins.
    engVector m_vHandGoal, m_vBlockGoal;
    bool m_bGoalsTaken = false;
    int m_nEffectEmitter = -1;
    IMoviePlayer* m_pMovie = nullptr;
    std::unique_ptr<CAVIObject> m_pVideo;
    SoundChannelHandle m_MoveSound;

private:
    void BuildGrid();
    void OpenWalkerVideo(const std::string& name);
    void StepWalker(float dt);
    void StepPhase(float dt, bool clicked, const engVector& pointer, TSpriteStates* hovered);
    void StepCarry(float dt);
    void StepRescue(float dt);
    void StartMoveSound();
    void StopMoveSound();
    void PlaceWinEmitter();
    bool Move(engVector& point, const engVector& target, float dt);
    // The held block's image: its size and hot spot (0 without an image).
    engVector HeldImageSize() const;
    engVector HeldImageHotSpot() const;
};
