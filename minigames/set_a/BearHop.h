// The bear hop (type 353): four arrows hop a ball one cell at a time along a curve across a board
// of bears, each covering 2 x 2 cells with three body parts and an open mouth that all turn a
// quarter turn at every hop. After a hop one monster walks to the other end of its beat and
// catches a ball on the row it arrives at; a ball landing in a mouth falls. Target cells each drive
// a monster away; when the last is gone the game is won. A loss shows the lose dialog, then starts
// the board again with the targets already reached counted again. The game keeps no state text.
// Data keys of AngryBears:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "field":
//     "value", "value2": numbers, pixels; required: the width and height of one bear unit (2 x 2 cells).
//     "value3", "value4": numbers; required: the columns and rows of ball cells.
//     "vec_val1": x,y point; default 0,0. The origin of the bear grid.
//   the behaviour file, "params", group "ball":
//     "value": object name of the game; required: the ball, placed at "vec_val1" (x,y) in state 0.
//     "value2", "value3": numbers, pixels; default 0. The length of a hop across and down.
//   the behaviour file, "params", group "control_btns":
//     "value", "value2", "value3", "value4": object names of the game; required: the arrows that hop the
//     ball left, right, up and down (the first hop must be to the right).
//   the behaviour file, "params", group "points":
//     "actions": list of object names of the game; required: the targets (the last gone wins).
//     "points2": x,y points (column, row), one a target; required: its cell.
//   the behaviour file, "params", group "monsters":
//     "value": movie name; default none. Played where a monster arrives, at "vec_val1" (x,y) from it.
//     "params": nested groups, one a monster (below); default none.
//   each nested group of "monsters":
//     "name": object name of the game; required: the monster.
//     "vec_val1", "vec_val2": x,y points; required: its first and its second end.
//     "value", "value2": whole numbers; default 0. The row of its first and of its second end.
//   the behaviour file, "params", group "falling":
//     "value": number, ms; default none (a fall loses at once). How long a falling ball shrinks.
//     "value2": number; default 0. The ball is lost once its scale is below this.
//   the behaviour file, "params", group "lose":
//     "value": dialog name of the game screen's layout; default none. The lose dialog; its close starts
//     the board again.
//   the behaviour file, "params", group "Sounds":
//     "value", "value2": sound names; default none. Played at every accepted hop.
//   the behaviour file, "params2", one group a bear type:
//     "name": text; required: the type's name, named by "params3".
//     "value", "value2", "value3": object names of the game; required: its three body parts (objects of
//     one name are shared out, one to each bear).
//   the behaviour file, "params3", one group a bear:
//     "name": a type of "params2"; required (a bear of no known type is left out).
//     "value": whole number, 0 to 3; default 0. Its mouth's corner at the start: 0 top right, 1 bottom
//     right, 2 bottom left, 3 top left.
//     "value2", "value3": whole numbers; default 0. Its column and row in bear units.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <set>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class CMoviePlayer;

class AngryBears : public SetMiniGame {
public:
    // States: 0 waiting for a hop, 1 falling, 2 a monster walks, 3 a target was reached, 4 a monster
    // has arrived, 5 won.
    static constexpr int kWaiting = 0, kFalling = 1, kMonsterWalks = 2, kTargetReached = 3, kMonsterArrived = 4,
                         kWon = 5;
    static constexpr int kLeft = 0, kRight = 1, kUp = 2, kDown = 3;

    struct Bear {
        CWorldObject* parts[3] = {nullptr, nullptr, nullptr};
        engVector centre;
        int direction = 0;  // 0 to 3: where the mouth is (top right, bottom right, bottom left, top left)
        float column = 0, row = 0;  // in bear units
        float turn = 100;           // 0 to 100; 100 at rest
    };
    struct Monster {
        bool toggle = true;  // the next walk goes to the second end
        CWorldObject* object = nullptr;
        engVector first, second;
        int firstRow = 0, secondRow = 0;
    };

    ~AngryBears() override;

    bool IsComplete() override;
    void Reset() override;
    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;

    void Hop(int direction);
    void MonsterWalk();
    void OnMonsterArrived(int row, CWorldObject* monster);
    // The parts of the bears that stand in the ball row at rest.
    std::vector<CWorldObject*> CollectRowParts(int row) const;
    void BearAnimate(Bear& bear, float dt);
    bool AnyBearBusy() const;
    CMoviePlayer* LiveMovie() const;
    // The monster movie exists and has not ended: no hop is taken.
    bool MovieRunning() const;
    // The mouth cell (column, row) of the bear.
    static void MouthCell(const Bear& bear, int out[2]);
    // Shows the lose dialog, or restarts at once; true when the board was built again.
    bool Lose();
    // The restart after a loss: the board again, the targets reached counted again.
    void RestartKeepingTargets();

    TParam soundParams, fallingParams, loseParams, fieldParams, controlParams, ballParams, pointsParams,
        monstersParams;
    std::vector<Bear> bears;
    std::vector<Monster> monsters;
    int monsterIndex = 0;
    CWorldObject* ball = nullptr;
    std::vector<engVector> ballPath;  // points still to visit
    CWorldObject* hitTarget = nullptr;
    float columns = 0, rows = 0;
    float ballColumn = -1, ballRow = 0;
    bool firstHop = true;  // until the first hop to the right nothing else is taken
    bool lost = false, falling = false;
    CMoviePlayer* movie = nullptr;  // the monster movie, made on first use and kept
    engVector movieOffset, moviePosition;
    CBaseGui* dialog = nullptr;  // found once, kept across restarts
    std::set<std::string> targetsReached;
    bool replay = false;  // set while a restart runs

private:
    void ReadGroups();
    void BuildBears();
    void PlaceTargets();
    void BuildMonsters();
    void ListenToControls();
    void StepBall();
    // The step of the state; true when a loss built the board again.
    bool StepState();
    void Play(const std::string& name, const char* label) const;
};
