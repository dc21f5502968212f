/*
 * Runs a shot aimed in two steps. InitGame reads the parameter groups, places the gun and the
 * runners and fills the list of targets still to hit; UpdateGame then does the work of the current
 * phase. StepRunners moves that phase's runner and hands back the step, which UpdateGame scales
 * into the gun's own travel. The first press in the field stops the sideways aim and the second
 * calls JudgeShot. The skip works on the same gun and list through SkipStep. The aiming phases
 * rely on the objects InitGame found; when one is missing it leaves kInert, in which UpdateGame
 * does nothing.
 */
#include "minigames/set_c/DartsRunners.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/CoreLog.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/GameParamsGlobal.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/util/Format.h"
#include "gui/XDialog.h"
#include "minigames/shared/SharedBodies.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr float kRunnersDotRadius = 5.0f;
constexpr int kRunnersDotSegments = 10;

// Turns a movie the manager no longer lists into nullptr, so callers have one test for both "none"
// and "gone". A movie kept from an earlier frame goes through here before it is used.
CMoviePlayer* RunnersLive(CMoviePlayer* player) { return player && GetMovieManager().IsLive(player) ? player : nullptr; }

// The gun's travel over a band: travel / band length; a band of length 0 leaves the gun where it is.
float RunnersFactor(float travel, float from, float to) {
    // With a band from 100 to 400 and a travel of 600 the factor is 2: a runner step of 5 pixels
    // moves the gun by 10.
    const float length = to - from;
    return length != 0.0f ? travel / length : 0.0f;
}

// White with the alpha in the top byte: 128 gives 0x80FFFFFF. The clamp stops a value outside 0 to
// 255 from wrapping in the shift; 300 counts as 255.
uint32_t RunnersColour(int alpha) { return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu; }
}  // namespace

CDarts_2::~CDarts_2() { DestroyMissMovie(); }

// Clears the pointer even when the manager has already dropped the movie, so that nothing stale is
// kept for the next round.
void CDarts_2::DestroyMissMovie() {
    if (CMoviePlayer* live = RunnersLive(missMovie)) GetMovieManager().Destroy(live);
    missMovie = nullptr;
}

void CDarts_2::InitGame() {
    phase = kHorizontal;
    remaining.clear();
    // Emptied before the objects are looked up, so that the early return for a missing object
    // leaves no runner of an earlier round behind.
    horizontal.reset();
    vertical.reset();
    BeginSetUp();
    DestroyMissMovie();
    skipTarget = nullptr;
    // Emptied first, so that nothing of an earlier round remains where the data has no such group.
    displayParam = loseParams = runners = gunParam = skipParam = TParam{};
    FindParamGroup(behavior.params, "Display", displayParam);
    font = LocationFont(displayParam.value2);
    shotsLeft = std::atoi(displayParam.value.c_str());
    FindParamGroup(behavior.params, "LoseDialog", loseParams);
    KeepLoseDialog(loseDialogControl, loseParams.value, RestartAfterLoseDialog);
    targets = behavior.params2;
    FindParamGroup(behavior.params, "runners", runners);
    FindParamGroup(behavior.params, "gun", gunParam);
    FindParamGroup(behavior.params, "Skip", skipParam);
    gun = FindObject(gunParam.value);
    gun2 = FindObject(gunParam.value2);
    CWorldObject* hObject = FindObject(runners.value);
    CWorldObject* vObject = FindObject(runners.value2);
    // gun2 is optional and so is not tested here; the loop below and the later uses check it for
    // null.
    if (!gun || !hObject || !vObject) {
        phase = kInert;
        return;
    }
    const engVector gunHome{CoordinateOf(gunParam.vec_val1.x), CoordinateOf(gunParam.vec_val1.y)};
    for (CWorldObject* object : {gun, gun2})
        if (object) {
            object->SetPosition(gunHome.x, gunHome.y);
            // Hidden from the ordinary drawing: RenderInterface shows the guns just for its own
            // pass, which is clipped to the field.
            object->SetVisible(false);
        }
    const engVector hHome{CoordinateOf(runners.vec_val1.x), CoordinateOf(runners.vec_val1.y)};
    const engVector vHome{CoordinateOf(runners.vec_val2.x), CoordinateOf(runners.vec_val2.y)};
    hObject->SetPosition(hHome.x, hHome.y);
    vObject->SetPosition(vHome.x, vHome.y);
    // Builds one runner from two neighbouring points, first being the index of the band's start.
    // StepRunners takes x1 and y1 as lower and x2 and y2 as upper limits, so the smaller
    // coordinate must come first in the data.
    auto build = [&](CWorldObject* object, long first, const std::string& direction, float speed, engVector home) {
        auto runner = std::make_unique<SlidingRunner>();
        runner->object = object;
        const engVector a = PointAt(runners.points, first), b = PointAt(runners.points, first + 1);
        runner->x1 = CoordinateOf(a.x), runner->y1 = CoordinateOf(a.y);
        runner->x2 = CoordinateOf(b.x), runner->y2 = CoordinateOf(b.y);
        runner->direction = direction;
        runner->speed = CoordinateOf(speed);
        runner->home = home;
        return runner;
    };
    horizontal = build(hObject, 0, runners.value3, runners.vec_val3.x, hHome);
    vertical = build(vObject, 2, runners.value4, runners.vec_val3.y, vHome);
    // The group's presence alone selects the target-list variant. Without it, remaining stays
    // empty and JudgeShot looks through the plain targets.
    const TParam* list = FindParamGroupPtr(behavior.params2, "target");
    targetList = list != nullptr;
    if (!list) return;
    for (size_t i = 0; i < list->actions.size(); ++i) {
        remaining.push_back(list->actions[i]);
        if (CWorldObject* target = FindObject(list->actions[i])) {
            // Names and points are paired by index: with three names and two points the third
            // target keeps its own place.
            if (i < list->points.size())
                *target->GetBasePosition() = {CoordinateOf(list->points[i].x), CoordinateOf(list->points[i].y)};
            // JudgeShot and SkipStep put a hit target into state 2, so a restart has to bring it
            // back to 1.
            target->SetState(1, false);
        }
    }
}

// Works out a step for both runners but moves only the one whose phase is on. The step is taken
// with the direction held on entry, so a turn at the end of the band shows in the result of the
// next call.
engVector CDarts_2::StepRunners(float dt) {
    float hx = horizontal->object->GetX();
    float vy = vertical->object->GetY();
    // A coordinate of exactly 0 counts as not yet placed, and the step then starts from the
    // runner's home.
    if (hx == 0.0f) hx = horizontal->home.x;
    if (vy == 0.0f) vy = vertical->home.y;
    const float dh = horizontal->speed * dt * (horizontal->direction == "left" ? -1.0f : 1.0f);
    const float dv = vertical->speed * dt * (vertical->direction == "up" ? -1.0f : 1.0f);
    float nx = hx + dh, ny = vy + dv;
    // With a band from 100 to 400, a runner at 398 and a step of 5, the new place 403 is cut to
    // 400 and the direction becomes "left".
    if (nx < horizontal->x1) {
        nx = horizontal->x1;
        horizontal->direction = "right";
    } else if (nx > horizontal->x2) {
        nx = horizontal->x2;
        horizontal->direction = "left";
    }
    if (ny < vertical->y1) {
        ny = vertical->y1;
        vertical->direction = "down";
    } else if (ny > vertical->y2) {
        ny = vertical->y2;
        vertical->direction = "up";
    }
    if (phase == kHorizontal) horizontal->object->SetPosition(nx, horizontal->home.y);
    if (phase == kVertical) vertical->object->SetPosition(vertical->home.x, ny);
    return {dh, dv};
}

bool CDarts_2::InField(const engVector& point) const {
    const engVector size = GameParams().pos_anim_hint;
    return point.x >= x && point.x <= x + size.x && point.y >= y && point.y <= y + size.y;
}

engVector CDarts_2::GunStart() const {
    engVector p = *gun->GetPosition();
    if ((p.x == 0.0f && p.y == 0.0f) || p.x < PointAt(runners.points, 0).x)
        p = {CoordinateOf(gunParam.vec_val1.x), CoordinateOf(gunParam.vec_val1.y)};
    return p;
}

void CDarts_2::MoveGun(float gx, float gy) {
    if (gun) gun->SetPosition(gx, gy);
}

void CDarts_2::Win() {
    for (CWorldObject* object : {gun, gun2})
        if (object) object->SetVisible(true);
    Solve();
}

// Fires at the gun's position and not at the pointer's: the press sets the moment, not the place.
void CDarts_2::JudgeShot() {
    const engVector at = *gun->GetPosition();
    CWorldObject* under = GetWorldObjectRegistry().GetObjectAtPoint(at.x, at.y, this, 0);
    if (!targetList)
        for (const TParam& entry : targets) {
            CWorldObject* target = FindObject(entry.value);
            if (target && target == under) {
                Win();
                return;
            }
        }
    if (targetList) {
        --shotsLeft;
        // A name listed twice needs two hits, since a hit erases one entry. With nothing under the
        // gun the search is left out and the shot counts as a miss.
        const auto found = under ? std::find(remaining.begin(), remaining.end(), under->GetName()) : remaining.end();
        if (found != remaining.end()) {
            under->SetState(2, false);
            remaining.erase(found);
            // An empty list is tested before the shots: with three targets and three shots the
            // third hit brings shotsLeft to 0 and still wins.
            if (remaining.empty()) Win();
            else if (shotsLeft == 0) InitGame();
            else phase = kHorizontal;
            return;
        }
        if (!under && shotsLeft == 0) InitGame();
    }
    if (!RunnersLive(missMovie)) {
        missMovie = gunParam.value4.empty() ? nullptr : GetMovieManager().Create(gunParam.value4);
        if (missMovie) missMovie->Reset(false);
    }
    // The phase is entered even without a movie; the next update then finds none and goes straight
    // on to the dialog or the restart.
    phase = kMissMovie;
}

// Brings the gun to one target at a time, first vertically, then sideways, using the gun's base
// position as the goal. From (100, 50) to a target based at (300, 200) the goals are (100, 200)
// and then (300, 200). Each arrival changes the phase, and the next leg begins with a later
// update.
void CDarts_2::SkipStep(float dt) {
    if (phase == kSkipNext) {
        // A remaining name that is no puzzle object would hold the skip here for good: it is passed over.
        while (!remaining.empty() && !FindObject(remaining.front())) remaining.erase(remaining.begin());
        // Also the way out for plain targets: their list is empty from the start, so the skip wins
        // at its first step.
        if (remaining.empty()) {
            Win();
            return;
        }
        skipTarget = FindObject(remaining.front());
        *gun->GetBasePosition() = {gun->GetX(), skipTarget->GetBasePosition()->y};
        phase = kSkipVertical;
        return;
    }
    engVector at = *gun->GetPosition();
    const engVector goal = *gun->GetBasePosition();
    const float speed = NumberOf(skipParam.value2);
    // mend: the skip waits on the gun, which with a speed of 0 would never move and with one below
    // 0 would move away for ever: it is put there in one step.
    const bool moving = speed > 0.0f ? MoveTowards(at, goal, speed, &dt) : (at = goal, false);
    MoveGun(at.x, at.y);
    if (moving) return;
    if (phase == kSkipVertical) {
        *gun->GetBasePosition() = {skipTarget->GetBasePosition()->x, gun->GetY()};
        phase = kSkipHorizontal;
    } else {
        skipTarget->SetState(2, false);
        remaining.erase(remaining.begin());
        phase = kSkipNext;
    }
}

void CDarts_2::UpdateGame(float dt) {
    // While the gate is closed nothing advances, neither the runners nor the miss movie nor the
    // skip.
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    const bool pressedInField = pointer.pressed && InField(pointer.at);
    switch (phase) {
        case kHorizontal: {
            const engVector d = StepRunners(dt);
            const engVector p = GunStart();
            const float k = RunnersFactor(runners.vec_val4.x, PointAt(runners.points, 0).x, PointAt(runners.points, 1).x);
            MoveGun(p.x + d.x * k, gun->GetY());
            // gun2 takes over the coordinate being aimed and keeps its own other one.
            if (gun2) gun2->SetPosition(p.x + d.x * k, gun2->GetY());
            if (pressedInField) phase = kVertical;
            break;
        }
        case kVertical: {
            const engVector d = StepRunners(dt);
            const engVector p = GunStart();
            const float k = RunnersFactor(runners.vec_val4.y, PointAt(runners.points, 2).y, PointAt(runners.points, 3).y);
            MoveGun(gun->GetX(), p.y + d.y * k);
            if (gun2) gun2->SetPosition(gun2->GetX(), p.y + d.y * k);
            // The press is handled after the move, so the shot is judged at the place the gun has
            // just reached.
            if (pressedInField) JudgeShot();
            break;
        }
        case kMissMovie: {
            CMoviePlayer* movie = RunnersLive(missMovie);
            if (movie && !movie->IsFinished()) {
                movie->Update(dt);
                break;
            }
            DestroyMissMovie();
            if (loseDialog) loseDialog->Show();
            else InitGameAgain();
            break;
        }
        case kSkipNext:
        case kSkipVertical:
        case kSkipHorizontal:
            SkipStep(dt);
            break;
        default:
            break;
    }
}

bool CDarts_2::Skip() {
    if (skipParam.value.empty()) return true;
    InitGameAgain();
    skipTarget = nullptr;
    // Set after the restart, which puts the phase back to kHorizontal. The restart also refills
    // the list, so targets already hit are visited again.
    phase = kSkipNext;
    return false;
}

void CDarts_2::ClipToField() const {
    const engVector size = GameParams().pos_anim_hint;
    SetClipRectXYWH(static_cast<int>(x), static_cast<int>(y), static_cast<int>(size.x), static_cast<int>(size.y));
}

void CDarts_2::RenderInterface() {
    CFindObject::RenderInterface();
    const int alpha = GetGameAlpha();
    ClipToField();
    // Each gun is visible just for its own Render call, and gun2 is left out while the miss movie
    // plays.
    for (CWorldObject* object : {gun, phase == kMissMovie ? nullptr : gun2})
        if (object) {
            object->SetVisible(true);
            object->Render();
            object->SetVisible(false);
        }
    // Lifted before the early return below, so that the clip does not stay on for later drawing.
    ResetClipping();
    if (solved)
        for (CWorldObject* object : {gun, gun2})
            if (object) object->SetVisible(true);
    if (!AreConditionsMet()) return;
    ClipToField();
    if (gun && !gunParam.value5.empty())
        RenderFilledCircle(gun->GetX(), gun->GetY(), kRunnersDotRadius, kDotColour, kRunnersDotSegments);
    if (CMoviePlayer* movie = RunnersLive(missMovie); movie && gun) {
        movie->SetAlpha(static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
        const engVector at = *gun->GetPosition();
        movie->Render(&at, nullptr);
    }
    ResetClipping();
    if (!font) return;
    const std::wstring_view text(FormatWide(L"%d", shotsLeft));
    const Sprite* zero = font->GetSprite('0');
    // Centres the text by taking the width of '0' for each character: with a zero 12 wide, "15"
    // starts 12 left of the centre. Without that sprite the text starts at the centre itself.
    const float left = CoordinateOf(displayParam.vec_val1.x) -
                       (zero ? zero->GetWidth() : 0.0f) * static_cast<float>(text.size()) / 2.0f;
    const uint32_t colour = font->GetColor();
    // The font is the one every text of its name is drawn with: its scale, too, is given back.
    const float scale = font->GetScale();
    font->SetColor(RunnersColour(alpha));
    if (!displayParam.value3.empty()) font->SetScale(NumberOf(displayParam.value3));
    font->Render(left, CoordinateOf(displayParam.vec_val1.y), 0, text);
    font->SetColor(colour);
    font->SetScale(scale);
}
