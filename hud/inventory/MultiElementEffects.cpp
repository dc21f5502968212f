// The element panel's effects: the combination's fades and result, the combination hint, the add
// effects that follow an element once its object has flown in, and the element tweens (hover,
// hover's end, pop).
#include <algorithm>
#include <iterator>

#include "core/CoreEngine.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/TutorialEvents.h"
#include "core/TweenTransform.h"
#include "data/InterfaceRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/system/Engine.h"
#include "flow/PlayHost.h"
#include "hud/inventory/InventoryDescriptions.h"
#include "hud/inventory/MultiElement.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kHoverEndMs = 400;
// A fade below this counts as over, so the end test in UpdateFades does not need the value to land
// exactly on zero.
constexpr float kFadeEnded = 0.0001f;

IParticleService* EffectParticles() { return GetMediaServices().particles; }

float EngineFrameTime() {
    // Without an engine the frame time is 0, so a new emitter is still updated, just not moved on.
    Engine* engine = GetCoreEngine();
    return engine ? engine->Timer_GetDelta(0) : 0.0f;
}

// A rotation tween of the element toward an angle (the hover's end).
void StartRotationTween(TweenerObject& object, float angle, int durationMs, int easing) {
    intrusive_ptr<Tween> tween(new RotationTween(angle));
    tween->Setup(durationMs, 1, false, 0, easing);
    object.AddTweenRef(tween);
}

}  // namespace

// ---- the combination ----

bool CMultiElement::StartFadeOut(int index) {
    if (!ValidIndex(index)) return false;
    // The fade starts at the panel's present alpha and is keyed by name, not by index, so it stays
    // with its element when others are erased and the indices move. Starting it again for the same
    // name restarts the value.
    m_mapFade[m_vElements[static_cast<size_t>(index)]->m_strName] = static_cast<float>(GetAlpha());
    return true;
}

void CMultiElement::SetCombineResult(const std::string& result, int index) {
    THidingObjectDesc* desc = InventoryGlobalObject(result);
    if (!desc) return;
    // RenderElement draws this picture opaque beneath the source element while the source fades,
    // so the result shows through. An unknown result returns above and leaves the previous
    // combination data untouched.
    m_pCombineSprite = GetWorldObjectRegistry().GetLocationSprite(desc->sprite_icon);
    m_strCombineSource = GetElementName(index);
    m_strCombineResult = result;
}

// The location changed the item list when the combination was made: the fades only show it. The
// ending fades leave the list alone; the last one rebuilds the panel from the list, where the
// result stands in the source's place.
void CMultiElement::UpdateFades(float dt) {
    if (m_mapFade.empty()) return;
    // All values move before any entry is tested, so two fades begun together at the same alpha
    // also end in the same frame.
    for (auto& [elementName, value] : m_mapFade) ApproachValueLinear(value, 0.0f, kFadeSpeed, dt);
    for (auto it = m_mapFade.begin(); it != m_mapFade.end();) {
        if (it->second >= kFadeEnded) {
            ++it;
            continue;
        }
        const std::string ended = it->first;
        if (!m_strCombineSource.empty() && ended == m_strCombineSource) {
            m_strCombineSource.clear();
            m_pCombineSprite = nullptr;
        }
        // The entry being handled is still in the map here, so a size of 1 means it is the last.
        // If two fades end in one frame, the first sees size 2 and is just erased; the second sees
        // size 1 and rebuilds the panel.
        if (m_mapFade.size() == 1) {
            OnContentChanged();
            RefreshState(nullptr);
            const std::string result = m_strCombineResult;
            // This has to follow the rebuild: StartCombineParticle looks the result up by name
            // among the elements and does nothing if it is not in the panel yet.
            StartCombineParticle(result);
            m_strCombineResult.clear();
            TutorialRecordCombinedItem(result);
        }
        it = m_mapFade.erase(it);
    }
}

void CMultiElement::StartCombineParticle(const std::string& elementName) {
    TOleContainers* element = nullptr;
    FindElement(elementName, &element);
    const THidingObjectDesc* desc = InventoryGlobalObject(elementName);
    IParticleService* particles = EffectParticles();
    if (!element || !desc || !particles || desc->particle_combine_objects.empty()) return;
    // The old emitter is destroyed before its handle is overwritten; otherwise nothing here could
    // reach it again.
    if (element->m_hCombineFx != -1) particles->DestroyEmitter(element->m_hCombineFx);
    element->m_hCombineFx = particles->CreateEmitter(desc->particle_combine_objects);
    if (element->m_hCombineFx == -1) return;
    particles->StartEmitter(element->m_hCombineFx);
    particles->UpdateEmitter(element->m_hCombineFx, EngineFrameTime());
}

// ---- the combination hint ----

void CMultiElement::StartCombinationHint() {
    if (IParticleService* particles = EffectParticles())
        for (int emitter : {m_hHintFx1, m_hHintFx2})
            if (emitter != -1) {
                // Stopping first makes a hint that is still running begin again from its start.
                particles->StopEmitter(emitter, true);
                particles->StartEmitter(emitter);
            }
    if (Sprite* hint = GetPlayHost().CommonSprite("spt_inventory_hint")) {
        // Assigning a new effect clears what an earlier wink left behind. The wink then starts at
        // its brightest, from m_fHintAlphaMax. If the sprite is not found, the earlier wink stays
        // as it was.
        m_HintWink = CWinkingEffect();
        m_HintWink.sprite = hint;
        m_HintWink.lowAlpha = m_fHintAlphaMin;
        m_HintWink.highAlpha = m_fHintAlphaMax;
        m_HintWink.currentAlpha = m_fHintAlphaMax;
        m_HintWink.speed = m_fHintAlphaSpeed;
    }
}

bool CMultiElement::IsHintPlaying() {
    IParticleService* particles = EffectParticles();
    if (!particles) return false;
    return (m_hHintFx1 != -1 && particles->IsWorking(m_hHintFx1)) ||
           (m_hHintFx2 != -1 && particles->IsWorking(m_hHintFx2));
}

// ---- the add effect ----

void CMultiElement::OnObjectFlyEnd(EventSender, uintptr_t panel) {
    const char* param = GetEventManager().GetMessageParam(0);
    const std::string key = param ? param : "";
    // The number must be the address of a CMultiElement itself, since reinterpret_cast does not
    // adjust a pointer to a base class. A missing message parameter becomes an empty key and is
    // ignored.
    if (!key.empty()) reinterpret_cast<CMultiElement*>(panel)->PlayAddEffect(key);
}

void CMultiElement::PlayAddEffect(const std::string& key) {
    const TOleContainers* element = FindByDescKey(key);
    if (!element) return;
    // The element's effect serves as a template. The copy drops the emitter handle, so each play
    // starts with none and two plays for one element are tracked apart.
    CParticleRef effect = element->m_AddFx;
    effect.emitter = -1;
    if (effect.emitterName.empty()) effect.emitterName = "gui_inv_object";
    effect.Start();
    // The effect is stored with the key rather than a pointer to the element, so it stays valid if
    // the element is erased or rebuilt meanwhile.
    m_vAttachedFx.emplace_back(key, effect);
}

void CMultiElement::UpdateAttachedFx(float dt) {
    IParticleService* particles = EffectParticles();
    for (auto it = m_vAttachedFx.begin(); it != m_vAttachedFx.end();) {
        CParticleRef& effect = it->second;
        if (effect.IsPlaying()) {
            if (particles && effect.emitter != -1) particles->UpdateEmitter(effect.emitter, dt);
            ServeEffectSound(effect.sound);
            ++it;
        } else {
            // A finished effect is released before its entry goes. The erase already yields the
            // next entry, so the iterator must not be advanced here as well.
            effect.Release();
            it = m_vAttachedFx.erase(it);
        }
    }
}

// An effect whose element is missing or has never been drawn holds back the ones after it.
void CMultiElement::PlaceAttachedFx() {
    IParticleService* particles = EffectParticles();
    if (!particles) return;
    for (auto& [key, effect] : m_vAttachedFx) {
        const TOleContainers* element = FindByDescKey(key);
        // RenderIcon overwrites m_vDrawnAt with the slot's position, so this pair stands for an
        // element not drawn yet.
        if (!element || element->m_vDrawnAt == engVector{9999.0f, 9999.0f}) return;
        if (effect.emitter == -1) continue;
        const engVector at = element->m_vDrawnAt + effect.position;
        particles->SetEmitterPosition(effect.emitter, at.x, at.y, true);
        particles->RenderEmitterCapped(effect.emitter, 255);
    }
}

// ---- element tweens ----

void CMultiElement::PlayOverTween(TOleContainers& element) {
    if (!element.m_pTween) return;
    for (const TweenTransformList& steps : element.m_pTween->queue_array)
        BuildTweenQueue(&element, steps, 1, kEaseInOutQuad);
    // The flag keeps ServeIconMovies from starting the tween again on each draw while the element
    // stays hovered, and tells it later that there is a hover to end.
    element.m_bOverTweenOn = true;
}

void CMultiElement::EndOverTween(TOleContainers& element) {
    // The hover's tweens must stop first, or they would go on changing the element against the two
    // that bring it back. Both of those last 400 ms, so they finish together.
    element.StopAllTweens(false);
    StartPropertyTween(&element, nullptr, {1.0f, 1.0f}, kHoverEndMs, 1, false, 0, kEaseInOutSin);
    StartRotationTween(element, 0.0f, kHoverEndMs, kEaseInOutSin);
    element.m_bOverTweenOn = false;
}

void CMultiElement::PlayPopTween(int index) {
    TOleContainers* element = GetElement(index);
    if (!element || !element->m_pTween) return;
    element->StopAllTweens(false);
    // The pop grows from nothing: 0 to 1.2 in 500 ms, then back to 1.0 in 100 ms, 600 ms in all.
    // Without this line it would grow from whatever scale the stopped tweens left.
    element->SetScale(0.0f, 0.0f);
    intrusive_ptr<TweenQueue> pop(new TweenQueue);
    pop->ScaleTo({1.2f, 1.2f}, 500, 1, false, 0, kEaseInOutSin);
    pop->ScaleTo({1.0f, 1.0f}, 100, 1, false, 0, kEaseInOutSin);
    pop->repeat = 1;
    element->AddTweenRef(pop);
}
