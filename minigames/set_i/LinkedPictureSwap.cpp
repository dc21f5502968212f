/*
 * Lets the player exchange the pictures of two linked pieces. The first click chooses a piece and
 * lights its links, the second starts the swap, and the two then travel to each other's place
 * while fading. FinishSwap puts both back at their own start positions and exchanges their image
 * groups, so the pieces stay where they belong and only the pictures change hands. The win is
 * judged a frame later, in kSwapDone. The piece pointers point into words.Sprites_Desc_States and
 * are cleared before that list is read.
 */
#include "minigames/set_i/LinkedPictureSwap.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/DebugDraw.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kLinkedSwapLeftButton = 1;
constexpr float kLinkedSwapOpaque = 255.0f;
}  // namespace

CSwapObject_5::~CSwapObject_5() = default;

bool CSwapObject_5::Init() { return TemplateGameInit(*this); }

bool CSwapObject_5::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CSwapObject_5::InitFromDescription(const std::string& fileName) {
    // The list is read anew: what pointed into it goes.
    m_pOverSprite = m_pSwapObject1 = m_pSwapObject2 = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_vStartPosition = sprite.position;
        // Keeps the description's image group, which Reset needs once swaps or a loaded state have
        // changed "paint".
        sprite.brush = sprite.paint;
        if (sprite.mutex != 0) SetSpriteImageGroup(sprite.paint, &sprite);
    }
    if (words.coeff_swap == 0.0f) words.coeff_swap = 1.0f;
    StampGate();
    return read;
}

void CSwapObject_5::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        if (sprite.mutex == 0) continue;
        sprite.paint = sprite.brush;
        SetSpriteImageGroup(sprite.paint, &sprite);
    }
    m_nGameState = kNothingChosen;
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
}

// ---- the frame ----

void CSwapObject_5::LightLinked(TSpriteStates* piece, bool on) {
    if (!piece) return;
    const std::vector<int> links = piece->vector_int;
    for (int mutex : links) {
        TSpriteStates* linked = FindSpriteByMutex(mutex);
        // A link of 0 could match a sprite that is no piece; such a sprite keeps its image.
        if (linked && linked->mutex != 0) SetSpriteImage(linked, on ? kImageLit : kImageNormal);
    }
}

void CSwapObject_5::StepHover(TSpriteStates* hit) {
    // The images are compared by number. Hovering raises only those below kImageOver, and leaving
    // resets only those below kImageLit, so a chosen or linked piece stays lit while the pointer
    // passes over it.
    if (hit && hit->mutex != 0 && hit->m_nImage < kImageOver) SetSpriteImage(hit, kImageOver);
    if (m_pOverSprite && m_pOverSprite->mutex != 0 && m_pOverSprite != hit && m_pOverSprite->m_nImage < kImageLit)
        SetSpriteImage(m_pOverSprite, kImageNormal);
    m_pOverSprite = hit;
}

void CSwapObject_5::Update(float dt) {
    // Once open, the input gate is not asked again; a modal dialog is checked each frame. Either
    // one holds back a running swap too, while the hint button goes on stepping.
    if (!m_bInputReady) m_bInputReady = InputGateOpen(kInputGateMs);
    if (!m_bInputReady || ModalDialogStops()) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = FindAnySpriteAt(pointer);
    SetCursorFromSprite(hit);
    StepHover(hit);
    const bool click = hit && hit->mutex != 0 && host.KeyWentDown(kLinkedSwapLeftButton);
    switch (m_nGameState) {
        case kNothingChosen:
        case kOneChosen:
            if (click) Click(*hit);
            break;
        case kSwapping:
            if (StepSwap(dt)) {
                m_pSwapObject1 = m_pSwapObject2 = nullptr;
                m_nGameState = kSwapDone;
            }
            break;
        case kSwapDone: m_nGameState = IsWon() ? kSolved : kNothingChosen; break;
        case kSolved:
            // This state is entered again each frame, so the flag keeps the win sound to a single
            // play.
            if (!completeFlag) {
                completeFlag = true;
                PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            }
            break;
        default: break;
    }
    StepHintButton();
}

void CSwapObject_5::Click(TSpriteStates& piece) {
    if (m_nGameState == kNothingChosen) {
        SetSpriteImage(&piece, kImageLit);
        PlayDataSound(piece.press_sound, "pSpriteTest->m_srPressSound.c_str()");
        m_pSwapObject1 = &piece;
        LightLinked(&piece, true);
        m_nGameState = kOneChosen;
        return;
    }
    TSpriteStates* first = m_pSwapObject1;
    if (!first) {
        m_nGameState = kNothingChosen;
        return;
    }
    // The lights go out before the second click is judged, as both a refused and an accepted click
    // end the choice.
    LightLinked(first, false);
    SetSpriteImage(first, kImageNormal);
    PlayDataSound(piece.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    const std::vector<int>& links = first->vector_int;
    // The link is asked of the first piece only: if it lists 2 and 3, a click on 3 swaps even when
    // 3 does not list it back. A click on 5, or on the chosen piece itself, drops the choice, and
    // the clicked piece does not become the new first one.
    if (&piece == first || links.empty() || std::find(links.begin(), links.end(), piece.mutex) == links.end()) {
        m_pSwapObject1 = nullptr;
        m_nGameState = kNothingChosen;
        return;
    }
    m_pSwapObject2 = &piece;
    // Both targets are taken while the pieces still stand at their places. The two full distances
    // are kept because FadeOnTheWay measures its last stretch against them.
    first->m_vTargetPosition = piece.position;
    piece.m_vTargetPosition = first->position;
    m_fSwapDist1 = (first->m_vTargetPosition - first->position).Length();
    m_fSwapDist2 = (piece.m_vTargetPosition - piece.position).Length();
    m_nGameState = kSwapping;
}

void CSwapObject_5::FadeOnTheWay(TSpriteStates& piece, float swapDistance) {
    const float d = (piece.m_vTargetPosition - piece.position).Length();
    // The alpha falls in proportion over the last stretch of the way. If that stretch is 100
    // units, a piece with 50 left has an alpha of 127.5 and one that has arrived has 0, so the
    // pictures change while neither piece can be seen.
    const float fadeFrom = swapDistance * kFadeShare;
    // A swap of no distance has no way to fade over: the alpha stays.
    if (fadeFrom > 0.0f && fadeFrom >= d) piece.drawAlpha = d * kLinkedSwapOpaque / fadeFrom;
}

bool CSwapObject_5::StepSwap(float dt) {
    // Without both pieces there is nothing to move, and true lets Update leave kSwapping.
    if (!m_pSwapObject1 || !m_pSwapObject2) return true;
    // In the loop the move stands before "&& arrived", so the second piece is still moved when the
    // first has not landed. The other way round, it would wait for the first.
    bool arrived = true;
    for (TSpriteStates* piece : {m_pSwapObject1, m_pSwapObject2})
        // (D): a piece of no speed would hold the swap for good; it lands at once.
        arrived = MoveTowardsOrLand(piece->position, piece->m_vTargetPosition, piece->speed, dt,
                                    "a swapped piece") && arrived;
    // Fading follows the move, to use the distance now left, and precedes FinishSwap, which sets
    // the alpha back to full.
    FadeOnTheWay(*m_pSwapObject1, m_fSwapDist1);
    FadeOnTheWay(*m_pSwapObject2, m_fSwapDist2);
    if (!arrived) return false;
    FinishSwap();
    return true;
}

void CSwapObject_5::FinishSwap() {
    TSpriteStates& first = *m_pSwapObject1;
    TSpriteStates& second = *m_pSwapObject2;
    // Both groups are copied before the first image call, so the exchange does not depend on what
    // that call does to the records. Callers must make sure that both pointers are set, and clear
    // them afterwards.
    const int g1 = first.paint, g2 = second.paint;
    first.position = first.m_vStartPosition;
    first.drawAlpha = kLinkedSwapOpaque;
    SetSpriteImageGroup(g1, &second);
    second.position = second.m_vStartPosition;
    second.drawAlpha = kLinkedSwapOpaque;
    SetSpriteImageGroup(g2, &first);
}

// Asked only from kSwapDone, so a board that already matches, at the start or after a load, is
// solved only once a swap has ended.
bool CSwapObject_5::IsWon() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0 && sprite.paint != sprite.need_state) return false;
    return true;
}

// ---- drawing and state ----

void CSwapObject_5::Render() {
    const uint32_t gameColour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (images.empty()) continue;
        const uint32_t colour = sprite.mutex != 0 ? sprite.DrawColour() : gameColour;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, 0.0f, sprite.m_fScale, sprite.m_fScale, &colour);
    }
}

std::optional<std::string> CSwapObject_5::SaveState() {
    // A running swap first ends as its last step and the frame after would end it.
    if (m_nGameState == kSwapping && m_pSwapObject1 && m_pSwapObject2) {
        // Jumps over whatever way is left, so no half-way position or alpha remains. With
        // kSwapDone set, the next Update still judges the win.
        FinishSwap();
        m_pSwapObject1 = m_pSwapObject2 = nullptr;
        m_nGameState = kSwapDone;
    }
    return SaveSpritePaintState(words.Sprites_Desc_States);
}

bool CSwapObject_5::LoadState(const char* text) {
    return LoadSpriteInts(text, words.Sprites_Desc_States, [this](TSpriteStates& sprite, int group) {
        // "brush" is left alone, so a Reset after loading goes back to the description's pictures
        // and not to the loaded ones.
        sprite.paint = group;
        SetSpriteImageGroup(group, &sprite);
    });
}
