/*
 * Launches the objects of one layer from a common point, lets them grow as they fly, and marks a
 * target sprite for each object clicked when large enough. SetUpLayers sorts the sprites into
 * numbered lists of pointers; StepFlights moves the current list, FindLayerSpriteAt tests it under
 * the pointer, and ClickObject marks the target and takes the object out of flight. The lists
 * point into the sprite records, so they have to be rebuilt whenever those records are replaced.
 * Emitter handles below 0 stand for no emitter, and Update sounds the win once all targets are
 * marked.
 */
#include "minigames/set_f/CollectLayers6.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/LocationRecords.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/GuiLookup.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/BaseGui.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kCollectLayers6Pi = 3.14159265358979f;
// Turns "step" into a scale, used both as the starting size and as the growth per frame: a "step"
// of 0.1 gives 0.01 for each.
constexpr float kCollectLayers6ScaleDivisor = 10.0f;
constexpr const char* kCollectLayers6Root = "Serialize";
constexpr const char* kCollectLayers6CloseButton = "CloseMiniWindowBtn";
}  // namespace

CCollectLayers6::CCollectLayers6() = default;

CCollectLayers6::~CCollectLayers6() {
    StopLoop();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
    DestroyGameMovie(m_pSteamMovie);
    DestroyEffects();
    // DestroyEffects covers only the target and click emitters, so the background one is released
    // on its own.
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_hBackEmitter >= 0) particles->DestroyEmitter(m_hBackEmitter);
    // Update overwrites this flag in the shared record, so the value kept by Init is put back, but
    // only if Init found a record to read it from.
    if (TGame* record = GetDescription(); record && m_bKeptNoCloseRead)
        record->do_not_close_by_click = m_bKeptNoCloseByClick;
}

bool CCollectLayers6::Init() {
    // The flag has to be read before the first Update, which sets it to false.
    if (TGame* record = GetDescription()) {
        m_bKeptNoCloseByClick = record->do_not_close_by_click;
        m_bKeptNoCloseRead = true;
    }
    const bool done = SetFGame::Init();
    m_pCloseButton = FindGuiObject(kCollectLayers6CloseButton);
    // Hidden only until the first Update, which shows it again.
    if (m_pCloseButton) m_pCloseButton->SetVisible(false);
    return done;
}

// The looping movie made anew from the keys as they stand (the one before it destroyed).
void CCollectLayers6::MakeSteamMovie() {
    DestroyGameMovie(m_pSteamMovie);
    m_pSteamMovie = MakeGameMovie(words.steam_right_anim);
    m_vSteamPos = words.steam_position;
}

bool CCollectLayers6::InitFromDescription(const std::string& fileName) {
    // Runs before the read and so uses the keys as they stood before it. If that gives no movie,
    // StepEffects tries again with the new keys.
    MakeSteamMovie();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pHoverSprite = nullptr;
    SetUpLayers();
    return read;
}

void CCollectLayers6::SetUpLayers() {
    // Reset comes through here too. Starting from empty lists brings back the objects ClickObject
    // removed and enters none of them twice.
    m_mapLayers.clear();
    const float startScale = Finite(words.step) / kCollectLayers6ScaleDivisor;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kFlyingMutex || sprite.mutex == kClickableMutex) {
            // The first launch waits for this time; later ones after a click wait for
            // "time_spawn_period" instead.
            sprite.m_fCountdown = Finite(words.divide_life_Time);
            sprite.m_fScale = startScale;
            sprite.active_factor = false;
            sprite.visible = false;
        }
        // A list of layers takes precedence over the single "sequence": a sprite listing 2 and 3
        // joins both layers and its "sequence" is ignored. With an empty list and a "sequence" of
        // 0 it belongs to no layer.
        if (!sprite.vector_int.empty()) {
            const size_t count = std::min(sprite.vector_int.size(), kMostListItems);
            for (size_t i = 0; i < count; ++i) m_mapLayers[sprite.vector_int[i]].push_back(&sprite);
        } else if (sprite.sequence != 0) {
            m_mapLayers[sprite.sequence].push_back(&sprite);
        }
        // The second test keeps a repeated set-up from making another movie over one that still
        // exists.
        if (!sprite.movie.empty() && !sprite.m_pMovie) sprite.m_pMovie = MakeGameMovie(sprite.movie);
    }
    // Play starts on the smallest layer number: with layers 3 and 5 it is 3.
    if (!m_mapLayers.empty()) m_iCurrentLayer = m_mapLayers.begin()->first;
}

void CCollectLayers6::DestroyEffects() {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    if (m_hTargetEmitter >= 0) particles->DestroyEmitter(m_hTargetEmitter);
    if (m_hClickEmitter >= 0) particles->DestroyEmitter(m_hClickEmitter);
    // Cleared so that a destroyed handle is not updated, drawn or destroyed again.
    m_hTargetEmitter = m_hClickEmitter = -1;
}

void CCollectLayers6::Reset() {
    const float startScale = Finite(words.step) / kCollectLayers6ScaleDivisor;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // For a target this also undoes its mark, since AllTargetsDone goes by the image number.
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        sprite.active_factor = false;
        // Targets keep their scale; they don't take part in the flight and would otherwise shrink
        // to the launch size.
        if (sprite.mutex != kTargetMutex) sprite.m_fScale = startScale;
        if (sprite.m_pMovie && sprite.mutex != kSceneryMutex) sprite.m_pMovie->Reset(false);
    }
    DestroyEffects();
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_hBackEmitter >= 0) particles->DestroyEmitter(m_hBackEmitter);
    // The negative handle makes StepEffects create the background emitter again.
    m_hBackEmitter = -1;
    m_nPhase = kPhasePlay;
    // The set-up of an empty description: the looping movie, the flying objects and the layers.
    MakeSteamMovie();
    SetUpLayers();
}

std::optional<std::string> CCollectLayers6::SaveState() {
    TSerializeEngVectorArray state;
    // The order of pairs is the saved format: the layer with the second value, a pair of zeros,
    // then position and angle for each sprite. Three sprites give 2 + 3 * 2 = 8 pairs.
    state.eng_vec_array.push_back({static_cast<float>(m_iCurrentLayer), static_cast<float>(m_iSecondValue)});
    state.eng_vec_array.push_back({0.0f, 0.0f});
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        state.eng_vec_array.push_back(sprite.position);
        state.eng_vec_array.push_back({sprite.m_fAngle, 0.0f});
    }
    return SaveObjectToXmlString(state, kCollectLayers6Root);
}

bool CCollectLayers6::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    // A readable state without pairs counts as loaded and changes nothing.
    if (state.eng_vec_array.empty()) return true;
    // Only the first pair is taken back; the sprites keep the places and angles they have.
    const engVector first = state.eng_vec_array[0];
    m_iCurrentLayer = static_cast<int>(Finite(first.x));
    m_iSecondValue = static_cast<int>(Finite(first.y));
    // A layer that names no layer reads as the smallest: nothing could be won otherwise.
    if (!m_mapLayers.empty() && m_mapLayers.find(m_iCurrentLayer) == m_mapLayers.end())
        m_iCurrentLayer = m_mapLayers.begin()->first;
    return true;
}

// The pointer leads into the layer map and holds only until SetUpLayers clears it. Callers must
// expect null when the current number has no layer.
std::vector<TSpriteStates*>* CCollectLayers6::CurrentLayer() {
    auto found = m_mapLayers.find(m_iCurrentLayer);
    return found == m_mapLayers.end() ? nullptr : &found->second;
}

TSpriteStates* CCollectLayers6::FindLayerSpriteAt(const engVector& point) {
    std::vector<TSpriteStates*>* layer = CurrentLayer();
    if (!layer) return nullptr;
    // Goes from the last to the first because Render draws in list order, so the topmost of
    // overlapping sprites is found.
    for (size_t i = layer->size(); i-- > 0;) {
        TSpriteStates* sprite = (*layer)[i];
        // Turns the pointer about the sprite's centre to allow for its angle. The centre is in
        // field coordinates, so the origin is taken off for the turn and added again for the hit
        // test.
        const engVector turned = RotatePoint(sprite->position, point - m_vFieldOrigin, sprite->m_fAngle) + m_vFieldOrigin;
        if (HitTestSprite(turned, sprite, nullptr)) return sprite;
    }
    return nullptr;
}

// ClickObject gives a target the pressed image, which lies above the hover image and counts as
// done. Without any targets the answer is true, so the first click on a clickable object solves
// the game.
bool CCollectLayers6::AllTargetsDone() const {
    return std::all_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                       [](const TSpriteStates& s) { return s.mutex != kTargetMutex || s.m_nImage > kImageHover; });
}

// Update calls this ahead of its dialog test, so particles and the looping movie go on under a
// dialog.
void CCollectLayers6::StepEffects(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (particles) {
        // A negative handle is tried again each frame, so the emitter also appears if the particle
        // service becomes available later.
        if (m_hBackEmitter < 0 && !words.back_fx.empty()) {
            m_hBackEmitter = particles->CreateEmitter(words.back_fx);
            if (m_hBackEmitter >= 0) {
                particles->StartEmitter(m_hBackEmitter);
                particles->SetEmitterPosition(m_hBackEmitter, Finite(words.back_fx_pos.x), Finite(words.back_fx_pos.y), true);
            }
        }
        if (m_hBackEmitter >= 0) particles->UpdateEmitter(m_hBackEmitter, dt);
        for (int emitter : {m_hTargetEmitter, m_hClickEmitter})
            if (emitter >= 0) particles->UpdateEmitter(emitter, dt);
    }
    if (!m_pSteamMovie) {
        m_pSteamMovie = MakeGameMovie(words.steam_right_anim);
        m_vSteamPos = words.steam_position;
    }
    if (m_pSteamMovie) {
        // Restarting the movie when it has finished is what makes it loop.
        if (m_pSteamMovie->IsFinished()) m_pSteamMovie->Reset(false);
        m_pSteamMovie->Update(dt);
    }
}

void CCollectLayers6::StepFlights(float dt) {
    std::vector<TSpriteStates*>* layer = CurrentLayer();
    if (!layer) return;
    const float step = Finite(words.step) / kCollectLayers6ScaleDivisor;
    const engVector gun{Finite(words.gun_delta_pos.x), Finite(words.gun_delta_pos.y)};
    for (TSpriteStates* sprite : *layer) {
        // Launches happen one after another: the first waiting object counts down and the return
        // leaves those after it untouched. With waits of 2 seconds, three objects start at about
        // 2, 4 and 6 seconds.
        if (!sprite->active_factor) {
            sprite->m_fCountdown -= dt;
            if (sprite->m_fCountdown < 0.0f) {
                sprite->active_factor = true;
                sprite->visible = true;
            }
            return;
        }
        // A zero vector means that no end point has been chosen for this flight yet.
        if (sprite->need_position2 == engVector{}) {
            // The angle is shared by all objects and advances once per flight. With
            // "arroy_rotation" 30 the flights head for points turned by 30, 60, 90 degrees and so
            // on, about the launch point.
            m_fGunAngle += Finite(words.arroy_rotation) * kCollectLayers6Pi / 180.0f;
            if (m_fGunAngle > 2.0f * kCollectLayers6Pi) m_fGunAngle -= 2.0f * kCollectLayers6Pi;
            sprite->need_position2 = RotatePoint(gun, words.gun_delta_pos_kernel, m_fGunAngle);
        }
        // Nothing waits on a flight: at a "coeff_swap" of 0 the object stays at the launch point and
        // grows, below 0 it flies away from its end point.
        if (MoveAsGiven(sprite->position, sprite->need_position2, words.coeff_swap, dt)) {
            sprite->m_fScale += step;
        } else {
            // On arrival the object returns to the launch point at its smallest size and stays
            // active, so it flies again towards a new end point until it is clicked.
            sprite->need_position2 = {};
            sprite->position = gun;
            sprite->m_fScale = step;
        }
    }
}

void CCollectLayers6::ClickObject(TSpriteStates& object) {
    // An object still too small marks no target and makes no sound; it goes on flying.
    if (object.m_fScale >= kLeastClickScale) {
        if (TSpriteStates* target = GetSpriteById(object.paint)) {
            SetSpriteImage(target, kImagePressed);
            // Must come before the new emitters are made, as their handles overwrite the old ones.
            DestroyEffects();
            if (IParticleService* particles = GetMediaServices().particles) {
                m_hTargetEmitter = target->particle_fx.empty() ? -1 : particles->CreateEmitter(target->particle_fx);
                if (m_hTargetEmitter >= 0)
                    particles->SetEmitterPosition(m_hTargetEmitter, Finite(target->particle_fx_delta.x),
                                                  Finite(target->particle_fx_delta.y), true);
                m_hClickEmitter = words.particle_effect.empty() ? -1 : particles->CreateEmitter(words.particle_effect);
                if (m_hClickEmitter >= 0) {
                    const engVector at = words.back_fx_up_pos + object.position;
                    particles->SetEmitterPosition(m_hClickEmitter, Finite(at.x), Finite(at.y), true);
                    // The effect grows with the object: a factor of 2 at object scale 0.5 gives an
                    // emitter scale of 1.
                    particles->SetEmitterScale(m_hClickEmitter, Finite(words.particle_effect_time * object.m_fScale));
                }
                if (m_hTargetEmitter >= 0) particles->StartEmitter(m_hTargetEmitter);
                // The click emitter is made and placed in any case, but started only for objects
                // with this flag.
                if (m_hClickEmitter >= 0 && object.accept_good_state) particles->StartEmitter(m_hClickEmitter);
            }
        }
        PlayDataSound(object.press_sound, "pSpriteTest->m_srPressSound.c_str()");
        SetSpriteImage(&object, kImagePressed);
        PlayDataSound(object.user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
        std::vector<TSpriteStates*>* layer = CurrentLayer();
        auto in = layer ? std::find(layer->begin(), layer->end(), &object) : std::vector<TSpriteStates*>::iterator{};
        if (layer && in != layer->end()) {
            object.active_factor = false;
            object.m_fCountdown = Finite(words.time_spawn_period);
            object.m_fScale = Finite(words.step) / kCollectLayers6ScaleDivisor;
            // With an empty list a clicked object is used up: hidden and taken out of the layer.
            // Otherwise it stays listed and launches again after its wait.
            if (words.ints.empty()) {
                object.visible = false;
                // Removes only the pointer; the sprite record stays, so the reference to the
                // object remains valid. No loop over the layer is running at this point, because
                // Update calls this after StepFlights.
                layer->erase(in);
                if (m_pHoverSprite == &object) m_pHoverSprite = nullptr;
            }
        }
    }
    // Solved takes effect in the next Update, which tests the phase before it handles clicks.
    m_nPhase = AllTargetsDone() ? kPhaseSolved : kPhasePlay;
}

void CCollectLayers6::Update(float dt) {
    StepEffects(dt);
    if (TGame* record = GetDescription()) record->do_not_close_by_click = false;
    KeepLoopPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    if (m_pCloseButton) m_pCloseButton->SetVisible(true);
    if (!ModalDialogStops()) {
        // Looked up before StepFlights moves anything, so a click is judged by the places drawn in
        // the last frame.
        TSpriteStates* hit = FindLayerSpriteAt(PointerNow());
        SetCursorFromSprite(hit);
        StepHover(hit);
        if (!completeFlag)
            for (TSpriteStates& sprite : words.Sprites_Desc_States)
                if (sprite.mutex == kSceneryMutex && sprite.m_pMovie) sprite.m_pMovie->Update(dt);
        StepFlights(dt);
        // The test of the flag makes the win sound play once, though the phase stays solved.
        if (m_nPhase == kPhaseSolved && !completeFlag) {
            completeFlag = true;
            PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        }
        if (m_nPhase == kPhasePlay && ClickedNow() && hit && hit->mutex == kClickableMutex)
            ClickObject(*hit);
    }
    StepHintButton();
}

// Used for the current layer's sprites only; scenery and targets are drawn at their plain position
// from the field origin.
engVector CCollectLayers6::LayerPlace(const TSpriteStates& sprite) const {
    return m_vFieldOrigin + AbsolutePosition(words.Sprites_Desc_States, sprite);
}

// Draws from back to front: scenery, looping movie, background particles, the current layer, the
// targets and last the click effects. Changing the order changes what covers what.
void CCollectLayers6::Render() {
    const uint32_t colour = DrawColour();
    auto draw = [&](const TSpriteStates& sprite, const engVector& at) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        // The first image is drawn whatever the sprite's current image number is.
        if (!images.empty() && images[0]) RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    };
    // The scenery walk takes only sprites with images: a scenery sprite without any draws no movie.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Leaves out sprites of all layers, not just the current one, so objects of another layer
        // stay unseen. Targets wait for their own pass.
        if (sprite.sequence != 0 || !sprite.vector_int.empty() || sprite.mutex == kTargetMutex) continue;
        if (sprite.m_vImages[TSpriteStates::kStatesList].empty()) continue;
        draw(sprite, m_vFieldOrigin + sprite.position);
        if (sprite.mutex == kSceneryMutex && sprite.m_pMovie) DrawMovieAt(sprite.m_pMovie, m_vFieldOrigin + sprite.position);
    }
    if (m_pSteamMovie && !m_pSteamMovie->IsFinished()) DrawMovieAt(m_pSteamMovie, m_vSteamPos);
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_hBackEmitter >= 0 && particles->IsWorking(m_hBackEmitter)) particles->RenderEmitter(m_hBackEmitter);
    if (std::vector<TSpriteStates*>* layer = CurrentLayer()) {
        for (const TSpriteStates* sprite : *layer) {
            // Hides objects that haven't been launched or are used up. The movie below doesn't
            // depend on this flag.
            if (sprite->visible) draw(*sprite, LayerPlace(*sprite));
            if (sprite->m_pMovie) DrawMovieAt(sprite->m_pMovie, LayerPlace(*sprite));
        }
    }
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kTargetMutex) draw(sprite, m_vFieldOrigin + sprite.position);
    for (int emitter : {m_hTargetEmitter, m_hClickEmitter})
        if (particles && emitter >= 0 && particles->IsWorking(emitter)) particles->RenderEmitter(emitter);
}
