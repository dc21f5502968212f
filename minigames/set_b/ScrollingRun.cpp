#include "minigames/set_b/ScrollingRun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/PlaneGeometry.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr float kMadLabySkipScrollFactor = 4.0f;
constexpr float kMadLabyScreenBottom = 1000.0f;
constexpr float kMadLabySoundRight = 1280.0f, kMadLabySoundBottom = 800.0f;
constexpr float kMadLabyArrangeStep = 100.0f;
const char* const kMadLabyMountain = "mountain";

// The state's picture the run measures: its mask when it has one, else its sprite.
Sprite* MadLabyPicture(CWorldObject* object) {
    return object && object->GetCurrentState() ? object->GetMaskOrMainSprite() : nullptr;
}

bool MadLabyStrictlyInside(float value, float from, float to) { return from < value && value < to; }

}  // namespace

CMadLaby::~CMadLaby() { Clear(); }

void CMadLaby::Clear() {
    skipping = hit = false;
    obstacles.clear();
    fill = 0.0f;
}

void CMadLaby::InitGame() {
    BeginSetUp();
    phase = kRun;
    Clear();
    addParams = soundParams = indicatorParams = TParam{};
    TParam objects;
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "Objects", objects);
    FindParamGroup(behavior.params, "Indicator", indicatorParams);
    KeepLoseDialog(dialog, addParams.value5, ResetAndIdle);
    arranging = !addParams.value4.empty();
    for (size_t i = 0; i < objects.actions.size(); ++i) {
        CWorldObject* obstacle = FindObject(objects.actions[i]);
        if (!obstacle) continue;
        const engVector at = PointAt(objects.points, static_cast<long>(i));
        obstacle->SetState(1, false);
        obstacle->SetPosition(at.x, at.y);
        *obstacle->GetBasePosition() = at + addParams.vec_val2;
        obstacles.push_back(obstacle);
    }
    runner = FindObject(objects.value);
    if (runner) {
        runner->SetState(1, false);
        runner->SetPosition(objects.vec_val1.x, objects.vec_val1.y);
        runner->StopAllTweens(false);
    }
    goal = FindObject(objects.value2);
    if (goal) {
        goal->SetState(1, false);
        goal->SetPosition(objects.vec_val2.x, objects.vec_val2.y);
    }
    if (Sprite* found = SetMiniGame::LocationSprite(indicatorParams.value)) barBack = found;
    if (Sprite* found = SetMiniGame::LocationSprite(indicatorParams.value2)) barFill = found;
}

bool CMadLaby::Scroll(float distance) {
    const float step = skipping ? kMadLabySkipScrollFactor * distance : distance;
    bool moved = false;
    for (CWorldObject* obstacle : obstacles) {
        const engVector at = *obstacle->GetPosition();
        const float y = at.y + step;
        if (!(obstacle->GetBasePosition()->y > y)) continue;
        obstacle->SetPosition(at.x, y);
        // While Skip plays an obstacle that kept its place (a speed of 0) has not moved, so the
        // replay ends.
        if (!skipping || y != at.y) moved = true;
    }
    return moved;
}

bool CMadLaby::IsOnScreen(CWorldObject* obstacle) {
    Sprite* picture = MadLabyPicture(obstacle);
    if (!picture) return false;
    const float y = obstacle->GetPosition()->y;
    return MadLabyStrictlyInside(y, 0.0f, kMadLabyScreenBottom) ||
           MadLabyStrictlyInside(y + picture->GetHeight(), 0.0f, kMadLabyScreenBottom);
}

bool CMadLaby::QuickOverlap(CWorldObject* a, CWorldObject* b) {
    Sprite* pictureA = MadLabyPicture(a);
    Sprite* pictureB = MadLabyPicture(b);
    if (!pictureA || !pictureB || pictureB->GetWidth() < 2.0f) return false;
    const engVector atA = *a->GetPosition(), atB = *b->GetPosition();
    const float bRight = atB.x + pictureB->GetWidth(), bBottom = atB.y + pictureB->GetHeight();
    return MadLabyStrictlyInside(atA.x, atB.x, bRight) ||
           MadLabyStrictlyInside(atA.x + pictureA->GetWidth(), atB.x, bRight) ||
           MadLabyStrictlyInside(atA.y, atB.y, bBottom) ||
           MadLabyStrictlyInside(atA.y + pictureA->GetHeight(), atB.y, bBottom);
}

void CMadLaby::PlayProximitySounds() {
    ISoundService* sounds = GetMediaServices().sound;
    if (!sounds) return;
    std::string remembered = "LastName";
    for (size_t i = 0; i < soundParams.actions.size(); ++i) {
        const std::string& name = soundParams.actions[i];
        if (name == remembered) continue;
        remembered = name;
        for (CWorldObject* obstacle : obstacles) {
            if (obstacle->GetName() != name) continue;
            const engVector at = *obstacle->GetPosition();
            if (!MadLabyStrictlyInside(at.x, 0.0f, kMadLabySoundRight) ||
                !MadLabyStrictlyInside(at.y, 0.0f, kMadLabySoundBottom))
                continue;
            const std::string& sound = TextAt(soundParams.actions2, static_cast<long>(i));
            if (!sound.empty() && !sounds->IsPlayingName(sound))
                sounds->Play(sound, false, "m_SoundParam.m_Actions2[i].c_str()");
            break;
        }
    }
}

void CMadLaby::Lose() {
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && !addParams.value7.empty()) sounds->Play(addParams.value7, false, "m_AddParams.m_Value7.c_str()");
    // Without a dialog the game is rebuilt from its data at the start of the next update: the
    // rebuild drops the objects this step still holds.
    if (loseDialog)
        loseDialog->Show();
    else
        RequestReset();
}

void CMadLaby::Win() {
    Solve();
    phase = kWon;
}

void CMadLaby::StepRun(const PointerFrame& pointer, float distance, float dt) {
    engVector& stored = *runner->GetBasePosition();
    stored = *runner->GetPosition();
    const bool steering = InputGateOpen() && pointer.held && !pointer.overInterface;
    if (steering && (pointer.at - *runner->GetPosition()).Length() > NumberOf(addParams.value6)) {
        const float a = DirectedAngle({0.0f, 1.0f}, *runner->GetPosition() - pointer.at);
        stored = *runner->GetPosition() - engVector{addParams.vec_val1.x * dt * std::sin(a),
                                                   addParams.vec_val1.y * dt * std::cos(a)};
        if (goal && TestObjectsOverlap(runner, goal, stored, *goal->GetPosition())) {
            Win();
            return;
        }
    }
    for (CWorldObject* obstacle : obstacles) {
        if (obstacle == goal || !IsOnScreen(obstacle) || !QuickOverlap(runner, obstacle) ||
            !TestObjectsOverlap(runner, obstacle, stored, *obstacle->GetPosition()))
            continue;
        if (obstacle->GetTypeName() == kMadLabyMountain) {
            const engVector at = *runner->GetPosition();
            runner->SetPosition(at.x, at.y + distance);
            return;
        }
        hit = true;
        obstacle->IterateState(-1, false);
        phase = kHit;
        return;
    }
    runner->SetPosition(stored.x, stored.y);
}

void CMadLaby::StepArrangement() {
    LocationHost& host = GetLocationHost();
    float shift = 0.0f;
    if (host.KeyWentDown(kKeyDown100)) shift = kMadLabyArrangeStep;
    if (host.KeyWentDown(kKeyUp100)) shift = -kMadLabyArrangeStep;
    if (shift == 0.0f) return;
    for (CWorldObject* obstacle : obstacles) {
        const engVector at = *obstacle->GetPosition();
        obstacle->SetPosition(at.x, at.y + shift);
    }
}

void CMadLaby::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    if (!runner) return;
    const float distance = NumberOf(addParams.value) * dt;
    if (!hit && !arranging && !Scroll(distance) && skipping) Win();
    if (arranging) phase = kArrangement;
    if (runner->GetPosition()->y > kBottomLine) {
        Lose();
        return;
    }
    if (!indicatorParams.value.empty()) fill += NumberOf(indicatorParams.value3) * dt;
    PlayProximitySounds();
    switch (phase) {
        case kRun:
            if (!skipping) StepRun(pointer, distance, dt);
            break;
        case kArrangement: StepArrangement(); break;
        case kHit: Lose(); break;
        default: break;
    }
}

bool CMadLaby::Skip() {
    InitGame();
    if (runner) {
        int delay = 0;
        for (size_t i = 0; i < addParams.points.size(); ++i) {
            // A point without a duration lasts 0 ms (the tween's shortest, 1 ms).
            const int duration = std::max(0, std::atoi(TextAt(addParams.actions, static_cast<long>(i)).c_str()));
            StartMoveToTween(runner, addParams.points[i].x, addParams.points[i].y, duration, 1, false, delay, 1);
            delay += duration;
        }
    }
    skipping = true;
    return false;
}

void CMadLaby::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet() || !barBack || !barFill) return;
    const uint32_t colour = (static_cast<uint32_t>(GetGameAlpha()) << 24) | 0x00FFFFFFu;
    RenderSprite(barBack, indicatorParams.vec_val1.x, indicatorParams.vec_val1.y, 0.0f, 1.0f, 1.0f, &colour);
    const engVector window = indicatorParams.vec_val3;
    const engVector at = indicatorParams.vec_val2;
    SetClipRect({at.x, std::max(at.y, at.y + window.y - fill)}, window);
    RenderSprite(barFill, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    ResetClipping();
}
