/*
 * Drives the lock through four states held in m_nGameState. From kIdle a click on a wheel goes
 * straight to kPause, while a click on the lever goes through kTesting, where StepPart moves the
 * part, and then to kPause. EndPause closes both and tells them apart by m_pActiveSprite; only
 * after a lever test does it judge the values, leading to kSolved or back to kIdle. A wheel's
 * value lives in "paint", and SetValue keeps its looks in step with it, so wheel values are
 * changed through that method.
 */
#include "minigames/set_i/LeverTestedLock.h"

#include <algorithm>
#include <vector>

#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameDescription.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "world/MovieManager.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kLeverLockHintOff = 0;
constexpr int kLeverLockLeftButton = 1;
// Slot 0 plus the three looks that SetValue fills at 1 to 3.
constexpr size_t kLeverLockLooks = 4;
constexpr int kLeverLockNoParent = 2147483647;

std::vector<Sprite*>& LeverLockLooks(TSpriteStates& sprite, TSpriteStates::LookList list) {
    return sprite.m_vImages[list];
}

IParticleService* LeverLockParticles() { return GetMediaServices().particles; }
}  // namespace

CGameCombinationLock4::~CGameCombinationLock4() {
    SetHintButtonState(kLeverLockHintOff);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie) {
            GetMovieManager().DestroyMovie(sprite.m_pMovie);
            sprite.m_pMovie = nullptr;
        }
    // The solved effect belongs to no record, so it is released separately after the records' own
    // emitters.
    DestroyRecordParticleEmitters(*this);
    if (IParticleService* particles = LeverLockParticles(); particles && m_nFinalEmitter >= 0)
        particles->DestroyEmitter(m_nFinalEmitter);
}

bool CGameCombinationLock4::Init() { return TemplateGameInit(*this); }

bool CGameCombinationLock4::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CGameCombinationLock4::InitFromDescription(const std::string& fileName) {
    // Movies and emitters are reached through the old records, so both are released before the
    // read replaces the list.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie) GetMovieManager().DestroyMovie(sprite.m_pMovie);
    DestroyRecordParticleEmitters(*this);
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: what pointed into the old one goes.
    m_pHoverSprite = m_pActiveSprite = nullptr;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    IParticleService* particles = LeverLockParticles();
    for (TSpriteStates& sprite : sprites) {
        sprite.m_pMovie = nullptr;
        sprite.particleFxEmitter = -1;
        // Reset and EndPause bring sprites back to this place after a test has moved them.
        sprite.m_vStartPosition = sprite.position;
        if (sprite.parent != kLeverLockNoParent) {
            const TSpriteStates* parent = FindSpriteByMutex(sprite.parent);
            // The parent is kept as an index into the list: a parent in the third record gives 2.
            // An unknown mutex, or a sprite naming itself, gives -1.
            sprite.parentIndex = parent && parent != &sprite ? static_cast<int>(parent - sprites.data()) : -1;
        }
        if (IsWheel(sprite)) {
            // SetValue writes only into slots that exist, so the list must have its four slots
            // before the first value is set.
            LeverLockLooks(sprite, TSpriteStates::kStatesList).resize(kLeverLockLooks, nullptr);
            SetValue(sprite, sprite.first_state);
        }
        if (!sprite.movie.empty()) sprite.m_pMovie = GetMovieManager().CreateMovie(sprite.movie);
        if (particles && !sprite.particle_fx.empty()) {
            sprite.particleFxEmitter = particles->CreateEmitter(sprite.particle_fx);
            if (sprite.particleFxEmitter >= 0) particles->StartEmitter(sprite.particleFxEmitter);
        }
    }
    if (particles && m_nFinalEmitter >= 0) particles->DestroyEmitter(m_nFinalEmitter);
    // A handle of -1 stands for no solved effect; Update then completes the game without waiting.
    m_nFinalEmitter = particles && !words.back_fx.empty() ? particles->CreateEmitter(words.back_fx) : -1;
    StampGate();
    return read;
}

void CGameCombinationLock4::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        // A wheel needs SetValue so that its looks change with its number; for other sprites the
        // number alone is stored.
        if (IsWheel(sprite)) SetValue(sprite, sprite.first_state);
        else sprite.paint = sprite.first_state;
        if (sprite.mutex == kLeverMutex) ShowListed(sprite, false);
        if (sprite.m_pMovie) {
            GetMovieManager().DestroyMovie(sprite.m_pMovie);
            sprite.m_pMovie = nullptr;
        }
    }
    // Runs as a second pass, after every wheel has its start looks back in its slots.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) SetSpriteImage(&sprite, kImageNormal);
    m_nGameState = kIdle;
    m_pHoverSprite = m_pActiveSprite = nullptr;
}

// ---- rules ----

void CGameCombinationLock4::SetValue(TSpriteStates& wheel, int value) {
    std::vector<Sprite*>& shown = LeverLockLooks(wheel, TSpriteStates::kStatesList);
    const std::vector<Sprite*>& press = LeverLockLooks(wheel, TSpriteStates::kPressList);
    for (int look = 0; look < 3; ++look) {
        // Value 2 takes images 6, 7 and 8 into slots 1, 2 and 3. An image beyond the end of the
        // list is skipped and its slot keeps the old look. The product is made in 64 bits because
        // a loaded value may be large enough to overflow an int.
        const long long from = 3LL * value + look;
        const size_t to = static_cast<size_t>(look) + 1;
        if (from < 0 || from >= static_cast<long long>(press.size()) || to >= shown.size()) continue;
        shown[to] = press[static_cast<size_t>(from)];
    }
    if (shown.size() > 1) shown[0] = shown[1];
    // The number is stored even when no image was found for it.
    wheel.paint = value;
}

// Sprites that are not wheels are passed over, so a lock without wheels counts as right.
bool CGameCombinationLock4::AllValuesRight() const {
    return std::all_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                       [](const TSpriteStates& s) { return !IsWheel(s) || s.paint == s.need_state; });
}

// Every sprite carrying a listed mutex is switched, duplicates included; a listed number that no
// sprite has does nothing.
void CGameCombinationLock4::ShowListed(const TSpriteStates& lever, bool shown) {
    for (int mutex : lever.vector_int)
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == mutex) sprite.visible = shown;
}

// ---- the frame ----

void CGameCombinationLock4::Update(float dt) {
    // The part's travel, the pauses and the emitters wait behind this gate too, not just the
    // clicks.
    if (InputAllowed(kGateMs)) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* pick = FindVisibleSpriteAt(pointer);
        SetCursorFromSprite(pick);
        StepHoverImages(*this, pick, m_pHoverSprite);
        switch (m_nGameState) {
            case kIdle:
                // Clicks count only in kIdle, so nothing can be turned during a test or a pause.
                // Mutexes 100 to 199 pass as well, but Click gives them just the pressed look and
                // the sound.
                if (pick && pick->mutex >= 1 && pick->mutex <= kLeverMutex && host.KeyWentUp(kLeverLockLeftButton))
                    Click(*pick);
                break;
            case kTesting: StepPart(dt); break;
            case kPause: EndPause(dt); break;
            case kSolved: {
                IParticleService* particles = LeverLockParticles();
                if (particles && m_nFinalEmitter >= 0) particles->UpdateEmitter(m_nFinalEmitter, dt);
                // Completion comes at once when there is no particle service or no effect,
                // otherwise when the effect has stopped working.
                if (!particles || m_nFinalEmitter < 0 || !particles->IsWorking(m_nFinalEmitter)) completeFlag = true;
                break;
            }
            default: break;
        }
        AdvanceRecordParticleEmitters(*this, dt);
    }
    StepHintButton();
}

void CGameCombinationLock4::Click(TSpriteStates& pick) {
    SetSpriteImage(&pick, kImagePressed);
    PlayDataSound(pick.press_sound, "pPick->m_srPressSound.c_str()");
    if (IsWheel(pick)) TurnWheel(pick);
    else if (pick.mutex == kLeverMutex) StartTest(pick);
}

void CGameCombinationLock4::TurnWheel(TSpriteStates& wheel) {
    // The short pause blocks further clicks while the wheel shows its pressed look. Naming the
    // wheel as active makes EndPause return to kIdle without judging the lock.
    m_nGameState = kPause;
    m_fTimer = kWheelPause;
    m_pActiveSprite = &wheel;
    const int values = static_cast<int>(LeverLockLooks(wheel, TSpriteStates::kPressList).size() / 3);
    int value = wheel.paint;
    // The value wraps at both ends. With nine images there are three values: forwards 2 is
    // followed by 0, backwards 0 is followed by 2.
    if (!wheel.accept_good_state) {
        ++value;
        if (3LL * value >= static_cast<long long>(LeverLockLooks(wheel, TSpriteStates::kPressList).size())) value = 0;
    } else {
        --value;
        if (value < 0) value = values - 1;
    }
    SetValue(wheel, value);
}

void CGameCombinationLock4::StartTest(TSpriteStates& lever) {
    m_nGameState = kTesting;
    m_pActiveSprite = &lever;
    ShowListed(lever, true);
    for (TSpriteStates& wheel : words.Sprites_Desc_States) {
        if (!IsWheel(wheel)) continue;
        // "paint" stays untouched throughout the test; StepPart compares it for the lamps and
        // EndPause rebuilds the normal looks from it.
        wheel.position = wheel.need_position;
        std::vector<Sprite*>& shown = LeverLockLooks(wheel, TSpriteStates::kStatesList);
        const std::vector<Sprite*>& tests = LeverLockLooks(wheel, TSpriteStates::kFinishedList);
        // A value with no test look of its own keeps its ordinary looks at the test place.
        if (wheel.paint >= 0 && wheel.paint < static_cast<int>(tests.size())) {
            // All three slots get the same picture, so hovering over the wheel during a test does
            // not bring back an ordinary look.
            for (size_t look = 1; look < shown.size() && look <= 3; ++look) shown[look] = tests[static_cast<size_t>(wheel.paint)];
            SetSpriteImage(&wheel, kImageNormal);
        }
    }
    if (TSpriteStates* part = FindSpriteByMutex(kPartMutex)) SetSpriteImage(part, kImagePressed);
}

void CGameCombinationLock4::StepPart(float dt) {
    TSpriteStates* part = FindSpriteByMutex(kPartMutex);
    if (!part) {
        m_nGameState = kIdle;
        return;
    }
    // Called every frame of the travel, so the sound is started only when it is not already
    // playing.
    if (!part->move_sound.empty())
        if (ISoundService* sounds = GetMediaServices().sound)
            if (!sounds->IsPlayingName(part->move_sound)) sounds->Play(part->move_sound, false, "pMoveSpt->m_srMoveSound.c_str()");
    // mend: a part of no "speed" lands on its "need_position" at once (one log line) - as written it
    // would never arrive, state 5 would never end and the lock would take no more clicks.
    if (!MoveTowardsOrLand(part->position, part->need_position, part->speed, dt,
                           "the moving part's \"speed\""))
        return;
    // The part has arrived, so the pause starts now. A "pause_time" of 0 ends on the next step
    // with a positive dt, as the timer must fall below zero.
    m_fTimer = Finite(words.pause_time);
    m_nGameState = kPause;
    for (TSpriteStates& wheel : words.Sprites_Desc_States) {
        // Lamps light for single right wheels, even when the lock as a whole is still wrong. They
        // stay lit until EndPause.
        if (!IsWheel(wheel) || wheel.paint != wheel.need_state) continue;
        if (TSpriteStates* lamp = FindSpriteByMutex(wheel.sequence)) {
            SetSpriteImage(lamp, kImagePressed);
            PlayDataSound(lamp->press_sound, "pIndicatorSpt->m_srPressSound.c_str()");
        }
    }
}

void CGameCombinationLock4::EndPause(float dt) {
    // A wheel's 0.2 seconds at 0.06 a frame runs 0.14, 0.08, 0.02, -0.04 and so ends on the fourth
    // frame.
    m_fTimer -= dt;
    if (!(m_fTimer < 0.0f)) return;
    // The active sprite tells what the pause belongs to: the lever means a test has to be undone,
    // a wheel means there is nothing to put back.
    if (m_pActiveSprite && m_pActiveSprite->mutex == kLeverMutex) {
        if (TSpriteStates* part = FindSpriteByMutex(kPartMutex)) {
            part->position = part->m_vStartPosition;
            SetSpriteImage(part, kImageNormal);
        }
        for (TSpriteStates& wheel : words.Sprites_Desc_States) {
            if (!IsWheel(wheel)) continue;
            wheel.position = wheel.m_vStartPosition;
            // Sets the value the wheel already has, to overwrite the test look that StartTest put
            // into its slots.
            SetValue(wheel, wheel.paint);
            if (TSpriteStates* lamp = FindSpriteByMutex(wheel.sequence)) SetSpriteImage(lamp, kImageNormal);
        }
        ShowListed(*m_pActiveSprite, false);
        // This is the one place where the lock is judged, so turning the last wheel to its right
        // value solves nothing until the lever is used.
        m_nGameState = AllValuesRight() ? kSolved : kIdle;
    } else {
        m_nGameState = kIdle;
    }
    // Cleared last, because the lever is still needed above to hide its listed sprites and here to
    // lose its pressed look.
    if (m_pActiveSprite) SetSpriteImage(m_pActiveSprite, kImageNormal);
    m_pActiveSprite = nullptr;
}

// ---- drawing and state ----

void CGameCombinationLock4::Render() {
    RenderSpritesEmittersAndMovies(*this);
    // The solved effect is drawn after the sprites, so it lies over them.
    if (m_nGameState != kSolved || m_nFinalEmitter < 0) return;
    if (IParticleService* particles = LeverLockParticles()) {
        const engVector at = m_vFieldOrigin + words.back_fx_pos;
        particles->SetEmitterPosition(m_nFinalEmitter, at.x, at.y, true);
        particles->RenderEmitter(m_nFinalEmitter);
    }
}

std::optional<std::string> CGameCombinationLock4::SaveState() { return SaveSpritePaintState(words.Sprites_Desc_States); }

bool CGameCombinationLock4::LoadState(const char* text) {
    TSerializeIntArray state;
    // An empty or unreadable text returns here, before any sprite is changed.
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    size_t next = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Numbers are matched to sprites by list order, one each. With three numbers and five
        // sprites the last two keep what they have.
        if (next >= state.int_array.size()) break;
        const int value = state.int_array[next++];
        // Goes through SetValue so that a loaded wheel shows the looks of its value.
        if (IsWheel(sprite)) SetValue(sprite, value);
        else sprite.paint = value;
    }
    return true;
}
