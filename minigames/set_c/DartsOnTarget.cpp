/*
 * Flies the pieces, tests them pixel by pixel against wall and target, and judges clicks by the
 * state the target shows. UpdateGame first steps and counts the pieces, then sets the target's
 * state, then advances a running movie or pause, and handles a click last, so the click is judged
 * on that frame's positions. Step objects and step movies are two queues consumed together from
 * the front. The phase returns to playing through EndPauseOrMovie, which is also where the win is
 * decided.
 */
#include "minigames/set_c/DartsOnTarget.h"

#include <cmath>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "core/SpriteHitTest.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "minigames/shared/SharedBodies.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr float kDartsPi = 3.1415927f;

// The movie is held as a bare pointer, so it is used only after the manager confirms it is live;
// otherwise it reads as null.
CMoviePlayer* DartsLive(CMoviePlayer* player) { return player && GetMovieManager().IsLive(player) ? player : nullptr; }

void DartsPlay(const std::string& name, const char* label) {
    if (name.empty()) return;
    if (ISoundService* service = GetMediaServices().sound) service->Play(name, false, label);
}

void DartsNextState(CWorldObject* object) {
    if (object) object->IterateState(-1, false);
}
}  // namespace

CDarts_3::~CDarts_3() { DestroyStepMovie(); }

void CDarts_3::DestroyStepMovie() {
    if (CMoviePlayer* live = DartsLive(stepMovie)) GetMovieManager().Destroy(live);
    stepMovie = nullptr;
}

bool CDarts_3::PointOnObject(CWorldObject* object, const engVector& point) {
    if (!object || !object->GetCurrentState()) return false;
    Sprite* sprite = StateSprite(object);
    if (!sprite) return false;
    const engVector at = *object->GetPosition();
    // The point is turned back by the object's rotation instead of turning the picture, then made
    // relative to the top-left corner. For an unturned object at 200,100 with its hot spot at
    // 20,10 the corner is 180,90, so the point 185,95 tests pixel 5,5.
    const engVector turned = RotatePoint(point, at, -object->GetRotation());
    const engVector corner{at.x - sprite->hotX, at.y - sprite->hotY};
    return TestSpritePixelHit(sprite, turned - corner, 0.0f, 0.0f, false, 0, 0);
}

void CDarts_3::OrbitPiece::Step(float dt) {
    const float s = dt * speed;
    const engVector at = *piece->GetPosition();
    // Looks one full step ahead, so the piece turns before it enters the wall.
    const engVector probe{at.x + std::cos(heading) * s, at.y + std::sin(heading) * s};
    float factor = 1.0f;
    if (PointOnObject(wall, probe)) {
        const engVector turns = game->mainParam.vec_val4;
        heading += (bounceKind == 1 ? turns.x : turns.y) * kDartsPi / 180.0f;
        WrapAngle(heading);
        // The step after a bounce is half as long again to carry the piece clear of the wall: at
        // speed 100 and dt 0.02 the probe is 2 pixels ahead and the move is 3. The new heading is
        // not probed in this frame. The kinds alternate, so the two turns take effect in turn.
        factor = 1.5f;
        bounceKind = bounceKind == 1 ? 2 : 1;
    }
    const float step = factor * speed * dt;
    piece->SetPosition(CoordinateOf(at.x + std::cos(heading) * step), CoordinateOf(at.y + std::sin(heading) * step));
}

void CDarts_3::InitGame() {
    pieces.clear();
    stepMovies.clear();
    phase = kPlaying;
    stepObjects.clear();
    // A restart can come while a step's movie is still playing, so it is destroyed here before the
    // queues are filled again.
    DestroyStepMovie();
    BeginSetUp();
    loseParams = sounds = mainParam = winParam = TParam{};
    FindParamGroup(behavior.params, "LoseDialog", loseParams);
    KeepLoseDialog(loseDialogControl, loseParams.value, RestartAfterLoseDialog);
    FindParamGroup(behavior.params, "Sounds", sounds);
    FindParamGroup(behavior.params, "MainParam", mainParam);
    FindParamGroup(behavior.params, "WinParam", winParam);
    std::vector<CWorldObject*> objects;
    GetWorldObjectRegistry().CollectObjectsByDescriptionName(mainParam.value, objects, this);
    CWorldObject* wall = FindObject(mainParam.value2);
    CWorldObject* target = FindObject(mainParam.value3);
    if (wall) {
        wall->SetPosition(CoordinateOf(mainParam.vec_val2.x), CoordinateOf(mainParam.vec_val2.y));
        wall->SetState(1, false);
    }
    if (target) {
        target->SetPosition(CoordinateOf(mainParam.vec_val3.x), CoordinateOf(mainParam.vec_val3.y));
        target->SetState(1, false);
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        CWorldObject* object = objects[i];
        const engVector start = PointAt(mainParam.points, static_cast<long>(i));
        object->SetPosition(CoordinateOf(start.x), CoordinateOf(start.y));
        object->SetState(1, false);
        // Without a wall or a target the objects are still placed but none joins pieces, and
        // UpdateGame then returns early.
        if (!wall || !target) continue;
        auto piece = std::make_unique<OrbitPiece>();
        piece->piece = object;
        piece->wall = wall;
        piece->target = target;
        piece->game = this;
        piece->speed = NumberOf(mainParam.value6);
        piece->heading = NumberOf(TextAt(mainParam.actions, static_cast<long>(i))) * kDartsPi / 180.0f;
        pieces.push_back(std::move(piece));
    }
    for (const std::string& name : winParam.actions)
        if (CWorldObject* step = FindObject(name)) {
            step->SetState(1, false);
            stepObjects.push_back(step);
        }
    // Movies pair with steps by their place in the queue; an empty name holds the place of a step
    // that has only a pause.
    stepMovies = winParam.actions2;
}

// The win waits for the last step's movie or pause to end, since GoodClick empties the queue but
// does not solve.
void CDarts_3::EndPauseOrMovie() {
    phase = kPlaying;
    if (stepObjects.empty()) Solve();
}

// Needs at least one step left, because it reads the front of stepObjects; UpdateGame checks that
// before calling.
void CDarts_3::GoodClick(CWorldObject* target) {
    DartsPlay(sounds.value, "m_Sounds.m_Value.c_str()");
    target->SetState(4, false);
    if (DartsLive(stepMovie)) return;
    stepMovie = stepMovies.empty() || stepMovies.front().empty() ? nullptr : GetMovieManager().Create(stepMovies.front());
    if (stepMovie) {
        stepMovie->Reset(false);
        phase = kStepMovie;
        // The place is copied now because the step leaves the queue below, while RenderInterface
        // needs it for as long as the movie plays.
        stepMoviePosition = *stepObjects.front()->GetPosition();
    } else {
        phase = kPausing;
        pauseTime = 0.0f;
    }
    DartsNextState(stepObjects.front());
    stepObjects.erase(stepObjects.begin());
    if (!stepMovies.empty()) stepMovies.erase(stepMovies.begin());
}

void CDarts_3::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    if (pieces.empty() || !InputGateOpen()) return;
    int onTarget = 0;
    for (auto& piece : pieces) {
        // The pieces keep flying during a pause or a movie; only the target's state and the clicks
        // are held back.
        piece->Step(dt);
        if (PointOnObject(piece->target, *piece->piece->GetPosition())) ++onTarget;
    }
    CWorldObject* target = pieces.front()->target;
    // Set only while playing, so state 4 after a good click and state 3 after a miss stay visible
    // until the pause or movie is over.
    if (phase == kPlaying) target->SetState(onTarget == static_cast<int>(pieces.size()) ? 2 : 1, false);
    if (phase == kStepMovie) {
        // A movie that is no longer live counts as finished, so the game cannot get stuck waiting
        // for it.
        CMoviePlayer* movie = DartsLive(stepMovie);
        if (movie && !movie->IsFinished()) {
            movie->Update(dt);
            return;
        }
        DestroyStepMovie();
        EndPauseOrMovie();
    } else if (phase == kPausing) {
        pauseTime += dt;
        if (pauseTime > NumberOf(winParam.value2)) EndPauseOrMovie();
    }
    if (phase != kPlaying || !pointer.pressed || pointer.overInterface) return;
    if (g_pGameControlCenter && g_pGameControlCenter->HandleExitClick(this)) return;
    // On the frame that ends a pause or movie the target still shows 3 or 4, so a click then is
    // neither good nor a miss.
    const int state = target->GetStateIndex();
    if (state == 2 && !stepObjects.empty()) {
        GoodClick(target);
    } else if (state == 1) {
        DartsPlay(sounds.value2, "m_Sounds.m_Value2.c_str()");
        target->SetState(3, false);
        pauseTime = 0.0f;
        phase = kPausing;
    }
}

void CDarts_3::RenderInterface() {
    CFindObject::RenderInterface();
    CMoviePlayer* movie = DartsLive(stepMovie);
    if (!AreConditionsMet() || !movie) return;
    // Clamped to 0 to 255 first, because converting a number outside that range to uint8_t is
    // undefined.
    movie->SetAlpha(static_cast<uint8_t>(std::fmax(std::fmin(static_cast<double>(GetGameAlpha()), 255.0), 0.0)));
    movie->Render(&stepMoviePosition, nullptr);
}
