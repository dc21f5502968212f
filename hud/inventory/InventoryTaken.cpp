// The carried item of the sliding inventory: where it is drawn (at the cursor, or where the panel
// sends it home from), how it grows from its icon's size, its drag particle and its move effect.
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/Sprite.h"
#include "flow/FlowGlobals.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "hud/inventory/Inventory.h"

namespace {

constexpr float kSmoothSpeed = 0.3f;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

void RenderIconBlended(Sprite* sprite, const engVector& at, const engVector& scale) {
    if (!sprite) return;
    const int kept = sprite->GetBlendMode();
    sprite->SetBlendMode(CInventory::kBlendIcon);
    RenderSprite(sprite, at.x, at.y, 0, scale.x, scale.y, &kOpaqueWhite);
    sprite->SetBlendMode(kept);
}

}  // namespace

// The panel's draw pass moves the carried item; while a location runs it is drawn over the
// location's frames instead (DrawHeldItem), once a frame, and moved there a second time so that
// its growth keeps the pace of two steps a frame.
void CInventory::UpdateTakenObject() {
    StepTakenObject(g_pGameControlCenter == nullptr);
}

void CInventory::StepTakenObject(bool draw) {
    TOleContainers* taken = GetTakenElement();
    const bool modal = GetGuiManager().IsModalDialogOpen() > 0;
    if (taken && !taken->m_vIcons.empty()) taken->m_vIcons.front().particlesShown = !modal;
    if (modal) return;
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    if (!taken) {
        m_vLastMouse = mouse;
        return;
    }
    const bool smooth = GameParams().smooth_increase_invobject;
    Sprite* drag = taken->m_pDragSprite;
    engVector half;
    if (drag && m_bDrawTaken) {
        half = {drag->GetWidth() / 2, drag->GetHeight() / 2};
        if (smooth) half = {half.x * m_vDragScale.x, half.y * m_vDragScale.y};
        engVector at = m_nTakeState == Returning ? m_vReturnPos : mouse - half + engVector{drag->hotX, drag->hotY};
        if (smooth) {
            at = at - m_vGrabOffset;
            MoveTowards(m_vGrabOffset, engVector{}, kSmoothSpeed);
            engVector percent = m_vDragScale * 100.0f;
            MoveTowards(percent, engVector{100.0f, 100.0f}, kSmoothSpeed);
            m_vDragScale = percent * 0.01f;
        }
        m_vReturnPos = at;
    }
    if (draw) DrawTakenObject(*taken, m_vReturnPos, half);
}

void CInventory::DrawTakenObject(TOleContainers& element, const engVector& at, const engVector& half) {
    IParticleService* particles = GetMediaServices().particles;
    Sprite* drag = element.m_pDragSprite;
    if (!drag) {
        for (InventoryIcon& icon : element.m_vIcons) RenderIconBlended(icon.sprite, at, {1.0f, 1.0f});
    } else if (m_bDrawTaken) {
        const InventoryIcon* first = element.m_vIcons.empty() ? nullptr : &element.m_vIcons.front();
        const int particle = !first ? -1 : first->dragParticle != -1 ? first->dragParticle : first->idleParticle;
        auto drawParticle = [&] {
            if (!particles || particle == -1) return;
            const engVector p = at + first->idleDelta + first->dragDelta - half;
            particles->SetEmitterPosition(particle, p.x, p.y, true);
            particles->SetEmitterScale(particle, first->dragScale + 1.0f);
            particles->RenderEmitter(particle);
        };
        if (first && first->particleUnder) drawParticle();
        const bool smooth = GameParams().smooth_increase_invobject;
        RenderIconBlended(drag, at, smooth ? m_vDragScale : engVector{1.0f, 1.0f});
        if (first && !first->particleUnder) drawParticle();
    }
    if (particles && m_hMoveFx != -1) particles->RenderEmitter(m_hMoveFx);
}
