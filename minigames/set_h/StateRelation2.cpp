/*
 * Runs a puzzle in which clicked sprites step through numbered states, held in "paint", until the
 * completion test accepts them. Update settles visibility and hands over to StepPointer, where
 * m_nState leads from a click to its step on a later frame, then to any step movie, and through
 * RunCompletionTest back to waiting or on to solved. In a sprite's image list entry 0 is the
 * picture drawn, 1 to 3 are working copies for the present state, and each state's own three
 * follow. Code that sets "paint" directly must call StepSpriteState with direction 0 afterwards,
 * or the pictures stay on the old state.
 */
#include "minigames/set_h/StateRelation2.h"

#include <algorithm>
#include <cstddef>
#include <functional>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/FindObject.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "gui/TextBox.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kStateRelation2LeftButton = 1;
// Values of "min_height" that act as switches: with 11 the sprite's effect is made at set-up and
// again at a reset, with 12 a click also ends the click effect still held. Any value but 0 makes a
// click end the sprite's own effect.
constexpr float kStateRelation2Emitter11 = 11.0f, kStateRelation2Emitter12 = 12.0f;

// Null is accepted, so a player that was not made can be passed straight on.
void StateRelation2Rewind(IMoviePlayer* movie) {
    if (!movie) return;
    movie->Reset(false);
    movie->Update(0.0f);
}

// The pointer comes by reference and is left null, so the teardown paths may overlap without
// destroying a player twice.
void StateRelation2Destroy(IMoviePlayer*& movie) {
    if (movie) GetMovieManager().DestroyMovie(movie);
    movie = nullptr;
}

// An empty name makes no player, so callers must be ready for null.
IMoviePlayer* StateRelation2Make(const std::string& name) {
    return name.empty() ? nullptr : GetMovieManager().CreateMovie(name);
}

// Entry 0, the drawn picture, is counted too: a sprite with two states has 1 + 3 + 2 x 3 = 10
// entries.
size_t StateRelation2Images(const TSpriteStates& sprite) { return sprite.m_vImages[TSpriteStates::kStatesList].size(); }
}  // namespace

CStateRelation2::CStateRelation2() = default;

// The sprites and lists hold plain pointers and handles, so each player, emitter and sound has to
// be given back here by hand.
CStateRelation2::~CStateRelation2() {
    StateRelation2Destroy(m_pStepMovie);
    SetHintButtonState(0);
    if (IParticleService* particles = SpriteParticles()) {
        if (m_hHighlightEmitter >= 0) particles->DestroyEmitter(m_hHighlightEmitter);
        if (m_hClickEmitter >= 0) particles->DestroyEmitter(m_hClickEmitter);
    }
    DestroyRecordParticleEmitters(*this);
    DestroyMovies();
    if (m_AmbientSound)
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_AmbientSound.get());
}

// The step movie is not included; callers destroy it themselves. Clearing m_ErrorMovies lets
// ErrorMovie size it afresh for the next sprite list.
void CStateRelation2::DestroyMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        StateRelation2Destroy(sprite.m_pMovie);
        StateRelation2Destroy(sprite.m_pMovie2);
    }
    for (IMoviePlayer*& movie : m_ErrorMovies) StateRelation2Destroy(movie);
    m_ErrorMovies.clear();
    for (auto& [key, movie] : m_StateMovies) StateRelation2Destroy(movie);
    m_StateMovies.clear();
}

bool CStateRelation2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The place is worked out from the sprite's address, so the argument must be an element of
// words.Sprites_Desc_States and not a copy. The reference holds until m_ErrorMovies is resized or
// cleared.
IMoviePlayer*& CStateRelation2::ErrorMovie(const TSpriteStates& sprite) {
    const size_t at = static_cast<size_t>(&sprite - words.Sprites_Desc_States.data());
    if (m_ErrorMovies.size() < words.Sprites_Desc_States.size()) m_ErrorMovies.resize(words.Sprites_Desc_States.size(), nullptr);
    return m_ErrorMovies[at];
}

// The key is "mutex" together with the m_nCounter that SetSpriteImage sets, so a change of image
// can bring up another movie. Sprites with the same "mutex" draw on the same set of players.
IMoviePlayer* CStateRelation2::StateMovie(const TSpriteStates& sprite) const {
    const auto found = m_StateMovies.find({static_cast<float>(sprite.mutex), static_cast<float>(sprite.m_nCounter)});
    return found == m_StateMovies.end() ? nullptr : found->second;
}

// ---- images and steps ----

TSpriteStates* CStateRelation2::SetSpriteImage(TSpriteStates* sprite, int a) {
    if (!sprite) return sprite;
    long long index = a;
    // A display slot has one block of "sequence" images for each value: "brush" 3, "sequence" 2
    // and a = 1 give (3 - 1) x 2 + 1 = 5. The 64-bit product keeps large data values from
    // overflowing before the range test.
    if (sprite->mutex == kDisplaySlotMutex && sprite->sequence != 0)
        index = (static_cast<long long>(sprite->brush) - 1) * sprite->sequence + a;
    std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
    // An image number outside the list changes nothing: picture, m_nImage and movie stay as they
    // were.
    if (index < 0 || static_cast<unsigned long long>(index) >= images.size()) return sprite;
    // Drawing reads entry 0, so an image is shown by copying its pointer there. Index 0 copies the
    // entry onto itself and leaves the picture alone.
    images[0] = images[static_cast<size_t>(index)];
    sprite->m_nImage = a;
    // The movie number counts from 0 over states and images: state 1 with image 1 gives 3 - 4 + 1
    // = 0, state 2 with image 2 gives 6 - 4 + 2 = 4. Outside the range of "States" the old counter
    // stays.
    const long long k = 3LL * sprite->paint - 4 + a;
    if (k >= 0 && static_cast<unsigned long long>(k) < sprite->States.size()) {
        sprite->m_nCounter = static_cast<int>(k);
        StateRelation2Rewind(StateMovie(*sprite));
    }
    return sprite;
}

// Direction 1 steps forward, -1 steps back, and 0 only rebuilds the pictures from "paint". State p
// is usable while 3p + 3 is below the image count, so 10 images hold states 1 and 2. A nonzero
// "max_count" stops the steps at both ends instead of letting them wrap.
void CStateRelation2::StepSpriteState(TSpriteStates* sprite, int direction) {
    if (!sprite || sprite->mutex == 0 || sprite->mutex == kStepButtonMutex || sprite->mutex == kDisplaySlotMutex) return;
    const long long n = static_cast<long long>(StateRelation2Images(*sprite));
    const bool capped = words.max_count != 0;
    bool valid = false;
    if (direction == -1) {
        --sprite->paint;
        // With a limit the step back ends at state 1, and the return comes before a back-step
        // movie is made for a step that does not happen.
        if (capped && sprite->paint == 0) {
            sprite->paint = 1;
            return;
        }
        if (capped && !sprite->movie2.empty()) {
            // A new back-step movie; the one before goes with it.
            StateRelation2Destroy(sprite->m_pMovie2);
            sprite->m_pMovie2 = StateRelation2Make(sprite->movie2);
            if (sprite->m_pMovie2) sprite->m_pMovie2->SetPosition(AbsolutePosition(words.Sprites_Desc_States, *sprite));
            StateRelation2Rewind(sprite->m_pMovie2);
        }
        valid = sprite->paint >= 1 && 3LL * sprite->paint + 3 < n;
        // Back past the first state wraps to the last one: with 10 images (10 - 2) / 3 = 2, whose
        // last image is entry 9.
        if (!valid) sprite->paint = static_cast<int>(static_cast<unsigned long long>(n - 2) / 3);
    } else if (direction == 1) {
        // At the limit neither the state nor the movie is touched.
        if (capped && sprite->paint == words.max_count) return;
        if (capped) StateRelation2Rewind(sprite->m_pMovie);
        // The guard avoids signed overflow, which is undefined behaviour in C++.
        if (sprite->paint < INT32_MAX) ++sprite->paint;
        valid = 3LL * sprite->paint + 3 < n;
        // Forward past the last state wraps to 1: with 10 images state 3 would need entry 12.
        if (!valid) sprite->paint = 1;
    }
    // Tested again after a wrap, because a list shorter than 7 entries has no images even for
    // state 1, and direction 0 has not been tested at all so far. The copy below depends on this
    // bound.
    if (!(3LL * sprite->paint + 3 < n || valid)) return;
    if (sprite->paint < 0) return;
    std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
    // State 2 brings entries 7 to 9 into entries 1 to 3, so the fixed image numbers 1, 2 and 3
    // used elsewhere mean the present state. State 0 copies the entries onto themselves.
    for (size_t k = 1; k <= 3; ++k) images[k] = images[3 * static_cast<size_t>(sprite->paint) + k];
    // The mask belongs to the first of a state's three images: state 1 takes entry 0 and state 2
    // takes entry 3. When there is none, the mask of the former state remains.
    const long long j = 3LL * sprite->paint - 3;
    const std::vector<Sprite*>& masks = sprite->m_vImages[TSpriteStates::kOverList];
    if (!sprite->States_Over.empty() && j >= 0 && static_cast<size_t>(j) < sprite->States_Over.size() &&
        static_cast<size_t>(j) < masks.size()) {
        sprite->mask_spt = sprite->States_Over[static_cast<size_t>(j)];
        sprite->m_pMaskSprite = masks[static_cast<size_t>(j)];
    }
    // With CheckButtonNeed the picture is taken from the state's own three rather than the working
    // copies: state 2 shows entry 8, and StepStateHover shows entry 9 under the pointer.
    SetSpriteImage(sprite, words.CheckButtonNeed ? 3 * sprite->paint + 2 : 1);
}

// The highest value goes to the first slot in record order, so the 1 that marks an empty place
// gathers at the end: 1, 5, 3 becomes 5, 3, 1. EnterDigit writes at the entry count and relies on
// the empty places being there.
void CStateRelation2::SortEnteredValues() {
    std::sort(m_EnteredValues.begin(), m_EnteredValues.end(), std::greater<int>());
    size_t next = 0;
    for (TSpriteStates& slot : words.Sprites_Desc_States) {
        if (slot.mutex != kDisplaySlotMutex || next >= m_EnteredValues.size()) continue;
        slot.brush = m_EnteredValues[next++];
        SetSpriteImage(&slot, 1);
    }
}

// The x of a point is the "mutex" of a sprite that ApplyStep steps along with this one; the
// pointer thus shows beforehand what a click will move.
void CStateRelation2::HighlightLinkedSprites(const TSpriteStates& sprite) {
    for (const engVector& point : sprite.Points)
        SetSpriteImage(FindSpriteByMutex(static_cast<int>(Finite(point.x))), 2);
}

void CStateRelation2::CreateStateMovies(const TSpriteStates& sprite) {
    for (size_t k = 0; k < sprite.States_Press.size() && k < kMostListItems; ++k) {
        IMoviePlayer* movie = StateRelation2Make(sprite.States_Press[k]);
        if (!movie) continue;
        // Two sprites with the same "mutex" use the same keys, so the player of the earlier one is
        // destroyed before the later one takes its place. An empty name makes no entry and does
        // not shift the numbers of the others.
        IMoviePlayer*& held = m_StateMovies[{static_cast<float>(sprite.mutex), static_cast<float>(k)}];
        StateRelation2Destroy(held);
        held = movie;
    }
}

// ---- tests ----

TSpriteStates* CStateRelation2::PickStateSpriteAt(const engVector& point) {
    const engVector q = point - m_vFieldOrigin;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // DrawSprites draws forwards, so going backwards finds the topmost of overlapping sprites
    // within one drawing pass.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (!sprite.visible || !(IsStateSprite(sprite) || sprite.first_angle == 100)) continue;
        // The rotation is done relative to the field origin, since sprite positions are stored
        // that way; the origin is then added back for the hit test.
        const engVector turned = RotatePoint(sprite.position, q, sprite.m_fAngle) + m_vFieldOrigin;
        if (HitTestSprite(turned, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

// An "icon_position" of 12,2 shows the sprite only while the sprite with id 12 is itself visible
// and in state 2; 0,0 means no link. Links are worked out in record order, so a sprite linked to a
// later one sees that one's visibility from the frame before.
void CStateRelation2::UpdateVisibilityLinks() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.icon_position.x == 0.0f && sprite.icon_position.y == 0.0f) continue;
        const TSpriteStates* other = GetSpriteById(static_cast<int>(Finite(sprite.icon_position.x)));
        if (other) sprite.visible = other->visible && other->paint == static_cast<int>(Finite(sprite.icon_position.y));
    }
}

// More than a test: it also sets m_bPlaced and the indicator images, and a passed stage moves
// m_iStage on. A second call can therefore judge the next stage, so call it once for each change.
bool CStateRelation2::CheckSolved() {
    bool verdict = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Sprites from kCountedMutex up take part only when CheckButtonNeed is set.
        if (sprite.mutex == 0 || (sprite.mutex >= kCountedMutex && !words.CheckButtonNeed)) continue;
        if (m_iStage == -1) {
            // Without stages the target is "need_state", where 0 means none. A right sprite with
            // finished images counts as placed only when no group in its "neighbors" has an
            // unsolved sprite left; with no groups listed it is placed at once.
            if (sprite.need_state != 0 && !IsRight(sprite)) {
                sprite.m_bPlaced = false;
                verdict = false;
            } else if (sprite.need_state != 0 && !sprite.States_Finished.empty()) {
                bool finished = true;
                for (const int group : sprite.m_vInts)
                    if (HasUnsolvedSpriteOfMutex(*this, group)) finished = false;
                sprite.m_bPlaced = finished;
            }
        } else if (!sprite.vector_int.empty()) {
            // A list shorter than the stages puts no target on this sprite for the later stages.
            if (static_cast<size_t>(m_iStage) < sprite.vector_int.size() &&
                sprite.paint != sprite.vector_int[static_cast<size_t>(m_iStage)])
                verdict = false;
        }
        // The "sequence" of a sprite names the "mutex" of its indicator, which shows image 3 while
        // the sprite is right and image 1 otherwise. Display slots are shut out on both sides
        // because their "sequence" is an image count.
        if (!words.CheckButtonNeed) {
            TSpriteStates* indicator = FindSpriteByMutex(sprite.sequence);
            const bool lit = IsRight(sprite) && sprite.mutex != kDisplaySlotMutex && indicator &&
                             indicator->mutex != kDisplaySlotMutex;
            SetSpriteImage(indicator, lit ? 3 : 1);
        }
    }
    // The entered values are compared place by place and are kept highest first, so "final_cells"
    // can match only in that order. A mismatch returns before the stage can advance.
    for (size_t i = 0; i < words.final_cells.size(); ++i)
        if (i >= m_EnteredValues.size() || words.final_cells[i].x != static_cast<float>(m_EnteredValues[i])) return false;
    // At most one stage is passed in a call, even if the sprites already meet the targets of the
    // next.
    if (verdict && m_iStage != -1) {
        ++m_iStage;
        PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    }
    return verdict;
}

// With stages the verdict alone does not solve the game: for "gun_default_strings" 3 the stage
// must go from 0 to 3, and each earlier pass returns to waiting. With m_iStage at -1 the verdict
// decides.
void CStateRelation2::RunCompletionTest() {
    const bool verdict = CheckSolved();
    const bool solved = m_iStage == -1 ? verdict : m_iStage >= words.gun_default_strings;
    if (solved) {
        m_nState = kSolved;
        PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    } else {
        m_nState = kWaiting;
    }
}

// ---- set-up ----

void CStateRelation2::SetUpSprites() {
    IParticleService* particles = SpriteParticles();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.error_dialog.empty()) continue;
        IMoviePlayer*& loop = ErrorMovie(sprite);
        StateRelation2Destroy(loop);
        loop = StateRelation2Make(sprite.error_dialog);
        if (loop) loop->SetPosition(AbsolutePosition(words.Sprites_Desc_States, sprite));
        StateRelation2Rewind(loop);
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_bPlaced = false;
        sprite.m_vInts.clear();
        // "10+20" gives the groups 10 and 20, which CheckSolved looks through for the finished
        // picture.
        SplitToInts(sprite.m_vInts, sprite.neighbors, "+");
        if (sprite.m_vInts.size() > kMostListItems) sprite.m_vInts.resize(kMostListItems);
        if (sprite.mutex > kCountedMutex) sprite.paint = 1;
        if (sprite.mutex == kStepButtonMutex) continue;
        // Each display slot adds one empty place, value 1, so m_EnteredValues has as many places
        // as there are slots, up to kMostListItems.
        if (sprite.mutex == kDisplaySlotMutex) {
            sprite.brush = 1;
            if (m_EnteredValues.size() < kMostListItems) m_EnteredValues.push_back(1);
            SetSpriteImage(&sprite, 1);
            continue;
        }
        if (IsStateSprite(sprite)) {
            std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
            // A list as long as "States" has no entry for the drawn picture yet. The null put in
            // front makes room for it, and the changed length keeps a later set-up on the same
            // list from adding another.
            if (!sprite.States.empty() && sprite.States.size() == images.size()) images.insert(images.begin(), nullptr);
            sprite.paint = sprite.first_state;
            StepSpriteState(&sprite, 0);
        }
        if (sprite.min_height == kStateRelation2Emitter11 && sprite.particleFxEmitter < 0)
            PlaceSpriteParticle(sprite.position - sprite.particle_fx_delta, &sprite);
        // A reset keeps the players of the sprites, so one is made only where none is held.
        if (!sprite.movie.empty() && !sprite.m_pMovie) sprite.m_pMovie = StateRelation2Make(sprite.movie);
    }
    m_pFxSprite = GetSpriteById(kFxSpriteId);
    if (m_pFxSprite && m_pFxSprite->particleFxEmitter < 0 && particles)
        PlaceSpriteParticle(m_pFxSprite->position - m_pFxSprite->particle_fx_delta, m_pFxSprite);
    // Stages count from 0 and are in use only when "gun_default_strings" is nonzero; otherwise
    // m_iStage stays -1.
    if (words.gun_default_strings != 0) m_iStage = 0;
}

bool CStateRelation2::InitFromDescription(const std::string& fileName) {
    // A description read anew: every player and emitter of the old sprites goes first.
    if (!fileName.empty()) {
        DestroyRecordParticleEmitters(*this);
        DestroyMovies();
    }
    StateRelation2Destroy(m_pStepMovie);
    // Both point into the sprite list, which the read below may rebuild.
    m_pHoverSprite = m_pPressSpt = nullptr;
    // An empty text (the reset) reads nothing: the template's part builds the image lists from the
    // description again.
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // This game resolves no "parent": every sprite stands, and is hit, at its own place.
    ForgetSpriteParents(*this);
    // The count of values entered stays: after a reset the next value takes the place it counts.
    m_EnteredValues.clear();
    // Must come before SetUpSprites, which turns the stages on again where the description has
    // them.
    m_iStage = -1;
    SetUpSprites();
    StampGate();
    return read;
}

bool CStateRelation2::Init() {
    const bool read = TemplateGameInit(*this);
    // The state movies are made afresh further down, so the old ones go first and a repeated Init
    // does not leak them.
    for (auto& [key, movie] : m_StateMovies) StateRelation2Destroy(movie);
    m_StateMovies.clear();
    // The text box is made once and kept over later calls; without a font name in "gun_anim" there
    // is none, and DrawTextLine draws nothing.
    if (!m_pTextBox && !words.gun_anim.empty()) {
        m_pTextBox = std::make_unique<CTextBox>();
        m_pTextBox->SetStyle(words.iterations_matrix);
        m_pTextBox->SetFont(words.gun_anim);
        m_pTextBox->layoutBounds.right = m_pTextBox->bounds.right = static_cast<int>(Finite(words.fire_position.x));
        m_pTextBox->layoutBounds.bottom = m_pTextBox->bounds.bottom = static_cast<int>(Finite(words.fire_position.y));
        m_pTextBox->SetPosition(Finite(words.arroy_pos.x), Finite(words.arroy_pos.y));
    }
    m_StageTexts.clear();
    std::vector<std::string> tokens;
    if (!words.bonus_matrix.empty()) SplitString(tokens, words.bonus_matrix, "|");
    for (const std::string& token : tokens) m_StageTexts.push_back(ToNarrow(GetLocalization().GetText(token.c_str())));
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.error_dialog.empty() && !ErrorMovie(sprite)) {
            ErrorMovie(sprite) = StateRelation2Make(sprite.error_dialog);
            StateRelation2Rewind(ErrorMovie(sprite));
        }
        sprite.m_nCounter = sprite.m_nImage;
        CreateStateMovies(sprite);
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) SetSpriteImage(&sprite, 1);
    // Runs after the images are set, because it puts the indicators on their own images. It also
    // picks the first m_nState, so a position that is already solved goes straight to kSolved.
    RunCompletionTest();
    m_pPressSpt = nullptr;
    return read;
}

// The set-up with an empty name does the main part: it returns "paint" to "first_state", empties
// the entered values and restarts the stages. What it does not restore, such as positions and
// visibility, is put back here first.
void CStateRelation2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, 1);
        sprite.position = sprite.m_vStartPosition;
        sprite.visible = true;
        sprite.m_bPlaced = false;
        if (sprite.min_height == kStateRelation2Emitter11 && sprite.particleFxEmitter < 0)
            PlaceSpriteParticle(sprite.position - sprite.particle_fx_delta, &sprite);
    }
    if (TSpriteStates* hidden = GetSpriteById(kHiddenInMovieId)) hidden->visible = true;
    StateRelation2Destroy(m_pStepMovie);
    InitFromDescription("");
    m_nState = kWaiting;
    m_pHoverSprite = m_pPressSpt = nullptr;
}

// ---- the frame ----

void CStateRelation2::AdvanceEmitters(float dt) {
    IParticleService* particles = SpriteParticles();
    if (!particles) return;
    if (m_pFxSprite && m_pFxSprite->particleFxEmitter >= 0) particles->UpdateEmitter(m_pFxSprite->particleFxEmitter, dt);
    // The 777 sprite's effect is a sprite's too: while it works it advances once more with them.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.particleFxEmitter >= 0 && particles->IsWorking(sprite.particleFxEmitter))
            particles->UpdateEmitter(sprite.particleFxEmitter, dt);
    if (m_hClickEmitter >= 0 && particles->IsWorking(m_hClickEmitter)) particles->UpdateEmitter(m_hClickEmitter, dt);
}

// Visibility comes first so that a sprite hidden by its link in this frame can no longer be hit.
// The emitters and the sprites' own movies go on behind a modal dialog, while clicks, steps and
// the step movie wait, since these run in StepPointer.
void CStateRelation2::Update(float dt) {
    UpdateVisibilityLinks();
    AdvanceEmitters(dt);
    if (!m_bInputEnabled && InputGateOpen(kInputGateMs + 1)) m_bInputEnabled = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kStageIndicatorMutex) SetSpriteImage(&sprite, sprite.paint != m_iStage ? 1 : 0);
    if (m_bInputEnabled && !ModalDialogStops()) StepPointer(dt);
    AdvanceMovies(dt);
    StepHintButton();
}

// The image number doubles as the memory of the hover: the sound plays when the sprite goes to its
// hover image, and on later frames the number is no longer below it.
void CStateRelation2::StepStateHover(TSpriteStates* hovered, bool reacts) {
    TSpriteStates* last = m_pHoverSprite;
    if (!words.CheckButtonNeed) {
        if (hovered && hovered->mutex != 0 && hovered->m_nImage < 2 && reacts) {
            PlayDataSound(hovered->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
            SetSpriteImage(hovered, 2);
        }
        // Image 3, a lit indicator, is left alone when the pointer moves off.
        if (last && last->mutex != 0 && last != hovered && last->m_nImage < 3) SetSpriteImage(last, 1);
    } else {
        // Here the numbers depend on the state: in state 2 the sprite rests on image 8, goes to 9
        // under the pointer, and returns to 8 only while its number is below 10.
        if (hovered && hovered->mutex != 0 && hovered->m_nImage < 3 * hovered->paint + 3 && reacts) {
            PlayDataSound(hovered->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
            SetSpriteImage(hovered, 3 * hovered->paint + 3);
        }
        if (last && last->mutex != 0 && last != hovered && last->m_nImage < 3 * last->paint + 4)
            SetSpriteImage(last, 3 * last->paint + 2);
    }
    if (!words.hide_hint) {
        // The sprites are put back to image 1 before the links are lit, so those lit for the
        // sprite hovered before go out.
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (&sprite != hovered && sprite.mutex < kCountedMutex) SetSpriteImage(&sprite, 1);
        if (hovered && hovered->m_nImage < 3) HighlightLinkedSprites(*hovered);
    }
    m_pHoverSprite = hovered;
}

void CStateRelation2::StepPointer(float dt) {
    IParticleService* particles = SpriteParticles();
    if (particles && m_hHighlightEmitter >= 0) {
        particles->UpdateEmitter(m_hHighlightEmitter, dt);
        if (!particles->IsWorking(m_hHighlightEmitter)) particles->DestroyEmitter(m_hHighlightEmitter);
    }
    LocationHost& host = GetLocationHost();
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    TSpriteStates* hovered = PickStateSpriteAt(mouse);
    bool reacts = true;
    // An empty display slot, value 1 or less, does not change the cursor, as there is nothing to
    // take out of it.
    if (!words.type_no_demo) {
        if (hovered && !(hovered->mutex == kDisplaySlotMutex && hovered->brush <= 1)) SetCursorFromSprite(hovered);
    } else if (!hovered) {
        SetCursorFromSprite(nullptr);
    } else {
        // With "type_no_demo" a group whose sprites are all right is closed: its sprites get no
        // hover image and take no clicks.
        reacts = HasUnsolvedSpriteOfMutex(*this, hovered->mutex);
        if (reacts) SetCursorFromSprite(hovered);
    }
    if (hovered && hovered->first_angle != 0) SetCursorFromSprite(hovered);
    StepStateHover(hovered, reacts);
    if (!m_AmbientSound && !words.user_sound2.empty())
        if (ISoundService* sounds = GetMediaServices().sound) m_AmbientSound = sounds->Play(words.user_sound2, true, "");
    // These loops advance only while their sprite is right; when it is wrong they keep their place
    // and are not drawn.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        IMoviePlayer* loop = sprite.error_dialog.empty() ? nullptr : ErrorMovie(sprite);
        if (!loop || !IsRight(sprite)) continue;
        if (!loop->IsFinished())
            loop->Update(dt);
        else
            loop->Reset(dt != 0.0f);
    }
    const bool released = host.KeyWentUp(kStateRelation2LeftButton);
    switch (m_nState) {
        case kWaiting:
            // StepStateHover has already set m_pHoverSprite to this frame's sprite, so the dialog
            // belongs to what is under the pointer now.
            if (!completeFlag && released && m_pHoverSprite && !m_pHoverSprite->dialog.empty())
                OpenHintDialogByName(m_pHoverSprite->dialog);
            // A click counts on release of the button. TakeClick only notes the target and
            // direction; the step itself is applied on the next pass through this switch.
            if (hovered && hovered->mutex < kCountedMutex && released && (!words.type_no_demo || reacts))
                TakeClick(*hovered, reacts);
            break;
        case kStepping: ApplyStep(dt); break;
        case kStepMovie:
            if (m_pStepMovie) m_pStepMovie->Update(dt);
            EndStepMovie();
            break;
        case kSolved:
            // Reached a pass after the completion test succeeded, and repeated for as long as the
            // state stays kSolved.
            if (g_pGameControlCenter) g_pGameControlCenter->SetHintDialogsState(1);
            completeFlag = true;
            break;
        case kSkipStep: StepSkip(); break;
        case kSkipPause:
            // StepSkip sets the timer to 0 after each sprite, so "pause_time" seconds pass between
            // one corrected sprite and the next.
            m_fSkipTimer += dt;
            if (m_fSkipTimer > Finite(words.pause_time)) m_nState = kSkipStep;
            break;
        default: break;
    }
}

void CStateRelation2::StopClickEffects(TSpriteStates& clicked) {
    IParticleService* particles = SpriteParticles();
    if (!particles || clicked.min_height == 0.0f) return;
    if (clicked.particleFxEmitter >= 0) particles->DestroyEmitter(clicked.particleFxEmitter);
    if (clicked.min_height == kStateRelation2Emitter12 && m_hClickEmitter >= 0) particles->DestroyEmitter(m_hClickEmitter);
    if (clicked.max_height == 0.0f || m_hClickEmitter >= 0) return;
    // "max_height" is used as the id of the sprite whose effect a click starts. The effect appears
    // at that sprite's place, and a new one is not begun while a click effect is still held.
    const TSpriteStates* source = GetSpriteById(static_cast<int>(Finite(clicked.max_height)));
    if (!source || source->particle_fx.empty()) return;
    m_hClickEmitter = particles->CreateEmitter(source->particle_fx);
    if (m_hClickEmitter < 0) return;
    const engVector at = source->position + source->particle_fx_delta;
    particles->SetEmitterPosition(m_hClickEmitter, at.x, at.y);
    particles->StartEmitter(m_hClickEmitter);
}

// With 5, 3, 1 and a count of 2, key 7 fills the third place and sorting gives 7, 5, 3. The next
// key finds the row full, empties it and becomes the first value of a new row.
void CStateRelation2::EnterDigit(const TSpriteStates& key) {
    if (m_EnteredValues.empty()) return;
    if (static_cast<size_t>(m_iEntryCount) >= m_EnteredValues.size()) {
        std::fill(m_EnteredValues.begin(), m_EnteredValues.end(), 1);
        m_iEntryCount = 0;
    }
    m_EnteredValues[static_cast<size_t>(m_iEntryCount)] = key.brush;
    if (static_cast<size_t>(m_iEntryCount) < m_EnteredValues.size()) ++m_iEntryCount;
    SortEnteredValues();
}

// Called before the step, so the piece is chosen by the state being left: in state 1 the list
// "a|b|c" plays "b". A state beyond the list plays the fallback sound.
void CStateRelation2::PlayHeightSound(const TSpriteStates& target) {
    if (words.wall_spt != "HeightSounds" || words.sound_lose.empty()) return;
    std::vector<std::string> pieces;
    SplitString(pieces, words.sound_lose, "|");
    if (target.paint >= 0 && static_cast<size_t>(target.paint) < pieces.size())
        PlayDataSound(pieces[static_cast<size_t>(target.paint)], "it.c_str()");
    else
        PlayDataSound("decadence", "\"decadence\"");
}

void CStateRelation2::TakeClick(TSpriteStates& clicked, bool /*reacts*/) {
    StopClickEffects(clicked);
    if (clicked.mutex == kDisplaySlotMutex) {
        // Taking out a value closes the gap and adds an empty place at the end, so the length is
        // kept: from 7, 5, 3 the second slot leaves 7, 3, 1. It returns to waiting without a
        // completion test.
        if (m_iEntryCount > 0) --m_iEntryCount;
        const long long at = static_cast<long long>(clicked.id) - kFirstSlotId;
        if (at >= 0 && static_cast<size_t>(at) < m_EnteredValues.size()) {
            m_EnteredValues.erase(m_EnteredValues.begin() + at);
            m_EnteredValues.push_back(1);
        }
        SortEnteredValues();
        return;
    }
    // A digit key does not return here but goes on as a normal step, and the completion test at
    // the end of that step judges the entered values.
    if (clicked.mutex == kDigitKeyMutex) EnterDigit(clicked);
    if (!completeFlag && clicked.id == kHintSpriteId) OpenHintDialogByName(words.back_translate_1);
    TSpriteStates* target = &clicked;
    // A step button acts on the first sprite found with the "mutex" in its "sequence", backwards
    // when "need_angle" is 1. From here on sounds, links and movies are those of that sprite, not
    // of the button.
    if (clicked.mutex == kStepButtonMutex) {
        if (TSpriteStates* stepped = FindSpriteByMutex(clicked.sequence)) {
            target = stepped;
            m_iStepDirection = clicked.need_angle == 1 ? -1 : 1;
        }
    } else {
        m_iStepDirection = 1;
    }
    PlayHeightSound(*target);
    PlayDataSound(target->user_sound2, "pSpriteTest->m_srUserSound2.c_str()");
    m_pPressSpt = target;
    m_nState = kStepping;
}

void CStateRelation2::ApplyStep(float /*dt*/) {
    TSpriteStates* pressed = m_pPressSpt;
    if (!pressed) {
        m_nState = kWaiting;
        return;
    }
    // Kept because the step movie is chosen by the state that is left, and "paint" changes on the
    // next line.
    const int old = pressed->paint;
    StepSpriteState(pressed, m_iStepDirection);
    bool right = IsRight(*pressed);
    // A point 5,0 steps the sprite of "mutex" 5 forward; any other y steps it back. The step does
    // not spread further, as the links of the linked sprites are not followed.
    for (const engVector& point : pressed->Points) {
        TSpriteStates* linked = FindSpriteByMutex(static_cast<int>(Finite(point.x)));
        if (!linked) continue;
        StepSpriteState(linked, point.y == 0.0f ? 1 : -1);
        if (IsRight(*linked)) right = true;
    }
    // One right sprite among the pressed one and its links is enough for the success sound.
    if (right)
        PlayDataSound(pressed->user_sound3, "m_pPressSpt->m_srUserSound3.c_str()");
    else
        PlayDataSound(pressed->press_sound, "m_pPressSpt->m_srPressSound.c_str()");
    // Tested after all linked steps, so the group effect depends on where the whole click has left
    // the sprites.
    if (words.type_no_demo && pressed->mutex != 0 && !HasUnsolvedSpriteOfMutex(*this, pressed->mutex) &&
        !pressed->particle_fx_highlight.empty()) {
        IParticleService* particles = SpriteParticles();
        if (particles) {
            // A new effect of the group; the one before goes with it.
            if (m_hHighlightEmitter >= 0) particles->DestroyEmitter(m_hHighlightEmitter);
            m_hHighlightEmitter = particles->CreateEmitter(pressed->particle_fx_highlight);
            if (m_hHighlightEmitter >= 0) {
                particles->SetEmitterPosition(m_hHighlightEmitter, pressed->particle_fx_highlight_delta.x,
                                              pressed->particle_fx_highlight_delta.y);
                particles->StartEmitter(m_hHighlightEmitter);
            }
        }
        PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    }
    const bool hasMovie = old >= 0 && static_cast<size_t>(old) < pressed->Animations.size();
    if (hasMovie && !m_pStepMovie) m_pStepMovie = StateRelation2Make(pressed->Animations[static_cast<size_t>(old)]);
    // A step movie that cannot be made ends the step as one without a movie.
    if (!hasMovie || !m_pStepMovie) {
        RunCompletionTest();
        m_pPressSpt = nullptr;
        return;
    }
    m_pStepMovie->SetPosition(AbsolutePosition(words.Sprites_Desc_States, *pressed) + pressed->particle_fx_delta);
    StateRelation2Rewind(m_pStepMovie);
    // The movie stands in for the sprite here, so the sprite is hidden while it plays;
    // EndStepMovie must show both again under the same condition.
    if (!words.back_translate_3.empty()) {
        pressed->visible = false;
        if (TSpriteStates* hidden = GetSpriteById(kHiddenInMovieId)) hidden->visible = false;
    }
    m_nState = kStepMovie;
}

// Leaves the state unchanged until the step movie and the movies of all sprites with a nonzero
// "mutex" have finished, so one long sprite movie holds up the next click.
void CStateRelation2::EndStepMovie() {
    if (m_pStepMovie && !m_pStepMovie->IsFinished()) return;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0) continue;
        if ((sprite.m_pMovie && !sprite.m_pMovie->IsFinished()) || (sprite.m_pMovie2 && !sprite.m_pMovie2->IsFinished())) return;
    }
    if (!words.back_translate_3.empty()) {
        if (m_pPressSpt) m_pPressSpt->visible = true;
        if (TSpriteStates* hidden = GetSpriteById(kHiddenInMovieId)) hidden->visible = true;
    }
    // The back-step movies are made anew for each step and can go; m_pMovie is kept, as a later
    // forward step rewinds it.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) StateRelation2Destroy(sprite.m_pMovie2);
    StateRelation2Destroy(m_pStepMovie);
    RunCompletionTest();
    m_pPressSpt = nullptr;
}

// Corrects one sprite a call and then pauses, so the solution appears bit by bit. When no wrong
// sprite is left the game goes to kSolved without a completion test.
void CStateRelation2::StepSkip() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0 || IsRight(sprite)) continue;
        sprite.paint = sprite.need_state;
        // Direction 0 only refreshes the pictures: no movie starts and no linked sprite moves,
        // which would disturb those already corrected.
        StepSpriteState(&sprite, 0);
        m_fSkipTimer = 0.0f;
        m_nState = kSkipPause;
        return;
    }
    m_nState = kSolved;
}

// A state movie starts over when it ends, whereas the two sprite movies stop there, which
// EndStepMovie waits for.
void CStateRelation2::AdvanceMovies(float dt) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.m_pMovie) sprite.m_pMovie->Update(dt);
        if (sprite.m_pMovie2) sprite.m_pMovie2->Update(dt);
        IMoviePlayer* state = StateMovie(sprite);
        if (!state) continue;
        if (state->IsFinished())
            StateRelation2Rewind(state);
        else
            state->Update(dt);
    }
}

bool CStateRelation2::Skip() { return SkipWithSolution(*this); }

// ---- drawing ----

bool CStateRelation2::ClipField() const {
    // An x of 0 in either corner means no clipping. The result tells the caller whether it has to
    // reset the clip rectangle afterwards.
    if (words.back_fx_pos.x == 0.0f || words.back_fx_up_pos.x == 0.0f) return false;
    SetClipRect(words.back_fx_pos, words.back_fx_up_pos);
    return true;
}

// Called once for each layer: Render passes false for the lower sprites and RenderInterface passes
// true for those with "render_up".
void CStateRelation2::DrawSprites(bool upper) {
    const uint32_t colour = DrawColour();
    IParticleService* particles = SpriteParticles();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.render_up != upper || !sprite.visible) continue;
        const engVector at = sprite.position + m_vFieldOrigin;
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!images.empty() && images[0])
            RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
        const std::vector<Sprite*>& finished = sprite.m_vImages[TSpriteStates::kFinishedList];
        // The finished picture lies over the normal one and uses the same image number; it appears
        // in the upper layer only.
        if (upper && sprite.m_bPlaced && sprite.m_nImage >= 0 && static_cast<size_t>(sprite.m_nImage) < finished.size() &&
            finished[static_cast<size_t>(sprite.m_nImage)])
            RenderSprite(finished[static_cast<size_t>(sprite.m_nImage)], at.x, at.y, sprite.m_fAngle, sprite.m_fScale,
                         sprite.m_fScale, &colour);
        if (IMoviePlayer* state = StateMovie(sprite)) state->RenderAt(at + sprite.need_position2, nullptr);
        if (sprite.m_pMovie) sprite.m_pMovie->RenderAt(at, nullptr);
        if (sprite.m_pMovie2) sprite.m_pMovie2->RenderAt(at, nullptr);
    }
    // A second loop, so that effects lie over all sprites of their layer. The kFxSpriteId sprite
    // is left out because Render draws its effect beneath the lower sprites.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.render_up != upper || sprite.id == kFxSpriteId || sprite.particleFxEmitter < 0 || !particles ||
            !particles->IsWorking(sprite.particleFxEmitter))
            continue;
        const engVector at = sprite.position + sprite.particle_fx_delta;
        particles->SetEmitterPosition(sprite.particleFxEmitter, at.x, at.y);
        particles->RenderEmitter(sprite.particleFxEmitter);
    }
}

void CStateRelation2::DrawTextLine() {
    if (!m_pTextBox || m_StageTexts.empty()) return;
    // Before the first stage is passed the line shows nothing.
    const long long at = m_iStage == -1 ? 0 : static_cast<long long>(m_iStage) - 1;
    // With stages the index is one behind: m_iStage 1 shows text 0 and m_iStage 2 shows text 1.
    // Without stages the first text is shown throughout.
    if (at < 0 || static_cast<size_t>(at) >= m_StageTexts.size()) return;
    m_pTextBox->SetText(GetLocalization().GetText(m_StageTexts[static_cast<size_t>(at)].c_str()));
    m_pTextBox->Render();
}

// The order of the calls is the order of depth. The step movie is drawn in one of two places:
// beneath the sprites when "back_translate_3" is set, otherwise over the lower sprites and the
// text.
void CStateRelation2::Render() {
    IParticleService* particles = SpriteParticles();
    const auto drawEmitter = [&](int emitter) {
        if (particles && emitter >= 0 && particles->IsWorking(emitter)) particles->RenderEmitter(emitter);
    };
    // Clamped before the cast, as a value such as 256 would wrap to 0 in 8 bits and make the movie
    // vanish.
    const uint8_t alpha = static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255));
    // Drawn here, before clipping starts, the highlight lies behind everything and may reach
    // outside the field; drawn after the sprites it is cut to the field.
    if (!words.blink_mg_objects_particle) drawEmitter(m_hHighlightEmitter);
    const bool clipped = ClipField();
    const bool movieBelow = !words.back_translate_3.empty();
    if (m_nState == kStepMovie && movieBelow && m_pStepMovie && !m_pStepMovie->IsFinished()) {
        m_pStepMovie->SetAlpha(alpha);
        m_pStepMovie->Render();
    }
    // This effect is set at the sprite's bare position, without the "particle_fx_delta" that
    // DrawSprites adds for the others.
    if (m_pFxSprite && particles && m_pFxSprite->particleFxEmitter >= 0 && particles->IsWorking(m_pFxSprite->particleFxEmitter)) {
        particles->SetEmitterPosition(m_pFxSprite->particleFxEmitter, m_pFxSprite->position.x, m_pFxSprite->position.y);
        particles->RenderEmitter(m_pFxSprite->particleFxEmitter);
    }
    DrawSprites(false);
    if (words.blink_mg_objects_particle) {
        drawEmitter(m_hHighlightEmitter);
        drawEmitter(m_hClickEmitter);
    }
    DrawTextLine();
    if (m_nState == kStepMovie && !movieBelow && m_pStepMovie && !m_pStepMovie->IsFinished()) {
        m_pStepMovie->SetAlpha(alpha);
        m_pStepMovie->Render();
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        IMoviePlayer* loop = sprite.error_dialog.empty() ? nullptr : ErrorMovie(sprite);
        if (!sprite.render_up && IsRight(sprite) && loop && !loop->IsFinished())
            loop->RenderAt(AbsolutePosition(words.Sprites_Desc_States, sprite) + sprite.need_position2, nullptr);
    }
    if (clipped) ResetClipping();
}

// The upper sprites and their loops belong to the interface pass, so they are skipped when the
// game field is not shown.
void CStateRelation2::RenderInterface() {
    CFindObject::RenderInterface();
    if (!IsGameFieldShown(this)) return;
    const bool clipped = ClipField();
    DrawSprites(true);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        IMoviePlayer* loop = sprite.error_dialog.empty() ? nullptr : ErrorMovie(sprite);
        if (sprite.render_up && IsRight(sprite) && loop && !loop->IsFinished())
            loop->RenderAt(AbsolutePosition(words.Sprites_Desc_States, sprite) + sprite.need_position2, nullptr);
    }
    if (clipped) ResetClipping();
}

// ---- state ----

std::optional<std::string> CStateRelation2::SaveState() { return SaveSpritePaintState(words.Sprites_Desc_States); }

// Null or empty text is refused before anything changes.
bool CStateRelation2::LoadState(const char* text) {
    if (!text || !*text) return false;
    TSerializeIntArray state;
    const bool read = ReadSavedState(state, text);
    if (read) {
        std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
        // Values go to sprites by record order. The shorter of the two lengths is used, so extra
        // values are ignored and sprites beyond the text keep their state.
        const size_t count = std::min(sprites.size(), state.int_array.size());
        for (size_t i = 0; i < count; ++i) sprites[i].paint = state.int_array[i];
        // Only "paint" has been set so far; direction 0 brings images and mask into line with it
        // before the test below reads the sprites.
        for (TSpriteStates& sprite : sprites)
            if (IsStateSprite(sprite)) StepSpriteState(&sprite, 0);
    }
    // The solved test alone (its images, flags and stage): the completion test follows at Init.
    CheckSolved();
    return read;
}
