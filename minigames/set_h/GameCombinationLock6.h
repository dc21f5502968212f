// The crane that moves racks and drops their pieces into slots (type 166): four buttons ("mutex" 7
// left, 8 right, 9 lower, 10 raise) move the crane (the first "mutex" 1000) a grid step of the
// current rack (the crane's "vector_int" by "mutex", in order) sideways, lower it to grab the rack
// and drop the piece hanging under it, or raise it. A dropped piece lands in its slot (the sprite
// whose "mutex" is the piece's "first_state") when close enough, else it returns. A rack whose
// pieces are all placed slides out and the next slides in; solved once the last has left. The
// state text holds the solved mark, every sprite's position and the rack's number.
// Data keys of CGameCombinationLock_6:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, pixels; default 0. How far from the crane's x a piece still hangs under it.
//     "back_fx_pos", "back_fx_up_pos": x,y points; default 0,0. Both x not 0: every sprite but "mutex" 0
//     is clipped to that place and size.
//     "gun_delta_pos", "gun_delta_pos_kernel": x,y points; default 0,0. The least and greatest corner of
//     the area that counts as the interface.
//     "debug_info": flag 0/1; default 0. Set: every sprite's place is written.
//     "sound_win": sound name; default none. The last rack gone.
//   every sprite record:
//     "first_angle": whole number, degrees; default 0. Its angle.
//   the crane (the first "mutex" 1000):
//     "vector_int": list of "mutex" values; required: the racks, in the order of play.
//     "Points": list of x,y points, one a rack; default none (it keeps its height). Entry y: its raised y.
//     "min_height", "max_height": numbers, pixels; default 0. The least and greatest x it may go to.
//     "speed": number, "MoveTowards" speed (1 = 333 units a second); default 1 (0: it lands at once).
//     "velocity_angle": number, pixels; default 0. How far below a rack's picture it is lowered.
//     "move_sound": sound name; default none. A piece drops. "user_sound_place": a piece
//     placed; "user_sound_rotate": a piece returned.
//   each rack (the first sprite of each "mutex" the crane names):
//     "icon_position": x,y point; default 0,0. x: its first grid line from its own x.
//     "sequence": whole number, pixels; required: its grid step.
//     "min_height", "max_height": numbers, pixels; default 0. The range of its x while carried.
//     "speed": number, pixels a second; default 1. Its slide out of the window.
//   each piece (a child of a rack):
//     "first_state": whole number; required: the "mutex" of its slot.
//     "need_position": x,y point; default 0,0. How far it drops.
//     "min_length": number, pixels; default 0. How near its slot it must land to be placed.
//     "speed": number, "MoveTowards" speed; default 1 (0: it lands at once).
//   each slot:
//     "States": sprite names; required: image 2 (from 0 or 1) or 3 (from 2) once a piece is placed on it.
//   the buttons ("mutex" 7 left, 8 right, 9 lower, 10 raise):
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 pressed.
//     "press_sound": sound name; default none. Pressed.
//   Worked example: demo/generator/observatory_crane.cpp; tests/minigames/harness/fixtures/SetHMotionFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CGameCombinationLock_6 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kMoving = 1, kChangingRacks = 5, kSolved = 10;
    static constexpr int kLowering = 1, kDropping = 4, kReturning = 5, kSideways = 11, kRisingAfterRack = 12;
    static constexpr int kCraneMutex = 1000, kLeftButton = 7, kRightButton = 8, kLowerButton = 9, kRaiseButton = 10;
    static constexpr float kPlacedX = 10000.0f, kPlacedY = -10000.0f;
    // The width a leaving rack must pass: the design's.
    static constexpr float kWindowWidth = 1024.0f;
    static constexpr float kNearLine = 10.0f;

    ~CGameCombinationLock_6() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool IsCursorOverGui() override;
    // The control area's test alone: a click there never closes the mini window.
    bool KeepsOpenOnClick() override;

    void RaiseCrane();
    void StepCrane(float dt);
    bool IsMoveBlocked(bool right);
    // The pointer strictly inside the control area while the game runs.
    bool PointerInControlArea();
    TSpriteStates* CurrentRack();
    engVector Absolute(const TSpriteStates& sprite) const;

    int m_iState = kWaiting;
    engVector m_vLastMousePos;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pDragSprite = nullptr;
    TSpriteStates* m_pCarried = nullptr;
    TSpriteStates* m_pDropPiece = nullptr;
    uint32_t m_nRack = 0;
    bool m_bSkipped = false;
    int m_iCraneMode = 0;

private:
    void Press(TSpriteStates& button);
    void MoveSideways(TSpriteStates& button, TSpriteStates& rack, bool right);
    void StepRackChange(float dt);
    // One step of the moves of states 1 and 5; true while one still runs.
    bool StepMoves(float dt);
    void PlaceOnSlot(TSpriteStates& slot);
    bool RackHasPieceLeft(const TSpriteStates& rack);
    bool IsChildOf(const TSpriteStates& sprite, const TSpriteStates& parent) const;
    void PlaceAtFirstAngles();
};
