// The control centre's side of the hint button: the ability's step each frame (scan while the
// hint searches, end while the hint charges, start once it is ready), the render hook that draws
// the hint animation and the ability over the button, and the hint made ready at once.
#include "data/GameParamsGlobal.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GuiLookup.h"
#include "flow/HintAbility.h"
#include "flow/HintButton.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "world/ParticleHint.h"

namespace {
constexpr int kHintParticleSearching = 2;
constexpr int kHintParticleArriving = 3;
constexpr int kHintGlobalMapPhase = 3;

const ProfileOptions* OverlayProfileOptions() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    return profile ? &profile->m_Options : nullptr;
}
}  // namespace

void CGameControlCenter::UpdateHintAbility(float dt) {
    HintAbilityState& ability = m_HintAbility;
    ability.Update(dt);
    if (!g_pMainGame || ability.state == HintAbilityState::kOff) return;
    const int particlePhase = g_pMainGame->sceneHint ? g_pMainGame->sceneHint->GetPhase() : 0;
    if (particlePhase == kHintParticleSearching || particlePhase == kHintParticleArriving) {
        ability.Scan();
        return;
    }
    CBaseGui* oculus = FindOculusAbility();
    if (!oculus || !oculus->IsVisible()) {
        ability.ForceDisabled();
        return;
    }
    CBaseGui* skip = FindGuiObject("SkipMiniWindowBtn");
    // Charging: the clock below the profile's recharge time (else "hint_charge_time") plus the first charge.
    if (g_fHintCharge < HintChargeTime() || (skip && skip->IsVisible()))
        ability.End();
    else
        ability.Start();
}

void CGameControlCenter::RenderHintButtonOverlay(CBaseGui* button) {
    const TGameParams& params = GameParams();
    const ProfileOptions* options = OverlayProfileOptions();
    float threshold = params.first_hint_charge_time + params.hint_charge_time;
    if (options) {
        // Hints switched off, or the button hidden: neither the animation nor the ability.
        if (!options->m_bHintEnabled || !button || !button->IsVisible()) return;
        threshold = options->m_fHintRechargeTime + params.first_hint_charge_time;
    }
    const bool animationRuns = g_nHintAnim >= 0 && !m_HintRecord.flag;
    const bool drawAnimation = g_pMainGame && !g_pMainGame->IsMiniGame() && m_pSptHintGray && m_pSptHintGreen &&
                               button && (g_fHintCharge < threshold || animationRuns) &&
                               m_nPhase != kHintGlobalMapPhase;
    if (drawAnimation) {
        engVector at = *button->GetPosition();
        if (g_nHintAnim >= 0) at = at + params.delta_hint_anim;
        if (animationRuns && GetHintButtonOverride() != kHintOverrideLockedHidden)
            GetGuiHost().RenderAnimation(g_nHintAnim, at.x, at.y, 0.0f, 255);
    }
    m_HintAbility.Render(engVector{0, 0});
}

bool CGameControlCenter::IsHintReady() { return g_pMainGame && g_fHintCharge >= HintChargeTime(); }

bool CGameControlCenter::HasParallelGames() { return g_pMainGameDesc && !g_pMainGameDesc->m_AddlyGames.empty(); }

