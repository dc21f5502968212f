// Petals round a turning centre, with balls (type 299): the game draws its own pieces ("params2":
// every "petal", "center" and "ball"). Petals are stacked in slots; a click on a petal below the top
// slot brings it and the two records after it to the top and turns the centre the shorter way to the
// petal's angle; a click on a top petal moves a ball between it and the centre when exactly one of
// the two holds one. Enough petals holding a ball of their wanted kind solve. The set-up runs in
// ResolveObjects, so a reset builds the pieces anew; the state text is an empty integer list.
// Data keys of CPetals:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", group "other_params":
//     "value": number, the balls' speed (1 = 333 units a second); default 5 (0 reads as 5).
//     "value2": whole number, the petals that must hold the ball of the kind they want; required (with 0 the
//     game is never won).
//   the behaviour file, list "params", group "Sounds":
//     "value": sound name of a ball's move; default none.
//     "value2": sound name of the centre's turn; default none.
//   the behaviour file, list "params", group "cursors":
//     "value": cursor name over every piece; default none.
//   the behaviour file, list "params2", each group "petal" and the group "center" (the turning centre):
//     "value": picture name, drawn and hit-tested; required.
//     "value2": picture name drawn while the pointer is over it; default none.
//     "vec_val1": x,y pair, the top left where it is drawn; default 0,0.
//     "vec_val2": x,y pair, where a ball on it stands; default 0,0.
//     "vec_val3": x,y pair; default 0,0. x the ball kind the petal wants, y its stacking slot (higher drawn
//     later and hit first).
//     "vec_val4": x,y pair; default 0,0. x its number (balls name it), y degrees: the direction the centre
//     turns to when the petal is clicked (on the centre: its start angle).
//     A click on a petal not in the top slot brings it (and the two after it) to the top; a click on a top
//     petal moves a ball between it and the centre when one of the two holds one.
//   the behaviour file, list "params2", each group "ball":
//     "value": picture name; required.
//     "value2": picture name shown while it sits on a petal that wants its kind; default none.
//     "vec_val1": x,y pair; default 0,0. x the number of the piece it starts on, y its kind.
//     "vec_val2": x,y pair; default 0,0. x its number (not 0).
//   Worked example: tests/minigames/harness/fixtures/PetalsFixture.h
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
