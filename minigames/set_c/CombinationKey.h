// A key dragged through pistons that must be pushed in a fixed order (type 338). The key moves
// inside its rectangle; moving mainly up or down into a resting piston pushes it on to its next
// stop, any other contact blocks the key, and a mask object is an obstacle. A click on a piston
// brings the key there in two legs and pushes it. A push out of order sends everything back to its
// start and restarts the game; the last push of the order solves it. No state of its own is saved.
// Data keys of CCombinationKey:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "key":
//     "value2": object name (in "puzzle_objects"); required: the key, placed at "vec_val1" (x,y).
//     "points": two x,y points; required: the corners of the rectangle the key moves in.
//     "actions": list of piston names; required (empty: every push starts again, with one log line): the
//     order of the pushes; the last push of the order solves the game.
//     "value3": number; default 0 (the key does not follow). The drag factor: the key moves by the
//     pointer's move times the frame's seconds times this.
//     "vec_val2": x,y offset; default 0,0. A clicked piston draws the key to its place minus this.
//   the behaviour file, "params", each group "piston":
//     "value2": object name (in "puzzle_objects"); required (else the group is skipped): the piston, placed
//     at "vec_val1" (x,y) in state 1.
//     "points": x,y points; default none (it cannot be pushed). Its stops, in push order.
//   the behaviour file, "params", group "Mask":
//     "value": object name (in "puzzle_objects"); default none. An obstacle for the key.
//   the behaviour file, "params", group "AddParams":
//     "value": number, pixels a millisecond; default 1000 (also for 0; below 0 the move is the shortest).
//     A piston's push and return.
//     "value2": number, pixels a millisecond; default 1000 (as "value"). The key's return after a wrong push.
//     "value3": number, ms; default 1000. The key's first leg to a clicked piston, and its return upward.
//     "value4": number, ms; default 1000. The key's second leg to a clicked piston.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CCombinationKey : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kDragging = 1, kReturning = 3, kListening = 4, kPushClicked = 7,
                         kKeyBack = 9;
    static constexpr int kInOrder = 0, kOutOfOrder = 1, kOrderDone = 2;
    static constexpr float kDefaultSpeed = 1000.0f;
    static constexpr int kDefaultLegMs = 1000;
    static constexpr float kHomeDistance = 2.0f;

    struct KeyRecord {
        CWorldObject* key = nullptr;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool clean = true;  // no rectangle: nothing is clamped
        std::vector<std::string> order;
        int count = 0;
    };

    void InitGame() override;
    void UpdateGame(float dt) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    void ClampKey();
    engVector NextPistonStop(CWorldObject* piston) const;
    void PushPiston(CWorldObject* piston);
    // Milliseconds for the distance at the speed of the data (0 or less, or not a number: 1000).
    static int DurationAt(float distance, const std::string& speed);

    CWorldObject* clickedObject = nullptr;
    TParam keyParams;
    std::unique_ptr<KeyRecord> keyRecord;
    engVector lastMouse;
    std::vector<CWorldObject*> pistons;
    std::vector<TParam> paramList;
    TParam addParams;
    bool pushDone = false;
    int orderState = kInOrder;
    CWorldObject* mask = nullptr;
    CWorldObject* clickedPiston = nullptr;

private:
    CWorldObject* Key() const { return keyRecord ? keyRecord->key : nullptr; }
    void Drag(const PointerFrame& pointer, float dt);
    void AfterPush();
};
