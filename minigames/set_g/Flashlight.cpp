/*
 * Runs a search in the dark as a small state machine over words.Sprites_Desc_States, where a
 * sprite's mutex number decides its role. While searching, Update hands the pointer to StepSearch;
 * a click starts movies, and MovieEnded applies their consequences and asks TryAdvanceStep whether
 * the step is over. From there the game either cross-fades into the next step and searches again,
 * or counts down to completion. A sprite's m_pMovie doubles as the sign that something is still
 * pending, so it must be cleared whenever its movie is destroyed. Sprites refer to each other by
 * id through brush, and some change role during play.
 */
#include "minigames/set_g/Flashlight.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "world/MovieManager.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kFlashlightLeftButton = 1;
constexpr float kFlashlightPi = 3.14159265f;
constexpr int kFlashlightHiddenCursor = -1;

IParticleService* FlashlightParticles() { return GetMediaServices().particles; }
// Slot 0 of the states list is the image on show; MovieEnded changes a sprite's look by copying
// another slot over it. The answer is null for a sprite without images, so callers have to test
// it.
Sprite* FlashlightImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images[0];
}
// The alpha goes in the top byte over white: 128 gives 0x80FFFFFF. Clamping first keeps values
// such as 300 or -5 from wrapping round in that byte.
uint32_t FlashlightWhite(int alpha) { return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu; }
}  // namespace

CFlashlight::CFlashlight() = default;

// Movies live in the movie manager and emitters in the particle service, so both are handed back
// here; the records hold just pointers and the emitter list just handles.
CFlashlight::~CFlashlight() {
    SetHintButtonState(0);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyMovie(sprite);
    DestroyEmitters();
}

bool CFlashlight::Init() {
    TemplateGameInit(*this);
    StartBackEffect();
    return true;
}

bool CFlashlight::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- media ----

void CFlashlight::DestroyMovie(TSpriteStates& sprite) {
    if (sprite.m_pMovie) GetMovieManager().DestroyMovie(sprite.m_pMovie);
    // The null matters as much as the release: TryAdvanceStep and HasPendingMovies read a non-null
    // pointer as a movie still playing. It also makes a second call harmless.
    sprite.m_pMovie = nullptr;
}

void CFlashlight::StartMovie(TSpriteStates& sprite) {
    // Releasing the old movie first turns a second start into a restart. With an empty or
    // undeclared name m_pMovie stays null, and then no MovieEnded call follows for this sprite.
    DestroyMovie(sprite);
    if (sprite.movie.empty()) return;
    sprite.m_pMovie = GetMovieManager().CreateMovie(sprite.movie);
    if (!sprite.m_pMovie) {
        NoteBadData("the movie \"" + sprite.movie + "\" is not declared");
        return;
    }
    sprite.m_pMovie->Reset(false);
    sprite.m_pMovie->Update(0);
}

void CFlashlight::DestroyEmitters() {
    if (IParticleService* particles = FlashlightParticles())
        for (int& emitter : m_vEmitters) particles->DestroyEmitter(emitter);
    m_vEmitters.clear();
}

void CFlashlight::StartEmitterAt(const std::string& name, const engVector& at) {
    IParticleService* particles = FlashlightParticles();
    if (!particles || name.empty()) return;
    const int emitter = particles->CreateEmitter(name);
    // A negative handle means that no emitter was made. Handles kept in m_vEmitters belong to this
    // game until StepEmitters or DestroyEmitters gives them back.
    if (emitter < 0) return;
    particles->SetEmitterPosition(emitter, at.x, at.y, true);
    particles->StartEmitter(emitter);
    m_vEmitters.push_back(emitter);
}

void CFlashlight::StartBackEffect() { StartEmitterAt(words.back_fx, words.back_fx_pos); }

// ---- set-up ----

void CFlashlight::ShowStepAlphas() {
    // Sprites of sequence 0 belong to every step and keep their alpha. The others jump without a
    // fade: at step 2, a sprite of sequence 2 gets 255 and one of sequence 1 or 3 gets 0.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.sequence != 0) sprite.drawAlpha = sprite.sequence == m_nStep ? 255.0f : 0.0f;
}

bool CFlashlight::InitFromDescription(const std::string& fileName) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyMovie(sprite);
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_nStep = 1;
    ShowStepAlphas();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kOneShotMutex && !sprite.m_pMovie) StartMovie(sprite);
    // This points into the sprite list, so it is looked up again after each read. Update tests it
    // for null, as a description may have no such sprite.
    m_pFlashlight = FindSpriteByMutex(kFlashlightMutex);
    return read;
}

void CFlashlight::Reset() {
    m_nStep = 1;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.accept_good_state = false;
        if (sprite.sequence != 0) sprite.drawAlpha = sprite.sequence == 1 ? 255.0f : 0.0f;
        DestroyMovie(sprite);
        if (sprite.mutex == kHolderMutex || sprite.mutex == kIndicatorMutex) SetSpriteImage(&sprite, 1);
        // A reveal turns a waiting sprite into an object, and so does LoadState; this takes the
        // change back for the one sprite named by gun_default_strings.
        if (sprite.mutex == kObjectMutex && sprite.id == words.gun_default_strings) {
            sprite.mutex = kWaitingMutex;
            SetSpriteImage(&sprite, 1);
        }
    }
    DestroyEmitters();
    StartBackEffect();
    m_nState = kSearching;
}

// ---- the rules ----

bool CFlashlight::TryAdvanceStep() {
    // The step holds until each of its objects is found and no object movie or reveal movie is
    // playing. Chain objects are not counted themselves, but their movies hold the step back all
    // the same.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kObjectMutex && sprite.sequence == m_nStep && (!sprite.accept_good_state || sprite.m_pMovie))
            return false;
        if ((sprite.mutex == kObjectMovieMutex || sprite.mutex == kRevealMovieMutex) && sprite.m_pMovie) return false;
    }
    // The step is raised before looking for more objects, so steps must be numbered without gaps:
    // with objects of sequence 1 and 3 only, the game is won after step 1. m_fTimer first gets the
    // wait before the cross-fade and, on a win, is overwritten with the wait before completion.
    ++m_nStep;
    m_fTimer = words.time_spawn_period;
    m_nState = kChangingStep;
    const bool more = std::any_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                                  [this](const TSpriteStates& s) { return s.mutex == kObjectMutex && s.sequence == m_nStep; });
    if (!more) {
        m_nState = kWon;
        m_fTimer = words.time_gun_spawn;
    }
    return true;
}

void CFlashlight::StartRevealMovie() {
    TSpriteStates* chosen = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kHolderMutex && sprite.m_nImage == kHolderFree && (!chosen || sprite.id < chosen->id))
            chosen = &sprite;
    TSpriteStates* waiting = FindSpriteByMutex(kWaitingMutex);
    TSpriteStates* reveal = FindSpriteByMutex(kRevealMovieMutex);
    // Nothing is changed until all three sprites are known, so no holder is claimed when one of
    // the others is missing.
    if (!chosen || !waiting || !reveal) return;
    SetSpriteImage(chosen, kHolderUsed);
    StartMovie(*reveal);
    // The brush values carry the choice on to MovieEnded. With holder 52 the reveal sprite gets 52
    // - 50 = 2 and the waiting sprite gets 52. When that sprite is later found and its movie ends,
    // the "done" image 2 therefore lands on the holder, and 2 is also the number of a free holder.
    waiting->brush = chosen->id;
    reveal->brush = chosen->id - kRevealHolderOffset;
}

int CFlashlight::MovieEnded(size_t index) {
    TSpriteStates& sprite = words.Sprites_Desc_States[index];
    // The movie goes first, because TryAdvanceStep refuses to move on while this sprite still has
    // one. The brush must name an existing sprite, even the computed brush of the reveal;
    // otherwise nothing follows and the pass stops.
    DestroyMovie(sprite);
    TSpriteStates* object = GetSpriteById(sprite.brush);
    if (!object) return 1;
    // Starting the reveal before the step test keeps the step open, since its running movie makes
    // TryAdvanceStep answer false.
    if (object->mutex == kChainObjectMutex) StartRevealMovie();
    if (sprite.mutex == kObjectMovieMutex) {
        SetSpriteImage(GetSpriteById(object->brush), kIndicatorDone);
        if (TryAdvanceStep()) {
            StartEmitterAt(object->particle_fx, object->particle_fx_delta);
            return 2;
        }
    } else if (sprite.mutex == kRevealMovieMutex) {
        // With no waiting sprite left nothing is turned.
        if (TSpriteStates* waiting = FindSpriteByMutex(kWaitingMutex)) {
            // With holder 52, b is 2: slot 3 is copied over slot 0 and paint becomes 4. A slot
            // outside the list leaves the picture as it was. Alpha 0 and the object role then let
            // StepSearch fade the sprite in near the pointer.
            const int b = sprite.brush;
            waiting->paint = b + 2;
            std::vector<Sprite*>& images = waiting->m_vImages[TSpriteStates::kStatesList];
            if (b + 1 >= 0 && static_cast<size_t>(b + 1) < images.size() && !images.empty())
                images[0] = images[static_cast<size_t>(b + 1)];
            waiting->m_nImage = 2;
            waiting->drawAlpha = 0;
            waiting->mutex = kObjectMutex;
        }
    }
    return 0;
}

bool CFlashlight::StepSearch(const engVector& pointer, TSpriteStates* hit, bool click, float dt) {
    for (size_t index = 0; index < words.Sprites_Desc_States.size(); ++index) {
        TSpriteStates& sprite = words.Sprites_Desc_States[index];
        if (sprite.mutex == kTurnerMutex) {
            const engVector offset = pointer - m_vLastPointer;
            m_vLastPointer = pointer;
            if (offset != engVector{}) {
                // The result is theta plus a quarter turn, brought into one full turn, with y
                // growing downwards. Pointer to the right: theta 0, e = -pi/2 becomes 3pi/2, angle
                // pi/2. Pointer straight above: theta -pi/2, e = 0, angle 2pi, which is upright.
                const float theta = std::atan2(pointer.y - sprite.position.y, pointer.x - sprite.position.x);
                float e = -kFlashlightPi / 2 - theta;
                if (e < 0) e += 2 * kFlashlightPi;
                sprite.m_fAngle = 2 * kFlashlightPi - e;
            }
        }
        if (sprite.m_pMovie && sprite.mutex != kOneShotMutex) {
            sprite.m_pMovie->Update(dt);
            if (sprite.m_pMovie->IsFinished()) {
                // Answer 2 means the step has changed, so the rest of a pass meant for the old
                // step must not run; the false also makes Update leave out the emitters this time.
                // Answer 1 ends the pass but lets them run.
                const int next = MovieEnded(index);
                if (next == 1) return true;
                if (next == 2) return false;
            }
        }
        if ((sprite.mutex == kObjectMutex || sprite.mutex == kChainObjectMutex) && !sprite.accept_good_state &&
            sprite.sequence == m_nStep) {
            // The fade is linear: with min_length 100, a distance of 25 gives 255 - 63.75 =
            // 191.25. A min_length of 0 never reaches the division, because no distance is below
            // 0.
            const float d = (sprite.position - pointer).Length();
            const float r = sprite.min_length;
            sprite.drawAlpha = d < r ? 255.0f - 255.0f * d / r : 0.0f;
            if (&sprite == hit && click) {
                sprite.accept_good_state = true;
                for (TSpriteStates& other : words.Sprites_Desc_States) {
                    if (other.brush != sprite.id) continue;
                    if (other.mutex == kObjectMovieMutex) StartMovie(other);
                    if (other.mutex == kIndicatorMutex) SetSpriteImage(&other, kIndicatorFound);
                }
            }
        }
    }
    return true;
}

// m_nStep has already been raised, so sprites of m_nStep - 1 fade out while those of m_nStep fade
// in. Objects are left out because StepSearch sets their alpha from the pointer's distance.
void CFlashlight::StepCrossFade(float dt) {
    m_fTimer -= dt;
    if (m_fTimer > 0) return;
    bool moving = false;
    // mend (D): the step change waits on the cross-fade; with no "wait_demo_step", or one below 0, it
    // would never end.
    const float speed = SpeedOf(words.wait_demo_step);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kObjectMutex || sprite.mutex == kChainObjectMutex) continue;
        float target = -1;
        if (sprite.sequence == m_nStep - 1 && sprite.sequence != 0) target = 0;
        if (sprite.sequence == m_nStep) target = 255;
        if (target < 0) continue;
        // ApproachValue stands to the left of the || so that it runs for each sprite; the other
        // way round, the first moving sprite would keep the later ones from fading.
        if (speed > 0)
            moving = ApproachValue(sprite.drawAlpha, target, speed, &dt) || moving;
        else
            GlideTowards(sprite.drawAlpha, target, 0, 0, "the cross-fade (\"wait_demo_step\")");
    }
    if (!moving) m_nState = kSearching;
}

void CFlashlight::StepEmitters(float dt) {
    IParticleService* particles = FlashlightParticles();
    if (!particles) return;
    for (auto it = m_vEmitters.begin(); it != m_vEmitters.end();) {
        particles->UpdateEmitter(*it, dt);
        if (!particles->IsWorking(*it)) {
            particles->DestroyEmitter(*it);
            it = m_vEmitters.erase(it);
        } else {
            ++it;
        }
    }
}

void CFlashlight::Update(float dt) {
    if (ModalDialogStops()) return;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    // One-shot movies run in every phase and have no consequences, so they are stepped here and
    // left out of StepSearch and HasPendingMovies.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kOneShotMutex && sprite.m_pMovie) sprite.m_pMovie->Update(dt);
    m_nCursorKind = kFlashlightHiddenCursor;
    SetGameCursor(kFlashlightHiddenCursor);
    TSpriteStates* hit = FindNestedSpriteAt(pointer);
    const bool click = host.KeyWentUp(kFlashlightLeftButton);
    if (m_pFlashlight) m_pFlashlight->position = pointer;
    if (m_nState == kWon) {
        m_fTimer -= dt;
        if (m_fTimer <= 0) completeFlag = true;
    } else if (m_nState == kChangingStep) {
        StepCrossFade(dt);
    } else if (m_nState == kSearching) {
        if (!StepSearch(pointer, hit, click, dt)) return;
    }
    StepEmitters(dt);
}

// ---- save and restore ----

bool CFlashlight::HasPendingMovies() const {
    return std::any_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                       [](const TSpriteStates& s) { return s.mutex != kOneShotMutex && s.m_pMovie; });
}

std::optional<std::string> CFlashlight::SaveState() {
    // Pending movies play out with their consequences, within the settle's bound; movies still
    // running then end as if finished.
    SettleForSave([this](float step) {
        if (!HasPendingMovies()) return false;
        Update(step);
        return HasPendingMovies();
    });
    // Ending one movie can start another, as a chain object starts the reveal, so the list is gone
    // through again until nothing is pending. The count of rounds is bounded so that a save cannot
    // hang.
    for (size_t rounds = 0; rounds <= words.Sprites_Desc_States.size() && HasPendingMovies(); ++rounds)
        for (size_t index = 0; index < words.Sprites_Desc_States.size(); ++index)
            if (words.Sprites_Desc_States[index].mutex != kOneShotMutex && words.Sprites_Desc_States[index].m_pMovie &&
                MovieEnded(index) != 0)
                break;
    std::vector<TIntAndEngVector> state;
    state.push_back({m_nStep, {m_nState == kWon ? 1.0f : 0.0f, 0.0f}});
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        TIntAndEngVector item;
        // Only holders and the sprite named by gun_default_strings store their image; any other
        // record repeats the number before it. Step 2, a plain sprite, a holder at image 3 and a
        // plain sprite give 2, 2, 3, 3.
        item.int_ = (sprite.mutex == kHolderMutex || sprite.id == words.gun_default_strings) ? sprite.m_nImage
                                                                                             : state.back().int_;
        item.coord = {sprite.accept_good_state ? 1.0f : 0.0f, sprite.drawAlpha};
        state.push_back(item);
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CFlashlight::LoadState(const char* text) {
    std::vector<TIntAndEngVector> state;
    if (!ReadSavedState(state, text, "Serialize") || state.empty()) return false;
    m_nStep = state[0].int_;
    if (state[0].coord.x == 1) m_nState = kWon;
    // Records are matched by place, not by id: item 0 is the step, so sprite k reads item k + 1. A
    // shorter text leaves the remaining sprites as they are.
    for (size_t k = 0; k < words.Sprites_Desc_States.size() && k + 1 < state.size(); ++k) {
        TSpriteStates& sprite = words.Sprites_Desc_States[k];
        const TIntAndEngVector& item = state[k + 1];
        sprite.accept_good_state = item.coord.x == 1;
        sprite.drawAlpha = Finite(item.coord.y);
        if (sprite.mutex == kHolderMutex) SetSpriteImage(&sprite, item.int_);
        if (sprite.mutex == kWaitingMutex && item.int_ != 0) {
            SetSpriteImage(&sprite, item.int_);
            sprite.mutex = kObjectMutex;
        }
    }
    // This overrides the loaded alphas of sprites with a sequence, so a game saved in the middle
    // of a cross-fade comes back with its step fully shown.
    ShowStepAlphas();
    return true;
}

// ---- drawing ----

void CFlashlight::RenderDarkness(const TSpriteStates& light, float alpha) const {
    const Sprite* image = FlashlightImage(light);
    if (!image) return;
    const float x = light.position.x - image->hotX, y = light.position.y - image->hotY;
    const float w = image->width, h = image->height;
    // The four rectangles meet at the window's edges without overlapping, since translucent ones
    // would look darker where they overlap. For a 200 by 200 window at 300,200 the upper strip
    // spans x 300 to 1900 and y -600 to 200, the right one x 500 to 1780 and y 200 to 400, the
    // left one x -980 to 300 and y -600 to 1600.
    DrawDarkRect(x, y - kDarkTall, kDarkWide, kDarkTall, alpha);
    DrawDarkRect(x, y + h, kDarkWide, kDarkTall, alpha);
    DrawDarkRect(x + w, y, kDarkSide, h, alpha);
    DrawDarkRect(x - kDarkSide, y - kDarkTall, kDarkSide, kDarkLeftTall, alpha);
}

void CFlashlight::Render() {
    const int a = std::clamp(GetGameAlpha(), 0, 255);
    const float f = static_cast<float>(a) / 255.0f;
    // List order is drawing order, and the darkness is drawn at the flashlight's place in it:
    // earlier sprites are darkened, later ones are not.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        int alpha = a;
        if (sprite.sequence != 0) alpha = static_cast<int>(sprite.drawAlpha * f);
        const bool object = sprite.mutex == kObjectMutex || sprite.mutex == kChainObjectMutex;
        if (object) {
            if (sprite.accept_good_state) continue;
            alpha = static_cast<int>(sprite.drawAlpha);
        }
        if (sprite.mutex == kOneShotMutex && sprite.m_pMovie && !sprite.m_pMovie->IsFinished()) {
            sprite.m_pMovie->SetAlpha(static_cast<uint8_t>(a));
            sprite.m_pMovie->SetPosition(sprite.position);
            sprite.m_pMovie->Render();
        }
        Sprite* image = FlashlightImage(sprite);
        if (!image) continue;
        if (sprite.mutex == kFlashlightMutex) RenderDarkness(sprite, f * words.step);
        if ((sprite.mutex == kObjectMovieMutex || sprite.mutex == kRevealMovieMutex) && sprite.m_pMovie) {
            sprite.m_pMovie->SetAlpha(static_cast<uint8_t>(a));
            sprite.m_pMovie->SetPosition(sprite.position + m_vFieldOrigin + sprite.icon_position);
            sprite.m_pMovie->Render();
        }
        const engVector at = sprite.position + m_vFieldOrigin;
        const uint32_t colour = FlashlightWhite(alpha);
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
    if (IParticleService* particles = FlashlightParticles())
        for (int emitter : m_vEmitters) particles->RenderEmitterCapped(emitter, static_cast<uint8_t>(a));
}
