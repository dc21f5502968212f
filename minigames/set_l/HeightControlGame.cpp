/*
 * Runs a game of sliders dragged up and down until each rests near its target. Update drives it:
 * it finds the sprite under the pointer, sets the hover looks, then steps one of three states,
 * from idle through dragging to let go and back to idle. m_pSprite is the slider held from the
 * press to the let-go step and m_pHovered the one last under the pointer; both point into the
 * sprite list in words. LoadState works out the looks from the restored positions with the same
 * IsPlaced test.
 */
#include "minigames/set_l/HeightControlGame.h"

#include <vector>

#include "data/MiniGameRecords.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kHeightControlLeftButton = 1;

size_t HeightControlImageCount(const TSpriteStates& sprite) {
    return sprite.m_vImages[TSpriteStates::kStatesList].size();
}
}  // namespace

CHeightControlGame::CHeightControlGame() = default;

CHeightControlGame::~CHeightControlGame() = default;

bool CHeightControlGame::Init() { return TemplateGameInit(*this); }

bool CHeightControlGame::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CHeightControlGame::InitFromDescription(const std::string& fileName) {
    m_pSprite = m_pHovered = nullptr;
    m_nState = kIdle;
    return InitFromDescriptionAndStamp(*this, fileName);
}

bool CHeightControlGame::IsPlaced(const TSpriteStates* sprite) {
    if (!sprite) return false;
    // The comparison is strict: with a min_length of 5 a distance of 4.9 is placed and 5 is not,
    // and with 0 even a slider exactly on its target is not.
    return (sprite->position - sprite->need_position).Length() < sprite->min_length;
}

bool CHeightControlGame::AreAllPlaced() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (!IsPlaced(&sprite)) return false;
    return true;
}

void CHeightControlGame::Update(float) {
    engVector p;
    if (!BeginPointerStep(p, kGateMs)) return;
    LocationHost& host = GetLocationHost();
    TSpriteStates* h = HitTestSprite(p, nullptr, nullptr);
    SetCursorFromSprite(h);
    // Only looks below 2 are raised, so a placed slider keeps look 3 under the pointer; the next
    // line spares it in the same way when the pointer leaves.
    if (h && h->m_nImage < kLookOver) SetSpriteImage(h, kLookOver);
    if (m_pHovered && m_pHovered != h && m_pHovered->m_nImage < kLookPlaced) SetSpriteImage(m_pHovered, kLookNormal);
    m_pHovered = h;
    if (m_nState == kIdle) {
        if (host.KeyWentDown(kHeightControlLeftButton) && h) {
            m_pSprite = h;
            m_nState = kDragging;
            m_vLastMouse = p;
        }
    } else if (m_nState == kDragging) {
        if (m_pSprite) {
            const float y = m_pSprite->position.y + (p.y - m_vLastMouse.y);
            PlayDataSound(m_pSprite->user_sound1, "m_pSprite->m_srUserSound1.c_str()");
            // A step that would reach or cross a limit is dropped whole, not cut to fit. With
            // limits 100 and 200 and y at 195, a move of 10 leaves y at 195. The last pointer
            // position is updated all the same, so moving back by 3 gives 192 at once.
            if (m_pSprite->min_height < y && y < m_pSprite->max_height) m_pSprite->position.y = y;
            m_vLastMouse = p;
        }
        // The release only changes the state; the slider is judged in the following step.
        if (host.KeyWentUp(kHeightControlLeftButton)) m_nState = kLetGo;
    } else if (m_nState == kLetGo) {
        if (IsPlaced(m_pSprite)) {
            PlayDataSound(m_pSprite->user_sound2, "m_pSprite->m_srUserSound2.c_str()");
            SetSpriteImage(m_pSprite, kLookPlaced);
        } else {
            SetSpriteImage(m_pSprite, kLookNormal);
        }
        m_pSprite = nullptr;
        m_nState = kIdle;
        // Written anew after each drag, so pulling a placed slider away again gives false.
        completeFlag = AreAllPlaced();
    }
    StepHintButton();
}

void CHeightControlGame::Render() { RenderSpriteImagesScaled(*this, nullptr); }

void CHeightControlGame::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kLookNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    m_nState = kIdle;
    m_pSprite = nullptr;
}

std::optional<std::string> CHeightControlGame::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CHeightControlGame::LoadState(const char* text) {
    if (!LoadSpritePositions(text, words.Sprites_Desc_States)) return false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (IsPlaced(&sprite)) {
            // Look 3 is the fourth entry of the image list, so a shorter list keeps the look it
            // has.
            if (HeightControlImageCount(sprite) >= 4) SetSpriteImage(&sprite, kLookPlaced);
        } else {
            SetSpriteImage(&sprite, kLookNormal);
        }
    }
    return true;
}
