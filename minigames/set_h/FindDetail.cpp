/*
 * Plays a picture whose details are clicked one after the other, with the progress held in the
 * sprites' images and not in a counter. Update finds the sprite under the pointer, gives a clicked
 * detail its clicked image and then asks AllDetailsFound, which reads those images back. Reset
 * therefore starts the search again just by putting the normal images back.
 */
#include "minigames/set_h/FindDetail.h"

#include <algorithm>

#include "game/LocationHost.h"
#include "minigames/bases/Tag2.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

bool CFindDetail::Init() { return TemplateGameInit(*this); }

bool CFindDetail::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CFindDetail::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Works on the sprites the base call has just read, so it has to follow that call.
    RelinkParentsByMutex(*this);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.m_fAngle = CTag2::StartAngle(sprite);
    m_pHoverSprite = nullptr;
    m_pMoveSprite = nullptr;
    m_iState = kPlaying;
    StampGate();
    return read;
}

void CFindDetail::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = CTag2::StartAngle(sprite);
    }
    m_iState = kPlaying;
    m_pHoverSprite = nullptr;
    m_pMoveSprite = nullptr;
}

bool CFindDetail::AllDetailsFound() const {
    const auto& sprites = words.Sprites_Desc_States;
    // The any_of is needed because all_of is true when no sprite is a detail, and such a picture
    // would count as solved.
    return std::any_of(sprites.begin(), sprites.end(), [](const TSpriteStates& s) { return IsDetail(&s); }) &&
           std::all_of(sprites.begin(), sprites.end(),
                       [](const TSpriteStates& s) { return !IsDetail(&s) || s.m_nImage == kImageClicked; });
}

void CFindDetail::Update(float) {
    // Input once more than the gate's time has passed: at exactly 700 ms it still waits.
    engVector mouse;
    if (BeginPointerStep(mouse, kInputGateMs + 1)) {
        LocationHost& host = GetLocationHost();
        TSpriteStates* hovered = FindNestedSpriteAt(mouse);
        SetCursorFromSprite(hovered);
        StepHoverImages(*this, hovered, m_pHoverSprite);
        // Acts when the button is released. A detail already found still takes the click and plays
        // its sound again, but its image does not change.
        if (m_iState == kPlaying && IsDetail(hovered) && host.KeyWentUp(kLeftButton)) {
            SetSpriteImage(hovered, kImageClicked);
            PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            // Asked after the image is set: with two of three details found, the click on the
            // third solves the game in the same frame.
            if (AllDetailsFound()) {
                m_iState = kSolved;
                CompleteOnceWithWinSound(*this);
            }
        }
    }
    StepHintButton();
}

void CFindDetail::Render() { RenderVisibleSprites(*this); }

std::optional<std::string> CFindDetail::SaveState() {
    return SaveSpritePositionsCarriedHome(words.Sprites_Desc_States, m_pMoveSprite);
}

bool CFindDetail::LoadState(const char* text) { return LoadSpritePositions(text, words.Sprites_Desc_States); }
