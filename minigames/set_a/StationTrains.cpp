/*
 * Runs trains along a graph of points whose switches the player turns by pressing them. InitGame
 * builds points and trains from the "Point" and "Train" groups; UpdateGame then steps the trains,
 * which wait, run from point to point and enter their station, after which StepTrains erases them.
 * A train object's base position is its current target: Depart and ArriveAt write it, Run moves
 * towards it, and Step compares against it to see that the entry has ended. The hasTurn flag
 * decides which train may enter, and blockedThisFrame carries a stop from StepTrains to
 * SetNextEdge. An empty train list counts as solved.
 */
#include "minigames/set_a/StationTrains.h"

#include <algorithm>
#include <cstdlib>

#include "core/Motion.h"
#include "core/MediaServices.h"
#include "data/ParamLookup.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/ParticleManager.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// 180 / pi.
constexpr float kStationDegreesPerRadian = 57.295776f;
constexpr int kStationEntryEasing = 1;  // ease_linear
constexpr int kStationLegEasing = 1;
// Keeps the summed delays of the skip below the largest 32-bit int, 2147483647, before the cast.
constexpr long long kStationLongestDelayMs = 1000LL * 1000 * 1000;

// An index past the list gives the default wait, so the data may list fewer waits than there are
// trains.
float StationSeconds(const std::vector<std::string>& list, size_t index) {
    return index < list.size() ? SetMiniGame::NumberOf(list[index]) : CTrainsMove_3::kDefaultWaitSeconds;
}

}  // namespace

// ---- a point ----

const std::pair<int, int>* RailPoint::SetEdge() const {
    // Null for a negative index or one past the edges; Run takes that as a switch set against the
    // train.
    return setEdge >= 0 && static_cast<size_t>(setEdge) < edges.size() ? &edges[static_cast<size_t>(setEdge)]
                                                                          : nullptr;
}

// ---- a train ----

void RailTrain::Depart() {
    // The data's vec_val3.x stands in for the point the train came from. The first point's set
    // edge must contain that id, or a switch there stops the train.
    game->PlaySound(game->soundParams.value4);
    previousPoint = static_cast<int>(game->addParams.vec_val3.x);
    const RailPoint* point = game->PointById(currentPoint);
    *object->GetBasePosition() = point ? point->position : *object->GetPosition();
    object->SetVisible(true);
    state = kRunning;
}

// Follows the set edge from the side the train came from: coming from point 1 to point 2 with edge
// {1, 3} set, it heads for 3 and previousPoint becomes 2. An edge without the previous point
// leaves the target unchanged.
void RailTrain::ArriveAt(RailPoint& reached) {
    if (const std::pair<int, int>* edge = reached.SetEdge()) {
        if (previousPoint == edge->first) currentPoint = edge->second;
        else if (previousPoint == edge->second) currentPoint = edge->first;
    }
    // Must come after the edge test, which still needs the point before this one.
    previousPoint = reached.id;
    // The station lets the train in only while it holds the turn. The turn stays with it until it
    // is erased, so a waiting train is not given it halfway through the entry.
    if (reached.stationObject && reached.stationName == destination && hasTurn) {
        game->PlaySound(game->soundParams.value2);
        const engVector station = *reached.stationObject->GetPosition();
        *object->GetBasePosition() = station;
        const std::string& entry = game->addParams.value4;
        StartMoveToTween(object, station.x, station.y,
                         entry.empty() ? CTrainsMove_3::kDefaultEntryMs : static_cast<int>(SetMiniGame::NumberOf(entry)),
                         1, false, 0, kStationEntryEasing);
        // Undoes the step to the next point made above, so that Step finds this station's point
        // when the entry ends.
        currentPoint = reached.id;
        state = kEntering;
        return;
    }
    // A point id that names no point leaves the train where it stands (a data error).
    const RailPoint* next = game->PointById(currentPoint);
    *object->GetBasePosition() = next ? next->position : *object->GetPosition();
}

RailTrain::StepResult RailTrain::Run(float dt) {
    RailPoint* point = game->PointById(currentPoint);
    if (!point) return StepResult::Running;
    const engVector at = *object->GetPosition();
    const engVector target = *object->GetBasePosition();
    const std::string& speedText = game->addParams.value;
    // The data's speed is that of 60 frames a second; MoveTowards scales by the frame time.
    const float speed =
        (speedText.empty() ? CTrainsMove_3::kDefaultSpeed : SetMiniGame::NumberOf(speedText)) / CTrainsMove_3::kSpeedFrames;
    // Both start from the present place: moved is this frame's step, ahead a longer probe along
    // the same line that finds the switch before the train reaches it.
    engVector moved = at, ahead = at;
    const bool moving = MoveTowards(moved, target, speed, &dt);
    MoveTowards(ahead, target, speed * CTrainsMove_3::kLookAhead, &dt);
    if (point->switchObject) {
        const std::pair<int, int>* edge = point->SetEdge();
        // The switch is against the train when its set edge does not touch the point the train
        // came from: with edge {1, 3} set, a train from 4 is stopped.
        const bool against = !edge || (previousPoint != edge->first && previousPoint != edge->second);
        // Returns before SetPosition, so a blocked train stays where it is and can go on once the
        // switch is turned.
        if (against && TestObjectsOverlap(object, point->switchObject, ahead, *point->switchObject->GetPosition()))
            return StepResult::Blocked;
    }
    object->SetPosition(moved.x, moved.y);
    if (!moving) ArriveAt(*point);
    return StepResult::Running;
}

RailTrain::StepResult RailTrain::Step(float dt) {
    if (!object) return StepResult::Finished;
    // The emitter takes degrees with the opposite sign: a train laid at 90 degrees (1.5708 rad)
    // sends its particles at -90.
    if (TStateRuntime* runtime = object->GetCurrentStateRuntime(); runtime && runtime->emitter != -1)
        GetParticleManager().SetEmitterDirection(runtime->emitter, -rotation * kStationDegreesPerRadian);
    switch (state) {
        case kWaiting:
            timer += dt;
            if (timer >= waitingTime) Depart();
            return StepResult::Running;
        case kRunning: return Run(dt);
        case kEntering: {
            // An exact comparison, which holds once the entry tween has put the train on the
            // station's own coordinates.
            if (*object->GetPosition() != *object->GetBasePosition()) return StepResult::Running;
            object->SetState(2, false);
            if (RailPoint* point = game->PointById(currentPoint); point && point->stationObject)
                point->stationObject->SetState(1, false);
            return StepResult::Finished;
        }
        default: return StepResult::Running;
    }
}

// ---- the game ----

CTrainsMove_3::CTrainsMove_3() = default;

CTrainsMove_3::~CTrainsMove_3() = default;

bool CTrainsMove_3::IsComplete() { return IsSolvedAndCompleteAlt(*this, solved); }
std::optional<std::string> CTrainsMove_3::SaveState() { return SaveEmptyIntState(); }
bool CTrainsMove_3::LoadState(const std::string& text) { return LoadEmptyIntState(text); }

void CTrainsMove_3::Clear() {
    trains.clear();
    points.clear();
    underCursor = nullptr;
}

void CTrainsMove_3::InitGameAgain() {
    Clear();
    InitGame();
}

void CTrainsMove_3::InitGame() {
    // No input gate: the set-up only starts the once-per-solve move of the final object afresh.
    BeginSetUp();
    Clear();
    // Skip reads this copy again after the set-up, for the legs of its runs.
    groups = behavior.params;
    phase = kPlaying;
    // With no data there are no trains either, so the first update goes to Solve.
    if (groups.empty()) {
        phase = kNothingToPlay;
        return;
    }
    addParams = soundParams = TParam{};
    FindParamGroup(groups, "AddParams", addParams);
    FindParamGroup(groups, "Sounds", soundParams);
    KeepLoseDialog(restartDialog, addParams.value3, OnRestartMessage);
    // Points and trains may come in any order in the data, since trains look their points up by id
    // while running.
    for (const TParam& group : groups) {
        if (group.name == "Point") AddPoint(group);
        else if (group.name == "Train") AddTrains(group);
    }
    GiveTurnWhenNoneHasIt();
}

void CTrainsMove_3::AddPoint(const TParam& group) {
    auto point = std::make_unique<RailPoint>();
    point->id = std::atoi(group.value2.c_str());
    point->setEdge = std::atoi(group.value3.c_str());
    point->position = group.vec_val1;
    point->stationName = group.value5;
    // Takes the ids in pairs: "1", "3", "1", "4" give the edges {1, 3} and {1, 4}. An odd id at
    // the end is dropped.
    for (size_t i = 0; i + 1 < group.actions.size(); i += 2)
        point->edges.emplace_back(std::atoi(group.actions[i].c_str()), std::atoi(group.actions[i + 1].c_str()));
    point->switchObject = FindObject(group.value4);
    if (point->switchObject) {
        // Switch states run one ahead of the edges: edge 0 shows state 1, and -1, no edge set,
        // shows state 0.
        point->switchObject->SetState(point->setEdge + 1, false);
        point->switchObject->SetPosition(group.vec_val1.x, group.vec_val1.y);
    }
    point->stationObject = FindObject(group.value6);
    if (point->stationObject) point->stationObject->SetState(1, false);
    points.push_back(std::move(point));
}

// Makes one train for each object of the group's name. They share start, destination and angle and
// differ in their wait, the k-th object taking the k-th entry of "actions".
void CTrainsMove_3::AddTrains(const TParam& group) {
    std::vector<CWorldObject*> objects;
    GetWorldObjectRegistry().CollectObjectsNamed(group.value, this, objects);
    for (size_t k = 0; k < objects.size(); ++k) {
        auto train = std::make_unique<RailTrain>();
        train->object = objects[k];
        train->destination = group.value3;
        train->currentPoint = std::atoi(group.value2.c_str());
        train->waitingTime = StationSeconds(group.actions, k);
        train->rotation = NumberOf(group.value5) / kStationDegreesPerRadian;
        train->game = this;
        CWorldObject* object = train->object;
        // A restart or skip can come in the middle of an entry; a tween left running would pull
        // the train off its start.
        object->StopAllTweens(false);
        object->SetRotation(train->rotation);
        object->SetPosition(group.vec_val1.x, group.vec_val1.y);
        *object->GetBasePosition() = group.vec_val1;
        object->SetVisible(true);
        object->SetState(1, false);
        trains.push_back(std::move(train));
    }
}

// With no train holding the turn the first one takes it, a lone train too, so that some train can
// always enter its station.
void CTrainsMove_3::GiveTurnWhenNoneHasIt() {
    for (const auto& train : trains)
        if (train->hasTurn) return;
    if (!trains.empty()) trains.front()->hasTurn = true;
}

RailPoint* CTrainsMove_3::PointById(int id) {
    for (const auto& point : points)
        if (point->id == id) return point.get();
    return nullptr;
}

void CTrainsMove_3::PlaySound(const std::string& name) {
    if (name.empty()) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, "m_SoundParam.m_Value.c_str()");
}

// Trains move in list order. A blocked one ends the loop, so those behind it in the list stand
// still this frame while those before it have already moved.
void CTrainsMove_3::StepTrains(float dt) {
    bool removed = false;
    for (size_t i = 0; i < trains.size();) {
        const RailTrain::StepResult result = trains[i]->Step(dt);
        if (result == RailTrain::StepResult::Blocked) {
            blockedThisFrame = true;
            break;
        }
        if (result == RailTrain::StepResult::Finished) {
            // The next train slides into index i, so i must not advance here.
            trains.erase(trains.begin() + static_cast<long>(i));
            removed = true;
            continue;
        }
        ++i;
    }
    // Hands the turn to the train now at the front; without this the others could not enter until
    // GiveTurnWhenNoneHasIt found no holder.
    if (removed && !trains.empty()) trains.front()->hasTurn = true;
    GiveTurnWhenNoneHasIt();
}

// Turns each point that uses the pressed object, not just the first. True when at least one was
// turned.
bool CTrainsMove_3::SetNextEdge(CWorldObject* switchObject) {
    bool turned = false;
    for (const auto& point : points) {
        if (!switchObject || point->switchObject != switchObject) continue;
        bool standing = false;
        for (const auto& train : trains)
            standing = standing || CWorldObject::TestObjectOverObject(train->object, switchObject, 0.0f, 0.0f);
        // A switch under a train is held, or the track would change beneath it. A block in this
        // frame lifts that, since the stopped train may itself overlap the switch that has to be
        // turned.
        if (standing && !blockedThisFrame) continue;
        // Goes round the edges: with three of them 0, 1, 2, 0. From -1 the unsigned sum wraps to
        // 0, so the first press sets edge 0.
        point->setEdge = static_cast<size_t>(point->setEdge) + 1 < point->edges.size() ? point->setEdge + 1 : 0;
        switchObject->IterateState(point->setEdge + 1, false);
        PlaySound(soundParams.value);
        turned = true;
    }
    return turned;
}

void CTrainsMove_3::UpdateGame(float dt) {
    // Cleared before the trains step and read by SetNextEdge after them, so a press is judged by
    // this frame's blocks.
    blockedThisFrame = false;
    const PointerFrame pointer = ReadPointer();
    underCursor = pointer.under;
    // The skip's tweens move the trains by themselves; stepping them too would set their positions
    // a second time.
    if (phase != kSkipRun) StepTrains(dt);
    if (trains.empty()) Solve();
    if (phase == kSkipRun) {
        bool tweening = false;
        for (const auto& train : trains) tweening = tweening || train->object->GetCurrentTween();
        if (!tweening) Solve();
    }
    if (phase == kPlaying && pointer.pressed && pointer.under) SetNextEdge(pointer.under);
}

// Starts from a fresh layout and queues all the legs of a run at once, each delayed by the sum of
// those before it: legs of 1000, 500 and 800 ms start at 0, 1000 and 1500. UpdateGame solves the
// game once no train has a tween.
bool CTrainsMove_3::Skip() {
    InitGame();
    for (const TParam& group : groups) {
        // Needs one duration for each point of the run; a group where the counts differ, or with
        // no durations, stays at its start.
        if (group.name != "Train" || group.actions2.empty() || group.actions2.size() != group.points.size()) continue;
        CWorldObject* object = GetWorldObjectRegistry().FindObjectInGame(group.value, this);
        long long delay = 0;
        for (size_t i = 0; i < group.points.size(); ++i) {
            const int duration = static_cast<int>(NumberOf(group.actions2[i]));
            StartMoveToTween(object, group.points[i].x, group.points[i].y, duration, 1, false,
                             static_cast<int>(std::min<long long>(delay, kStationLongestDelayMs)), kStationLegEasing);
            // A negative duration adds nothing, so a later leg is never scheduled before an
            // earlier one.
            delay += std::max(duration, 0);
        }
    }
    phase = kSkipRun;
    return false;
}

// The second number must be the address of a live CTrainsMove_3, as it is cast back without a
// check.
void CTrainsMove_3::OnRestartMessage(uintptr_t, uintptr_t game) {
    reinterpret_cast<CTrainsMove_3*>(game)->InitGameAgain();
}
