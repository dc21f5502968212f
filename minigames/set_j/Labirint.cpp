/*
 * Runs a puzzle where clicks send a token from node to node along one right path. Update starts a
 * glide only from the idle state, moves the token frame by frame in the moving state, and judges
 * the step when it lands. RefreshNodes derives the nodes' looks, the indicator image and the next
 * right step from the token's position, so it runs after a read, a reset, a load and each landing.
 */
#include "minigames/set_j/Labirint.h"

#include <string>

#include "engine/util/engVector.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

CLabirint::CLabirint() = default;

CLabirint::~CLabirint() { SetHintButtonState(0); }

bool CLabirint::Init() { return TemplateGameInit(*this); }

bool CLabirint::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CLabirint::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    StampGate();
    // Mend: a "step" below 0 lands the token at once (rule D); as written it would glide away from
    // the node for ever and the game would take no input again.
    m_fMoveSpeed = words.step == 0.0f ? 1.0f : SpeedOf(words.step);
    // Both point into the sprite vector, so they must not outlive a change of its elements.
    m_pDragSprite = m_pHoverSprite = nullptr;
    m_nGameState = kStateIdle;
    RefreshNodes();
    return read;
}

bool CLabirint::InReach(const TSpriteStates& node, const TSpriteStates& token) const {
    // The edge counts as in reach: with max_count 100, a node 60 across and 80 down is exactly 100
    // away and qualifies.
    return (node.position - token.position).Length() <= static_cast<float>(words.max_count);
}

bool CLabirint::TokenAtGoal() {
    const TSpriteStates* token = FindSpriteByMutex(kTokenMutex);
    return token && token->position.x == token->need_position.x && token->position.y == token->need_position.y;
}

void CLabirint::RefreshNodes() {
    TSpriteStates* token = FindSpriteByMutex(kTokenMutex);
    if (!token) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kNodeMutex) SetSpriteImage(&sprite, InReach(sprite, *token) ? kImageNear : kImageNormal);
    TSpriteStates* indicator = FindSpriteByMutex(kIndicatorMutex);
    // The next right step is copied from the node only when an indicator exists; without one the
    // token keeps the icon_position it has.
    if (!indicator) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kNodeMutex && sprite.position.x == token->position.x &&
            sprite.position.y == token->position.y) {
            token->icon_position = sprite.need_position;
            SetSpriteImage(indicator, sprite.need_state);
            break;
        }
}

void CLabirint::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    m_nGameState = kStateIdle;
    m_pDragSprite = m_pHoverSprite = nullptr;
    // Comes after the loop because the reach looks are measured from the token's restored
    // position.
    RefreshNodes();
}

void CLabirint::Update(float dt) {
    engVector pointer;
    // A closed gate ends the frame here, so a gliding token stands still meanwhile.
    if (!BeginPointerStep(pointer, kGateMs)) {
        StepHintButton();
        return;
    }
    TSpriteStates* hit = PickSpriteAt(pointer);
    SetCursorFromSprite(hit);
    // A node in reach keeps its near look under the pointer, as kImageNear is above kImageHover.
    if (hit && hit->mutex == kNodeMutex && hit->m_nImage < kImageHover) SetSpriteImage(hit, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < kImageNear)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hit;

    if (m_nGameState == kStateIdle && hit && hit->mutex == kNodeMutex && GetLocationHost().KeyWentUp(kLeftButton)) {
        PlayDataSound(hit->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        m_pDragSprite = FindSpriteByMutex(kTokenMutex);
        if (m_pDragSprite && InReach(*hit, *m_pDragSprite)) {
            m_nGameState = kStateMoving;
            m_pDragSprite->m_vTargetPosition = hit->position;
            SetSpriteImage(m_pDragSprite, kImageNear);
        }
    }

    if (m_nGameState == kStateMoving) {
        if (!m_pDragSprite) {
            m_nGameState = kStateIdle;
        } else {
            TSpriteStates& token = *m_pDragSprite;
            const bool arrived = MoveTowardsOrLand(token.position, token.m_vTargetPosition, m_fMoveSpeed, dt, "\"step\"");
            KeepDataSoundPlaying(token.user_sound1, "m_pDragSprite->m_srUserSound1.c_str()");
            if (arrived) {
                PlayDataSound(token.user_sound2, "m_pDragSprite->m_srUserSound2.c_str()");
                SetSpriteImage(&token, kImageNormal);
                // The landing is judged before RefreshNodes, which can overwrite icon_position
                // with the new node's next step. If icon_position is (200, 100), landing at (150,
                // 100) sends the token back to its start.
                if (token.position.x != token.icon_position.x || token.position.y != token.icon_position.y) {
                    token.position = token.m_vStartPosition;
                    if (CBaseGui* dialog = FindDialogOnce(m_pDialog, token.dialog, nullptr))
                        ShowFoundDialogOrReset(dialog);
                }
                m_pDragSprite = nullptr;
                // Tested after a possible return home, so a goal reached by a wrong step does not
                // count.
                completeFlag = TokenAtGoal();
                m_nGameState = kStateIdle;
                RefreshNodes();
            }
        }
    }
    StepHintButton();
}

void CLabirint::Render() { RenderSpriteImagesScaled(*this, nullptr); }

std::optional<std::string> CLabirint::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CLabirint::LoadState(const char* text) {
    const bool loaded = LoadSpritePositions(text, words.Sprites_Desc_States);
    // The state text holds no glide, so play resumes idle and RefreshNodes works out the looks
    // from the loaded positions.
    m_nGameState = kStateIdle;
    m_pDragSprite = m_pHoverSprite = nullptr;
    RefreshNodes();
    return loaded;
}
