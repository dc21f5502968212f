/*
 * Runs a lock whose buttons must be pressed in a listed order, one press movie at a time. Setting
 * up turns the description's word list into m_Code; Update then hit-tests the pointer, and a press
 * takes the game from kWaiting to kPressMovie. m_nCorrect is both the count done and the index of
 * the next code value, and it rises only when StepPressMovie finds the movie over. The hover and
 * pressed pointers refer into the sprite list, so that list must not be resized while they are
 * set.
 */
#include "minigames/set_h/GameCombinationLock7.h"

#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "flow/HintButton.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"

CGameCombinationLock_7::~CGameCombinationLock_7() {
    // The sprites hold their press movies as raw pointers, so these are released here, while the
    // base class still has its sprite list.
    SetHintButtonState(0);
    DestroyButtonMovies();
}

bool CGameCombinationLock_7::Init() { return TemplateGameInit(*this); }

bool CGameCombinationLock_7::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CGameCombinationLock_7::DestroyButtonMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
}

void CGameCombinationLock_7::SetAnglesFromData() {
    // "first_angle" in degrees, as radians in [0, 2 pi).
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // 90 degrees gives about 1.571; -90 gives -1.571, which the wrap turns into 4.712.
        sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kTwoPi / 360.0f;
        WrapAngle(sprite.m_fAngle);
    }
}

bool CGameCombinationLock_7::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    RelinkParentsByMutex(*this);
    SetAnglesFromData();
    m_Code = BarSeparatedInts(words.words, kMostListItems);
    StampGate();
    return read;
}

void CGameCombinationLock_7::Reset() {
    // A press movie still attached stays, drawn where it stood, until its button is pressed again.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    SetAnglesFromData();
    m_iState = kWaiting;
    m_pHoverSprite = nullptr;
    m_pPressedButton = nullptr;
    m_nCorrect = 0;
}

std::optional<std::string> CGameCombinationLock_7::SaveState() { return SaveEmptyState(); }

bool CGameCombinationLock_7::LoadState(const char* text) { return LoadSpritePositions(text, words.Sprites_Desc_States); }

// ---- the rule ----

TSpriteStates* CGameCombinationLock_7::HitTestButtons(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const engVector local = point - m_vFieldOrigin;
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
        TSpriteStates& sprite = *it;
        if (sprite.mutex == 0) continue;
        // Goes by "id", not by place in the list: with two presses done, ids 1 and 2 are passed
        // over and 3 is the first that can be hit. Ids of 0 or less are not hit at all.
        if (sprite.id <= 0 || static_cast<uint32_t>(sprite.id) <= m_nCorrect) continue;
        const engVector centre = AbsolutePosition(sprites, sprite);
        // The point is turned about the sprite's centre instead of the picture, and the field
        // origin, taken off for the turn, is added back for the hit test.
        const engVector turned = RotatePoint(centre, local, sprite.m_fAngle) + m_vFieldOrigin;
        if (HitTestSprite(turned, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

IMoviePlayer* CGameCombinationLock_7::PressMovie(const std::string& name) {
    return name.empty() ? nullptr : GetMovieManager().CreateMovie(name);
}

void CGameCombinationLock_7::PressButton(TSpriteStates& button) {
    PlayDataSound(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    m_pPressedButton = &button;
    m_iState = kPressMovie;
    // A movie from an earlier press may still be attached after a Reset, so it goes before the
    // pointer is overwritten.
    DestroyGameMovie(button.m_pMovie);
    if (m_Code[m_nCorrect] == button.id) {
        PlayDataSound(button.user_sound2, "pSpriteTest->m_srUserSound2.c_str()");
        button.m_pMovie = PressMovie(button.movie);
        // The count has not risen yet, hence + 2: the first right press, at count 0, shows image
        // 2.
        SetSpriteImage(FindSpriteByMutex(kProgressMutex), static_cast<int>(m_nCorrect) + 2);
        SetSpriteImage(&button, kImagePressed);
    } else {
        PlayDataSound(button.user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
        button.m_pMovie = PressMovie(button.movie2);
    }
    if (button.m_pMovie) button.m_pMovie->Reset(false);
}

void CGameCombinationLock_7::StepPressMovie(float dt) {
    TSpriteStates* button = m_pPressedButton;
    if (!button) {
        m_iState = kWaiting;
        return;
    }
    // A button without a movie falls straight through, so its press is settled on the next step.
    if (button->m_pMovie) {
        button->m_pMovie->Update(dt);
        if (!button->m_pMovie->IsFinished()) return;
    }
    DestroyGameMovie(button->m_pMovie);
    m_iState = kWaiting;
    // The count has not changed since the press, so this repeats the test of PressButton. With the
    // code 3|1, button 3 raises the count to 1 and the game waits again; button 1 raises it to 2,
    // the code's length, and solves it.
    if (m_nCorrect < m_Code.size() && m_Code[m_nCorrect] == button->id) {
        ++m_nCorrect;
        SetSpriteImage(button, kImagePressed);
        if (m_nCorrect >= m_Code.size()) m_iState = kSolved;
    }
    m_pPressedButton = nullptr;
}

// ---- the frame ----

void CGameCombinationLock_7::Update(float dt) {
    // Input once more than 700 ms have passed.
    if (InputGateOpen(kInputGateMs + 1) && !ModalDialogStops()) {
        const TemplatePointer pointer = ReadTemplatePointer();
        TSpriteStates* hovered = HitTestButtons(pointer.at);
        if (hovered && hovered->mutex == kButtonMutex && hovered->m_nImage < kImageHover)
            SetSpriteImage(hovered, kImageHover);
        if (m_pHoverSprite && m_pHoverSprite->mutex == kButtonMutex && m_pHoverSprite != hovered &&
            m_pHoverSprite->m_nImage < kImageKept)
            SetSpriteImage(m_pHoverSprite, kImageNormal);
        m_pHoverSprite = hovered;
        // Stepping the movie before the solved test lets the last press complete the game in the
        // same step. A press made further down gets its first movie step on the next Update.
        if (m_iState == kPressMovie) StepPressMovie(dt);
        if (m_iState == kSolved) CompleteOnceWithWinSound(*this);
        if (m_iState == kWaiting && hovered) {
            // The press movie's end just above may have counted this very button.
            if (hovered->id > 0 && static_cast<uint32_t>(hovered->id) > m_nCorrect) SetCursorFromSprite(hovered);
            // The bound keeps the index used in PressButton valid; with an empty code no press is
            // taken.
            if (hovered->mutex == kButtonMutex && pointer.pressed && m_nCorrect < m_Code.size()) PressButton(*hovered);
        }
        m_vLastMousePos = pointer.at;
    }
    StepHintButton();
}

void CGameCombinationLock_7::Render() {
    RenderSpritesAndMovies(*this, [](const TSpriteStates& sprite) { return sprite.m_pMovie; });
}
