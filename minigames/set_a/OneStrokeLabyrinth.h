// One-stroke labyrinth (type 539): arrows send the player along rows and columns from node
// to node; behind it a trail is stretched. A node is used once, the player never turns straight
// back, never touches the walls or its own trail, and takes the targets in a fixed order (from the
// end of "Path" "actions"). The last target wins; a broken rule or a node with no way on loses.
// Skip starts again and replays "Player" "points2".
// Data keys of COneLaby:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Player":
//     "value": object name of the game; required: the player, placed at "vec_val1" (x,y) in state 1.
//     "points": x,y points; required: the nodes; each can be reached once.
//     "value6": text; default in order. Not empty: the targets may be taken in any order.
//     "points2": x,y points; default none. The route the skip replays.
//     "value7": number, ms; default 0. A leg of the skip.
//   the behaviour file, "params", group "AddParams":
//     "actions": list of object names of the game; required: the arrows (state 1), placed at the x,y points
//     of "points2" when both lists are of one length; they travel with the player.
//     "points": x,y directions, one an arrow; required: only the signs count, (0, y) down or up, (x, 0)
//     right or left; an arrow without one is never used.
//     "value5": number, ms; default 1000. One move.
//     "value7": sprite name; default none (no trail). The trail stretched behind the player.
//     "vec_val4": x,y point; default 0,0. Its x is taken from a finished trail piece's length.
//     "vec_val5": x,y point; default 0,0. Its y is added to a finished trail piece's drawn length.
//     "value": dialog name of the game screen's layout; default none (a loss restarts at once). The lose
//     dialog; its close restarts.
//     "value6": text; default empty. Not empty: the nodes are drawn over the board.
//   the behaviour file, "params", group "Path":
//     "actions": list of object names of the game; required: the targets (state 1; a target taken goes on
//     a state), taken from the end of the list to its start; the last taken wins.
//     "value2": object name of the game; default none. The walls: touching them loses.
//     "value": object name of the game; default none. An object put into state 1.
//     "actions2": list of "name|state"; default none. Objects put into those states at the start.
//     "value4": text; default empty. Not empty: free roaming (nodes are not used up, turning back is allowed).
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A move starts.
//   Worked example: demo/generator/attic_one_stroke.cpp; tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class Sprite;

class COneLaby : public SetMiniGame {
public:
    // Phases: 0 waiting for an arrow, 5 moving, 9 the skip's replay, 10 won.
    static constexpr int kWaiting = 0, kMoving = 5, kReplay = 9, kWon = 10;

    struct TrailSegment {
        Sprite* sprite = nullptr;  // the trail sprite, not owned
        engVector start;
        float angle = 0.0f;
        float length = 1.0f;
    };

    ~COneLaby() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;

    // The node a move in the direction reaches from the player's position; (0, 0) for none.
    // NextNode commits (the node is used up, the direction kept), PeekNode only looks.
    engVector NextNode(const engVector& direction);
    engVector PeekNode(const engVector& direction) const;
    // Whether the two objects' pictures touch at the points (the player's second-state picture).
    bool TestOverlap(CWorldObject* a, CWorldObject* b, const engVector& atA, const engVector& atB) const;
    // Whether the player at the point touches a finished trail segment other than the newest.
    bool HitsTrail(const engVector& at) const;
    // Takes the first target touching the player at the point when it is the one due; true when
    // the touched target is out of order (nothing changes then).
    bool CollectTargets(const engVector& at);
    void Lose();
    // The end of one segment of the skip's replay.
    void OnReplayStep();

    TParam addParams, soundParams, playerParams, pathParams;
    CWorldObject* player = nullptr;
    CWorldObject* pathObject = nullptr;
    CWorldObject* walls = nullptr;
    std::vector<CWorldObject*> targets;
    std::vector<TrailSegment> finishedSegments;
    std::optional<TrailSegment> currentSegment;
    std::vector<engVector> nodes;
    int replayIndex = 0;
    engVector lastDirection;
    CBaseGui* dialog = nullptr;  // found once, kept across restarts

private:
    void Clear();
    // The node search of NextNode and PeekNode: the node and the unit move toward it, or none.
    std::optional<engVector> FindNode(const engVector& direction, engVector* unit) const;
    void ClickArrow(const PointerFrame& pointer);
    void StepMoving();
    void StepReplay();
    void Win();
    // The current trail segment, then the finished ones, while the conditions hold.
    void RenderTrail();
    void StartSegment(const engVector& from, const engVector& toward);
    void FinishSegment(float length);
    Sprite* TrailSprite() const;
    int MoveMs() const;
};
