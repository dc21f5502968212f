/*
 * Runs a chain of stages, each a list of button ids to be pressed in order. Update records the
 * button held down in m_pActivSpt, and Release judges it against the place m_iStep of the current
 * stage's list. A finished list leads through StageSolved, with or without a movie phase, to
 * EnterStage for the next stage, and a stage id that finds no sprite solves the game. The object
 * owns m_pMovie and destroys it on reload, on reset, at the movie's end and in the destructor.
 */
#include "minigames/set_f/CombinationLock9.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/MediaServices.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"

CCombinationLock_9::CCombinationLock_9() = default;

CCombinationLock_9::~CCombinationLock_9() {
    DestroyGameMovie(m_pMovie);
}

bool CCombinationLock_9::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pHoverSprite = nullptr;
    m_pActivSpt = nullptr;
    DestroyGameMovie(m_pMovie);
    EnterStage(kFirstStageId);
    StampGate();
    return read;
}

// The step count, the images and the button held down stay as they are. mend: a stage movie still
// playing goes with the stage it belonged to; kept, as written, it is neither drawn nor advanced
// outside its phase, and the next solved stage's movie would take its place with the old one never
// destroyed.
void CCombinationLock_9::Reset() {
    DestroyGameMovie(m_pMovie);
    EnterStage(kFirstStageId);
}

void CCombinationLock_9::EnterStage(int id) {
    m_pStage = GetSpriteById(id);
    if (!m_pStage) {
        m_nPhase = kPhaseSolved;
        return;
    }
    // Hiding comes before showing, so a button listed by both the old and the new stage ends up
    // visible.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kButtonMutex) sprite.visible = false;
    for (TSpriteStates* button : SpritesListedBy(*m_pStage)) button->visible = true;
    m_nPhase = kPhasePlay;
}

void CCombinationLock_9::StageSolved() {
    // The next stage counts from 0 again. With a movie, that stage is entered only when Update
    // sees the movie finished; without one it is entered here.
    m_iStep = 0;
    m_pMovie = MakeGameMovie(m_pStage->movie);
    if (m_pMovie) {
        m_pMovie->SetPosition({Finite(m_pStage->position.x), Finite(m_pStage->position.y)});
        m_nPhase = kPhaseMovie;
        return;
    }
    EnterStage(m_pStage->parent);
}

void CCombinationLock_9::Release() {
    PlayDataSound(m_pActivSpt->press_sound, "m_pActivSpt->m_srPressSound.c_str()");
    const std::vector<int>& order = m_pStage->vector_int;
    bool solved = false;
    // With the list 4,7 a release of id 4 moves m_iStep to 1, and id 7 then moves it to 2, the
    // size of the list, which solves the stage. A wrong id advances the step too, but Update sets
    // it back to 0 in the same call.
    if (m_iStep >= 0 && static_cast<size_t>(m_iStep) < order.size()) {
        m_bSequenceOk = m_pActivSpt->id == order[static_cast<size_t>(m_iStep)];
        if (m_bSequenceOk) PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        ++m_iStep;
        solved = m_bSequenceOk && static_cast<size_t>(m_iStep) == order.size();
    }
    // Cleared before the stage changes, so one press is judged once and does not carry over into
    // the next stage.
    m_pActivSpt = nullptr;
    if (solved) StageSolved();
}

void CCombinationLock_9::Update(float dt) {
    if (!InputAllowed()) return;
    LocationHost& host = GetLocationHost();
    const bool held = host.KeyHeld(CFieldMiniGame::kLeftButton);
    const bool released = host.KeyWentUp(CFieldMiniGame::kLeftButton);
    TSpriteStates* hovered = FindVisibleSpriteAt(PointerNow());
    SetCursorFromSprite(hovered);
    StepHover(hovered);
    if (m_nPhase == kPhasePlay && m_pStage) {
        if (held && hovered && hovered->mutex == kButtonMutex) {
            SetSpriteImage(hovered, kImagePressed);
            m_pActivSpt = hovered;
        }
        if (released && m_pActivSpt) Release();
        // Tested after Release, so a wrong press is answered in the same call. Raising the flag
        // again below keeps the sound from repeating on the next one.
        if (!m_bSequenceOk) {
            PlayDataSound(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
            for (TSpriteStates& sprite : words.Sprites_Desc_States)
                if (sprite.mutex == kButtonMutex && sprite.m_nImage >= kImagePressed) SetSpriteImage(&sprite, kImageNormal);
            m_bSequenceOk = true;
            m_iStep = 0;
        }
    } else if (m_nPhase == kPhaseMovie) {
        if (m_pMovie) m_pMovie->Update(dt);
        if (!m_pMovie || m_pMovie->IsFinished()) {
            DestroyGameMovie(m_pMovie);
            // m_pStage is still the solved stage here, so its parent names the one that follows.
            EnterStage(m_pStage ? m_pStage->parent : 0);
        }
    }
    if (m_nPhase == kPhaseSolved) completeFlag = true;
    StepHintButton();
}

void CCombinationLock_9::Render() {
    RenderSpriteImages(*this);
    if (m_nPhase != kPhaseMovie || !m_pMovie || m_pMovie->IsFinished()) return;
    // The clamp has to come before the cast, since 256 would wrap to 0 in a uint8_t.
    m_pMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
    m_pMovie->Render();
}
