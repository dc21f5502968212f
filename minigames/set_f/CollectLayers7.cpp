/*
 * Runs a shooting game in which one shot is either flying out, coming back or waiting, while three
 * independent timers keep launching moving objects. Init records the starting places and calls
 * Reset, which sorts the sprites into templates and counters; the templates stay hidden and lend
 * their pictures and settings to the lightweight copies in m_vFlying. Update moves the copies,
 * launches new ones, then either starts a shot or advances the current one, with m_nPhase and
 * m_bReturning deciding which. A win is judged when the catcher reaches home. Templates, copies
 * and the catcher are held as pointers into words.Sprites_Desc_States, so that list must not be
 * resized during play.
 */
#include "minigames/set_f/CollectLayers7.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/SpriteHitTest.h"
#include "data/MiniGameDescription.h"
#include "engine/gfx/Sprite.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/TemplateFrame.h"

namespace {
constexpr float kCollectLayers7SpeedScale = 10.0f;
// This is a field coordinate, compared with object positions before the field origin is added for
// drawing.
constexpr float kCollectLayers7LeftEdge = -100.0f;
constexpr size_t kCollectLayers7IntsCount = 6;
constexpr float kCollectLayers7Ms = 1000.0f;
constexpr float kCollectLayers7Tolerance = 20.0f;
}  // namespace

CCollectLayers7::CCollectLayers7() = default;

CCollectLayers7::~CCollectLayers7() {
    StopLoop();
}

// The home place and the start positions must be taken before Reset, because Reset puts the
// counters back from m_vStartPositions. The hover pointer is dropped since it may refer to a
// sprite of the earlier list.
bool CCollectLayers7::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pHoverSprite = nullptr;
    m_pCutcherSprite = GetSpriteById(kCatcherId);
    if (m_pCutcherSprite) m_vCatcherHome = m_pCutcherSprite->position;
    m_vStartPositions.clear();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) m_vStartPositions.push_back(sprite.position);
    m_bReturning = false;
    Reset();
    return read;
}

void CCollectLayers7::Reset() {
    for (std::vector<TSpriteStates*>& stream : m_vTemplates) stream.clear();
    m_vFlying.clear();
    // Update tests for a time below zero before subtracting dt, so a zero here makes each stream
    // launch on the second update rather than the first.
    m_fSpawnTime.fill(0.0f);
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < sprites.size(); ++i) {
        TSpriteStates& sprite = sprites[i];
        for (size_t k = 0; k < m_vTemplates.size(); ++k) {
            if (sprite.mutex != kStreamMutexes[k]) continue;
            // Hiding a template keeps it from being drawn at its launch place and from being hit
            // by the pointer; its copies are drawn by DrawFlying instead.
            sprite.visible = false;
            m_vTemplates[k].push_back(&sprite);
        }
        if (sprite.mutex != kCounterMutex) continue;
        const size_t images = sprite.m_vImages[TSpriteStates::kStatesList].size();
        // The highest image index is the size less one: a counter with 4 images starts at 3 and
        // needs two catches to come down to 1. With one image or none it is left as it is.
        if (images > 1) SetSpriteImage(&sprite, static_cast<int>(images - 1));
        if (i < m_vStartPositions.size()) sprite.position = m_vStartPositions[i];
    }
    StampGate();
    m_nPhase = kPhasePlay;
}

std::optional<std::string> CCollectLayers7::SaveState() {
    StopLoop();
    return SetFGame::SaveState();
}

TSpriteStates* CCollectLayers7::FindSpriteUnderPointer(const engVector& pointer) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Walking backward lets the later sprite win where two overlap. The decrement inside the
    // condition keeps the unsigned index from wrapping below zero.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (sprite.mutex == 0 || !sprite.visible) continue;
        Sprite* picture = sprite.m_pMask2Sprite ? sprite.m_pMask2Sprite : StateImage(sprite);
        // mend (rule N): the picture stands at the field origin plus its place; the pointer less the
        // origin, as written, would miss it by one origin.
        if (PictureHit(picture, m_vFieldOrigin + AbsolutePosition(sprites, sprite), pointer)) return &sprite;
    }
    return nullptr;
}

float CCollectLayers7::NextInterval(size_t stream) const {
    const std::vector<int>& ints = words.ints;
    if (ints.size() != kCollectLayers7IntsCount) return static_cast<float>(RandomIntRange(1, 3));
    // min + (random mod (max - min)): a remainder below |max - min| (the sign of the random
    // number, which is never negative), nothing when the two are equal.
    const long long least = ints[2 * stream], span = std::llabs(static_cast<long long>(ints[2 * stream + 1]) - least);
    const long long bound = std::min(span, static_cast<long long>(std::numeric_limits<int>::max()));
    const long long ms = least + (bound > 0 ? RandomIntRange(0, static_cast<int>(bound - 1)) : 0);
    return static_cast<float>(ms) / kCollectLayers7Ms;
}

void CCollectLayers7::Spawn(size_t stream) {
    // The timer is renewed before the early returns, so a stream with no templates, or one stopped
    // by the limit, waits a full interval instead of trying again every update.
    m_fSpawnTime[stream] = NextInterval(stream);
    const std::vector<TSpriteStates*>& templates = m_vTemplates[stream];
    if (templates.empty() || m_vFlying.size() >= kMostFlying) return;
    TSpriteStates* chosen = templates[static_cast<size_t>(RandomIntRange(0, static_cast<int>(templates.size()) - 1))];
    const size_t images = chosen->m_vImages[TSpriteStates::kStatesList].size();
    if (images == 0) return;
    Flying object;
    object.sprite = chosen;
    object.frameTime = SpeedOf(chosen->timer);
    object.frame = static_cast<size_t>(RandomIntRange(0, static_cast<int>(images) - 1));
    // The place is copied because many objects can share one template; moving the template itself
    // would shift every later launch.
    object.position = chosen->position;
    m_vFlying.push_back(object);
}

// True when there are no counters at all, in which case the first completed shot wins.
bool CCollectLayers7::AllCountersDone() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kCounterMutex && sprite.m_nImage > kImageNormal) return false;
    return true;
}

void CCollectLayers7::StepFlying(float dt) {
    for (auto it = m_vFlying.begin(); it != m_vFlying.end(); ++it) {
        Flying& object = *it;
        const float speed = Finite(object.sprite->speed) / kCollectLayers7SpeedScale;
        // The edge takes the object's own y, so the flight is horizontal.
        const engVector edge{kCollectLayers7LeftEdge, object.position.y};
        // Nothing waits on a flight: an object of no speed stands still and one below 0 flies away
        // from the edge.
        if (!MoveAsGiven(object.position, edge, speed, dt)) {
            // Erasing invalidates the iterator, so the pass ends here; the objects after this one
            // take their next step in the following update.
            m_vFlying.erase(it);
            return;
        }
        object.frameTime -= dt;
        if (object.frameTime >= 0.0f) continue;
        object.frameTime = SpeedOf(object.sprite->timer);
        const size_t images = object.sprite->m_vImages[TSpriteStates::kStatesList].size();
        // The frames run in a cycle: with 3 images, 0, 1, 2 and then 0 again.
        object.frame = object.frame + 1 < images ? object.frame + 1 : 0;
    }
}

// Needs a catcher, which Update checks before calling. The flight itself begins in the next
// update.
void CCollectLayers7::Shoot() {
    PlayDataSound(m_pCutcherSprite->press_sound, "m_pCutcherSprite->m_srPressSound.c_str()");
    m_nPhase = kPhaseFlying;
    m_bReturning = false;
    std::vector<Sprite*>& over = m_pCutcherSprite->m_vImages[TSpriteStates::kOverList];
    std::vector<Sprite*>& states = m_pCutcherSprite->m_vImages[TSpriteStates::kStatesList];
    // Both sizes are checked because the second over picture is read and the first state picture
    // is written.
    if (over.size() >= 2 && !states.empty()) {
        states[0] = over[1];
        m_pCutcherSprite->m_nImage = kImageNormal;
    }
}

void CCollectLayers7::CatchOnTheWay() {
    Sprite* mask = m_pCutcherSprite->m_pMaskSprite;
    const engVector catcherAt = m_vFieldOrigin + m_pCutcherSprite->position;
    // The list size stands for "nothing caught", as no valid index can equal it.
    size_t last = m_vFlying.size();
    for (size_t i = 0; i < m_vFlying.size(); ++i) {
        const Flying& object = m_vFlying[i];
        const std::vector<Sprite*>& images = object.sprite->m_vImages[TSpriteStates::kStatesList];
        Sprite* picture = object.frame < images.size() ? images[object.frame] : nullptr;
        if (!TestSpritesOverlap(picture, m_vFieldOrigin + object.position, mask, catcherAt, kCollectLayers7Tolerance, 0, 0,
                                false))
            continue;
        m_bReturning = true;
        SetSpriteImage(m_pCutcherSprite, object.sprite->sequence);
        PlaySoundOnce(m_pCutcherSprite->user_sound1, "m_pCutcherSprite->m_srUserSound1.c_str()");
        TSpriteStates* counter = GetSpriteById(object.sprite->paint);
        // The count stops at the normal image, so further catches of a finished counter change
        // nothing.
        if (counter && counter->m_nImage > kImageNormal) SetSpriteImage(counter, counter->m_nImage - 1);
        last = i;
    }
    // Removal waits until the loop is over so the indexes stay valid. Only the last object touched
    // is removed: if objects 0 and 2 overlap the mask in one update, both step their counters, but
    // only 2 disappears.
    if (last < m_vFlying.size()) m_vFlying.erase(m_vFlying.begin() + static_cast<std::ptrdiff_t>(last));
}

// MoveStep returns false on arrival, which turns the shot round on the way out and ends it on the
// way back. Catches are tested before the move and only while going out, so once one update has
// caught something the later ones catch nothing.
void CCollectLayers7::FlyCatcher(float dt) {
    const float speed = SpeedOf(m_pCutcherSprite->speed) / kCollectLayers7SpeedScale;
    if (!m_bReturning) {
        CatchOnTheWay();
        if (!MoveStep(m_pCutcherSprite->position, m_pCutcherSprite->need_position, speed, dt, "the catcher's shot"))
            m_bReturning = true;
        return;
    }
    if (MoveStep(m_pCutcherSprite->position, m_vCatcherHome, speed * 2.0f, dt, "the catcher's return")) return;
    if (m_pCutcherSprite->m_vImages[TSpriteStates::kStatesList].size() >= 2) SetSpriteImage(m_pCutcherSprite, kImageNormal);
    // Checked only after landing, so the last catch does not end the game until the catcher is
    // home.
    m_nPhase = AllCountersDone() ? kPhaseSolved : kPhasePlay;
}

void CCollectLayers7::Update(float dt) {
    if (ModalDialogStops()) return;
    const bool press = ClickedNow() && InputGateOpen();
    // The ambience ends with the game: no new start once it is solved.
    if (m_nPhase != kPhaseSolved) KeepLoopPlaying(words.user_sound1, "");
    TSpriteStates* hit = FindSpriteUnderPointer(PointerNow());
    SetCursorFromSprite(hit);
    if (m_nPhase == kPhasePlay) {
        // Only the catcher gets the hover image, and only between shots, so the image set by a
        // catch survives the flight home.
        if (hit && hit == m_pCutcherSprite && hit->m_nImage < kImageHover) SetSpriteImage(hit, kImageHover);
        if (m_pHoverSprite && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < kImagePressed)
            SetSpriteImage(m_pHoverSprite, kImageNormal);
    }
    m_pHoverSprite = hit;
    // Objects move before new ones are launched, so a fresh copy is first drawn exactly at its
    // template's place.
    StepFlying(dt);
    for (size_t k = 0; k < m_fSpawnTime.size(); ++k)
        if (m_fSpawnTime[k] < 0.0f) Spawn(k);
    for (float& time : m_fSpawnTime) time -= dt;
    if (m_nPhase == kPhasePlay && press && hit && m_pCutcherSprite && hit->id == kCatcherId) Shoot();
    else if (m_nPhase == kPhaseFlying && m_pCutcherSprite) FlyCatcher(dt);
    // Tested after FlyCatcher so that the landing which solves the game also completes it in the
    // same update.
    if (m_nPhase == kPhaseSolved) {
        StopLoop();
        completeFlag = true;
    }
    StepHintButton();
}

void CCollectLayers7::DrawFlying(const Flying& object) const {
    const std::vector<Sprite*>& images = object.sprite->m_vImages[TSpriteStates::kStatesList];
    // The frame index may lie outside the list or name an empty slot; such an object is skipped.
    if (object.frame >= images.size() || !images[object.frame]) return;
    const uint32_t colour = DrawColour();
    const engVector at = m_vFieldOrigin + object.position;
    RenderSprite(images[object.frame], at.x, at.y, object.sprite->m_fAngle, 1.0f, 1.0f, &colour);
}

// The order sets the depth: the catcher lies lowest, the flying objects pass over it, and the
// remaining visible sprites cover both. The catcher is left out of the last loop so that it is not
// drawn twice.
void CCollectLayers7::Render() {
    if (m_pCutcherSprite && m_pCutcherSprite->visible) DrawSprite(*m_pCutcherSprite);
    for (const Flying& object : m_vFlying) DrawFlying(object);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.visible && sprite.id != kCatcherId) DrawSprite(sprite);
}
