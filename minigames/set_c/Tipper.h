// Blocks pushed into targets level by level (type 347). A figure on a grid of floor points is
// stepped by four controls; a block in its way is pushed one step further unless another block
// stands behind it. A block pushed onto a target drops in (state 2, one layer lower) and its target
// becomes floor; when every block of a level has dropped the next "Level" group is built, and after
// the last one the game is solved. Resting off the floor restarts the level (or shows the dialog).
// No state of its own is saved: a restored game starts again at level 1.
// Data keys of CTipper:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "MainObj":
//     "value": object name (in "puzzle_objects"); required: the figure.
//     "actions": list of four object names (in "puzzle_objects"); required (fewer than four: the figure
//     does not move): the controls, clicked to step it.
//     "actions2": list of "x|y", one a control; default 0|0. Its place from the figure.
//     "points": x,y points, one a control; required: its direction; the figure steps by minus it.
//   the behaviour file, "params", each group "Level":
//     "value": whole number; required: the level, 1 upward (the last group of a number counts); after the
//     last level the game is solved.
//     "value2": object description name; required: the level's blocks.
//     "actions2": list of "x|y", one a block; required (more than there are blocks: no level): its place.
//     "points": x,y points; required: the floor points, where the figure and the blocks may rest.
//     "actions": list of "x|y"; required: the targets. A block pushed onto one drops in (state 2); every
//     block dropped ends the level.
//     "vec_val1": x,y point; default 0,0. The figure's place.
//   the behaviour file, "params", group "AddParams":
//     "value": number, ms; default 1000. Every move.
//     "value2": object name (in "puzzle_objects"); default none. The level indicator, in the state of the
//     level's number.
//     "value3": dialog name of the game screen's layout; default none (resting off the floor restarts the
//     level at once). The restart dialog.
//     "actions": list of movie names; default none. Entry n - 2 plays when level n (2 or more) is built.
//     "value4": text; default empty. Not empty: the floor and targets are drawn, and the keys 1 to 3 jump
//     to levels 1 to 3.
//   the behaviour file, "params", group "Sounds":
//     "value", "value2", "value3": sound names; default none. The figure moves, a block pushed, a block
//     drops in.
//   Worked example: demo/generator/workshop_blocks.cpp; tests/minigames/harness/fixtures/SetCFixtures.cpp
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
