/*
 * Lets the player reorder springs and then release them together, with success only if all reach
 * their target scale in the same update. SetUpSlots sorts the sprites into m_vSprings and m_vTops,
 * where an equal index means the same slot; both hold raw pointers into words.Sprites_Desc_States.
 * Update runs one handler by m_nState: a swap returns to idle, while a release goes from
 * stretching to Examine and, on failure, through a pause back to idle. AttachTops must follow any
 * change of scale, position or slot order, or the tops stand apart from their springs.
 */
#include "minigames/set_k/GameSprings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr float kSpringsHundredths = 100.0f;
// Together with the hundredths above, this sets the pace: a slot speed of 2 and a dt of 0.02 give
// a step of 0.4 hundredths, or 0.004 of scale.
constexpr float kSpringsSpeedScale = 10.0f;

// Applies one action to both effects of each top. A negative handle means that no emitter has been
// made, and without a particle service nothing happens. The handle goes by reference, so the
// action works on the sprite's own field.
void SpringsForEachEmitter(std::vector<TSpriteStates*>& tops, void (*apply)(IParticleService&, int&)) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (TSpriteStates* top : tops) {
        if (!top) continue;
        if (top->particleFxEmitter >= 0) apply(*particles, top->particleFxEmitter);
        if (top->particleFxHighlightEmitter >= 0) apply(*particles, top->particleFxHighlightEmitter);
    }
}
}  // namespace

CGameSprings::~CGameSprings() {
    SetHintButtonState(0);
    DestroyTopEmitters();
}

void CGameSprings::DestroyTopEmitters() {
    SpringsForEachEmitter(m_vTops, [](IParticleService& particles, int& emitter) { particles.DestroyEmitter(emitter); });
}

bool CGameSprings::Init() { return TemplateGameInit(*this); }

bool CGameSprings::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// Rebuilds the slots in list order, which also undoes earlier swaps, and sets each spring to its
// start scale. It must run again whenever the list is read anew, as the old pointers then no
// longer hold.
void CGameSprings::SetUpSlots() {
    m_vSprings.clear();
    m_vTops.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kSpringMutex) {
            sprite.min_height = Finite(sprite.min_height);
            sprite.max_height = Finite(sprite.max_height);
            sprite.m_fScale = sprite.min_height;
            m_vSprings.push_back(&sprite);
        } else if (sprite.mutex == kTopMutex) {
            m_vTops.push_back(&sprite);
        }
    }
    AttachTops();
}

bool CGameSprings::InitFromDescription(const std::string& fileName) {
    // Has to come before the reading: the handles are reached through m_vTops, whose sprites the
    // new description replaces.
    DestroyTopEmitters();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    words.pause_time = Finite(words.pause_time);
    SetUpSlots();
    StampGate();
    return read;
}

void CGameSprings::AttachTops() {
    // Springs and tops pair up by index, and any surplus of either kind is left alone.
    const size_t slots = std::min(m_vSprings.size(), m_vTops.size());
    for (size_t i = 0; i < slots; ++i) {
        TSpriteStates* spring = m_vSprings[i];
        TSpriteStates* top = m_vTops[i];
        if (!spring || !top) continue;
        Sprite* picture = GetSpriteImage(spring);
        // Only x follows the spring: at x 100, with scale 0.5 and a picture 80 wide, the top goes
        // to 140. Its y is untouched, so a top stays with its slot when the springs swap.
        if (picture) top->position.x = spring->position.x + spring->m_fScale * picture->width;
    }
}

float CGameSprings::SlotSpeed(size_t slot) const {
    // The checked access throws for a slot that does not exist.
    const TSpriteStates* spring = m_vSprings.at(slot);
    float speed = Finite(spring->min_length);
    // The default of 1 replaces only the spring's own 0, before the top is added. A spring of 0
    // with a top of 0.5 gives 1.5, while a spring of 1 with a top of -1 gives 0 and keeps it.
    if (speed == 0.0f) speed = 1.0f;
    if (slot < m_vTops.size() && m_vTops[slot]) speed += Finite(m_vTops[slot]->min_length);
    return speed;
}

// ---- the rule ----

void CGameSprings::PressSpring(TSpriteStates& spring) {
    PlayDataSound(spring.user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
    if (!m_pSwap1) {
        m_pSwap1 = &spring;
        SetSpriteImage(&spring, kImageChosen);
    } else if (!m_pSwap2) {
        m_pSwap2 = &spring;
        SetSpriteImage(&spring, kImageChosen);
    }
    if (m_pSwap1 && m_pSwap1 == m_pSwap2) {
        SetSpriteImage(m_pSwap1, kImageNormal);
        m_pSwap1 = m_pSwap2 = nullptr;
    } else if (m_pSwap1 && m_pSwap2) {
        m_nState = kSwapping;
        // Each target is the other's present position, taken before either has moved.
        m_pSwap1->m_vTargetPosition = m_pSwap2->position;
        m_pSwap2->m_vTargetPosition = m_pSwap1->position;
    }
}

void CGameSprings::StepSwap(float dt) {
    if (!m_pSwap1 || !m_pSwap2) {
        m_nState = kIdle;
        return;
    }
    // mend: a "coeff_swap" below 0 swaps at 1, as 0 does: as written the two springs would move away
    // from each other's places for ever, and the game would take no click again.
    float speed = SpeedOf(words.coeff_swap);
    if (speed == 0.0f) speed = 1.0f;
    // Both moves are made before the test, so that the second spring does not wait for the first.
    const bool first = MoveTowards(m_pSwap1->position, m_pSwap1->m_vTargetPosition, speed, &dt);
    const bool second = MoveTowards(m_pSwap2->position, m_pSwap2->m_vTargetPosition, speed, &dt);
    if (first || second) return;
    PlayDataSound(m_pSwap1->user_sound1, "m_pSwap1->m_srUserSound1.c_str()");
    SetSpriteImage(m_pSwap1, kImageNormal);
    SetSpriteImage(m_pSwap2, kImageNormal);
    m_nState = kIdle;
    auto one = std::find(m_vSprings.begin(), m_vSprings.end(), m_pSwap1);
    auto other = std::find(m_vSprings.begin(), m_vSprings.end(), m_pSwap2);
    // The pictures have changed places; now the slots follow. From here on each spring gets the
    // speed of the top in its new slot, and AttachTops below needs the new order.
    if (one != m_vSprings.end() && other != m_vSprings.end()) std::iter_swap(one, other);
    m_pSwap1 = m_pSwap2 = nullptr;
    AttachTops();
}

void CGameSprings::StepStretch(float dt) {
    // mend: a release in which no spring has a speed above 0 is examined at once: as written no
    // spring would ever arrive, and the game would stretch for ever and take no click again.
    bool anyArrives = false;
    // With no springs at all this stays false, so an empty board goes straight to the examination.
    for (size_t i = 0; i < m_vSprings.size(); ++i) anyArrives = anyArrives || SlotSpeed(i) > 0.0f;
    if (!anyArrives) {
        NoteBadData("no spring of the release has a speed above 0; it is examined at once");
        m_nState = kExamined;
        return;
    }
    // The loop goes on after an arrival, so other springs that arrive in this same update still
    // count. Those on their way stop where they are, since the next update examines them.
    for (size_t i = 0; i < m_vSprings.size(); ++i) {
        TSpriteStates* spring = m_vSprings[i];
        const float speed = SlotSpeed(i) * dt * kSpringsSpeedScale;
        KeepDataSoundPlaying(spring->user_sound2, "pSptSpring->m_srUserSound2.c_str()");
        float scale = spring->m_fScale * kSpringsHundredths;
        const bool moving = ApproachValueFrame(scale, spring->max_height * kSpringsHundredths, speed);
        spring->m_fScale = scale / kSpringsHundredths;
        if (!moving) {
            // An arrived spring stands exactly on its target, so the examination finds it there.
            spring->m_fScale = spring->max_height;
            m_nState = kExamined;
            PlayDataSound(spring->user_sound3, "pSptSpring->m_srUserSound3.c_str()");
        }
    }
    AttachTops();
}

// Makes the emitter on first use and keeps its handle in the top, where later releases find it and
// DestroyTopEmitters can reach it. A top without an effect name shows nothing.
void CGameSprings::ShowTopEffect(TSpriteStates& top, bool success) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    // A reference, not a copy: the new handle must land in the sprite, or each release would make
    // another emitter.
    int& emitter = success ? top.particleFxEmitter : top.particleFxHighlightEmitter;
    const std::string& name = success ? top.particle_fx : top.particle_fx_highlight;
    const engVector& delta = success ? top.particle_fx_delta : top.particle_fx_highlight_delta;
    if (emitter < 0 && !name.empty()) emitter = particles->CreateEmitter(name);
    if (emitter < 0) return;
    const engVector at = m_vFieldOrigin + top.position + engVector{Finite(delta.x), Finite(delta.y)};
    particles->SetEmitterPosition(emitter, at.x, at.y, true);
    // Stopped first so that an effect still running from an earlier release begins anew.
    particles->StopEmitter(emitter, true);
    particles->StartEmitter(emitter);
}

void CGameSprings::Examine() {
    // Success is assumed and withdrawn by any spring short of its target. With no springs it
    // stands.
    completeFlag = true;
    for (size_t i = 0; i < m_vSprings.size(); ++i) {
        TSpriteStates* spring = m_vSprings[i];
        // The exact comparison works because StepStretch copies max_height into the scale on
        // arrival.
        const bool arrived = spring->m_fScale == spring->max_height;
        if (!arrived) {
            completeFlag = false;
            // The loop is not left here, because each remaining top still has to show its own
            // success or failure.
            m_fPauseTime = words.pause_time;
            m_nState = kFailurePause;
        }
        if (i < m_vTops.size() && m_vTops[i]) ShowTopEffect(*m_vTops[i], arrived);
    }
}

void CGameSprings::StepFailurePause(float dt) {
    m_fPauseTime -= dt;
    // The pause ends only below 0, so with a "pause_time" of 0 the springs return in the first
    // update after the examination that has a dt above 0.
    if (m_fPauseTime >= 0.0f) return;
    // Only the scales go back; the order the player has made stays for the next try.
    for (TSpriteStates* spring : m_vSprings) spring->m_fScale = spring->min_height;
    SpringsForEachEmitter(m_vTops, [](IParticleService& particles, int& emitter) { particles.StopEmitter(emitter, true); });
    m_nState = kIdle;
    AttachTops();
}

void CGameSprings::Update(float dt) {
    engVector pointer;
    if (!BeginPointerStep(pointer)) return;
    TSpriteStates* under = PickSpriteAt(pointer);
    SetCursorFromSprite(under);
    // Only lower looks are raised, so hovering does not hide that a spring is chosen.
    if (under && under->m_nImage < kImageHover) SetSpriteImage(under, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != under && m_pHoverSprite->m_nImage < kImageChosen)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = under;
    const bool pressed = under && GetLocationHost().KeyWentDown(kLeftButton);
    // One handler runs per update, so an arrival found by StepStretch is examined in the next one.
    // Clicks are heeded in the idle state only.
    switch (m_nState) {
        case kIdle:
            if (pressed && under->mutex == kSpringMutex) {
                PressSpring(*under);
            } else if (pressed && under->mutex == kLeverMutex) {
                SetSpriteImage(under, kImageChosen);
                m_nState = kStretching;
                PlayDataSound(under->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            }
            break;
        case kSwapping:
            StepSwap(dt);
            break;
        case kStretching:
            StepStretch(dt);
            break;
        case kExamined:
            Examine();
            break;
        case kFailurePause:
            StepFailurePause(dt);
            break;
        default:
            break;
    }
    IParticleService* particles = GetMediaServices().particles;
    // Runs after the handlers, so an effect started by Examine already advances in the same
    // update.
    if (particles)
        for (TSpriteStates* top : m_vTops)
            for (int emitter : {top->particleFxEmitter, top->particleFxHighlightEmitter})
                if (emitter >= 0 && particles->IsWorking(emitter)) particles->UpdateEmitter(emitter, dt);
    StepHintButton();
}

void CGameSprings::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!sprite.visible || images.empty() || !images[0]) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        // The scale applies across only; the height stays at 1, so a spring grows sideways from
        // its position.
        RenderSprite(images[0], at.x, at.y, 0.0f, sprite.m_fScale, 1.0f, &colour);
    }
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    // A second pass after all sprites, so that the effects lie on top of them.
    for (TSpriteStates* top : m_vTops)
        for (int emitter : {top->particleFxEmitter, top->particleFxHighlightEmitter})
            if (emitter >= 0 && particles->IsWorking(emitter))
                particles->RenderEmitterCapped(emitter, static_cast<uint8_t>(colour >> 24));
}

void CGameSprings::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        // The start positions must be back before SetUpSlots runs, because it places the tops by
        // the springs' positions.
        sprite.position = sprite.m_vStartPosition;
    }
    m_nState = kIdle;
    m_pSwap1 = m_pSwap2 = nullptr;
    m_pHoverSprite = nullptr;
    SetUpSlots();
    StampGate();
}

std::optional<std::string> CGameSprings::SaveState() { return SaveEmptyIntState(); }

// A null text is refused before the parser sees it.
bool CGameSprings::LoadState(const char* text) { return text && LoadEmptyIntState(text); }
