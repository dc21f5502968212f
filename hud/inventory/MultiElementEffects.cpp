// The element panel's effects that the sliding inventory plays: the morph readiness, the pop of an
// element that stays after its use, the combination fades and the add effects attached to
// elements. Until it draws the panel, the pop and the fades change nothing.
#include "core/MediaServices.h"
#include "hud/inventory/MultiElement.h"

void CMultiElement::RequestMorphRefresh() {
    for (const intrusive_ptr<TOleContainers>& element : m_vElements)
        if (element->m_nStartGame != -1) element->m_bMorphCheck = true;
}

void CMultiElement::OnMorphStatesChanged(EventSender, uintptr_t panel) {
    reinterpret_cast<CMultiElement*>(panel)->RequestMorphRefresh();
}

void CMultiElement::OnObjectFlyEnd(EventSender, uintptr_t) {}

void CMultiElement::PlayPopTween(int) {}

void CMultiElement::AdvanceFades(float) {}

void CMultiElement::AdvanceAttachedFx(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (auto& [key, effect] : m_vAttachedFx)
        if (effect.emitter != -1) particles->UpdateEmitter(effect.emitter, dt);
}
