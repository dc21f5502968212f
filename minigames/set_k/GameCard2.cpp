/*
 * Plays the card table with sets of three instead of pairs. Choose fills three slots in order, and
 * StepState compares their sequence: two different cards already fail, two equal ones wait for a
 * third. A failed set can be turned back, exchanged, or followed by a shuffle that moves all
 * sprites with a mutex to new places. The shuffle's two lists belong together by index and are
 * filled only while it runs, and SaveState relies on them to store the final places.
 */
#include "minigames/set_k/GameCard2.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"

bool CGameCard_2::Init() {
    HideToolbar(words.hide_hint);
    m_bCheckPending = true;
    return TemplateGameInit(*this);
}

// The third card and the shuffle belong to this class, so they are cleared here before the new
// table is read; the lists hold addresses of the old sprites.
bool CGameCard_2::InitFromDescription(const std::string& fileName) {
    m_pCard3 = nullptr;
    m_vShuffleTargets.clear();
    m_vShuffleCards.clear();
    m_bTurnBackAfterShuffle = false;
    m_bStateRestored = false;
    return ReadCardTable(fileName, false, nullptr);
}

// Scale alone decides here, because AnimateCards never asks for fading and a removed card
// therefore ends at scale 0.
bool CGameCard_2::AreAllCardsRemoved() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsCard(&sprite) && sprite.m_fScale > 0.0f) return false;
    return true;
}

// In this game "hide_hint" governs the toolbar. Init passes the same flag to HideToolbar, and the
// two must agree.
bool CGameCard_2::ToolbarHidden() const { return words.hide_hint; }

void CGameCard_2::CloseFrame(float dt) {
    StepSpriteMovies(dt);
    StepHintButton();
}

void CGameCard_2::StepState(TSpriteStates* pointed, float dt) {
    switch (m_nState) {
        case kChoosing: {
            const bool clicked = GetLocationHost().KeyWentUp(kLeftButton);
            if (clicked && pointed && pointed->mutex == kHelpMutex) {
                OpenHintDialogByName(pointed->dialog);
                return;
            }
            // The verdict is reached only in a frame with a click. The click need not hit a card:
            // on an empty place Choose returns true and the cards already chosen are judged.
            if (!Choose(pointed, clicked) || !clicked) return;
            // Only the first two cards must be at rest. In the instant mode a second card that
            // differs is judged on its own click; otherwise it has just begun its lift, and the
            // verdict waits for a later click.
            if (!m_pCard1 || !m_pCard2 || m_pCard1->m_nStateIndex != kRest || m_pCard2->m_nStateIndex != kRest) return;
            const int sequence = m_pCard1->sequence;
            // Sequences 4, 4, 4 make a set; 4, 7 fail without a third card; 4, 4, 7 fail with it;
            // 4, 4 alone meet neither condition, and the choice goes on.
            if (m_pCard3 && m_pCard2->sequence == sequence && m_pCard3->sequence == sequence) FoundSet(dt);
            else if (m_pCard2->sequence != sequence || (m_pCard3 && m_pCard3->sequence != sequence)) Mismatch();
            break;
        }
        case kMatchPause:
            m_fPauseTime -= dt;
            if (m_fPauseTime < 0.0f) EndMatchPause();
            break;
        case kMismatchPause:
            m_fPauseTime -= dt;
            if (m_fPauseTime < 0.0f) EndMismatchPause();
            break;
        case kShuffling: StepShuffle(dt); break;
        case kExchange: StepExchange(dt); break;
        case kSolved:
            if (!completeFlag) {
                completeFlag = true;
                PlayOnce(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            }
            break;
        default: break;
    }
}

// False means that the pointer is merely over a card that could be taken. True means that the
// click, if there was one, has been dealt with, even if no card was chosen.
bool CGameCard_2::Choose(TSpriteStates* pointed, bool clicked) {
    if (!pointed || pointed->mutex == 0 || pointed->m_nStateIndex != kRest) return true;
    if (!clicked) return false;
    if (pointed->mutex == kCollectorMutex) return true;
    PlayOnce(pointed->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (!pointed->visible) return true;
    TSpriteStates* chosen = nullptr;
    // The first free slot is filled, and each later slot is compared with the earlier ones so that
    // no card is held twice.
    if (!m_pCard1) chosen = m_pCard1 = pointed;
    else if (!m_pCard2 && pointed != m_pCard1) chosen = m_pCard2 = pointed;
    else if (!m_pCard3 && pointed != m_pCard1 && pointed != m_pCard2) chosen = m_pCard3 = pointed;
    if (!chosen) return true;
    SetCardImage(chosen, kChosen);
    if (words.CheckButtonNeed) {
        SetCardImage(chosen, kFace);
        chosen->m_fScale = 1.0f;
        chosen->m_nStateIndex = kRest;
    } else {
        chosen->m_nStateIndex = kLift;
        OpenCard(chosen);
    }
    return true;
}

// Needs all three cards, which StepState has checked before the call.
void CGameCard_2::FoundSet(float) {
    const std::vector<TSpriteStates*> companions = TakeCompanions(m_pCard1->sequence);
    PlayOnce(m_pCard1->user_sound1, "m_pCard1->m_srUserSound1.c_str()");
    PlayOnce(m_pCard2->user_sound1, "m_pCard2->m_srUserSound1.c_str()");
    PlayOnce(m_pCard3->user_sound1, "m_pCard3->m_srUserSound1.c_str()");
    if (m_pCollector) {
        m_pCollector->m_nStateIndex = kCollectorGoing;
        m_nState = kCollecting;
    } else {
        m_pCard1->m_nStateIndex = m_pCard2->m_nStateIndex = m_pCard3->m_nStateIndex = kRemove;
    }
    if (companions.size() >= 3) {
        // Addresses of the slots, so that the loop can both read a card and replace it. Each
        // companion takes its card's place, and the card's scale is set to 0 before the slot
        // changes hands.
        TSpriteStates** cards[] = {&m_pCard1, &m_pCard2, &m_pCard3};
        for (size_t i = 0; i < 3; ++i) {
            companions[i]->position = (*cards[i])->position;
            (*cards[i])->m_fScale = 0.0f;
            *cards[i] = companions[i];
        }
    }
    if (words.matrix_fill.empty()) {
        // No pause follows in this branch, so the instant mode's OpenCard calls are made now; they
        // come before ClearChosen, which drops the pointers they need.
        if (words.CheckButtonNeed)
            for (TSpriteStates* card : {m_pCard1, m_pCard2, m_pCard3}) OpenCard(card);
        ClearChosen();
    } else {
        m_fPauseTime = words.pause_time;
        m_nState = kMatchPause;
    }
}

void CGameCard_2::Mismatch() {
    PlayOnce(m_pCard1->user_sound2, "m_pCard1->m_srUserSound2.c_str()");
    PlayOnce(m_pCard2->user_sound2, "m_pCard2->m_srUserSound2.c_str()");
    // The third slot is empty when two cards have already disagreed.
    if (m_pCard3) PlayOnce(m_pCard3->user_sound2, "m_pCard3->m_srUserSound2.c_str()");
    m_fPauseTime = words.pause_time;
    m_nState = kMismatchPause;
}

void CGameCard_2::EndMatchPause() {
    if (words.CheckButtonNeed) {
        // The links are collected before ClearChosen. For cards with mutex 3, 7 and 9, every
        // sprite whose id is 3, 7 or 9 leaves with them.
        std::vector<int> links;
        for (TSpriteStates* card : {m_pCard1, m_pCard2, m_pCard3})
            if (card) {
                OpenCard(card);
                links.push_back(card->mutex);
            }
        // mend: an "id" of 0 is no link. A set whose places the companions took has chosen sprites of
        // "mutex" 0, and as written every sprite without an "id" would leave the table with them.
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.id != 0 && std::find(links.begin(), links.end(), sprite.id) != links.end()) {
                sprite.m_nStateIndex = kRemove;
                OpenCard(&sprite);
            }
    }
    ClearChosen();
    m_nState = kChoosing;
}

// Empty slots are skipped, so it serves two cards as well as three. The slots can be cleared at
// once because a card turning back carries its phase in its own m_nStateIndex.
void CGameCard_2::TurnBackChosen() {
    for (TSpriteStates* card : {m_pCard1, m_pCard2, m_pCard3}) {
        if (!card) continue;
        if (words.CheckButtonNeed) SetCardImage(card, kBack);
        else card->m_nStateIndex = kTurnBack;
    }
    ClearChosen();
}

void CGameCard_2::EndMismatchPause() {
    if (!m_pCard1 || !m_pCard2) {
        ClearChosen();
        m_nState = kChoosing;
        return;
    }
    m_pCard1->m_vTargetPosition = m_pCard2->position;
    m_pCard2->m_vTargetPosition = m_pCard1->position;
    // The third card keeps its place in the exchange.
    if (m_pCard3) m_pCard3->m_vTargetPosition = m_pCard3->position;
    // With both flags the function returns here, before the shuffle is considered; "type_no_demo"
    // alone still reaches it.
    if (words.type_no_demo && words.CheckButtonNeed) {
        TurnBackChosen();
        m_nState = kChoosing;
        return;
    }
    if (words.type_no_demo) {
        TurnBackChosen();
        m_nState = kChoosing;
    } else {
        // The exchange is the starting point: the blink branch takes it back by clearing the
        // cards, and a shuffle below replaces the state whichever branch ran.
        m_nState = kExchange;
        if (words.blink_mg_objects_particle) {
            for (TSpriteStates* card : {m_pCard1, m_pCard2, m_pCard3})
                if (card) SetCardImage(card, kBack);
            ClearChosen();
            m_nState = kChoosing;
        }
    }
    if (!words.iterations_matrix.empty()) {
        // The shuffle takes the exchange's place: cards still chosen then turn back when it ends.
        m_bTurnBackAfterShuffle = m_pCard1 != nullptr;
        StartShuffle();
    }
}

// Only the places are permuted, while the cards keep list order. With places A, B, C shuffled to
// C, A, B the first card goes to C. Every place is used once, and a card may draw its own.
void CGameCard_2::StartShuffle() {
    m_vShuffleTargets.clear();
    m_vShuffleCards.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0) {
            m_vShuffleTargets.push_back(sprite.position);
            m_vShuffleCards.push_back(&sprite);
        }
    // A uniform random permutation of the places.
    RandomShuffle(m_vShuffleTargets.begin(), m_vShuffleTargets.end());
    m_nState = kShuffling;
}

// Counting also moves: each call carries every card on by dt, so it may run only once a frame. The
// loop has no early exit, as all cards travel together.
int CGameCard_2::CountMovingCards(float dt) {
    int moving = 0;
    const size_t count = std::min(m_vShuffleCards.size(), m_vShuffleTargets.size());
    for (size_t i = 0; i < count; ++i)
        if (MoveCard(m_vShuffleCards[i]->position, m_vShuffleTargets[i], words.steam_time, dt, "the shuffle")) ++moving;
    return moving;
}

void CGameCard_2::StepShuffle(float dt) {
    // The shuffle ends only when the last card has arrived; until then no card can be chosen.
    if (CountMovingCards(dt) > 0) return;
    m_vShuffleTargets.clear();
    m_vShuffleCards.clear();
    m_nState = kChoosing;
    // The chosen cards stayed face up during the shuffle and turn back at their new places.
    if (m_bTurnBackAfterShuffle) TurnBackChosen();
    m_bTurnBackAfterShuffle = false;
}

void CGameCard_2::StepExchange(float dt) {
    if (!m_pCard1 || !m_pCard2 || !m_pCard3) {
        m_nState = kChoosing;
        return;
    }
    PlayOnce(m_pCard1->move_sound, "m_pCard1->m_srMoveSound.c_str()");
    PlayOnce(m_pCard2->move_sound, "m_pCard2->m_srMoveSound.c_str()");
    PlayOnce(m_pCard3->move_sound, "m_pCard3->m_srMoveSound.c_str()");
    bool moving = false;
    // Each card is moved even after one has reported movement, so all arrive independently. The
    // first two cross over, while the third has its own position as target.
    for (TSpriteStates* card : {m_pCard1, m_pCard2, m_pCard3})
        if (MoveCard(card->position, card->m_vTargetPosition, words.coeff_swap, dt, "the exchange")) moving = true;
    if (moving) return;
    if (!words.CheckButtonNeed) {
        for (TSpriteStates* card : {m_pCard1, m_pCard2, m_pCard3}) card->m_nStateIndex = kTurnBack;
    } else {
        for (TSpriteStates* card : {m_pCard1, m_pCard2, m_pCard3}) {
            SetCardImage(card, kBack);
            card->m_fScale = 1.0f;
            card->m_nStateIndex = kRest;
        }
        // The first card's linked sprite trades ids with the later of the other two's.
        TSpriteStates* first = LastSpriteWithId(m_pCard1->mutex);
        TSpriteStates* second = LastSpriteWithId(m_pCard2->mutex);
        TSpriteStates* third = LastSpriteWithId(m_pCard3->mutex);
        // The pointers are compared as places in the sprite list, the higher address being the
        // later one. If the linked sprites stand at 20, 31 and 27, the first trades ids with the
        // one at 31. If one of the other two is missing the remaining one is used, and with
        // neither nothing is swapped.
        TSpriteStates* later = !second ? third : !third ? second : (second > third ? second : third);
        if (first && later) std::swap(first->id, later->id);
    }
    ClearChosen();
    m_nState = kChoosing;
}

// Unlike CGameCard it passes no fading flag, so "hide_hint" does not affect how cards leave.
void CGameCard_2::AnimateCards(float dt) { AnimateTable(dt, false, false); }

void CGameCard_2::Render() {
    const uint32_t colour = DrawColour();
    RenderMovieAt(m_pBackMovie, words.arroy_pos);
    // Sprites with a "need_state" are drawn first and so lie underneath. Movies wait for the
    // second round, where each visible sprite gets its own once.
    for (const bool withState : {true, false})
        for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (!sprite.visible) continue;
            if ((sprite.need_state != 0) == withState) RenderCard(sprite, colour);
            if (!withState && sprite.m_pMovie) sprite.m_pMovie->RenderAt(m_vFieldOrigin + sprite.position, nullptr);
        }
    RenderCollector(colour);
}

void CGameCard_2::Reset() {
    // A shuffle cut short must leave no targets behind, as they belong to the layout being
    // replaced.
    m_vShuffleCards.clear();
    m_vShuffleTargets.clear();
    m_bTurnBackAfterShuffle = false;
    ResetTable(false);
    m_pCard3 = nullptr;
}

std::optional<std::string> CGameCard_2::SaveState() {
    // mend: a shuffle in progress is saved on its places. As written the save writes every card
    // where the shuffle has carried it so far, and the restored table keeps them there for good:
    // between the places, two of them on one point where they meet.
    if (m_nState == kShuffling) {
        const size_t count = std::min(m_vShuffleCards.size(), m_vShuffleTargets.size());
        // This moves the cards on the live table, not in a copy: they jump to their targets, and
        // the running shuffle has no distance left to cover.
        for (size_t i = 0; i < count; ++i) m_vShuffleCards[i]->position = m_vShuffleTargets[i];
    }
    return CardTableGame::SaveState();
}
