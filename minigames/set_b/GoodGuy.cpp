/*
 * Runs a turn-based chase over a network of named points, driven by a phase number that UpdateGame
 * dispatches on. InitGame builds the points from the data, sets the figure on his start and offers
 * the linked points; a choice then passes through moving, arriving, spreading and settling before
 * the next one is accepted. The step methods hand over by setting the phase, while the move itself
 * is given a listener for kArrived. The board lives in the state numbers of the point objects,
 * which the steps read and write directly.
 */
#include "minigames/set_b/GoodGuy.h"

#include <cmath>

#include "core/CoreLog.h"
#include "core/MediaServices.h"
#include "data/LocationRecords.h"
#include "data/ParamLookup.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"

namespace {

// How far an object may stand from its stored position and still count as there (a move ends on
// its target up to the rounding of the offset it was given).
constexpr float kGoodGuyHomeTolerance = 0.01f;

// The base position is where a flying point has to land, so this tells a landed point from one
// still in flight. The axes are tested separately: an offset of (0.005, 0.005) counts as home,
// (0.02, 0) does not.
bool GoodGuyAtHome(CWorldObject* object) {
    const engVector d = *object->GetPosition() - *object->GetBasePosition();
    return std::fabs(d.x) <= kGoodGuyHomeTolerance && std::fabs(d.y) <= kGoodGuyHomeTolerance;
}

}  // namespace

CGoodGuy::CGoodGuy() = default;

CGoodGuy::~CGoodGuy() {
    Clear();
    if (!soundParams.value3.empty())
        if (ISoundService* sounds = GetMediaServices().sound) sounds->StopName(soundParams.value3);
}

// Drops the pointers without deleting anything, since the objects belong to the puzzle. Resetting
// skipPosition also ends a running skip, and the loop sound is left playing.
void CGoodGuy::Clear() {
    points.clear();
    skipPosition = -1;
    goodGuy = nullptr;
}

// The result points into the vector, so it holds only until points is refilled or cleared. With a
// repeated name the first entry wins; an unknown name gives null.
GuyPoint* CGoodGuy::FindPoint(const std::string& name) {
    for (GuyPoint& point : points)
        if (point.object->GetName() == name) return &point;
    return nullptr;
}

int CGoodGuy::CountBadPoints() const {
    int bad = 0;
    for (const GuyPoint& point : points) bad += point.object->GetStateIndex() == kBad;
    return bad;
}

int CGoodGuy::MoveDurationMs(int shortenMs) const {
    const int full = addParams.value.empty() ? kDefaultMoveMs : static_cast<int>(NumberOf(addParams.value));
    return full - shortenMs;
}

// Gives 0 outside a skip, so callers can subtract it without a check of their own.
int CGoodGuy::SkipShortening() const {
    return SkipRunning() ? static_cast<int>(NumberOf(skipParams.value7)) : 0;
}

// Needs the good guy's place to be set first, because the offers spread from the point whose guy
// is not null.
void CGoodGuy::RefreshPoints() {
    // The old offers are withdrawn in a pass of their own. In a single pass, a point offered early
    // could be reset to clean when the loop reached it later.
    for (GuyPoint& point : points)
        if (point.object->GetStateIndex() == kOffered) point.object->SetState(kClean, false);
    for (GuyPoint& point : points) {
        if (!point.guy) continue;
        point.object->SetState(kClean, false);
        for (const std::string& link : point.links) {
            // A link that names no known point is ignored.
            GuyPoint* next = FindPoint(link);
            if (!next) continue;
            if (next->object->GetStateIndex() == kBad) next->object->IterateState(-1, false);
            else next->object->SetState(kOffered, false);
        }
    }
}

void CGoodGuy::StartLoopSound() {
    const std::string& loop = soundParams.value3;
    ISoundService* sounds = GetMediaServices().sound;
    // InitGame runs again on a skip, so a loop that is already playing is left alone instead of
    // being started a second time.
    if (loop.empty() || !sounds || sounds->IsPlayingName(loop)) return;
    sounds->Play(loop, true, "m_SoundParam.m_Value3.c_str()");
}

void CGoodGuy::PlaySound(const std::string& name, const char* label) {
    if (name.empty()) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, label);
}

void CGoodGuy::ReadPoints() {
    for (const TParam& group : behavior.params) {
        if (group.name != "Point") continue;
        CWorldObject* object = FindObject(group.value);
        if (!object) continue;
        // A tween left from an earlier round would go on shifting the object after it has been put
        // in place.
        object->StopAllTweens(false);
        // Position and base position are set together, so the point counts as at home from the
        // start.
        object->SetPosition(group.vec_val1.x, group.vec_val1.y);
        *object->GetBasePosition() = group.vec_val1;
        object->SetState(static_cast<int>(NumberOf(group.value2)), false);
        points.push_back({object, group.actions, nullptr});
    }
}

void CGoodGuy::PlaceGoodGuy() {
    goodGuy = FindObject(guyParams.value);
    // Looks the start up among the points, so ReadPoints has to run before this method.
    GuyPoint* start = FindPoint(guyParams.value2);
    if (!goodGuy || !start) {
        const TGame* game = GetDescription();
        CoreLog("Mini-game %s: %s \"%s\" of the \"GoodGuy\" group is not %s; the good guy cannot move",
                game ? game->path.c_str() : "?", goodGuy ? "the starting point" : "the good guy",
                (goodGuy ? guyParams.value2 : guyParams.value).c_str(),
                goodGuy ? "a \"Point\" group's object" : "among the puzzle objects");
        return;
    }
    goodGuy->StopAllTweens(false);
    goodGuy->SetState(1, false);
    const engVector at = *start->object->GetPosition() + guyParams.vec_val1;
    goodGuy->SetPosition(at.x, at.y);
    start->guy = goodGuy;
}

void CGoodGuy::InitGame() {
    BeginSetUp();
    phase = kChoosing;
    Clear();
    addParams = soundParams = guyParams = skipParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "GoodGuy", guyParams);
    FindParamGroup(behavior.params, "Skip", skipParams);
    StartLoopSound();
    ReadPoints();
    PlaceGoodGuy();
    RefreshPoints();
}

// The caller must have checked that the point is offered; nothing is tested here.
void CGoodGuy::MoveTo(GuyPoint& chosen, int shortenMs) {
    for (GuyPoint& point : points) point.guy = nullptr;
    chosen.guy = goodGuy;
    const engVector target = *chosen.object->GetPosition() + guyParams.vec_val1;
    const engVector from = *goodGuy->GetPosition();
    // The offset runs from the target back to the present place: a walk from (100, 50) to (300,
    // 50) passes (-200, 0).
    StartMoveTween(goodGuy, from.x - target.x, from.y - target.y, MoveDurationMs(shortenMs), 1, false, 0,
                   kMoveEasing, MakePhaseListener(*this, kArrived));
    // UpdateGame has no case for kMoving, so clicks do nothing until the phase becomes kArrived.
    phase = kMoving;
    PlaySound(soundParams.value, "m_SoundParam.m_Value.c_str()");
}

void CGoodGuy::ChooseStep(const PointerFrame& pointer) {
    CWorldObject* chosen = nullptr;
    if (SkipRunning()) {
        if (GuyPoint* named = FindPoint(TextAt(skipParams.actions, skipPosition))) chosen = named->object;
        // The entry is used up whether or not its point can be chosen, so an unknown name cannot
        // stall the route.
        --skipPosition;
    } else if (pointer.pressed && !pointer.overInterface) {
        chosen = pointer.under;
    }
    if (!chosen) return;
    GuyPoint* point = FindPoint(chosen->GetName());
    // Skip and player pass the same test: only a point in state 3 can be entered, which limits a
    // move to one link.
    if (!point || point->object->GetStateIndex() != kOffered) return;
    MoveTo(*point, SkipShortening());
}

void CGoodGuy::ArrivedStep() {
    RefreshPoints();
    phase = kSpreading;
    // Counted after RefreshPoints, so bad points cleaned by this very arrival no longer stand in
    // the way of solving.
    if (CountBadPoints() > 0) return;
    Solve();
    phase = kSolved;
}

// Points without a state runtime or a movie count as finished and do not hold the game up.
bool CGoodGuy::PointMoviesFinished() const {
    for (const GuyPoint& point : points) {
        const TStateRuntime* rt = point.object->GetCurrentStateRuntime();
        if (rt && rt->movie && !rt->movie->IsFinished()) return false;
    }
    return true;
}

void CGoodGuy::SpreadStep() {
    // Waits for the state movies, such as one of a point just cleaned, before new infections
    // change the states.
    if (!PointMoviesFinished()) return;
    const int shortenMs = SkipShortening();
    for (GuyPoint& point : points) {
        // A point infected earlier in this loop is already bad but has been put at its infecting
        // point, away from home. If A infects B and B links to C, B is passed over here and C
        // stays clean this turn.
        if (point.object->GetStateIndex() != kBad || !GoodGuyAtHome(point.object)) continue;
        for (const std::string& link : point.links) {
            GuyPoint* next = FindPoint(link);
            // Only state 1 can be infected, so the points offered to the player are spared, and a
            // neighbour taken by another bad point is passed over for the next link.
            if (!next || next->object->GetStateIndex() != kClean) continue;
            CWorldObject* infected = next->object;
            infected->SetState(kBad, false);
            // The place must be stored before the object is moved to the infecting point, or its
            // way back would be lost.
            const engVector home = *infected->GetPosition();
            *infected->GetBasePosition() = home;
            const engVector from = *point.object->GetPosition();
            infected->SetPosition(from.x, from.y);
            StartMoveTween(infected, from.x - home.x, from.y - home.y, MoveDurationMs(shortenMs), 1, false, 0,
                           kMoveEasing);
            // One infection for each bad point and turn.
            break;
        }
    }
    phase = kSettling;
    PlaySound(soundParams.value2, "m_SoundParam.m_Value2.c_str()");
}

// If nothing was infected, every point is already home and the next choice opens at once.
void CGoodGuy::SettleStep() {
    for (const GuyPoint& point : points)
        if (!GoodGuyAtHome(point.object)) return;
    phase = kChoosing;
}

void CGoodGuy::UpdateGame(float /*dt*/) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    hovered = pointer.under;
    if (!goodGuy) return;
    switch (phase) {
        case kChoosing:
            ChooseStep(pointer);
            break;
        case kArrived:
            ArrivedStep();
            break;
        case kSpreading:
            SpreadStep();
            break;
        case kSettling:
            SettleStep();
            break;
        default:
            break;
    }
}

bool CGoodGuy::Skip() {
    // The route is walked from the starting layout, so the board is rebuilt first. It has to come
    // before skipPosition is set, because InitGame resets that to -1.
    InitGame();
    phase = kChoosing;
    // A route of three entries starts at index 2 and goes on to 1 and 0; after that the position
    // is -1 and clicks count again.
    if (!skipParams.actions.empty()) skipPosition = static_cast<int>(skipParams.actions.size()) - 1;
    return false;
}
