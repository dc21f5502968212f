/*
 * Runs a shooting game in which targets are removed in pairs of equal paint and discs can be set
 * turning. Update finds the sprite under the pointer; a release on it goes to Shoot, while a
 * button held on a disc starts the turning phase, in which no shot is taken. A disc's parent is
 * the mutex of its targets, and from this link come both the targets' places and the range
 * AllTargetsGone searches. Each pair found raises m_nHits, which also sets how many emitters are
 * updated and drawn. Angles are kept in radians.
 */
#include "minigames/set_f/ShootingRange.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/MediaServices.h"
#include "flow/GameCursor.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"

namespace {
constexpr float kShootingRangeDegree = 3.14159265358979f / 180.0f;
constexpr float kShootingRangeStepScale = 100.0f;

bool ShootingRangeIsSight(const TSpriteStates& sprite) {
    return sprite.mutex == CShootingRange::kSightMutex || sprite.mutex == CShootingRange::kSight2Mutex;
}
}  // namespace

CShootingRange::CShootingRange() = default;

CShootingRange::~CShootingRange() {
    DestroyHitEmitters();
}

bool CShootingRange::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // These pointers refer to entries of the sprite list and must not outlive a new reading of the
    // description.
    m_pHoverSprite = m_pSelected = m_pRotator = m_pSight = m_pSight2 = nullptr;
    Reset();
    // An existing set of emitters is kept, so a second call does not create them twice.
    if (m_vHitEmitters.empty()) MakeHitEmitters();
    StampGate();
    return read;
}

void CShootingRange::MakeHitEmitters() {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kAnchorMutex || sprite.particle_fx.empty()) continue;
        const int emitter = particles->CreateEmitter(sprite.particle_fx);
        if (emitter < 0) continue;
        particles->StartEmitter(emitter);
        particles->SetEmitterPosition(emitter, Finite(sprite.position.x), Finite(sprite.position.y), true);
        m_vHitEmitters.push_back(emitter);
    }
}

void CShootingRange::DestroyHitEmitters() {
    IParticleService* particles = GetMediaServices().particles;
    for (int& emitter : m_vHitEmitters)
        if (particles) particles->DestroyEmitter(emitter);
    m_vHitEmitters.clear();
}

// Targets carry mutexes from 1 to this number; without discs it is 0 and nothing counts as a
// target.
int CShootingRange::LargestParent() const {
    int largest = 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kDiscMutex) largest = std::max(largest, sprite.parent);
    return largest;
}

void CShootingRange::Reset() {
    for (const TSpriteStates& disc : words.Sprites_Desc_States) {
        if (disc.mutex != kDiscMutex) continue;
        // Targets take over their disc's place, so turning one about its own position turns it
        // about the disc's.
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == disc.parent) sprite.position = disc.position;
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.visible = true;
        sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kShootingRangeDegree;
    }
    m_nPhase = kPhasePlay;
    m_nHits = 0;
}

TSpriteStates* CShootingRange::FindTurnedSpriteAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        // The sights follow the pointer and would otherwise be hit in place of the targets beneath
        // them.
        if (!sprite.visible || sprite.mutex == 0 || ShootingRangeIsSight(sprite)) continue;
        // mend: the pointer is turned about the sprite in the field's frame and handed back to the
        // hit test (which places the sprite at the origin plus its place); the screen pointer turned
        // about the place alone, as written, would miss a turned target in a field of an origin.
        const engVector turned = RotatePoint(sprite.position, point - m_vFieldOrigin, sprite.m_fAngle) + m_vFieldOrigin;
        if (HitTestSprite(turned, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

// The result tells whether turning must go on: true only when the angle has moved and not yet
// reached the target.
bool CShootingRange::TurnTowards(float& angle, float target, float step) const {
    if (angle == target) return false;
    const float left = std::fabs(target - angle);
    // Stops without moving once the step is at least max_count times the remainder. With max_count
    // 10 and a step of 0.05, a remainder of 0.004 gives 12.5 and the angle stays; 0.02 gives 2.5,
    // so it moves, overshoots and is set to the target. The remainder cannot be 0 here, as equal
    // angles have already returned.
    if (step / left >= static_cast<float>(words.max_count)) return false;
    const bool up = target > angle;
    angle += up ? step : -step;
    if (up ? angle >= target : angle <= target) {
        angle = target;
        return false;
    }
    return true;
}

// Leaves m_pSelected as it is; Shoot clears it afterwards, for a match and a miss alike.
void CShootingRange::MatchPair(TSpriteStates& shot, TSpriteStates& selected) {
    if (shot.paint != selected.paint) {
        SetSpriteImage(&shot, kImageNormal);
        SetSpriteImage(&selected, kImageNormal);
        return;
    }
    PlaySoundOnce(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    shot.visible = selected.visible = false;
    ++m_nHits;
}

bool CShootingRange::AllTargetsGone() const {
    const int largest = LargestParent();
    bool any = false;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex < 1 || sprite.mutex > largest) continue;
        if (sprite.visible) return false;
        any = true;
    }
    // An empty set of targets does not count as cleared.
    return any;
}

void CShootingRange::Shoot(TSpriteStates& shot) {
    PlaySoundOnce(shot.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (shot.mutex == 0 || shot.mutex == kDiscMutex) return;
    // Shooting the selected target again puts it back, a second target is compared with the first,
    // and with none selected the shot one is remembered. That last case returns early, since the
    // final line would forget it at once.
    if (m_pSelected == &shot) {
        SetSpriteImage(&shot, kImageNormal);
    } else if (m_pSelected) {
        MatchPair(shot, *m_pSelected);
        if (AllTargetsGone()) m_nPhase = kPhaseSolved;
    } else {
        m_pSelected = &shot;
        SetSpriteImage(&shot, kImagePressed);
        return;
    }
    m_pSelected = nullptr;
}

void CShootingRange::TurnDisc() {
    // The description gives hundredths of a radian: a SpeedOf result of 5 makes a step of 0.05.
    const float step = SpeedOf(words.step) / kShootingRangeStepScale;
    if (!m_pRotator) {
        m_nPhase = kPhasePlay;
        return;
    }
    // mend (rule D): without a "step" every step the limit takes is 0 long, and below 0 it turns the
    // disc away from its target; either turn would never end: the disc lands on its target at once
    // and its targets turn with it.
    if (step <= 0.0f && words.max_count > 0) {
        NoteBadData("no \"step\": a disc turns at once");
        const float turn = m_fRotatorTarget - m_pRotator->m_fAngle;
        m_pRotator->m_fAngle = m_fRotatorTarget;
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == m_pRotator->parent) sprite.m_fAngle += turn;
        m_nPhase = kPhasePlay;
        return;
    }
    // The disc may come to rest a little short of its target, as TurnTowards also gives false for
    // a tiny remainder.
    if (!TurnTowards(m_pRotator->m_fAngle, m_fRotatorTarget, step)) m_nPhase = kPhasePlay;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == m_pRotator->parent)
            TurnTowards(sprite.m_fAngle, sprite.m_fAngle + m_pRotator->m_fAngle, step);
}

void CShootingRange::Update(float dt) {
    if (!InputAllowed()) return;
    const bool held = GetLocationHost().KeyHeld(CFieldMiniGame::kLeftButton);
    const bool released = GetLocationHost().KeyWentUp(CFieldMiniGame::kLeftButton);
    const engVector pointer = PointerNow();
    TSpriteStates* hit = FindTurnedSpriteAt(pointer);
    m_pSight = FindSpriteByMutex(kSightMutex);
    m_pSight2 = FindSpriteByMutex(kSight2Mutex);
    StepHover(hit);
    IParticleService* particles = GetMediaServices().particles;
    // Pairs wake the emitters in list order: with 3 emitters, 1 pair advances the first alone and
    // 4 pairs advance all 3.
    const size_t shown = std::min(m_vHitEmitters.size(), static_cast<size_t>(std::max(m_nHits, 0)));
    for (size_t i = 0; i < shown && particles; ++i) particles->UpdateEmitter(m_vHitEmitters[i], dt);
    SetGameCursor(-1);
    m_nCursorKind = -1;
    for (TSpriteStates* sight : {m_pSight, m_pSight2})
        // mend: the sight stands under the pointer; given the pointer as its place, as written, it
        // would be drawn one field origin away from it.
        if (sight) sight->position = pointer - m_vFieldOrigin;
    if (m_nPhase == kPhasePlay && hit) {
        if (released) Shoot(*hit);
        else if (held && hit->mutex == kDiscMutex) {
            m_pRotator = hit;
            const float turn = hit->rotate * kShootingRangeDegree;
            // The goal is fixed once, at the grab: a rotate of 90 adds about 1.571 radians, or
            // takes them off when brush is not 0. The button is tested as held, not as newly
            // pressed, so keeping it down on the disc starts another turn after this one ends.
            m_fRotatorTarget = hit->m_fAngle + (hit->brush != 0 ? -turn : turn);
            m_nPhase = kPhaseTurning;
        }
    }
    if (m_nPhase == kPhaseTurning) TurnDisc();
    if (m_nPhase == kPhaseSolved) completeFlag = true;
    StepHintButton();
}

void CShootingRange::Render() {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.visible && !ShootingRangeIsSight(sprite)) DrawSprite(sprite);
    IParticleService* particles = GetMediaServices().particles;
    const size_t shown = std::min(m_vHitEmitters.size(), static_cast<size_t>(std::max(m_nHits, 0)));
    for (size_t i = 0; i < shown && particles; ++i)
        if (particles->IsWorking(m_vHitEmitters[i])) particles->RenderEmitter(m_vHitEmitters[i]);
    // Sights come last, to lie above targets and particles, and are looked up here so that drawing
    // does not depend on an earlier Update.
    for (const TSpriteStates* sight : {FindSpriteByMutex(kSightMutex), FindSpriteByMutex(kSight2Mutex)})
        if (sight) DrawSprite(*sight);
}
