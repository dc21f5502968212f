/*
 * Runs a find-the-pairs card game over the sprite list read from the description. Each frame
 * Update finds the card under the pointer, sets its hover look, advances the fades, counts down
 * the finish, then takes a click and tests the turned pair. A card's state lives in its m_nValue
 * and its progress in drawAlpha, which runs from 0 to 255 for each fade, the vanishing one
 * included. TurnCard and TestPair begin a fade, StepCards ends it, and RenderCard turns both
 * numbers into a cross-fade. The card pointers lead into the list, so a new reading clears them.
 */
#include "minigames/set_i/MemoryCards.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "data/Vocabulary.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "world/MovieManager.h"
#include "world/ParticleHint.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kMemoryLeftButton = 1;
constexpr float kMemoryOpaque = 255.0f;

// Null for a list that is too short; the draw helper in RenderCard passes over a null image, so a
// card with too few images loses a layer and nothing else.
Sprite* MemoryImage(const TSpriteStates& sprite, size_t index) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return index < images.size() ? images[index] : nullptr;
}

// The last card (in list order) other than `first` of the same key that is not gone.
const TSpriteStates* MemoryPartner(const std::vector<TSpriteStates>& sprites, const TSpriteStates& first) {
    // The loop does not stop at a hit, so a later match replaces an earlier one. Null means that
    // no other card of the key is left.
    const TSpriteStates* partner = nullptr;
    for (const TSpriteStates& other : sprites)
        if (&other != &first && CMemory::IsCard(other) && other.m_nValue != CMemory::kGone &&
            other.sequence == first.sequence)
            partner = &other;
    return partner;
}
}  // namespace

CMemory::~CMemory() {
    DestroyRecordParticleEmitters(*this);
    if (m_pFireMovie) GetMovieManager().DestroyMovie(m_pFireMovie);
}

bool CMemory::Init() { return TemplateGameInit(*this); }

bool CMemory::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CMemory::IsCard(const TSpriteStates& sprite) { return sprite.mutex != 0; }

// ---- set-up ----

bool CMemory::InitFromDescription(const std::string& fileName) {
    // The list is read anew: its emitters and what pointed into it go.
    DestroyRecordParticleEmitters(*this);
    m_pOverSprite = m_pSprite1 = m_pSprite2 = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    if (read) {
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (!IsCard(sprite)) continue;
            sprite.m_nValue = kFaceDown;
            SetSpriteImage(&sprite, kImageBack);
        }
        // No speed is the default. Mend: a speed below 0 (or no number) would fade a card away from
        // 255 for good, the turned cards never face up and no card could be turned again; it is the
        // default too, with one log line.
        if (words.coeff_swap < 0.0f || !std::isfinite(words.coeff_swap))
            NoteBadData("the fade speed (\"coeff_swap\") is below 0 or no number; it fades at 800");
        // Written as "not above 0" so that no number at all is caught as well. A speed of 0
        // becomes 800 quietly, -5 becomes 800 with the log line above; at 800 a fade of 255 takes
        // about 0.32 seconds.
        if (!(words.coeff_swap > 0.0f) || !std::isfinite(words.coeff_swap)) words.coeff_swap = kDefaultFadeSpeed;
    }
    // The movie is made once and kept over a second reading. When it can't be made the pointer
    // stays null, and cards turn without it.
    if (!m_pFireMovie && !words.fire_anim.empty()) {
        m_pFireMovie = GetMovieManager().CreateMovie(words.fire_anim);
        if (!m_pFireMovie) NoteBadData("the movie \"" + words.fire_anim + "\" is not declared");
    }
    return read;
}

// ---- the frame ----

void CMemory::SetDescriptionCursor() {
    if (words.cursor.empty()) return;
    m_nCursorKind = FindGameCursorIndex(words.cursor);
    SetGameCursor(m_nCursorKind);
}

void CMemory::StepHover(TSpriteStates* hit) {
    // Just the two back looks are exchanged here. A card showing its face keeps it, whether the
    // pointer comes or goes.
    if (hit && hit->m_nImage == kImageBack) SetSpriteImage(hit, kImageBackOver);
    if (m_pOverSprite && m_pOverSprite != hit && m_pOverSprite->m_nImage == kImageBackOver)
        SetSpriteImage(m_pOverSprite, kImageBack);
    m_pOverSprite = hit;
}

void CMemory::Update(float dt) {
    if (ModalDialogStops()) return;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = FindSpriteAtPixel(pointer);
    if (hit && !IsCard(*hit)) hit = nullptr;
    if (words.cursor.empty()) {
        if (hit && hit->m_nValue != kGone) SetCursorFromSprite(hit);
    } else {
        SetDescriptionCursor();
    }
    StepHover(hit);
    StepCards(dt);
    // StepCards may have set this state a moment ago in the same frame, so a "pause_time" of 0
    // completes the game in the frame the last card goes.
    if (m_nGameState == kAllGone) {
        m_fFinishTime -= dt;
        if (m_fFinishTime <= 0.0f) completeFlag = true;
    }
    if (m_nGameState != kPlaying) return;
    // A card must be fully face down to be turned: one still fading either way, face up or gone
    // ignores the release. TestPair follows in each playing frame, click or not, since the pair
    // comes face up some frames after its click.
    if (hit && hit->m_nValue == kFaceDown && host.KeyWentUp(kMemoryLeftButton)) TurnCard(*hit, pointer);
    TestPair();
}

// Fills the first free of the two places. With both taken, a further card plays its press sound
// and stays as it is until TestPair empties the places.
void CMemory::TurnCard(TSpriteStates& card, const engVector& pointer) {
    PlayDataSound(card.press_sound, "pSprite->m_srPressSound.c_str()");
    if (!m_pSprite1) {
        m_pSprite1 = &card;
    } else if (!m_pSprite2 && &card != m_pSprite1) {
        m_pSprite2 = &card;
    } else {
        return;
    }
    SetSpriteImage(&card, kImageFace);
    card.drawAlpha = 0.0f;
    card.m_nValue = kTurningUp;
    if (!m_pFireMovie) return;
    // One movie serves all turns, so a second card turned while it still plays moves it to the new
    // point and starts it again.
    m_vFirePos = pointer + words.fire_position;
    m_pFireMovie->Reset(false);
    m_bFirePlaying = true;
}

void CMemory::TestPair() {
    // StepCards makes a card kFaceUp when its fade ends, so the pair is judged when the slower of
    // the two has fully turned.
    if (!m_pSprite1 || !m_pSprite2 || m_pSprite1->m_nValue != kFaceUp || m_pSprite2->m_nValue != kFaceUp) return;
    const bool match = m_pSprite1->sequence == m_pSprite2->sequence;
    for (TSpriteStates* card : {m_pSprite1, m_pSprite2}) {
        card->drawAlpha = 0.0f;
        if (match) {
            PlayDataSound(card->user_sound1, "pSprite->m_srUserSound1.c_str()");
            card->m_nValue = kVanishing;
            StartCardEffect(*card);
        } else {
            PlayDataSound(card->user_sound2, "pSprite->m_srUserSound2.c_str()");
            // The back becomes the current image at once, while RenderCard fades the face out over
            // it from the alpha of 0 set above.
            SetSpriteImage(card, kImageBack);
            card->m_nValue = kTurningDown;
        }
    }
    // The places are freed while the pair is still fading, so the next two cards can be turned
    // without waiting for it.
    m_pSprite1 = m_pSprite2 = nullptr;
}

void CMemory::StartCardEffect(TSpriteStates& card) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || card.particle_fx.empty()) return;
    // The card's older emitter goes first, since its number is overwritten on the next line and
    // could not be destroyed afterwards.
    if (card.particleFxEmitter >= 0) particles->DestroyEmitter(card.particleFxEmitter);
    card.particleFxEmitter = particles->CreateEmitter(card.particle_fx);
    if (card.particleFxEmitter < 0) return;
    const engVector at = m_vFieldOrigin + card.position + card.particle_fx_delta;
    particles->SetEmitterPosition(card.particleFxEmitter, at.x, at.y, true);
    particles->StartEmitter(card.particleFxEmitter);
}

void CMemory::StepScenery(TSpriteStates& sprite, float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || sprite.particle_fx.empty()) return;
    // The emitter is made on the first frame that finds none. A failed creation leaves the number
    // below 0, so it is tried again on the next frame.
    if (sprite.particleFxEmitter < 0) {
        sprite.particleFxEmitter = particles->CreateEmitter(sprite.particle_fx);
        if (sprite.particleFxEmitter < 0) return;
        const engVector at = m_vFieldOrigin + sprite.position + sprite.particle_fx_delta;
        particles->SetEmitterPosition(sprite.particleFxEmitter, at.x, at.y);
        particles->StartEmitter(sprite.particleFxEmitter);
        return;
    }
    if (!particles->IsWorking(sprite.particleFxEmitter)) particles->StartEmitter(sprite.particleFxEmitter);
    particles->UpdateEmitter(sprite.particleFxEmitter, dt);
}

void CMemory::StepCards(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    size_t cards = 0, gone = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsCard(sprite)) {
            StepScenery(sprite, dt);
            continue;
        }
        ++cards;
        if (particles && sprite.particleFxEmitter >= 0 && particles->IsWorking(sprite.particleFxEmitter))
            particles->UpdateEmitter(sprite.particleFxEmitter, dt);
        // A false result means that the alpha has reached 255, which is what ends a fade. Cards at
        // rest are already there and match none of the three states, so they pass through
        // unchanged.
        if (!ApproachValueLinear(sprite.drawAlpha, kMemoryOpaque, words.coeff_swap, dt)) {
            if (sprite.m_nValue == kTurningUp) sprite.m_nValue = kFaceUp;
            else if (sprite.m_nValue == kTurningDown) sprite.m_nValue = kFaceDown;
            else if (sprite.m_nValue == kVanishing) sprite.m_nValue = kGone;
        }
        // Counted after the change of state, so a card that finishes vanishing in this frame is
        // included.
        if (sprite.m_nValue == kGone) ++gone;
    }
    // The test of the state keeps m_fFinishTime from being set anew each frame, which would hold
    // the countdown up for good. With no cards at all, 0 equals 0 and the game ends at once.
    if (m_nGameState != kAllGone && gone == cards) {
        m_nGameState = kAllGone;
        m_fFinishTime = words.pause_time;
    }
    StepMovie(dt);
}

void CMemory::StepMovie(float dt) {
    if (!m_bFirePlaying || !m_pFireMovie) return;
    if (!m_pFireMovie->IsFinished()) {
        m_pFireMovie->Update(dt);
        if (!words.cursor.empty()) {
            // Update has already set the description's cursor in this frame; StepMovie runs after
            // it, so -1 holds while the movie plays.
            m_nCursorKind = -1;
            SetGameCursor(-1);
        }
        return;
    }
    m_bFirePlaying = false;
    SetDescriptionCursor();
}

// ---- drawing ----

void CMemory::RenderCard(const TSpriteStates& sprite, int gameAlpha) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    if (images.empty() || !sprite.visible) return;
    // The new image gets a and the old one 255 - a. With a game alpha of 255 and a card turning up
    // at drawAlpha 100, the back is drawn at 155 and the face at 100. Entry 0 of the list is the
    // current look, as SetSpriteImage last chose it.
    const int a = static_cast<int>(std::min(sprite.drawAlpha, static_cast<float>(gameAlpha)));
    const engVector at = m_vFieldOrigin + sprite.position;
    const auto draw = [&](Sprite* image, int alpha) {
        if (!image) return;
        const uint32_t colour = (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu;
        RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    };
    switch (sprite.m_nValue) {
        case kTurningUp: draw(MemoryImage(sprite, kImageBack), 255 - a), draw(images[0], a); break;
        case kTurningDown: draw(MemoryImage(sprite, kImageFace), 255 - a), draw(images[0], a); break;
        case kVanishing: draw(MemoryImage(sprite, kImageFace), 255 - a); break;
        case kGone: break;
        default: draw(images[0], a); break;
    }
}

void CMemory::Render() {
    const int gameAlpha = GetGameAlpha();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) RenderCard(sprite, gameAlpha);
    if (m_bFirePlaying && m_pFireMovie && !m_pFireMovie->IsFinished()) {
        m_pFireMovie->SetAlpha(static_cast<uint8_t>(std::clamp(gameAlpha, 0, 255)));
        m_pFireMovie->RenderAt(m_vFieldOrigin + m_vFirePos, nullptr);
    }
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.particleFxEmitter >= 0)
            particles->RenderEmitterCapped(sprite.particleFxEmitter, static_cast<uint8_t>(std::clamp(gameAlpha, 0, 255)));
}

// ---- hint and state ----

void CMemory::UpdateHint(HintSearchResult*) {
    BeginOwnHint();
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const TSpriteStates *a = nullptr, *b = nullptr;
    // The first pass looks for a partner to a card already turned; the second takes any card left.
    // The last hit wins: with keys 1, 2, 1, 2 all face down the hint shows the fourth card and the
    // second.
    for (bool turnedOnly : {true, false}) {
        for (const TSpriteStates& card : sprites) {
            if (!IsCard(card) || card.m_nValue == kGone) continue;
            if (turnedOnly && card.m_nValue != kTurningUp && card.m_nValue != kFaceUp) continue;
            if (const TSpriteStates* partner = MemoryPartner(sprites, card)) a = &card, b = partner;
        }
        if (a) break;
    }
    if (!a) return;
    ShowOwnHint(sceneHint, GetSpriteCentre(a));
    ShowOwnHint(inventoryHint, GetSpriteCentre(b));
}

std::optional<std::string> CMemory::SaveState() {
    TSerializeEngVectorArray state;
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // An entry holds the index in the whole list, scenery counted. With scenery at 0 and cards at
    // 1 to 4, cards 2 and 4 gone give 2,0 and 4,0. A card still vanishing is not listed.
    for (size_t i = 0; i < sprites.size(); ++i)
        if (IsCard(sprites[i]) && sprites[i].m_nValue == kGone) state.eng_vec_array.push_back({static_cast<float>(i), 0.0f});
    return SaveObjectToXmlString(state, "Serialize");
}

bool CMemory::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (const engVector& entry : state.eng_vec_array) {
        if (!std::isfinite(entry.x)) continue;
        // Rounding takes 3.9999 as 4, where a plain cast would give 3. The range is tested on the
        // float, because casting a negative or too large one to size_t is undefined.
        const float index = std::round(entry.x);
        if (index < 0.0f || index >= static_cast<float>(sprites.size())) continue;
        sprites[static_cast<size_t>(index)].m_nValue = kGone;
    }
    return true;
}
