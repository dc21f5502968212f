#include "hud/inventory/MorphObjectIcon.h"

#include "core/RenderContext.h"
#include "core/TweenTransform.h"
#include "data/InterfaceRecords.h"
#include "hud/inventory/MultiElement.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"

namespace {


}  // namespace

CMorphObjectIcon::CMorphObjectIcon(CMultiElement* panel, TweensPool* tween) : m_pPanel(panel), m_pTween(tween) {
    if (tween) m_vPivot = tween->anchor;
    if (!panel) return;
    m_pSpriteOff = panel->m_pMorphOff;
    m_pSpriteOn = panel->m_pMorphOn;
    m_pSpritePlain = panel->m_pMorphPlain;
}

void CMorphObjectIcon::SetActive(bool active) {
    m_bActive = active;
    if (active && !GetFirstTween()) PlayMorphTween();
}

// One pass runs every queue of the template side by side; the pass starts again (while the sign is
// active) once its last queue has completed, so that the queues never multiply. The listeners hold
// the sign uncounted: a sign that goes takes its queues, and their listeners, with it.
void CMorphObjectIcon::PlayMorphTween() {
    if (!m_pTween || m_pTween->queue_array.empty()) return;
    const int pass = ++m_nPass;
    m_nRunning = static_cast<int>(m_pTween->queue_array.size());
    std::vector<intrusive_ptr<TweenQueue>> queues;
    for (const TweenTransformList& steps : m_pTween->queue_array) {
        intrusive_ptr<TweenQueue> queue = BuildTweenQueue(this, steps, 1, CMultiElement::kEaseInOutQuad, false);
        queue->AddCompleteListener([this, pass](Event*) { OnQueueComplete(pass); });
        queues.push_back(queue);
    }
    for (const intrusive_ptr<TweenQueue>& queue : queues) AddTweenRef(queue);
}

void CMorphObjectIcon::OnQueueComplete(int pass) {
    if (pass != m_nPass || --m_nRunning > 0) return;
    if (m_bActive) PlayMorphTween();
}

Sprite* CMorphObjectIcon::ShownSprite() {
    Sprite* sprite = m_bActive ? m_pSpriteOn : m_pSpriteOff;
    if (m_pSpritePlain)
        if (auto* profile = dynamic_cast<Profile*>(GetProfileQueries().CurrentProfile());
            profile && !profile->m_Options.m_bActiveMorphIndication)
            sprite = m_pSpritePlain;
    return sprite;
}

void CMorphObjectIcon::DrawSelf(const CRenderContext* ctx) {
    Sprite* sprite = ShownSprite();
    if (!sprite || !ctx) return;
    RefreshWorldTransform();
    CRenderContext own = *ctx;
    own.alpha = 255;
    DrawSpriteWithContext(&own, sprite);
}
