#include "minigames/set_k/CardTable.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameScreenLookups.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "world/MovieManager.h"
#include "world/SceneEffectManager.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kCardTableBoardId = 666;
constexpr float kCardTableLiftScale = 1.3f;
const char* const kCardTableRoot = "Serialize";

bool CardTableUsable(const engVector& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::fabs(value.x) <= SetTemplateGame::kLargestNumber &&
           std::fabs(value.y) <= SetTemplateGame::kLargestNumber;
}
}  // namespace

CardTableGame::~CardTableGame() {
    ReleaseTableMovies();
    if (!words.words.empty()) GetSceneEffectManager().DeactivateEffect(words.words);
    m_vOpenCards.clear();
    ShowToolbarAgain();
    if (ISoundService* sound = GetMediaServices().sound; sound && m_AmbientSound) sound->Stop(m_AmbientSound.get());
    m_AmbientSound = nullptr;
}

bool CardTableGame::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CardTableGame::Update(float dt) {
    HideToolbar(ToolbarHidden());
    StartTableOnce();
    // Input once more than 700 ms have passed, never under a modal dialog.
    if (!InputAllowed(kInputGateMs + 1)) {
        CloseFrame(dt);
        return;
    }
    TSpriteStates* pointed = StepCardPointer();
    AnimateCards(dt);
    AfterAnimation();
    StepBackAndAmbient(dt);
    if (RunPendingCheck()) return;
    StepState(pointed, dt);
    CloseFrame(dt);
}

void CardTableGame::ReleaseTableMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        DestroyGameMovie(sprite.m_pMovie);
        DestroyGameMovie(sprite.m_pMovie2);
    }
    DestroyGameMovie(m_pBackMovie);
    DestroyGameMovie(m_pCollectorMovie);
}

bool CardTableGame::ReadCardTable(const std::string& fileName, bool board, TSpriteStates** boardSprite) {
    // A second reading (a restore) makes the list anew: the movies of the old one go first.
    ReleaseTableMovies();
    m_pCard1 = m_pCard2 = m_pHoverSprite = m_pCollector = nullptr;
    m_vOpenCards.clear();
    m_vCompanionHomes.clear();
    if (boardSprite) *boardSprite = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (board && sprite.id == kCardTableBoardId) {
            if (boardSprite) *boardSprite = &sprite;
            continue;
        }
        if (!sprite.movie.empty() && !sprite.m_pMovie) sprite.m_pMovie = GetMovieManager().CreateMovie(sprite.movie);
        if (sprite.mutex == kCollectorMutex) m_pCollector = &sprite;
        if (sprite.need_state != 0) sprite.id = sprite.need_state;
    }
    // mend: a "coeff_swap" or "step" below 0 reads as 1, as 0 does: as written the exchange move and
    // the cards' turns would run away from their ends for ever, and the game would take no click again.
    words.coeff_swap = SpeedOf(words.coeff_swap);
    words.step = SpeedOf(words.step);
    if (words.coeff_swap == 0.0f) words.coeff_swap = 1.0f;
    if (words.step == 0.0f) words.step = 1.0f;
    words.pause_time = Finite(words.pause_time);
    words.prompt_life_time = Finite(words.prompt_life_time, 3.0f);
    if (!m_pBackMovie && !words.back_translate_1.empty()) m_pBackMovie = MakeGameMovie(words.back_translate_1);
    StampGate();
    return read;
}

// ---- the toolbar, the extras, the sounds ----

void CardTableGame::HideToolbar(bool hide) {
    if (!hide) return;
    CBaseGui* panel = GetToolbarPanel();
    if (panel && panel->IsVisible()) {
        panel->SetVisible(false);
        m_bToolbarHiddenByUs = true;
    }
}

void CardTableGame::ShowToolbarAgain() {
    if (!m_bToolbarHiddenByUs) return;
    if (CBaseGui* panel = GetToolbarPanel()) panel->SetVisible(true);
    m_bToolbarHiddenByUs = false;
}

void CardTableGame::StartTableOnce() {
    if (m_bStarted) return;
    if (!words.words.empty() && !completeFlag) GetSceneEffectManager().ActivateEffect(words.words);
    m_bStarted = true;
}

void CardTableGame::StepBackAndAmbient(float dt) {
    if (m_pBackMovie) m_pBackMovie->Update(dt);
    if (!m_AmbientSound && !words.user_sound2.empty())
        if (ISoundService* sound = GetMediaServices().sound) m_AmbientSound = sound->Play(words.user_sound2, true, "");
}

void CardTableGame::PlayOnce(const std::string& name, const char* label) {
    if (name.empty()) return;
    ISoundService* sound = GetMediaServices().sound;
    if (sound && !sound->IsPlayingName(name)) sound->Play(name, false, label);
}

void CardTableGame::OpenCard(TSpriteStates* card) {
    if (card && std::find(m_vOpenCards.begin(), m_vOpenCards.end(), card) == m_vOpenCards.end())
        m_vOpenCards.push_back(card);
}

// ---- the look-ups ----

TSpriteStates* CardTableGame::FindCardAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (sprite.mutex == 0 || sprite.m_nStateIndex == kRemove) continue;
        const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
        Sprite* picture = sprite.m_pMaskSprite ? sprite.m_pMaskSprite : states.empty() ? nullptr : states[0];
        if (!picture) continue;
        const engVector turned = RotatePoint(sprite.position, point - m_vFieldOrigin, sprite.m_fAngle);
        if (PictureHit(picture, sprite.position, turned)) return &sprite;
    }
    return nullptr;
}

TSpriteStates* CardTableGame::StepCardPointer() {
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* pointed = FindCardAt(pointer);
    if (pointed) {
        if (pointed->visible) SetCursorFromSprite(pointed);
        if (pointed->mutex != 0 && pointed->m_nImage < kOver) SetCardImage(pointed, kOver);
    }
    if (m_pHoverSprite && m_pHoverSprite != pointed && m_pHoverSprite->m_nImage < kChosen) SetCardImage(m_pHoverSprite, kBack);
    m_pHoverSprite = pointed;
    return pointed;
}

bool CardTableGame::RunPendingCheck() {
    if (!m_bCheckPending) return false;
    m_nState = AreAllCardsRemoved() ? kSolved : kChoosing;
    m_bCheckPending = false;
    return true;
}

TSpriteStates* CardTableGame::LastSpriteWithId(int id) {
    if (id == 0) return nullptr;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = sprites.size(); i-- > 0;)
        if (sprites[i].id == id) return &sprites[i];
    return nullptr;
}

void CardTableGame::SetCardImage(TSpriteStates* sprite, int n) {
    std::set<const TSpriteStates*> met;
    while (sprite && met.insert(sprite).second) {
        SetSpriteImage(sprite, n);
        sprite = sprite->mutex == 0 ? nullptr : LastSpriteWithId(sprite->mutex);
    }
}

std::vector<TSpriteStates*> CardTableGame::TakeCompanions(int sequence) {
    std::vector<TSpriteStates*> companions;
    // mend: a "sequence" of 0 names no companions. As written every sprite lacking a "paint", the
    // cards among them, would answer to it and be carried onto the set's places.
    if (sequence == 0) return companions;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.paint == sequence) {
            m_vCompanionHomes.push_back(sprite.position);
            SetCardImage(&sprite, kChosen);
            companions.push_back(&sprite);
        }
    return companions;
}

// ---- the steps ----

bool CardTableGame::MoveCard(engVector& point, const engVector& target, float speed, float dt, const char* what) {
    // mend: a move of no speed (0 or below) lands at once: as written it would stand still or run
    // away for ever, and the game waits on it.
    const float pace = SpeedOf(speed);
    if (pace == 0.0f) {
        if (point.x != target.x || point.y != target.y) NoteBadData(std::string(what) + " has no speed: it lands at once");
        point = target;
        return false;
    }
    return MoveTowards(point, target, pace, &dt);
}

bool CardTableGame::StepCollector(float dt) {
    // The collector works only while it is out; at home the cards take their phase steps (they
    // could never turn over otherwise).
    if (!m_pCollector) return false;
    TSpriteStates& collector = *m_pCollector;
    const int phase = collector.m_nStateIndex;
    if (phase != kCollectorGoing && phase != kCollectorAtCard && phase != kCollectorReturning) return false;
    if (m_vOpenCards.size() <= 1) return true;
    if (m_nCollectIndex >= m_vOpenCards.size()) m_nCollectIndex = 0;
    TSpriteStates& card = *m_vOpenCards[m_nCollectIndex];
    switch (collector.m_nStateIndex) {
        case kCollectorGoing:
            if (!MoveCard(collector.position, card.position + collector.need_position, collector.speed, dt,
                          "the collector")) {
                collector.m_nStateIndex = kCollectorAtCard;
                if (!m_pCollectorMovie) {
                    m_pCollectorMovie = MakeGameMovie(collector.particle_fx);
                    m_vCollectorMovieAt = collector.position + collector.particle_fx_delta;
                }
            }
            break;
        case kCollectorAtCard:
            if (m_pCollectorMovie && !m_pCollectorMovie->IsFinished()) {
                m_pCollectorMovie->Update(dt);
                m_fCollectTime += dt;
                if (m_fCollectTime > words.prompt_life_time) {
                    card.m_fScale = 0.0f;
                    card.visible = false;
                    m_fCollectTime = 0.0f;
                }
            } else {
                // The visit ends; a card the collector leaves is gone even when no movie (or a short
                // one) kept it there long enough.
                card.m_fScale = 0.0f;
                card.visible = false;
                DestroyGameMovie(m_pCollectorMovie);
                ++m_nCollectIndex;
                m_fCollectTime = 0.0f;
                collector.m_nStateIndex = m_nCollectIndex == m_vOpenCards.size() ? kCollectorReturning : kCollectorGoing;
            }
            break;
        case kCollectorReturning:
            if (!MoveCard(collector.position, collector.m_vStartPosition, collector.speed, dt, "the collector")) {
                collector.m_nStateIndex = kCollectorHome;
                m_nCollectIndex = 0;
                m_vOpenCards.clear();
                m_nState = AreAllCardsRemoved() ? kSolved : kChoosing;
            }
            break;
        default: break;
    }
    return true;
}

bool CardTableGame::StepCompanions(float dt, bool showFaces) {
    if (m_vCompanionHomes.empty()) return false;
    bool moving = false;
    const size_t count = std::min(m_vOpenCards.size(), m_vCompanionHomes.size());
    for (size_t i = 0; i < count; ++i)
        if (MoveTowards(m_vOpenCards[i]->position, m_vCompanionHomes[i], 1.0f, &dt)) moving = true;
    if (moving) return true;
    if (showFaces)
        for (TSpriteStates* card : m_vOpenCards) SetCardImage(card, kFace);
    m_vOpenCards.clear();
    m_vCompanionHomes.clear();
    m_nState = AreAllCardsRemoved() ? kSolved : kChoosing;
    return true;
}

bool CardTableGame::StepCardPhase(TSpriteStates& card, float s, bool fade) {
    switch (card.m_nStateIndex) {
        case kLift:
            if (card.m_fScale < kCardTableLiftScale) card.m_fScale += s;
            else card.m_nStateIndex = kTurnOver;
            break;
        case kTurnOver:
            if (card.m_fScale > 0.0f) {
                card.m_fScale -= s;
            } else {
                card.m_fScale = 0.0f;
                SetCardImage(&card, kFace);
                card.m_nStateIndex = kLand;
            }
            break;
        case kLand:
            if (card.m_fScale < 1.0f) {
                card.m_fScale += s;
            } else {
                card.m_fScale = 1.0f;
                card.m_nStateIndex = kRest;
            }
            break;
        case kTurnBack: {
            float& value = fade ? card.drawAlpha : card.m_fScale;
            if (value > 0.0f) {
                value -= s;
            } else {
                value = 0.0f;
                SetCardImage(&card, kBack);
                card.m_nStateIndex = kBackUp;
            }
            break;
        }
        case kBackUp:
            if (card.m_fScale < 1.0f) {
                card.m_fScale += s;
                break;
            }
            card.m_fScale = 1.0f;
            card.m_nStateIndex = kRest;
            return true;
        case kRemove: {
            float& value = fade ? card.drawAlpha : card.m_fScale;
            if (value > 0.0f) {
                value -= s;
                break;
            }
            value = 0.0f;
            m_nState = AreAllCardsRemoved() ? kSolved : kChoosing;
            return true;
        }
        default: break;
    }
    return false;
}

void CardTableGame::AnimateTable(float dt, bool showFaces, bool fade) {
    if (StepCollector(dt)) return;
    if (StepCompanions(dt, showFaces)) return;
    const float s = words.step * dt;
    for (size_t i = 0; i < m_vOpenCards.size();) {
        if (StepCardPhase(*m_vOpenCards[i], s, fade))
            m_vOpenCards.erase(m_vOpenCards.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void CardTableGame::StepSpriteMovies(float dt) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie) sprite.m_pMovie->Update(dt);
}

// ---- drawing ----

void CardTableGame::RenderMovieAt(IMoviePlayer* movie, const engVector& at) {
    if (!movie) return;
    movie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
    movie->RenderAt(at, nullptr);
}

void CardTableGame::RenderCard(const TSpriteStates& sprite, uint32_t colour) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    if (states.empty() || !states[0]) return;
    const engVector at = m_vFieldOrigin + sprite.position;
    RenderSprite(states[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
}

void CardTableGame::RenderCollector(uint32_t colour) {
    if (m_pCollector) RenderCard(*m_pCollector, colour);
    if (m_pCollectorMovie && !m_pCollectorMovie->IsFinished()) RenderMovieAt(m_pCollectorMovie, m_vCollectorMovieAt);
}

// ---- state ----

void CardTableGame::ResetTable(bool alpha) {
    m_vOpenCards.clear();
    m_vCompanionHomes.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetCardImage(&sprite, kBack);
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fScale = 1.0f;
        if (alpha) sprite.drawAlpha = 255.0f;
        sprite.m_nStateIndex = kRest;
        sprite.visible = true;
        if (sprite.need_state != 0) sprite.id = sprite.need_state;
    }
    m_nState = kChoosing;
    m_pCard1 = m_pCard2 = nullptr;
    DestroyGameMovie(m_pCollectorMovie);
    m_nCollectIndex = 0;
    m_fCollectTime = 0.0f;
}

std::optional<std::string> CardTableGame::SaveState() {
    if (!words.words.empty()) GetSceneEffectManager().DeactivateEffect(words.words);
    TSerializeEngVectorArray state;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (m_nState == kExchange && (&sprite == m_pCard1 || &sprite == m_pCard2)) sprite.position = sprite.m_vTargetPosition;
        if (sprite.m_nStateIndex == kRemove) {
            sprite.m_fScale = 0.0f;
        } else {
            sprite.m_nStateIndex = kRest;
            sprite.m_fScale = 1.0f;
        }
        // The id pair only for the ids that change at run time: the restore reads it for these.
        if (sprite.need_state != 0) {
            const float id = static_cast<float>(sprite.id);
            state.eng_vec_array.push_back({id, id});
        }
        state.eng_vec_array.push_back(sprite.position);
        state.eng_vec_array.push_back({sprite.m_fScale, static_cast<float>(sprite.m_nStateIndex)});
    }
    return SaveObjectToXmlString(state, kCardTableRoot);
}

bool CardTableGame::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    const std::vector<engVector>& values = state.eng_vec_array;
    size_t i = 0;
    auto next = [&](engVector& value) {
        if (i >= values.size()) return false;
        value = values[i++];
        return CardTableUsable(value);
    };
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        engVector value;
        if (sprite.need_state != 0 && next(value)) sprite.id = static_cast<int>(value.x);
        if (next(value)) sprite.position = value;
        if (next(value)) {
            sprite.m_fScale = value.x;
            sprite.m_nStateIndex = static_cast<int>(value.y);
        }
    }
    for (TSpriteStates& card : words.Sprites_Desc_States) {
        if (!IsCard(&card) || card.m_fScale > 0.0f || card.sequence == 0) continue;
        for (TSpriteStates& companion : words.Sprites_Desc_States)
            if (companion.paint == card.sequence) {
                SetCardImage(&companion, kChosen);
                companion.position = companion.need_position2;
            }
    }
    m_bStateRestored = true;
    return true;
}
