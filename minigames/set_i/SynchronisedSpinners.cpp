/*
 * A start press sets all spinners turning together, and the run stops in the frame in which at
 * least one passes a full turn; the board is solved if all of them then stand close enough to
 * angle 0. The player influences this by swapping sockets, since PressStart adds to a spinner's
 * speed the min_length of the socket at the same position. A failed run passes through a timed
 * effects state before play returns to idle. m_pSwapObject1 has two uses: the start button during
 * a run, the first chosen socket otherwise.
 */
#include "minigames/set_i/SynchronisedSpinners.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/MediaServices.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kSpinnersHintOff = 0;
constexpr float kSpinnersRadian = 3.1415927f / 180.0f;
constexpr float kSpinnersFullTurn = 6.2831855f;
}  // namespace

CRotationAround4::CRotationAround4() = default;

CRotationAround4::~CRotationAround4() {
    SetHintButtonState(kSpinnersHintOff);
    // The records hold only emitter numbers, so the emitters have to be destroyed through them
    // while the records still exist.
    DestroyRecordParticleEmitters(*this);
}

bool CRotationAround4::Init() { return TemplateGameInit(*this); }

bool CRotationAround4::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CRotationAround4::InitFromDescription(const std::string& fileName) {
    // The list is read anew: pointers into the old one go.
    m_pHoverSprite = m_pSwapObject1 = m_pSwapObject2 = nullptr;
    m_nGameState = kIdle;
    return InitFromDescriptionAndStamp(*this, fileName);
}

void CRotationAround4::Reset() {
    // Effects of a failed run shown when the reset comes go with it.
    DestroyRecordParticleEmitters(*this);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        // Degrees become radians, so 90 gives about 1.5708; scenery keeps its angle. These angles
        // matter for the first run only, because EndEffects sets the spinners to 0 after a failed
        // one.
        if (sprite.mutex != 0) sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kSpinnersRadian;
    }
    m_nGameState = kIdle;
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
}

// ---- rules ----

bool CRotationAround4::AllSpinnersAligned() const {
    return std::all_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(), [](const TSpriteStates& s) {
        // The angle is measured from 0 without going round the circle: a spinner at 6.2 radians,
        // just short of a full turn, counts as 6.2 away.
        return !IsSpinner(&s) || std::fabs(s.m_fAngle) <= kAlignedWithin;
    });
}

// ---- the frame ----

void CRotationAround4::Update(float dt) {
    if (InputAllowed(kGateMs)) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* pick = FindRotatedSpriteAtAny(pointer);
        SetCursorFromSprite(pick);
        StepHoverImages(*this, pick, m_pHoverSprite);
        switch (m_nGameState) {
        case kIdle:
            if (pick && host.KeyWentDown(kLeftButton)) {
                // Presses act in the idle state only, so neither sockets nor speeds can change
                // during a run.
                if (pick->mutex == kStartMutex)
                    PressStart(*pick);
                else if (IsSocket(pick))
                    PressSocket(*pick);
            }
            break;
        case kSpinning:
            StepRun(dt);
            break;
        case kSwapping:
            StepSwap(dt);
            break;
        case kEffects: {
            // Emitters are advanced in this state alone. With a time of 2, the state ends in the
            // first frame that takes the summed dt past 2.
            m_fTimer -= dt;
            if (IParticleService* particles = GetMediaServices().particles)
                for (const TSpriteStates& sprite : words.Sprites_Desc_States)
                    if (IsSpinner(&sprite) && sprite.particleFxEmitter >= 0)
                        particles->UpdateEmitter(sprite.particleFxEmitter, dt);
            if (m_fTimer < 0.0f) EndEffects();
            break;
        }
        case kSolved:
            CompleteOnceWithWinSound(*this);
            break;
        default:
            break;
        }
    }
    StepHintButton();
}

void CRotationAround4::PressStart(TSpriteStates& button) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    SetSpriteImage(&button, kImagePressed);
    PlayDataSound(button.press_sound, "m_pSwapObject1->m_srPressSound.c_str()");
    // A socket chosen but not yet paired is dropped here, before the button takes over its slot.
    if (m_pSwapObject1) SetSpriteImage(m_pSwapObject1, kImageNormal);
    if (m_pSwapObject2) SetSpriteImage(m_pSwapObject2, kImageNormal);
    // The slot keeps the button so that StepRun can give it back its normal image when the run
    // stops.
    m_pSwapObject1 = &button;
    m_pSwapObject2 = nullptr;
    m_nGameState = kSpinning;
    // The run speed as the data gives it: below 0 the spinner turns backwards.
    for (TSpriteStates& spinner : sprites) {
        if (!IsSpinner(&spinner)) continue;
        const auto socket = std::find_if(sprites.begin(), sprites.end(), [&](const TSpriteStates& s) {
            return IsSocket(&s) && s.position == spinner.position;
        });
        // The sum goes into m_fSpare and leaves speed untouched, so repeated runs do not pile up.
        // A speed of 1.5 on a socket of 0.5 gives 2 radians a second, a full turn in about 3.14
        // seconds.
        if (socket != sprites.end()) spinner.m_fSpare = Finite(Finite(spinner.speed) + Finite(socket->min_length));
    }
}

void CRotationAround4::PressSocket(TSpriteStates& socket) {
    SetSpriteImage(&socket, kImagePressed);
    PlayDataSound(socket.press_sound, "pSpt->m_srPressSound.c_str()");
    if (!m_pSwapObject1)
        m_pSwapObject1 = &socket;
    else if (!m_pSwapObject2)
        m_pSwapObject2 = &socket;
    if (!m_pSwapObject1 || !m_pSwapObject2) return;
    // A second press on the same socket takes the choice back.
    if (m_pSwapObject1 == m_pSwapObject2) {
        SetSpriteImage(&socket, kImageNormal);
        m_pSwapObject1 = m_pSwapObject2 = nullptr;
        return;
    }
    // Both targets are taken before either socket moves. With sockets at (100, 50) and (300, 50),
    // the first heads for (300, 50) and the second for (100, 50).
    m_pSwapObject1->m_vTargetPosition = m_pSwapObject2->position;
    m_pSwapObject2->m_vTargetPosition = m_pSwapObject1->position;
    m_nGameState = kSwapping;
}

void CRotationAround4::StepRun(float dt) {
    bool stops = false;
    for (TSpriteStates& spinner : words.Sprites_Desc_States) {
        if (!IsSpinner(&spinner)) continue;
        spinner.m_fAngle = Finite(spinner.m_fAngle + spinner.m_fSpare * dt);
        if (spinner.m_fAngle > kSpinnersFullTurn) {
            // The overshoot is thrown away rather than carried on: 6.33 becomes exactly 0, not
            // 0.05. Spinners that finish in the same frame therefore agree exactly, and the choice
            // of effect below can compare with 0.
            spinner.m_fAngle = 0.0f;
            stops = true;
        }
        if (!Settling()) KeepDataSoundPlaying(spinner.move_sound, "Spt.m_srMoveSound.c_str()");
    }
    // The stop is acted on after the loop, so every spinner has had this frame's step and their
    // order in the list does not matter.
    if (!stops) return;
    if (m_pSwapObject1) SetSpriteImage(m_pSwapObject1, kImageNormal);
    m_pSwapObject1 = nullptr;
    if (AllSpinnersAligned()) {
        m_nGameState = kSolved;
        return;
    }
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& spinner : words.Sprites_Desc_States) {
        if (!IsSpinner(&spinner)) continue;
        // Spinners that completed their turn show one effect, those left short of it the other.
        const std::string& effect = spinner.m_fAngle == 0.0f ? spinner.particle_fx : spinner.particle_fx_highlight;
        // The old emitter goes first, since its number is about to be overwritten and nothing else
        // holds it.
        if (particles && spinner.particleFxEmitter >= 0) particles->DestroyEmitter(spinner.particleFxEmitter);
        spinner.particleFxEmitter = particles && !effect.empty() ? particles->CreateEmitter(effect) : -1;
        // A number of 0 or more also proves that particles is not null, as a missing service
        // leaves -1.
        if (spinner.particleFxEmitter >= 0) {
            particles->StartEmitter(spinner.particleFxEmitter);
            // mend: the effect stands at the field origin plus the spinner's place: as written, at
            // its place alone, it would stand one origin away from the spinner it belongs to.
            const engVector at = m_vFieldOrigin + spinner.position;
            particles->SetEmitterPosition(spinner.particleFxEmitter, at.x, at.y, true);
        }
        PlayDataSound(spinner.user_sound1, "Spt.m_srUserSound1.c_str()");
    }
    m_fTimer = Finite(words.particle_effect_time);
    m_nGameState = kEffects;
}

bool CRotationAround4::StepSwap(float dt) {
    if (!m_pSwapObject1 || !m_pSwapObject2) {
        m_nGameState = kIdle;
        return false;
    }
    // mend: a socket of no speed lands on its target at once (SlideSpriteToTarget): as written the
    // swap would wait for ever on a socket that never moves, or moves away backwards.
    bool moving = false;
    for (TSpriteStates* socket : {m_pSwapObject1, m_pSwapObject2}) {
        if (!Settling()) KeepDataSoundPlaying(socket->move_sound, "m_pSwapObject1->m_srMoveSound.c_str()");
        // The slide stands on the left of the "or" so that it runs for both sockets. The other way
        // round, a first socket still moving would keep the second from being stepped.
        moving = !SlideSpriteToTarget(*this, *socket, &dt) || moving;
    }
    if (moving) return true;
    for (TSpriteStates* socket : {m_pSwapObject1, m_pSwapObject2}) {
        // Copying the target removes any rounding left by the slide, which matters because
        // PressStart finds a spinner's socket by comparing positions for equality.
        socket->position = socket->m_vTargetPosition;
        SetSpriteImage(socket, kImageNormal);
    }
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
    m_nGameState = kIdle;
    return false;
}

void CRotationAround4::EndEffects() {
    m_nGameState = kIdle;
    DestroyRecordParticleEmitters(*this);
    // All spinners start the next run level from 0, so from then on only their speeds decide the
    // outcome.
    for (TSpriteStates& spinner : words.Sprites_Desc_States)
        if (IsSpinner(&spinner)) spinner.m_fAngle = 0.0f;
}

// ---- drawing and state ----

void CRotationAround4::Render() { RenderSpritesTurnedWithEmitters(*this); }

std::optional<std::string> CRotationAround4::SaveState() {
    // Only settled boards are written: a run or its effects as all spinners at 0, a swap as
    // finished. This changes the live records too, while m_nGameState stays, so a saved run
    // carries on from 0.
    if (m_nGameState == kSpinning || m_nGameState == kEffects)
        for (TSpriteStates& spinner : words.Sprites_Desc_States)
            if (IsSpinner(&spinner)) spinner.m_fAngle = 0.0f;
    if (m_nGameState == kSwapping && m_pSwapObject1 && m_pSwapObject2)
        for (TSpriteStates* socket : {m_pSwapObject1, m_pSwapObject2}) socket->position = socket->m_vTargetPosition;
    return SaveSpritePositionsAndAngles(words.Sprites_Desc_States);
}

// Speeds need no restoring: PressStart works them out from the loaded places at the next start.
bool CRotationAround4::LoadState(const char* text) { return LoadSpritePositionsAndAngles(text, words.Sprites_Desc_States); }
