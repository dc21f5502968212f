// The scene effects; see SceneEffect.h.
#include "world/SceneEffect.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>

#include "core/XmlChild.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "world/ParticleManager.h"

// Draws a lit spot at the pointer by shading the area around a sprite, with an optional emitter on
// top. LoadParams fills the settings, Start looks up the sprite, Update takes the pointer's place
// and runs the emitter, and Render draws from what Update stored. The emitter goes with the
// effect, so the hooks must still be alive at that moment.
CSceneEffectFlashlight::~CSceneEffectFlashlight() {
    if (hooks && hooks->particles) hooks->particles->DestroyEmitter(&emitter);
}

void CSceneEffectFlashlight::LoadParams(const pugi::xml_node& params) {
    sptName = GetXmlChildText(params, "spt_name");
    particle = GetXmlChildText(params, "particle");
    particleOffset = ReadXmlVector(params, "pos", {0, 0});
    // Numbers outside the range are pulled in, so "300" gives 255 and "-5" gives 0; the cast to
    // uint8_t in Render then loses nothing.
    quadAlpha = std::clamp(std::atoi(GetXmlChildText(params, "quad_alpha").c_str()), 0, 255);
}

void CSceneEffectFlashlight::Start() {
    active = true;
    if (!sptName.empty() && resources) sprite = resources->GetSprite(sptName.c_str());
}

void CSceneEffectFlashlight::Update(float dt) {
    if (hooks && hooks->mousePosition) pointer = hooks->mousePosition();
    CParticleManager* particles = hooks ? hooks->particles : nullptr;
    if (particle.empty() || !particles) return;
    // Made at the first update that has a manager; a failed creation leaves -1 and is tried again
    // next time.
    if (emitter == -1) {
        emitter = particles->CreateEmitter(particle, false);
        if (emitter == -1) return;
        particles->StartEmitter(emitter);
    }
    particles->UpdateEmitter(dt, &emitter);
}

void CSceneEffectFlashlight::Render() {
    if (!sprite || !hooks) return;
    if (hooks->drawSprite) hooks->drawSprite(sprite, pointer.x, pointer.y);
    if (CParticleManager* particles = hooks->particles; particles && particles->IsEmitterWorking(emitter)) {
        particles->SetEmitterPosition(emitter, pointer + particleOffset, true);
        particles->RenderEmitter(emitter, nullptr, false);
    }
    if (!hooks->shadeQuad) return;
    // The four strips meet at the sprite's edges without overlapping, since an overlap would be
    // shaded twice. With left 500, top 300 and a 200 by 100 sprite, they cover x 500 to 2100 above
    // y 300 and below y 400, x 700 to 1980 between those, and x -780 to 500 down the left side.
    const float left = pointer.x - sprite->hotX, top = pointer.y - sprite->hotY;
    const float w = sprite->GetWidth(), h = sprite->GetHeight();
    const uint8_t alpha = static_cast<uint8_t>(quadAlpha);
    hooks->shadeQuad(left, top - 800, 1600, 800, alpha);
    hooks->shadeQuad(left, top + h, 1600, 800, alpha);
    hooks->shadeQuad(left + w, top, 1280, h, alpha);
    hooks->shadeQuad(left - 1280, top - 800, 1280, 2200, alpha);
}
