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
