#include "hud/inventory/MorphObjectIcon.h"

#include "data/InterfaceRecords.h"
#include "hud/inventory/MultiElement.h"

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

// The sign's tween loop belongs to the sliding inventory's drawing of it.
void CMorphObjectIcon::PlayMorphTween() {}
