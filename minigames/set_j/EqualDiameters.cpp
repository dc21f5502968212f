#include "minigames/set_j/EqualDiameters.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/BaseGui.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr float kEqualDiametersDegree = 3.1415927f / 180.0f;

Sprite* EqualDiametersShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}

// The data's number, 1 when it is 0. Mend: one below 0 (or no number) reads as 1 too; as written a
// turn would turn away from its target for ever, and a ball would rise for ever with no obstacle
// above it, and either way the game would take no input again.
float EqualDiametersOneWhenZero(float value) {
    const float speed = SetTemplateGame::SpeedOf(value);
    return speed > 0.0f ? speed : 1.0f;
}
}  // namespace

CEqualDiameters::CEqualDiameters() = default;

CEqualDiameters::~CEqualDiameters() {
    SetHintButtonState(0);
    m_qBalls.clear();
}

bool CEqualDiameters::Init() { return TemplateGameInit(*this); }

bool CEqualDiameters::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CEqualDiameters::RefillQueue() {
    m_qBalls.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kBallMutex) m_qBalls.push_back(&sprite);
    m_pBall = m_qBalls.empty() ? nullptr : m_qBalls.front();
}

bool CEqualDiameters::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pDragSprite = m_pHoverSprite = nullptr;
    RefillQueue();
    StampGate();
    m_fTurnSpeed = EqualDiametersOneWhenZero(words.coeff_swap);
    m_fFallStep = EqualDiametersOneWhenZero(words.step);
    m_fFieldAngle = 0.0f;
    m_bFalling = true;
    m_nState = kPlaying;
    return read;
}

// Every sprite shows image 1, the lit indicators too: the reset does nothing else to them (the field's
// turn stays as it was).
void CEqualDiameters::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = 0.0f;
    }
    RefillQueue();
    m_nState = kPlaying;
    m_pDragSprite = m_pHoverSprite = nullptr;
    m_bFalling = true;
}

// ---- the fall ----

engVector CEqualDiameters::ProbePoint(const TSpriteStates& ball) const {
    const Sprite* image = EqualDiametersShownImage(ball);
    if (!image) return ball.position;
    const engVector corner = ball.position - engVector{image->hotX, image->hotY};
    const engVector centre = corner + engVector{image->GetWidth() / 2.0f, image->GetHeight() / 2.0f};
    engVector probe = RotatePoint(corner, centre, -ball.m_fAngle);
    probe.y += Finite(ball.min_length);
    return probe;
}

bool CEqualDiameters::BoxOf(const TSpriteStates& sprite, engRect& box) {
    const Sprite* image = EqualDiametersShownImage(sprite);
    if (!image) return false;
    const engVector corner = sprite.position - engVector{image->hotX, image->hotY};
    const engVector far =
        RotatePoint(corner, corner + engVector{image->GetWidth(), image->GetHeight()}, -sprite.m_fAngle);
    box.Set(std::min(corner.x, far.x), std::min(corner.y, far.y), std::max(corner.x, far.x),
            std::max(corner.y, far.y));
    return true;
}

void CEqualDiameters::Fail() {
    if (CBaseGui* dialog = FindDialogOnce(m_pFailDialog, words.steam_def_anim, nullptr)) {
        m_nState = kFailDialog;
        ShowFoundDialogOrReset(dialog);
    } else {
        Reset();
    }
}

// A mend: a ball a hole has judged (taken, or failed) is not judged again at the field's edge; the
// edge would fail a ball already taken, or put a failed one back beside the hole after the reset.
void CEqualDiameters::StepFall() {
    TSpriteStates& ball = *m_pBall;
    const engVector before = ball.position;
    ball.position.y += m_fFallStep;
    const engVector probe = ProbePoint(ball);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kHoleMutex && sprite.mutex != kObstacleMutex) continue;
        engRect box;
        if (!BoxOf(sprite, box) || !box.TestPoint(probe.x, probe.y)) continue;
        if (sprite.mutex == kObstacleMutex) {
            PlayDataSound(ball.user_sound3, "m_pBall->m_srUserSound3.c_str()");
            ball.position = before;
            m_bFalling = false;
        } else if (sprite.paint == ball.paint) {
            PlayDataSound(ball.user_sound1, "m_pBall->m_srUserSound1.c_str()");
            if (TSpriteStates* indicator = FindSpriteByMutex(ball.sequence)) SetSpriteImage(indicator, kImageLit);
            if (!m_qBalls.empty()) m_qBalls.pop_front();
            m_pBall = m_qBalls.empty() ? nullptr : m_qBalls.front();
            return;
        } else {
            PlayDataSound(ball.user_sound2, "m_pBall->m_srUserSound2.c_str()");
            Fail();
            return;
        }
        break;
    }
    if (probe.y > Finite(words.divide_max_lim)) {
        ball.position = before;
        Fail();
    }
}

// ---- the frame ----

void CEqualDiameters::Update(float dt) {
    if (InputAllowed(kGateMs)) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* hit = PickSpriteAt(pointer);
        SetCursorFromSprite(hit);
        StepHoverImages(*this, hit, m_pHoverSprite);
        switch (m_nState) {
            case kPlaying:
                if (m_pBall && m_bFalling && EqualDiametersShownImage(*m_pBall)) {
                    StepFall();
                    // The fall that took the last ball into its hole solves the game.
                    if (m_qBalls.empty()) {
                        m_nState = kSolved;
                        break;
                    }
                }
                if (m_nState == kPlaying && hit && hit->mutex == kButtonMutex && !m_bFalling &&
                    host.KeyWentUp(kLeftButton)) {
                    SetSpriteImage(hit, kImageLit);
                    KeepDataSoundPlaying(hit->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
                    m_pDragSprite = hit;
                    m_nState = kTurning;
                    m_bFalling = true;
                    // Mend: a turn of a whole turn or more turns by what it adds to whole turns; as
                    // written the approach of a turn of -360 degrees or beyond would never arrive.
                    hit->m_fTargetAngle =
                        std::fmod(static_cast<float>(hit->angles) * kEqualDiametersDegree, 6.2831855f) + m_fFieldAngle;
                }
                break;
            case kTurning: StepTurn(); break;
            case kFailDialog:
                if (!m_pFailDialog || !m_pFailDialog->IsVisible()) {
                    m_nState = kPlaying;
                    Reset();
                }
                break;
            case kSolved: completeFlag = true; break;
            default: break;
        }
    }
    StepHintButton();
}

void CEqualDiameters::StepTurn() {
    if (!m_pDragSprite) {
        m_nState = kPlaying;
        return;
    }
    const float before = m_fFieldAngle;
    bool moving = false;
    if (m_fTurnSpeed > 0.0f)
        moving = ApproachAngle(m_fFieldAngle, m_pDragSprite->m_fTargetAngle, m_fTurnSpeed);
    else
        m_fFieldAngle = m_pDragSprite->m_fTargetAngle;
    const float delta = m_fFieldAngle - before;
    const engVector centre{Finite(words.border_local_position.x), Finite(words.border_local_position.y)};
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!Turns(sprite)) continue;
        sprite.m_fAngle += delta;
        sprite.position = RotatePoint(centre, sprite.position, -delta);
    }
    if (moving) return;
    SetSpriteImage(m_pDragSprite, kImageNormal);
    PlayDataSound(m_pDragSprite->user_sound2, "m_pDragSprite->m_srUserSound2.c_str()");
    m_nState = kPlaying;
    m_pDragSprite = nullptr;
}

// ---- drawing and state ----

void CEqualDiameters::Render() {
    const uint32_t colour = DrawColour();
    auto draw = [&](const TSpriteStates& sprite) {
        Sprite* image = EqualDiametersShownImage(sprite);
        if (!image) return;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    };
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kBallMutex)
            draw(sprite);
        else if (m_pBall)
            draw(*m_pBall);
    }
}

std::optional<std::string> CEqualDiameters::SaveState() { return SaveEmptyIntState(); }

bool CEqualDiameters::LoadState(const char* text) { return text && LoadEmptyIntState(text); }
