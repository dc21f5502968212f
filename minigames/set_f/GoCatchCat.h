// The cat to be trapped on a hexagonal board (type 268). Cells of "width" x "height" (both
// "max_count" when above 0) at a pitch of "width_segment" x "height_segment" from
// "border_local_position", even rows shifted by "divide_min_lim" (or at "points"); "iterations_matrix"
// 0 makes a hole, 2 a special cell the cat avoids; "alpha_matrix" inverts the row parity of the
// neighbours; a cell starts blocked when the engine's random number modulo "step" is 0. The player
// blocks one cell a turn (sprite 1's looks 1 free, 2 pointed, 3 blocked), at once or by a shot of
// "gun_anim" flying a second along a curve ("blink_mg_objects_particle"); the cat (sprite 101)
// then walks one cell along its nearest way to the edge, turning and walking with its videos. No
// way out, or the cat on a special cell, wins (with "matrix_fill" a trapped cat loses); the cat on
// the edge escapes: the lose dialog "steam_wrong_anim" or a new board. After the win the effect,
// the win movie and the fade, then the game is complete; one complete in the player's turn (a
// restored one) closes its window at once. The intro "back_translate_1" plays
// once. State: one number, 1 while the intro is still to show.
// Data keys of CGoCatchCat:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "width", "height": whole numbers, the board's columns and rows (at most 64); default 0 (no board).
//     "max_count": whole number; default 0. Above 0 it gives both the columns and the rows.
//     "width_segment", "height_segment": whole numbers, a cell's pitch and hit size; default 0.
//     "border_local_position": x,y pair, the top left of cell 0,0 on the screen (no field origin); default
//     0,0.
//     "divide_min_lim": number, units the even rows (0, 2, ...) are shifted right; default 0.
//     "points": list of x,y pairs, the cells' places in row order in place of the grid's; default empty.
//     "iterations_matrix": text "a|b|c"; default empty (all ordinary). Per cell in row order: 0 not a cell, 2
//     a special cell, any other an ordinary one.
//     "alpha_matrix": text; default empty. Any text swaps which rows are shifted in the neighbour rule.
//     "step": number, about one cell in "step" starts blocked at random; default 0 (none).
//     "gun_delta_pos_kernel": x,y pair; default 0,0. The cell effects' offset from a cell, and the shot's
//     from its curve.
//     "blink_mg_objects_particle": flag 0/1; default 0 (a click blocks the cell at once). 1: a shot flies to
//     it first.
//     "gun_anim": particle effect name of the shot; default none.
//     "gun_delta_pos": x,y pair, where the shot starts; default 0,0.
//     "fire_anim": particle effect name of the win, at "fire_position" (x,y pair); default none.
//     "steam_right_anim": movie name of the win; default none.
//     "pause_time": number, seconds between the win and the win movie; default 0.
//     "steam_wrong_anim": dialog name; default none (the game restarts at once). A dialog of the game screen
//     shown when the cat escapes; its close restarts the game.
//     "steam_def_anim": text; default empty. Any text: the cat never turns.
//     "back_translate_1": movie name of the intro, played once before the first turn; default none.
//     "matrix_fill": text; default empty. Any text: a trapped cat does not win by itself; the cat stepping on
//     a special cell does.
//     "user_sound1": sound name played when the cat starts walking; default none.
//     "user_sound2": sound name of the ambience, looped; default none.
//     "sound_lose": sound name played when the cat escapes; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0 (1 is the cell look, 101 the cat, 10000 a sprite drawn on top).
//     "visible": flag 0/1; default 1 (0: not drawn).
//     Sprites other than these are drawn below the board.
//   the cell look ("id" 1), drawn for every cell:
//     "States": images 1 free, 2 under the pointer, 3 blocked; required.
//     "particle_fx": particle effect name of each cell, drawn on blocked ones; default none.
//     "press_sound": sound name of a click on a cell; default none.
//     "cursor": cursor name shown over the cells; default none.
//   the cat ("id" 101), required:
//     "need_position": x,y pair, its start cell: x the column, y the row; default 0,0.
//     "first_angle", "need_delta_first_angle": whole numbers, degrees; default 0. Facing d (0 up right, 1
//     right, 2 down right, 3 down left, 4 left, 5 up left) is "first_angle" + d x "need_delta_first_angle".
//     "Animations": list of video files; default empty (the cat moves as its picture). The videos of a move:
//     item 0 walking on, item k turning k steps clockwise.
//     "movie": video file of the idle cat; default none.
//     "need_position2": x,y pair, the videos' offset from the cat; default 0,0.
//     "icon_position": x,y pair, the videos' hot spot; default 0,0.
//     "move_sound": sound name looped while it walks; default none.
//     "user_sound_rotate": sound name looped while it turns; default none.
//   Worked example: demo/generator/tower_cat_trap.cpp; tests/minigames/harness/fixtures/SetFFixtures.cpp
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
class CBaseGui;
class IMoviePlayer;

class CGoCatchCat : public SetFGame {
public:
    static constexpr int kPhaseTurn = 0, kPhaseLanded = 4, kPhaseMove = 5, kPhaseInert = 6, kPhaseShot = 8,
                         kPhaseIntro = 9, kPhaseWon = 10;
    static constexpr int kCellSprite = 1, kCatSprite = 101, kTopSprite = 10000;
    static constexpr int kCellFree = 1, kCellPointed = 2, kCellBlocked = 3;
    static constexpr float kOffBoard = 9999.0f;
    static constexpr float kFadeLeft = 3.5f;  // seconds of the win movie left when the fade begins
    static constexpr int kFadeFrameMode = 3;  // the window's frame choice that draws no frame

    struct CatCell {
        TSpriteStates* sprite = nullptr;
        float x = 0.0f, y = 0.0f;
        int emitter = -1;
        int id = 0;
        int state = kCellFree;
        int distance = 0;
        int column = 0, row = 0;
        bool hole = false;
        bool special = false;
    };

    CGoCatchCat();
    ~CGoCatchCat() override;

    bool Init() override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void RenderBackground() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    virtual bool IsBoardReady() const { return m_nPhase != kPhaseInert; }

    // ---- the board ----
    void BuildBoard();
    CatCell* FindCellByColRow(int column, int row);
    engVector GetCellPosition(int column, int row);
    CatCell* FindCellAt(const engVector& point);
    void SetCellState(CatCell* cell, int state);
    std::vector<CatCell*> GetNeighbours(int column, int row);
    void ClearPath();
    void SpreadDistance(int column, int row, int d);
    void FindCatPath();
    void TracePath(CatCell* cell);
    bool IsCatOnBorder();

    int m_nWidth = 0, m_nHeight = 0;
    std::vector<CatCell> m_vCells;
    std::vector<CatCell*> m_vPath;
    CatCell* m_pHoverCell = nullptr;
    CatCell* m_pShotCell = nullptr;
    CatCell* m_TestVSprite = nullptr;
    TSpriteStates* m_pCat = nullptr;
    int m_nCatCol = 0, m_nCatRow = 0;
    bool m_bFadeOut = false;
    int m_nWinEmitter = -1;
    int m_nShotEmitter = -1;
    IMoviePlayer* m_pWinMovie = nullptr;
    IMoviePlayer* m_pIntroMovie = nullptr;
    engVector m_vShotStart, m_vShotCtrl1, m_vShotCtrl2, m_vShotEnd;
    float m_fShotTime = 0.0f;
    bool m_bLastStep = false;
    bool m_bShowMiniWindowPending = false;
    bool m_bCatWalking = false;
    float m_fTimer = 0.0f;
    CBaseGui* m_pLoseDialog = nullptr;
    std::unique_ptr<CAVIObject> m_pTurnVideo;
    std::unique_ptr<CAVIObject> m_pIdleVideo;
    bool m_bIntroPending = true;
    SoundChannelHandle m_RotateSound, m_WalkSound, m_AmbientSound;

private:
    bool ShotMode() const { return words.blink_mg_objects_particle; }
    void BlockAndSearch(CatCell* cell);
    // The cat's step after a search; false when the update ends there (a new board or a dialog).
    bool ChooseCatStep();
    void StepPhase(float dt, bool clicked);
    void StepPlayerTurn(bool clicked);
    void StepShot(float dt);
    void StartCatMove();
    void StepCatMove(float dt);
    void StepWon(float dt);
    void CatEscaped();
    void PlaceVideo(CAVIObject& video, bool turned);
    void SetMiniWindowInterfaceOff();
    void DestroyCellEmitters();
    void DrawSpritesWhere(bool top);
    void Loop(SoundChannelHandle& channel, const std::string& name, const char* label);
    static void StopChannel(SoundChannelHandle& channel);
};
