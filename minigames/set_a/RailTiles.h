// Rail tiles with one train (type 549). Track nodes lie at fixed points; the movable ones carry
// rail tiles (world objects) the player drags from node to node. Each tile's rotation is the
// direction in which the train leaves its node. "Play" sends the train from the start node in the
// data's direction, then from node to node along the tiles it reaches, laying rail, until it can
// go no further; the puzzle is solved when the nodes it reached are the expected ones ("Path"
// "value6", start and final included). The game ends through the finished flag; no state text.
// Data keys of CTrainsMove_4:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Path":
//     "actions": list of texts, one a node (id 0 upward); required: an object name of the game (the rail
//     tile dragged from node to node; its angle is the way the train leaves the node), "start" (the
//     train's start), "final", or any other text (an empty node).
//     "points": x,y points, one a node; required: its place. Another count than "actions": no nodes.
//     "value6": list "id|id|id" of node ids; required: the nodes the train must reach, start and final
//     included; the run that reaches exactly these solves the game.
//     "value2": number, degrees clockwise from straight up; default 0. The way the train leaves "start".
//     "value3": number; default 0 (each rail laid whole at once). How fast the rail grows: by value3 x dt x
//     the frame time a frame, value3 pixels a minute at 60 frames a second.
//     "value": sprite name; default none. The rail laid behind the train.
//   the behaviour file, "params", group "Play":
//     "value": object name (in "puzzle_objects"); required: the start object, clicked to send the train,
//     placed at "vec_val1" (x,y) in state 1.
//   the behaviour file, "params", group "AddParams":
//     "value": number, ms; default 1000. A dropped tile settling on its node.
//     "value4": dialog name of the game screen's layout; default none (a wrong run restarts at once). The
//     restart dialog; its close restarts.
//     "actions": list of tile object names; default none. The skip's solution (with "points" of one count).
//     "points": x,y points, one a tile; default none. The node each tile belongs on.
//     "value2": number, ms; default 1000. The skip's moves.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/set_a/TrainsMove.h"

class CBaseGui;
class Sprite;

// One node of the tile board.
struct TileNode {
    float x = 0.0f, y = 0.0f;
    int id = 0;  // its index, from 0
    CWorldObject* tile = nullptr;
    bool movable = true;  // false for "start", "final" and every node the train has passed
};

class CTrainsMove_4 : public RailGame {
public:
    // Game states.
    static constexpr int kWaiting = 0, kDragging = 1, kRunning = 5, kSettling = 6, kSolved = 10, kSkipWait = 12;
    static constexpr float kRayLength = 700.0f;
    static constexpr float kRayWidth = 5.0f;
    static constexpr int kHeldZRaise = 100;
    static constexpr int kDefaultTweenMs = 1000;

    CTrainsMove_4();
    ~CTrainsMove_4() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;

    // The node the train reaches from `from` leaving at the angle (radians, clockwise from straight
    // up): of the other nodes within 5 px of the 700 px ray, the nearest holding a tile, else the
    // farthest; null when the ray meets none.
    TileNode* FindNextNode(const TileNode& from, float angle);
    // A segment from one node toward the other, length 0, full length their distance.
    void AddSegment(const TileNode& from, const TileNode& to);
    // The movable node, empty or holding the tile, nearest to the tile's position; null when none.
    TileNode* FindNearestFreeNode(CWorldObject* tile);
    TileNode* NodeOfTile(const CWorldObject* tile);

    std::vector<TileNode> nodes;
    std::vector<RailSegment> segments;
    TileNode* selected = nullptr;
    engVector lastMouse;
    TileNode* startNode = nullptr;
    TileNode* target = nullptr;
    CWorldObject* startObject = nullptr;
    Sprite* rail = nullptr;
    std::vector<int> travelled;
    std::vector<int> expected;
    CBaseGui* restartDialog = nullptr;
    CWorldObject* underCursor = nullptr;
    TParam addParams, soundParams, pathParams, playParams;

protected:
    void RenderRails() override;

private:
    void ClearBoard();
    void BuildNodes();
    // Starts the train from the start node; false when no node lies on its way.
    bool StartTrain();
    void HandlePress(const PointerFrame& pointer);
    void DragStep(const PointerFrame& pointer);
    void SettleStep();
    void RunStep(float dt);
    void EndRun();
    void SolveRun();
    void SkipWaitStep();
    void RenderDeveloperOverlay();
};
