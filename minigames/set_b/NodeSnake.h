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
