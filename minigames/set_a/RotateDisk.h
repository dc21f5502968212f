// The rotating disk with slots (type 532). Two buttons turn the disk one way or the other, and
// every slot and every part lying in a slot turns with it. Loose parts lie around the disk; each
// has sides (a pin 1, a hole -1, flat 0), each slot names its neighbouring slot per side. A click
// picks a part up, a second click drops it into the nearest slot in reach when its pins and holes
// fit the parts lying next to that slot; otherwise it flies back (or, dropped beyond the borders,
// starts over). The game is won when every part lies in one of its correct slots. The whole
// arrangement is the state text ("Serialize" holding a TSaveData).
// Data keys of CRotateDisk_02:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "rotate_object":
//     "value": object name of the game; required: the disk. Its centre is its place less the x,y point of
//     its description's "anchor".
//   the behaviour file, "params", groups "rotate_clockwise_obj_name" and "rotate_counter_clockwise_obj_name":
//     "value": object name of the game; required: the button that turns the disk.
//     "value3": whole number, ms; default 1000. The turn's time.
//     "value4": number, degrees; default 0. The turn's angle (its sign the way).
//   the behaviour file, "params", group "Slots":
//     "value": number, pixels; default 0. The reach of every slot: a drop goes to the nearest slot in reach.
//     "params": nested groups, one a slot (below); required.
//   each nested group of "Slots":
//     "value": whole number above 0; required: the slot's id.
//     "vec_val1": x,y point; default 0,0. Its place from the disk's centre.
//     "value2": list "id,id,id"; default none. The neighbouring slot on each side (0 none).
//   the behaviour file, "params", group "Objects":
//     "params": nested groups, one a part (below); required.
//   each nested group of "Objects":
//     "value": object name of the game; required (a name of no object is left out): the part.
//     "value2": list "s,s,s", one a side; default none. 1 a pin, -1 a hole, 0 flat: a part fits when its
//     pins and holes meet the neighbours' holes and pins.
//     "value3": list "id,id" of slot ids; required: its right slots (the first the skip's target). Every
//     part in a right slot wins.
//     "value4": whole number; default 0. Its state away from a right slot.
//     "value5": whole number; default 0. Its state in a right slot.
//   the behaviour file, "params", group "DeactivatedObjects":
//     "actions": list of part names; default none. Parts that start in their first right slot and cannot
//     be taken.
//   the behaviour file, "params", group "borders":
//     "value", "value2": numbers, pixels; default 0 and 1280. The left and right x limits of a drop (beyond
//     them the game starts over).
//   the behaviour file, "params", group "Skip":
//     "actions": list of steps; default none. "left" presses the first button, "right" the second, an
//     object name moves that part to its first right slot.
//     "value": number, seconds; default 0. The pause between the skip's steps.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"
#include "xml/Binding.h"

class BaseObject;

// ---- the state text ----
struct TSaveSlotParams {
    std::vector<int> config;  // the side list
    int id = 0;
    engVector pos;
};

struct TSaveObjectParams {
    std::vector<int> config;  // the current side list
    float drag_rot = 0.0f;    // the carried angle, radians
    std::string name;
    int parent = -1;          // the id of the slot it lies in
    std::string parent_name;  // the world object it hangs under; empty for none
    engVector pos;            // in its parent
    float rot = 0.0f;
    engVector start_pos;
    int state = 0;
};

struct TSaveData {
    std::vector<TSaveObjectParams> objs_params;
    float rot = 0.0f;  // the disk's rotation
    std::vector<TSaveSlotParams> slots_params;
};

CORVANE_XML_RECORD(TSaveSlotParams, "object");
CORVANE_XML_RECORD(TSaveObjectParams, "object");
CORVANE_XML_RECORD(TSaveData, nullptr);

// ---- the game ----
struct DiskObjectRecord;

struct SlotRecord {
    int id = 0;
    engVector point;  // scene coordinates, turned with the disk
    float reach = 0.0f;
    std::vector<int> sides;  // the neighbouring slot's id per side; 0 or less for none
    DiskObjectRecord* occupant = nullptr;
};

struct DiskObjectRecord {
    CWorldObject* object = nullptr;
    engVector start;
    std::vector<int> startSides;
    std::vector<int> sides;  // turned with the disk while the part lies in a slot
    std::vector<int> correct;
    int wrongState = 0;
    int correctState = 0;
    SlotRecord* slot = nullptr;
    float carriedAngle = 0.0f;  // the rotation in scene terms, radians
};

struct DiskButton {
    CWorldObject* object = nullptr;
    int durationMs = 1000;
    float angle = 0.0f;  // radians; the sign gives the direction
};

class CRotateDisk_02 : public SetMiniGame {
public:
    static constexpr int kIdle = 0, kCarrying = 1, kSkipMove = 3, kReturning = 6, kSkipWait = 8, kTurning = 9,
                         kSolved = 10;
    static constexpr float kFlightSpeed = 10.0f;
    static constexpr float kSettleDt = 0.1f;  // s
    // Passes of the save's settling before it writes what stands: ten minutes of game time, far
    // beyond any skip's pauses and turns (a bound against a turn time of hours, whose settle would
    // hold the save for as long).
    static constexpr int kMostSettlePasses = 6000;
    static constexpr int kTurnEasing = 20;  // ease_inOutSin

    CRotateDisk_02();
    ~CRotateDisk_02() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderAfterGui(int unused) override;
    // The scene and the state text are written with every part at rest.
    bool SetDescriptionFields(GameStateRecord& record) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    bool Skip() override;
    // A reset builds the game through InitGame alone.
    void InitGameAgain() override {}

    bool CanPlace(const DiskObjectRecord& record, const SlotRecord& slot) const;
    SlotRecord* FindSlotNear(const engVector& point);
    void PlaceInSlot(DiskObjectRecord& record, SlotRecord& slot);
    bool IsSolved();
    void TurnDisk(const DiskButton& button);
    SlotRecord* FindSlot(int id);
    DiskObjectRecord* FindRecord(const CWorldObject* object);
    DiskObjectRecord* FindRecordNamed(const std::string& name);
    // Plays every moving phase to rest (at most kMostSettlePasses passes of 0.1 s).
    void Settle();

    // ---- read from the data ----
    int leftLimit = 0, rightLimit = 1280;
    DiskButton buttons[2];  // clockwise, counter-clockwise
    CWorldObject* disk = nullptr;
    std::vector<SlotRecord> slots;
    std::vector<DiskObjectRecord> records;
    TParam skipParams;
    float skipDelay = 0.0f;  // s

    // ---- run-time state ----
    float turnAngle = 0.0f;  // of the running turn, radians
    bool skipping = false;
    size_t skipStep = 0;
    float skipTimer = 0.0f;
    DiskObjectRecord* carried = nullptr;
    SlotRecord* skipTarget = nullptr;
    BaseObject* returnParent = nullptr;
    engVector returnPosition;  // in the remembered parent
    engVector returnPoint;     // in the scene
    std::optional<TSaveData> held;  // read by LoadState, applied by the next InitGame
    bool built = false;             // InitGame has run

private:
    void Clear();
    void ReadGroups();
    DiskButton ReadButton(const char* group);
    void ReadSlots(const TParam& group, const engVector& centre);
    void ReadObjects(const TParam& group);
    void PlaceDeactivated();
    void EndTurn(float angle);
    void PickUp(DiskObjectRecord& record, const engVector& pointer);
    void Drop(const engVector& pointer);
    void ReturnStep(float dt);
    void SkipMoveStep(float dt);
    void SkipWaitStep(float dt);
    void LeaveSlot(DiskObjectRecord& record);
    void SetRecordState(DiskObjectRecord& record, int state);
    void ExcludeFromHitTests(bool excluded);
    void ApplySavedState(const TSaveData& data);
    TSaveData Collect();
    BaseObject* GameStage();
    uint32_t generation = 0;  // turns of an earlier build report to nobody
};
