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
    // The last object of the chain that starts at the object (the object itself without links).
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
