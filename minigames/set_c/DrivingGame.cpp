/*
 * Runs a three-lane drive in which the car, once its entry path is over, keeps its place while the
 * road and the rows of items shift around it. SetupDrive rebuilds the state from the parameter
 * groups and registers the button listeners; UpdateGame then advances speed, road, rows, ghosts
 * and the closing fade. The buttons lead to ChangeLane, which mostly sets new goals that later
 * updates move towards. carState's state index tells crash handling whether a crash is still
 * running, and ghostState carries a ghost from TrySpawnGhost to UpdateGhost. Skip only starts the
 * finish; UpdateGame completes it when the fade is full.
 */
#include "minigames/set_c/DrivingGame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/Angles.h"
#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/Tween.h"
#include "data/ParamLookup.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "game/LocationHost.h"
#include "gui/GuiHost.h"
#include "world/MoviePlayer.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
// Added to a leg's direction angle wherever that angle becomes the car's rotation.
constexpr float kDrivingAngleOffset = 1.57f;
constexpr int kDrivingFirstLegExtraMs = 1500;
constexpr int kDrivingEaseInSin = 18, kDrivingEaseOutSin = 19, kDrivingEaseLinear = 1, kDrivingEaseInOutSin = 20;

void DrivingPlaySound(const std::string& name, const char* label) {
    if (name.empty()) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, label);
}

// For sounds that may be asked for again while they still play: a second request does not start
// the sound over it.
void DrivingPlaySoundUnlessPlaying(const std::string& name, const char* label) {
    if (name.empty()) return;
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && !sounds->IsPlayingName(name)) sounds->Play(name, false, label);
}

// The object's next state with its effects (the state's "jump_to_state" when it gives one).
void DrivingNextState(CWorldObject* object) {
    if (object) object->IterateState(-1, false);
}

// No object, no movie, a movie of another class and a finished one all count as "not playing".
bool DrivingPlaysMovie(CWorldObject* object) {
    auto* player = object ? dynamic_cast<CMoviePlayer*>(object->movie) : nullptr;
    return player && !player->IsFinished();
}

// The event manager takes plain functions, so the game travels as the data value. It must be the
// very Car3D pointer that SetupDrive registers, because the cast back checks nothing.
void DrivingOnLeft(EventSender, uintptr_t data) { reinterpret_cast<Car3D*>(data)->OnLeftButton(); }
void DrivingOnRight(EventSender, uintptr_t data) { reinterpret_cast<Car3D*>(data)->OnRightButton(); }
}  // namespace

Car3D::Car3D() = default;

Car3D::~Car3D() {
    // The listeners carry this object's address as their data, so they have to go before the
    // object does.
    RemoveButtonListeners();
    DeleteOverlay();
}

void Car3D::DeleteOverlay() {
    delete overlay;
    overlay = nullptr;
}

// Returns the drive to its starting values and drops the pointers into the registry. The button
// pointers are left alone, because RemoveButtonListeners names the senders by them.
void Car3D::ResetFields() {
    fadeDelay = 2.0f;
    fadeAlpha = 0.0f;
    DeleteOverlay();
    speed = 0.0f;
    firstFrame = true;
    stripeCounter = 2.0f;
    lane = 0;
    laneWidth = kDefaultLaneWidth;
    cornerSpeed = 1.0f;
    growthFactor = 1.0f;
    swingAngle = 0.2f;
    visibilityThreshold = 0.0f;
    roadScale = 1.0f;
    collisionWindow = {1.0f, 1.0f};
    ghostWindow = {};
    ghostMoveSpeed = 0.0f;
    ghostTimer = 2.0f;
    finishMode = 0.0f;
    soundLeft.clear(), soundRight.clear(), soundSkip.clear(), soundCrash.clear();
    car = carState = nullptr;
    keepDriving = crashesDisabled = false;
    cornerOffsets = {};
    cornerTargets = {};
    ghostSpread = 0.8f;
    leftGhost = rightGhost = nullptr;
    ghostsDisabled = false;
    ghostTime = 0.0f;
    needleMaximum = tiltAngle = needleFactor = tiltTime = 0.0f;
    tilt = needle = nullptr;
    laneValues.clear();
    ghostState = GhostState{};
    // The rows name the registry's objects, which a new resolve may have dropped.
    for (Row* row : {&nearLeft, &nearRight, &roadsideLeft, &roadsideRight, &ghostLeftRow, &ghostRightRow, &farLeft,
                     &farRight})
        row->clear();
    lives.clear();
    livesGiven = 0;
}

void Car3D::ResolveObjects() {
    PuzzleBase::ResolveObjects();
    // Runs after the base has resolved the objects again, so that no pointer from before that is
    // kept.
    ResetFields();
}

void Car3D::InitGame() {
    // Calls the base version and not the override above, since SetupDrive begins with ResetFields
    // itself.
    PuzzleBase::ResolveObjects();
    SetupDrive();
}

bool Car3D::IsComplete() { return CObjectActionGame::IsComplete(); }
bool Car3D::IsFinished() { return CObjectActionGame::IsFinished(); }

void Car3D::FindButtons() {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    leftButton = registry.FindObjectByDescriptionName(FindParamValue(behavior.params, "left_btn"), this);
    rightButton = registry.FindObjectByDescriptionName(FindParamValue(behavior.params, "right_btn"), this);
}

// Type, id, sender, data and callback repeat those SetupDrive registered with; a change there has
// to be made here too.
void Car3D::RemoveButtonListeners() {
    CEventManager& events = GetEventManager();
    const auto self = reinterpret_cast<uintptr_t>(this);
    if (leftButton)
        events.RemoveSingleListener(kClickNoticeType, kClickNoticeId, reinterpret_cast<EventSender>(leftButton), self,
                                    DrivingOnLeft);
    if (rightButton)
        events.RemoveSingleListener(kClickNoticeType, kClickNoticeId, reinterpret_cast<EventSender>(rightButton),
                                    self, DrivingOnRight);
}

// Looks up the buttons first, because the removal needs their pointers as senders. SetupDrive adds
// the listeners again.
void Car3D::Reset() {
    FindButtons();
    RemoveButtonListeners();
    PuzzleBase::Reset();
}

// Puts the car on the first point and queues one tween for each leg after it. A single point only
// places the car; an empty list leaves it where it is.
void Car3D::StartEntryPath(const std::vector<engVector>& points, float seconds) {
    if (points.empty() || !car) return;
    car->SetPosition(points[0].x, points[0].y);
    const size_t n = points.size();
    if (n < 2) return;
    float total = 0.0f;
    for (size_t k = 1; k < n; ++k) total += (points[k] - points[k - 1]).Length();
    // Kept between 0 and kLargestNumber before the cast, so that a negative or huge duration from
    // the data cannot give a senseless int.
    const double totalMs = std::clamp(static_cast<double>(seconds) * 1000.0, 0.0, kLargestNumber);
    const int T = static_cast<int>(totalMs);
    intrusive_ptr<TweenQueue> queue(new TweenQueue);
    CWorldObject* moved = car;
    for (size_t k = 1; k < n; ++k) {
        const float length = (points[k] - points[k - 1]).Length();
        // When all the points coincide the total is 0, and the division is avoided by giving each
        // leg no share.
        const double share = total > 0.0f ? length / total : 0.0;
        // Time is shared out by length, and the first leg gets its extra on top. For legs of 100
        // and 300 and 2 seconds, the first takes 500 + 1500 = 2000 ms and the second 1500 ms, 3500
        // ms together.
        int duration = static_cast<int>(share * T);
        if (k == 1) duration += kDrivingFirstLegExtraMs;
        int easing = kDrivingEaseLinear;
        if (k == 1) easing = kDrivingEaseInSin;
        // Tested last, so on a path of two points, whose one leg is both first and last, the
        // ease-out wins.
        if (k == n - 1) easing = kDrivingEaseOutSin;
        if (k == 1) car->SetRotation((points[1] - points[0]).Angle() + kDrivingAngleOffset);
        const size_t next = k + 1 < n ? k + 1 : k;
        // The heading to take on arrival: that of the following leg, or the leg's own at the end
        // of the path. The car thus turns at the corner points and not during a leg.
        const float turn = (points[next] - points[next - 1]).Angle() + kDrivingAngleOffset;
        Tween* tween = queue->MoveTo(points[k], duration, 1, false, 0, easing);
        if (tween) tween->AddCompleteListener([moved, turn](Event*) { moved->SetRotation(turn); });
    }
    car->AddTweenRef(queue);
}

// Starts from ResetFields, so it can be run again for a new round. The listeners and the first
// update come last, when the objects, rows and sounds they use are in place.
void Car3D::SetupDrive() {
    ResetFields();
    overlay = new Sprite(0, 0, 0, kScreenWidth, kScreenHeight);
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    auto byName = [&](const std::string& name) { return registry.FindObjectByDescriptionName(name, this); };

    TParam decor, common, ghost, sound;
    FindParamGroup(behavior.params, "decor_common", decor);
    tilt = byName(decor.value);
    needle = byName(decor.value2);
    tiltAngle = NumberOf(decor.value3);
    needleFactor = NumberOf(decor.value4);
    tiltTime = NumberOf(decor.value5);
    needleMaximum = CoordinateOf(decor.vec_val1.x);

    roadCommonParam = TParam{};
    FindParamGroup(behavior.params, "road_common", roadCommonParam);
    keepDriving = std::atoi(roadCommonParam.value.c_str()) != 0;
    roadScale = NumberOf(roadCommonParam.value2);
    ghostWindow = {NumberOf(roadCommonParam.value3), NumberOf(roadCommonParam.value4)};
    ghostMoveSpeed = NumberOf(roadCommonParam.value5);

    FindParamGroup(behavior.params, "common", common);
    collisionWindow = {NumberOf(common.value), NumberOf(common.value2)};
    carState = byName(common.value3);
    car = byName(common.value4);
    for (const std::string& value : common.actions2) laneValues.push_back(NumberOf(value));
    // A queue left from an earlier round would go on moving the car against the new entry path.
    if (car) car->StopAllTweens(false);
    std::vector<engVector> path;
    for (const engVector& p : common.points) path.push_back({CoordinateOf(p.x), CoordinateOf(p.y)});
    StartEntryPath(path, NumberOf(common.value5));
    if (carState && carState->GetStateIndex() != 0) carState->IterateState(0, false);
    for (const std::string& name : common.actions)
        if (CWorldObject* life = byName(name)) lives.push_back(life);
    // Counts the life objects that were found, not the names listed, so UpdateGame can tell "all
    // lost" from "none given".
    livesGiven = lives.size();

    roadParam = TParam{};
    road2Param = TParam{};
    FindParamGroup(behavior.params, "road", roadParam);
    road = byName(roadParam.value);
    FindParamGroup(behavior.params, "ghost", ghost);
    crashesDisabled = std::atoi(ghost.value2.c_str()) != 0;
    ghostsDisabled = std::atoi(ghost.value3.c_str()) != 0;
    ghostSpread = NumberOf(ghost.value4);
    ghostTime = NumberOf(ghost.value5);
    FindParamGroup(behavior.params, "road_2", road2Param);
    road2 = byName(road2Param.value);

    swingAngle = NumberOf(roadParam.value5);
    cornerSpeed = NumberOf(roadParam.value3);
    visibilityThreshold = NumberOf(road2Param.value3);
    growthFactor = NumberOf(roadParam.value4);
    leftDirection = roadParam.vec_val2 - roadParam.vec_val3;
    rightDirection = road2Param.vec_val2 - road2Param.vec_val3;
    leftDirection = {CoordinateOf(leftDirection.x), CoordinateOf(leftDirection.y)};
    rightDirection = {CoordinateOf(rightDirection.x), CoordinateOf(rightDirection.y)};
    laneWidth = NumberOf(roadParam.value2);

    if (road) {
        road->SetVisible(true);
        const TStateHidingObjDesc* state = road->GetCurrentState();
        const engVector anchor = state ? state->anchor : engVector{};
        // The home includes the anchor because the anchor also becomes the pivot; both road
        // objects share this home, and each turns and scales about its own anchor.
        roadHome = anchor + engVector{CoordinateOf(roadParam.vec_val4.x), CoordinateOf(roadParam.vec_val4.y)};
        roadPosition = roadHome;
        road->SetPosition(roadHome.x, roadHome.y);
        road->SetPivotAbsolute(anchor);
    }
    if (road2) {
        // The two road objects start with opposite visibility, and since UpdateGame flips both at
        // once, one of them is shown at a time.
        road2->SetVisible(false);
        road2->SetPosition(roadHome.x, roadHome.y);
        const TStateHidingObjDesc* state = road2->GetCurrentState();
        road2->SetPivotAbsolute(state ? state->anchor : engVector{});
    }

    BuildRows(behavior.params2, nearLeft, nearRight, 3, false);
    BuildRows(behavior.params3, roadsideLeft, roadsideRight, 80, true);
    BuildRows(behavior.params4, farLeft, farRight, 60, false);
    // These point into the ghost rows, so they hold only while the rows keep their items;
    // ResetFields clears the rows and both pointers together.
    leftGhost = ghostLeftRow.empty() ? nullptr : &ghostLeftRow.front();
    rightGhost = ghostRightRow.empty() ? nullptr : &ghostRightRow.front();
    for (Row* row : {&nearLeft, &nearRight, &roadsideLeft, &farLeft, &farRight})
        if (!row->empty()) row->front().scale = row->front().scaleTarget;
    // The first item on the right starts at half its target scale, while the one on the left
    // starts at its full target, so the two sides do not begin in step.
    if (!roadsideRight.empty()) roadsideRight.front().scale = roadsideRight.front().scaleTarget * 0.5f;

    FindButtons();
    FindParamGroup(behavior.params, "sound", sound);
    loseSound = sound.value;
    soundLeft = sound.value2;
    soundRight = sound.value3;
    soundSkip = sound.value4;
    soundCrash = sound.value5;

    CEventManager& events = GetEventManager();
    const auto self = reinterpret_cast<uintptr_t>(this);
    if (leftButton)
        events.AddListener(kClickNoticeType, kClickNoticeId, reinterpret_cast<EventSender>(leftButton), self,
                           DrivingOnLeft, true);
    if (rightButton)
        events.AddListener(kClickNoticeType, kClickNoticeId, reinterpret_cast<EventSender>(rightButton), self,
                           DrivingOnRight, true);
    // A step of no time applies the scale, the corners and the positions before the first real
    // frame.
    UpdateGame(0.0f);
}

// Starts the finish instead of ending the game: UpdateGame speeds up and fades to black, and
// reports the game finished after that. A second call during the finish changes nothing.
bool Car3D::Skip() {
    if (finishMode != 0.0f) return false;
    SetFinished(false);
    DrivingPlaySoundUnlessPlaying(soundSkip, "srSoundSkip.c_str()");
    finishMode = 1.0f;
    return false;
}

// Takes a ghost through two stages. First the countdown runs out and the carrier is pushed
// sideways by the lane value chosen at the start; then, when the ghost's movie has ended, it goes
// to state 2, and a later update undoes the shifts and frees the carrier.
void Car3D::UpdateGhost(float dt) {
    if (ghostState.active) {
        ghostState.countdown -= dt;
        if (ghostState.countdown >= 0.0f) return;
        RoadItem* carrier = ghostState.carrier;
        RoadItem* item = ghostState.ghost;
        const float value = ghostState.laneValue;
        const bool fromLeft = ghostState.left;
        ghostState.active = false;
        if (carrier) {
            if (fromLeft) ShiftItemLeft(*carrier, false, value, true);
            else ShiftItemRight(*carrier, false, value, true);
            carrier->lateralSpeedFactor = ghostMoveSpeed;
        }
        if (item) item->lateralSpeedFactor = ghostMoveSpeed;
        // Only the countdown record is emptied. The ghost keeps its own carrier pointer, by which
        // the second stage below finds it.
        ghostState = GhostState{};
        return;
    }
    RoadItem* withCarrier = nullptr;
    if (leftGhost && leftGhost->carrier) withCarrier = leftGhost;
    if (rightGhost && rightGhost->carrier) withCarrier = rightGhost;
    if (!withCarrier || !withCarrier->object) return;
    CWorldObject* object = withCarrier->object;
    if (object->GetStateIndex() == 1 && !DrivingPlaysMovie(object)) {
        object->IterateState(2, false);
    } else if (object->GetStateIndex() == 2) {
        UndoItemShifts(*withCarrier);
        withCarrier->lateralSpeedFactor = ghostMoveSpeed;
        // Until this is cleared TrySpawnGhost refuses to start another ghost, so one at most is
        // under way.
        withCarrier->carrier = nullptr;
    }
}

void Car3D::UpdateGame(float dt) {
    if (!car) return;
    // With a factor of 0.02 and a maximum of 2, speed 60 turns the needle to 1.2, while speed 260
    // would give 5.2 and is held at 2.
    if (needle) needle->SetRotation(std::min(needleMaximum, needleFactor * speed));
    ghostTimer -= dt;
    UpdateGhost(dt);
    if (finishMode != 0.0f) {
        fadeDelay -= dt;
        // The fade waits out the two seconds of fadeDelay and then climbs by 200 a second, so
        // black is full about 3.3 seconds after the finish starts.
        if (fadeDelay < 0.0f) ApproachValueLinear(fadeAlpha, 255.0f, 200.0f, dt);
    }
    // Only a game that was given lives can run out of them: a drive whose data names no life would
    // lose and be set up again on every frame, and even its skip could never finish it.
    if (livesGiven > 0 && lives.empty() && carState && carState->GetStateIndex() == 0) {
        DrivingPlaySoundUnlessPlaying(loseSound, "m_srLoseSound.c_str()");
        Reset();
        // Reset starts the drive anew, so the rest of this frame must not go on with the old step.
        return;
    }
    if (finishMode == 0.0f) {
        // From a standstill the cruising speed of 60 is reached after 4 seconds; in a finish the
        // climb from there to 260 takes 2.5.
        ApproachValueLinear(speed, 60.0f, 15.0f, dt);
    } else {
        crashesDisabled = true;
        ghostsDisabled = true;
        // The exact comparison relies on the approach ending on the target value itself.
        if (fadeAlpha == 255.0f) {
            car->StopAllTweens(false);
            SetFinished(true);
        }
        ApproachValueLinear(speed, 260.0f, 80.0f, dt);
    }
    // The entry path is a tween queue on the car, so the entry is over once no tween is current.
    const bool entryOver = !car->GetCurrentTween();
    if (carState && ((finishMode != 0.0f && fadeAlpha == 255.0f) || (entryOver && !keepDriving && finishMode == 0.0f)))
        carState->IterateState(2, true);
    if (GetGuiHost().CheatMode() && GetLocationHost().KeyHeld(kShiftKey)) {
        if (Engine* engine = GetCoreEngine()) engine->Timer_SetDelta(1.0f);
        // Affects what follows in this frame; the needle, the ghost countdown and the speed have
        // already used the real step.
        dt = 1.0f;
    }
    for (CWorldObject* object : {road, road2})
        if (object) object->SetScaleV({roadScale, roadScale});
    // The counter falls from 2 at a quarter of the speed, and each time it runs out the two road
    // objects swap. At speed 60 that is 15 a second, a swap about every 0.13 seconds; faster
    // driving flickers faster.
    if (!ApproachValueLinear(stripeCounter, 0.0f, speed * 0.25f, dt)) {
        for (CWorldObject* object : {road, road2})
            if (object) object->SetVisible(!object->IsVisible());
        stripeCounter = 2.0f;
    }
    TrySpawnGhost();
    if (!road || !road2) return;
    for (size_t i = 0; i < cornerOffsets.size(); ++i) MoveTowards(cornerOffsets[i], cornerTargets[i], cornerSpeed, &dt);
    // The road's way is longer by roadScale, as ChangeLane sets it, and so is its speed: position
    // and corners arrive together.
    MoveTowards(roadPosition, roadHome, roadScale * cornerSpeed, &dt);
    road->SetPosition(roadPosition.x, roadPosition.y);
    road2->SetPosition(roadPosition.x, roadPosition.y);
    UpdateRecyclingRow(dt, nearLeft, 3);
    UpdateRecyclingRow(dt, nearRight, 3);
    UpdateRoadsideRow(dt, roadsideLeft);
    UpdateRoadsideRow(dt, roadsideRight);
    UpdateRecyclingRow(dt, farLeft, 60);
    UpdateRecyclingRow(dt, farRight, 60);
    UpdateGhostRow(dt, ghostLeftRow);
    UpdateGhostRow(dt, ghostRightRow);
    firstFrame = false;
    road->cornerOffsets = cornerOffsets;
    road2->cornerOffsets = cornerOffsets;
}

// Direction is 1 for right and -1 for left. As lane starts at 0 and a step past the outer lane
// returns at once, it stays within -1 to 1; from the far left to the far right takes two presses.
void Car3D::ChangeLane(int direction) {
    if (lane == direction) return;
    if (tilt) {
        // A quick second change must not queue behind the first tilt.
        tilt->StopAllTweens(false);
        const int ms = static_cast<int>(std::clamp(static_cast<double>(tiltTime), 0.0, kLargestNumber));
        intrusive_ptr<TweenQueue> queue(new TweenQueue);
        // Tilts out and back with tiltTime for each half, so 200 gives a movement of 400 ms.
        queue->RotateTo(tiltAngle * static_cast<float>(direction), ms, 1, false, 0, kDrivingEaseInOutSin);
        queue->RotateTo(0.0f, ms, 1, false, 0, kDrivingEaseInOutSin);
        tilt->AddTweenRef(queue);
        if (direction > 0) DrivingPlaySound(soundRight, "srSoundRight.c_str()");
        else DrivingPlaySound(soundLeft, "srSoundLeft.c_str()");
    }
    lane += direction;
    // For a lane width of 100, a road scale of 1 and a change to the right, corners 0 and 1 get
    // +100, corners 2 and 3 get -100 and the home -100. The shifts cancel out for the first pair
    // and add up to -200 for the second.
    const float w = laneWidth * static_cast<float>(direction);
    cornerTargets[0].x += w;
    cornerTargets[1].x += w;
    cornerTargets[2].x -= w;
    cornerTargets[3].x -= w;
    roadHome.x -= w * roadScale;
    // The flag lets the near rows change size along with the shift; the other rows are only moved.
    auto shift = [this, direction](Row& row, bool changeSize) {
        if (direction > 0) ShiftRowRight(row, changeSize);
        else ShiftRowLeft(row, changeSize);
    };
    shift(nearLeft, true);
    shift(nearRight, true);
    for (Row* row : {&roadsideLeft, &roadsideRight, &farLeft, &farRight, &ghostLeftRow, &ghostRightRow})
        shift(*row, false);
}

void Car3D::OnRightButton() { ChangeLane(1); }
void Car3D::OnLeftButton() { ChangeLane(-1); }

void Car3D::TrySpawnGhost() {
    // The timer holds back the first ghost for two seconds after a reset. It is not restarted
    // here, so later ones depend on the carrier and state tests below.
    if (ghostTimer > 0.0f || ghostsDisabled || !leftGhost || !rightGhost) return;
    if (leftGhost->carrier || rightGhost->carrier || ghostState.active) return;
    if (!leftGhost->object || !rightGhost->object) return;
    if (leftGhost->object->GetStateIndex() != 0 || rightGhost->object->GetStateIndex() != 0) return;
    // A ghost needs the three lane values it pushes its carrier by.
    if (laneValues.size() < 3) return;
    const bool left = (RandomIntRange(0, 1) & 1) != 0;
    Row& row = left ? roadsideLeft : roadsideRight;
    RoadItem* ghost = left ? leftGhost : rightGhost;
    RoadItem* carrier = nullptr;
    // Takes the first item in the row that has not been shifted, is fully opaque and has a scale
    // inside ghostWindow, both ends included.
    for (RoadItem& item : row)
        if (item.leftShifts.empty() && item.rightShifts.empty() && item.scale.x >= ghostWindow.x &&
            item.scale.x <= ghostWindow.y && item.object && item.object->GetAlpha() == 255) {
            carrier = &item;
            break;
        }
    // Nothing has been changed yet, so the next update simply tries again, with a newly drawn
    // side.
    if (!carrier) return;
    // The two sides read the lane values in opposite order: in lane -1 the left side takes value 0
    // and the right side value 2, while in lane 0 both take value 1.
    const int index = left ? lane + 1 : 1 - lane;
    const float value = laneValues[static_cast<size_t>(std::clamp(index, 0, 2))];
    // One below the ghost's 100, so that the ghost is layered apart from its carrier.
    carrier->object->SetZOrder(99);
    ghost->carrier = carrier;
    ghost->object->SetZOrder(100);
    ghost->object->SetAlpha(255);
    DrivingNextState(ghost->object);
    carrier->laneTag = lane;
    // Filled by position, so the values must stay in the order of the struct's fields.
    ghostState = GhostState{true, ghostTime, left, value, ghost, carrier};
    if (const TStateHidingObjDesc* state = carrier->object->GetCurrentState())
        for (const CParams& param : state->additional_params)
            if (param.parameter == "sound_go" && !param.value.empty()) {
                DrivingPlaySound(param.value, "pParam->m_srValue.c_str()");
                // Only the first "sound_go" with a value is played.
                break;
            }
}

// Hides the item that was hit, uses up the last life in the list and moves carState on. UpdateGame
// decides later whether the drive is lost.
void Car3D::HitObstacle(RoadItem& item) {
    // A state above 0 means that a crash is still running, so a second item touched meanwhile
    // costs no further life.
    if (crashesDisabled || !carState || carState->GetStateIndex() > 0) return;
    DrivingPlaySound(soundCrash, "srSoundCrash.c_str()");
    if (item.object) item.object->SetAlpha(0);
    if (!lives.empty()) {
        DrivingNextState(lives.back());
        lives.pop_back();
    }
    DrivingNextState(carState);
}

// Only a ghost whose movie is playing is touched: the movie is ended first, then the object goes
// back to state 0. A ghost at rest keeps its state.
void Car3D::OnDifficultyChanged() {
    for (RoadItem* ghost : {leftGhost, rightGhost}) {
        if (!ghost || !ghost->object || !DrivingPlaysMovie(ghost->object)) continue;
        ghost->object->EndMovie(false);
        ghost->object->IterateState(0, false);
    }
}

void Car3D::RenderInterface() {
    // Drawn first, so that the black overlay covers the whole interface.
    CFindObject::RenderInterface();
    if (!overlay || finishMode == 0.0f) return;
    // The alpha goes into the top byte over black: a fade of 127.5 is cut to 127 and gives
    // 0x7F000000.
    const uint32_t alpha = static_cast<uint32_t>(std::clamp(fadeAlpha, 0.0f, 255.0f));
    const uint32_t black = alpha << 24;
    RenderSprite(overlay, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, &black);
}
