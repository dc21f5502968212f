/*
 * Plays a game of pairs on a card table. StepState drives the table's phase in m_nState, while
 * each card carries its own animation phase in m_nStateIndex. Choose fills m_pCard1 and m_pCard2,
 * and once both are at rest Match or Mismatch decides by their sequence; the pause and exchange
 * phases work on these two pointers and clear them on the way back to choosing. Drawing is split
 * by render_up between the field pass and the interface pass, with the board sprite kept apart
 * from both.
 */
#include "minigames/set_k/GameCard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"

namespace {
// White with the given alpha in the top byte: 127.9 is cut to 127 and gives 0x7FFFFFFF. A value
// that is not finite becomes 0, since converting it to an integer would be undefined.
uint32_t GameCardWhite(float alpha) {
    const float cut = std::isfinite(alpha) ? std::clamp(std::floor(alpha), 0.0f, 255.0f) : 0.0f;
    return (static_cast<uint32_t>(cut) << 24) | 0x00FFFFFFu;
}
}  // namespace

bool CGameCard::Init() {
    m_bCheckPending = true;
    // The flow restores a saved state before it calls Init (a mend: the reset Init runs would wipe
    // the restore, and the player's cleared pairs would be dealt again).
    if (!m_bStateRestored) Reset();
    return TemplateGameInit(*this);
}

bool CGameCard::InitFromDescription(const std::string& fileName) {
    m_bMoviesDone = true;
    // Cleared with each new description, so that Init skips its Reset only for a state restored
    // after this read.
    m_bStateRestored = false;
    return ReadCardTable(fileName, true, &m_pBoardSprite);
}

// Either value at 0 is enough to count as gone: a card that flips away or gives its place to a
// companion loses its scale, a fading one keeps its scale and loses its alpha.
bool CGameCard::AreAllCardsRemoved() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsCard(&sprite) && sprite.m_fScale > 0.0f && sprite.drawAlpha > 0.0f) return false;
    return true;
}

bool CGameCard::ToolbarHidden() const { return words.hide_toolbar; }

// Concerns a match held for its pause: without "matrix_fill" Match has already cleared both
// pointers.
void CGameCard::AfterAnimation() {
    if (m_pCard1 && m_pCard2 && m_pCard1->m_nStateIndex == kRemove && m_pCard2->m_nStateIndex == kRemove) {
        OpenCard(m_pCard1);
        OpenCard(m_pCard2);
    }
}

void CGameCard::CloseFrame(float dt) {
    StepSpriteMovies(dt);
    bool advanced = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.m_pMovie2) continue;
        if (sprite.m_pMovie2->IsFinished()) {
            DestroyGameMovie(sprite.m_pMovie2);
        } else {
            sprite.m_pMovie2->Update(dt);
            advanced = true;
        }
    }
    // A movie that ends during this update still counts as running. It is found finished and
    // destroyed in the next frame, and only then can the solved state go on.
    m_bMoviesDone = !advanced;
    StepHintButton();
}

void CGameCard::StepState(TSpriteStates* pointed, float dt) {
    switch (m_nState) {
        case kChoosing: {
            if (GetLocationHost().KeyWentUp(kLeftButton)) {
                if (pointed && pointed->mutex == kHelpMutex) {
                    OpenHintDialogByName(pointed->dialog);
                    return;
                }
                if (m_pCard1 && m_pCard2) m_pCard1 = m_pCard2 = nullptr;
                Choose(pointed);
            }
            // Tested in every frame and not only on a click, because the second card needs some
            // frames to turn over before both are at rest. In the instant mode both are at rest at
            // once and the verdict falls in the frame of the click.
            if (m_pCard1 && m_pCard2 && m_pCard1->m_nStateIndex == kRest && m_pCard2->m_nStateIndex == kRest) {
                if (m_pCard1->sequence == m_pCard2->sequence) Match(dt);
                else Mismatch();
            }
            break;
        }
        case kMatchPause:
            m_fPauseTime -= dt;
            // The pause ends below 0, not at 0, so a "pause_time" of 0 still lasts until the next
            // frame with a dt above 0.
            if (m_fPauseTime < 0.0f) EndMatchPause(dt);
            break;
        case kMismatchPause:
            m_fPauseTime -= dt;
            if (m_fPauseTime < 0.0f) EndMismatchPause(dt);
            break;
        case kExchange: StepExchange(dt); break;
        case kSolved:
            // The win waits for the cards' match movies; completeFlag then keeps the sound from
            // being started again.
            if (!completeFlag && m_bMoviesDone) {
                completeFlag = true;
                PlayOnce(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            }
            break;
        default: break;
    }
}

// Only a card at rest can be taken, so one that is still turning ignores the click. The comparison
// with m_pCard1 keeps a card from being paired with itself.
void CGameCard::Choose(TSpriteStates* pointed) {
    if (!pointed || pointed->mutex == 0 || pointed->mutex == kCollectorMutex || pointed->m_nStateIndex != kRest) return;
    PlayDataSound(pointed->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    TSpriteStates* chosen = nullptr;
    if (!m_pCard1 && pointed->visible) chosen = m_pCard1 = pointed;
    else if (!m_pCard2 && pointed != m_pCard1 && pointed->visible) chosen = m_pCard2 = pointed;
    if (!chosen) return;
    SetCardImage(chosen, kChosen);
    // The instant mode puts the face up at full size and leaves the card at rest; otherwise the
    // lift phase turns it over during the coming frames.
    if (words.CheckButtonNeed) {
        SetCardImage(chosen, kFace);
        chosen->m_fScale = 1.0f;
        chosen->m_nStateIndex = kRest;
    } else {
        chosen->m_nStateIndex = kLift;
        OpenCard(chosen);
    }
}

void CGameCard::Match(float dt) {
    const std::vector<TSpriteStates*> companions = TakeCompanions(m_pCard1->sequence);
    // The movies belong to the two cards that were clicked, so they start before companions may
    // replace those cards below. A movie already running is kept.
    for (TSpriteStates* card : {m_pCard1, m_pCard2})
        if (!card->movie2.empty() && !card->m_pMovie2) {
            card->m_pMovie2 = MakeGameMovie(card->movie2);
            if (card->m_pMovie2) card->m_pMovie2->Update(dt);
        }
    PlayOnce(m_pCard1->user_sound1, "m_pCard1->m_srUserSound1.c_str()");
    PlayOnce(m_pCard2->user_sound1, "m_pCard2->m_srUserSound1.c_str()");
    if (m_pCollector) {
        m_pCollector->m_nStateIndex = kCollectorGoing;
        m_nState = kCollecting;
    } else {
        m_pCard1->m_nStateIndex = m_pCard2->m_nStateIndex = kRemove;
    }
    // Two companions take over the places and the pointers of the pair. The cards' positions must
    // be read and their scales set to 0 before the pointers change, or the companions would be the
    // ones hidden. With fewer than two the cards themselves stay in play.
    if (companions.size() >= 2) {
        companions[0]->position = m_pCard1->position;
        companions[1]->position = m_pCard2->position;
        m_pCard1->m_fScale = m_pCard2->m_fScale = 0.0f;
        m_pCard1 = companions[0];
        m_pCard2 = companions[1];
    }
    if (words.matrix_fill.empty()) {
        // Without a pause EndMatchPause does not run, so the instant mode makes its OpenCard calls
        // here.
        if (words.CheckButtonNeed) {
            OpenCard(m_pCard1);
            OpenCard(m_pCard2);
        }
        m_pCard1 = m_pCard2 = nullptr;
    } else {
        m_fPauseTime = words.pause_time;
        m_nState = kMatchPause;
    }
}

void CGameCard::Mismatch() {
    PlayOnce(m_pCard1->user_sound2, "m_pCard1->m_srUserSound2.c_str()");
    PlayOnce(m_pCard2->user_sound2, "m_pCard2->m_srUserSound2.c_str()");
    // Both cards stay chosen through the pause, because EndMismatchPause needs their positions.
    m_fPauseTime = words.pause_time;
    m_nState = kMismatchPause;
}

void CGameCard::EndMatchPause(float) {
    if (words.CheckButtonNeed && m_pCard1 && m_pCard2) {
        OpenCard(m_pCard1);
        OpenCard(m_pCard2);
        const int first = m_pCard1->mutex, second = m_pCard2->mutex;
        // A card's mutex names the id of its linked sprites: a card with mutex 12 takes every
        // sprite with id 12 off the table. An id of 0 is no link, or a companion with mutex 0
        // would take along all sprites without an id.
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.id != 0 && (sprite.id == first || sprite.id == second)) {
                sprite.m_nStateIndex = kRemove;
                OpenCard(&sprite);
            }
    }
    m_pCard1 = m_pCard2 = nullptr;
    m_nState = kChoosing;
}

// Three outcomes: by default the pointers are kept and StepExchange moves the cards; with
// "blink_mg_objects_particle" the backs appear at once; with "type_no_demo" the cards turn back
// where they lie. The last two clear the choice here.
void CGameCard::EndMismatchPause(float) {
    if (!m_pCard1 || !m_pCard2) {
        m_nState = kChoosing;
        return;
    }
    m_pCard1->m_vTargetPosition = m_pCard2->position;
    m_pCard2->m_vTargetPosition = m_pCard1->position;
    if (!words.type_no_demo) {
        m_nState = kExchange;
        if (!words.blink_mg_objects_particle) return;
        SetCardImage(m_pCard1, kBack);
        SetCardImage(m_pCard2, kBack);
    } else if (words.CheckButtonNeed) {
        SetCardImage(m_pCard1, kBack);
        SetCardImage(m_pCard2, kBack);
    } else {
        m_pCard1->m_nStateIndex = m_pCard2->m_nStateIndex = kTurnBack;
    }
    m_pCard1 = m_pCard2 = nullptr;
    m_nState = kChoosing;
}

void CGameCard::StepExchange(float dt) {
    if (!m_pCard1 || !m_pCard2) {
        m_nState = kChoosing;
        return;
    }
    PlayOnce(m_pCard1->move_sound, "m_pCard1->m_srMoveSound.c_str()");
    PlayOnce(m_pCard2->move_sound, "m_pCard2->m_srMoveSound.c_str()");
    // Both moves are made before the results are tested. Joined in one condition, the second card
    // would stand still until the first had arrived.
    const bool first = MoveCard(m_pCard1->position, m_pCard1->m_vTargetPosition, words.coeff_swap, dt, "the exchange");
    const bool second = MoveCard(m_pCard2->position, m_pCard2->m_vTargetPosition, words.coeff_swap, dt, "the exchange");
    if (first || second) return;
    if (!words.CheckButtonNeed) {
        m_pCard1->m_nStateIndex = m_pCard2->m_nStateIndex = kTurnBack;
    } else {
        for (TSpriteStates* card : {m_pCard1, m_pCard2}) {
            SetCardImage(card, kBack);
            card->m_fScale = 1.0f;
            card->m_nStateIndex = kRest;
        }
        // The cards have changed places but their linked sprites have not, so the links are
        // crossed: for cards with mutex 5 and 8 the sprites with id 5 and 8 become 8 and 5.
        // Nothing is swapped if either is missing.
        TSpriteStates* linked1 = LastSpriteWithId(m_pCard1->mutex);
        TSpriteStates* linked2 = LastSpriteWithId(m_pCard2->mutex);
        if (linked1 && linked2) std::swap(linked1->id, linked2->id);
    }
    m_pCard1 = m_pCard2 = nullptr;
    m_nState = kChoosing;
}

// "hide_hint" selects fading, which is why AreAllCardsRemoved looks at alpha as well as scale.
void CGameCard::AnimateCards(float dt) { AnimateTable(dt, true, words.hide_hint); }

// ---- drawing ----

void CGameCard::RenderUnderlays(uint32_t colour) {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (&sprite == m_pBoardSprite) continue;
        const std::vector<Sprite*>& underlays = sprite.m_vImages[TSpriteStates::kErrorList];
        if (underlays.empty() || !underlays[0] || sprite.m_nImage == kBack || sprite.m_nImage == kOver) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        // Drawn at scale 1 whatever the card's own scale, so the underlay keeps its size while the
        // card flips.
        RenderSprite(underlays[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
}

void CGameCard::RenderSprites(bool renderUp, bool movies) {
    for (const bool withState : {true, false})
        for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (&sprite == m_pBoardSprite || !sprite.visible) continue;
            if (sprite.render_up == renderUp && (sprite.need_state != 0) == withState)
                RenderCard(sprite, GameCardWhite(sprite.drawAlpha));
            // Movies are drawn in the second round only, for sprites with and without a
            // "need_state" alike, so each appears once and over the cards of the first round.
            if (movies && !withState) {
                const engVector at = m_vFieldOrigin + sprite.position;
                if (sprite.m_pMovie) sprite.m_pMovie->RenderAt(at, nullptr);
                if (sprite.m_pMovie2) sprite.m_pMovie2->RenderAt(at, nullptr);
            }
        }
}

// Drawn from back to front: background movie, board, underlays, cards with their movies, and the
// collector on top.
void CGameCard::Render() {
    const uint32_t colour = DrawColour();
    RenderMovieAt(m_pBackMovie, words.arroy_pos);
    if (m_pBoardSprite) {
        const std::vector<Sprite*>& states = m_pBoardSprite->m_vImages[TSpriteStates::kStatesList];
        const engVector at = m_vFieldOrigin + m_pBoardSprite->position;
        if (!states.empty() && states[0]) RenderSprite(states[0], at.x, at.y, m_pBoardSprite->m_fAngle, 1.0f, 1.0f, &colour);
    }
    RenderUnderlays(colour);
    RenderSprites(false, true);
    RenderCollector(colour);
}

void CGameCard::RenderInterface() {
    // The base interface goes first, so that the "render_up" cards lie over it.
    CFindObject::RenderInterface();
    if (!IsGameFieldShown(this)) return;
    RenderUnderlays(DrawColour());
    RenderSprites(true, false);
}

void CGameCard::Reset() {
    m_bMoviesDone = true;
    // The match movies are released before the table is reset, and with none left m_bMoviesDone is
    // true.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie2);
    ResetTable(true);
}
