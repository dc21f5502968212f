/*
 * Each frame of play UpdateGame moves the enemies, then the figure, tests what the figure touches,
 * and last takes a click, which only sets a new target. Figure and enemies alike keep the point
 * they head for in their world object's base position, so writing that position is what steers
 * them. The enemies hold a reference to the game and read the figure, the walls and the waypoints
 * through it. InitGame builds the board and must run before the first step; Skip calls it too,
 * then walks a stored route without stepping the enemies. In play and in skip an empty candy list
 * leads through the end pause to Finish.
 */
#include "minigames/set_a/CandyMaze.h"

#include <cmath>
#include <map>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "core/PlaneGeometry.h"
#include "core/RotatedSpriteOverlap.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "engine/util/Format.h"
#include "game/LocationHost.h"
#include "gui/GuiHost.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr uint32_t kCandyMazeWaypointColour = 0xFFFF0000;
constexpr float kCandyMazeWaypointScale = 0.8f;

// PushDirection hands these out as plain numbers, 0 to 3 clockwise from up, so their order must
// stay.
enum CandyMazeDirection { kCandyMazeUp, kCandyMazeRight, kCandyMazeDown, kCandyMazeLeft };

ISoundService* CandyMazeSounds() { return GetMediaServices().sound; }

}  // namespace

// ---- the watchers ----

MazeEnemy::MazeEnemy(CPacMan& game, CWorldObject* enemy, const TParam& group)
    : object(enemy), speed(SetMiniGame::NumberOf(group.value2)), route(group.points), wayBack(group.points2),
      game_(game) {
    // An enemy without a beam never starts a chase: StepPatrolling returns before its sight test.
    beam = SetMiniGame::LocationSprite(group.value6);
    // The beam's pixels are tested at once, not first when it is drawn.
    if (beam)
        if (Engine* engine = GetCoreEngine()) engine->Texture_Realize(beam->GetTexture());
    object->SetState(1, false);
    engVector start = *object->GetPosition();
    // The start is also the first target, so the first step counts as an arrival and sends the
    // enemy on to route[1]. With an empty route it stays where the object stands.
    if (!route.empty()) {
        start = route.front();
        object->SetPosition(start.x, start.y);
    }
    *object->GetBasePosition() = start;
}

engVector MazeEnemy::RoutePoint(size_t index) const { return SetMiniGame::PointAt(route, static_cast<long>(index)); }

// One axis is enough: an enemy at (100, 200) is aligned with (100.5, 900), but not with (101,
// 900), since the difference must stay below 1.
bool MazeEnemy::AlignedWith(const engVector& point) const {
    const engVector at = *object->GetPosition();
    return std::fabs(at.x - point.x) < CPacMan::kAlignment || std::fabs(at.y - point.y) < CPacMan::kAlignment;
}

// Without a beam or a wall picture nothing can block the view, so the answer is true. Otherwise
// the beam's width is set to the distance at every call, so no length is left over from an earlier
// test.
bool MazeEnemy::Sees(const engVector& point) const {
    CWorldObject* walls = game_.Walls();
    Sprite* wallPicture = walls && walls->GetCurrentState() ? walls->GetMaskOrMainSprite() : nullptr;
    if (!beam || !wallPicture) return true;
    const engVector from = *object->GetPosition();
    beam->SetTextureRect(beam->texX, beam->texY, PointDistance(from, point), beam->height);
    const float angle = DirectedAngle(point - from, {1.0f, 0.0f});
    // The pivot is taken off because the overlap test is given the place of the wall picture, not
    // that of the object.
    const engVector wallsAt = *walls->GetPosition() - walls->pivot;
    return !TestRotatedSpritesOverlap(beam, from, wallPicture, wallsAt, 255, false, angle, 0.0f, {}, {});
}

// The move toward the object's target; true on the frame it is reached (or stands there).
bool MazeEnemy::MoveToTarget(float dt) {
    // No wall is tested here: an enemy goes straight to its target, so a route with a leg across a
    // wall leads it through that wall.
    engVector at = *object->GetPosition();
    const bool moving = MoveTowards(at, *object->GetBasePosition(), speed, &dt);
    object->SetPosition(at.x, at.y);
    return !moving;
}

void MazeEnemy::Step(float dt) {
    switch (state) {
        case kPatrolling: StepPatrolling(dt); break;
        case kChasing: StepChasing(dt); break;
        case kReturning: StepReturning(dt); break;
        default: break;
    }
}

void MazeEnemy::StepPatrolling(float dt) {
    if (MoveToTarget(dt) && !route.empty()) {
        // The route is a closed loop: with three points the index runs 0, 1, 2, 0, and the enemy
        // walks straight from the last point to the first.
        routeIndex = (routeIndex + 1) % route.size();
        *object->GetBasePosition() = route[routeIndex];
    }
    CWorldObject* figure = game_.Figure();
    if (!beam || !figure) return;
    const engVector figureAt = *figure->GetPosition();
    // The cheap alignment test comes first and spares the pixel test on most frames. The figure's
    // place is copied as the target, so it has to be renewed while the chase lasts.
    if (AlignedWith(figureAt) && Sees(figureAt)) {
        state = kChasing;
        *object->GetBasePosition() = figureAt;
    }
}

void MazeEnemy::StepChasing(float dt) {
    bool seen = false;
    CWorldObject* figure = game_.Figure();
    if (beam && figure) {
        const engVector figureAt = *figure->GetPosition();
        if (AlignedWith(figureAt) && Sees(figureAt)) {
            *object->GetBasePosition() = figureAt;
            seen = true;
        }
    }
    // MoveToTarget must stay on the left of the test, or the enemy would stand still while it sees
    // the figure. Once the figure is out of sight the enemy still runs to the last place seen, and
    // only there looks for a way back.
    if (!MoveToTarget(dt) || seen) return;
    routeIndex = 0;
    engVector waypoint;
    if (!FindWaypoint(waypoint) || wayBack.empty()) {
        // Without a waypoint in sight, or without a way back to walk, the enemy heads for its route.
        state = kPatrolling;
        *object->GetBasePosition() = route.empty() ? *object->GetPosition() : RoutePoint(0);
        return;
    }
    // Searched from the end, so of equal points the last one counts, which leaves the shortest
    // walk. If the waypoint is not in the list, the index stays 0.
    for (size_t i = wayBack.size(); i-- > 0;)
        if (wayBack[i] == waypoint) {
            routeIndex = i;
            break;
        }
    *object->GetBasePosition() = wayBack[routeIndex];
    state = kReturning;
}

bool MazeEnemy::FindWaypoint(engVector& out) const {
    // Nearest first; of waypoints at exactly the same distance only the first listed counts.
    std::map<float, engVector> byDistance;
    const engVector at = *object->GetPosition();
    for (const engVector& point : game_.addParams.points) byDistance.emplace(PointDistance(at, point), point);
    for (const auto& [distance, point] : byDistance)
        if (Sees(point)) {
            out = point;
            return true;
        }
    return false;
}

// The figure is not looked for here; an enemy on its way back notices it again only once it
// patrols.
void MazeEnemy::StepReturning(float dt) {
    // The modulo below would divide by zero on an empty list.
    if (wayBack.empty()) {
        state = kPatrolling;
        return;
    }
    if (MoveToTarget(dt)) {
        routeIndex = (routeIndex + 1) % wayBack.size();
        *object->GetBasePosition() = wayBack[routeIndex];
    }
    if (!route.empty() && *object->GetPosition() == route.front()) routeIndex = 0;
    // Index 0 means that the way back is over. With four points and an entry at index 2, reaching
    // point 2 gives 3, and reaching point 3 wraps to 0, so the enemy heads for the start of its
    // route.
    if (routeIndex == 0) {
        *object->GetBasePosition() = route.empty() ? *object->GetPosition() : route.front();
        state = kPatrolling;
    }
}

// ---- the game ----

// mend: the running loop goes with the game: nothing else could stop it again.
CPacMan::~CPacMan() { Clear(); }

// Only the enemies are owned and destroyed; figure, walls and candies are plain pointers that are
// dropped. The timers and the skip index are not touched, as they are set when their phase begins.
void CPacMan::Clear() {
    enemies.clear();
    figure = walls = nullptr;
    candies.clear();
    lastTarget = {};
    StopRunningSound();
}

void CPacMan::StopRunningSound() {
    if (runningSound)
        if (ISoundService* sounds = CandyMazeSounds()) sounds->Stop(runningSound.get());
    // The empty handle is what lets StepFigure start the loop again.
    runningSound.reset();
}

void CPacMan::PlayOnce(const std::string& name, const char* label) const {
    ISoundService* sounds = CandyMazeSounds();
    if (sounds && !name.empty() && !sounds->IsPlayingName(name)) sounds->Play(name, false, label);
}

void CPacMan::ReadGroups() {
    // Emptied first, so that a group absent from the data leaves no values of an earlier start
    // behind.
    mainParams = addParams = soundParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "MainParam", mainParams);
}

void CPacMan::InitGame() {
    // The groups must be read before the dialog and the objects are looked up, since their names
    // come from them.
    BeginSetUp();
    phase = kPlaying;
    Clear();
    ReadGroups();
    KeepLoseDialog(dialog, addParams.value3, ResetAndIdle);
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    figure = registry.FindObjectInGame(mainParams.value, this);
    walls = registry.FindObjectInGame(mainParams.value2, this);
    if (figure) {
        figure->SetState(1, false);
        figure->SetPosition(mainParams.vec_val1.x, mainParams.vec_val1.y);
        *figure->GetBasePosition() = mainParams.vec_val1;
    }
    if (walls) walls->SetState(1, false);
    // Several groups of one name add up. A candy group whose two lists differ in length is left
    // out whole.
    for (const TParam& group : behavior.params) {
        if (group.name == "OldEvil") {
            if (CWorldObject* object = registry.FindObjectInGame(group.value, this))
                enemies.push_back(std::make_unique<MazeEnemy>(*this, object, group));
        } else if (group.name == "Candies" && group.actions.size() == group.points.size()) {
            for (size_t i = 0; i < group.actions.size(); ++i)
                if (CWorldObject* candy = registry.FindObjectInGame(group.actions[i], this)) {
                    candy->SetState(1, false);
                    candy->SetPosition(group.points[i].x, group.points[i].y);
                    candies.push_back(candy);
                }
        }
    }
}

// For a figure at (100, 100) a click at (150, 150) or (150, 50) gives right, (50, 150) gives down
// and (50, 50) gives left; up gets none of the exact diagonals.
int CPacMan::PushDirection(const engVector& click, const engVector& figureAt) {
    // The angle of (figure - click) less 90 degrees chooses: [45, 135] right, (135, 225] down,
    // (225, 315] left, the rest up. The ranges' ends are found by comparing the two components of the
    // vector, so that a click on an exact diagonal is never turned the other way by rounding.
    const float vx = figureAt.x - click.x, vy = figureAt.y - click.y;
    if (vx == 0.0f && vy == 0.0f) return kCandyMazeLeft;  // atan2 of nothing is 0: 270 degrees
    if (vx < 0.0f && std::fabs(vy) <= -vx) return kCandyMazeRight;
    if (vy < 0.0f && -std::fabs(vy) < vx && vx <= std::fabs(vy)) return kCandyMazeDown;
    if (vx > 0.0f && -vx < vy && vy <= vx) return kCandyMazeLeft;
    return kCandyMazeUp;
}

// The target is measured from where the figure is now: at (200, 300) a push to the right gives
// (1200, 300). The walls, not the target, are meant to end the run.
void CPacMan::PushAwayTarget(const engVector& click) {
    if (!figure) return;
    const engVector at = *figure->GetPosition();
    engVector target = at;
    switch (PushDirection(click, at)) {
        case kCandyMazeRight: target.x += kPushDistance; break;
        case kCandyMazeDown: target.y += kPushDistance; break;
        case kCandyMazeLeft: target.x -= kPushDistance; break;
        default: target.y -= kPushDistance; break;
    }
    // Keeping the old target lets StepFigure notice the change and play the turning sound on the
    // first step that no wall blocks.
    lastTarget = *figure->GetBasePosition();
    *figure->GetBasePosition() = target;
}

bool CPacMan::HitsWalls(const engVector& at) const {
    return figure && walls && ObjectsOverlapAt(figure, walls, at, *walls->GetPosition());
}

// At most one candy goes per call, the first in list order; a second one touched at the same time
// is left for a later step. Returning right after the erase also keeps the loop off the shifted
// list.
void CPacMan::EatFirstTouchedCandy(const engVector& at) {
    for (size_t i = 0; i < candies.size(); ++i)
        if (ObjectsOverlapAt(figure, candies[i], at, *candies[i]->GetPosition())) {
            candies[i]->IterateState(-1, false);
            candies.erase(candies.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void CPacMan::StepFigure(float dt) {
    const engVector from = *figure->GetPosition();
    engVector next = from;
    const float speed = NumberOf(addParams.value);
    MoveTowards(next, *figure->GetBasePosition(), speed, &dt);
    // A blocked step is dropped whole, not shortened. At speed 1 and a dt of 0.02 s a step is
    // about 6.7 px, so the figure can stop up to that far from the wall.
    if (HitsWalls(next)) {
        StopRunningSound();
        return;
    }
    if (!runningSound && next != from)
        if (ISoundService* sounds = CandyMazeSounds(); sounds && !soundParams.value.empty())
            runningSound = sounds->Play(soundParams.value, true, "m_SoundParam.m_Value.c_str()");
    figure->SetPosition(next.x, next.y);
    if (*figure->GetBasePosition() != lastTarget) {
        PlayOnce(soundParams.value2, "m_SoundParam.m_Value2.c_str()");
        lastTarget = *figure->GetBasePosition();
    }
    EatFirstTouchedCandy(next);
    for (const std::unique_ptr<MazeEnemy>& enemy : enemies)
        if (ObjectsOverlapAt(figure, enemy->object, next, *enemy->object->GetPosition())) {
            Lose();
            return;
        }
}

void CPacMan::Lose() {
    PlayOnce(soundParams.value3, "m_SoundParam.m_Value3.c_str()");
    // Without a dialog the game starts again at the start of the next step: the reset makes the
    // game's objects anew, which must not happen under the step that walks them.
    if (loseDialog)
        loseDialog->Show();
    else
        RequestReset();
}

void CPacMan::StepFigureForSkip(float dt) {
    const engVector from = *figure->GetPosition();
    engVector next = from;
    const float speed = NumberOf(addParams.value2);
    const std::vector<engVector>& route = addParams.points2;
    // skipIndex is the next point to aim for, one ahead of the current target.
    if (!MoveTowards(next, *figure->GetBasePosition(), speed, &dt) && skipIndex < route.size())
        *figure->GetBasePosition() = route[skipIndex++];
    if (!HitsWalls(next)) figure->SetPosition(next.x, next.y);
    EatFirstTouchedCandy(*figure->GetPosition());
    // A route that ends, runs into a wall or stands still never takes what it missed: the candies
    // left are eaten, so that the end pause follows.
    skipStillTime = *figure->GetPosition() == from ? skipStillTime + dt : 0.0f;
    // Both tests are needed: the index passes the end as soon as the last point becomes the
    // target, while the figure still has to walk there. With an empty route both hold on the first
    // step if the figure stands on its start.
    const bool routeDone = skipIndex >= route.size() && *figure->GetPosition() == *figure->GetBasePosition();
    if (routeDone || skipStillTime >= kSkipStillSeconds) EatRemainingCandies();
}

void CPacMan::EatRemainingCandies() {
    for (CWorldObject* candy : candies) candy->IterateState(-1, false);
    candies.clear();
}

void CPacMan::Finish() {
    MoveFinalObjectOnce();
    phase = kFinished;
    SetFinished(true);
}

void CPacMan::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    if (!InputGateOpen() || !figure || !walls || phase == kFinished) return;
    // Tested before the step, so the last candy's step is finished first and the pause begins on
    // the next frame. From then on neither figure nor enemies move, and nobody can be caught.
    if (candies.empty() && phase != kAllEaten) {
        phase = kAllEaten;
        endTimer = 0.0f;
    }
    switch (phase) {
        case kPlaying:
            // The enemies go first, so they aim at the place the figure reached on the frame
            // before; StepFigure then tests for a catch with both moved.
            for (size_t i = 0; i < enemies.size(); ++i) enemies[i]->Step(dt);
            StepFigure(dt);
            if (resetRequest) return;  // lost: the objects are made anew before the next step
            if (pointer.pressed && !pointer.overInterface) PushAwayTarget(pointer.at);
            break;
        case kAllEaten:
            endTimer += dt;
            if (endTimer > NumberOf(addParams.value7)) Finish();
            break;
        case kSkipping: StepFigureForSkip(dt); break;
        default: break;
    }
}

bool CPacMan::Skip() {
    // Starts from a fresh board, with every candy back. The phase must be set afterwards, because
    // InitGame sets it to playing.
    InitGame();
    phase = kSkipping;
    skipIndex = 0;
    skipStillTime = 0.0f;
    if (!figure || !walls) {
        // Nothing would ever move: the skip ends here, solved.
        SolveForMissingData("no figure or no walls object");
        phase = kFinished;
        return false;
    }
    // The first point becomes the target here, so the walk goes on with index 1.
    if (!addParams.points2.empty()) {
        *figure->GetBasePosition() = addParams.points2.front();
        skipIndex = 1;
    }
    for (const std::unique_ptr<MazeEnemy>& enemy : enemies) enemy->object->IterateState(-1, false);
    return false;
}

void CPacMan::RenderInterface() {
    CFindObject::RenderInterface();
    if (!GetGuiHost().CheatMode()) return;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (font) {
        engVector mouse;
        GetLocationHost().PointerPosition(&mouse.x, &mouse.y);
        font->Render(mouse.x + 40.0f, mouse.y + 80.0f, FONT_ALIGN_LEFT,
                     FormatWide(L"mpos: %.0f, %.0f", mouse.x, mouse.y));
    }
    const float scale = font ? font->GetScale() : 1.0f;
    if (font) font->SetScale(kCandyMazeWaypointScale);
    for (const engVector& point : addParams.points) {
        if (font) font->Render(point.x, point.y, FONT_ALIGN_CENTER, FormatWide(L"%1.f||%1.f", point.x, point.y));
        RenderFilledCircle(point.x, point.y, 3.0f, kCandyMazeWaypointColour, 10);
    }
    // The font comes from the location's resources, so its scale is put back for whatever else
    // draws with it.
    if (font) font->SetScale(scale);
}
