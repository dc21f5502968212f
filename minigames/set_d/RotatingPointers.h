// Dial buttons whose pointer rays move pieces round (type 547): a click on a button ("Buttons":
// names, start rotations, ray angles "0|120|240", the common turn step) takes along each of its
// rays the nearest piece the turned ray image ("AddParams" "value5") overlaps, and, with two or
// more taken, glides each to the place of the one before it ("value7" ms); then the button turns
// by its step ("value6" ms). Every piece ("Objects": names, starts, homes) exactly home ends the
// game through the final object and the finished flag. The skip glides every piece home. The
// state text is an empty vector list.
// Data keys of CRotateButtonMini:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", group "AddParams":
//     "value5": picture name of a ray, tested for touching the pieces; required (no click moves anything
//     without it).
//     "value6": number, ms of a button's turn; default 0.
//     "value7": number, ms of a piece's glide (the skip's too); default 0.
//   the behaviour file, list "params", group "Buttons":
//     "actions": list of object names, the dial buttons; required. A click moves the nearest piece each of
//     its rays touches one place round, then turns the button by its step.
//     "actions2": list of numbers, each button's start rotation in degrees; default empty (0).
//     "actions3": list of texts "a|b|c", each button's ray angles in degrees; required.
//     "value": number, every button's turn step in degrees; default 0.
//   the behaviour file, list "params", group "Objects":
//     "actions": list of object names, the pieces; required.
//     "points": list of x,y pairs, each piece's start place; default empty.
//     "points2": list of x,y pairs, each piece's home; required. The game is won when every piece stands
//     exactly on its own.
//   Worked example: tests/minigames/harness/fixtures/RotatingPointersFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class Sprite;

class CRotateButtonMini : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kPiecesMoving = 5, kButtonTurning = 2, kFinished = 10;
    static constexpr float kPi = 3.1415927f;
    static constexpr const char* kNoRaySprite = "Нет спрайта линии, пропишите его в Object.res и в behavior";
    static constexpr const char* kUnevenLists =
        "Мини-игра негодует из-за того, что кто-то не может ее настроить:) Проверьте чтобы Action, Actions2, "
        "Actions3 совпадали и будет вам счастье!";

    struct Button {
        CWorldObject* object = nullptr;
        std::vector<float> rays;  // radians
        float step = 0;           // radians
    };

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    void Clear();
    Button* FindButton(CWorldObject* object);
    // Per ray the nearest piece the ray image, turned with the button, overlaps (a piece on two
    // rays twice); nothing without the ray image.
    void CollectPieces(const Button& button, std::vector<CWorldObject*>& out) const;
    // Every piece exactly on its home.
    bool AllHome() const;

    TParam addParams;
    std::vector<Button> buttons;
    std::vector<CWorldObject*> pieces;
    std::vector<CWorldObject*> moving;
    Button* activeButton = nullptr;
    CWorldObject* hover = nullptr;
    Sprite* probe = nullptr;

private:
    void GlideTo(CWorldObject* piece, const engVector& target);
    void Finish();
};
