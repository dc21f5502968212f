/*
 * Runs a puzzle of linked counters as a state machine that handles one state per frame. A press
 * raises one sprite's counter and queues the ids it links to; a later frame steps those sprites
 * and empties the queue. When a press hits its target or a link movie starts, the movie state
 * comes first and holds back further presses. The sprite records carry the counters, so counter,
 * look and image must change together.
 */
#include "minigames/set_e/StateRelation5.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"

namespace {
constexpr int kStateRelation5HintOff = 0;

bool StateRelation5IsPlaying(const TSpriteStates& sprite) { return sprite.mutex == CStateRelation5::kPlayingMutex; }
}  // namespace

CStateRelation5::~CStateRelation5() {
    SetHintButtonState(kStateRelation5HintOff);
    DestroyGameMovie(m_pTargetMovie);
    DestroyGameMovie(m_pLinkMovie);
    DestroyGameMovie(m_pBackMovie);
}

bool CStateRelation5::Init() { return TemplateGameInit(*this); }

bool CStateRelation5::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// Fills only a null player, so a movie still held blocks a new one. A null result from the maker
// leaves the player null, which StepMovies treats as nothing to wait for.
void CStateRelation5::StartMovie(IMoviePlayer*& player, const std::string& name, const engVector& at, float dt) {
    if (player) return;
    player = MakeGameMovie(name);
    if (!player) return;
    player->Update(dt);
    player->SetPosition({Finite(at.x), Finite(at.y)});
}

bool CStateRelation5::InitFromDescription(const std::string& fileName) {
    // The hover pointer refers to a sprite record, and loading may replace those records, so it is
    // dropped first.
    m_pHovered = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    StartMovie(m_pBackMovie, words.back_translate_1, words.arroy_pos, 0.0f);
    m_vLinks.clear();
    StampGate();
    return read;
}

// The image depends on the counter as well as the look, so call this after changing "brush". With
// "sequence" 3, counter 3 and look 2 give image (3 - 1) x 3 + 2 = 8.
void CStateRelation5::ShowLook(TSpriteStates& sprite, int look) {
    SetSpriteImageIndex(&sprite, look);
    sprite.m_nValue = look;
}

void CStateRelation5::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        sprite.brush = 1;
        ShowLook(sprite, kLookRest);
    }
    m_vLinks.clear();
    DestroyGameMovie(m_pTargetMovie);
    DestroyGameMovie(m_pLinkMovie);
    m_nState = kPlaying;
}

bool CStateRelation5::AllReached() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (StateRelation5IsPlaying(sprite) && sprite.brush != sprite.paint) return false;
    return true;
}

// ---- the frame ----

void CStateRelation5::Press(TSpriteStates& sprite, float dt) {
    // Stops at INT_MAX, since a signed overflow would be undefined.
    sprite.brush = sprite.brush < INT_MAX ? sprite.brush + 1 : sprite.brush;
    if (sprite.brush == sprite.paint) {
        ShowLook(sprite, kLookReached);
        m_nState = kMovie;
        StartMovie(m_pTargetMovie, sprite.particle_fx, sprite.particle_fx_delta, dt);
    } else {
        ShowLook(sprite, kLookRest);
        m_nState = kLinking;
    }
    std::vector<int> ids;
    SplitIds(sprite.need_states, ids);
    // The size test comes before the subtraction because an unsigned difference below zero would
    // wrap to a huge room.
    const size_t room = kMostListItems > m_vLinks.size() ? kMostListItems - m_vLinks.size() : 0;
    if (ids.size() > room) NoteBadData("a sprite links more than 4096 ids; the rest are passed over");
    m_vLinks.insert(m_vLinks.end(), ids.begin(), ids.begin() + static_cast<long>(std::min(ids.size(), room)));
}

bool CStateRelation5::ApplyLinks(float dt) {
    bool started = false, highlighted = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // A sprite on its target ignores links; only a press moves it off.
        if (!StateRelation5IsPlaying(sprite) || sprite.brush == sprite.paint) continue;
        if (std::find(m_vLinks.begin(), m_vLinks.end(), sprite.id) == m_vLinks.end()) continue;
        // Counter 5 goes to 4, while 1 goes to 2 and the next link takes 2 back to 1, unless a
        // target stops it.
        sprite.brush += sprite.brush <= 1 ? 1 : -1;
        ShowLook(sprite, kLookRest);
        // The first changed sprite with a movie name has the only say, whether its movie plays or not.
        if (highlighted || sprite.particle_fx_highlight.empty()) continue;
        highlighted = true;
        if (!m_pLinkMovie) {
            StartMovie(m_pLinkMovie, sprite.particle_fx_highlight, sprite.particle_fx_highlight_delta, dt);
            started = m_pLinkMovie != nullptr;
        }
    }
    m_vLinks.clear();
    return started;
}

void CStateRelation5::StepMovies(float dt) {
    bool any = false;
    for (IMoviePlayer** player : {&m_pLinkMovie, &m_pTargetMovie}) {
        if (!*player) continue;
        any = true;
        (*player)->Update(dt);
        if (!(*player)->IsFinished()) continue;
        DestroyGameMovie(*player);
        m_nState = AllReached() ? kSolved : kLinking;
    }
    // Reached when the press hit its target but no movie could start; without this the game would
    // stay in the movie state.
    if (!any) m_nState = AllReached() ? kSolved : kLinking;
}

void CStateRelation5::Update(float dt) {
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    const bool press = pointer.pressed;
    // mend (rule N): the screen-point look-up hands the pointer to the hit test as it is: the pointer
    // less the field origin would miss every sprite by one origin.
    TSpriteStates* under = FindVisibleSpriteAt(pointer.at);
    SetCursorFromSprite(under);
    // The remembered look guards both hover steps: a reached look (3) survives the pointer
    // entering and leaving.
    if (under && under->mutex != 0 && under->m_nValue < kLookHover) ShowLook(*under, kLookHover);
    if (m_pHovered && m_pHovered != under && m_pHovered->m_nValue < kLookReached) ShowLook(*m_pHovered, kLookRest);
    m_pHovered = under;
    if (m_pBackMovie) m_pBackMovie->Update(dt);
    switch (m_nState) {
        case kPlaying:
            if (press && under && StateRelation5IsPlaying(*under)) Press(*under, dt);
            break;
        // ApplyLinks runs before AllReached, so the win test sees the stepped counters. After a
        // movie the queue may be empty, and this state then just returns to play.
        case kLinking:
            // Links that bring the last counters to their targets without a movie solve the game too.
            m_nState = ApplyLinks(dt) ? kMovie : AllReached() ? kSolved : kPlaying;
            break;
        case kMovie: StepMovies(dt); break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

// ---- drawing ----

void CStateRelation5::RenderMovie(IMoviePlayer* player) const {
    if (!player || player->IsFinished()) return;
    // Clamped before the cast, as an alpha of 300 would otherwise wrap to 44.
    player->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
    player->Render();
}

void CStateRelation5::Render() {
    RenderSpriteImages(*this);
    if (m_pBackMovie) {
        m_pBackMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
        m_pBackMovie->Render();
    }
    if (m_nState != kMovie) return;
    RenderMovie(m_pTargetMovie);
    RenderMovie(m_pLinkMovie);
}
