// The bear hop (type 353): four arrows hop a ball one cell at a time along a curve across a board
// of bears, each covering 2 x 2 cells with three body parts and an open mouth that all turn a
// quarter turn at every hop. After a hop one monster walks to the other end of its beat and
// catches a ball on the row it arrives at; a ball landing in a mouth falls. Target cells each drive
// a monster away; when the last is gone the game is won. A loss shows the lose dialog, then starts
// the board again with the targets already reached counted again. Its state text keeps the board
// between hops (the ball's cell and place, the bears' turns, the monsters' ends, the targets
// reached), so that a restored board stands as it was left; a hop under way is written as not made.
#pragma once
#include <optional>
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
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    bool RestoreState(const std::string& text) override;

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
    std::string kept;     // the board's text from before the hop under way; empty before any

private:
    // (the ball's column, row), its place, (the first hop still due 1/0, the next monster), per bear
    // (its direction, 0), per monster left (the next walk to the second end 1/0, 0) and its place,
    // per target (reached 1/0, 0).
    std::string BoardText() const;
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
