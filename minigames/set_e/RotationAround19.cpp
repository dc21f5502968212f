/*
 * Runs a puzzle where buttons turn sprites by set angles and carried pieces go onto targets that
 * accept them while their angle conditions hold. Update refreshes the lit images, then the hover,
 * and lets m_nState choose one handler for the frame. Turns and drops lead back to kIdle, where
 * StepIdle tests for the win. m_pHovered, m_pDragSprite and m_vTurning point into
 * words.Sprites_Desc_States, so that list must not be resized while they are set.
 */
#include "minigames/set_e/RotationAround19.h"

#include <cmath>
#include <algorithm>

#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"

namespace {
constexpr float kRotationAround19Pi = 3.1415927f;

// The description gives degrees while m_fAngle is in radians: 90 becomes about 1.5708.
float RotationAround19Radians(float degrees) { return degrees * kRotationAround19Pi / 180.0f; }

// Null when the sprite has no state picture, so the caller has to check before using the hot spot.
Sprite* RotationAround19Shown(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images[0];
}
}  // namespace

CRotationAround_19::~CRotationAround_19() {
    SetHintButtonState(0);
    m_qSolving.clear();
}

bool CRotationAround_19::Init() { return TemplateGameInit(*this); }

bool CRotationAround_19::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CRotationAround_19::Render() { RenderSpriteImages(*this); }

bool CRotationAround_19::InitFromDescription(const std::string& fileName) {
    // These point into the sprite list, so they are dropped before the base reads the description
    // again.
    m_pHovered = m_pDragSprite = nullptr;
    m_vTurning.clear();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_vConditions.clear();
    // Taken after the read, because pause_time comes from the description.
    m_fWinTimer = SpeedOf(words.pause_time);
    StampGate();
    return read;
}

void CRotationAround_19::Reset() {
    m_vTurning.clear();
    m_fWinTimer = SpeedOf(words.pause_time);
    m_bSolving = false;
    m_qSolving.clear();
    m_pDragSprite = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        // "first_angle" is in degrees, as every other angle of the game.
        sprite.m_fAngle = RotationAround19Radians(static_cast<float>(sprite.first_angle));
        // This one flag marks a placed piece, a filled target and a switched-off button, so
        // clearing it reopens all three.
        sprite.accept_good_state = false;
    }
    m_vConditions.clear();
    m_nState = kIdle;
}

// The first call starts a replay of the listed presses and returns false; a second call during the
// replay goes straight to kWon and returns true.
bool CRotationAround_19::Skip() {
    if (m_bSolving) {
        m_nState = kWon;
        return true;
    }
    // Reset clears m_bSolving and the queue, so both must be set after it.
    Reset();
    m_bSolving = true;
    std::vector<int> ids;
    SplitToInts(ids, words.alpha_matrix, "|");
    // At most 4096 solving steps and conditions a sprite (below), a bound far above any puzzle.
    for (size_t i = 0; i < ids.size() && i < kMostListItems; ++i) m_qSolving.push_back(ids[i]);
    return false;
}

// ---- rules ----

bool CRotationAround_19::ConditionsHold(const std::string& conditions) {
    // The parsed list stays behind after the call, even on a false result, and Drop reads it to
    // learn which sprites the conditions named.
    m_vConditions.clear();
    std::vector<std::string> items;
    if (!conditions.empty()) SplitString(items, conditions, "|");
    for (const std::string& item : items) {
        if (m_vConditions.size() >= kMostListItems) break;
        std::vector<std::string> parts;
        SplitString(parts, item, ":");
        // "7:90" is stored as x = 7, the sprite id, and y = 90, still in degrees.
        m_vConditions.push_back({NumberOf(TextAt(parts, 0)), NumberOf(TextAt(parts, 1))});
    }
    for (const engVector& condition : m_vConditions) {
        const TSpriteStates* sprite = GetSpriteById(static_cast<int>(condition.x));
        // An id that matches no sprite fails the whole test. The reach of 0.08 radian is about 4.6
        // degrees, so "7:90" accepts roughly 85.4 to 94.6.
        if (!sprite || !AnglesWithinTolerance(sprite->m_fAngle, RotationAround19Radians(condition.y), kConditionReach))
            return false;
    }
    return true;
}

bool CRotationAround_19::IsWon() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kTarget) continue;
        // With type_no_demo the shown image is the evidence, so StepIndicators has to run before
        // this test. A list without targets counts as won.
        if (words.type_no_demo ? sprite.m_nImage != kImageLit : !sprite.accept_good_state) return false;
    }
    return true;
}

TSpriteStates* CRotationAround_19::FindSpriteAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Searched from the back, so where two sprites overlap the later one in the list is found.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        // Targets are passed over, which lets a piece or button lying under one still be found.
        if (sprite.mutex == 0 || sprite.mutex == kTarget || !sprite.visible) continue;
        if (HitTestSprite(point, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

void CRotationAround_19::PlayOnce(const std::string& name, const char* label) {
    ISoundService* sounds = GetMediaServices().sound;
    if (!name.empty() && sounds && !sounds->IsPlayingName(name)) PlayDataSound(name, label);
}

// ---- the frame ----

void CRotationAround_19::Update(float dt) {
    // While input is not allowed everything stands still, turns and the win pause included.
    if (!InputAllowed()) return;
    LocationHost& host = GetLocationHost();
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    // Read once for the frame. The switch runs a single case, so the click that picks a piece up
    // cannot also drop it.
    const bool click = host.KeyWentDown(kLeftButton);
    TSpriteStates* found = FindSpriteAt(mouse);
    StepIndicators();
    SetCursorFromSprite(found);
    UpdateHover(found);
    switch (m_nState) {
        case kIdle: StepIdle(found, click, mouse); break;
        case kCarrying:
            // The piece follows the pointer before the click is handled, so Drop tests the place
            // where it is now.
            if (m_pDragSprite) m_pDragSprite->position = mouse - m_vGrab;
            if (click) Drop();
            break;
        case kTurning: StepTurning(); break;
        case kReturning:
            // A false result from MoveTowards ends the return and frees the piece.
            if (!m_pDragSprite || !MoveTowards(m_pDragSprite->position, m_pDragSprite->m_vStartPosition, kReturnSpeed, &dt)) {
                m_pDragSprite = nullptr;
                m_nState = kIdle;
            }
            break;
        case kWon:
            m_fWinTimer -= dt;
            // Leaving here also skips StepHintButton for as long as the pause runs.
            if (m_fWinTimer > 0.0f) return;
            m_fWinTimer = SpeedOf(words.pause_time);
            completeFlag = true;
            break;
        default: break;
    }
    StepHintButton();
}

void CRotationAround_19::StepIndicators() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.need_states.empty()) continue;
        if (!ConditionsHold(sprite.need_states)) {
            // This wipes a hover image as well; UpdateHover runs later in the same frame and puts
            // it back if the pointer is still there.
            SetSpriteImage(&sprite, kImageNormal);
        } else if (sprite.m_nImage != kImageLit) {
            PlayOnce(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
            SetSpriteImage(&sprite, kImageLit);
        }
    }
}

void CRotationAround_19::UpdateHover(TSpriteStates* found) {
    if (found && found->mutex != 0 && found->mutex != kTarget && !found->accept_good_state) {
        // Images 0 and 1 become 2, images 4 and 5 become 4, and image 3 is left alone.
        if (found->m_nImage < kImageHover) SetSpriteImage(found, kImageHover);
        else if (found->m_nImage > 3) SetSpriteImage(found, kImageLitHover);
    }
    // The sprite just left goes back to the plain form of its look: 2 to 1, or 4 to 5.
    if (m_pHovered && m_pHovered != found) {
        if (m_pHovered->m_nImage < 3) SetSpriteImage(m_pHovered, kImageNormal);
        else if (m_pHovered->m_nImage > 3) SetSpriteImage(m_pHovered, kImageLit);
    }
    m_pHovered = found;
}

void CRotationAround_19::StepIdle(TSpriteStates* found, bool click, const engVector& mouse) {
    m_nState = IsWon() ? kWon : kIdle;
    if (m_bSolving) {
        if (m_qSolving.empty()) {
            // The replay has played out: won. The hovered sprite is not pressed in its place, or a
            // pointer resting on a button would turn it again every frame and the game never end.
            m_nState = kWon;
            return;
        }
        // A step naming no button that can be pressed presses nothing: the replay stops there, and
        // a second skip finishes the game.
        found = GetSpriteById(m_qSolving.front());
    }
    // In a replay the queued id stands in for the click.
    if (!found || (!click && !m_bSolving)) return;
    if (found->mutex == kPiece && !m_bSolving && !found->accept_good_state) {
        m_pDragSprite = found;
        m_nState = kCarrying;
        // Keeps the piece from jumping to the pointer: grabbed at (110, 60) with its position at
        // (100, 50), it stays (10, 10) behind.
        m_vGrab = mouse - found->position;
        PlayOnce(found->press_sound, "m_pDragSprite->m_srPressSound.c_str()");
    } else if (found->mutex == kButton && !found->accept_good_state) {
        PressButton(*found);
    }
}

void CRotationAround_19::PressButton(TSpriteStates& button) {
    const float direction = button.brush != 0 ? -1.0f : 1.0f;
    // Counted from the present angle: at 0 with velocity_angle 45 and a nonzero brush, the goal is
    // about -0.785 radian.
    button.m_fTargetAngle = button.m_fAngle + direction * RotationAround19Radians(Finite(button.velocity_angle));
    // Added before the links, so a link back to the button itself is recognised as already
    // turning.
    m_vTurning.push_back(&button);
    StartLinkedTurns(button);
    m_nState = kTurning;
    PlayOnce(button.move_sound, "pSpriteTest->m_srMoveSound.c_str()");
}

void CRotationAround_19::StartLinkedTurns(TSpriteStates& button) {
    for (const engVector& link : button.Points) {
        TSpriteStates* sprite = GetSpriteById(static_cast<int>(Finite(link.x)));
        if (!sprite) continue;
        const float direction = link.y != 0.0f ? -1.0f : 1.0f;
        // Worked out from m_fAngle and not from an earlier goal, so a sprite linked twice gets the
        // last link's goal, not the sum.
        sprite->m_fTargetAngle = sprite->m_fAngle + direction * RotationAround19Radians(Finite(sprite->velocity_angle));
        // A second entry would advance the sprite twice in every frame.
        if (std::find(m_vTurning.begin(), m_vTurning.end(), sprite) == m_vTurning.end()) m_vTurning.push_back(sprite);
    }
}

void CRotationAround_19::Drop() {
    // The reference stays good after m_pDragSprite is set to null below, since the piece itself
    // remains in the list.
    TSpriteStates& piece = *m_pDragSprite;
    for (TSpriteStates& target : words.Sprites_Desc_States) {
        if (!m_pDragSprite) break;
        if (target.mutex != kTarget) continue;
        SetSpriteImage(&target, kImageNormal);
        if (target.m_vImages[TSpriteStates::kStatesList].empty()) continue;
        // A mask picture, where there is one, replaces the visible picture as the drop area.
        Sprite* shape = target.m_pMaskSprite ? target.m_pMaskSprite : RotationAround19Shown(target);
        Sprite* carried = RotationAround19Shown(piece);
        const engVector a = piece.position, b = target.position;
        // The overlap test gets positions less the hot spot: a piece at (200, 150) with hot spot
        // (20, 10) is passed as (180, 140).
        const bool overlaps = carried && shape &&
                              TestSpritesPixelOverlap(carried, a.x - carried->hotX, a.y - carried->hotY, shape,
                                                      b.x - shape->hotX, b.y - shape->hotY, 0.0f, kOverlapThreshold, 0);
        if (overlaps && ConditionsHold(target.need_states) && target.sequence == piece.sequence) {
            // The sprites that the conditions named are locked too, so StepIdle refuses a direct
            // press on them from now on.
            for (const engVector& condition : m_vConditions)
                if (TSpriteStates* named = GetSpriteById(static_cast<int>(condition.x))) named->accept_good_state = true;
            target.accept_good_state = true;
            piece.accept_good_state = true;
            piece.position = target.position;
            PlayOnce(piece.user_sound2, "m_pDragSprite->m_srUserSound2.c_str()");
            m_nState = kIdle;
            m_pDragSprite = nullptr;
        } else {
            PlayOnce(piece.user_sound1, "m_pDragSprite->m_srUserSound1.c_str()");
            // Not final: a later target in the loop may still take the piece and set kIdle.
            m_nState = kReturning;
        }
        SetSpriteImage(&target, kImageNormal);
    }
}

void CRotationAround_19::StepTurning() {
    bool moving = false;
    // ApproachAngle must stand before the "or": the other way round, one moving sprite would keep
    // the rest from advancing.
    for (TSpriteStates* sprite : m_vTurning) moving = ApproachAngle(sprite->m_fAngle, sprite->m_fTargetAngle, kTurnSpeed) || moving;
    if (moving) return;
    // The step leaves the queue when its turn ends, so the next idle frame reads the following id.
    if (m_bSolving && !m_qSolving.empty()) m_qSolving.pop_front();
    m_vTurning.clear();
    m_nState = kIdle;
}
