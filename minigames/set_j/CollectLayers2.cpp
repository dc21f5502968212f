/*
 * Buttons turn groups of pieces through their pictures, and a picture that all pieces show at once
 * is collected until the game is won. Update works by m_nGameState: a press in idle turns the
 * pieces and starts a short pause, StepPause judges the result, and a movie, the final effect or
 * idle follows. A win and a skip both end through StepFinalEffect, which sets completeFlag. The
 * sprite pointers kept as members point into words.Sprites_Desc_States, so they hold only until
 * the records are read again.
 */
#include "minigames/set_j/CollectLayers2.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/engVector.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

CCollectLayers2::CCollectLayers2() = default;

CCollectLayers2::~CCollectLayers2() {
    SetHintButtonState(0);
    DestroyEffects();
}

bool CCollectLayers2::Init() { return TemplateGameInit(*this); }

bool CCollectLayers2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The ids go back to -1, which means no emitter, so a second call, as from the destructor,
// destroys none of them twice.
void CCollectLayers2::DestroyEffects() {
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        DestroyGameMovie(sprite.m_pMovie);
        if (particles && sprite.particleFxEmitter >= 0) particles->DestroyEmitter(sprite.particleFxEmitter);
        sprite.particleFxEmitter = -1;
    }
    if (particles && m_nFinalEmitter >= 0) particles->DestroyEmitter(m_nFinalEmitter);
    m_nFinalEmitter = -1;
}

int CCollectLayers2::ImageCount(const TSpriteStates& sprite) {
    return static_cast<int>(sprite.m_vImages[TSpriteStates::kStatesList].size());
}

bool CCollectLayers2::InitFromDescription(const std::string& fileName) {
    // The emitter ids and movie pointers live in the records about to be read again, so what they
    // own is released first.
    DestroyEffects();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (IsPiece(sprite)) sprite.m_nImage = sprite.first_state;
        if (IsIndicator(sprite)) sprite.visible = false;
        if (!sprite.movie.empty() && !sprite.m_pMovie) sprite.m_pMovie = MakeGameMovie(sprite.movie);
        if (particles && !sprite.particle_fx.empty()) {
            sprite.particleFxEmitter = particles->CreateEmitter(sprite.particle_fx);
            if (sprite.particleFxEmitter >= 0) particles->StartEmitter(sprite.particleFxEmitter);
        }
    }
    if (particles && !words.back_fx.empty()) m_nFinalEmitter = particles->CreateEmitter(words.back_fx);
    m_pMovieSprite = FindSpriteByMutex(kMovieHolderMutex);
    m_setCollected.clear();
    m_nGameState = kStateIdle;
    m_pHoverSprite = m_pPressedButton = nullptr;
    StampGate();
    return read;
}

TSpriteStates* CCollectLayers2::PickButtonAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Render draws the records in list order, so the last lies on top; going backwards finds the
    // button that is seen.
    for (size_t i = sprites.size(); i-- > 0;)
        if (sprites[i].mutex == kButtonMutex && HitTestSprite(point, &sprites[i], nullptr)) return &sprites[i];
    return nullptr;
}

// This also records the picture it finds, so it is no plain query: asked again about the same
// picture, it answers kNone unless every picture is collected.
int CCollectLayers2::CheckCombination() {
    const TSpriteStates* first = nullptr;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(sprite)) continue;
        if (!first) first = &sprite;
        else if (sprite.m_nImage != first->m_nImage) return kNone;
    }
    if (!first) return kNone;
    const int picture = first->m_nImage;
    // The max_count picture wins before it is entered in m_setCollected. Picture 0 cannot be
    // chosen this way, since 0 turns the option off.
    if (words.max_count != 0 && words.max_count == picture) return kWon;
    const int answer = m_setCollected.insert(picture).second ? picture : kNone;
    // The insert comes first so that the picture just formed counts. With 4 pictures and 0, 1 and
    // 3 collected, forming 2 makes the size 4 and wins, while forming 3 again leaves it at 3 and
    // answers kNone. The count comes from the first piece alone.
    if (static_cast<long>(m_setCollected.size()) == ImageCount(*first)) return kWon;
    return answer;
}

void CCollectLayers2::ScramblePieces() {
    std::vector<int> given;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (IsIndicator(sprite)) sprite.visible = false;
        if (!IsPiece(sprite) || ImageCount(sprite) == 0) continue;
        // With 3 pictures and three pieces that drew 2, 0 and 1, a fourth finds every draw taken,
        // and only this limit ends its loop. A piece may also draw the picture it already shows.
        for (int draw = 0; draw < kScrambleDraws; ++draw) {
            const int k = RandomIntRange(0, ImageCount(sprite) - 1);
            if (std::find(given.begin(), given.end(), k) != given.end()) continue;
            sprite.m_nImage = k;
            given.push_back(k);
            break;
        }
    }
}

// The pieces turn at once, but the result is judged in StepPause, which also gives the button its
// normal look back. Until the state is idle again no other press is taken.
void CCollectLayers2::PressButton(TSpriteStates& button) {
    SetSpriteImage(&button, kImagePressed);
    PlayDataSound(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    m_nGameState = kStatePause;
    m_fPressTimer = kPressPause;
    m_pPressedButton = &button;
    const std::vector<int> named = button.vector_int;
    for (size_t i = 0; i < named.size() && i < kMostListItems; ++i) {
        TSpriteStates* piece = FindSpriteByMutex(named[i]);
        if (!piece) continue;
        const int count = ImageCount(*piece);
        // Both directions wrap: with 4 pictures, a step on goes from 3 to 0 and a step back from 0
        // to 3. For a piece without pictures std::max keeps the step back from giving -1.
        if (!piece->accept_good_state) piece->m_nImage = piece->m_nImage + 1 >= count ? 0 : piece->m_nImage + 1;
        else piece->m_nImage = piece->m_nImage - 1 < 0 ? std::max(count - 1, 0) : piece->m_nImage - 1;
    }
}

// A win takes the last entry, whichever picture formed it: with the list 501, 502, 503, picture 1
// shows 502 and a win shows 503.
void CCollectLayers2::ShowIndicatorOf(int combination) {
    const TSpriteStates* list = FindSpriteByMutex(kIndicatorListMutex);
    if (!list || list->vector_int.empty()) return;
    const std::vector<int>& named = list->vector_int;
    // An entry beyond the list names none (rule B).
    if (combination != kWon && (combination < 0 || static_cast<size_t>(combination) >= named.size())) return;
    const int mutex = combination == kWon ? named.back() : named[static_cast<size_t>(combination)];
    if (TSpriteStates* indicator = FindSpriteByMutex(mutex)) indicator->visible = true;
}

// Setting the state is what carries the win on: Update then steps the effect and Render draws it.
void CCollectLayers2::StartFinalEffect() {
    if (IParticleService* particles = GetMediaServices().particles; particles && m_nFinalEmitter >= 0)
        particles->StartEmitter(m_nFinalEmitter);
    KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    m_fFinalTime = 0.0f;
    m_nGameState = kStateWon;
}

void CCollectLayers2::StepPause(float dt) {
    m_fPressTimer -= dt;
    if (m_fPressTimer >= 0.0f) return;
    if (m_pPressedButton) SetSpriteImage(m_pPressedButton, kImageNormal);
    const int found = CheckCombination();
    if (found == kNone) {
        m_nGameState = kStateIdle;
        return;
    }
    if (found == kWon) {
        StartFinalEffect();
    } else if (m_pMovieSprite && found >= 0 && static_cast<size_t>(found) < m_pMovieSprite->Animations.size()) {
        DestroyGameMovie(m_pMovieSprite->m_pMovie);
        m_pMovieSprite->m_pMovie = MakeGameMovie(m_pMovieSprite->Animations[static_cast<size_t>(found)]);
        m_nGameState = kStateMovie;
    }
    // When the picture has no movie entry the state is still the pause: the next step calls
    // CheckCombination again, gets kNone for the picture now in the set and returns to idle
    // without a scramble.
    ShowIndicatorOf(found);
}

// The scramble waits for the movie's end, so the matching pictures and the indicator stay in view
// while it plays. With no movie to play it follows on the first step.
void CCollectLayers2::StepMovie(float dt) {
    if (m_pMovieSprite && m_pMovieSprite->m_pMovie) {
        m_pMovieSprite->m_pMovie->Update(dt);
        if (!m_pMovieSprite->m_pMovie->IsFinished()) return;
        DestroyGameMovie(m_pMovieSprite->m_pMovie);
    }
    m_nGameState = kStateIdle;
    ScramblePieces();
}

void CCollectLayers2::StepFinalEffect(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nFinalEmitter >= 0) particles->UpdateEmitter(m_nFinalEmitter, dt);
    m_fFinalTime += dt;
    const bool working = particles && m_nFinalEmitter >= 0 && particles->IsWorking(m_nFinalEmitter);
    // Mend: an effect that never stops working (a looping one) is waited for a minute at most; as
    // written the solved game would stay open for ever.
    if (!working || m_fFinalTime >= kMostFinalSeconds) completeFlag = true;
}

void CCollectLayers2::Update(float dt) {
    engVector pointer;
    // Input once more than 700 ms have passed.
    if (BeginPointerStep(pointer, kInputGateMs + 1)) {
        TSpriteStates* hit = PickButtonAt(pointer);
        SetCursorFromSprite(hit);
        // The comparisons protect the pressed look: hovering changes only an index below 2 and
        // leaving only one below 3, so the button stays pressed through the pause.
        if (hit && hit->m_nImage < kImageHover) SetSpriteImage(hit, kImageHover);
        if (m_pHoverSprite && m_pHoverSprite != hit && m_pHoverSprite->mutex == kButtonMutex &&
            m_pHoverSprite->m_nImage < kImagePressed)
            SetSpriteImage(m_pHoverSprite, kImageNormal);
        m_pHoverSprite = hit;
        switch (m_nGameState) {
            case kStateIdle:
                if (hit && GetLocationHost().KeyWentUp(kLeftButton)) PressButton(*hit);
                break;
            case kStatePause: StepPause(dt); break;
            case kStateMovie: StepMovie(dt); break;
            case kStateWon: StepFinalEffect(dt); break;
            default: break;
        }
        if (IParticleService* particles = GetMediaServices().particles)
            for (TSpriteStates& sprite : words.Sprites_Desc_States)
                if (sprite.particleFxEmitter >= 0) particles->UpdateEmitter(sprite.particleFxEmitter, dt);
    }
    StepHintButton();
}

void CCollectLayers2::Render() {
    const uint32_t colour = DrawColour();
    IParticleService* particles = GetMediaServices().particles;
    // Emitters take only the opacity, the top byte of the colour: 0x80FFFFFF gives 128.
    const uint8_t alpha = static_cast<uint8_t>(colour >> 24);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const engVector at = m_vFieldOrigin + sprite.position;
        if (Sprite* picture = sprite.visible ? GetSpriteImage(&sprite) : nullptr)
            RenderSprite(picture, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
        if (particles && sprite.particleFxEmitter >= 0) {
            const engVector fx = at + sprite.particle_fx_delta;
            particles->SetEmitterPosition(sprite.particleFxEmitter, fx.x, fx.y, true);
            particles->RenderEmitterCapped(sprite.particleFxEmitter, alpha);
        }
        if (sprite.m_pMovie) sprite.m_pMovie->RenderAt(at, nullptr);
    }
    if (m_nGameState == kStateWon && particles && m_nFinalEmitter >= 0) {
        const engVector fx = m_vFieldOrigin + words.back_fx_pos;
        particles->SetEmitterPosition(m_nFinalEmitter, fx.x, fx.y, true);
        particles->RenderEmitterCapped(m_nFinalEmitter, alpha);
    }
}

bool CCollectLayers2::Skip() {
    std::vector<TSpriteStates*> pieces;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(sprite)) pieces.push_back(&sprite);
    // Without pieces there is nothing to copy: the final effect plays at once.
    if (!pieces.empty()) {
        const int chosen = pieces[static_cast<size_t>(RandomIntRange(0, static_cast<int>(pieces.size()) - 1))]->m_nImage;
        for (TSpriteStates* piece : pieces) piece->m_nImage = chosen;
    }
    // completeFlag stays unset here; later Update calls set it once the effect has played out.
    StartFinalEffect();
    return false;
}

void CCollectLayers2::Reset() {
    // Every sprite's image index goes back to its "first_state" (a button's image 0 is the copy its
    // last look left there); the pressed button shows image 1.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_nImage = sprite.first_state;
        sprite.position = sprite.m_vStartPosition;
        if (IsIndicator(sprite)) sprite.visible = false;
    }
    // The movie may be in mid-play, and with the state back at idle StepMovie would no longer
    // finish and release it.
    if (m_pMovieSprite) DestroyGameMovie(m_pMovieSprite->m_pMovie);
    if (m_pPressedButton) SetSpriteImage(m_pPressedButton, kImageNormal);
    m_setCollected.clear();
    m_nGameState = kStateIdle;
    m_pHoverSprite = m_pPressedButton = nullptr;
}

// kNone can part the two lists because picture numbers start at 0: pictures 0 and 2 collected and
// images 1, 1, 3 give 0, 2, -1, 1, 1, 3.
std::optional<std::string> CCollectLayers2::SaveState() {
    TSerializeIntArray state;
    state.int_array.assign(m_setCollected.begin(), m_setCollected.end());
    state.int_array.push_back(kNone);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) state.int_array.push_back(sprite.m_nImage);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CCollectLayers2::LoadState(const char* text) {
    // A game never saved has an empty text: nothing to read, nothing to report.
    TSerializeIntArray state;
    if (!text || *text == '\0' || !LoadObjectFromXmlString(state, text)) return false;
    const std::vector<int>& values = state.int_array;
    const auto split = std::find(values.begin(), values.end(), kNone);
    m_setCollected.clear();
    // Without a separator split is the end, so the values all count as collected and no image is
    // read; the test in the loop below keeps split + 1 from passing the end.
    for (auto it = values.begin(); it != split && m_setCollected.size() < kMostListItems; ++it) m_setCollected.insert(*it);
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Values pair with records by order; extra values are ignored, and records beyond the list
    // keep their image.
    size_t i = 0;
    for (auto it = split == values.end() ? split : split + 1; it != values.end() && i < sprites.size(); ++it, ++i)
        sprites[i].m_nImage = *it;
    return true;
}
