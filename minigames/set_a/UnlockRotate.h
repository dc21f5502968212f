// Exchange the tiles' angles, then press them into place (type 520). A click selects a tile; a
// click on a second tile whose angle lies within the exchange tolerance of the first one's makes
// the two turn to each other's angle and trade their pressed places. The play button presses every
// tile into its pressed place: all at their right angles solve the lock, otherwise they slide back
// home. The skip turns every tile right and presses. The empty state text: a restored game starts
// from its data.
// Data keys of CUnlockRotate_4:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "Point":
//     "value": object name (in "puzzle_objects"); required: a tile (a group naming no object is skipped).
//     States: 1 off its right angle, 2 at it, 3 chosen.
//     "value2": number, degrees; default 0. Its first angle.
//     "value3": number, degrees; default 0. Its right angle.
//     "vec_val1": x,y point from the mini game's place; default 0,0. Its home.
//     "vec_val2": x,y point from the mini game's place; default 0,0. Its pressed place.
//   the behaviour file, "params", group "Play":
//     "value": object name (in "puzzle_objects"); required: the play button, placed at "vec_val1" (x,y, from
//     the mini game's place) in state 1; it presses every tile into place (all right: solved).
//   the behaviour file, "params", group "AddParams":
//     "value": number, ms; default 1000. The moves to and from the pressed places.
//     "value2": number, ms; default 1000. An exchange of angles.
//     "value3": number, degrees; default 0. Two tiles exchange only when their angles differ by less.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A selection or deselection.
//     "value2": sound name; default none. An exchange.
//     "value3": sound name; default none. The play button.
//   Worked example: demo/generator/attic_angle_lock.cpp; tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

struct UnlockRotateTile {
    CWorldObject* object = nullptr;
    float rightAngle = 0.0f;  // radians, in [0, 2 pi)
    engVector home;           // G + the entry's home vector + the object's pivot
    engVector pressed;        // the same for the pressed place
};

class CUnlockRotate_4 : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kExchanging = 2, kSolved = 4, kPressing = 5, kReturning = 9;
    // Tile states.
    static constexpr int kWrongState = 1, kRightState = 2, kSelectedState = 3;
    // A tile stands at its right angle when the two differ by less than this (radians).
    static constexpr float kMatchTolerance = 0.08f;
    // An angle this near 0 counts as a full turn more against an angle above pi.
    static constexpr float kNearZero = 0.4f;
    static constexpr int kEasing = 20;  // ease_inOutSin
    static constexpr int kDefaultDurationMs = 1000;

    CUnlockRotate_4();
    ~CUnlockRotate_4() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;

    // Both angles brought into [0, 2 pi), one below 0.08 a full turn more, compared within 0.08.
    static bool AnglesMatch(float a, float b);
    // Every tile at its right angle shows state 2, every other one state 1; true when all match.
    bool RefreshStates();
    // The tile of that object (the first one), or -1.
    int FindTile(const CWorldObject* object) const;
    // True when every tile stands exactly at its stored position.
    bool AllArrived() const;

    TParam addParams;
    TParam soundParams;  // "Sounds"
    std::vector<TParam> entries;  // the parameter list as set up
    engVector origin;             // G: where the running additional game is drawn, as at the first set-up or the skip
    bool originTaken = false;     // G was read: a reset builds in the same frame
    std::vector<UnlockRotateTile> tiles;
    CWorldObject* playButton = nullptr;
    CWorldObject* hovered = nullptr;  // the object under the pointer this step
    int selected = -1;                // the first selected tile
    int partner = -1;                 // the second tile of an exchange
    bool skipping = false;

private:
    void Clear();
    void ReadTile(const TParam& entry);
    int Duration(const std::string& text) const;
    // The place becomes the tile's stored position and the tile moves there.
    void MoveTo(UnlockRotateTile& tile, const engVector& place, int durationMs);
    void PressAll();
    void ClickTile(int index);
    void StartExchange(int clicked, float a, float b);
    void EndExchange();
    void EndPress();
    void PlaySound(const std::string& name, const char* label) const;
};
