// The playable location's effects step, once per frame after its update: the base effects, the
// scroll-to movement, the pending iterations and saved finds, the developer's control switch, the
// crucible's press, the hint arrows and particles, the overlay fade, the two-player switch hint, and
// the held object dropped when the in-game menu opens. Also the drawing of the hint arrows.
#include <algorithm>
#include <cstdlib>

#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "flow/GameScreenLookups.h"
#include "flow/GameStateQueries.h"
#include "flow/PlayHost.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "game/SceneScroller.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "world/MovieManager.h"
#include "world/ParticleHint.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"

namespace {

constexpr int kKeyMultiply = 0x6A;
constexpr int kEffectsLeftButton = 1;
constexpr float kOverlayFadeSpeed = 1500.0f;

// Moves value toward target by at most speed * dt; true while it still moved.
bool EffectsApproach(float& value, float target, float speed, float dt) {
    const float step = speed * dt;
    if (value < target) {
        value = std::min(target, value + step);
        return true;
    }
    if (value > target) {
        value = std::max(target, value - step);
        return true;
    }
    return false;
}

// An object waits: "WaitTime" or "WaitTimeWithHint", or a running movie it waits to end.
bool EffectsObjectWaits(CWorldObject* object) {
    const TStateHidingObjDesc* state = object->GetCurrentState();
    if (!state) return false;
    if (state->mode == "WaitTime" || state->mode == "WaitTimeWithHint") return true;
    if (state->event != "END_MOVIE") return false;
    IMoviePlayer* movie = GetMovieManager().FindMovie(state->event_parameters);
    return movie && !movie->IsFinished();
}

}  // namespace

void CFindObject::UpdateEffects(float dt) {
    lastFrameDt = dt;
    // The base's effects and the scroll toward the object asked for.
    CBaseGame::UpdateEffects(dt);
    ScrollToStep(*this);
    LocationHost& host = GetLocationHost();
    // Iterated objects and the found objects a saved game holds, unless the game is frozen or paused.
    if (!host.DeveloperSwitches().freeze && !host.GamePaused()) {
        TestIterateObjects();
        FlagSavedFoundObjects();
        ApplySavedFoundObjects();
    }
    // The developer's switch of hidden controls.
    if (GetGuiHost().CheatMode() && host.KeyWentUp(kKeyMultiply)) {
        const std::string names = GetParam("cheat_active");
        for (const std::string& name : SplitStateList(names, "|"))
            if (CBaseGui* control = GetGuiHost().FindGuiObject(name); control && (!control->IsVisible() || !control->enabled)) {
                control->SetVisible(true);
                control->SetEnable(true);
            }
    }
    // A press clears the crucible hint; the crucible acts on the object it was dropped on.
    if (host.KeyWentDown(kEffectsLeftButton)) {
        hintAtTiegel = false;
        GameWorldQueries& world = GetGameWorldQueries();
        CBaseGame* running = world.AdditionalGame() ? world.AdditionalGame() : world.MainGame();
        if (GetPlayHost().CrucibleExists() && world.HasControlCentre() && running)
            if (CWorldObject* target = GetPlayHost().CrucibleDropTarget(running)) {
                ActionForObjects(target);
                target->IterateState(-1, false);
            }
    }
    // The hint arrows.
    const float alphaSpeed = GameParams().coeff_int_alpha_hint_arrow;
    for (size_t i = 0; i < hintArrows.size();) {
        HintArrow& arrow = hintArrows[i];
        arrow.life -= dt;
        const bool moved = EffectsApproach(arrow.alpha, arrow.active ? 255.0f : 0.0f, alphaSpeed, dt);
        if (!moved && arrow.life <= 0) arrow.active = false;
        if (!arrow.active && arrow.alpha <= 0) {
            hintArrows.erase(hintArrows.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
    if (!hintArrows.empty()) {
        if (IAnimationService* animations = GetMediaServices().animations; animations && hintArrow != -1)
            animations->UpdateAnimation(hintArrow, dt);
        if (IParticleService* particles = GetMediaServices().particles; particles && hintArrowEmitter != -1)
            particles->UpdateEmitter(hintArrowEmitter, dt);
    }
    // The hint markers' time runs out; an expired marker stays until the markers are cleared.
    for (HintMarker& marker : hintMarkers) marker.timeLeft = std::max(0.0f, marker.timeLeft - dt);
    // The overlay fade.
    EffectsApproach(overlayFade, overlayFadeOn ? 255.0f : 0.0f, kOverlayFadeSpeed, dt);
    // The hint particles.
    if (hintParticleState == 1) {
        hintTime -= dt;
        for (CParticleHint* hint : {sceneHint, inventoryHint})
            if (hint) hint->Update(dt);
    }
    // The two-player switch hint.
    if (!host.GamePaused()) UpdateSwitchPlayerHint(dt);
    IParticleService* particles = GetMediaServices().particles;
    if (particles && switchPlayerEmitter != -1) particles->UpdateEmitter(switchPlayerEmitter, dt);
    // The in-game menu drops a held object.
    CBaseGui* menu = GetGuiHost().FindGuiObject("menu_dialog");
    if (menu && menu->IsVisible()) {
        if (!draggedObject) return;
        StartDrag(nullptr);
        dragReturning = false;
    }
    // The emitter of a dragged object.
    if (draggedObject && particles && dragEmitter != -1) particles->UpdateEmitter(dragEmitter, dt);
}

void CFindObject::UpdateSwitchPlayerHint(float dt) {
    CBaseGui* first = playerButtons[0];
    CBaseGui* second = playerButtons[1];
    if (!first || !second || !first->IsVisible() || !second->IsVisible() || IsHiddenObjectMode()) return;
    GameWorldQueries& world = GetGameWorldQueries();
    if (CBaseGame* additional = world.AdditionalGame(); additional && world.GameFieldShown(world.MainGame())) return;
    switchPlayerTime -= dt;
    if (switchPlayerTime > 0 || HasFlightsToInventory()) return;
    for (CWorldObject* object : world.ObjectsOfGame(this))
        if (EffectsObjectWaits(object)) return;
    switchPlayerTime = 3.0f;
    IParticleService* particles = GetMediaServices().particles;
    auto destroy = [this, particles] {
        if (particles && switchPlayerEmitter != -1) particles->DestroyEmitter(switchPlayerEmitter);
        switchPlayerEmitter = -1;
    };
    if (IsHintAvailable()) {
        destroy();
        return;
    }
    const int player = world.CurrentPlayer();
    CBaseGui* other = player == 0 ? second : player == 1 ? first : nullptr;
    if (!other || !particles) return;
    destroy();
    switchPlayerEmitter = particles->CreateEmitter(other->GetParamValue("particle_switch_player"));
    if (switchPlayerEmitter == -1) return;
    const std::string px = other->GetParamValue("particle_switch_player_pos_x");
    const std::string py = other->GetParamValue("particle_switch_player_pos_y");
    if (!px.empty() && !py.empty()) {
        particles->SetEmitterPosition(switchPlayerEmitter, static_cast<float>(std::atof(px.c_str())),
                                      static_cast<float>(std::atof(py.c_str())));
    } else {
        const engVector at = other->GetScreenPosition(true);
        particles->SetEmitterPosition(switchPlayerEmitter, at.x + other->GetWidth() / 2, at.y + other->GetHeight() / 2);
    }
    particles->StartEmitter(switchPlayerEmitter);
}

void CFindObject::RenderHintArrows() {
    IAnimationService* animations = GetMediaServices().animations;
    IParticleService* particles = GetMediaServices().particles;
    for (const HintArrow& arrow : hintArrows) {
        if (!arrow.drawn || arrow.alpha <= 0) continue;
        const auto alphaByte = static_cast<uint8_t>(arrow.alpha);
        if (animations && hintArrow != -1)
            animations->RenderAnimation(hintArrow, arrow.position.x, arrow.position.y, arrow.angle, 1.0f, alphaByte);
        if (particles && hintArrowEmitter != -1) {
            particles->SetEmitterPosition(hintArrowEmitter, arrow.position.x + arrow.particleOffset.x,
                                          arrow.position.y + arrow.particleOffset.y);
            particles->RenderEmitterCapped(hintArrowEmitter, alphaByte);
        }
    }
}
