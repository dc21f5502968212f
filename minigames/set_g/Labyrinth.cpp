/*
 * Walks a sprite through a maze of mask-tested walls, either while an arrow sprite is held or,
 * with type_no_demo, from one press until something stops it. Update runs the current phase:
 * walking, an item's movie or solved; without a walker only the hint button is served. MoveWalker
 * tries a step against WallsAt and reports success in m_bMoved, and only then does AfterMove look
 * at stairs, items, goal and trap. With CheckButtonNeed the game is won by collecting items,
 * otherwise by reaching the goal. The kept sprite pointers refer into the sprite list, so
 * InitFromDescription collects them afresh.
 */
#include "minigames/set_g/Labyrinth.h"

#include <cstdint>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"

namespace {
constexpr float kLabyrinthOverlapWord = 20.0f;
constexpr int kLabyrinthImageNormal = 1, kLabyrinthImageHover = 2, kLabyrinthImageLit = 3;

// Subtracting this from a sprite's position gives the corner from which the overlap tests place
// its mask. A missing image counts as a hot spot of 0,0.
engVector LabyrinthHotSpot(const Sprite* image) { return image ? engVector{image->hotX, image->hotY} : engVector{}; }

// The walker's image, trial position, effect shift and turn of sprite 99 for an arrow.
struct LabyrinthStep {
    int image;
    engVector direction;
    engVector effectShift;
    float turn;
};
// y grows downwards, so up is {0, -1}. effectShift points against the walk, to trail the effect
// behind the walker. An id that is no arrow answers false and leaves step unset, so step may be
// read only after true.
bool LabyrinthStepOf(int arrow, LabyrinthStep& step) {
    switch (arrow) {
        case Clabyrinth::kArrowUp: step = {1, {0, -1}, {0, 1}, 1}; return true;
        case Clabyrinth::kArrowLeft: step = {2, {-1, 0}, {1, 0}, -1}; return true;
        case Clabyrinth::kArrowRight: step = {3, {1, 0}, {-1, 0}, 1}; return true;
        case Clabyrinth::kArrowDown: step = {4, {0, 1}, {0, -1}, -1}; return true;
        default: return false;
    }
}
}  // namespace

Clabyrinth::Clabyrinth() = default;

Clabyrinth::~Clabyrinth() {
    if (m_pItemMovie) GetMovieManager().DestroyMovie(m_pItemMovie);
    m_pItemMovie = nullptr;
    m_vFloorWalls.clear();
    m_vStairs.clear();
    m_vOverlays.clear();
    DestroyStepEffect();
    SetHintButtonState(0);
}

bool Clabyrinth::Init() { return TemplateGameInit(*this); }

bool Clabyrinth::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void Clabyrinth::DestroyStepEffect() {
    // A negative handle stands for no emitter. Setting it back to -1 lets UpdateStepEffect create
    // a new one for the next walk.
    if (m_hStepEffect < 0) return;
    if (IParticleService* particles = GetMediaServices().particles) particles->DestroyEmitter(m_hStepEffect);
    m_hStepEffect = -1;
}

// ---- set-up ----

bool Clabyrinth::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_vFloorWalls = CollectSpritesByMutex(kFloorWallMutex);
    m_vStairs = CollectSpritesByMutex(kStairsMutex);
    m_vOverlays = CollectSpritesByMutex(kOverlayMutex);
    m_pWalker = GetSpriteById(kWalkerId);
    m_pTurnSprite = GetSpriteById(kTurnId);
    m_pHoverSprite = m_pStairs = m_pMovieItem = nullptr;
    m_bOnStairs = false;
    m_nPhase = kWalking;
    m_pWalkerMask = m_pWalker ? m_pWalker->m_pMaskSprite : nullptr;
    m_vWalkerMaskHotSpot = LabyrinthHotSpot(m_pWalkerMask);
    if (!m_pWalker) {
        NoteBadData("no walker (sprite 301): the labyrinth waits for the skip");
        m_nPhase = kNoWalker;
    }
    StampGate();
    return read;
}

// Besides a restart this is the trap's penalty: AfterMove calls it in the middle of an update, so
// it has to leave a state in which that update can finish.
void Clabyrinth::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = static_cast<float>(sprite.first_angle);
        if (words.CheckButtonNeed && sprite.mutex == kItemMutex) {
            if (sprite.m_vImages[TSpriteStates::kStatesList].size() > 1) SetSpriteImage(&sprite, kLabyrinthImageNormal);
            sprite.need_state = 0;
        }
    }
    if (m_pItemMovie) GetMovieManager().DestroyMovie(m_pItemMovie);
    m_pItemMovie = nullptr;
    m_nFloor = 1;
    DestroyStepEffect();
    // Without a walker every step of the update would read it: the game keeps waiting for the skip.
    m_nPhase = m_pWalker ? kWalking : kNoWalker;
}

// ---- tests ----

bool Clabyrinth::AllItemsCollected() {
    // False here means that the game is not about items at all. With CheckButtonNeed but no item
    // sprites the answer would be true, yet it is asked only once an item has been touched.
    if (!words.CheckButtonNeed) return false;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kItemMutex && sprite.need_state != 1) return false;
    return true;
}

// A walker at 100,80 with a mask hot spot of 16,16 is tested from the corner 84,64. With
// hotSpotCorrected false the other sprite's position is taken as its corner directly, as for the
// trap. A missing sprite or mask means no overlap, so a description without a goal or trap simply
// has none.
bool Clabyrinth::WalkerOverlaps(const TSpriteStates* sprite, bool hotSpotCorrected) const {
    if (!sprite || !m_pWalker || !sprite->m_pMaskSprite) return false;
    const engVector at = hotSpotCorrected ? sprite->position - LabyrinthHotSpot(sprite->m_pMaskSprite) : sprite->position;
    return TestSpritesOverlap(m_pWalkerMask, m_pWalker->position - m_vWalkerMaskHotSpot, sprite->m_pMaskSprite, at,
                              kLabyrinthOverlapWord, 0, 0, false);
}

bool Clabyrinth::WallsAt(const engVector& walkerAt) {
    const engVector walker = walkerAt - m_vWalkerMaskHotSpot;
    auto meets = [&](const TSpriteStates* wall) {
        if (!wall || !wall->m_pMaskSprite) return false;
        return TestSpritesOverlap(m_pWalkerMask, walker, wall->m_pMaskSprite,
                                  wall->position - LabyrinthHotSpot(wall->m_pMaskSprite), kLabyrinthOverlapWord, 0, 0,
                                  false);
    };
    // The shared walls hold on every floor and the floor's own wall comes on top. Floors count
    // from 1, so floor 2 uses m_vFloorWalls[1].
    if (meets(GetSpriteById(kWallsId))) return true;
    // A floor beyond the floor walls has no wall of its own: sprite 101's walls alone hold.
    if (m_nFloor >= 1 && static_cast<size_t>(m_nFloor) <= m_vFloorWalls.size())
        return meets(m_vFloorWalls[static_cast<size_t>(m_nFloor) - 1]);
    return false;
}

// ---- the walk ----

void Clabyrinth::MoveWalker(float dt, int arrow) {
    LabyrinthStep step;
    if (m_pWalker && LabyrinthStepOf(arrow, step)) {
        SetSpriteImage(m_pWalker, step.image);
        // A speed below 0 walks the walker against the arrow.
        const float s = Finite(m_pWalker->speed) * (dt > 0.0f ? dt : 0.0f);
        // A step is taken whole or not at all: speed 100 and dt 0.02 try 2 pixels, and if those
        // meet a wall the walker stays where it was. Its image and the turn of m_pTurnSprite
        // change even then.
        const engVector trial = m_pWalker->position + step.direction * s;
        if (!WallsAt(trial)) {
            m_pWalker->position = trial;
            m_bMoved = true;
            // Update has set the origin to the position before this step. time_gun_spawn serves
            // here as a distance in pixels.
            m_vEffectOrigin = m_vEffectOrigin + step.effectShift * Finite(words.time_gun_spawn);
        }
        if (m_pTurnSprite) m_pTurnSprite->m_fAngle += step.turn * Finite(words.coeff_swap);
    }
    if (!words.type_no_demo || !m_pWalker) return;
    // Coming within min_height of a point puts the walker exactly on it and clears m_bMoved, which
    // drops the latched arrow below and makes StepWalking leave out AfterMove. m_bSnapped then
    // stops the point from catching the walker again until it is beyond max_height. With 5 and 10,
    // a walker 6 pixels away is still released from the pull but not yet ready for a new catch, so
    // max_height must not be the smaller one.
    if (m_bMoved && !m_bSnapped) {
        for (const engVector& point : m_pWalker->Points) {
            if ((m_pWalker->position - point).Length() < m_pWalker->min_height) {
                m_vSnapPoint = point;
                m_pWalker->position = point;
                m_bSnapped = true;
                m_bMoved = false;
                break;
            }
        }
    }
    if (m_bMoved && m_bSnapped && !IsPointWithinDistance(m_pWalker->position, m_vSnapPoint, m_pWalker->max_height))
        m_bSnapped = false;
    if (!m_bMoved) m_nLatchedArrow = 0;
}

void Clabyrinth::UpdateStepEffect(float dt) {
    // While the walker moves, the timer stands at the value AfterMove gave it; once it stops, the
    // timer runs out and the emitter goes. The emitter is created only while the timer is above 0,
    // so none exists before the first step.
    if (!m_bMoved) {
        if (m_fEffectTimer >= 0.0f) m_fEffectTimer -= dt;
        if (m_fEffectTimer < 0.0f) DestroyStepEffect();
    }
    if (!(m_fEffectTimer > 0.0f)) return;
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    if (m_hStepEffect < 0 && !words.fire_anim.empty()) {
        m_hStepEffect = particles->CreateEmitter(words.fire_anim);
        if (m_hStepEffect >= 0) particles->StartEmitter(m_hStepEffect);
    }
    if (m_hStepEffect >= 0) particles->UpdateEmitter(m_hStepEffect, dt);
}

void Clabyrinth::Update(float dt) {
    // Under a dialog and in the first 700 ms nothing happens, the hint button included.
    if (!InputAllowed()) return;
    if (m_nPhase == kNoWalker) {
        StepHintButton();
        return;
    }
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* hovered = FindVisibleSpriteAt(pointer.at);
    StepHover(hovered);
    m_vEffectOrigin = m_pWalker->position;
    // This must come before m_bMoved is cleared, because it reads the flag as the previous update
    // left it. The walker's position can be read without a test, since the phase without a walker
    // has already returned.
    UpdateStepEffect(dt);
    m_bMoved = false;
    if (m_nPhase == kSolved) completeFlag = true;
    else if (m_nPhase == kItemMovie) StepItemMovie(dt);
    // A separate if rather than another else: when the item movie ends and the phase returns to
    // walking, the walker can move in the same update. A win found while walking completes the
    // game at the next update.
    if (m_nPhase == kWalking) StepWalking(hovered, pointer.held, dt);
    StepHintButton();
}

void Clabyrinth::StepHover(TSpriteStates* hovered) {
    const bool arrow = hovered && hovered->mutex == kArrowMutex;
    if (arrow) {
        SetCursorFromSprite(hovered);
        // Only images below the hover one are changed, and a lit image is not put back to normal
        // when the pointer leaves, so lit arrows stay lit.
        if (hovered->m_nImage < kLabyrinthImageHover) SetSpriteImage(hovered, kLabyrinthImageHover);
    }
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->mutex == kArrowMutex &&
        m_pHoverSprite->m_nImage < kLabyrinthImageLit)
        SetSpriteImage(m_pHoverSprite, kLabyrinthImageNormal);
    m_pHoverSprite = hovered;
}

void Clabyrinth::StepItemMovie(float dt) {
    if (m_pItemMovie) m_pItemMovie->Update(dt);
    if (m_pItemMovie && !m_pItemMovie->IsFinished()) return;
    if (m_pItemMovie) GetMovieManager().DestroyMovie(m_pItemMovie);
    m_pItemMovie = nullptr;
    // The item was hidden while its movie stood in for it. The win is tested here because
    // CollectItems leaves that test out when a movie starts.
    if (m_pMovieItem) m_pMovieItem->visible = true;
    m_pMovieItem = nullptr;
    m_nPhase = AllItemsCollected() ? kSolved : kWalking;
}

void Clabyrinth::StepWalking(TSpriteStates* hovered, bool held, float dt) {
    // While an arrow is latched, presses on other arrows are ignored; MoveWalker drops the latch
    // when a wall or a snap point stops the walker.
    if (hovered && hovered->mutex == kArrowMutex && held && m_nLatchedArrow == 0) {
        if (words.type_no_demo) m_nLatchedArrow = hovered->id;
        MoveWalker(dt, hovered->id);
    }
    if (m_nLatchedArrow != 0) MoveWalker(dt, m_nLatchedArrow);
    if (m_bMoved) AfterMove(hovered);
}

void Clabyrinth::AfterMove(TSpriteStates* hovered) {
    // A latched arrow wins over the hovered sprite, as the pointer may be anywhere while the
    // walker runs on by itself.
    const int movingArrow = hovered && m_nLatchedArrow == 0 ? hovered->id : m_nLatchedArrow;
    const TSpriteStates* sounding = hovered ? hovered : GetSpriteById(m_nLatchedArrow);
    if (sounding) KeepDataSoundPlaying(sounding->press_sound, "pSprite->m_srPressSound.c_str()");
    m_fEffectTimer = kEffectSeconds;
    if (m_hStepEffect >= 0)
        if (IParticleService* particles = GetMediaServices().particles) {
            const engVector at = words.fire_position + m_vEffectOrigin;
            particles->SetEmitterPosition(m_hStepEffect, at.x, at.y, false);
        }
    StepStairs(movingArrow);
    if (words.CheckButtonNeed) {
        CollectItems();
        return;
    }
    if (WalkerOverlaps(GetSpriteById(kGoalId))) m_nPhase = kSolved;
    // Tested after the goal on purpose of order: Reset sets the phase back to walking, so touching
    // both in one move counts as the trap.
    if (WalkerOverlaps(GetSpriteById(kTrapId), false)) Reset();
}

void Clabyrinth::StepStairs(int movingArrow) {
    // Stairs change the floor on leaving, and only if the walker leaves by the arrow it entered
    // with. With need_position2 1,2 on floor 1, entering and leaving by up leads to floor 2, while
    // turning back by down stays on floor 1. Stairs that do not join the current floor are
    // ignored.
    if (!m_vStairs.empty() && !m_bOnStairs) {
        for (TSpriteStates* stairs : m_vStairs) {
            const float floor = static_cast<float>(m_nFloor);
            const bool joinsFloor = stairs->need_position2.x == floor || stairs->need_position2.y == floor;
            if (joinsFloor && WalkerOverlaps(stairs)) {
                m_bOnStairs = true;
                m_pStairs = stairs;
                m_nStairsArrow = movingArrow;
                break;
            }
        }
        return;
    }
    if (!m_bOnStairs || WalkerOverlaps(m_pStairs)) return;
    if (m_pStairs && movingArrow == m_nStairsArrow) {
        const int first = static_cast<int>(Finite(m_pStairs->need_position2.x));
        m_nFloor = first == m_nFloor ? static_cast<int>(Finite(m_pStairs->need_position2.y)) : first;
    }
    m_pStairs = nullptr;
    m_bOnStairs = false;
}

void Clabyrinth::CollectItems() {
    for (TSpriteStates& item : words.Sprites_Desc_States) {
        if (item.mutex != kItemMutex || !WalkerOverlaps(&item)) continue;
        item.need_state = 1;
        if (!m_pItemMovie && !item.particle_fx.empty()) {
            m_pItemMovie = GetMovieManager().CreateMovie(item.particle_fx);
            if (m_pItemMovie) m_pItemMovie->Reset(false);
            else NoteBadData("the item movie \"" + item.particle_fx + "\" is not declared");
        }
        // With a movie running, the item's picture and the win test wait for StepItemMovie. An
        // item without a movie, or with one that could not be created, is lit and tested at once.
        if (m_pItemMovie) {
            m_nPhase = kItemMovie;
            m_pMovieItem = &item;
            item.visible = false;
            m_vItemMoviePos = item.particle_fx_delta;
            continue;
        }
        SetSpriteImage(&item, kLabyrinthImageLit);
        if (AllItemsCollected()) {
            m_nPhase = kSolved;
            break;
        }
    }
}

// ---- drawing ----

void Clabyrinth::DrawRecord(const TSpriteStates& sprite) const {
    if (!sprite.visible) return;
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    if (images.empty() || !images[0]) return;
    const uint32_t colour = DrawColour();
    const engVector at = m_vFieldOrigin + sprite.position;
    RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
}

void Clabyrinth::Render() {
    IParticleService* particles = GetMediaServices().particles;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // The effect is drawn just before the walker's record, so it lies beneath the walker and
        // above earlier sprites.
        if (sprite.id == kWalkerId && particles && m_hStepEffect >= 0 && m_fEffectTimer > 0.0f &&
            particles->IsWorking(m_hStepEffect))
            particles->RenderEmitter(m_hStepEffect);
        DrawRecord(sprite);
    }
    // Overlays of higher floors are drawn a second time, over the walker: one with paint 2 covers
    // it on floor 1 but not on floor 2. The unsigned comparison turns a negative paint into a huge
    // number, so such an overlay covers the walker on every floor.
    for (const TSpriteStates* overlay : m_vOverlays)
        if (static_cast<unsigned>(overlay->paint) > static_cast<unsigned>(m_nFloor)) DrawRecord(*overlay);
    // Items are drawn again so that the overlays do not hide them.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kItemMutex) DrawRecord(sprite);
    if (m_nPhase == kItemMovie && m_pItemMovie && !m_pItemMovie->IsFinished()) {
        m_pItemMovie->SetAlpha(static_cast<uint8_t>(DrawColour() >> 24));
        m_pItemMovie->SetPosition(m_vItemMoviePos);
        m_pItemMovie->Render();
    }
}

// No position, floor or collected item is passed on to the saved text.
std::optional<std::string> Clabyrinth::SaveState() { return SaveEmptyIntState(); }
