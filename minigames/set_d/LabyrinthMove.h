// The button labyrinth (type 289): a mover sits on a node of a labyrinth given as a list of points;
// direction buttons glide it in a straight line to the nearest node that way, dragging its chain of
// followers ("ChainObject" in each link's state). Leaving the corridor (the opaque pixels of the
// mask object and the objects its state names) sends it back once. At a mechanism node the next
// link takes over as mover and the mechanism's objects turn. Won when the mover stands on the last
// node. The set-up runs in ResolveObjects; the state text is an integer list play never fills.
// "MovePoint": the mover, the move sound. "Control_Params": snap radius in px (0, off), speed
// factor (0: 10 ms a pixel; a move takes distance / (factor x 100) x 10 ms), delay in ms from one
// link to the next. "Mechanisms": the mechanism sound, nodes ("x|y") and mechanism objects by
// index. "points": the nodes ("x|y"), the last the goal. "Buttons": the button objects.
// "LabyrinthMask": the corridor object. State entries: a button's "direction" ("up", "down",
// "left", "right"), a link's "ChainObject", the mask's further corridor objects (any entry's
// value), a mechanism's objects to turn and their degrees (cut to whole radians).
// Data keys of CLabyrinthMove:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", group "MovePoint":
//     "value": object name, the object that moves first; required (nothing moves without it).
//     "value2": sound name of a move; default none.
//   the behaviour file, list "params", group "Control_Params":
//     "value": whole number, units, the snap radius round the nodes; default 0 (no snapping).
//     "value2": number, the speed factor; default 0 (a move lasts its length x 10 ms). A move lasts its
//     length / (100 x "value2") x 10 ms.
//     "value3": number, ms between one chain link's start and the next's; default 0.
//   the behaviour file, list "params", group "points":
//     "actions": list of texts "x|y", the labyrinth's nodes; required. The game is won when the mover stands
//     on the last.
//   the behaviour file, list "params", group "Buttons":
//     "actions": list of object names, the direction buttons; default empty.
//   the behaviour file, list "params", group "Mechanisms":
//     "actions": list of texts "x|y", the mechanism nodes; default empty.
//     "actions2": list of object names, the mechanism object of each node (by place); default empty.
//     "value2": sound name of a mechanism's turn; default none.
//   the behaviour file, list "params", group "LabyrinthMask":
//     "value": object name of the mask: its opaque pixels are the corridor; default none (no corridor test).
//   each button object's current state, list "additional_params":
//     "direction": "up", "down", "left" or "right"; required.
//   the mover's and each chain link's current state, list "additional_params":
//     "ChainObject": object name of the next link; default none.
//   the mask's current state, list "additional_params":
//     "parameter", "value": any text and an object name; default none. Each such object's opaque pixels count
//     as corridor too.
//   each mechanism object's current state, list "additional_params":
//     "parameter", "value": an object name and a number of degrees; default none. Each names an object the
//     mechanism turns when the mover reaches its node, and how far (cut to whole radians).
//   Worked example: demo/generator/library_labyrinth.cpp; tests/minigames/harness/fixtures/LabyrinthMoveFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CLabyrinthMove : public SetMiniGame {
public:
    static constexpr int kIdle = 0, kMoving = 5;
    static constexpr int kNoDirection = 0, kUp = 1, kDown = 2, kLeft = 3, kRight = 4;
    // Nodes farther than this from the mover are never a move's target.
    static constexpr float kFarthestNode = 1280.0f;
    static constexpr int kMsPerStep = 10;
    static constexpr int kMechanismTurnMs = 1000;

    ~CLabyrinthMove() override;

    void ResolveObjects() override;
    void InitGame() override {}
    void InitGameAgain() override {}
    void UpdateGame(float dt) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // Whether the mover's position lies on an opaque pixel of the object's current mask sprite,
    // the object's turn taken back first; false without either, a state or a mask sprite.
    static bool IsOverObject(CWorldObject* mover, CWorldObject* object);
    // The mover is over the mask object or over one of the objects its current state names.
    bool IsOnPath(CWorldObject* mover);
    // The button back to state 0; the code of the "direction" its clicked state gave (0 for none).
    int ReadDirection(CWorldObject* button);
    // The nearest node in the direction on the same row or column, closer than kFarthestNode;
    // (x, y) itself when there is none. A node at (0, 0) is never taken.
    engVector FindNextPoint(int direction, float x, float y) const;
    // Glides the mover (snapped to the nodes within the snap radius) and its chain toward the next
    // node that way; false when nothing moves.
    bool StartMove(int direction);
    void MoveChain(CWorldObject* link, int delayMs, int durationMs);
    void StopChain(CWorldObject* link);
    // The last object of the chain that starts at the object (the object itself without links), the
    // links looked up among the objects of the game running in the mini window.
    CWorldObject* FindChainEnd(CWorldObject* object);
    void StopMoveSoundWhenStill();
    void CheckMechanisms();
    bool IsAtGoal() const;
    // The move duration in ms for a distance, with the speed factor of the data.
    int MoveDurationMs(float distance) const;

    bool stateLoaded = false;
    CWorldObject* mover = nullptr;
    TParam controlParams;
    std::vector<int> savedInts;
    bool checkMechanisms = false;
    bool mechanismTurning = false;
    int backDirection = kNoDirection;
    bool returning = false;
    std::string moveSound;
    std::string mechanismSound;
    SoundChannelHandle moveChannel;
    SoundChannelHandle mechanismChannel;
    // Read from the data at each set-up.
    std::vector<engVector> nodes;
    std::vector<engVector> mechanismNodes;
    std::vector<std::string> mechanismNames;
    std::vector<std::string> buttonNames;
    std::string maskName;

private:
    void StepIdle();
    void StepMoving();
    void TurnMechanism(CWorldObject* mechanism);
    // A move that cannot go back ends where the mover and its links stand.
    void SettleWhereStanding();
    CWorldObject* NextLinkOf(CWorldObject* link);
};
