/*
 * Shows the player a sequence of pressed parts and then checks whether the player repeats it.
 * StepPhase leads from the start delay through the demonstration to the player's turn, and a wrong
 * attempt goes through the failure flash back to the demonstration. Presses gather in m_vInput,
 * which is held against m_vSequence, both lists of indexes into the parts. With "type_no_demo"
 * nothing is shown and no attempt fails; the latest presses are simply compared each time.
 */
#include "minigames/set_l/PressButtonsGame.h"

#include <algorithm>
#include <cstdlib>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"

CPressButtonsGame::CPressButtonsGame() = default;

CPressButtonsGame::~CPressButtonsGame() = default;

bool CPressButtonsGame::Init() { return ReinitFieldGame(*this); }

float CPressButtonsGame::StartDelay() const { return words.type_no_demo ? 0.0f : Finite(words.pause_time); }

bool CPressButtonsGame::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    ParseSequence(words.words);
    m_nPhase = kStartDelay;
    m_fStartDelay = StartDelay();
    m_nShowIndex = 0;
    m_fShowTimer = 0.0f;
    m_pFailDialog = nullptr;
    // These are pointers into the part list that has just been read anew, so old ones must not
    // stay.
    m_vDemonstrated.clear();
    return read;
}

bool CPressButtonsGame::ApplyDescriptionFields(GameStateRecord& record, bool) {
    return ApplyDescriptionFieldsAndComplete(*this, &record);
}

void CPressButtonsGame::ParseSequence(const std::string& text) {
    m_vSequence.clear();
    m_vInput.clear();
    size_t start = 0;
    // A bound against an absurd sequence text: no player repeats thousands of presses.
    while (m_vSequence.size() < kMostListItems) {
        const size_t space = text.find(' ', start);
        // "3 1 2" gives {3, 1, 2}. Two spaces in a row add a 0 between the numbers, and since a
        // piece is stored before the end is tested, the sequence has at least one entry.
        m_vSequence.push_back(std::atoi(text.substr(start, space == std::string::npos ? std::string::npos : space - start).c_str()));
        if (space == std::string::npos) break;
        start = space + 1;
    }
}

TSpriteStates* CPressButtonsGame::SpriteAt(int index) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    return index >= 0 && static_cast<size_t>(index) < sprites.size() ? &sprites[static_cast<size_t>(index)] : nullptr;
}

void CPressButtonsGame::ShowSequenceStep(int i) {
    if (i < 0 || static_cast<size_t>(i) >= m_vSequence.size()) return;
    TSpriteStates* sprite = SpriteAt(m_vSequence[static_cast<size_t>(i)]);
    if (!sprite) return;
    if (sprite->m_nLook != kLookFinished) {
        // A part that is still pressed keeps its earlier starting look; otherwise it would blend
        // from pressed to pressed.
        if (sprite->m_nLook != kLookPressed) sprite->m_nFromLook = sprite->m_nLook;
        sprite->m_nLook = kLookPressed;
        sprite->m_fBlend = 0.0f;
    }
    // Set even when the look stays as it is, so a repeated step holds the part for the full time
    // again.
    sprite->m_fPressTime = SpeedOf(words.wait_press_demo);
    if (std::find(m_vDemonstrated.begin(), m_vDemonstrated.end(), sprite) == m_vDemonstrated.end())
        m_vDemonstrated.push_back(sprite);
    PlayDataSound(sprite->press_sound, "states1.m_srPressSound.c_str()");
}

bool CPressButtonsGame::IsSolved() {
    // Has a side effect: a match also sets completeFlag. The size test keeps std::equal from
    // reading past the presses.
    if (m_vInput.size() < m_vSequence.size() || !std::equal(m_vSequence.begin(), m_vSequence.end(), m_vInput.begin()))
        return false;
    completeFlag = true;
    return true;
}

void CPressButtonsGame::StopEffects(bool immediately) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (int emitter : {m_nUserEmitter1, m_nUserEmitter2})
        if (emitter >= 0) particles->StopEmitter(emitter, immediately);
}

void CPressButtonsGame::StartEffect(int emitter) {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && emitter >= 0) particles->StartEmitter(emitter);
    // One timer serves both emitters; Update stops them when it runs out.
    m_fEffectTimer = kEffectSeconds;
}

void CPressButtonsGame::AppendPress(int index) {
    m_vInput.push_back(index);
    // Keeps only the latest presses, as many as the sequence has. For {1, 2, 3}, the presses 5, 1,
    // 2, 3 leave {5, 1, 2} and then {1, 2, 3}, which matches without a fresh start.
    if (m_vInput.size() > m_vSequence.size()) m_vInput.erase(m_vInput.begin());
}

bool CPressButtonsGame::StartEffectOfPresses(bool solved) {
    if (solved) {
        StopEffects(true);
        StartEffect(m_nUserEmitter2);
        return false;
    }
    // A mistake shows only when the window is full: in a sequence of four, a wrong first press
    // fails at the fourth. True is returned for a failure alone, never for a win.
    if (m_vInput.size() != m_vSequence.size() || words.type_no_demo) return false;
    StopEffects(true);
    m_vInput.clear();
    m_nPhase = kFailureFlash;
    m_nFadeStep = 0;
    // The demonstration after the flash has to begin at the first step again.
    m_nShowIndex = 0;
    StartEffect(m_nUserEmitter1);
    return true;
}

void CPressButtonsGame::ForgetEndedDemonstrations() {
    std::erase_if(m_vDemonstrated, [](const TSpriteStates* sprite) { return sprite->m_nLook != kLookPressed; });
}

void CPressButtonsGame::OnSpritePressed(int index) {
    // A demonstrated press that ends once the player's turn has begun (a short "wait_demo_step")
    // is the game's own: counting it would fill the player's window with a press never made.
    if (TSpriteStates* shown = SpriteAt(index);
        shown && std::find(m_vDemonstrated.begin(), m_vDemonstrated.end(), shown) != m_vDemonstrated.end())
        return;
    AppendPress(index);
    TSpriteStates* sprite = SpriteAt(index);
    // IsSolved runs first and sees the press just added; a failure then empties the presses.
    if (StartEffectOfPresses(IsSolved())) {
        if (sprite && !sprite->m_vImages[TSpriteStates::kErrorList].empty()) {
            // Starting from the error look with a blend of 0 shows the error picture first and
            // lets it fade into the normal one.
            sprite->m_nFromLook = kLookError;
            sprite->m_nLook = kLookNormal;
            sprite->m_fBlend = 0.0f;
        }
        if (CBaseGui* dialog = FindDialogOnce(m_pFailDialog, words.steam_def_anim, nullptr)) ShowFoundDialogOrReset(dialog);
    }
    if (sprite) PlayDataSound(sprite->press_sound, "states.m_srPressSound.c_str()");
}

// ---- the frame ----

void CPressButtonsGame::Update(float dt) {
    StepHintButton();
    if (ModalDialogStops()) return;
    if (m_nPhase == kPlayerTurn) {
        engVector pointer;
        GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
        SetCursorFromSprite(HitTestSprite(pointer, nullptr, nullptr));
    }
    m_fEffectTimer -= dt;
    if (m_fEffectTimer <= 0.0f) StopEffects(false);
    StepPhase(dt);
    CTemplateMiniGame::Update(dt);
    // Pruned after the template's update, so that a demonstrated press ending there is still
    // listed when OnSpritePressed looks it up.
    ForgetEndedDemonstrations();
}

void CPressButtonsGame::StepPhase(float dt) {
    switch (m_nPhase) {
        case kStartDelay:
            m_fStartDelay -= dt;
            if (m_fStartDelay <= 0.0f) m_nPhase = kDemonstrating;
            break;
        case kDemonstrating: {
            IParticleService* particles = GetMediaServices().particles;
            // The replay waits until the failure effect has finished.
            if (particles && m_nUserEmitter1 >= 0 && particles->IsWorking(m_nUserEmitter1)) break;
            if (words.type_no_demo) {
                m_nPhase = kPlayerTurn;
                break;
            }
            m_fShowTimer -= dt;
            if (m_fShowTimer > 0.0f) break;
            if (static_cast<size_t>(m_nShowIndex) < m_vSequence.size()) {
                // The first step shows at once, and the last is followed by a full wait. With
                // three steps and a wait of 0.5, they start at about 0, 0.5 and 1 second, and the
                // player's turn comes at about 1.5.
                m_fShowTimer = Finite(words.wait_demo_step);
                ShowSequenceStep(m_nShowIndex);
                ++m_nShowIndex;
            } else {
                m_nPhase = kPlayerTurn;
                m_nShowIndex = 0;
            }
            break;
        }
        case kFailureFlash:
            if (words.type_no_demo) {
                m_nPhase = kPlayerTurn;
                break;
            }
            // The mask first rises to opaque and then falls to 0; m_nFadeStep remembers which half
            // is running.
            if (m_nFadeStep == 0) {
                if (ApproachValueOrLand(m_fMaskAlpha, kOpaque, kFlashSpeed, dt, "the failure flash")) m_nFadeStep = 1;
            } else if (ApproachValueOrLand(m_fMaskAlpha, 0.0f, kFlashSpeed, dt, "the failure flash")) {
                m_nFadeStep = 0;
                m_nPhase = kDemonstrating;
            }
            break;
        default:
            break;
    }
}

void CPressButtonsGame::Render() {
    CFieldMiniGame::Render();
    CTemplateMiniGame::Render();
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    const engVector at = m_vFieldOrigin + words.user_particle_fx_delta;
    for (int emitter : {m_nUserEmitter1, m_nUserEmitter2}) {
        if (emitter < 0) continue;
        // Placed anew on each draw, so both effects follow the field's origin.
        particles->SetEmitterPosition(emitter, at.x, at.y, true);
        particles->RenderEmitterCapped(emitter, static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
    }
}

void CPressButtonsGame::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vStartPosition;
    // The sequence itself is kept, so after the delay the same one is shown again.
    m_nPhase = kStartDelay;
    m_fStartDelay = StartDelay();
    m_nShowIndex = 0;
    m_vInput.clear();
    m_vDemonstrated.clear();
}
