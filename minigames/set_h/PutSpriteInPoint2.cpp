/*
 * Runs a puzzle played by clicks in which carried pieces fill slots, through a state machine that
 * Update steps one state a frame. Waiting leads to carrying; a drop leads to checking or a flight
 * home; checking leads back to waiting, to solved, or in the belt mode to a closing glide first.
 * InitFromDescription must come before Reset or LoadState, since it makes the slot map's entries
 * and keeps the starting places. The map and the hover and selection pointers hold addresses
 * inside words.Sprites_Desc_States, so that list must not grow or be reordered afterwards.
 */
#include "minigames/set_h/PutSpriteInPoint2.h"

#include <cmath>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
Sprite* PutSpriteShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}

// The picture the overlap test takes: the sprite's mask when it has one, else its shown image.
Sprite* PutSpriteHitImage(const TSpriteStates& sprite) {
    return CTemplateMiniGame::HitPicture(sprite, sprite.m_pMaskSprite ? sprite.m_pMaskSprite : PutSpriteShownImage(sprite));
}

// Turns a sprite's place into the top left corner of its picture, as passed to the overlap test,
// by taking off the hot spot. With the field origin at (10,20), a place of (100,50) and a hot spot
// of (32,32) the corner is (78,38).
engVector PutSpriteCorner(const CTemplateMiniGame& game, const TSpriteStates& sprite, const Sprite& image) {
    return game.m_vFieldOrigin + AbsolutePosition(game.words.Sprites_Desc_States, sprite) -
           engVector{image.hotX, image.hotY};
}

bool PutSpriteNear(const engVector& a, const engVector& b) {
    return (a - b).Length() < CPutSpriteInPoint_2::kInSlotDistance;
}
}  // namespace

CPutSpriteInPoint_2::~CPutSpriteInPoint_2() {
    SetHintButtonState(0);
    ReleaseRuntime();
}

void CPutSpriteInPoint_2::ReleaseRuntime() {
    if (IParticleService* particles = GetMediaServices().particles)
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.particleFxEmitter != -1) particles->DestroyEmitter(sprite.particleFxEmitter);
    DestroyGameMovie(m_pFinalMovie);
}

bool CPutSpriteInPoint_2::Init() { return TemplateGameInit(*this); }

bool CPutSpriteInPoint_2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CPutSpriteInPoint_2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // This game resolves no "parent": every sprite stands, and is hit, at its own place.
    ForgetSpriteParents(*this);
    IParticleService* particles = GetMediaServices().particles;
    m_SlotPieces.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Taken before ScrollBelt shifts anything, so it holds the described place without the
        // belt's offset; Reset and the flight home rely on it.
        sprite.m_vStartPosition = sprite.position;
        sprite.brush = sprite.sequence;
        if (particles && sprite.particleFxEmitter == -1 && !sprite.particle_fx.empty()) {
            sprite.particleFxEmitter = particles->CreateEmitter(sprite.particle_fx);
            if (sprite.particleFxEmitter != -1) {
                // A mend: the effect stands at the field origin plus "position" plus
                // "particle_fx_delta", as the sprite it goes with is drawn at the origin plus its
                // place; at "position" plus the delta alone it would stand away from its sprite by
                // the field origin.
                const engVector at = m_vFieldOrigin + sprite.position + sprite.particle_fx_delta;
                particles->SetEmitterPosition(sprite.particleFxEmitter, at.x, at.y, true);
                particles->StartEmitter(sprite.particleFxEmitter);
            }
        }
        // An empty slot needs an entry as well, because AllSlotsFilled and UpdateIndicators walk
        // this map and not the sprite list.
        if (sprite.mutex == kSlotMutex) m_SlotPieces[&sprite] = nullptr;
    }
    DestroyGameMovie(m_pFinalMovie);
    if (const TSpriteStates* anchor = FindSpriteByMutex(kMovieMutex)) m_pFinalMovie = MakeGameMovie(anchor->movie);
    m_pHoverSprite = nullptr;
    m_pSelectedSpt = nullptr;
    m_iState = kWaiting;
    m_vBeltOffset = {Finite(words.gun_delta_pos.x), Finite(words.gun_delta_pos.y)};
    ScrollBelt(m_vBeltOffset.x);
    return read;
}

void CPutSpriteInPoint_2::Reset() {
    // A mend: every slot keeps its entry, emptied. With the map emptied only the slots a piece is
    // found in would have one, and the next drop of a piece into its own slot would solve the game,
    // the other slots empty.
    for (auto& entry : m_SlotPieces) entry.second = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        // The belt membership, kept in "brush" since the setup, has to be back before ScrollBelt
        // runs: a piece that Drop put on the belt would otherwise be shifted away from its start
        // place.
        sprite.sequence = sprite.brush;
    }
    FillSlotsFromPlaces();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) SetSpriteImage(&sprite, kImageNormal);
    m_vBeltOffset = {Finite(words.gun_delta_pos.x), Finite(words.gun_delta_pos.y)};
    m_pSelectedSpt = nullptr;
    m_iState = kWaiting;
    ScrollBelt(m_vBeltOffset.x);
}

// Every piece within 10 units of a slot's place (plus the belt's offset) goes into that slot.
void CPutSpriteInPoint_2::FillSlotsFromPlaces() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex >= 21) continue;
        // A match overwrites the entry and nothing here clears one, so the callers empty the map
        // first; of two pieces near the same slot the later in list order stays. With a slot place
        // of (300,200) and an offset of (40,0), a piece at (345,200) is 5 units off and goes in.
        for (auto& [slot, piece] : m_SlotPieces)
            if (PutSpriteNear(slot->need_position + m_vBeltOffset, sprite.position)) piece = &sprite;
    }
}

// Takes a change and not an offset, and leaves m_vBeltOffset alone. The caller has to keep that in
// step, or a piece dropped later would land beside its slot on the belt.
void CPutSpriteInPoint_2::ScrollBelt(float dx) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.sequence == 1) sprite.position.x += dx;
}

bool CPutSpriteInPoint_2::InOwnSlot(const TSpriteStates* piece) const {
    if (!piece) return false;
    for (const auto& [slot, held] : m_SlotPieces)
        if (held == piece && slot->need_state == piece->mutex) return true;
    return false;
}

// Goes on after a wrong or empty slot, because it also marks the pieces that are right. With slots
// wanting 3 and 5 that hold 3 and nothing, piece 3 gets its mark and the result is false. With no
// slots at all the result is true.
bool CPutSpriteInPoint_2::AllSlotsFilled() {
    bool filled = true;
    for (auto& [slot, piece] : m_SlotPieces) {
        if (piece && piece->mutex == slot->need_state) SetSpriteImage(piece, kImageMarked);
        else filled = false;
    }
    return filled;
}

void CPutSpriteInPoint_2::UpdateIndicators() {
    for (TSpriteStates& indicator : words.Sprites_Desc_States) {
        if (indicator.mutex != kIndicatorMutex || indicator.vector_int.empty()) continue;
        bool lit = true;
        for (const auto& [slot, piece] : m_SlotPieces) {
            bool watched = false;
            // Slots outside the list have no say. An indicator with the list 2, 4 is lit while the
            // slots wanting 2 and 4 hold their pieces, even if the slot wanting 7 is empty.
            for (int state : indicator.vector_int) watched = watched || state == slot->need_state;
            if (watched && (!piece || piece->mutex != slot->need_state)) lit = false;
        }
        SetSpriteImage(&indicator, lit ? kImageMarked : kImageNormal);
    }
}

TSpriteStates* CPutSpriteInPoint_2::DropTarget(TSpriteStates* piece) {
    Sprite* mine = piece ? PutSpriteHitImage(*piece) : nullptr;
    if (!mine) return nullptr;
    const engVector at = PutSpriteCorner(*this, *piece, *mine);
    for (TSpriteStates& slot : words.Sprites_Desc_States) {
        if (slot.mutex != kSlotMutex || slot.paint != piece->paint) continue;
        if (words.type_no_demo) {
            auto held = m_SlotPieces.find(&slot);
            // A locked slot is left out, so that its right piece cannot be pushed out by another
            // of the same group.
            if (held != m_SlotPieces.end() && held->second && held->second->mutex == slot.need_state) continue;
        }
        Sprite* theirs = PutSpriteHitImage(slot);
        if (theirs && TestSpritesOverlap(mine, at, theirs, PutSpriteCorner(*this, slot, *theirs), 0.0f, 0, 0, false))
            return &slot;
    }
    return nullptr;
}

// ---- the frame ----

void CPutSpriteInPoint_2::Update(float dt) {
    engVector mouse;
    // No input delay: only a modal dialog stops the rule.
    if (BeginPointerStep(mouse, 0)) {
        LocationHost& host = GetLocationHost();
        TSpriteStates* hovered = FindVisibleSpriteAt(mouse);
        StepArrows(hovered, dt);
        if (words.type_no_demo && IsPiece(hovered) && InOwnSlot(hovered)) {
            hovered = nullptr;
            m_pHoverSprite = nullptr;
        }
        SetCursorFromSprite(hovered);
        if (m_pFinalMovie) m_pFinalMovie->Update(dt);
        if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
        if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->mutex != 0 &&
            m_pHoverSprite->m_nImage < kImageMarked && !(m_iState == kFlyingBack && m_pHoverSprite == m_pSelectedSpt))
            SetSpriteImage(m_pHoverSprite, kImageNormal);
        m_pHoverSprite = hovered;
        const bool released = host.KeyWentUp(kLeftButton);
        // One case runs a frame, so the release that picks a piece up is not also read as its
        // drop.
        switch (m_iState) {
            case kWaiting:
                if (released && IsPiece(hovered)) {
                    m_pSelectedSpt = hovered;
                    SetSpriteImage(hovered, kImageNormal);
                    // The piece leaves its slot as it is picked up; otherwise the slot would still
                    // count as filled after the piece had flown home.
                    for (auto& entry : m_SlotPieces)
                        if (entry.second == hovered) entry.second = nullptr;
                    m_iState = kCarrying;
                }
                break;
            case kCarrying:
                if (m_pSelectedSpt) {
                    m_pSelectedSpt->position = mouse - m_vFieldOrigin;
                    StepCarrying(released);
                } else {
                    m_iState = kWaiting;
                }
                break;
            case kChecking:
                m_iState = AllSlotsFilled() ? (BeltMode() ? kFinalGlide : kSolved) : kWaiting;
                UpdateIndicators();
                m_pSelectedSpt = nullptr;
                break;
            case kFinalGlide: {
                const engVector target = {Finite(words.arroy_pos.x), Finite(words.arroy_pos.y)};
                // The offset before the move is kept because the belt sprites take the difference:
                // from 120 to 117 they shift by -3.
                const float before = m_vBeltOffset.x;
                const float speed = SpeedOf(words.step) / kGlideDivisor;
                bool moving = false;
                if (speed > 0.0f) {
                    moving = MoveTowards(m_vBeltOffset, target, speed, &dt);
                } else {
                    NoteBadData("no \"step\" for the belt's final glide; it ends on its offset at once");
                    m_vBeltOffset = target;
                }
                ScrollBelt(m_vBeltOffset.x - before);
                if (!moving) m_iState = kSolved;
                break;
            }
            case kFlyingBack:
                // The null test stands first because the move reads through the pointer. The piece
                // goes to its described place, wherever it was picked up.
                if (!m_pSelectedSpt || !MoveTowards(m_pSelectedSpt->position, m_pSelectedSpt->m_vStartPosition,
                                                    kFlyBackSpeed, &dt)) {
                    m_pSelectedSpt = nullptr;
                    m_iState = kWaiting;
                }
                break;
            case kSolved:
                completeFlag = true;
                break;
            default:
                break;
        }
    }
    if (IParticleService* particles = GetMediaServices().particles)
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.particleFxEmitter != -1) particles->UpdateEmitter(sprite.particleFxEmitter, dt);
    StepHintButton();
}

void CPutSpriteInPoint_2::StepArrows(TSpriteStates* hovered, float dt) {
    if (!hovered || hovered->mutex != kArrowMutex) return;
    if (hovered->id != kForwardArrow && hovered->id != kBackArrow) return;
    KeepDataSoundPlaying(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    const float step = Finite(words.step) * (std::isfinite(dt) ? dt : 0.0f);
    const float wrap = Finite(words.arroy_rotation);
    float x = m_vBeltOffset.x;
    if (hovered->id == kForwardArrow) {
        x += step;
        // With limits of -200 and 200 and a wrap of 400, a forward step of 4 from 198 gives 202,
        // which is past 200 and becomes -198. At most one wrap is made a frame.
        if (x > Finite(words.gun_delta_pos_kernel.y)) x -= wrap;
    } else {
        x -= step;
        if (x < Finite(words.gun_delta_pos_kernel.x)) x += wrap;
    }
    if (!std::isfinite(x)) return;
    ScrollBelt(x - m_vBeltOffset.x);
    m_vBeltOffset.x = x;
}

void CPutSpriteInPoint_2::StepCarrying(bool released) {
    SetGameCursor(-1);
    m_nCursorKind = -1;
    SetSpriteImage(m_pSelectedSpt, kImageMarked);
    TSpriteStates* target = DropTarget(m_pSelectedSpt);
    for (auto& entry : m_SlotPieces) SetSpriteImage(entry.first, entry.first == target ? kImageMarked : kImageNormal);
    if (!released) return;
    if (target) {
        Drop(target);
        return;
    }
    m_iState = kFlyingBack;
    PlayDataSound(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
}

// Puts the selected piece in the slot and either goes on to the check or, when the slot was taken,
// leaves the player carrying the former piece. The selection and the target must be non-null,
// which Update and StepCarrying test first.
void CPutSpriteInPoint_2::Drop(TSpriteStates* target) {
    TSpriteStates* piece = m_pSelectedSpt;
    PlayDataSound(piece->press_sound, "m_pSelectedSpt->m_srPressSound.c_str()");
    SetSpriteImage(target, kImageNormal);
    piece->position = target->need_position;
    if (piece->mutex == target->need_state) SetSpriteImage(piece, kImageMarked);
    TSpriteStates*& held = m_SlotPieces[target];
    TSpriteStates* former = held;
    held = piece;
    if (BeltMode()) {
        // "need_position" is given for offset 0, so the present offset is added: (300,200) at an
        // offset of (40,0) becomes (340,200). From here on the piece scrolls with the belt.
        piece->sequence = 1;
        piece->position += m_vBeltOffset;
    }
    if (former && former != piece) {
        // The state stays at carrying, so the former piece follows the pointer from the next step
        // and no check is made yet.
        m_pSelectedSpt = former;
        SetSpriteImage(former, kImageNormal);
        return;
    }
    m_pSelectedSpt = nullptr;
    m_iState = kChecking;
}

void CPutSpriteInPoint_2::Render() {
    const uint32_t colour = DrawColour();
    IParticleService* particles = GetMediaServices().particles;
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    auto draw = [&](const TSpriteStates& sprite) {
        Sprite* image = PutSpriteShownImage(sprite);
        if (!image) return;
        const engVector at = m_vFieldOrigin + AbsolutePosition(sprites, sprite);
        uint32_t tint = colour;
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &tint);
    };
    for (const TSpriteStates& sprite : sprites) {
        if (sprite.visible) draw(sprite);
        if (particles && sprite.particleFxEmitter != -1) particles->RenderEmitter(sprite.particleFxEmitter);
    }
    // A mend: the final movie stands at the field origin plus its anchor's place, where the anchor
    // is drawn; at the place alone it would stand away from it by the field origin.
    if (m_pFinalMovie && !m_pFinalMovie->IsFinished())
        if (const TSpriteStates* anchor = FindSpriteByMutex(kMovieMutex)) {
            // The movie fades with the field through the top byte of the colour: 0x80FFFFFF gives
            // an alpha of 128.
            m_pFinalMovie->SetAlpha(static_cast<uint8_t>(colour >> 24));
            m_pFinalMovie->RenderAt(m_vFieldOrigin + anchor->position, nullptr);
        }
    // Drawn last, so the carried or returning piece lies above the other sprites and the movie.
    if (m_pSelectedSpt) draw(*m_pSelectedSpt);
}

// ---- state ----

std::optional<std::string> CPutSpriteInPoint_2::SaveState() {
    // A piece in the air is saved at its start place. This changes the live piece too; while it is
    // carried, the next carrying step puts it back under the pointer.
    if ((m_iState == kCarrying || m_iState == kFlyingBack) && m_pSelectedSpt)
        m_pSelectedSpt->position = m_pSelectedSpt->m_vStartPosition;
    TSerializeEngVectorArray state;
    state.eng_vec_array.push_back(m_vBeltOffset);
    // Two entries follow for a sprite after the one for the offset, so three sprites make 7
    // entries and sprite n, counted from 0, starts at 1 + 2n. LoadState depends on this order.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        state.eng_vec_array.push_back(sprite.position);
        state.eng_vec_array.push_back({static_cast<float>(sprite.sequence), 0.0f});
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CPutSpriteInPoint_2::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    const bool read = text && *text && LoadObjectFromXmlString(state, text);
    if (read) {
        const std::vector<engVector>& points = state.eng_vec_array;
        // The saved places already include the scroll, so the offset is set without a call to
        // ScrollBelt.
        if (!points.empty()) m_vBeltOffset = {Finite(points[0].x), Finite(points[0].y)};
        // A mend: the slots are emptied before the places fill them. A restore over a game played
        // would keep a piece in a slot it no longer stands on.
        for (auto& entry : m_SlotPieces) entry.second = nullptr;
        size_t next = 1;
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (next + 1 >= points.size()) break;
            sprite.position = {Finite(points[next].x), Finite(points[next].y)};
            sprite.sequence = static_cast<int>(Finite(points[next + 1].x));
            next += 2;
        }
        FillSlotsFromPlaces();
        m_pSelectedSpt = nullptr;
        // The next step checks the slots again, so a game saved in its solved arrangement goes on
        // to its end and the indicators are brought up to date.
        m_iState = kChecking;
    }
    AllSlotsFilled();
    return read;
}
