// The programmed walk of a figure across a grid (type 175): the player turns the program tiles
// ("mutex" 20-100, "brush" the direction: 1 right, 2 down, 3 left, 4 up) and presses start (201);
// the figure ("mutex" 200) then walks one cell of the "width" x "height" grid ("points" the cell
// centres, row by row) per tile, in the order of the tiles' ids from 20. Cells of its "Animations"
// push it on or send it off the grid, its "Points" are blocked, its "neighbors" catch it when a
// guard ("mutex" 210, an image per step) shows a given state; patrols (300, with "CheckButtonNeed")
// catch and carry it. Solved when a step starts on its goal cell ("need_position"); a failed walk
// resets with the program kept. The state text is every sprite's "brush".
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
