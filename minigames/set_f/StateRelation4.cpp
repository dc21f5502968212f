/*
 * Runs a puzzle of switches that step through numbered states until each shows its target state.
 * SetUpSwitches builds the image lists and start states, and Update then finds the sprite under
 * the pointer, turns a click into kPhaseApply and lets ApplyClick step the switch and its links
 * before CheckSwitches judges the result. The live state of a switch is its "paint", which saving,
 * loading and the solution also use, so a change to it must be followed by StepSwitch to bring the
 * images into line. With levels, m_nLevel picks the targets; without them it is -1 and
 * "need_state" is the target.
 */
#include "minigames/set_f/StateRelation4.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/MediaServices.h"
#include "core/DebugDraw.h"
#include "engine/gfx/Sprite.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kStateRelation4HintOff = 0;
constexpr int kStateRelation4MostLevels = 4096;
// The highest state a switch can name: its images end within a list of at most 4096 entries.
constexpr int kStateRelation4MostState = 4096;

// Testing the last place of a state is enough before a copy, because its other images lie at lower
// places.
bool StateRelation4HasPlace(const TSpriteStates& sprite, long place) {
    return place >= 0 && static_cast<size_t>(place) < sprite.m_vImages[TSpriteStates::kStatesList].size();
}

// The place of a state's last image: state 2 ends at place 3 * 2 + 3 = 9.
long StateRelation4LastPlace(int state) { return 3L * state + 3; }

void StateRelation4DrawMovie(IMoviePlayer* player, const engVector& at, int alpha) {
    if (!player) return;
    // The clamp must come before the cast, as a plain cast to eight bits would turn 256 into 0 and
    // -1 into 255. The position is set at each draw, so it replaces the one given when the movie
    // was made.
    player->SetAlpha(static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
    player->SetPosition(at);
    player->Render();
}
}  // namespace

CStateRelation4::CStateRelation4() = default;

CStateRelation4::~CStateRelation4() {
    if (g_pGameControlCenter) g_pGameControlCenter->SetHintDialogsState(kStateRelation4HintOff);
    if (IParticleService* particles = GetMediaServices().particles) {
        if (m_nGroupEmitter >= 0) particles->DestroyEmitter(m_nGroupEmitter);
    }
    DestroySpriteEmitters();
    DestroyGameMovie(m_pMovie);
    DestroyGameMovie(m_pClickMovie);
}

int CStateRelation4::LevelCount() const { return CountOf(words.gun_default_strings, kStateRelation4MostLevels); }

bool CStateRelation4::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    SetUpSwitches();
    return read;
}

// Runs after each read of the description and again on Reset, so it must bear being repeated:
// movie and emitter are made only when there is none yet.
void CStateRelation4::SetUpSwitches() {
    // Both point into the sprite list, which a new read may have rebuilt, so they are dropped
    // before anything uses them.
    m_pHoverSprite = nullptr;
    m_pActiveSprite = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (IsSwitch(sprite)) {
            // The images come again from their names, so the empty places stand in front once
            // however often the game is set up.
            std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
            images.clear();
            for (const std::string& name : sprite.States)
                if (Sprite* image = GetResourceSprite(name)) images.push_back(image);
            // The sizes differ as soon as one name finds no picture. Such a list gets no empty
            // places in front, since the places of the later states would be shifted anyway.
            if (!sprite.States.empty() && images.size() == sprite.States.size())
                images.insert(images.begin(), kEmptyPlaces, nullptr);
            // "first_state" is copied, not used directly, so that Reset can return to it after
            // play has changed "paint". Direction 0 then shows that state without stepping.
            sprite.paint = sprite.first_state;
            StepSwitch(&sprite, 0);
        } else if (sprite.mutex == kMovieMutex) {
            m_vMovieOffset = {Finite(sprite.particle_fx_delta.x), Finite(sprite.particle_fx_delta.y)};
            if (!m_pMovie && !sprite.movie.empty()) {
                m_pMovie = MakeGameMovie(sprite.movie);
                if (m_pMovie) m_pMovie->SetPosition(m_vMovieOffset);
            }
        }
    }
    m_pEffectSprite = GetSpriteById(kEffectSpriteId);
    if (m_pEffectSprite && m_pEffectSprite->particleFxEmitter < 0)
        StartSpriteEmitter(*m_pEffectSprite, m_pEffectSprite->position);
    // -1 marks a game without levels; CheckSwitches and ApplyClick choose their rule by this sign.
    m_nLevel = LevelCount() != 0 ? 0 : -1;
    StampGate();
}

// The first loop covers the sprites that are not switches too; SetUpSwitches then puts the
// switches back to their first state. Setting the phase last also ends a solution that is being
// shown.
void CStateRelation4::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    SetUpSwitches();
    m_nPhase = kPhasePlay;
}

bool CStateRelation4::Skip() { return SkipWithSolution(*this); }

std::optional<std::string> CStateRelation4::SaveState() { return SaveSpritePaintState(words.Sprites_Desc_States); }

bool CStateRelation4::LoadState(const char* text) {
    if (!text) return false;
    const bool read = LoadSpritePaints(text, words.Sprites_Desc_States);
    // Loading changes only the numbers, so each switch is redrawn with direction 0, which plays no
    // step sound.
    if (read)
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (IsSwitch(sprite)) StepSwitch(&sprite, 0);
    // Called for its side effects: it sets the indicators, and with levels it moves m_nLevel on by
    // one if the loaded states meet the current level. The result is dropped, so loading does not
    // itself enter kPhaseSolved.
    CheckSwitches();
    return read;
}

// ---- the switches ----

TSpriteStates* CStateRelation4::FindSwitchAt(const engVector& point) {
    // Sprites are drawn in list order, so the search from the end meets the one drawn later first
    // where two overlap.
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        const bool candidate = (sprite.mutex > 0 && sprite.mutex < 100) || sprite.mutex == kMovieMutex ||
                               sprite.mutex == kHintMutex;
        if (!candidate) continue;
        // The pointer is turned about the sprite's centre instead of turning the picture. The
        // centre is relative to the field, so the origin is taken off before the turn and put back
        // for the hit test.
        const engVector at = RotatePoint(sprite.position, point - m_vFieldOrigin, sprite.m_fAngle) + m_vFieldOrigin;
        if (HitTestSprite(at, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

// Direction above 0 steps on, below 0 steps back, and 0 only shows the present state again. The
// images of the state are copied to the places from 1 up, where the normal, pointed at and pressed
// pictures are looked up.
void CStateRelation4::StepSwitch(TSpriteStates* sprite, int direction) {
    if (!sprite || sprite->mutex == 0 || sprite->mutex == kRelayMutex) return;
    // A state beyond any list reads as no state (nothing shown anew).
    sprite->paint = std::clamp(sprite->paint, -kStateRelation4MostState, kStateRelation4MostState);
    const size_t count = sprite->m_vImages[TSpriteStates::kStatesList].size();
    // Stepping on past the last state returns to 1, not 0, and plays no sound. With 10 places,
    // state 2 ends at place 9 and fits; state 3 would end at 12, so the switch goes to 1.
    if (direction > 0) {
        ++sprite->paint;
        if (StateRelation4HasPlace(*sprite, StateRelation4LastPlace(sprite->paint)))
            PlaySoundOnce(sprite->user_sound3, "pSpt->m_srUserSound3.c_str()");
        else
            sprite->paint = 1;
    } else if (direction < 0) {
        --sprite->paint;
        // Stepping back from 1 gives 0, which wraps to the last state: with 10 places and three
        // images a state, (10 - 2) / 3 = 2.
        if (sprite->paint <= 0 || !StateRelation4HasPlace(*sprite, StateRelation4LastPlace(sprite->paint)))
            sprite->paint = count >= 2 ? static_cast<int>((count - 2) / kStateImages) : 0;
    }
    if (sprite->paint < 0 || !StateRelation4HasPlace(*sprite, StateRelation4LastPlace(sprite->paint))) return;
    std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
    // With three images a state, state 2 starts at 3 * 2 + 1 = 7, so places 7 to 9 are copied to 1
    // to 3. State 0 copies onto itself.
    const size_t first = kStateImages * static_cast<size_t>(sprite->paint) + 1;
    for (size_t k = 0; k < kStateImages; ++k) images[1 + k] = images[first + k];
    if (sprite->paint >= 1) {
        // Masks are listed from state 1, so state 2 reads place 3 of "States_Over". If the name is
        // empty or finds no picture, the mask of the earlier state stays in use.
        const long mask = 3L * (sprite->paint - 1);
        const std::string& name = TextAt(sprite->States_Over, mask);
        if (Sprite* picture = name.empty() ? nullptr : GetResourceSprite(name)) {
            sprite->mask_spt = name;
            sprite->m_pMaskSprite = picture;
            sprite->m_pHitPicture = picture;
        }
    }
    // Choosing the image again is what makes the copied pictures show.
    SetSpriteImage(sprite, kImageNormal);
}

// Returns whether all switches met the level that was current on entry; with no switches that is
// true. At most one level is passed a call.
bool CStateRelation4::CheckSwitches() {
    bool all = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsSwitch(sprite)) continue;
        // A level beyond the switch's list counts as on target, as an empty list does.
        const bool onTarget = m_nLevel < 0 ? sprite.paint == sprite.need_state
                              : static_cast<size_t>(m_nLevel) >= sprite.vector_int.size() ||
                                    sprite.paint == sprite.vector_int[static_cast<size_t>(m_nLevel)];
        if (!onTarget) all = false;
        if (sprite.sequence == 0) continue;
        // The indicator compares with "need_state" even when levels are in use, so it can differ
        // from the level's own result.
        if (TSpriteStates* indicator = FindSpriteByMutex(sprite.sequence))
            SetSpriteImage(indicator, sprite.paint == sprite.need_state ? kImagePressed : kImageNormal);
    }
    if (all && m_nLevel >= 0 && m_nLevel < LevelCount()) {
        ++m_nLevel;
        PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    }
    return all;
}

// ---- the frame ----

bool CStateRelation4::Counts(const TSpriteStates* sprite) {
    if (!sprite) return false;
    // With "type_no_demo" set, a sprite stops reacting once HasUnsolvedSpriteOfMutex finds nothing
    // left for its "mutex".
    return !words.type_no_demo || HasUnsolvedSpriteOfMutex(*this, sprite->mutex);
}

void CStateRelation4::ApplyClick() {
    // Set first, so that the early return cannot leave the game stuck in kPhaseApply.
    m_nPhase = kPhasePlay;
    if (!m_pActiveSprite) return;
    StepSwitch(m_pActiveSprite, +1);
    const size_t links = std::min(m_pActiveSprite->Points.size(), kMostListItems);
    for (size_t i = 0; i < links; ++i) {
        // x is the "mutex" of the linked switch and y the direction: (7, 0) steps switch 7 on, (7,
        // 1) steps it back. The links of a linked switch are not followed, so links that form a
        // ring cannot loop.
        const engVector link = m_pActiveSprite->Points[i];
        TSpriteStates* linked = FindSpriteByMutex(static_cast<int>(Finite(link.x)));
        if (linked) StepSwitch(linked, link.y == 0.0f ? +1 : -1);
    }
    // Tested after the links have moved, as they too can finish or undo the group.
    if (words.type_no_demo && !HasUnsolvedSpriteOfMutex(*this, m_pActiveSprite->mutex) &&
        !m_pActiveSprite->particle_fx_highlight.empty()) {
        if (IParticleService* particles = GetMediaServices().particles) {
            if (m_nGroupEmitter >= 0) particles->DestroyEmitter(m_nGroupEmitter);
            m_nGroupEmitter = particles->CreateEmitter(m_pActiveSprite->particle_fx_highlight);
            if (m_nGroupEmitter >= 0) {
                const engVector at = m_pActiveSprite->particle_fx_highlight_delta;
                particles->StartEmitter(m_nGroupEmitter);
                particles->SetEmitterPosition(m_nGroupEmitter, Finite(at.x), Finite(at.y), true);
            }
        }
        PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    }
    const bool onTarget = CheckSwitches();
    // CheckSwitches must run before this, because it advances m_nLevel. With three levels the game
    // is solved when m_nLevel goes from 2 to 3.
    const bool solved = m_nLevel < 0 ? onTarget : m_nLevel >= LevelCount();
    if (solved) {
        m_nPhase = kPhaseSolved;
        PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    }
    m_pActiveSprite = nullptr;
}

void CStateRelation4::StepSkip(float dt) {
    if (m_nPhase == kPhaseShowSolution) {
        // One switch is set a call, then the wait begins. With "pause_time" 0.5 and frames of 0.2
        // the timer passes it on the third waiting frame, at 0.6, and the next switch is set on
        // the frame after.
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (!IsSwitch(sprite) || sprite.paint == sprite.need_state) continue;
            sprite.paint = sprite.need_state;
            StepSwitch(&sprite, 0);
            m_fTimer = 0.0f;
            m_nPhase = kPhaseSkipWait;
            return;
        }
        m_nPhase = kPhaseSolved;
    } else if (m_nPhase == kPhaseSkipWait) {
        m_fTimer += dt;
        if (m_fTimer > Finite(words.pause_time)) m_nPhase = kPhaseShowSolution;
    }
}

void CStateRelation4::StepMovies(TSpriteStates* hit, bool click, float dt) {
    // A click while a click movie is running does not start it again. The main movie stands still
    // meanwhile and goes on once the click movie has finished.
    if (click && hit && hit->mutex == kMovieMutex && !m_pClickMovie) {
        m_vClickMovieOffset = {Finite(hit->particle_fx_highlight_delta.x), Finite(hit->particle_fx_highlight_delta.y)};
        if (!hit->movie2.empty()) {
            m_pClickMovie = MakeGameMovie(hit->movie2);
            if (m_pClickMovie) m_pClickMovie->SetPosition(m_vMovieOffset);
        }
    }
    if (m_pClickMovie && m_pClickMovie->IsFinished()) DestroyGameMovie(m_pClickMovie);
    if (m_pMovie && !m_pClickMovie) m_pMovie->Update(dt);
    if (m_pClickMovie) m_pClickMovie->Update(dt);
}

void CStateRelation4::Update(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_pEffectSprite && m_pEffectSprite->particleFxEmitter >= 0)
        particles->UpdateEmitter(m_pEffectSprite->particleFxEmitter, dt);
    // Once open, the gate is not asked again. Until then, and while a dialog stops the game, only
    // the effect emitter and the hint button are stepped.
    if (!m_bInputOpen) m_bInputOpen = InputGateOpen(kGateMs);
    if (!m_bInputOpen || ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (particles && m_nGroupEmitter >= 0) {
        particles->UpdateEmitter(m_nGroupEmitter, dt);
        if (!particles->IsWorking(m_nGroupEmitter)) particles->DestroyEmitter(m_nGroupEmitter);
    }
    TSpriteStates* hit = FindSwitchAt(PointerNow());
    const bool counts = Counts(hit);
    // Over a sprite that no longer counts the cursor is left as it was.
    if (!hit || counts) SetCursorFromSprite(counts ? hit : nullptr);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kLevelSignMutex) SetSpriteImage(&sprite, sprite.paint == m_nLevel ? kImageHover : kImageNormal);
    // The test on the image keeps the sound to the moment of arrival. A switch redrawn by a click
    // is back on its normal image, so it is raised again on the next frame.
    if (counts && hit->m_nImage < kImageHover) {
        PlayDataSound(hit->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
        SetSpriteImage(hit, kImageHover);
    }
    // Must run before m_pHoverSprite is replaced. A sprite on its pressed image keeps it.
    if (m_pHoverSprite && m_pHoverSprite->mutex != 0 && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < kImagePressed)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hit;
    const bool click = GetLocationHost().KeyWentUp(CFieldMiniGame::kLeftButton);
    StepMovies(hit, click, dt);
    if (m_nPhase == kPhasePlay && hit && click) {
        if (hit->mutex == kHintMutex) {
            OpenHintDialogByName(hit->dialog);
            return;
        }
        if (hit->mutex < 100 && counts) {
            TSpriteStates* target = hit;
            // A relay has no states of its own: the click goes to the sprite named by its
            // "sequence". Whether the click counts was judged on the relay, not on that sprite.
            if (hit->mutex == kRelayMutex && hit->sequence != 0)
                if (TSpriteStates* named = FindSpriteByMutex(hit->sequence)) target = named;
            PlayDataSound(target->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            SetSpriteImage(target, kImagePressed);
            m_pActiveSprite = target;
            m_nPhase = kPhaseApply;
        }
    }
    // Placed after the click test so that a click is applied, and can solve the game, within the
    // same call. A solution finished by StepSkip is noticed on the next call.
    if (m_nPhase == kPhaseApply) ApplyClick();
    if (m_nPhase == kPhaseSolved) {
        if (g_pGameControlCenter) g_pGameControlCenter->SetHintDialogsState(kStateRelation4HintOff);
        completeFlag = true;
    } else {
        StepSkip(dt);
    }
    StepHintButton();
}

// ---- drawing ----

void CStateRelation4::DrawSwitchSprite(const TSpriteStates& sprite) const {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    // Place 0 holds the picture to draw, and an empty place draws nothing.
    if (!images.empty() && images[0]) {
        const uint32_t colour = DrawColour();
        const engVector at = m_vFieldOrigin + sprite.position;
        const float scale = Finite(sprite.m_fScale, 1.0f);
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, scale, scale, &colour);
    }
    IParticleService* particles = GetMediaServices().particles;
    if (particles && sprite.particleFxEmitter >= 0 && particles->IsWorking(sprite.particleFxEmitter))
        particles->RenderEmitter(sprite.particleFxEmitter);
}

void CStateRelation4::Render() {
    IParticleService* particles = GetMediaServices().particles;
    // Drawn first, so the sprites and the movie cover this effect.
    if (particles && m_nGroupEmitter >= 0 && particles->IsWorking(m_nGroupEmitter)) particles->RenderEmitter(m_nGroupEmitter);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (!sprite.render_up) DrawSwitchSprite(sprite);
    if (m_pClickMovie) StateRelation4DrawMovie(m_pClickMovie, m_vClickMovieOffset, GetGameAlpha());
    else StateRelation4DrawMovie(m_pMovie, m_vMovieOffset, GetGameAlpha());
}

// Sprites with "render_up" are left out of Render and drawn here, above what the base class draws.
void CStateRelation4::RenderInterface() {
    CFindObject::RenderInterface();
    if (!IsGameFieldShown(this)) return;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.render_up) DrawSwitchSprite(sprite);
}
