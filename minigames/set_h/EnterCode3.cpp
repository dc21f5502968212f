/*
 * Runs a keypad as a small state machine that Update steps once a frame. In kEntering a click goes
 * to PressKey, which appends the key's number to m_Entered and switches to kJudging; the following
 * frames call Judge until the movie and the lights let it choose between kSolved, a Reset and more
 * entering. InitFromDescription has to come first, since it fills m_Code, finds the display and
 * makes the movies that Judge and Render work with.
 */
#include "minigames/set_h/EnterCode3.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

CEnterCode_3::~CEnterCode_3() {
    SetHintButtonState(0);
    DestroyGameMovie(m_pKeyMovie);
    DestroyGameMovie(m_pAmbientMovie);
}

bool CEnterCode_3::Init() { return TemplateGameInit(*this); }

bool CEnterCode_3::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// A negative number gives the digits of its size (a mend: its remainders would be negative digits
// that no key enters, so the code could never be completed).
void CEnterCode_3::AppendDigits(int number) {
    // Widened before llabs, because the size of the lowest int does not fit an int.
    long long rest = std::llabs(static_cast<long long>(number));
    // Runs at least once, so 0 still gives a digit. A press leaves m_Entered at least one long, so
    // an empty m_Code could not be matched.
    do {
        m_Code.push_back(static_cast<int>(rest % 10));
        rest /= 10;
    } while (rest != 0);
}

bool CEnterCode_3::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // A second call keeps the digits it has; appending again would turn the four digits of 4071
    // into eight.
    if (m_Code.empty()) AppendDigits(words.gun_default_strings);
    m_pDisplay = GetSpriteById(kDisplayId);
    if (TSpriteStates* ambient = GetSpriteById(kAmbientId); ambient && !m_pAmbientMovie)
        m_pAmbientMovie = MakeGameMovie(ambient->movie);
    if (!m_pKeyMovie && m_pDisplay) {
        m_pKeyMovie = MakeGameMovie(m_pDisplay->neighbors);
        // A mend: the display's movie stands where the display is drawn, at the field origin plus
        // its place. At its place alone it would stand one origin away from the display it hides.
        m_KeyMoviePos = m_vFieldOrigin + engVector{Finite(m_pDisplay->position.x), Finite(m_pDisplay->position.y)};
    }
    m_pHoverSprite = nullptr;
    StampGate();
    return read;
}

// Judge calls this too, on a wrong entry, so it has to leave the state at kEntering itself. m_Code
// and both movies are kept.
void CEnterCode_3::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        // On a key this field holds the seconds it still stays lit, so it is cleared together with
        // the lit image.
        sprite.max_height = 0.0f;
        SetSpriteImage(&sprite, kImageNormal);
    }
    if (m_pDisplay) m_pDisplay->visible = true;
    m_Entered.clear();
    m_iState = kEntering;
}

std::optional<std::string> CEnterCode_3::SaveState() { return SaveEmptyIntState(); }

bool CEnterCode_3::LoadState(const char* text) { return DiscardIntState(text); }

// ---- the rule ----

bool CEnterCode_3::IsCodeComplete() const { return m_Entered == m_Code; }

bool CEnterCode_3::UpdateKeyLights(float dt) {
    bool lit = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Indicators show the lit image too; IsKey keeps them from being counted down and going
        // dark.
        if (!IsKey(&sprite) || sprite.m_nImage != kImageLit) continue;
        sprite.max_height = Finite(sprite.max_height) - dt;
        // Strictly below 0: with 0.5 seconds and steps of 0.25 a key is still lit at 0.0 and goes
        // dark on the third step.
        if (sprite.max_height < 0.0f) {
            sprite.max_height = 0.0f;
            SetSpriteImage(&sprite, kImageNormal);
        } else {
            lit = true;
        }
    }
    return lit;
}

void CEnterCode_3::PressKey(TSpriteStates& key) {
    PlayDataSound(key.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    m_Entered.push_back(key.id);
    // Bounds the index into m_Code in the loop below.
    if (m_Entered.size() <= m_Code.size()) {
        if (words.CheckButtonNeed) {
            SetSpriteImage(&key, kImageLit);
            key.max_height = Finite(words.max_time_limit);
        }
        // With the code 1, 7, 0, 4 the entry 1, 7 lights the sprites 50 and 51; a wrong last digit
        // lights nothing new.
        for (size_t i = 0; i < m_Entered.size(); ++i)
            if (m_Entered[i] == m_Code[i])
                SetSpriteImage(GetSpriteById(kFirstIndicatorId + static_cast<int>(i)), kImageLit);
    }
    if (!key.movie.empty()) {
        // The old player goes before its pointer is overwritten, or the destructor could no longer
        // reach it.
        DestroyGameMovie(m_pKeyMovie);
        m_pKeyMovie = MakeGameMovie(key.movie);
        m_KeyMoviePos = {Finite(key.particle_fx_delta.x), Finite(key.particle_fx_delta.y)};
    }
    if (m_pKeyMovie) {
        // Rewound, since a player left finished by an earlier press would let Judge decide at
        // once.
        m_pKeyMovie->Reset(false);
        m_pKeyMovie->Update(0.0f);
        if (m_pDisplay) m_pDisplay->visible = false;
    }
    // Set for a key without a movie as well; Judge first runs in the next frame.
    m_iState = kJudging;
}

bool CEnterCode_3::Judge(float dt, bool lit) {
    if (m_pKeyMovie) {
        m_pKeyMovie->Update(dt);
        if (!m_pKeyMovie->IsFinished()) return false;
    }
    if (lit) return false;
    // The length is tested before std::equal, which reads one element of m_Code for each entered
    // digit and would run past its end on a longer entry. With the code 1, 7, 0, 4 the entry 1, 7
    // goes on, while 1, 0 resets.
    if (IsCodeComplete()) {
        KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        m_iState = kSolved;
    } else if (m_Entered.size() > m_Code.size() ||
               !std::equal(m_Entered.begin(), m_Entered.end(), m_Code.begin())) {
        Reset();
        KeepDataSoundPlaying(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
    } else {
        m_iState = kEntering;
    }
    // Undoes the hiding in PressKey, whichever way the judging went.
    if (m_pDisplay) m_pDisplay->visible = true;
    return true;
}

// ---- the frame ----

void CEnterCode_3::Update(float dt) {
    if (ModalDialogStops() || !InputGateOpen()) return;
    if (m_pAmbientMovie) {
        m_pAmbientMovie->Update(dt);
        if (m_pAmbientMovie->IsFinished()) m_pAmbientMovie->Reset(false);
    }
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* hovered = FindVisibleSpriteAt(pointer.at);
    if (m_iState != kEntering && m_pKeyMovie) {
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    } else {
        SetCursorFromSprite(hovered);
        if (m_iState == kEntering) {
            // Only images below the hover image are raised, so a lit key keeps its light under the
            // pointer; the test for the sprite just left spares it in the same way.
            if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageHover)
                SetSpriteImage(hovered, kImageHover);
            if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageLit)
                SetSpriteImage(m_pHoverSprite, kImageNormal);
        }
    }
    // Counted before the switch, so a key pressed in this frame does not lose this frame's dt.
    const bool lit = words.CheckButtonNeed && UpdateKeyLights(dt);
    m_pHoverSprite = hovered;
    switch (m_iState) {
        case kEntering:
            if (pointer.pressed && IsKey(hovered)) PressKey(*hovered);
            break;
        case kJudging:
            // A playing key movie or a lit key holds the judging, and the hint button, back.
            if (!Judge(dt, lit)) return;
            break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

void CEnterCode_3::Render() {
    const uint32_t colour = DrawColour();
    const uint8_t alpha = static_cast<uint8_t>(colour >> 24);
    // Once the movie has finished it is no longer drawn, and Judge brings the display back.
    if (m_iState == kJudging && m_pKeyMovie && !m_pKeyMovie->IsFinished()) {
        m_pKeyMovie->SetAlpha(alpha);
        m_pKeyMovie->RenderAt(m_KeyMoviePos, nullptr);
    }
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Drawn in its turn in the list, so the list order decides which sprites cover the ambient
        // movie.
        if (sprite.id == kAmbientId) {
            if (m_pAmbientMovie)
                m_pAmbientMovie->RenderAt(engVector{Finite(sprite.position.x), Finite(sprite.position.y)}, nullptr);
            continue;
        }
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!sprite.visible || images.empty() || !images[0]) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
}
