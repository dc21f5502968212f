// Blocks pushed into targets level by level (type 347). A figure on a grid of floor points is
// stepped by four controls; a block in its way is pushed one step further unless another block
// stands behind it. A block pushed onto a target drops in (state 2, one layer lower) and its target
// becomes floor; when every block of a level has dropped the next "Level" group is built, and after
// the last one the game is solved. Resting off the floor restarts the level (or shows the dialog).
// No state of its own is saved: a restored game starts again at level 1.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class IMoviePlayer;

class CTipper : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kFigureMoving = 3, kBlockMoving = 9, kBlockArrived = 4, kWon = 7;
    static constexpr int kDefaultMoveMs = 1000;
    static constexpr int kControls = 4;

    struct MainObjectEntry {
        CWorldObject* main = nullptr;
        std::vector<CWorldObject*> controls;
        std::vector<engVector> directions;
    };

    ~CTipper() override;
    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    // The restart of the current level (the dialog's confirmation and a rest off the floor).
    void InitGameAgain() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    bool BuildLevel(int n);
    void ClearLevel();
    void RestartLevel();
    // The first floor point the object contains once moved by -d; (0, 0) when none.
    engVector ProbeFloorPoint(const engVector& d, CWorldObject* object);
    bool IsPushBlocked(const engVector& d);
    bool DropIntoTarget(CWorldObject* block);
    int MoveMs() const;

    TParam addParams;
    TParam m_SoundParam;
    std::vector<TParam> paramList;
    TParam mainParams;
    std::vector<CWorldObject*> blocks;
    std::vector<engVector> floorPoints;
    std::vector<engVector> targetPoints;
    std::optional<MainObjectEntry> mainEntry;
    int level = 1;
    float moveX = 0.0f, moveY = 0.0f;
    CWorldObject* movingBlock = nullptr;
    IMoviePlayer* levelMovie = nullptr;
    CBaseGui* restartDialog = nullptr;

private:
    void StartFigureMove(const PointerFrame& pointer);
    void PushBlocksUnderFigure();
    void BlockArrived();
    void CheckResting(CWorldObject* object);
    bool ContainsFloorPoint(CWorldObject* object) const;
};
