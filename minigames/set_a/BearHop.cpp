/*
 * Runs a hopping puzzle: a ball moves cell by cell over a field where three-part bears turn a
 * quarter with each hop and monsters walk between two places. Hop checks a press on an arrow and
 * lays the curve; UpdateGame then drives each step: StepBall follows the curve and settles the
 * landing, StepState moves the phase on, and BearAnimate places the bears' parts. The phase goes
 * from waiting through a monster's walk, ended by its tween's listener, back to waiting, and a hop
 * is accepted only while waiting. A loss rebuilds the board but keeps the targets already reached.
 */
#include "minigames/set_a/BearHop.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "core/Angles.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/Tween.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kBearHopGameEventType = 1;
constexpr int kBearHopObjectPressed = 39;
constexpr int kBearHopMonsterMs = 500;
constexpr int kBearHopFlinchMs = 200;
constexpr int kBearHopInOutSin = 20;
constexpr int kBearHopLinear = 1;
constexpr float kBearHopCurveTurn = 0.75f;
constexpr float kBearHopTurnSpeed = 160.0f;  // turn value a second
constexpr float kBearHopQuarter = 0.785f;
const engVector kBearHopOutOfSight{-1000.0f, 0.0f};

// The hub carries a SetMiniGame pointer as a number, so the way back goes through that same type
// before the downcast; reading it directly as AngryBears would be wrong wherever the base does not
// start at the object's address.
AngryBears* BearHopGame(uintptr_t data) { return static_cast<AngryBears*>(reinterpret_cast<SetMiniGame*>(data)); }

void BearHopLeft(uintptr_t, uintptr_t game) { BearHopGame(game)->Hop(AngryBears::kLeft); }
void BearHopRight(uintptr_t, uintptr_t game) { BearHopGame(game)->Hop(AngryBears::kRight); }
void BearHopUp(uintptr_t, uintptr_t game) { BearHopGame(game)->Hop(AngryBears::kUp); }
void BearHopDown(uintptr_t, uintptr_t game) { BearHopGame(game)->Hop(AngryBears::kDown); }
void BearHopLoseDialogClosed(uintptr_t, uintptr_t game) { BearHopGame(game)->RestartKeepingTargets(); }

// Cuts towards zero, 2.9 to 2 and -1 to -1, after bounding the value, because converting a float
// outside int's range is undefined; NaN and infinities give 0.
int BearHopWhole(float value) {
    if (!std::isfinite(value)) return 0;
    const float bound = static_cast<float>(SetMiniGame::kLargestNumber);
    return static_cast<int>(value < -bound ? -bound : (value > bound ? bound : value));
}

bool BearHopMoving(CWorldObject* object) { return object && object->GetFirstTween(); }

// x' = x cos a - y sin a, y' = x sin a + y cos a.
engVector BearHopTurned(const engVector& v, float angle) {
    return {v.x * std::cos(angle) - v.y * std::sin(angle), v.x * std::sin(angle) + v.y * std::cos(angle)};
}

int BearHopHalfWidth(CWorldObject* part) {
    const TStateRuntime* rt = part ? part->GetCurrentStateRuntime() : nullptr;
    return rt && rt->sprite ? static_cast<int>(rt->sprite->width) / 2 : 0;
}

}  // namespace

AngryBears::~AngryBears() {
    if (CMoviePlayer* live = LiveMovie()) GetMovieManager().Destroy(live);
}

bool AngryBears::IsComplete() { return CObjectActionGame::IsComplete(); }

// The movie manager may have dropped the movie while the pointer is still stored, so the other
// methods reach it through this check and not by the bare pointer.
CMoviePlayer* AngryBears::LiveMovie() const { return movie && GetMovieManager().IsLive(movie) ? movie : nullptr; }

bool AngryBears::MovieRunning() const {
    const CMoviePlayer* live = LiveMovie();
    return live && !live->HasEnded();
}

void AngryBears::Play(const std::string& name, const char* label) const {
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && !name.empty()) sounds->Play(name, false, label);
}

// ---- set-up ----

void AngryBears::Reset() {
    if (!replay) targetsReached.clear();
    // The arrows' and the dialog's listeners go at once: the set-up that follows registers them
    // again, and a removal left waiting would take the new ones away.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(static_cast<SetMiniGame*>(this)));
    dialog = nullptr;
    loseDialog = nullptr;
    PuzzleBase::Reset();
}

void AngryBears::InitGame() {
    BeginSetUp();
    bears.clear();
    monsters.clear();
    ballPath.clear();
    hitTarget = nullptr;
    phase = kWaiting;
    monsterIndex = 0;
    falling = false;
    ReadGroups();
    KeepLoseDialog(dialog, loseParams.value, BearHopLoseDialogClosed);
    columns = NumberOf(fieldParams.value3);
    rows = NumberOf(fieldParams.value4);
    // The ball starts outside the field, one column left of column 0 in the bottom row, which is
    // why the first hop has to go right.
    ballColumn = -1;
    ballRow = rows - 1;
    BuildBears();
    ball = FindWorldObjectByName(ballParams.value);
    if (ball) ball->SetPosition(ballParams.vec_val1.x, ballParams.vec_val1.y);
    PlaceTargets();
    BuildMonsters();
    firstHop = true;
    ListenToControls();
    if (CMoviePlayer* live = LiveMovie()) live->SetFinished(true);
    if (ball) {
        ball->SetState(0, false);
        // The ball shrinks where it stands: its place is not scaled about the screen centre.
        ball->fixedScale = true;
        // A shrink left over from a lost round would go on changing the scale set next, and Hop
        // refuses while the ball has a tween.
        ball->StopAllTweens(false);
        ball->SetScale(1.0f, 1.0f);
    }
}

void AngryBears::ReadGroups() {
    for (TParam* group : {&soundParams, &fallingParams, &loseParams, &fieldParams, &controlParams, &ballParams,
                          &pointsParams, &monstersParams})
        *group = TParam{};
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "falling", fallingParams);
    FindParamGroup(behavior.params, "lose", loseParams);
    FindParamGroup(behavior.params, "field", fieldParams);
    FindParamGroup(behavior.params, "control_btns", controlParams);
    FindParamGroup(behavior.params, "ball", ballParams);
    FindParamGroup(behavior.params, "points", pointsParams);
    FindParamGroup(behavior.params, "monsters", monstersParams);
}

// Builds one bear per placement in params3, whose name picks a type in params2; the type names the
// three parts. Placements with an unknown type or too few free objects make no bear.
void AngryBears::BuildBears() {
    // The objects of every part name, each taken by one bear.
    std::map<std::string, std::vector<CWorldObject*>> pool;
    for (const TParam& type : behavior.params2)
        for (const std::string* name : {&type.value, &type.value2, &type.value3})
            if (!pool.count(*name)) CollectObjectsNamed(*name, pool[*name], true);
    const float unitWidth = NumberOf(fieldParams.value), unitHeight = NumberOf(fieldParams.value2);
    for (const TParam& placement : behavior.params3) {
        TParam type;
        if (!FindParamGroup(behavior.params2, placement.name.c_str(), type)) continue;
        const std::string* names[3] = {&type.value, &type.value2, &type.value3};
        // A name given to two parts needs two objects.
        std::map<std::string, size_t> needed;
        for (const std::string* name : names) ++needed[*name];
        bool enough = true;
        for (const auto& [name, count] : needed) enough = enough && pool[name].size() >= count;
        if (!enough) continue;
        Bear bear;
        for (int i = 0; i < 3; ++i) {
            bear.parts[i] = pool[*names[i]].back();
            pool[*names[i]].pop_back();
        }
        bear.direction = std::atoi(placement.value.c_str());
        bear.column = static_cast<float>(std::atoi(placement.value2.c_str()));
        bear.row = static_cast<float>(std::atoi(placement.value3.c_str()));
        bear.centre = fieldParams.vec_val1 + engVector{bear.column * unitWidth, bear.row * unitHeight};
        bear.turn = 100;
        bears.push_back(bear);
    }
    for (auto& [name, left] : pool)
        for (CWorldObject* object : left) object->SetPosition(kBearHopOutOfSight.x, kBearHopOutOfSight.y);
}

void AngryBears::PlaceTargets() {
    // Point i is a cell, x the column and y the row, and text i of the actions names the object on
    // it; Hop relies on the same pairing.
    for (size_t i = 0; i < pointsParams.points2.size(); ++i)
        if (CWorldObject* target = FindWorldObjectByName(TextAt(pointsParams.actions, static_cast<long>(i))))
            target->IterateState(0, false);
}

void AngryBears::BuildMonsters() {
    movieOffset = monstersParams.vec_val1;
    for (const TParam& group : monstersParams.params) {
        CWorldObject* object = FindWorldObjectByName(group.name);
        // A monster group without its object makes no monster.
        if (!object) continue;
        object->SetState(0, false);
        object->SetPosition(group.vec_val1.x, group.vec_val1.y);
        Monster monster;
        monster.object = object;
        monster.first = group.vec_val1;
        monster.second = group.vec_val2;
        monster.firstRow = std::atoi(group.value.c_str());
        monster.secondRow = std::atoi(group.value2.c_str());
        monsters.push_back(monster);
    }
}

void AngryBears::ListenToControls() {
    const std::pair<const std::string*, HubCallback> controls[] = {{&controlParams.value, BearHopLeft},
                                                                   {&controlParams.value2, BearHopRight},
                                                                   {&controlParams.value3, BearHopUp},
                                                                   {&controlParams.value4, BearHopDown}};
    // Must be the value Reset hands to RemoveListenersOf, or the old listeners would stay
    // registered.
    const auto data = reinterpret_cast<uintptr_t>(static_cast<SetMiniGame*>(this));
    for (const auto& [name, callback] : controls)
        if (CWorldObject* control = FindWorldObjectByName(*name))
            GetEventManager().AddListener(kBearHopGameEventType, kBearHopObjectPressed,
                                          reinterpret_cast<EventSender>(control), data, callback, true);
}

// ---- the hop ----

void AngryBears::Hop(int direction) {
    if (firstHop) {
        if (direction != kRight) return;
        firstHop = false;
    }
    // No ball, no hops.
    if (!ball || MovieRunning() || !ballPath.empty() || BearHopMoving(ball) || phase != kWaiting) return;
    const engVector start = *ball->GetPosition();
    engVector end = start;
    const float across = NumberOf(ballParams.value2), down = NumberOf(ballParams.value3);
    // A hop over the edge returns before the sound, the curve and the bears' turn. Columns run
    // from 0 to columns - 1 and rows from 0 to rows - 1, downwards.
    switch (direction) {
        case kLeft:
            if (ballColumn == 0) return;
            end.x -= across;
            ballColumn -= 1;
            break;
        case kRight:
            if (ballColumn == columns - 1) return;
            end.x += across;
            ballColumn += 1;
            break;
        case kUp:
            if (ballRow == 0) return;
            end.y -= down;
            ballRow -= 1;
            break;
        case kDown:
            if (ballRow == rows - 1) return;
            end.y += down;
            ballRow += 1;
            break;
        default:
            return;
    }
    Play(soundParams.value2, "m_SoundsParam.m_Value2.c_str()");
    // The target is picked at take-off from the destination cell and collected in StepBall on
    // landing. Only a target still in state 0 counts, and the first point on the cell decides.
    hitTarget = nullptr;
    for (size_t i = 0; i < pointsParams.points2.size(); ++i) {
        const engVector cell = pointsParams.points2[i];
        if (BearHopWhole(cell.x) != BearHopWhole(ballColumn) || BearHopWhole(cell.y) != BearHopWhole(ballRow)) continue;
        CWorldObject* target = FindWorldObjectByName(TextAt(pointsParams.actions, static_cast<long>(i)));
        if (target && target->GetStateIndex() == 0) hitTarget = target;
        break;
    }
    // A quadratic curve whose control point is the hop turned by 0.75 rad to either side, the side
    // drawn from the engine's generator.
    const engVector d = end - start;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    engVector control = start;
    // For a hop of 100 to the right the control point lies about 73 across and 68 up or down,
    // which bows the path by about 34 at most. A hop of length 0 keeps the start as control point,
    // avoiding a division by zero.
    if (length > 0.0f) {
        const float side = (RandomIntRange(0, 1) & 1) ? kBearHopCurveTurn : -kBearHopCurveTurn;
        control = start + BearHopTurned(d * (1.0f / length), side) * length;
    }
    ballPath.clear();
    const std::vector<engVector> curve = {start, control, end};
    // 0.04f is slightly below 0.04, so t takes 26 values, the last just under 1; the exact end
    // added after them makes 27 points and lets the ball land on its grid place without drift from
    // hop to hop.
    for (double t = 0.0; t < 1.0; t += static_cast<double>(0.04f)) {
        const float at = static_cast<float>(t);
        ballPath.push_back(EvaluateBezier(curve, &at));
    }
    ballPath.push_back(end);
    // The direction changes at once and only the picture catches up, so the landing is judged by
    // the new direction. Four hops bring a bear round to where it was.
    for (Bear& bear : bears) {
        bear.turn = 0;
        bear.direction = (bear.direction + 1) % 4;
    }
    Play(soundParams.value, "m_SoundsParam.m_Value.c_str()");
}

// A bear covers two by two ball cells with three parts, and this gives the free one: directions 0
// to 3 leave it at the upper right, lower right, lower left and upper left. Column 1, row 0,
// direction 1 gives cell (3, 1).
void AngryBears::MouthCell(const Bear& bear, int out[2]) {
    const int c = 2 * BearHopWhole(bear.column), r = 2 * BearHopWhole(bear.row);
    switch (bear.direction) {
        case 0: out[0] = c + 1, out[1] = r; break;
        case 1: out[0] = c + 1, out[1] = r + 1; break;
        case 2: out[0] = c, out[1] = r + 1; break;
        default: out[0] = c, out[1] = r; break;
    }
}

// ---- monsters ----

void AngryBears::MonsterWalk() {
    if (monsters.empty()) return;
    if (monsterIndex >= static_cast<int>(monsters.size())) monsterIndex = 0;
    Monster& monster = monsters[static_cast<size_t>(monsterIndex)];
    const bool toSecond = monster.toggle;
    monster.toggle = !monster.toggle;
    const int row = toSecond ? monster.secondRow : monster.firstRow;
    intrusive_ptr<Tween> walk = AddMoveTween(monster.object, toSecond ? monster.second : monster.first,
                                             kBearHopMonsterMs, 1, false, 0, kBearHopInOutSin);
    if (!walk) return;
    // The tween may finish after the game is gone, when the token no longer locks. The listener
    // holds the row and the object, not the Monster, whose place in the vector can be removed
    // meanwhile.
    std::weak_ptr<SetMiniGame*> alive = AliveToken();
    CWorldObject* object = monster.object;
    walk->AddCompleteListener([alive, row, object](Event*) {
        if (std::shared_ptr<SetMiniGame*> self = alive.lock()) static_cast<AngryBears*>(*self)->OnMonsterArrived(row, object);
    });
}

// Reached from the walk's listener; leaves kMonsterArrived for StepState to pass the turn on. A
// movie still alive is reset, not created again.
void AngryBears::OnMonsterArrived(int row, CWorldObject* monster) {
    phase = kMonsterArrived;
    if (monster) moviePosition = *monster->GetPosition() + movieOffset;
    if (!LiveMovie() && !monstersParams.value.empty()) movie = GetMovieManager().Create(monstersParams.value);
    if (CMoviePlayer* live = LiveMovie())
        live->Reset(false);
    else
        movie = nullptr;
    for (CWorldObject* part : CollectRowParts(row)) {
        StartPropertyTween(part, nullptr, {0.9f, 0.9f}, kBearHopFlinchMs, 1, false, 0, kBearHopInOutSin);
        StartPropertyTween(part, nullptr, {1.0f, 1.0f}, kBearHopFlinchMs, 1, false, kBearHopFlinchMs, kBearHopInOutSin);
    }
    // Sets lost but not falling, so UpdateGame goes to Lose without shrinking the ball.
    if (BearHopWhole(ballRow) == row) {
        lost = true;
        if (ball) ball->SetState(1, false);
    }
}

// Uses the same layout as MouthCell: ball rows 2r and 2r + 1 belong to bear row r. A bear in row 1
// with direction 0 gives part 0 for row 2 and parts 1 and 2 for row 3.
std::vector<CWorldObject*> AngryBears::CollectRowParts(int row) const {
    // Which parts stand in the bear's top row and which in its bottom row, by direction.
    static const std::vector<int> kTop[4] = {{0}, {0, 1}, {1, 2}, {2}};
    static const std::vector<int> kBottom[4] = {{1, 2}, {2}, {0}, {0, 1}};
    std::vector<CWorldObject*> parts;
    for (const Bear& bear : bears) {
        const int top = 2 * BearHopWhole(bear.row);
        const int direction = ((bear.direction % 4) + 4) % 4;
        const std::vector<int>* which = row == top ? &kTop[direction] : row == top + 1 ? &kBottom[direction] : nullptr;
        if (!which) continue;
        for (int i : *which)
            if (bear.parts[i]) parts.push_back(bear.parts[i]);
    }
    return parts;
}

// ---- bears ----

bool AngryBears::AnyBearBusy() const {
    for (const Bear& bear : bears) {
        if (bear.turn < 100) return true;
        for (CWorldObject* part : bear.parts)
            if (BearHopMoving(part)) return true;
    }
    return false;
}

void AngryBears::BearAnimate(Bear& bear, float dt) {
    if (!bear.parts[0] || !bear.parts[1] || !bear.parts[2]) return;
    ApproachValue(bear.turn, 100.0f, kBearHopTurnSpeed);
    // Full size at both ends of the turn and 0.7 in the middle: turn 25 gives 0.85.
    const float squash = 0.7f + 0.3f * std::fabs(bear.turn - 50.0f) / 50.0f;
    // Direction 0 turns from -1.57 to 0; that start looks the same as the 4.71 where direction 3
    // ended, so the wrap shows no jump.
    const float from = static_cast<float>(bear.direction - 1) * kBearHopQuarter * 2.0f;
    const float to = static_cast<float>(bear.direction) * kBearHopQuarter * 2.0f;
    const float angle = from + (to - from) * bear.turn / 100.0f;
    const engVector corner{-1.0f, -1.0f};
    // At angle 0 the parts stand at the upper left, lower left and lower right, leaving the upper
    // right free as MouthCell has it for direction 0.
    const engVector offsets[3] = {BearHopTurned(corner, angle), BearHopTurned(corner, angle - 1.57f),
                                  BearHopTurned(corner, angle + 3.14f)};
    // Parts sit a little closer than half their width: 100 wide gives 47.5 at rest, and the squash
    // draws them in further during a turn.
    const float halfWidth = static_cast<float>(BearHopHalfWidth(bear.parts[0])) * 0.95f * squash;
    const float halfHeight = static_cast<float>(BearHopHalfWidth(bear.parts[1])) * 0.95f * squash;
    for (int i = 0; i < 3; ++i) {
        CWorldObject* part = bear.parts[i];
        part->SetScale(squash, squash);
        part->SetRotation(angle);
        part->SetPosition(bear.centre.x + halfWidth * offsets[i].x, bear.centre.y + halfHeight * offsets[i].y);
        part->fixedScale = true;
        part->BaseObject::Update(dt);
    }
}

// ---- the step ----

void AngryBears::UpdateGame(float dt) {
    if (CMoviePlayer* live = LiveMovie()) live->Update(dt);
    StepBall();
    // A loss waits until the bears' turn and flinch, the hop and the movie are over.
    if (lost && !AnyBearBusy() && ballPath.empty() && !MovieRunning()) {
        if (fallingParams.value.empty() || !ball || !falling) {
            if (Lose()) return;
        } else {
            // The fall: the ball shrinks to nothing over the fall time, once.
            if (!BearHopMoving(ball) && ball->GetScaleX() > 0.0f)
                AddScaleTweenQueue(ball, 0.0f, 0.0f, static_cast<int>(NumberOf(fallingParams.value)), 1, false, 0,
                                   kBearHopLinear);
            phase = kFalling;
        }
    }
    if (StepState()) return;
    for (Bear& bear : bears) BearAnimate(bear, dt);
}

void AngryBears::StepBall() {
    if (ballPath.empty() || !ball) return;
    engVector at = *ball->GetPosition();
    if (!MoveTowards(at, ballPath.front(), 1.0f)) ballPath.erase(ballPath.begin());
    ball->SetPosition(at.x, at.y);
    if (!ballPath.empty()) return;
    if (hitTarget) {
        hitTarget->IterateState(-1, false);
        targetsReached.insert(hitTarget->GetName());
        hitTarget = nullptr;
        phase = kTargetReached;
    } else if (!monsters.empty()) {
        MonsterWalk();
        phase = kMonsterWalks;
    }
    // Without monsters nothing walks: the next hop is taken at once.
    for (const Bear& bear : bears) {
        int mouth[2];
        MouthCell(bear, mouth);
        // Landing on a target does not spare the ball: the mouths are tested after either outcome.
        if (mouth[0] == BearHopWhole(ballColumn) && mouth[1] == BearHopWhole(ballRow)) lost = falling = true;
    }
}

bool AngryBears::StepState() {
    switch (phase) {
        // With a threshold of 0.3 the loss comes as soon as the scale is below 0.3, before the
        // shrink ends.
        case kFalling: {
            // With a threshold of 0 or below the shrink never passes it: the ball is lost once it
            // has shrunk to nothing.
            const bool gone = !ball || NumberOf(fallingParams.value2) > ball->GetScaleX() ||
                              (!BearHopMoving(ball) && ball->GetScaleX() <= 0.0f);
            if (gone && Lose()) return true;
            break;
        }
        // Each reached target removes one monster and the last removal wins, so three monsters
        // call for three targets; with none, the first target wins. The bears finish turning
        // first.
        case kTargetReached:
            if (AnyBearBusy()) break;
            if (!monsters.empty()) {
                monsters.back().object->IterateState(-1, false);
                monsters.pop_back();
            }
            if (monsters.empty()) {
                phase = kWon;
                Solve();
                break;
            }
            phase = kMonsterWalks;
            // The removal may have taken the monster whose turn it was: with index 1 and one
            // monster left, the walk starts again at 0.
            if (monsterIndex >= static_cast<int>(monsters.size())) monsterIndex = 0;
            MonsterWalk();
            break;
        case kMonsterArrived:
            ++monsterIndex;
            if (monsterIndex >= static_cast<int>(monsters.size())) monsterIndex = 0;
            phase = kWaiting;
            break;
        default:
            break;
    }
    return false;
}

// True means the board has already been rebuilt and the caller must leave its step. With a dialog
// the restart waits for its closing, so false is returned.
bool AngryBears::Lose() {
    if (loseDialog) {
        loseDialog->Show();
        return false;
    }
    RestartKeepingTargets();
    return true;
}

// The set-up builds the monsters and targets afresh, so each name kept is replayed: its target is
// marked and one monster leaves. Three monsters and one target reached leave two.
void AngryBears::RestartKeepingTargets() {
    lost = falling = false;
    replay = true;
    Reset();
    replay = false;
    for (const std::string& name : targetsReached) {
        if (CWorldObject* target = FindWorldObjectByName(name)) target->IterateState(-1, false);
        if (monsters.empty()) continue;
        monsters.back().object->IterateState(-1, false);
        monsters.pop_back();
    }
}

void AngryBears::RenderInterface() {
    SetMiniGame::RenderInterface();
    // Drawn after the base's interface, at the place OnMonsterArrived worked out.
    if (CMoviePlayer* live = LiveMovie()) live->Render(&moviePosition, nullptr);
}
