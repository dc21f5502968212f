/*
 * Plays a puzzle in which parts with pins and holes are carried into slots on a disk that two
 * buttons turn. InitGame reads the buttons, disk, slots and parts, then applies a loaded
 * arrangement; UpdateGame steps whatever the phase asks for. A slot and its part point at each
 * other through `occupant` and `slot`, and the two must change together. Slot points do not turn
 * with the disk by themselves, so EndTurn moves them and shifts the side lists. Saving first
 * brings movement to an end through Settle, while LoadState leaves its data in `held` for the next
 * InitGame.
 */
#include "minigames/set_a/RotateDisk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Angles.h"
#include "core/CoreLog.h"
#include "core/Motion.h"
#include "data/ParamLookup.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameCursor.h"
#include "flow/GameStage.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

// The quoted names are the elements of the state text, so renaming one keeps texts already saved
// from filling that member.
void pugi::XmlRecord<TSaveSlotParams>::Declare(pugi::MemberPuXmlBinding<TSaveSlotParams>& b) {
    b.AddElementMember("config", &TSaveSlotParams::config);
    b.AddElementMember("id", &TSaveSlotParams::id);
    b.AddElementMember("pos", &TSaveSlotParams::pos);
}
CORVANE_XML_RECORD_BINDING(TSaveSlotParams);

void pugi::XmlRecord<TSaveObjectParams>::Declare(pugi::MemberPuXmlBinding<TSaveObjectParams>& b) {
    b.AddElementMember("config", &TSaveObjectParams::config);
    b.AddElementMember("drag_rot", &TSaveObjectParams::drag_rot);
    b.AddElementMember("name", &TSaveObjectParams::name);
    b.AddElementMember("parent", &TSaveObjectParams::parent);
    b.AddElementMember("parent_name", &TSaveObjectParams::parent_name);
    b.AddElementMember("pos", &TSaveObjectParams::pos);
    b.AddElementMember("rot", &TSaveObjectParams::rot);
    b.AddElementMember("start_pos", &TSaveObjectParams::start_pos);
    b.AddElementMember("state", &TSaveObjectParams::state);
}
CORVANE_XML_RECORD_BINDING(TSaveObjectParams);

void pugi::XmlRecord<TSaveData>::Declare(pugi::MemberPuXmlBinding<TSaveData>& b) {
    b.AddElementMember("objs_params", &TSaveData::objs_params);
    b.AddElementMember("rot", &TSaveData::rot);
    b.AddElementMember("slots_params", &TSaveData::slots_params);
}
CORVANE_XML_RECORD_BINDING(TSaveData);

namespace {

constexpr float kDiskRadiansPerDegree = 3.1415927f / 180.0f;
constexpr int kDiskCarryCursor = -1;
const char* const kDiskStateRoot = "Serialize";

// The integers of a list text cut at ","; an empty text is an empty list.
std::vector<int> DiskInts(const std::string& text) {
    std::vector<int> out;
    // A text of "1,0,-1" gives the three numbers 1, 0 and -1.
    if (!text.empty()) SplitToInts(out, text, ",");
    return out;
}

// A point of the data or of a state text, each coordinate kept within the range the games
// compute in (what is no finite number reads as 0).
engVector DiskPoint(const engVector& at) {
    auto bounded = [](float v) {
        if (!std::isfinite(v)) return 0.0f;
        return static_cast<float>(std::clamp<double>(v, -SetMiniGame::kLargestNumber, SetMiniGame::kLargestNumber));
    };
    return {bounded(at.x), bounded(at.y)};
}

float DiskAngle(float angle) {
    WrapAngle(angle);
    return angle;
}

// Whether hanging `child` under `parent` keeps the display tree a tree.
bool DiskCanAttach(BaseObject* child, BaseObject* parent) {
    if (!child || !parent) return false;
    // Walks up from the new parent, itself included. A part that hangs under the disk can
    // therefore not become the disk's parent.
    for (BaseObject* above = parent; above; above = above->GetParent())
        if (above == child) return false;
    return true;
}

}  // namespace

CRotateDisk_02::CRotateDisk_02() = default;

CRotateDisk_02::~CRotateDisk_02() = default;

// ---- set-up ----

void CRotateDisk_02::Clear() {
    buttons[0] = buttons[1] = DiskButton{};
    disk = nullptr;
    slots.clear();
    records.clear();
    carried = nullptr;
    skipTarget = nullptr;
    returnParent = nullptr;
    solved = false;
    skipping = false;
    skipStep = 0;
    skipTimer = 0.0f;
    turnAngle = 0.0f;
    // Tells the callback of a turn begun before this set-up that it is out of date; see TurnDisk.
    ++generation;
}

void CRotateDisk_02::InitGame() {
    Clear();
    BeginSetUp();
    built = true;
    ReadGroups();
    PlaceDeactivated();
    // Called to give each part its right or wrong state; the result is not used here.
    IsSolved();
    phase = kIdle;
    if (held) {
        // Taken out of `held` first, so a loaded arrangement is applied once and a later set-up
        // starts from the data.
        const TSaveData data = std::move(*held);
        held.reset();
        ApplySavedState(data);
    }
}

DiskButton CRotateDisk_02::ReadButton(const char* name) {
    DiskButton button;
    TParam group;
    if (!FindParamGroup(behavior.params, name, group)) return button;
    button.object = GetWorldObjectRegistry().FindObjectInGame(group.value, this);
    // In milliseconds, with 1000 when the data gives none.
    button.durationMs = group.value3.empty() ? 1000 : std::atoi(group.value3.c_str());
    // The data holds degrees, and the sign gives the direction: -60 becomes about -1.047 radians,
    // which EndTurn takes as a step of -1.
    button.angle = NumberOf(group.value4) * kDiskRadiansPerDegree;
    return button;
}

void CRotateDisk_02::ReadGroups() {
    TParam group;
    if (FindParamGroup(behavior.params, "borders", group)) {
        // A border that the data leaves empty keeps the value it already has.
        if (!group.value.empty()) leftLimit = static_cast<int>(NumberOf(group.value));
        if (!group.value2.empty()) rightLimit = static_cast<int>(NumberOf(group.value2));
    }
    buttons[0] = ReadButton("rotate_clockwise_obj_name");
    buttons[1] = ReadButton("rotate_counter_clockwise_obj_name");
    engVector centre;
    if (FindParamGroup(behavior.params, "rotate_object", group))
        disk = GetWorldObjectRegistry().FindObjectInGame(group.value, this);
    if (disk) {
        const THidingObjectDesc* description = disk->GetDescription();
        // The slot points of the data count from here. With the disk at (400, 300) and an anchor
        // of (100, 100), the centre is (300, 200), and a slot given as (50, 0) lies at (350, 200).
        centre = *disk->GetPosition() - (description ? description->anchor : engVector{});
        disk->RefreshWorldTransform();
        disk->GetInverseWorldMatrix();
    }
    skipParams = TParam{};
    FindParamGroup(behavior.params, "Skip", skipParams);
    skipDelay = NumberOf(skipParams.value);
    if (FindParamGroup(behavior.params, "Slots", group)) ReadSlots(group, centre);
    if (FindParamGroup(behavior.params, "Objects", group)) ReadObjects(group);
}

void CRotateDisk_02::ReadSlots(const TParam& group, const engVector& centre) {
    const float reach = NumberOf(group.value);
    // Parts keep pointers to these slots, so the list must not grow once parts are placed. The
    // same holds for `records`, which slots and `carried` point into.
    slots.reserve(group.params.size());
    for (const TParam& entry : group.params) {
        SlotRecord slot;
        slot.id = std::atoi(entry.value.c_str());
        // Bounded twice: once as read and once more after the centre is added.
        slot.point = DiskPoint(DiskPoint(entry.vec_val1) + centre);
        slot.reach = reach;
        // Entry i is the id of the slot next to side i. CanPlace takes values below 1 as no
        // neighbour, so a slot with id 0 is never found as one.
        slot.sides = DiskInts(entry.value2);
        slots.push_back(std::move(slot));
    }
}

void CRotateDisk_02::ReadObjects(const TParam& group) {
    records.reserve(group.params.size());
    for (const TParam& entry : group.params) {
        CWorldObject* object = GetWorldObjectRegistry().FindObjectInGame(entry.value, this);
        // A part whose object is not found gets no record, so IsSolved does not wait for it.
        if (!object) continue;
        DiskObjectRecord record;
        record.object = object;
        record.start = *object->GetPosition();
        record.startSides = DiskInts(entry.value2);
        // Turns shift `sides`, while `startSides` stays as read, for a part that starts over. An
        // entry of 1 is a pin and -1 a hole.
        record.sides = record.startSides;
        record.correct = DiskInts(entry.value3);
        record.wrongState = std::atoi(entry.value4.c_str());
        record.correctState = std::atoi(entry.value5.c_str());
        records.push_back(std::move(record));
    }
}

// Lays the named parts in their first correct slot without asking CanPlace. It needs both the
// slots and the records, so it comes after ReadGroups.
void CRotateDisk_02::PlaceDeactivated() {
    TParam group;
    if (!FindParamGroup(behavior.params, "DeactivatedObjects", group)) return;
    for (const std::string& name : group.actions) {
        DiskObjectRecord* record = FindRecordNamed(name);
        if (!record || record->correct.empty()) continue;
        for (SlotRecord& slot : slots)
            if (slot.id == record->correct.front()) PlaceInSlot(*record, slot);
        // UpdateGame ignores an inactive object under the pointer, so the player cannot pick this
        // part up.
        record->object->active = false;
    }
}

// ---- the rules ----

SlotRecord* CRotateDisk_02::FindSlot(int id) {
    for (SlotRecord& slot : slots)
        if (slot.id == id) return &slot;
    return nullptr;
}

DiskObjectRecord* CRotateDisk_02::FindRecord(const CWorldObject* object) {
    for (DiskObjectRecord& record : records)
        if (object && record.object == object) return &record;
    return nullptr;
}

DiskObjectRecord* CRotateDisk_02::FindRecordNamed(const std::string& name) {
    for (DiskObjectRecord& record : records)
        if (record.object->GetName() == name) return &record;
    return nullptr;
}

// Compares the part with the neighbours side by side. Say slot 5 has the sides {2,0,7,0} and the
// part {1,0,-1,0}. The pin on side 0 faces slot 2; if slot 2 lists 5 at index 2, the part lying
// there needs a -1 at index 2. A pin from slot 7 is accepted, because side 2 of the part is a
// hole.
bool CRotateDisk_02::CanPlace(const DiskObjectRecord& record, const SlotRecord& slot) const {
    if (slot.occupant) return false;
    auto slotOf = [this](int id) -> const SlotRecord* {
        for (const SlotRecord& s : slots)
            if (s.id == id) return &s;
        return nullptr;
    };
    // The side of the neighbour that faces this slot: its first entry naming this slot.
    auto facing = [&slot](const SlotRecord& neighbour) -> long {
        const auto at = std::find(neighbour.sides.begin(), neighbour.sides.end(), slot.id);
        return at == neighbour.sides.end() ? -1 : at - neighbour.sides.begin();
    };
    const std::vector<int>& mine = record.sides;
    const std::vector<int>& around = slot.sides;
    // Each pin of the part needs a neighbour there, and a hole in the part lying in it.
    for (size_t i = 0; i < mine.size() && i < around.size(); ++i) {
        if (mine[i] != 1) continue;
        const SlotRecord* neighbour = around[i] >= 1 ? slotOf(around[i]) : nullptr;
        // A pin may point at an empty slot, but not at a side where there is no slot.
        if (!neighbour) return false;
        const DiskObjectRecord* other = neighbour->occupant;
        if (!other) continue;
        const long j = facing(*neighbour);
        if (j < 0 || static_cast<size_t>(j) >= other->sides.size() || other->sides[static_cast<size_t>(j)] != -1)
            return false;
    }
    // Each pin of a neighbour facing this slot needs a hole in the part on that side.
    for (size_t i = 0; i < around.size(); ++i) {
        if (around[i] <= 0) continue;
        const SlotRecord* neighbour = slotOf(around[i]);
        if (!neighbour || !neighbour->occupant) continue;
        const long j = facing(*neighbour);
        // An occupied neighbour that does not list this slot among its sides refuses the part, as
        // its facing side is unknown.
        if (j < 0) return false;
        const std::vector<int>& theirs = neighbour->occupant->sides;
        if (static_cast<size_t>(j) < theirs.size() && theirs[static_cast<size_t>(j)] == 1 && i < mine.size() &&
            mine[i] != -1)
            return false;
    }
    return true;
}

// Gives the closest slot whose reach covers the point; at equal distance the earlier one stays.
// Occupied slots count too, so a drop nearest to one is refused by CanPlace even when a free slot
// is also within reach.
SlotRecord* CRotateDisk_02::FindSlotNear(const engVector& point) {
    SlotRecord* nearest = nullptr;
    float best = 0.0f;
    for (SlotRecord& slot : slots) {
        const float distance = (slot.point - point).Length();
        if (slot.reach < distance) continue;
        if (!nearest || distance < best) {
            nearest = &slot;
            best = distance;
        }
    }
    return nearest;
}

// Does not look at who lies in the slot already; that is left to the caller.
void CRotateDisk_02::PlaceInSlot(DiskObjectRecord& record, SlotRecord& slot) {
    slot.occupant = &record;
    record.slot = &slot;
    CWorldObject* object = record.object;
    if (!disk || !DiskCanAttach(object, disk)) {
        object->SetPositionV(slot.point);
        return;
    }
    object->SetPositionV(disk->GetInverseWorldMatrix().TransformPoint(slot.point));
    // A child turns with the disk, so the disk's angle is taken off: a part carried at 1.5 radians
    // on a disk at 0.5 gets 1.0 and looks the same as before.
    object->SetRotationWrapped(record.carriedAngle - disk->GetRotation());
    object->AttachTo(disk);
    object->SetVisible(true);
}

void CRotateDisk_02::SetRecordState(DiskObjectRecord& record, int state) {
    // A part already in the wanted state is left alone, so calling IsSolved again does not set its
    // state going anew.
    if (record.object->GetStateIndex() != state) record.object->IterateState(state, false);
}

bool CRotateDisk_02::IsSolved() {
    bool all = true;
    for (DiskObjectRecord& record : records) {
        const bool right = record.slot && std::find(record.correct.begin(), record.correct.end(), record.slot->id) !=
                                              record.correct.end();
        // The loop goes through all parts even after a wrong one, because each needs its state
        // set. Without parts the result is true.
        SetRecordState(record, right ? record.correctState : record.wrongState);
        all = all && right;
    }
    return all;
}

void CRotateDisk_02::TurnDisk(const DiskButton& button) {
    // Without a disk nothing turns, and nothing would end the turn.
    if (!disk) return;
    turnAngle = button.angle;
    // The tween can outlast the game or its set-up. The weak token shows that the game is gone,
    // and the generation that Clear has run since; in both cases the turn is dropped.
    std::weak_ptr<SetMiniGame*> alive = AliveToken();
    const uint32_t built = generation;
    const float angle = button.angle;
    StartRotationTween(disk, disk->GetRotation() + angle, button.durationMs, 1, false, 0, kTurnEasing,
                       [alive, built, angle](Event*) {
                           std::shared_ptr<SetMiniGame*> self = alive.lock();
                           if (!self) return;
                           auto* game = static_cast<CRotateDisk_02*>(*self);
                           if (game->generation == built) game->EndTurn(angle);
                       });
    // UpdateGame has no case for kTurning, so clicks wait until EndTurn sets the next phase.
    phase = kTurning;
}

// Brings the records in line with a disk that has finished turning. The parts on it have already
// turned on screen as its children; what is left are slot points, side lists and carried angles.
void CRotateDisk_02::EndTurn(float angle) {
    const TStateHidingObjDesc* state = disk->GetCurrentState();
    const engVector centre = *disk->GetPosition() + (state ? state->anchor : engVector{});
    const float c = std::cos(angle), s = std::sin(angle);
    // A turn of 0 gives no direction: the side lists stay as they are.
    const int step = angle > 0.0f ? 1 : angle < 0.0f ? -1 : 0;
    for (SlotRecord& slot : slots) {
        const engVector d = slot.point - centre;
        // Turns the point about the centre: for 90 degrees, c is 0 and s is 1, so a slot 50 to the
        // right at (50, 0) goes to (0, 50).
        slot.point = DiskPoint(centre + engVector{d.x * c - d.y * s, d.x * s + d.y * c});
        // The lists shift by one side whatever the size of the angle, so a button's angle must
        // match one side: 60 degrees for six sides, 90 for four. The slot's list and its part's
        // shift together, so the pins still meet their neighbours.
        if (step) RotateIntVector(slot.sides, step);
        if (DiskObjectRecord* occupant = slot.occupant) {
            if (step) RotateIntVector(occupant->sides, step);
            occupant->carriedAngle = DiskAngle(occupant->carriedAngle + angle);
        }
    }
    // Wrapping keeps the angle from growing turn after turn. PlaceInSlot reads the inverse matrix,
    // so the transform is refreshed after the change.
    disk->SetRotation(DiskAngle(disk->GetRotation()));
    disk->RefreshWorldTransform();
    disk->GetInverseWorldMatrix();
    phase = skipping ? kSkipWait : kIdle;
}

// ---- play ----

BaseObject* CRotateDisk_02::GameStage() {
    if (!g_pGameControlCenter) return nullptr;
    return g_pGameControlCenter->GetGameStage(this).get();
}

void CRotateDisk_02::LeaveSlot(DiskObjectRecord& record) {
    // The slot is emptied only if it still names this part, so another part lying there is not
    // lost.
    if (record.slot && record.slot->occupant == &record) record.slot->occupant = nullptr;
    record.slot = nullptr;
}

void CRotateDisk_02::PickUp(DiskObjectRecord& record, const engVector& pointer) {
    CWorldObject* object = record.object;
    LeaveSlot(record);
    returnParent = nullptr;
    // Both are taken before the part leaves its parent: `returnPosition` is in the parent's
    // coordinates and used on landing, `returnPoint` is in the world's and is where the flight
    // back goes.
    returnPosition = *object->GetPosition();
    returnPoint = object->GetWorldPosition();
    if (disk) {
        returnParent = object->GetParent();
        object->RemoveFromParent();
        object->SetPositionV(pointer);
    }
    carried = &record;
    // Hidden in the scene because RenderAfterGui draws the carried part itself, above the
    // interface.
    object->SetVisible(false);
    // `carriedAngle` is the angle as seen on screen, which is the part's own angle once it no
    // longer hangs under the disk.
    object->SetRotation(record.carriedAngle);
    phase = kCarrying;
}

// Needs `carried`, which UpdateGame checks before the call.
void CRotateDisk_02::Drop(const engVector& pointer) {
    DiskObjectRecord& record = *carried;
    SlotRecord* slot = FindSlotNear(pointer);
    if (slot && CanPlace(record, *slot)) {
        PlaceInSlot(record, *slot);
        carried = nullptr;
        phase = IsSolved() ? kSolved : kIdle;
        return;
    }
    // With borders at 100 and 900, a drop at x = 950 starts the part over, while one at 900 sends
    // it back to where it was picked up.
    if (pointer.x < static_cast<float>(leftLimit) || pointer.x > static_cast<float>(rightLimit)) {
        // Beyond the borders the part starts over.
        returnPosition = returnPoint = record.start;
        record.object->SetRotation(0.0f);
        SetRecordState(record, record.wrongState);
        record.carriedAngle = 0.0f;
        // Earlier turns may have shifted the sides, so they go back together with the angle;
        // otherwise the pins would not match the picture.
        record.sides = record.startSides;
        // Without this the part would hang under the disk again, with a start position that is not
        // in the disk's coordinates.
        returnParent = nullptr;
    }
    phase = kReturning;
}

void CRotateDisk_02::ReturnStep(float dt) {
    DiskObjectRecord& record = *carried;
    CWorldObject* object = record.object;
    engVector at = *object->GetPosition();
    // True while the part is still on its way; the landing below runs once, in the frame that
    // reaches the point.
    if (MoveTowards(at, returnPoint, kFlightSpeed, &dt)) {
        object->SetPositionV(at);
        return;
    }
    object->SetPositionV(returnPosition);
    BaseObject* parent = DiskCanAttach(object, returnParent) ? returnParent : nullptr;
    if (parent) {
        // The same conversion as in PlaceInSlot, from the angle on screen to the angle under the
        // parent.
        object->SetRotationWrapped(record.carriedAngle - parent->GetRotation());
        object->AttachTo(parent);
    } else if (BaseObject* stage = GameStage(); stage && !object->GetParent()) {
        object->AttachTo(stage);
    }
    object->SetVisible(true);
    carried = nullptr;
    returnParent = nullptr;
    phase = kIdle;
}

void CRotateDisk_02::SkipMoveStep(float dt) {
    if (!carried || !skipTarget) {
        phase = kSkipWait;
        return;
    }
    CWorldObject* object = carried->object;
    engVector at = *object->GetPosition();
    const bool moving = MoveTowards(at, skipTarget->point, kFlightSpeed, &dt);
    object->SetPositionV(at);
    if (moving) return;
    // The skip lays the part without CanPlace, as its list of steps decides where parts go.
    PlaceInSlot(*carried, *skipTarget);
    // The laid part shows whether it lies right, as a drop of the player's does.
    IsSolved();
    carried = nullptr;
    skipTarget = nullptr;
    phase = kSkipWait;
}

// Takes one step of the skip list each time the delay has run out. The delay counts only in this
// phase, so it starts after a turn or a flight has ended.
void CRotateDisk_02::SkipWaitStep(float dt) {
    if (skipTimer > 0.0f) {
        skipTimer -= dt;
        if (skipTimer > 0.0f) return;
    }
    if (skipStep >= skipParams.actions.size()) {
        // Parts and buttons take part in hit tests again once the list is used up. The next
        // UpdateGame sees kSolved and calls Solve.
        ExcludeFromHitTests(false);
        phase = kSolved;
        return;
    }
    // The step is counted before it is carried out. A name that fits no part, or a turn without a
    // disk, leaves the phase at kSkipWait, and the skip goes on to the next step after the delay.
    const std::string& action = skipParams.actions[skipStep++];
    skipTimer = skipDelay;
    if (action == "left") {
        TurnDisk(buttons[0]);
    } else if (action == "right") {
        TurnDisk(buttons[1]);
    } else if (DiskObjectRecord* record = FindRecordNamed(action); record && !record->correct.empty()) {
        if (SlotRecord* target = FindSlot(record->correct.front())) {
            LeaveSlot(*record);
            carried = record;
            skipTarget = target;
            phase = kSkipMove;
        }
    }
}

void CRotateDisk_02::UpdateGame(float dt) {
    PointerFrame pointer;
    // The gate holds back the player's input only: the skip and the settling run through it.
    if (!skipping && InputGateOpen()) {
        pointer = ReadPointer();
        // An inactive object counts as nothing under the pointer, which is how the parts laid by
        // PlaceDeactivated stay put.
        if (pointer.under && !pointer.under->active) pointer.under = nullptr;
    }
    const bool clicked = pointer.pressed;
    switch (phase) {
    case kIdle:
        if (!clicked || !pointer.under) break;
        if (pointer.under == buttons[0].object) TurnDisk(buttons[0]);
        else if (pointer.under == buttons[1].object) TurnDisk(buttons[1]);
        else if (DiskObjectRecord* record = FindRecord(pointer.under)) PickUp(*record, pointer.at);
        break;
    case kCarrying:
        if (!carried) {
            phase = kIdle;
        } else if (!clicked) {
            // The pointer was read only under this same condition; without the check, a closed
            // gate would send the part to the default point.
            if (!skipping && InputGateOpen()) carried->object->SetPositionV(pointer.at);
            cursor = kDiskCarryCursor;
            SetGameCursor(kDiskCarryCursor);
        } else {
            Drop(pointer.at);
        }
        break;
    case kReturning:
        if (carried) ReturnStep(dt);
        else phase = kIdle;
        break;
    case kSkipMove:
        SkipMoveStep(dt);
        break;
    case kSkipWait:
        SkipWaitStep(dt);
        break;
    case kSolved:
        // The phase stays kSolved from here on, so `solved` is tested before Solve is called.
        if (!solved) Solve();
        break;
    default:
        break;
    }
}

void CRotateDisk_02::RenderAfterGui(int unused) {
    SetMiniGame::RenderAfterGui(unused);
    // Draws the part in hand or on its way back, which is otherwise hidden. It is visible only for
    // this one call, so the scene does not draw it a second time.
    if ((phase != kCarrying && phase != kReturning) || !carried) return;
    CWorldObject* object = carried->object;
    object->SetVisible(true);
    object->Render();
    object->SetVisible(false);
}

// ---- skip ----

void CRotateDisk_02::ExcludeFromHitTests(bool excluded) {
    for (DiskObjectRecord& record : records) record.object->hitTest = !excluded;
    for (DiskButton& button : buttons)
        if (button.object) button.object->hitTest = !excluded;
}

bool CRotateDisk_02::Skip() {
    if (skipping) return false;
    // The reset comes before the fields below are set, because a set-up clears `skipping` and puts
    // the phase back to kIdle.
    Reset();
    phase = kSkipWait;
    skipStep = 0;
    skipTimer = 0.0f;
    skipping = true;
    ExcludeFromHitTests(true);
    return false;
}

// ---- the state text ----

void CRotateDisk_02::Settle() {
    for (int pass = 0; phase != kIdle && phase != kSolved; ++pass) {
        if (pass == kMostSettlePasses) {
            const TGame* game = GetDescription();
            CoreLog("Mini-game %s: its parts have not come to rest after ten minutes of play; the save writes them as "
                    "they stand",
                    game ? game->path.c_str() : "?");
            return;
        }
        // Carrying ends only with a click, so the part is sent back instead of being waited for.
        if (phase == kCarrying) phase = kReturning;
        if (disk) {
            // UpdateGame does not move tweens on, and a turn ends only through the disk's tween,
            // so the loop steps it by hand.
            disk->UpdateTweens(kSettleDt);
            disk->RefreshWorldTransform();
            disk->GetInverseWorldMatrix();
        }
        UpdateGame(kSettleDt);
    }
}

TSaveData CRotateDisk_02::Collect() {
    TSaveData data;
    data.rot = disk ? disk->GetRotation() : 0.0f;
    for (const SlotRecord& slot : slots) data.slots_params.push_back({slot.sides, slot.id, slot.point});
    for (const DiskObjectRecord& record : records) {
        CWorldObject* object = record.object;
        TSaveObjectParams entry;
        entry.config = record.sides;
        entry.drag_rot = record.carriedAngle;
        entry.name = object->GetName();
        // The id of the slot, or -1 for a part that lies in none; ApplySavedState looks it up with
        // FindSlot.
        entry.parent = record.slot ? record.slot->id : -1;
        // Stays empty when the parent is no world object, and LoadState then leaves the part where
        // it is.
        if (auto* parent = dynamic_cast<CWorldObject*>(object->GetParent())) entry.parent_name = parent->GetName();
        // Position and rotation are relative to the parent, so they fit only together with
        // `parent_name`.
        entry.pos = *object->GetPosition();
        entry.rot = object->GetRotation();
        entry.start_pos = record.start;
        entry.state = object->GetStateIndex();
        data.objs_params.push_back(std::move(entry));
    }
    return data;
}

bool CRotateDisk_02::SetDescriptionFields(GameStateRecord& record) {
    // The scene is written after the parts have come to rest, as the state text is.
    if (built) Settle();
    return SetMiniGame::SetDescriptionFields(record);
}

std::optional<std::string> CRotateDisk_02::SaveState() {
    // Before the first set-up the arrangement is the one a restore still holds, else none.
    if (!built) {
        if (held) return SaveObjectToXmlString(*held, kDiskStateRoot);
        return std::nullopt;
    }
    // Saving can change the game: a part in the player's hand is put down first.
    Settle();
    return SaveObjectToXmlString(Collect(), kDiskStateRoot);
}

bool CRotateDisk_02::LoadState(const std::string& text) {
    // Dropped before the text is read, so a text that fails leaves no earlier arrangement waiting.
    held.reset();
    TSaveData data;
    if (text.empty() || !LoadObjectFromXmlString(data, text.c_str())) return false;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (const TSaveObjectParams& entry : data.objs_params) {
        // Parts are hung under their saved parents at once, while slots, sides and angles wait in
        // `held` until InitGame has built the records.
        if (entry.parent_name.empty()) continue;
        CWorldObject* object = registry.FindObjectInGame(entry.name, this);
        CWorldObject* parent = registry.FindObjectInGame(entry.parent_name, this);
        if (!object || !DiskCanAttach(object, parent)) continue;
        object->SetPositionV(DiskPoint(entry.pos));
        object->SetRotation(entry.rot);
        object->SetVisible(true);
        object->AttachTo(parent);
    }
    held = std::move(data);
    return true;
}

void CRotateDisk_02::ApplySavedState(const TSaveData& data) {
    // The disk is turned before parts are hung on it, as their saved positions and angles are
    // relative to it.
    if (disk) {
        disk->SetRotation(DiskAngle(data.rot));
        disk->RefreshWorldTransform();
        disk->GetInverseWorldMatrix();
    }
    for (const TSaveSlotParams& entry : data.slots_params) {
        if (SlotRecord* slot = FindSlot(entry.id)) {
            // Turns move the points and shift the sides, so the values read from the data are
            // replaced. An entry with an unknown id is passed over.
            slot->point = DiskPoint(entry.pos);
            slot->sides = entry.config;
        }
    }
    for (const TSaveObjectParams& entry : data.objs_params) {
        DiskObjectRecord* record = FindRecordNamed(entry.name);
        if (!record) continue;
        CWorldObject* object = record->object;
        object->SetState(entry.state, false);
        // PlaceDeactivated may already have laid the part in a slot, which must be freed before
        // the saved one is taken.
        LeaveSlot(*record);
        // A slot holds one part: a second entry naming it lies in none.
        SlotRecord* slot = FindSlot(entry.parent);
        if (slot && !slot->occupant) {
            slot->occupant = record;
            record->slot = slot;
        }
        if (record->slot && disk && DiskCanAttach(object, disk)) object->AttachTo(disk);
        object->SetPositionV(DiskPoint(entry.pos));
        object->SetRotation(entry.rot);
        object->SetVisible(true);
        record->carriedAngle = DiskAngle(entry.drag_rot);
        // ReadObjects took the start from where the object stood, and LoadState may have moved it
        // by then, so the saved start replaces it.
        record->start = DiskPoint(entry.start_pos);
        record->sides = entry.config;
    }
}
