// The programmed walk of a figure across a grid (type 175): the player turns the program tiles
// ("mutex" 20-100, "brush" the direction: 1 right, 2 down, 3 left, 4 up) and presses start (201);
// the figure ("mutex" 200) then walks one cell of the "width" x "height" grid ("points" the cell
// centres, row by row) per tile, in the order of the tiles' ids from 20. Cells of its "Animations"
// push it on or send it off the grid, its "Points" are blocked, its "neighbors" catch it when a
// guard ("mutex" 210, an image per step) shows a given state; patrols (300, with "CheckButtonNeed")
// catch and carry it. Solved when a step starts on its goal cell ("need_position"); a failed walk
// resets with the program kept. The state text is every sprite's "brush".
// Data keys of CMoveInPath_3:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "width", "height": whole numbers; required: the grid's columns and rows.
//     "points": list of x,y points; required: the cell centres, row by row (cell (c, r) is entry c + width x r).
//     "pause_time": number, seconds; default 0. A step's length, and the pause after a failed walk.
//     "coeff_swap": number, "MoveTowards" speed (1 = 333 units a second); default 0 (the figure lands at
//     once, with one log line). The figure's glide.
//     "step": number; default 0 (the tiles are kept). A full reset turns every tile to this direction.
//     "CheckButtonNeed": flag 0/1; default 0. Set: the patrol mode.
//     "bonus_matrix": text; default empty. Patrol mode, not empty: the goal counts with patrols uncaught.
//     "user_sound1": sound name; default none. The ambient sound, restarted whenever it stops.
//     "back_translate_1": sound name; default none. A pushing cell.
//     "steam_right_anim": movie name; default none. Made at the start at "steam_position" (x,y).
//   every sprite record:
//     "mutex": whole number; default 0. 200 the figure, the last counts; 20 to 100 program tiles; 201 start; 202
//     stop; 210 step-state sprites; 300 patrols; 999 the goal.
//     "particle_fx": particle name; default none. Runs on it at "particle_fx_delta", pointed by its "speed".
//     "particle_fx_highlight": movie name; default none. Shown on it while a walk runs,
//     at "particle_fx_highlight_delta".
//   the figure ("mutex" 200):
//     "need_position": x,y cell (column, row); required: the goal.
//     "Points": list of x,y cells; default none. Blocked cells.
//     "neighbors": list "id,state,column,row|..."; default none. It is caught on that cell while the
//     sprite "id" shows that state.
//     "Animations": list of texts "kind:c,r;c,r,gate;..."; default none. Cell actions (push on, send off).
//     "move_sound": sound name; default none. While it walks. "user_sound1": a failed walk or a
//     catch; "press_sound": the goal reached.
//   each program tile ("mutex" 20 to 100, played in the order of their ids from 20):
//     "brush": whole number; default 0. Its direction: 1 right, 2 down, 3 left, 4 up; a click steps it up
//     to "sequence", then back to 1.
//     "sequence": whole number; required: the directions it steps through.
//     "need_state": whole number; default 0. The solution's direction, used by the skip.
//     "States": sprite names; required: two images a direction, image 2 x "brush" - 1 normal, 2 x "brush"
//     highlighted.
//     "press_sound": sound name; default none. Clicked.
//   the start button ("mutex" 201):
//     "sequence", "States": whole number and sprite names; required: a block of n images a state, 1 ready,
//     2 running.
//   each step-state sprite ("mutex" 210):
//     "neighbors": list "a|b|c" of image numbers; required: the image it shows at step k.
//     "user_sound_place": sound name; default none. Played as it changes.
//   each patrol ("mutex" 300, patrol mode):
//     "need_position": x,y cell; required. "Points": list of x,y points; required: the way it carries a
//     caught figure.
//     "speed": number, "MoveTowards" speed; default 1. "paint": 1 going out, 2 coming back (set by the game).
//     "movie": movie name; default none. "icon_position": x,y point; default 0,0.
//   Worked example: tests/minigames/harness/fixtures/SetHPathFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CMoveInPath_3 : public SetTemplateGame {
public:
    static constexpr int kProgramming = 0, kNextStep = 3, kWalking = 5, kCarried = 6, kCatchMovie = 8,
                         kFailurePause = 9, kSolved = 10;
    static constexpr int kFigureMutex = 200, kStartMutex = 201, kStopMutex = 202, kStepStateMutex = 210,
                         kPatrolMutex = 300, kGoalMutex = 999;
    static constexpr int kFirstTileMutex = 20, kLastTileMutex = 100, kLastResetTileMutex = 38;
    static constexpr int kFirstTileId = 20;
    static constexpr float kOffGrid = 1000.0f;

    struct CatchRule {
        int id = 0, state = 0;
        float column = 0, row = 0;
    };
    struct CellAction {
        int kind = 0;
        float column = 0, row = 0;
        int gate = 0;
    };
    struct Cell {
        float column = 0, row = 0;
        bool operator==(const Cell&) const = default;
    };

    ~CMoveInPath_3() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;

    static Cell StepCell(Cell cell, int direction);
    void SetKindImage(TSpriteStates* sprite, int a);
    bool FindControlledCell(Cell& cell) const;
    bool GetCellPoint(const Cell& cell, engVector& point) const;
    void ApplyStepStates();
    bool PrepareNextStep();
    bool UpdateStepMove(float dt);
    bool CheckGoal();
    bool CheckCaught();
    void MovePatrols();
    TSpriteStates* FindCollidingPatrol();
    bool FollowCarrierPath();
    void RewindSpriteMovies();

    int m_iState = kProgramming;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pControlledSpt = nullptr;
    int m_iStep = 0;
    float m_fStepTimer = 0.0f;
    bool m_bLeaving = false;
    bool m_bKeepTiles = false;
    bool m_bAtGoal = false;
    SoundChannelHandle m_pAmbientChannel;
    std::vector<CatchRule> m_vCatchRules;
    std::vector<CellAction> m_vCellActions;
    IMoviePlayer* m_pSceneMovie = nullptr;
    IMoviePlayer* m_pHitMovie = nullptr;
    engVector m_vHitMoviePos;
    TSpriteStates* m_pCarrier = nullptr;
    // The place in the carrier's "Points" of the figure's move target.
    size_t m_iCarrierPoint = 0;

private:
    static bool IsTile(const TSpriteStates& sprite) {
        return sprite.mutex >= kFirstTileMutex && sprite.mutex <= kLastTileMutex;
    }
    void ReadRules(TSpriteStates& figure);
    bool ActionCounts(const CellAction& action);
    void PlayOnce(const std::string& name, const char* label);
    void CatchByPatrol(TSpriteStates& patrol, bool hitMovie);
    void StepSprites(float dt);
    void StopAmbient();
    void DestroyMovies();
    // The sprites whose emitter or movie of the data was asked for once (a name that makes none is
    // not asked again).
    std::vector<char> m_vEffectsTried;
};
