/*
 * Flies a craft along one row of clouds at a time while ghosts roam the board. A fresh press on a
 * row's start object launches it; UpdateGame then moves it towards the last column, and
 * CheckFlight turns the clouds it meets, slows it over companions and handles a ghost's touch. The
 * start, indicator and cloud lists share the row number as index, and flightRow holds the one in
 * flight. Ghosts are steered from Update, whether or not a flight is on. In InitGame the sky has
 * to be built before companions and ghosts are placed, because both read its layout.
 */
#include "minigames/set_d/QuadRocopter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/ParamLookup.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kQuadLeftButton = 1;
// Turns are in radians. The look-ahead and heading values multiply a ghost's direction, whose
// length is about 1.41, so looking 24 ahead reaches about 34 units.
constexpr float kQuadTurn = 0.1f, kQuadFullTurn = 6.28f, kQuadLookAhead = 24.0f, kQuadHeading = 3.0f;
constexpr float kQuadCentreReach = 180.0f, kQuadRightAngle = 1.57f;

// A fresh number of the engine's generator, 0 to 32767.
int QuadRandom() { return RandomIntRange(0, 32767); }

int QuadWholeOf(const std::string& text) { return static_cast<int>(SetMiniGame::NumberOf(text)); }

// The places are passed apart from the objects because CheckFlight tests the flyer at a shifted
// place, not at its own.
bool QuadOverlap(CWorldObject* a, const engVector& atA, CWorldObject* b, const engVector& atB) {
    return TestSpritesPixelOverlap(SetMiniGame::StateSprite(a), atA.x, atA.y, SetMiniGame::StateSprite(b), atB.x,
                                   atB.y, 0, 0.2f, 0);
}

// Accepts null because the start and indicator lists keep an empty entry for a name that was not
// found.
void QuadSetState(CWorldObject* object, int state) {
    if (object) object->SetState(state, false);
}

}  // namespace

QuadRocopter::~QuadRocopter() { StopFlightSound(); }

// Can be called with no sound playing. The handle is dropped even when there is no sound service
// to stop it.
void QuadRocopter::StopFlightSound() {
    ISoundService* sounds = GetMediaServices().sound;
    if (flightSound && sounds) sounds->Stop(flightSound.get());
    flightSound = nullptr;
}

std::vector<CWorldObject*> QuadRocopter::Collect(const std::string& name) {
    std::vector<CWorldObject*> out;
    if (!name.empty()) GetWorldObjectRegistry().CollectObjectsByDescriptionName(name, out, this);
    return out;
}

// Gives the cell's origin, not its middle: with origin (100, 50) and cells of 40 by 30, column 2
// of row 1 is at (180, 80). Callers add half a cell where they need the middle.
engVector QuadRocopter::CellPosition(int column, int row) const {
    return {origin.x + static_cast<float>(column) * cellSize.x, origin.y + static_cast<float>(row) * cellSize.y};
}

int QuadRocopter::FindStartIndex(CWorldObject* object) const {
    // Only a start in state 0 can launch, which rules out rows already flown. The null test also
    // keeps an empty point from matching an empty entry in the list.
    if (!object || object->GetStateIndex() != 0) return -1;
    for (size_t i = 0; i < starts.size(); ++i)
        if (starts[i] == object) return static_cast<int>(i);
    return -1;
}

// Puts back only the row in flight, leaving the other rows' progress. Each list is checked for
// length by itself, since the data may give them different sizes.
void QuadRocopter::ResetRow() {
    flyerState = kWaiting;
    if (flightRow < 0) return;
    const size_t row = static_cast<size_t>(flightRow);
    if (row < starts.size()) QuadSetState(starts[row], 0);
    if (row < indicators.size()) QuadSetState(indicators[row], 0);
    if (row < rows.size())
        for (TSkyCell& cell : rows[row]) QuadSetState(cell.cloud, 0);
}

void QuadRocopter::InitGame() {
    // The set-up waits for the start snapshot, which the first step takes.
    if (startSnapshot.empty()) return;
    BeginSetUp();
    PuzzleBase::ResolveObjects();
    const std::vector<TParam>& groups = behavior.params;
    TParam field;
    FindParamGroup(groups, "field", field);
    soundsParam = TParam{};
    FindParamGroup(groups, "Sounds", soundsParam);
    restartAll = std::atoi(field.value4.c_str()) != 0;
    starts.clear();
    indicators.clear();
    // The rows, the flyer and the end object are the game's world objects of those names, listed
    // among the puzzle objects or not.
    for (const std::string& name : field.actions2) starts.push_back(FindWorldObjectByName(name));
    for (const std::string& name : field.actions3) indicators.push_back(FindWorldObjectByName(name));
    // An indicator at 0 means the row was not completed, so its start returns to 0 and can be
    // launched again.
    for (size_t i = 0; i < indicators.size() && i < starts.size(); ++i)
        if (indicators[i] && indicators[i]->GetStateIndex() == 0) QuadSetState(starts[i], 0);
    // Reads the indicators, so it has to come after they are collected and reset.
    BuildSky(field);
    TParam cloudGroup;
    FindParamGroup(groups, "cloud_object", cloudGroup);
    slowFactor = NumberOf(cloudGroup.value3);
    PlaceCompanions(cloudGroup);
    TParam flyerGroup, ghostGroup, endGroup, crazyGroup;
    FindParamGroup(groups, "flyer", flyerGroup);
    flyer = FindWorldObjectByName(flyerGroup.value);
    flyerSpeed = NumberOf(flyerGroup.value2);
    if (flyer) flyer->SetAlpha(0);
    FindParamGroup(groups, "ghost", ghostGroup);
    BuildGhosts(ghostGroup.value);
    ghostSpeed = NumberOf(ghostGroup.value2);
    FindParamGroup(groups, "end_control", endGroup);
    endObject = FindWorldObjectByName(endGroup.value);
    endState = QuadWholeOf(endGroup.value2);
    FindParamGroup(groups, "crazy_control", crazyGroup);
    crazyDivisor = QuadWholeOf(crazyGroup.value);
}

void QuadRocopter::BuildSky(const TParam& field) {
    rows.clear();
    // The limits keep a negative or huge number in the data from driving the loops below.
    columns = std::clamp(QuadWholeOf(field.value2), 0, 10000);
    rowCount = std::clamp(QuadWholeOf(field.value3), 0, 10000);
    origin = {CoordinateOf(field.vec_val1.x), CoordinateOf(field.vec_val1.y)};
    cellSize = {CoordinateOf(field.vec_val2.x), CoordinateOf(field.vec_val2.y)};
    for (int i = 0; i < rowCount; ++i) {
        std::vector<TSkyCell> row;
        const std::vector<CWorldObject*> clouds = Collect(TextAt(field.actions, i));
        const size_t row_i = static_cast<size_t>(i);
        // A completed row shows its clouds already turned; the indicator alone tells, so the
        // clouds' own states need not be kept.
        const bool flown = row_i < indicators.size() && indicators[row_i] && indicators[row_i]->GetStateIndex() != 0;
        for (int j = 0; j < columns && static_cast<size_t>(j) < clouds.size(); ++j) {
            CWorldObject* cloud = clouds[static_cast<size_t>(j)];
            const engVector at = CellPosition(j, i);
            cloud->SetPosition(at.x, at.y);
            cloud->SetState(flown ? 1 : 0, false);
            row.push_back({cloud, nullptr});
        }
        rows.push_back(std::move(row));
    }
}

// Spreads the slowing objects over the rows by chance, at most one per row in a pass. Passes
// repeat until none are left or too many in succession place nothing.
void QuadRocopter::PlaceCompanions(const TParam& cloudGroup) {
    std::vector<CWorldObject*> left = Collect(cloudGroup.value);
    const int highest = std::max(QuadWholeOf(cloudGroup.value2), 0);
    // With more slowing objects than the rows can take, the rest stay where they are once passes
    // stop placing any.
    for (int fruitless = 0; !left.empty() && fruitless < kFruitlessPasses;) {
        bool placed = false;
        for (std::vector<TSkyCell>& row : rows) {
            if (left.empty()) break;
            if (QuadRandom() % 2 != 0) continue;
            // The first and last cells stay free, and the neighbour test below needs a cell on
            // both sides. Writing c + 1 < size avoids the unsigned wrap that size - 1 would give
            // on an empty row.
            for (size_t c = 1; c + 1 < row.size(); ++c) {
                if (row[c].companion || row[c - 1].companion || row[c + 1].companion) continue;
                if ((QuadRandom() & 2) == 0) continue;
                CWorldObject* object = left.front();
                row[c].companion = object;
                // Picks 0 to `highest`: a highest of 3 gives 0, 1, 2 or 3. As `highest` is at
                // least 0, the divisor is not zero.
                const int k = QuadRandom() % (highest + 1);
                if (k != 0) object->IterateState(k, false);
                const engVector at = *row[c].cloud->GetPosition();
                object->SetPosition(at.x, at.y);
                left.erase(left.begin());
                placed = true;
                break;
            }
        }
        fruitless = placed ? 0 : fruitless + 1;
    }
}

void QuadRocopter::BuildGhosts(const std::string& name) {
    ghosts.clear();
    // Ghosts start at least one cell inside the border. With origin 0, ten columns and cells 40
    // wide, x runs from 40 up to 319.
    const float minX = origin.x + cellSize.x, maxX = origin.x + static_cast<float>(columns - 2) * cellSize.x;
    const float minY = origin.y + cellSize.y, maxY = origin.y + static_cast<float>(rowCount - 2) * cellSize.y;
    // Clamped before the cast, because converting a float beyond int's range is undefined.
    const int spanX = static_cast<int>(std::clamp(maxX - minX, -1.0e7f, 1.0e7f));
    const int spanY = static_cast<int>(std::clamp(maxY - minY, -1.0e7f, 1.0e7f));
    for (CWorldObject* object : Collect(name)) {
        TGhost ghost;
        ghost.object = object;
        ghost.direction = {1, 1};
        // Gives a random heading from 0 to 6.27 radians, nearly a full turn.
        ghost.direction.Rotate(static_cast<float>(QuadRandom() % 628) / 100.0f);
        // A span below 1 starts the ghost at its minimum.
        const float x = minX + static_cast<float>(spanX >= 1 ? QuadRandom() % spanX : 0);
        const float y = minY + static_cast<float>(spanY >= 1 ? QuadRandom() % spanY : 0);
        object->SetPosition(x, y);
        ghosts.push_back(ghost);
    }
}

// Turns the ghost away from the border, sometimes bends its course, then moves it one step. The
// bend comes after the heading is fixed, so it shows from the next call on.
void QuadRocopter::SteerGhost(TGhost& ghost, float dt) {
    const float minX = origin.x + cellSize.x, minY = origin.y;
    const float maxX = origin.x + static_cast<float>(columns - 1) * cellSize.x;
    const float maxY = origin.y + static_cast<float>(rowCount - 1) * cellSize.y;
    const engVector at = *ghost.object->GetPosition();
    auto outside = [&](const engVector& d) {
        const engVector p = at + d * kQuadLookAhead;
        return p.x < minX || p.y < minY || p.x > maxX || p.y > maxY;
    };
    // If the point ahead lies outside, the direction turns by 0.1 until one fits, through a full
    // turn one way and then the other. When none fits, the ghost heads on along the direction it
    // is left with.
    bool found = !outside(ghost.direction);
    for (float turned = 0; !found && turned < kQuadFullTurn; turned += kQuadTurn) {
        ghost.direction.Rotate(kQuadTurn);
        found = !outside(ghost.direction);
    }
    for (float turned = 0; !found && turned < kQuadFullTurn; turned += kQuadTurn) {
        ghost.direction.Rotate(-kQuadTurn);
        found = !outside(ghost.direction);
    }
    const engVector heading = at + ghost.direction * (found ? kQuadHeading : kQuadLookAhead);
    if (ghost.crazy) {
        ghost.crazyTime -= dt;
        if (ghost.crazyTime < 0) ghost.crazy = false;
    }
    // The halves are whole-number divisions: nine columns put the centre at column 4.
    const engVector centre = origin + engVector{static_cast<float>(columns / 2) * cellSize.x,
                                                static_cast<float>(rowCount / 2) * cellSize.y};
    if ((centre - heading).Length() > kQuadCentreReach) {
        const engVector toCentre = centre - heading;
        const float a = toCentre.Angle(&ghost.direction);
        // The bend is 0 to 0.09 radians, small enough to look like drifting. Its sign depends on
        // the angle to the centre and is reversed while the ghost is crazy.
        const float r = static_cast<float>(QuadRandom() % 10) / 100.0f;
        // A crazy divisor of 0 never turns a ghost crazy.
        if (!ghost.crazy && crazyDivisor != 0 && QuadRandom() % crazyDivisor == 2) {
            ghost.crazy = true;
            ghost.crazyTime = 1.0f;
        }
        if (a > kQuadRightAngle) ghost.direction.Rotate(ghost.crazy ? -r : r);
        else if (a < kQuadRightAngle) ghost.direction.Rotate(ghost.crazy ? r : -r);
    }
    engVector next = at;
    MoveTowards(next, heading, ghostSpeed);
    ghost.object->SetPosition(next.x, next.y);
}

void QuadRocopter::Update(float dt) {
    PuzzleBase::Update(dt);
    ApproachValueFrame(ghostFade, 255.0f, kFadeSpeed);
    // All ghosts share one fade value, turned from 0 to 255 into a factor of 0 to 1.
    for (TGhost& ghost : ghosts) {
        SteerGhost(ghost, dt);
        ghost.object->alphaFactor = ghostFade / 255.0f;
    }
}

// Ghosts vanish at once here and fade in again through Update, which raises ghostFade step by
// step.
void QuadRocopter::OnDifficultyChanged() {
    PuzzleBase::Reset();
    for (TGhost& ghost : ghosts) ghost.object->alphaFactor = 0;
    ghostFade = 0;
}

// Returns every row to unflown. Companions and ghosts keep their places, as only InitGame deals
// those out.
void QuadRocopter::InitGameAgain() {
    flyerState = kWaiting;
    for (CWorldObject* start : starts) QuadSetState(start, 0);
    for (CWorldObject* indicator : indicators) QuadSetState(indicator, 0);
    for (std::vector<TSkyCell>& row : rows)
        for (TSkyCell& cell : row) QuadSetState(cell.cloud, 0);
    if (endObject) endObject->SetState(endState, false);
    StopFlightSound();
}

// Sets all rows to the look of completed ones, with the clouds turned as CheckFlight turns them,
// and shows the end object's last state.
void QuadRocopter::OnSkip() {
    for (CWorldObject* indicator : indicators) QuadSetState(indicator, 1);
    for (CWorldObject* start : starts) QuadSetState(start, 2);
    for (std::vector<TSkyCell>& row : rows)
        for (TSkyCell& cell : row) QuadSetState(cell.cloud, 1);
    if (endObject) endObject->SetState(endObject->GetStateCount() - 1, false);
}

// Returns false only when a ghost touched the flyer, after the reset has been done. The speed
// factor starts at 1 on each call, so slowing lasts only while a companion is overlapped, and it
// acts on the next move.
bool QuadRocopter::CheckFlight() {
    speedFactor = 1.0f;
    if (!flyer) return true;
    // The flyer's place is the middle of a cell and the clouds' is the cell's origin, so half a
    // cell is taken off: (120, 65) with cells of 40 by 30 is tested at (100, 50).
    const engVector at = *flyer->GetPosition() - cellSize * 0.5f;
    if (flightRow >= 0 && static_cast<size_t>(flightRow) < rows.size()) {
        bool slowed = false;
        for (TSkyCell& cell : rows[static_cast<size_t>(flightRow)]) {
            if (QuadOverlap(cell.cloud, *cell.cloud->GetPosition(), flyer, at)) cell.cloud->SetState(1, false);
            if (!slowed && cell.companion && QuadOverlap(cell.companion, *cell.companion->GetPosition(), flyer, at)) {
                speedFactor = slowFactor;
                slowed = true;
            }
        }
    }
    for (TGhost& ghost : ghosts) {
        if (!QuadOverlap(ghost.object, *ghost.object->GetPosition(), flyer, at)) continue;
        // The reset comes after the cloud loop, so clouds turned in this same call are turned back
        // too. It returns at the first ghost, since one touch ends the flight.
        if (restartAll) Reset();
        else ResetRow();
        return false;
    }
    return true;
}

void QuadRocopter::UpdateGame(float) {
    LocationHost& host = GetLocationHost();
    const bool held = host.KeyHeld(kQuadLeftButton);
    if (flyerState == kWaiting) {
        engVector mouse;
        host.PointerPosition(&mouse.x, &mouse.y);
        if (flyer) {
            flyer->SetAlpha(0);
            flyer->SetPosition(-1000, -1000);
        }
        CWorldObject* under = GetGameWorldQueries().ObjectAtPoint(mouse.x, mouse.y, this, 0);
        flightRow = -1;
        // A launch takes a fresh press.
        const bool fresh = held && !heldLast;
        heldLast = held;
        if (!fresh) return;
        const int i = FindStartIndex(under);
        if (i < 0) return;
        flyerState = kFlying;
        flightRow = i;
        flightTarget = CellPosition(columns - 1, i);
        // The launch point is kLaunchLeft to the left of the first cell's middle, at half the
        // row's height.
        const engVector start = CellPosition(0, i) + engVector{cellSize.x / 2 - kLaunchLeft, cellSize.y / 2};
        if (flyer) {
            flyer->SetAlpha(255);
            flyer->SetPosition(start.x, start.y);
        }
        // No null test is needed: FindStartIndex matched this entry with an object that exists.
        // Leaving state 0 also keeps the row from being launched again.
        starts[static_cast<size_t>(i)]->IterateState(1, false);
        ISoundService* sounds = GetMediaServices().sound;
        if (!soundsParam.value.empty() && sounds) flightSound = sounds->Play(soundsParam.value, true, "");
        return;
    }
    // Kept up to date in flight too, so a button held until landing does not count as a fresh
    // press.
    heldLast = held;
    if (!flyer) {
        flyerState = kWaiting;
        return;
    }
    engVector at = *flyer->GetPosition();
    const bool moving = MoveTowards(at, flightTarget + cellSize * 0.5f, speedFactor * flyerSpeed);
    // On arrival the row's start and indicator and the end object move on before the ghosts are
    // tested; the arrival sound plays only if no ghost is touched.
    if (!moving) {
        flyerState = kWaiting;
        const size_t row = static_cast<size_t>(flightRow);
        if (row < indicators.size() && indicators[row]) indicators[row]->IterateState(-1, false);
        if (row < starts.size() && starts[row]) starts[row]->IterateState(2, false);
        if (endObject) endObject->IterateState(-1, false);
        StopFlightSound();
        if (CheckFlight()) KeepDataSoundPlaying(soundsParam.value3, "m_Sounds.m_Value3.c_str()");
    }
    if (!CheckFlight()) {
        StopFlightSound();
        PlayDataSoundOnce(soundsParam.value2, "m_Sounds.m_Value2.c_str()");
    }
    // Stored after the check, so the overlaps were tested at the place from before this move.
    // After a reset, the next waiting step hides the flyer and moves it off the board.
    flyer->SetPosition(at.x, at.y);
}
