#include "minigames/set_i/PairsInStages.h"

#include <algorithm>
#include <climits>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "world/MovieManager.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kPairsInStagesHintOff = 0;
}  // namespace

CTrueClick::CTrueClick() = default;

CTrueClick::~CTrueClick() {
    DestroyMovies();
    DestroyFinalEmitter();
    SetHintButtonState(kPairsInStagesHintOff);
}

bool CTrueClick::Init() { return TemplateGameInit(*this); }

bool CTrueClick::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CTrueClick::InitFromDescription(const std::string& fileName) {
    // A second set-up reads the list anew: the movies and the emitter of the old one go first.
    DestroyMovies();
    DestroyFinalEmitter();
    m_pHoverSprite = m_pFirstPick = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    if (words.max_count <= 0) NoteBadData("\"max_count\" is 0 or below: no right pair can end a stage");
    SelectStage(1);
    StampGate();
    return read;
}

// The items' movies and the final effect stay as they stand.
void CTrueClick::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) SetSpriteImage(&sprite, kImageNormal);
    SelectStage(1);
    m_nGameState = kClicking;
    m_nClicks = 0;
    m_pFirstPick = nullptr;
}

void CTrueClick::SelectStage(int n) {
    m_vStage.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.sequence == n) m_vStage.push_back(&sprite);
}

bool CTrueClick::NextStage() {
    if (m_nClicks != words.max_count) return false;
    if (!m_vStage.empty()) {
        const int current = m_vStage.front()->sequence;
        if (current == INT_MAX)
            m_vStage.clear();
        else
            SelectStage(current + 1);
    }
    return m_vStage.empty();
}

TSpriteStates* CTrueClick::PickItem(const engVector& point) {
    for (auto it = m_vStage.rbegin(); it != m_vStage.rend(); ++it)
        if ((*it)->mutex != 0 && HitTestSprite(point, *it, nullptr)) return *it;
    return nullptr;
}

// ---- the frame ----

void CTrueClick::Update(float dt) {
    // Strictly more than the wait: at exactly 200 ms input is still ignored.
    if (InputAllowed(kInputWaitMs + 1)) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* pick = PickItem(pointer);
        SetCursorFromSprite(pick);
        StepHoverImages(*this, pick, m_pHoverSprite);
        switch (m_nGameState) {
            case kClicking:
                if (pick && host.KeyWentDown(kLeftButton)) Click(*pick);
                break;
            case kStageMovies:
                if (StepMovies(dt)) EndStage();
                break;
            case kSolved: {
                IParticleService* particles = GetMediaServices().particles;
                if (particles && m_nFinalEmitter >= 0) particles->UpdateEmitter(m_nFinalEmitter, dt);
                if (m_nFinalEmitter < 0 || !particles || !particles->IsWorking(m_nFinalEmitter)) completeFlag = true;
                break;
            }
            default: break;
        }
    }
    StepHintButton();
}

void CTrueClick::Click(TSpriteStates& item) {
    PlayDataSound(item.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (item.m_nImage == kImageLit || &item == m_pFirstPick) return;
    if (!m_pFirstPick) {
        m_pFirstPick = &item;
        ++m_nClicks;
        SetSpriteImage(&item, kImageLit);
    } else if (m_pFirstPick->paint == item.paint) {
        ++m_nClicks;
        m_pFirstPick = nullptr;
        SetSpriteImage(&item, kImageLit);
    } else {
        // A wrong pair counts from 0 again: with a "max_count" of 0 it ends the stage.
        PlayDataSound(words.user_sound1, "m_srUserSound1.c_str()");
        m_nClicks = 0;
        m_pFirstPick = nullptr;
        for (TSpriteStates* staged : m_vStage) SetSpriteImage(staged, kImageNormal);
    }
    if (m_nClicks != words.max_count) return;
    m_nGameState = kStageMovies;
    StartMovies();
}

void CTrueClick::StartMovies() {
    for (TSpriteStates* item : m_vStage) {
        if (item->movie.empty() || item->m_pMovie) continue;
        item->m_pMovie = GetMovieManager().CreateMovie(item->movie);
        if (!item->m_pMovie) NoteBadData("the movie \"" + item->movie + "\" is not declared");
    }
}

// Advances the stage's movies; true when the last item of the stage that had a movie in this frame
// finished it in this frame, or when none had one. A movie that ended goes.
bool CTrueClick::StepMovies(float dt) {
    bool any = false, lastEnded = false;
    for (TSpriteStates* item : m_vStage) {
        if (!item->m_pMovie) continue;
        any = true;
        item->m_pMovie->Update(dt);
        lastEnded = item->m_pMovie->IsFinished();
        if (!lastEnded) continue;
        // mend: the ended movie goes by its player. Gone by its name, an item of the same movie name
        // could lose its own player and keep pointing at nothing.
        GetMovieManager().DestroyMovie(item->m_pMovie);
        item->m_pMovie = nullptr;
    }
    return !any || lastEnded;
}

void CTrueClick::EndStage() {
    const bool last = NextStage();
    // A pick left open by an odd count stays: the next stage's first click pairs with it.
    m_nClicks = 0;
    if (!last) {
        m_nGameState = kClicking;
        return;
    }
    m_nGameState = kSolved;
    PlayDataSound(words.sound_win, "m_srSoundWin.c_str()");
    IParticleService* particles = GetMediaServices().particles;
    if (words.back_fx.empty() || !particles) return;
    // mend: an effect a reset left running goes first; overwritten, it would never be freed.
    DestroyFinalEmitter();
    m_nFinalEmitter = particles->CreateEmitter(words.back_fx);
    if (m_nFinalEmitter < 0) return;
    const engVector at = m_vFieldOrigin + engVector{Finite(words.back_fx_pos.x), Finite(words.back_fx_pos.y)};
    particles->SetEmitterPosition(m_nFinalEmitter, at.x, at.y);
    particles->StartEmitter(m_nFinalEmitter);
}

// By their players, as an ended movie goes (the mend in StepMovies).
void CTrueClick::DestroyMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie) {
            GetMovieManager().DestroyMovie(sprite.m_pMovie);
            sprite.m_pMovie = nullptr;
        }
}

void CTrueClick::DestroyFinalEmitter() {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nFinalEmitter >= 0) particles->DestroyEmitter(m_nFinalEmitter);
    m_nFinalEmitter = -1;
}

// ---- drawing ----

void CTrueClick::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates* item : m_vStage) {
        const engVector at = m_vFieldOrigin + item->position;
        const std::vector<Sprite*>& states = item->m_vImages[TSpriteStates::kStatesList];
        if (!states.empty() && states[0]) {
            const float scale = Finite(item->m_fScale, 1.0f);
            RenderSprite(states[0], at.x, at.y, Finite(item->m_fAngle), scale, scale, &colour);
        }
        if (item->m_pMovie) item->m_pMovie->RenderAt(at, nullptr);
    }
    if (IParticleService* particles = GetMediaServices().particles; particles && m_nFinalEmitter >= 0)
        particles->RenderEmitter(m_nFinalEmitter);
}

// ---- state ----

std::optional<std::string> CTrueClick::SaveState() {
    TSerializeIntArray state;
    if (!m_vStage.empty()) state.int_array.push_back(m_vStage.front()->sequence);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CTrueClick::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    if (!state.int_array.empty()) SelectStage(state.int_array.front());
    return true;
}
