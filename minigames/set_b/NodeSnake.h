// The snake on a node grid (type 362): a head, a body and a tail object make the snake; the body is
// one sprite stretched along the line from the tail through the bends to the head, or a row of
// dots. The player steers with direction objects ("up", "down", "left", "right" in their
// description's "direction" parameter); once started the snake steps one node at a time in the
// last chosen direction. Foods appear one at a time and lengthen the snake by their growth; the
// head entering a blocked node or the body loses, eating the last food wins. A counter shows how
// many foods are left.
// "Field": columns and rows, the first node's place, the spacing, the node kinds (0 free, 1 food,
// 2 blocked). "Snake": head, body, tail, length in pixels, dotted body, step time, head and tail
// start nodes. "Food": the food list's kind, the food object, the random count, the foods.
// "Debug": the overlay's colours, the lose dialog, the overlay switch. "Counter": font and place.
// Data keys of CSnake:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Field":
//     "vec_val1": x,y point; required: x the columns, y the rows of nodes (at most 65536 nodes; more: no
//     nodes, with one log line).
//     "vec_val2": x,y point; default 0,0. The place of node (column 0, row 0).
//     "vec_val3": x,y point, pixels; default 0,0. The spacing, also one step of the snake.
//     "actions": list of texts "k|k|k" of node kinds, read in order, row by row; default 0. Kinds: 0 free,
//     1 food, 2 blocked.
//   the behaviour file, "params", group "Snake":
//     "value", "value2", "value3": object names (in "puzzle_objects"); required: the head, the body and the
//     tail (without all three there is no snake, with one log line).
//     "value4": whole number, pixels; default 0. The snake's length at the start.
//     "value5": text; default empty (one stretched body sprite). Not empty: the body drawn as dots.
//     "value6": number, ms; default 0. The time of one step.
//     "vec_val1", "vec_val2": x,y points (column, row); default 0,0. The head's and the tail's start nodes.
//   the behaviour file, "params", group "Food":
//     "value": text; default the list "actions". "all": the list "actions2"; "random": random foods.
//     "value2": object name (in "puzzle_objects"); default none (the foods are not shown, with one log line).
//     The food object, moved onto the current food.
//     "value3": whole number; default 0. How many random foods (at most 4096).
//     "actions": list of "column:row:growth" (":" or "|" between), one a food in order; default none.
//     "actions2": list of "x:y:growth", the food's place itself; default none.
//   the behaviour file, "params", group "Debug":
//     "value", "value2", "value3": hexadecimal ARGB colours; default 0. The overlay's free, food and
//     blocked nodes.
//     "value4": dialog name of the game screen's layout; default none. The lose dialog; its close starts
//     the game again.
//     "value5": text; default empty. Not empty: the node overlay shows.
//   the behaviour file, "params", group "Counter":
//     "value": font name; default none (no counter). The counter of foods left.
//     "vec_val1": x,y point; default 0,0. Where the counter is centred.
//   the direction objects' states:
//     "direction": "up", "down", "left" or "right"; default none. A parameter of an object's current state:
//     a click on the object steers the snake.
//   Worked example: tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class BitmapFont;
class CBaseGui;

class CSnake : public SetMiniGame {
public:
    static constexpr int kFree = 0, kFood = 1, kBlocked = 2;
    static constexpr int kNone = 0, kUp = 1, kDown = 2, kLeft = 3, kRight = 4;
    // A node stands under a point closer than this.
    static constexpr float kNodeReach = 10.0f;
    // Bounds on what the data may ask for: the nodes of the field and the random foods.
    static constexpr int kMostNodes = 65536;
    static constexpr int kMostRandomFoods = 4096;
    // The dots drawn along one stretch of a dotted body at most.
    static constexpr int kMostDotsPerStretch = 4096;
    static constexpr float kRotationUp = 4.71f, kRotationDown = 1.57f, kRotationLeft = 3.14f, kRotationRight = 0.0f;

    struct Node {
        float x = 0, y = 0;
        int32_t kind = kFree;
        int32_t number = 0;
    };
    struct Food {
        float x = 0, y = 0;
        int32_t growth = 0;
    };
    struct Body {
        CWorldObject* head = nullptr;
        CWorldObject* tail = nullptr;
        CWorldObject* body = nullptr;
        float length = 0;  // the length the snake grows to, in pixels
        float stepMs = 0;
        int32_t requested = kNone, current = kNone;
        std::deque<engVector> bends;  // oldest first
    };

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    // The reset makes the objects anew: the snake's hold on them goes first.
    void OnBeforeReset() override {
        snake.reset();
        foodObject = nullptr;
    }

    // The first node closer than kNodeReach to the point, in row order; null when none.
    Node* NodeAt(const engVector& point);
    Node* NodeUnder(CWorldObject* object);
    // The direction object released over in this frame, when the rules accept its word.
    void ReadDirection();
    // Turns the head or the tail toward the direction and starts its move of one step.
    void StepEnd(CWorldObject* end, int direction);
    // Tail through the bends (oldest first) to the head.
    float BodyLength() const;
    // The head or the tail has a tween running.
    bool EndsMoving() const;
    void StepSnake();
    bool CheckLoss();
    bool CheckWin();
    // The counter in the font given (the game's own font in RenderInterface).
    void RenderCounter(BitmapFont* font);

    TParam foodParams, debugParams, fieldParams, snakeParams, counterParams;
    std::unique_ptr<Body> snake;
    int columns = 0, rows = 0;  // 0 while no field is laid out
    std::vector<Node> nodes;
    std::deque<Food> foods;
    CWorldObject* foodObject = nullptr;
    int dotDivisor = 2;
    BitmapFont* counterFont = nullptr;
    bool steering = false;  // a direction other than left was accepted since the set-up
    CBaseGui* dialog = nullptr;

private:
    engVector NodePosition(int column, int row) const;
    void ReadNodes();
    void ReadFoods();
    void PlaceSnake();
    void ShowFrontFood();
    void RenderNodeOverlay() const;
    void RenderStretchedBody() const;
    void RenderDottedBody() const;
    const char* Path() const;
};
