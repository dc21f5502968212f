/*
 * Tears an element down, giving back its icons, effects, combination emitter and morph icon, and
 * replaces an icon's sprite by index without releasing the previous one.
 */
#include "hud/inventory/OleContainers.h"

#include "core/MediaServices.h"

TOleContainers::~TOleContainers() {
    for (InventoryIcon& icon : m_vIcons) icon.Release();
    m_KillFx.Release();
    m_AddFx.Release();
    if (m_hCombineFx != -1)
        if (IParticleService* particles = GetMediaServices().particles) particles->DestroyEmitter(m_hCombineFx);
    m_pMorphIcon.reset();
}

void TOleContainers::SetIconSprite(int index, Sprite* sprite) {
    if (index < 0 || index >= static_cast<int>(m_vIcons.size())) return;
    m_vIcons[static_cast<size_t>(index)].sprite = sprite;
}
