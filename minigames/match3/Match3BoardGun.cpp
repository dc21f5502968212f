// The gun of mode 4: it reloads every "time_gun_spawn" seconds, loads a piece of a random type once
// "gun_anim" has ended, stands under the bottom row by the mouse and fires the piece straight up;
// the shot sticks under the first filled cell and a group of three or more of its colour goes.
#include <algorithm>
#include <cmath>

#include "core/Motion.h"
#include "gui/GuiManager.h"
#include "minigames/match3/Match3Board.h"
#include "world/AnimationManager.h"
#include "world/Match3WorldObject.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr float kShotSpeed = 5.0f;
constexpr float kShotStep = 10.0f;
constexpr float kGunScreenWidth = 1024.0f, kGunScreenHeight = 768.0f;
constexpr int kLocationLayer = 2;

}  // namespace

void CMatch3Board::UpdateGun(float dt) {
    CAnimationManager& animations = GetAnimationManager();
    if (mode == kModeGun) animations.UpdateAnimation(gunAnimation, dt);
    // Read right after the advance: "gun_anim" has just ended (or there is none to play).
    const bool ended = gunAnimation == -1 || animations.Finished();
    if (shotFlying) UpdateShot(dt);
    if (!gunReady) {
        loadTrigger = false;
        reloadClock -= dt;
        if (reloadClock < 0) {
            // Played once, so that its end loads the shot.
            animations.SetAnimationLoop(gunAnimation, false);
            animations.PlayAnimation(gunAnimation, true, true, true);
            reloadClock = desc.time_gun_spawn;
            gunReady = true;
        }
        return;
    }
    if (shotFlying) return;
    // The manager's end flag stands only in the frame the animation ends; the trigger keeps it
    // until the shot is fired.
    const bool trigger = loadTrigger || ended;
    if (trigger && !loadTrigger) LoadShot();
    loadTrigger = trigger;
    if (buttonDown && loadTrigger && shot && IsBottomCellFree() && !IsMouseOverInterface()) {
        shotFlying = true;
        gunReady = false;
    }
}

void CMatch3Board::LoadShot() {
    std::vector<std::string> candidates;
    for (const std::string& name : desc.random_objects)
        if (const THidingObjectDesc* d = GetDescriptionByName(name); d && !d->fallen_down) candidates.push_back(name);
    if (candidates.empty()) return;
    GameEntry* entry = GetWorldObjectRegistry().FindGameEntry(0, 0, game);
    if (!entry) return;
    const int last = static_cast<int>(candidates.size()) - 1;
    const std::string& name = candidates[static_cast<size_t>(std::clamp(RandomInt(0, last), 0, last))];
    auto* piece = dynamic_cast<CMatch3WorldObject*>(CreateObject(name, 2, entry, 0, true));
    if (!piece) return;
    piece->colour = ColourOfType(name);
    piece->idleMinimum = desc.min_time_limit;
    piece->idleMaximum = desc.max_time_limit;
    piece->RollIdleTime();
    piece->SetRotation(angle);
    piece->SetPositionV(gunPosition + desc.gun_delta_pos_kernel);
    piece->SetMode(CMatch3WorldObject::ModeBaseDefault);
    shot = piece;
}

void CMatch3Board::UpdateShot(float dt) {
    if (!shot) return;
    engVector p{shot->GetX(), shot->GetY()};
    if (p.x < 0 || p.x > kGunScreenWidth || p.y < 0 || p.y > kGunScreenHeight) {
        shotFlying = false;
        shot = nullptr;
        return;
    }
    MoveTowards(p, {p.x, p.y - kShotStep}, kShotSpeed, &dt);
    shot->SetPositionV(p);
    int c = 0, r = 0, uc = 0, ur = 0;
    if (!PointToCell(p.x, p.y, c, r)) return;
    const bool aboveOnBoard = PointToCell(p.x, p.y - static_cast<float>(cellHeight), uc, ur);
    const int above = aboveOnBoard ? IndexOf(uc, ur) : -1;
    const int aboveKind = GetCellKind(above);
    if (above != -1 && aboveKind != kCellHole && aboveKind != -1 && !GetPieceAt(above)) return;
    const int cell = IndexOf(c, r);
    shotFlying = false;
    // A cell another piece took meanwhile keeps it; the shot is then lost.
    if (cell != -1 && !GetPieceAt(cell)) {
        SetPieceAt(cell, shot.get());
        ResolveShot(cell);
    }
    shot = nullptr;
}

bool CMatch3Board::IsBottomCellFree() const {
    if (!shot || cellWidth < 1) return false;
    // With the board's angle taken as 0.
    const float column = std::floor((shot->GetX() - origin.x) / static_cast<float>(cellWidth));
    if (!(column >= 0 && column < static_cast<float>(width))) return true;
    return !GetPieceAt(IndexOf(static_cast<int>(column), height - 1));
}

void CMatch3Board::PlaceGun() {
    if (!hasBoard) return;
    const float cw = static_cast<float>(cellWidth), ch = static_cast<float>(cellHeight);
    const float left = origin.x + cw * 0.5f, right = origin.x + (static_cast<float>(width) - 0.5f) * cw;
    const float bottom = origin.y + (static_cast<float>(height) - 0.5f) * ch;
    gunPosition.y = bottom + desc.gun_delta_pos.y;
    const float x = std::clamp(mouse.x, left, right);
    const float column = std::floor((x - origin.x) / cw);
    gunPosition.x = column >= 0 && column < static_cast<float>(width) ? origin.x + column * cw + cw * 0.5f : x + cw * 0.5f;
    if (shot && !shotFlying) shot->SetPositionV(gunPosition + desc.gun_delta_pos_kernel);
}

bool CMatch3Board::IsMouseOverInterface() const {
    CGuiManager* manager = GuiManagerIfAlive();
    return manager && manager->GetControlUnderMouse(mouse.x, mouse.y, kLocationLayer, -1, nullptr);
}
