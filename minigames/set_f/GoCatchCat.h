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
// the win movie and the fade, then the window closes at once. The intro "back_translate_1" plays
// once. State: one number, 1 while the intro is still to show.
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
