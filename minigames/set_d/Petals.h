// Petals round a turning centre, with balls (type 299): the game draws its own pieces ("params2":
// every "petal", "center" and "ball"). Petals are stacked in slots; a click on a petal below the top
// slot brings it and the two records after it to the top and turns the centre the shorter way to the
// petal's angle; a click on a top petal moves a ball between it and the centre when exactly one of
// the two holds one. Enough petals holding a ball of their wanted kind solve. The set-up runs in
// ResolveObjects, so a reset builds the pieces anew; the state text is an empty integer list.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class Sprite;

class CPetals : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kBallMoving = 3, kTurning = 4;
    static constexpr int kNormal = 1, kHovered = 2;  // piece states
    static constexpr int kOnWantedPetal = 2;          // a ball on a petal that wants its kind
    static constexpr float kDefaultBallSpeed = 5.0f, kTurnSpeed = 3.0f;

    // A petal or the centre.
    struct TPetal {
        Sprite* sprite = nullptr;
        Sprite* hoverSprite = nullptr;
        engVector position, ballPlace;
        int heldBall = 0, wantedKind = 0, heldKind = 0;
        std::string cursor;
        int state = kNormal;
        int slot = 0, id = 0;
        int angle = 0;             // degrees: the petal's direction; for the centre its target angle
        float currentAngle = 0;    // radians: the centre's drawn rotation
    };
    struct TBall {
        Sprite* sprite = nullptr;
        Sprite* correctSprite = nullptr;
        engVector position, target;
        int kind = 0, state = kNormal, startPiece = 0, id = 0;
    };

    void ResolveObjects() override;
    void InitGame() override {}
    void InitGameAgain() override {}
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // The centre when the point falls on a set pixel of its sprite, else the topmost petal whose
    // sprite strictly holds the point on a set pixel, else none.
    TPetal* HitTest(const engVector& p);
    // Every petal at the piece's position, and the centre when it stands there, takes the state.
    void SetState(const TPetal& piece, int state);
    // Ball states from the petals holding their wanted kind; true when enough of them do.
    bool WinTest();
    // Sorted by slot, ascending; equal slots keep their order.
    void SortPetals();

    std::vector<std::unique_ptr<TPetal>> petals;
    std::vector<std::unique_ptr<TBall>> balls;
    std::unique_ptr<TPetal> centre;
    TPetal* hovered = nullptr;
    TPetal* previousHovered = nullptr;
    TBall* movingBall = nullptr;
    float turningSpeed = 0;
    TParam otherParams, soundsParam, cursors;
    std::vector<TParam> definitions;

private:
    void SetUp();
    TBall* BallById(int id);
    bool Exchange(TPetal& piece);
    void MoveStack(const TPetal& piece);
};
