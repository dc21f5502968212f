/*
 * Lets the player build an ordered selection of keys, then plays it back strike by strike and
 * judges it against a stored sequence. Update steers by m_iState: ClickKey edits m_Selection,
 * StartRun hands over to StepPlayback, which calls Strike for each entry and then EndRun, and
 * EndRun either solves the game or returns to selecting. The sprite pointers kept here point into
 * words.Sprites_Desc_States, so InitFromDescription has to gather them again after each read.
 * m_PlayIndex and m_RightCount belong to one run and are back at 0 before the next one starts.
 */
#include "minigames/set_g/Casket.h"

#include <algorithm>
#include <cstddef>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/set_g/CirclesState.h"
#include "minigames/shared/SharedBodies.h"
#include "world/MovieManager.h"

namespace {
constexpr int kCasketHintOff = 0;
constexpr int kCasketLeftButton = 1;

// Null when the sprite has no state images, so the caller tests the result before drawing.
Sprite* CasketShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}
}  // namespace

CCasket::CCasket() = default;

CCasket::~CCasket() {
    if (IParticleService* particles = GetMediaServices().particles) {
        // An emitter number below 0 stands for "none created", here and wherever the emitters are
        // used.
        if (m_RightEmitter >= 0) particles->DestroyEmitter(m_RightEmitter);
        if (m_WrongEmitter >= 0) particles->DestroyEmitter(m_WrongEmitter);
    }
    SetHintButtonState(kCasketHintOff);
    DestroyMovie();
    StopHammerChannel();
}

bool CCasket::Init() { return TemplateGameInit(*this); }

bool CCasket::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CCasket::DestroyMovie() {
    if (m_pMovie) GetMovieManager().DestroyMovie(m_pMovie);
    m_pMovie = nullptr;
}

void CCasket::StopHammerChannel() {
    if (!m_HammerChannel) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_HammerChannel.get());
    m_HammerChannel.reset();
}

// ---- set-up ----

bool CCasket::InitFromDescription(const std::string& fileName) {
    // Both lists hold pointers to the sprites of the previous description, so they are emptied
    // before the new one is read.
    m_Indicators.clear();
    m_Selection.clear();
    DestroyMovie();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_spriteHammer = m_pStartButton = m_pHoverSprite = nullptr;
    // When several sprites share the hammer's or the start button's id, the last one in the list
    // is kept.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kIndicatorMutex) m_Indicators.push_back(&sprite);
        if (sprite.id == kHammerId) m_spriteHammer = &sprite;
        if (sprite.id == kStartId) m_pStartButton = &sprite;
        if (sprite.id == kMovieId) {
            // A second sprite with this id replaces the movie of the first, which is destroyed
            // here rather than lost.
            DestroyMovie();
            if (!sprite.neighbors.empty()) m_pMovie = GetMovieManager().CreateMovie(sprite.neighbors);
            if (!m_pMovie && !sprite.neighbors.empty()) NoteBadData("the movie \"" + sprite.neighbors + "\" is not declared");
            m_MoviePos = sprite.position;
        }
    }
    if (IParticleService* particles = GetMediaServices().particles) {
        // An emitter that already exists is kept, so reading a description again does not create a
        // second one.
        if (m_RightEmitter < 0 && !words.steam_right_anim.empty())
            m_RightEmitter = particles->CreateEmitter(words.steam_right_anim);
        if (m_WrongEmitter < 0 && !words.steam_wrong_anim.empty())
            m_WrongEmitter = particles->CreateEmitter(words.steam_wrong_anim);
    }
    m_ActiveEmitter = -1;
    StampGate();
    return read;
}

void CCasket::Reset() {
    // A full timer makes the first strike due at once instead of after a pause.
    m_Timer = PauseTime();
    m_PlayIndex = 0;
    m_RightCount = 0;
    m_Selection.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) SetSpriteImage(&sprite, kImageNormal);
    if (m_spriteHammer) m_spriteHammer->position.x = Finite(m_spriteHammer->max_height);
    m_iState = kSelecting;
}

// ---- the frame ----

void CCasket::Update(float dt) {
    // While input is not allowed the whole frame is skipped, so a run in progress stands still
    // too: no strike, no movie step, no timer.
    if (!InputAllowed()) return;
    LocationHost& host = GetLocationHost();
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    const bool click = host.KeyWentDown(kCasketLeftButton);
    // (N): the pointer as it is.
    TSpriteStates* hovered = FindVisibleSpriteAt(mouse);
    SetCursorFromSprite(hovered);
    // The hover image is set before the click is handled, so the image a click gives to a key or
    // the start button is the one that stays.
    StepHover(hovered);
    switch (m_iState) {
        case kSelecting:
            if (click && hovered) {
                if (hovered->mutex == kKeyMutex) ClickKey(hovered);
                else if (hovered->id == kStartId) StartRun();
            }
            break;
        case kPlayback: StepPlayback(dt); break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

// Works by image number alone: only images below 2 change to the hover image and only images below
// 3 go back to normal. A selected key (3 and up) or the running start button (3) therefore keeps
// its picture while the pointer passes over it.
void CCasket::StepHover(TSpriteStates* hovered) {
    if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageFirstPlace)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
}

void CCasket::ClickKey(TSpriteStates* key) {
    PlayDataSound(key->press_sound, "testSprite->m_srPressSound.c_str()");
    // The lights of the last run stay on until the next key click, so the player can compare them
    // with the selection.
    if (m_ClearIndicators) {
        for (TSpriteStates* indicator : m_Indicators) SetSpriteImage(indicator, kImageNormal);
        m_ClearIndicators = false;
    }
    // Keys are matched by code, not by sprite, so two keys with the same code count as one choice.
    const auto same = std::find_if(m_Selection.begin(), m_Selection.end(), [key](const auto& entry) {
        return entry.first->need_delta_first_angle == key->need_delta_first_angle;
    });
    if (same != m_Selection.end()) {
        // Clicking a chosen key takes back that key and all chosen after it, which keeps the
        // places without gaps. With A, B, C at images 3, 4, 5, a click on B leaves A at 3 and puts
        // B and C back to 1.
        for (auto entry = same; entry != m_Selection.end(); ++entry) SetSpriteImage(entry->first, kImageNormal);
        m_Selection.erase(same, m_Selection.end());
    } else {
        // The image is taken from the size before the entry is added: the first key gets 3, the
        // second 4.
        m_Selection.emplace_back(key, kImageFirstPlace + static_cast<int>(m_Selection.size()));
    }
    for (const auto& [sprite, image] : m_Selection) SetSpriteImage(sprite, image);
}

void CCasket::StartRun() {
    SetSpriteImage(m_pStartButton, kImageRunning);
    if (m_pMovie) m_pMovie->Reset(false);
    // With a pause of 0.5 s and three keys, the strikes fall at about 0, 0.5 and 1.0 s and the run
    // ends at about 1.5 s, since EndRun waits one more pause after the last strike.
    m_Timer = PauseTime();
    m_iState = kPlayback;
    // mend: a loop a reset left running (a run cut short goes on sounding until a run ends) is
    // stopped before the new one starts: with its channel given up for the new one, nothing could
    // stop it again.
    StopHammerChannel();
    ISoundService* sounds = GetMediaServices().sound;
    // The loop sounds at the channel's own volume until the run ends.
    if (sounds && m_spriteHammer && !m_spriteHammer->user_sound2.empty())
        m_HammerChannel = sounds->Play(m_spriteHammer->user_sound2, true, "m_spriteHammer->m_srUserSound2.c_str()");
}

void CCasket::StepPlayback(float dt) {
    if (m_pMovie) m_pMovie->Update(dt);
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_ActiveEmitter >= 0) particles->UpdateEmitter(m_ActiveEmitter, dt);
    // The hammer goes back to its normal image before Strike may change it, so the image of a
    // right strike shows until the next step.
    SetSpriteImage(m_spriteHammer, kImageNormal);
    m_Timer += dt;
    if (m_Timer < PauseTime()) return;
    // An empty selection reaches EndRun on the first step without a strike.
    if (m_PlayIndex >= static_cast<int>(m_Selection.size())) EndRun();
    else Strike();
}

void CCasket::EndRun() {
    m_PlayIndex = 0;
    if (m_spriteHammer) m_spriteHammer->position.x = Finite(m_spriteHammer->max_height);
    StopHammerChannel();
    // Without a start button the sequence is empty; the reference keeps the temporary vector alive
    // to the end of the method.
    const std::vector<int>& sequence = m_pStartButton ? m_pStartButton->vector_int : std::vector<int>{};
    // Both tests are needed. For the sequence 5, 7, 9 the selection 5, 7 has 2 right of 2 but is
    // too short, and an empty selection has 0 right of 0. A selection longer than the sequence
    // fails the first test, because a strike past its end is never right.
    if (m_RightCount == static_cast<int>(m_Selection.size()) && m_Selection.size() >= sequence.size()) {
        m_iState = kSolved;
    } else {
        // The selection itself is kept after a failed run, so the player corrects it instead of
        // starting over.
        m_iState = kSelecting;
        SetSpriteImage(m_pStartButton, kImageNormal);
        if (m_spriteHammer) PlayDataSound(m_spriteHammer->user_sound1, "m_spriteHammer->m_srUserSound1.c_str()");
    }
    m_Timer = 0.0f;
    m_ClearIndicators = true;
    m_RightCount = 0;
}

void CCasket::Strike() {
    const size_t at = static_cast<size_t>(m_PlayIndex);
    TSpriteStates* key = m_Selection[at].first;
    const std::vector<int>& sequence = m_pStartButton ? m_pStartButton->vector_int : std::vector<int>{};
    const bool within = at < sequence.size();
    const bool right = within && key->need_delta_first_angle == sequence[at];
    int emitter = -1;
    if (right) {
        ++m_RightCount;
        LightIndicator(kImageRight);
        SetSpriteImage(m_spriteHammer, kImageHammerRight);
        emitter = m_RightEmitter;
    } else {
        // A wrong strike inside the sequence drops the count: 5, 8, 9 against 5, 7, 9 counts 1, 0,
        // 1, which is not 3.
        if (within) m_RightCount = 0;
        LightIndicator(kImageWrong);
        emitter = m_WrongEmitter;
    }
    if (IParticleService* particles = GetMediaServices().particles; particles && emitter >= 0) {
        // The effect may still be running from the strike before, so it is stopped first and
        // starts afresh at the new key.
        particles->StopEmitter(emitter, true);
        particles->StartEmitter(emitter);
        // mend: the effect plays at the key as the key is drawn (the field origin added); at the key's
        // bare place, as written, it would stand one field origin away from the key it strikes.
        const engVector place = m_vFieldOrigin + key->position;
        particles->SetEmitterPosition(emitter, place.x, place.y, true);
    }
    // Only this emitter is updated and drawn from now on; -1 means that the strike shows no
    // effect.
    m_ActiveEmitter = emitter;
    if (m_spriteHammer) {
        // Only x follows the key; the hammer keeps its own height.
        m_spriteHammer->position.x = key->position.x;
        PlayDataSound(m_spriteHammer->press_sound, "m_spriteHammer->m_srPressSound.c_str()");
    }
    // Raised last, because LightIndicator finds the struck key through m_PlayIndex.
    ++m_PlayIndex;
    m_Timer = 0.0f;
}

void CCasket::LightIndicator(int image) {
    if (m_PlayIndex < 0 || m_PlayIndex >= static_cast<int>(m_Selection.size())) return;
    const int code = m_Selection[static_cast<size_t>(m_PlayIndex)].first->need_delta_first_angle;
    for (TSpriteStates* indicator : m_Indicators)
        if (indicator->need_delta_first_angle == code) {
            SetSpriteImage(indicator, image);
            return;
        }
}

// ---- drawing ----

void CCasket::Render() {
    const uint32_t colour = DrawColour();
    IParticleService* particles = GetMediaServices().particles;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // The list order is the depth: the effect is drawn just before the hammer and so lies
        // under it, and the movie is drawn right after its own sprite.
        if (sprite.id == kHammerId && m_iState == kPlayback && particles && m_ActiveEmitter >= 0 &&
            particles->IsWorking(m_ActiveEmitter))
            particles->RenderEmitter(m_ActiveEmitter);
        if (Sprite* image = CasketShownImage(sprite); image && sprite.visible) {
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
        if (sprite.id == kMovieId && m_iState == kPlayback && m_pMovie && !m_pMovie->IsFinished()) {
            const int alpha = GetGameAlpha();
            // Clamped because a value outside 0 to 255 would wrap in the 8-bit type: 256 would
            // become 0.
            m_pMovie->SetAlpha(static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
            m_pMovie->SetPosition(m_MoviePos);
            m_pMovie->Render();
        }
    }
}

// ---- state ----

std::optional<std::string> CCasket::SaveState() {
    TCirclesDesc state;
    // The order of the pairs is the order of the selection, so the places survive a save. A run in
    // progress is not stored.
    for (const auto& [sprite, image] : m_Selection)
        state.Circles1_pos.push_back({static_cast<float>(sprite->id), static_cast<float>(image)});
    return SaveCirclesState(state);
}

bool CCasket::LoadState(const char* text) {
    TCirclesDesc state;
    if (!LoadCirclesState(text, state)) return false;
    // Every entry is appended to the selection (an entry names each sprite of its id). A bound against
    // absurd text: at most 4096 entries, far above the keys of any casket.
    const size_t most = kMostListItems;
    for (const engVector& entry : state.Circles1_pos) {
        int id = 0, image = 0;
        // An entry whose id or image does not convert to a whole number is skipped and the others
        // still load.
        if (!CirclesWholeNumber(entry.x, id) || !CirclesWholeNumber(entry.y, image)) continue;
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (m_Selection.size() >= most) break;
            if (sprite.id != id) continue;
            m_Selection.emplace_back(&sprite, image);
            SetSpriteImage(&sprite, image);
        }
    }
    if (m_Selection.size() >= most) NoteBadData("the saved selection holds more than 4096 entries; it is cut");
    return true;
}
