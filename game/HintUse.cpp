// The location's hint press and hint availability: the press finds the target (or a route to
// another game), then shows it with the two hint particles, an arrow, the inventory, the task
// dialog's close button, the map dialog, the other player's button or the message that nothing can
// be hinted. The availability tests answer without showing anything; the games asked during one
// outermost question are remembered so that games whose links form a cycle end.
#include <cstdlib>

#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/media/DebugInfo.h"
#include "engine/util/Format.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "flow/PlayHost.h"
#include "flow/SceneScroll.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/HintSearch.h"
#include "game/HintSearchResult.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/CaseButton.h"
#include "gui/GuiHost.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/ObjectLoading.h"
#include "world/ParticleHint.h"
#include "world/WorldObject.h"

namespace {

// Keeps the outermost question's record of asked games for the duration of one question.
class HintQuestionScope {
public:
    explicit HintQuestionScope(CFindObject& game) : game_(game) {
        if (game_.hintQuestionDepth++ == 0 && !game_.hintStoreValid) game_.hintGamesAsked.clear();
    }
    ~HintQuestionScope() { --game_.hintQuestionDepth; }
    HintQuestionScope(const HintQuestionScope&) = delete;
    HintQuestionScope& operator=(const HintQuestionScope&) = delete;

private:
    CFindObject& game_;
};

CBaseGui* HintControl(const char* name) { return GetGuiHost().FindGuiObject(name); }

float HintParamNumber(CBaseGui* control, const char* key) {
    return static_cast<float>(std::atof(control->GetParamValue(key).c_str()));
}

// The centre of "ButtonHint" moved by its "particle_offset" (two numbers); (-1, -1) without it.
engVector HintStartPoint() {
    CBaseGui* button = HintControl("ButtonHint");
    if (!button) return {-1.0f, -1.0f};
    // The button's own position is where it is hit and drawn: a press arrives while the parent's
    // pass has moved its child layout, so the parents' offsets would count twice.
    const engVector at = button->position;
    engVector start{at.x + button->GetWidth() / 2, at.y + button->GetHeight() / 2};
    const std::string offset = button->GetParamValue("particle_offset");
    float dx = 0, dy = 0;
    if (std::sscanf(offset.c_str(), "%f %f", &dx, &dy) == 2 || std::sscanf(offset.c_str(), "%f,%f", &dx, &dy) == 2) {
        start.x += dx;
        start.y += dy;
    }
    return start;
}

void HintRestartCharge() { g_fHintCharge = 0.0f; }

// A hint made before the hint button existed has no travel emitter: it takes the button's travel
// now (its emitters are made anew).
void HintTakeButtonTravel(CParticleHint* hint) {
    if (!hint || hint->MoveEmitter() != -1 || !CParticleHint::HintButtonSource()) return;
    CBaseGui* button = CParticleHint::HintButtonSource()();
    if (!button || button->GetParamValue("move_particle_name").empty()) return;
    hint->Release();
    hint->Init();
}

bool HintMiniWindowGameRuns() { return g_pAdditionalGame != nullptr; }

}  // namespace

void CFindObject::AddHintArrow(const engVector& position, float angle, const engVector& particleOffset,
                               bool deactivateOthers) {
    if (deactivateOthers)
        for (HintArrow& arrow : hintArrows) arrow.active = false;
    HintArrow arrow;
    arrow.position = position;
    arrow.angle = angle;
    arrow.particleOffset = particleOffset;
    arrow.life = hintArrowLife;
    hintArrows.push_back(arrow);
    if (IParticleService* particles = GetMediaServices().particles; particles && hintArrowEmitter != -1) {
        particles->StopEmitter(hintArrowEmitter, true);
        particles->StartEmitter(hintArrowEmitter);
    }
}

void CFindObject::AimSecondParticle(const engVector& target, int phase) {
    if (!inventoryHint) return;
    const engVector start = HintStartPoint();
    inventoryHint->SetPoints(target, &start);
    inventoryHint->SetPhase(phase);
    inventoryHint->SetOwnerFlag(true);
    inventoryHint->SetUseSecondParticle(true);
}

void CFindObject::OpenInventoryForHint() {
    CBaseGui* list = HintControl("list_game");
    const bool reopenList = list && list->IsVisible();
    if (reopenList) toolbarPanelState = 1;
    GetPlayHost().OpenToolbarInventory(true);
}

bool CFindObject::FindInventoryHintItem(std::string& name) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return false;
    for (const Item& item : profile->GetActiveSaveLocation().GetLocationState(g_nCurrentPlayer).items) {
        const THidingObjectDesc* global = GetDescriptionByName(item.name);
        if (!global || global->start_game == -1) continue;
        if (HasHintInGame(global->start_game)) {
            name = item.name;
            return true;
        }
    }
    return false;
}

bool CFindObject::FindInventoryCombination() { return GetPlayHost().StartInventoryCombinationHint(3.0f); }

bool CFindObject::FindGameStarter(std::string& name) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return false;
    for (const Item& item : profile->GetActiveSaveLocation().GetLocationState(g_nCurrentPlayer).items) {
        const THidingObjectDesc* global = GetDescriptionByName(item.name);
        if (!global || global->start_game == -1 || !StartGameByNumber(global->start_game)) continue;
        name = item.name;
        return true;
    }
    return false;
}

void CFindObject::SendHintToButton(const engVector& target) {
    engVector destination{-1.0f, -1.0f};
    if (CBaseGui* button = HintControl("ButtonHint"))
        destination = {button->position.x + button->GetWidth() / 2, button->position.y + button->GetHeight() / 2};
    hintSent = true;
    if (!sceneHint) return;
    sceneHint->SetPhase(CParticleHint::PhaseIdle);
    sceneHint->SetPoints(destination, &target);
    sceneHint->SetPhase(CParticleHint::PhaseTravel);
}

bool CFindObject::HasHintInGame(int n) {
    HintQuestionScope scope(*this);
    auto [asked, first] = hintGamesAsked.emplace(n, -1);
    if (!first) return asked->second == 1;
    bool answer = false;
    if (n == GetGameNumber() || (description && n == description->easy_game)) {
        answer = FindHintTarget(false, -1).Found();
    } else {
        const int saved = HintGameNumber();
        HintGameNumber() = -1;
        answer = HasHintInOtherGame(n);
        HintGameNumber() = saved;
    }
    hintGamesAsked[n] = answer ? 1 : 0;
    return answer;
}

bool CFindObject::IsHintAvailable() {
    HintQuestionScope scope(*this);
    HintTarget found = FindHintTarget(true, -1);
    if (found.Found() || found.second) return true;
    if (!description || !description->sub_game) {
        if (FindInventoryCombination() || HintMiniWindowGameRuns() || g_pAdditionalGame == this) return true;
        const int saved = HintGameNumber();
        bool flag = false;
        const bool routed = FindHintRoute(flag) != nullptr;
        HintGameNumber() = saved;
        if (routed) return true;
    }
    if (!hintItemName.empty() || hintAtTiegel) return true;
    std::string item;
    return FindInventoryHintItem(item);
}

// What ends a hint press early (the task dialog's close button, an item for another game); true when the press ended.
bool CFindObject::HintPressEarlyEnds(int secondPhase) {
    CBaseGui* task = HintControl("task_dialog");
    CBaseGui* close = task ? task->FindChild("CloseBtn", true) : nullptr;
    if (task && task->IsVisible() && task->enabled && close) {
        const engVector at = close->GetScreenPosition(true);
        AimSecondParticle({at.x + HintParamNumber(close, "particle_shift_x"), at.y + HintParamNumber(close, "particle_shift_y")},
                          secondPhase);
        HintRestartCharge();
        HintGameNumber() = -1;
        hintStoreValid = false;
        return true;
    }
    if (hintTarget.Found()) return false;
    std::string item;
    if (FindInventoryHintItem(item) && !HasMorphObjectGame() && GetPlayHost().InventoryPanelExists()) {
        hintItemName = item;
        float ix = -1000.0f, iy = -1000.0f;
        GetPlayHost().InventoryItemPosition(item, &ix, &iy);
        const engVector scroll = GetSceneScroll().offset;
        ix += scroll.x;
        iy += scroll.y;
        if (ix > 0 && iy > 0) {
            GetPlayHost().OpenToolbarInventory(false);
            AimSecondParticle({ix, iy}, secondPhase);
        }
        HintGameNumber() = -1;
        hintStoreValid = false;
        return true;
    }
    return false;
}

void CFindObject::HintPressNothingFound() {
    if (playerButtons[0] && playerButtons[1]) {
        IParticleService* particles = GetMediaServices().particles;
        if (!particles) return;
        if (playerHintEmitter != -1) particles->DestroyEmitter(playerHintEmitter);
        CBaseGui* other = playerButtons[GetGameWorldQueries().CurrentPlayer() == 0 ? 1 : 0];
        playerHintEmitter = particles->CreateEmitter(other->GetParamValue("particle_hint"));
        if (playerHintEmitter == -1) playerHintEmitter = particles->CreateEmitter("HintPlayer");
        if (playerHintEmitter == -1) return;
        const engVector at = other->GetScreenPosition(true);
        particles->SetEmitterPosition(playerHintEmitter, at.x + other->GetWidth() / 2, at.y + other->GetHeight() / 2);
        particles->StartEmitter(playerHintEmitter);
        return;
    }
    GetGuiHost().OpenHintDialogByName("no_hint_bbt");
}

void CFindObject::UpdateHint(HintSearchResult* result) {
    // Both particles off, the emitters stopped, the last answer released.
    HintTakeButtonTravel(sceneHint);
    for (CParticleHint* hint : {sceneHint, inventoryHint})
        if (hint) {
            hint->SetPhase(CParticleHint::PhaseIdle);
            hint->SetUseSecondParticle(false);
        }
    HintButtonAnimationPending() = true;
    if (IParticleService* particles = GetMediaServices().particles)
        for (int emitter : hintEmitters)
            if (emitter != -1) particles->StopEmitter(emitter, true);
    hintTarget.Clear();
    const int secondPhase = GameParams().HACK_second_hint_state ? 1 : 3;

    // A complete game shows nothing.
    if (IsComplete()) return;

    // The search.
    hintGamesAsked.clear();
    hintStoreValid = true;
    hintTime = 3.0f;
    hintParticleState = 1;
    hintArrowShown = false;
    hintBusy = true;
    hintShowParticles = true;
    hintItemName.clear();
    hintTarget = FindHintTarget(true, GetGameNumber());
    if (hintTarget.Found()) HintGameNumber() = -1;
    CWorldObject*& target = hintTarget.object;
    CWorldObject*& second = hintTarget.second;

    // The task dialog's close button and an item for another game end the press early.
    if (HintPressEarlyEnds(secondPhase)) return;

    bool viaRoute = false;
    if (!hintTarget.Found() && (!description || !description->sub_game)) {
        if (!second && FindInventoryCombination()) {
            GetPlayHost().OpenToolbarInventory(false);
        } else {
            bool flag = false;
            const TGame* main = g_pMainGameDesc;
            bool ownEntryInWindow = false;
            if (main)
                for (const TSubGameDesc& entry : main->subgames)
                    if (entry.game == GetGameNumber() && entry.mini_window) ownEntryInWindow = true;
            if (description && description->m_pGame && !ownEntryInWindow) {
                target = FindHintRoute(flag);
                if (target) hintTarget.kind = HintTargetKind::Object;
                bool leadsToSubGame = false;
                if (description)
                    for (const TSubGameDesc& entry : description->subgames)
                        leadsToSubGame = leadsToSubGame || (HintGameNumber() != -1 && entry.game == HintGameNumber());
                if (target && !leadsToSubGame && GetPlayHost().MapDialogExists()) {
                    if (HintGameNumber() != -1 && !GetPlayHost().MapGameOpen(HintGameNumber())) {
                        const int step = FindMapPathStep(GetGameNumber(), HintGameNumber(), nullptr);
                        if (step >= 0) HintGameNumber() = step;
                    }
                    GetPlayHost().HideAchievementPopups();
                    GetPlayHost().ShowMapDialogAtGame(HintGameNumber());
                    HintGameNumber() = -1;
                    hintStoreValid = false;
                    return;
                }
                viaRoute = target != nullptr;
            }
            if (target && viaRoute) {
                // A target through the route: an arrow at the exit, not the flying particle.
                hintArrowShown = true;
                HintButtonAnimationPending() = false;
                hintArrowLife = GameParams().life_time_hint_arrow;
                if (const TStateHidingObjDesc* state = target->GetCurrentState())
                    AddHintArrow(state->arrow_hint_pos, state->arrow_hint_rot, state->arrow_hint_particle_offset, true);
                HintRestartCharge();
            } else if (!target && HintMiniWindowGameRuns()) {
                hintArrowShown = true;
                HintButtonAnimationPending() = false;
                if (const TGame* mini = g_pAdditionalGame->GetDescription()) {
                    engVector at = mini->exit_pos;
                    if (frameMode == 0 && mini->exit_pos_before.x < 10000.0f) at = mini->exit_pos_before;
                    if (frameMode == 2 && mini->exit_pos_after.x < 10000.0f) at = mini->exit_pos_after;
                    AddHintArrow(at, mini->exit_pos_angle, {}, true);
                    const bool hidden = mini->game_type == 1000 || !g_pAdditionalGame->GetParam("disable_render_hint_arrow").empty();
                    if (hidden && !hintArrows.empty()) hintArrows.back().drawn = false;
                }
                HintRestartCharge();
            }
        }
    }

    // The particles. A second target ends the press: no message and no developer lines.
    bool toEnd = false;
    if (!hintArrowShown) {
        const engVector start = HintStartPoint();
        if (target && hintShowParticles && sceneHint) {
            sceneHint->SetTargetObject(target, &start);
            sceneHint->SetPhase(CParticleHint::PhaseDelay);
        }
        const int type = description ? description->game_type : 0;
        float ix = -1000.0f, iy = -1000.0f;
        if (second) {
            if (inventoryHint) {
                inventoryHint->SetTargetObject(second, &start);
                inventoryHint->SetPhase(secondPhase);
                inventoryHint->SetOwnerFlag(true);
            }
            toEnd = true;
        } else if ((type == 43 || type == 157) && target && hintItemName.empty() && GetPlayHost().InventoryPanelExists() &&
                   GetPlayHost().InventoryItemPosition(target->GetName(), &ix, &iy)) {
            AimSecondParticle({ix, iy}, 3);
            OpenInventoryForHint();
        } else if (!hintItemName.empty() && GetPlayHost().InventoryPanelExists()) {
            GetPlayHost().InventoryItemPosition(hintItemName, &ix, &iy);
            const engVector scroll = GetSceneScroll().offset;
            AimSecondParticle({ix + scroll.x, iy + scroll.y}, secondPhase);
            if (ix > 0 && iy > 0) OpenInventoryForHint();
        } else if (hintAtTiegel && GetPlayHost().CrucibleExists()) {
            PlayHost::CrucibleView crucible;
            engVector at;
            if (GetPlayHost().FindCrucible(&crucible) && crucible.control) {
                at = crucible.control->GetScreenPosition(true);
                at.x += HintParamNumber(crucible.control, "hint_delta_x");
                at.y += HintParamNumber(crucible.control, "hint_delta_y");
            }
            AimSecondParticle(at, secondPhase);
        } else if (hintAtCaseButton && sceneHint) {
            CCaseButton* caseButton = CCaseButton::Current();
            if (caseButton && caseButton->ShowsPressed()) sceneHint->SetPoints(caseButton->HintPoint(), nullptr);
        }
    }

    // Nothing to hint.
    if (!toEnd && !hintTarget.Found()) HintPressNothingFound();

    // The developer lines go to the on-screen debug messages, which keep them a few seconds.
    if (!toEnd && GetDebugInfo().PostsHintLines()) {
        auto line = [](const char* label, CWorldObject* object) {
            const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
            return Format("%s: %s, state=%d", label, desc ? desc->name.c_str() : "", object ? object->GetStateIndex() : -1);
        };
        GetDebugInfo().AddMessage(line("hint1", target));
        GetDebugInfo().AddMessage(line("hint2", second));
    }

    // The end: a second target of an interface-item state is dropped (a stand-in goes with it).
    if (target && second)
        if (const TStateHidingObjDesc* state = target->GetCurrentState(); state && !state->iterate_gui_item.empty()) {
            if (hintTarget.IsProxy(second))
                std::erase_if(hintTarget.proxies, [second](const WorldObjectRef& proxy) { return proxy.get() == second; });
            second = nullptr;
        }
    hintBusy = false;
    hintStoreValid = false;
    if (result) result->given = hintTarget.Found() || hintArrowShown ? 1 : 0;
}

void CFindObject::RefreshHintTarget() {
    if (!hintTarget.object) {
        const std::string item = hintItemName;
        hintTarget = FindHintTarget(true, GetGameNumber());
        hintItemName = item.empty() ? hintItemName : item;
    }
    if (!sceneHint || !hintTarget.object) return;
    const engVector start = HintStartPoint();
    sceneHint->SetTargetObject(hintTarget.object, &start);
}
