/*
 * Lays out slot groups and a turning disc from the behaviour parameters, and moves pieces between
 * them on clicks. In the waiting phase a press is offered in turn to the turn button, the move
 * onto the disc and the move into a group; whichever starts a tween also changes the phase, so no
 * further press is read until the tween's callback brings the end phase. Tags and object pointers
 * change as soon as a move starts, while the picture follows later. After each move the slots are
 * compared with their expected tags, and a full match solves the game.
 */
#include "minigames/set_c/CircleSharing.h"

#include <cmath>
#include <cstdlib>

#include "core/Angles.h"
#include "core/CoreLog.h"
#include "data/ParamLookup.h"
#include "data/StateRecords.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kCirclePi = 3.1415927f;
constexpr int kCircleEaseInOutSin = 20;
constexpr int kCircleDefaultMs = 1000;
constexpr const char* kCircleStateRoot = "Serialize";

float CircleRadians(float degrees) { return degrees * kCirclePi / 180.0f; }

// Clamps before the cast, because converting a float outside the range of int is undefined. The
// cast drops the fraction: "44.9" gives 44.
int CircleInteger(const std::string& text) {
    const float value = SetMiniGame::NumberOf(text);
    return static_cast<int>(std::fmax(std::fmin(value, 1.0e6f), -1.0e6f));
}

// An empty text means the default duration, while a negative number becomes 0 ms.
int CircleDuration(const std::string& text) {
    if (text.empty()) return kCircleDefaultMs;
    const float value = SetMiniGame::NumberOf(text);
    return static_cast<int>(std::fmax(std::fmin(value, 1.0e7f), 0.0f));
}

// Rotates the point about the centre by delta radians. With centre (0,0) and delta pi/2, the point
// (10,0) lands on (0,10).
engVector CircleTurned(const engVector& point, const engVector& centre, float delta) {
    const engVector d = point - centre;
    const float c = std::cos(delta), s = std::sin(delta);
    return centre + engVector{d.x * c - d.y * s, d.x * s + d.y * c};
}

// Accepts null, so callers can pass the result of a lookup for a slot that holds no piece.
void CirclePlace(CWorldObject* object, float rotation, const engVector& at) {
    if (!object) return;
    object->SetState(1, false);
    object->SetRotation(rotation);
    object->SetPosition(at.x, at.y);
}

// The groups keep bare pointers to players that the movie manager creates and destroys. Each use
// goes through this check, which turns a player that is no longer live into null.
CMoviePlayer* CircleLive(CMoviePlayer* player) {
    return player && GetMovieManager().IsLive(player) ? player : nullptr;
}
}  // namespace

CCircleSharing::~CCircleSharing() { ClearGroups(); }

// Runs at the start of every set-up as well as on destruction. The looping sound must be stopped
// before its handle is dropped, and the movies destroyed before the groups that point to them;
// without the clearing a second set-up would append its groups to the old ones.
void CCircleSharing::ClearGroups() {
    if (moveSound)
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(moveSound.get());
    moveSound.reset();
    for (auto& group : groups)
        if (CMoviePlayer* live = CircleLive(group->movie)) GetMovieManager().Destroy(live);
    groups.clear();
    disc.reset();
    parameterCopy.clear();
}

// Handles one parameter group. Each "Slot" adds a group, while a further "Circle" replaces the
// disc made before it; other names are passed over here.
void CCircleSharing::ReadGroup(const TParam& group) {
    if (group.name == "Slot") {
        auto slots = std::make_unique<SlotGroup>();
        slots->angle = CircleInteger(group.value);
        slots->movie = group.value2.empty() ? nullptr : GetMovieManager().Create(group.value2);
        slots->movieOffset = {CoordinateOf(group.vec_val1.x), CoordinateOf(group.vec_val1.y)};
        for (size_t j = 0; j < group.actions.size(); ++j) {
            // The lists are parallel: entry j of the points, tags and expected tags belongs to
            // piece j, and the length of "actions" decides how many slots there are.
            Piece piece;
            piece.point = PointAt(group.points, static_cast<long>(j));
            piece.tag = TextAt(group.actions2, static_cast<long>(j));
            piece.expected = TextAt(group.actions3, static_cast<long>(j));
            piece.object = FindObject(group.actions[j]);
            CirclePlace(piece.object, CircleRadians(static_cast<float>(slots->angle)), piece.point);
            slots->slots.push_back(piece);
        }
        groups.push_back(std::move(slots));
    } else if (group.name == "Circle") {
        disc = std::make_unique<Disc>();
        disc->angle = CircleInteger(group.value2);
        disc->angleOffset = CircleInteger(group.value3);
        disc->object = FindObject(group.value);
        disc->companion = FindObject(group.value4);
        const float rotation = CircleRadians(static_cast<float>(disc->angle));
        if (disc->object) {
            disc->object->SetState(1, false);
            disc->object->SetRotation(rotation);
            if (disc->companion) disc->companion->SetRotation(rotation);
        }
        for (size_t j = 0; j < group.actions.size(); ++j) {
            Piece place;
            // A disc place starts with its piece's name as tag. When that piece moves into a slot
            // the name goes with it, so a slot's expected tag has to use the same name.
            place.tag = place.expected = group.actions[j];
            place.point = PointAt(group.points, static_cast<long>(j));
            place.object = FindObject(group.actions[j]);
            CirclePlace(place.object, rotation, place.point);
            disc->places.push_back(place);
        }
    }
}

void CCircleSharing::InitGame() {
    ClearGroups();
    BeginSetUp();
    addParams = TParam{};
    soundParam = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParam);
    phase = kWaiting;
    parameterCopy = behavior.params;
    // This phase has no case in the update's switch, so without parameters presses are ignored.
    if (parameterCopy.empty()) {
        phase = kNoParameters;
        return;
    }
    for (const TParam& group : parameterCopy) ReadGroup(group);
    if (!disc) CoreLog("Mini-game 326: no \"Circle\" group, the game has no disc");
    // Saved pieces must go in after all groups are read, since they overwrite the slots made
    // there, and before the test, which sets the states of the pieces finally standing in them.
    // The result of the test is ignored: only a finished move can solve the game.
    ApplyRestored();
    TestArrangement();
}

// Reads the list in the order in which SaveState writes it: two strings a piece, slots first, then
// disc places. With two slots and three places that is ten strings, the second slot using numbers
// 2 and 3 and the first place 4 and 5. A list that is too short leaves the remaining pieces as the
// parameters set them. The disc's angle is not among the strings, so the disc stands at its start
// angle.
void CCircleSharing::ApplyRestored() {
    if (restored.empty()) return;
    size_t k = 0;
    auto apply = [&](Piece& piece, int angle) {
        if (k < restored.size()) piece.tag = restored[k];
        ++k;
        if (k < restored.size()) {
            piece.object = FindObject(restored[k]);
            CirclePlace(piece.object, CircleRadians(static_cast<float>(angle)), piece.point);
        }
        ++k;
    };
    for (auto& group : groups)
        for (Piece& slot : group->slots) apply(slot, group->angle);
    if (disc)
        for (Piece& place : disc->places) apply(place, disc->angle);
}

// Puts a piece with the right tag in state 2 and the others in state 1, so it changes the picture
// as well as giving the answer. The loop doesn't stop at the first wrong slot because every piece
// needs its state. Disc places never affect the result.
bool CCircleSharing::TestArrangement() {
    bool right = true;
    for (auto& group : groups)
        for (Piece& slot : group->slots) {
            const bool same = slot.tag == slot.expected;
            if (slot.object) slot.object->SetState(same ? 2 : 1, false);
            if (!same) right = false;
        }
    if (disc)
        for (Piece& place : disc->places)
            if (place.object) place.object->SetState(1, false);
    return right;
}

void CCircleSharing::PlayCompleteGroupMovie(SlotGroup& group, float dt) {
    CMoviePlayer* movie = CircleLive(group.movie);
    if (!movie) return;
    // Worked out anew each frame: a wrong tag or a piece still in a tween hides the movie, even
    // though the tag is already right when the slide begins.
    group.complete = true;
    for (const Piece& slot : group.slots)
        if (slot.tag != slot.expected || (slot.object && slot.object->GetFirstTween())) group.complete = false;
    if (!group.complete) return;
    // Reset only before the first start; doing it each frame would hold the movie at its
    // beginning.
    if (!movie->started) movie->Reset(false);
    movie->Update(dt);
}

// The tweens started by a turn change only rotations; this moves the pieces along the circle. Each
// frame it turns them by what the disc has rotated since the last call, and trackedAngle remembers
// how much they have already followed.
void CCircleSharing::CarryDiscPieces() {
    if (!disc || !disc->object) return;
    // During a turn the disc's angle already holds the end value, so the two differ until the
    // pieces have caught up.
    if (CircleRadians(static_cast<float>(disc->angle)) == disc->trackedAngle) return;
    const float delta = disc->object->GetRotation() - disc->trackedAngle;
    disc->trackedAngle += delta;
    const engVector centre = *disc->object->GetPosition();
    for (Piece& place : disc->places)
        if (place.object) {
            const engVector at = CircleTurned(*place.object->GetPosition(), centre, delta);
            place.object->SetPosition(at.x, at.y);
        }
}

// Brings the sum into 0 to 359 with a single step of 360, to be compared for equality with a
// group's angle. Angle 270 with offset 90 gives 360 and so 0; angle -30 with offset 0 gives 330.
int CCircleSharing::FacingOntoDisc() const {
    int facing = disc->angle + disc->angleOffset;
    if (facing < 0) facing += 360;
    else if (facing > 360) facing -= 360;
    if (facing == 360) facing = 0;
    return facing;
}

// Here 360 is already caught by the comparison: 270 plus 90 gives 0, and 300 plus 90 gives 30.
int CCircleSharing::FacingIntoGroup() const {
    int facing = disc->angle + disc->angleOffset;
    if (facing >= 360) facing -= 360;
    return facing;
}

// Returns true when the press belongs to a button, even if no turn starts, so that the move
// handlers are not tried. Several "Rotate" groups can each have their own button and step; the
// first one with the clicked name counts.
bool CCircleSharing::Turn(CWorldObject* clicked) {
    const TParam* rotate = nullptr;
    for (const TParam& group : parameterCopy)
        if (group.name == "Rotate" && group.value == clicked->GetName()) {
            rotate = &group;
            break;
        }
    if (!rotate) return false;
    // Without a disc object no tween would end the turn: the press is refused.
    if (!disc || !disc->object) return true;
    const float r = CircleRadians(NumberOf(rotate->value2));
    startAngle = CircleRadians(static_cast<float>(disc->angle));
    // Must be set before the tween begins, so that the first carried step is measured from the
    // start rotation.
    disc->trackedAngle = startAngle;
    // The whole-degree angle is provisional, as a fraction in the step is dropped here; once the
    // turn has ended it is read back from the rotation reached.
    disc->angle += CircleInteger(rotate->value2);
    const int ms = CircleDuration(rotate->value3);
    StartRotationTween(disc->object, r + startAngle, ms, 1, false, 0, kCircleEaseInOutSin, MakeSetStateFourCallback(*this));
    if (disc->companion) StartRotationTween(disc->companion, r + startAngle, ms, 1, false, 0, kCircleEaseInOutSin);
    phase = kTurning;
    if (!soundParam.value.empty())
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(soundParam.value, false, "m_SoundParam.m_Value.c_str()");
    const engVector centre = *disc->object->GetPosition();
    for (Piece& place : disc->places) {
        // The place jumps to its final spot at once, while its piece is carried there frame by
        // frame. Later moves onto the disc aim at this point.
        place.point = CircleTurned(place.point, centre, r);
        if (place.object)
            StartRotationTween(place.object, place.object->GetRotation() + r, ms, 1, false, 0, kCircleEaseInOutSin,
                               MakeSetStateFourCallback(*this));
    }
    return true;
}

// Returns true when the click is used up, also when the move is refused because the disc is full
// or another piece stands in front. False lets the caller try the opposite direction.
bool CCircleSharing::MoveOntoDisc(CWorldObject* clicked) {
    if (!disc) return false;
    const std::string name = clicked->GetName();
    for (auto& group : groups)
        for (size_t i = 0; i < group->slots.size(); ++i) {
            Piece& slot = group->slots[i];
            if (!slot.object || slot.object->GetName() != name) continue;
            if (group->angle != FacingOntoDisc()) continue;
            long free = -1;
            // Without a break the last free place wins: with only place 0 of three taken, the
            // piece goes to place 2.
            for (size_t e = 0; e < disc->places.size(); ++e)
                if (!disc->places[e].object) free = static_cast<long>(e);
            if (free < 0) return true;
            // Only the first occupied slot may give up its piece. With slots empty, A, B, a click
            // on B finds A first and is refused.
            for (size_t first = 0; first < group->slots.size(); ++first)
                if (group->slots[first].object) {
                    if (first != i) return true;
                    break;
                }
            Piece& place = disc->places[static_cast<size_t>(free)];
            place.tag = slot.tag;
            // An emptied slot gets the tag "none", which is also the expected tag of a slot that
            // should end up empty.
            slot.tag = kNone;
            place.object = clicked;
            slot.object = nullptr;
            const float ms = NumberOf(addParams.value.empty() ? "1000" : addParams.value);
            StartMoveToTween(clicked, place.point.x, place.point.y, static_cast<int>(std::fmax(std::fmin(ms, 1.0e7f), 0.0f)),
                             1, false, 0, kCircleEaseInOutSin, MakeStageSlideListener(*this));
            phase = kMoving;
            return true;
        }
    return false;
}

// Mirrors the move onto the disc: the first occupied place gives its piece to the last free slot
// of the first group the disc faces. With no group facing, the click is used up without effect.
bool CCircleSharing::MoveIntoGroup(CWorldObject* clicked) {
    if (!disc) return false;
    const std::string name = clicked->GetName();
    for (size_t i = 0; i < disc->places.size(); ++i) {
        Piece& place = disc->places[i];
        if (!place.object || place.object->GetName() != name) continue;
        SlotGroup* facing = nullptr;
        for (auto& group : groups)
            if (group->angle == FacingIntoGroup()) {
                facing = group.get();
                break;
            }
        if (!facing) return true;
        long free = -1;
        for (size_t e = 0; e < facing->slots.size(); ++e)
            if (!facing->slots[e].object) free = static_cast<long>(e);
        if (free < 0) return true;
        for (size_t first = 0; first < disc->places.size(); ++first)
            if (disc->places[first].object) {
                if (first != i) return true;
                break;
            }
        Piece& slot = facing->slots[static_cast<size_t>(free)];
        slot.tag = place.tag;
        slot.object = place.object;
        place.tag = kNone;
        place.object = nullptr;
        StartMoveToTween(clicked, slot.point.x, slot.point.y, kCircleDefaultMs, 1, false, 0, kCircleEaseInOutSin,
                         MakeStageSlideListener(*this));
        phase = kMoving;
        return true;
    }
    return false;
}

void CCircleSharing::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    // Comes before the switch, so that the last bit of a turn is carried before the end phase
    // normalises the rotation.
    CarryDiscPieces();
    // The set-up has already applied the restored list; from now on the groups and the disc hold
    // the arrangement.
    restored.clear();
    for (auto& group : groups) PlayCompleteGroupMovie(*group, dt);
    ISoundService* sounds = GetMediaServices().sound;
    switch (phase) {
        case kWaiting:
            if (!pointer.pressed || !pointer.under) break;
            if (!Turn(pointer.under) && !MoveOntoDisc(pointer.under)) MoveIntoGroup(pointer.under);
            break;
        case kMoving:
            // The handle marks the loop as running, so it is started once a move and not every
            // frame.
            if (!soundParam.value2.empty() && !moveSound && sounds) moveSound = sounds->Play(soundParam.value2, true, "");
            break;
        case kTurnEnded:
            if (disc && disc->object) {
                float rotation = disc->object->GetRotation();
                WrapAngle(rotation);
                disc->object->SetRotation(rotation);
                if (disc->companion) disc->companion->SetRotation(rotation);
                // Adding 0.5 rounds instead of cutting off: 89.9999 becomes 90, not 89, which the
                // exact comparison with a group's angle relies on.
                disc->angle = static_cast<int>(rotation * 57.2957763671875f + 0.5f);
            }
            phase = kWaiting;
            break;
        case kMoveEnded:
            if (moveSound && sounds) sounds->Stop(moveSound.get());
            moveSound.reset();
            // An unsolved arrangement goes back to waiting for presses; a solved one returns to
            // the end phase, where none are read.
            phase = kWaiting;
            if (TestArrangement()) {
                Solve();
                phase = kMoveEnded;
            }
            break;
        default:
            break;
    }
}

void CCircleSharing::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet()) return;
    for (auto& group : groups) {
        CMoviePlayer* movie = CircleLive(group->movie);
        if (!group->complete || !movie) continue;
        // Limits the alpha to 0 to 255 first, since the narrow type can't hold more.
        movie->SetAlpha(static_cast<uint8_t>(std::fmax(std::fmin(static_cast<double>(GetGameAlpha()), 255.0), 0.0)));
        movie->Render(&group->movieOffset, nullptr);
    }
}

// Writes tag and object name for each piece, "none" standing for no object, in the order
// ApplyRestored expects. Changing one order means changing the other.
std::optional<std::string> CCircleSharing::SaveState() {
    TSVecStringSerialize state;
    // Restored and not yet laid out: the arrangement read back is the one to keep.
    if (groups.empty() && !disc) state.serialize_string = restored;
    auto add = [&state](const Piece& piece) {
        state.serialize_string.push_back(piece.tag);
        state.serialize_string.push_back(piece.object ? piece.object->GetName() : kNone);
    };
    for (auto& group : groups)
        for (const Piece& slot : group->slots) add(slot);
    if (disc)
        for (const Piece& place : disc->places) add(place);
    return SaveObjectToXmlString(state, kCircleStateRoot);
}

// Only stores the strings; the objects are looked up at the next set-up. A readable state with an
// empty list still counts as loaded and leaves the stored list alone.
bool CCircleSharing::LoadState(const std::string& text) {
    TSVecStringSerialize state;
    if (text.empty() || !LoadObjectFromXmlString(state, text.c_str())) return false;
    if (!state.serialize_string.empty()) restored = state.serialize_string;
    return true;
}
