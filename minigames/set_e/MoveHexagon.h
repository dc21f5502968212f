// The hexagon walking and painting puzzle (type 304). One piece ("type_no_demo" off) is always
// selected: a click on a neighbouring cell, an arrow ("mutex" 500) or a direction button (800) walks
// it there, or slides it on ("words" empty) until a wall ("sequence" 1), a blocked cell, a stop cell
// ("accept_good_state") or the edge; every cell passed is visited and blocked ("alpha_matrix": stays
// free). It wins on its "need_state" cell, or in painting mode ("wall_spt") once every cell to paint
// is visited. Several pieces: pick, move, win with every piece on an allowed cell ("need_states"),
// or test them with the check button (600), which sends the mechanism (700) out and back on a miss.
// Restarts: a forbidden move ("points"), a fall into a trap ("sequence" 2), no free neighbour, a group
// conflict ("bonus_matrix"). Skip with "show_skip" replays "final_cells", one click a frame.
// State text: several pieces without a check button two points a sprite (position, ("paint",
// "brush")), else the empty list.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;
class IMoviePlayer;

class CMoveHexagon : public SetTemplateGame {
public:
    static constexpr int kPiece = 50, kCell = 100, kArrow = 500, kCheckButton = 600, kMechanism = 700,
                         kDirectionButton = 800;
    static constexpr int kReady = 0, kTurning = 2, kMultiMoving = 3, kWalking = 5, kSolved = 7, kMultiTurning = 8,
                         kChecking = 9, kFinishing = 10, kFalling = 11;
    static constexpr int kWall = 1, kTrap = 2;

    ~CMoveHexagon() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    void SetSpriteState(TSpriteStates* sprite, int n);
    void ShowMoveTargets(int mode);
    void ShowArrows();
    // SlideInDirection that also stops before a wall and blocks each cell it appends ("paint" 1, or 0
    // with "alpha_matrix"); a cell already on the path ends it.
    TSpriteStates* SlideAndBlock(TSpriteStates* cell, int d, std::vector<TSpriteStates*>& path);
    bool IsPuzzleSolved();
    bool ArePiecesOnAllowedCells();
    bool HasGroupConflict();
    void StepState(float dt, bool clicked, TSpriteStates* under);

    bool MultiPiece() const { return words.type_no_demo; }
    bool Painting() const { return !words.wall_spt.empty(); }
    bool Toggling() const { return !words.back_counter_check_spt1.empty(); }

    TSpriteStates* m_pHexagon = nullptr;
    TSpriteStates* m_pCurrentCell = nullptr;
    TSpriteStates* m_pPrevCell = nullptr;
    TSpriteStates* m_pHovered = nullptr;
    std::vector<TSpriteStates*> m_Path;
    int m_nPaintColumn = 0, m_nPaintRow = 0;
    SoundChannelHandle m_MoveChannel;
    float m_fWinTimer = 0.0f;
    int m_nPlacedCount = 0;
    bool m_bHasCheckButton = false;
    bool m_bArrowsShown = false;
    IMoviePlayer* m_pMovie = nullptr;
    bool m_bReplaySolution = false;
    std::vector<engVector> m_ReplayClicks;
    CBaseGui* m_pResetControl = nullptr;

private:
    void RestartByControl() { Reset(); }
    void ClickInReady(bool clicked, TSpriteStates* under);
    void WalkSingle(TSpriteStates& to);
    void MoveMulti(TSpriteStates& to);
    bool MovePiece(float dt);
    // The reached cell leaves the path (a stop cell ends it and becomes the current cell); true while
    // cells remain, the piece then heading for the next.
    bool LeaveReachedCell(TSpriteStates& reached);
    void StepWalking(float dt);
    void StepMultiMoving(float dt);
    void StepChecking(float dt);
    void StepFinishing();
    bool HasFreeNeighbour(const TSpriteStates& cell);
    bool OpenToCursor(const TSpriteStates& sprite) const;
    bool NextToCurrent(const TSpriteStates& sprite) const;
    void ShowArrowsLeadingTo(const TSpriteStates& cell, int image, bool cursor);
    void DrawSprites(bool renderUp) const;
    void StopMoveChannel();
    void PlayUnlessPlaying(const std::string& name, const char* label);
    void LoopInChannel(const std::string& name, const char* label);
    static bool AllowedCell(const TSpriteStates& piece, bool needStateWhenEmpty);
    static void OnResetControl(uintptr_t sender, uintptr_t data);
};
