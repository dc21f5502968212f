// A path drawn in one stroke through numbered nodes (type 346). The path starts at the start node;
// a click on a free node linked to the path's end extends it and draws a line from the previous
// node. Steps onto counted nodes use up the counters shown on the board; the path must reach the end
// node with every counter at zero (in the easy mode, just reach it). A step with no way on, a
// counter below zero or, when asked for, counts finished away from the end lose: the lose dialog
// shows or the board starts again. Skip starts the board again and clicks the stored path step by
// step. No state text: a restored board starts from its first layout.
// Data keys of COneTouchDraw_3:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); in the behaviour file, element "Behavior":
//     "spawn_objects": entries of object description names; required: the node objects (the game's
//     objects of each entry's name; "count" is not read).
//   the behaviour file, "params", group "Field":
//     "actions": list of description names, one a node; required: the i-th node of a name takes the i-th
//     object of it (none left over: the node is left out). States: 1 free, 2 reachable, 3 used, 4 the end.
//     "actions2": list of whole numbers, one a node; default 0. Its id.
//     "actions3": list of "id|id", one a node; default none. The nodes linked to it.
//     "points": x,y points, one a node; default 0,0. Its place.
//     "value": whole number; required: the start node's id.
//     "value3": whole number; required: the end node's id; reaching it with every counter at 0 wins.
//     "value2": sprite name; default none. The line drawn along the path.
//   the behaviour file, "params", group "Display":
//     "actions": list of node object names; default none. One counter each: a step onto such a node uses
//     one up (below 0 loses).
//     "actions2": list of whole numbers, one a counter; default 0. Its start count.
//     "points": x,y points, one a counter; default 0,0. Where its number is drawn.
//     "value2": font name; default none (counters not drawn). "value3" (a number) its scale when given.
//     "value5": text; default empty. "easy": reaching the end node wins whatever the counters show.
//   the behaviour file, "params", group "AddParams":
//     "value7": text; default empty. Not empty: a step after which only the last counter is left above 0
//     and the end is not linked to the new end of the path loses.
//   the behaviour file, "params", group "Skip":
//     "points": x,y points; default none. The skip's clicks.
//     "value7": number, seconds; default 0. The pause between two of them.
//   the behaviour file, "params", group "LoseDialog":
//     "value": dialog name of the game screen's layout; default none (a loss starts again at once).
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class Font;
class Sprite;

class COneTouchDraw_3 : public SetMiniGame {
public:
    static constexpr int kDrawing = 0, kSolved = 1, kSkipPause = 9, kFinishing = 10;
    static constexpr int kFree = 1, kReachable = 2, kUsed = 3, kCurrent = 4;
    static constexpr float kFinishSeconds = 2.0f;

    struct PathNode {
        CWorldObject* object = nullptr;
        int state = kFree;
        int id = 0;
        std::vector<int> links;
        void SetNodeState(int s);
    };
    struct PathLine {
        Sprite* sprite = nullptr;
        float x = 0.0f, y = 0.0f;
        float angle = 0.0f;
    };
    struct PathCounter {
        int count = 0;
        std::string name;
        float x = 0.0f, y = 0.0f;
    };

    ~COneTouchDraw_3() override;
    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    void RenderSceneLayer() override;
    void RenderInterface() override;
    // In the mini window the location draws no scene layer of this game: the lines go under its
    // objects here.
    void RenderMiniWindowHook() override { RenderSceneLayer(); }

    void ClearPath();
    bool SetLinkedState(PathNode& node, int state);
    void AddLine(const PathNode& from, const PathNode& to);
    void LoseOrRestart();
    PathNode* NodeWithId(int id);
    PathNode* NodeAt(CWorldObject* under);

    TParam addParams;
    TParam m_SoundParam;
    std::vector<std::unique_ptr<PathNode>> nodes;
    std::vector<std::unique_ptr<PathLine>> lines;
    PathNode* currentNode = nullptr;
    TParam fieldParams;
    TParam displayParams;
    Font* counterFont = nullptr;
    std::vector<std::unique_ptr<PathCounter>> counters;
    bool skipping = false;
    std::vector<engVector> skipPath;
    float finishTimer = 0.0f;
    TParam skipParams;
    float skipPauseTimer = 0.0f;
    CBaseGui* loseDialogControl = nullptr;

private:
    // One step of the path onto the clicked node; false when the step lost.
    bool Step(PathNode& clicked);
    uint32_t WhiteWithAlpha() const;
};
