// A piece dragged along shifting path pieces (type 504). The piece may only stand where it
// overlaps a path piece and inside the field; buttons shift groups of path pieces by a vector (a
// "left" or "right" button wraps its row, the piece pushed out at one end coming in at the other)
// and may switch the game's mode, which decides which buttons are active. Won 1.5 s after the piece
// overlaps the target while the mode is the one asked for. No state of its own is saved.
// Data keys of CLabyrinthMove_2:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "AddParams":
//     "value": object name (in "puzzle_objects"); required: the piece the player drags, placed at the x,y
//     point "vec_val1" (from the mini game's place).
//     "value4": object name (in "puzzle_objects"); required (else never won): the target; the piece over it,
//     with the mode "value5" (whole number, default 0), wins 1.5 s later.
//     "value3": number, pixels a frame; default 0 (the piece stands). The drag step.
//     "vec_val2", "vec_val3": x,y points; default 0,0. The field's top left and size; the piece stays in it.
//     "vec_val5": x,y point; default 0,0. x and y bound the window of y in which a button without a way can
//     be pressed.
//     "value2": number, ms; default 1000. A button's shift.
//   the behaviour file, "params", each group "Mask" (a path piece, drawn hidden):
//     "value": object name (in "puzzle_objects"); required (else the group is skipped). The piece may stand
//     only where it overlaps a path piece.
//     "value2": whole number; default 0. Its group.
//     "vec_val1": x,y point from the mini game's place; default 0,0. Its place.
//   the behaviour file, "params", each group "Button":
//     "value": object name (in "puzzle_objects"); required (else the group is skipped): the button.
//     "vec_val1": x,y point from the mini game's place; default 0,0. Its place.
//     "vec_val2": x,y offset; default 0,0. The shift it moves its objects by.
//     "actions": list of object names (in "puzzle_objects"); default none. The objects it moves.
//     "value3": list "m|m" of modes; default none. The modes in which it can be pressed (the mode is 1 at the
//     start).
//     "value2": whole number; default none (-1). The mode it sets when its shift ends.
//     "value4": text; default none. "left" or "right": it wraps its row, the piece pushed out at one end
//     coming in at the other.
//   the behaviour file, "params", group "Skip":
//     "actions": list of object names (in "puzzle_objects"); default none (the base's skip). The objects
//     the skip moves.
//     "points": x,y points from the mini game's place, one an object; default 0,0. Where it goes.
//     "actions2", "actions3": lists of numbers, ms, one an object; default 0. Its move's delay and time.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. Kept playing while the piece moves.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CLabyrinthMove_2 : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kDragging = 1, kShifting = 9, kShiftDone = 3, kSolvedWait = 10, kFinished = 7;
    static constexpr int kDefaultShiftMs = 1000;
    static constexpr float kSolvedDelay = 1.5f;

    struct TMask {
        CWorldObject* object = nullptr;
        int group = 0;
    };
    struct TButton {
        CWorldObject* object = nullptr;
        engVector shift;
        int mode = -1;
        std::vector<CWorldObject*> objects;
        std::vector<int> activeModes;
        std::string direction;
    };

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    static bool ObjectsOverlap(CWorldObject* a, CWorldObject* b, const engVector& atA, const engVector& atB);
    bool IsInsideField(float x, float y) const;
    bool IsTargetReached();
    TButton* FindButtonByName(const std::string& name);
    TMask* FindMaskByName(const std::string& name);
    void ClearLists();
    int ShiftMs() const;

    TParam addParams;
    TParam m_SoundParam;
    TParam skipParams;
    std::vector<std::unique_ptr<TMask>> masks;
    std::vector<std::unique_ptr<TButton>> buttons;
    CWorldObject* movingObject = nullptr;
    int mode = 1;
    TButton* activeButton = nullptr;
    std::vector<CWorldObject*> skipObjects;
    float solvedTimer = 0.0f;

private:
    void Press(const PointerFrame& pointer, TButton* button);
    void Drag(const PointerFrame& pointer);
    void ShiftEnded();
    void EnterSolvedWait();
};
