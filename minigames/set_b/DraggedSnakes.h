// Snakes dragged into the goal area (type 361): snakes of segment objects lie in an area given by
// one object's mask. The player drags a snake by its head or its tail, one axis at a time; the body
// follows and turns round corners. No snake leaves the area, passes through another or runs into
// its own body. Releasing a snake while every segment of every goal snake lies on the area's goal
// part solves the game.
// "AddParams": "value" the drag factor, "value2" the area object. "Snake" groups: "actions" the
// segments head first, "points" their places, "value2" not empty for a goal snake.
// Data keys of CSnakes:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "Snake":
//     "actions": list of object names (in "puzzle_objects"), head first; required: the snake's segments
//     (a name of no object is skipped; a group with none makes no snake). Each takes state 1.
//     "points": x,y points; default 0,0. The start place of the segment of the same index.
//     "value2": text; default empty. Not empty: a goal snake, which must end on the area's goal part.
//   the behaviour file, "params", group "AddParams":
//     "value": number; default 0 (no snake moves). The drag factor: a frame's step is the pointer's move
//     along its main axis times this times the frame's seconds.
//     "value2": object name (in "puzzle_objects"); required (without it one log line: no bound, never
//     won). The area object; it takes state 1.
//   the states of the area and segment objects (their descriptions):
//     "mask_sprite": sprite name; required for the area (without it every place is allowed, with one log
//     line): the allowed area. A segment's hit shape against the others and the goal part (default its
//     "sprite"); required for every segment when there are several snakes.
//     "sprite_drag": sprite name; required for the area: the goal part. A segment's shape tested against
//     the allowed area (default its "sprite").
//   Worked example: tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <deque>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class Sprite;

class CSnakes : public SetMiniGame {
public:
    // Phases: 0 waiting for a grab, 1 dragging, 10 solved.
    static constexpr int kWaiting = 0, kDragging = 1, kSolved = 10;
    static constexpr float kLargestStep = 5.0f;
    static constexpr float kBodyReach = 6.0f;   // own segments closer than this across the step block it
    static constexpr float kSnapReach = 4.0f;   // a cornered segment snaps onto its neighbour's line

    struct Snake {
        std::deque<CWorldObject*> segments;  // head first
        std::vector<engVector> history;      // the steps accepted since the snake was grabbed
        bool goal = false;
    };

    void InitGame() override;
    void UpdateGame(float dt) override;

    // The pictures the tests use (null when the state has none, see the mends in InitGame).
    Sprite* AllowedArea() const;
    Sprite* GoalPart() const;
    static Sprite* SegmentAreaPicture(CWorldObject* segment);
    static Sprite* SegmentBodyPicture(CWorldObject* segment);

    // The segment at `at` lies in the allowed area (everywhere without an area or its mask).
    bool InArea(CWorldObject* segment, const engVector& at) const;
    // The grabbed segment at `at` overlaps a segment of another snake.
    bool HitsOtherSnake(const Snake& snake, CWorldObject* segment, const engVector& at) const;
    // The own body and the drag history allow the step.
    static bool BodyAllows(const Snake& snake, CWorldObject* grabbedSegment, const engVector& step);
    bool IsWon() const;

    TParam addParams, sounds;
    std::vector<Snake> snakes;
    int dragged = -1;  // the dragged snake, by index
    CWorldObject* grabbed = nullptr;
    engVector lastPointer;
    CWorldObject* area = nullptr;

private:
    void TakeGrab(const PointerFrame& pointer);
    void StepDrag(const PointerFrame& pointer, float dt);
    void TryStep(Snake& snake, engVector step, float dt);
    void MoveBody(Snake& snake, engVector step);
    void NoteMissingPictures() const;
};
