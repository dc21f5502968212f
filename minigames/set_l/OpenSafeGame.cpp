/*
 * Runs a puzzle in which a press turns a part to its next picture and also turns the parts linked
 * to it, until every part stands in a needed state. Update finds the part under the pointer and
 * hands a fresh press to PressPart, which steps the state index; the win test, the hover picture
 * and the saved state read that same index. While m_nState is kMoviePlaying, Update steps the
 * movie instead of taking presses. Movies and emitters hang on the part records, and m_pHovered
 * and m_pMovieSprite point into that list, so ReleasePartMedia has to run before the list is read
 * again.
 */
#include "minigames/set_l/OpenSafeGame.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/files/NameReport.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kOpenSafeLeftButton = 1;

int OpenSafeStateCount(const TSpriteStates& sprite) { return static_cast<int>(sprite.States.size()); }

// The "States_Over" picture of the part's state; null when the list does not reach it.
Sprite* OpenSafeOverImage(const TSpriteStates& sprite) {
    // The over list may be shorter than "States". With four states and two over pictures, states 2
    // and 3 give null here, and Render then draws no highlight for the part.
    const std::vector<Sprite*>& over = sprite.m_vImages[TSpriteStates::kOverList];
    const int index = sprite.m_nStateIndex;
    return index >= 0 && static_cast<size_t>(index) < over.size() ? over[static_cast<size_t>(index)] : nullptr;
}

// The needed states a part names: its "need_states" pieces, else its "need_state".
std::vector<int> OpenSafeNeededStates(const TSpriteStates& sprite) {
    // A non-empty "need_states" replaces "need_state" completely; the two are not merged.
    if (sprite.need_states.empty()) return {sprite.need_state};
    std::vector<int> needed;
    std::stringstream pieces(sprite.need_states);
    for (std::string piece; std::getline(pieces, piece, '|');) {
        // "3| 4" splits into "3" and " 4" and gives {3, 4}. A piece without digits reads as 0, so
        // "3||4" also accepts state 0. The lambda takes an unsigned char because isspace is
        // undefined for the negative values a plain char can hold.
        std::erase_if(piece, [](unsigned char c) { return std::isspace(c) != 0; });
        needed.push_back(std::atoi(piece.c_str()));
    }
    return needed;
}

// The needed states of a part, as the game log names them ("5", "3|4").
std::string OpenSafeNeededText(const TSpriteStates& sprite) {
    return sprite.need_states.empty() ? std::to_string(sprite.need_state) : sprite.need_states;
}

// Two mistakes of a part's needed state, each named once in the game log with the description's
// file. A part of more than one state whose description names neither "need_state" nor
// "need_states" needs state 0, where it starts, so the safe opens without it (the record reads an
// absent number as 0, so the file itself is asked). A part whose needed states are none of the
// states it can stand in (its first and those a press steps through) can never be set: the game
// cannot be won.
void OpenSafeReportNeededStates(const std::vector<TSpriteStates>& parts, const std::string& fileName) {
    pugi::xml_document doc;
    // This check only reports. Without a readable file it ends quietly and the game goes on with
    // the parts it has.
    if (fileName.empty() || !LoadXmlDocument(doc, fileName.c_str())) return;
    size_t index = 0;
    for (const pugi::xml_node sprite : doc.first_child().child("Sprites_Desc_States").children("sprite")) {
        const pugi::xml_node looks = sprite.child("States");
        // Two child nodes under "States" are enough to count as more than one state; the sibling
        // is asked for only when a first child exists.
        const bool turns = looks && looks.first_child() && looks.first_child().next_sibling();
        if (turns && !sprite.child("need_state") && !sprite.child("need_states"))
            ReportUnresolvedName("Part", std::to_string(index),
                                 "has no \"need_state\", so it counts as set in state 0, where it starts",
                                 fileName);
        // File elements and loaded parts are paired by their order alone, so the index has to
        // advance for every element, and the bound covers a list shorter than the file.
        if (index < parts.size()) {
            const TSpriteStates& part = parts[index];
            const int count = OpenSafeStateCount(part);
            const std::vector<int> needed = OpenSafeNeededStates(part);
            // One reachable state is enough: with 3 states, "5|2" passes because of 2. first_state
            // is tested apart from the range because it is used as given: a part of 3 states that
            // starts in 7 does stand in 7 until it is first turned.
            const bool reached = std::any_of(needed.begin(), needed.end(), [&](int state) {
                return state == part.first_state || (state >= 0 && state < count);
            });
            if (count > 0 && !reached)
                ReportUnresolvedName("Part", std::to_string(index),
                                     "needs the state " + OpenSafeNeededText(part) + ", but it has " +
                                         std::to_string(count) + (count == 1 ? " state" : " states") +
                                         " (numbered from 0): it is never set and the game cannot be won",
                                     fileName);
        }
        ++index;
    }
}
}  // namespace

COpenSafeGame::COpenSafeGame() = default;

COpenSafeGame::~COpenSafeGame() { ReleasePartMedia(); }

bool COpenSafeGame::Init() { return ReinitFieldGame(*this); }

void COpenSafeGame::ReleasePartMedia() {
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        DestroyGameMovie(sprite.m_pMovie);
        if (particles && sprite.particleFxEmitter >= 0) particles->DestroyEmitter(sprite.particleFxEmitter);
        // A negative id means no emitter, so a second call finds nothing to destroy. The service
        // knows emitters by number only, so dropping the part records would not end them.
        sprite.particleFxEmitter = -1;
    }
    // Both pointers aim at elements of the part list and would dangle once the list is replaced.
    m_pMovieSprite = nullptr;
    m_pHovered = nullptr;
    m_nState = kPlaying;
}

bool COpenSafeGame::InitFromDescription(const std::string& fileName) {
    // mend: the parts are read anew, so the movies and effects of the last list go first: as written
    // their players and emitters would run on with nothing to end them, and the part whose movie plays
    // would be read after its list is gone.
    ReleasePartMedia();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The current state is separate from first_state, which stays unchanged so that Reset can
    // return to it.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.m_nStateIndex = sprite.first_state;
    if (read && WonByNeededStates()) OpenSafeReportNeededStates(words.Sprites_Desc_States, fileName);
    return read;
}

// ---- the rules ----

bool COpenSafeGame::IsSpriteInNeedState(const TSpriteStates* sprite) const {
    if (!sprite) return false;
    const std::vector<int> needed = OpenSafeNeededStates(*sprite);
    return std::find(needed.begin(), needed.end(), sprite->m_nStateIndex) != needed.end();
}

bool COpenSafeGame::IsSolved() {
    // Once the game is complete, later changes of the parts no longer matter. Unlike the test in
    // CPressButtonsGame, this one does not set the flag itself.
    if (completeFlag) return true;
    return std::all_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                       [this](const TSpriteStates& sprite) { return IsSpriteInNeedState(&sprite); });
}

void COpenSafeGame::StepStateForward(TSpriteStates& sprite) {
    // With 3 states, 2 goes to 0. An index outside the list, such as 7, also lands on 0, and so
    // does every step of a part without pictures.
    const int next = sprite.m_nStateIndex + 1;
    sprite.m_nStateIndex = next < 0 || next >= OpenSafeStateCount(sprite) ? 0 : next;
}

void COpenSafeGame::StepStateBack(TSpriteStates& sprite) {
    const int count = OpenSafeStateCount(sprite);
    const int back = sprite.m_nStateIndex - 1;
    // With 3 states, 0 goes to 2 and a stray 9 goes to 2 as well. For a part without pictures
    // count - 1 is -1, which max lifts to 0.
    sprite.m_nStateIndex = back < 0 || back >= count ? std::max(count - 1, 0) : back;
}

// ---- the frame ----

void COpenSafeGame::Update(float dt) {
    // Under a modal dialog only the hint button moves on; movies, effects and presses wait.
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    const bool down = host.KeyHeld(kOpenSafeLeftButton);
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = HitTestSprite(pointer, nullptr, nullptr);
    SetCursorFromSprite(hit);
    m_pHovered = hit;
    if (m_nState == kMoviePlaying) {
        // A press is the change from up to down, so holding the button turns a part once. The last
        // condition locks an "accept_good_state" part against direct presses only; a linked part
        // can still turn it out of its needed state.
        StepPartMovie(dt);
    } else if (hit && !completeFlag && down && !m_bWasButtonDown && IsSpriteUsable(hit) &&
               !(hit->accept_good_state && IsSpriteInNeedState(hit))) {
        PressPart(*hit);
    }
    StepPartEmitters(dt);
    // Recorded during a movie too, so a button pressed then and still held when the movie ends
    // does not count as a new press.
    m_bWasButtonDown = down;
    CTemplateMiniGame::Update(dt);
    StepHintButton();
}

void COpenSafeGame::PressPart(TSpriteStates& part) {
    m_pMovieSprite = &part;
    // One movie per part lives: the one of the last press goes first.
    DestroyGameMovie(part.m_pMovie);
    // The movie belongs to the state being left. Pressed in state 1 of 3, the part plays entry 1
    // while its index moves on to 2 below, so it reappears already in state 2.
    const int state = part.m_nStateIndex;
    if (state >= 0 && static_cast<size_t>(state) < part.Animations.size()) {
        part.m_pMovie = MakeGameMovie(part.Animations[static_cast<size_t>(state)]);
        if (part.m_pMovie) {
            part.visible = false;
            m_nState = kMoviePlaying;
        }
    }
    StepStateForward(part);
    // Tested after the step, so sound and effect answer to the new state.
    const bool reached = IsSpriteInNeedState(&part);
    PlayDataSound(reached ? part.user_sound2 : part.user_sound1,
                  "!bNeedStateTest ? pSptState->m_srUserSound1.c_str() : pSptState->m_srUserSound2.c_str()");
    if (reached)
        if (IParticleService* particles = GetMediaServices().particles) {
            // The emitter is created the first time the part reaches a needed state and reused
            // later; each new arrival restarts its countdown.
            if (part.particleFxEmitter < 0 && !part.particle_fx.empty())
                part.particleFxEmitter = particles->CreateEmitter(part.particle_fx);
            if (part.particleFxEmitter >= 0) {
                particles->StartEmitter(part.particleFxEmitter);
                part.m_fCountdown = kEffectSeconds;
            }
        }
    // Links are followed one level deep and play no movie or sound of their own, so two parts that
    // name each other cannot loop. A mutex listed twice turns its part twice, and an unknown one
    // is skipped.
    for (int linkedMutex : part.vector_int) {
        TSpriteStates* linked = FindSpriteByMutex(linkedMutex);
        if (!linked) continue;
        if (linked->accept_good_state)
            StepStateBack(*linked);
        else
            StepStateForward(*linked);
    }
}

void COpenSafeGame::StepPartMovie(float dt) {
    TSpriteStates* part = m_pMovieSprite;
    // Without a movie there is nothing to wait for, so presses are freed and the part is shown
    // again.
    if (!part || !part->m_pMovie) {
        if (part) part->visible = true;
        m_nState = kPlaying;
        m_pMovieSprite = nullptr;
        return;
    }
    part->visible = false;
    part->m_pMovie->Update(dt);
    if (!part->m_pMovie->IsFinished()) return;
    // The part returns in the same update that ends its movie, so no frame is drawn without both.
    // Presses are taken again from the next update.
    part->visible = true;
    DestroyGameMovie(part->m_pMovie);
    m_nState = kPlaying;
    m_pMovieSprite = nullptr;
}

void COpenSafeGame::StepPartEmitters(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (TSpriteStates& part : words.Sprites_Desc_States) {
        if (part.particleFxEmitter < 0) continue;
        particles->UpdateEmitter(part.particleFxEmitter, dt);
        const engVector at = part.position + m_vFieldOrigin + part.particle_fx_delta;
        particles->SetEmitterPosition(part.particleFxEmitter, at.x, at.y, true);
        // The countdown runs on below zero, so the stop is repeated on later updates. The emitter
        // stays alive for the next arrival.
        part.m_fCountdown -= dt;
        if (part.m_fCountdown < 0.0f) particles->StopEmitter(part.particleFxEmitter, false);
    }
}

// ---- drawing ----

void COpenSafeGame::Render() {
    CFieldMiniGame::Render();
    bool highlight = false;
    const bool hoverLooks = !words.type_no_demo && m_nState != kMoviePlaying;
    if (hoverLooks && m_pHovered && OpenSafeOverImage(*m_pHovered)) {
        highlight = true;
        // Hidden only for the template's drawing below, so that the over picture replaces the part
        // instead of covering it; it is made visible again right after.
        if (words.max_count == 0) m_pHovered->visible = false;
    }
    if (hoverLooks && words.max_count != 0)
        for (TSpriteStates& part : words.Sprites_Desc_States) part.m_nLook = kLookNormal;
    CTemplateMiniGame::Render();
    if (highlight) {
        // The over images in their own colours.
        auto drawOver = [&](const TSpriteStates& part) {
            if (Sprite* over = OpenSafeOverImage(part)) {
                const engVector at = part.position + m_vFieldOrigin;
                RenderSprite(over, at.x, at.y, part.m_fAngle, 1.0f, 1.0f, nullptr);
            }
        };
        drawOver(*m_pHovered);
        m_pHovered->visible = true;
        for (int id : m_pHovered->vector_int)
            if (TSpriteStates* linked = FindSpriteByIdLinear(id)) drawOver(*linked);
    }
    // Drawn after the parts, so the movie lies over them, and the effects that follow lie over the
    // movie.
    if (m_pMovieSprite && m_pMovieSprite->m_pMovie)
        m_pMovieSprite->m_pMovie->RenderAt(m_pMovieSprite->position + m_vFieldOrigin, nullptr);
    if (IParticleService* particles = GetMediaServices().particles)
        for (const TSpriteStates& part : words.Sprites_Desc_States)
            if (part.particleFxEmitter >= 0)
                particles->RenderEmitterCapped(part.particleFxEmitter, static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
}

void COpenSafeGame::Reset() {
    for (TSpriteStates& part : words.Sprites_Desc_States) {
        part.position = part.m_vStartPosition;
        part.m_nStateIndex = part.first_state;
    }
    // The next Update finds the hovered part anew.
    m_pHovered = nullptr;
}

// ---- the state ----

std::optional<std::string> COpenSafeGame::SaveState() { return SaveSpriteStateIndexes(words.Sprites_Desc_States); }

bool COpenSafeGame::LoadState(const char* text) {
    // The setter stores the index without a range test, so code that uses m_nStateIndex as a
    // subscript must check it, as OpenSafeOverImage and PressPart do.
    return LoadSpriteInts(text, words.Sprites_Desc_States,
                          [](TSpriteStates& part, int state) { part.m_nStateIndex = state; });
}
