/*
 * Runs a puzzle in which one click turns one or two groups of sprites by a fixed step. Update
 * finds the sprite under the pointer and hands its groups to TurnGroup, which changes their
 * angles; Render then draws and compares each angle, read through DegreeValue, with the sprite's
 * target. The angles in the sprite list are the state these methods share, and both loading and
 * Reset set them from "first_angle".
 */
#include "minigames/set_l/BasRelief.h"

#include <cmath>
#include <vector>

#include "data/MiniGameRecords.h"
#include "game/LocationHost.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kBasReliefLeftButton = 1;
constexpr float kBasReliefPi = 3.1415927f;
constexpr float kBasReliefFullTurn = 6.2831855f;

float BasReliefStartAngle(const TSpriteStates& sprite) { return static_cast<float>(sprite.first_angle) * kBasReliefPi / 180.0f; }
}  // namespace

CBasRelief::CBasRelief() = default;

CBasRelief::~CBasRelief() = default;

bool CBasRelief::Init() { return TemplateGameInit(*this); }

bool CBasRelief::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CBasRelief::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Has to follow the base call: the angle comes from the "first_angle" that call has just read.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.m_fAngle = BasReliefStartAngle(sprite);
    return read;
}

void CBasRelief::TurnGroup(int group) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The size is cast to a signed type so that a negative group is not turned into a huge
    // unsigned number by the comparison.
    if (sprites.empty() || group > static_cast<long>(sprites.size())) return;
    for (TSpriteStates& sprite : sprites) {
        if (sprite.mutex != group) continue;
        if (sprite.rotate != 0.0f) {
            sprite.m_fAngle -= m_fStepAngle;
            // One step back from 0 gives -0.7854, which becomes 5.4978.
            if (sprite.m_fAngle < 0.0f) sprite.m_fAngle += kBasReliefFullTurn;
        } else {
            sprite.m_fAngle += m_fStepAngle;
        }
        // Serves the backward turn too: a result a hair below 0 plus the full turn can round to
        // the full turn itself, which must read as 0.
        if (sprite.m_fAngle >= kBasReliefFullTurn) sprite.m_fAngle -= kBasReliefFullTurn;
    }
}

long CBasRelief::DegreeValue(const TSpriteStates& sprite) {
    const float hundredths = sprite.m_fAngle * 100.0f;
    // Converting a float beyond the range of long is undefined, so such an angle leaves here as
    // -1.
    if (!std::isfinite(hundredths) || std::fabs(hundredths) > kLargestNumber) return -1;
    const long h = static_cast<long>(hundredths);
    // In extended precision with the double constants: 157 hundredths read as 89, not 90.
    constexpr long double kBasReliefScale = static_cast<long double>(1.8), kBasReliefHalfTurn = static_cast<long double>(3.14);
    // One step from 0 is 0.7854, so h is 78 and 78 * 1.8 / 3.14 = 44.7 is cut to 44. A target of
    // 45 would not match it.
    long d = static_cast<long>(static_cast<long double>(h) * kBasReliefScale / kBasReliefHalfTurn);
    if (d >= 360) d -= 360;
    return d;
}

bool CBasRelief::CheckSolved() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (DegreeValue(sprite) != sprite.angles) return false;
    return true;
}

void CBasRelief::Update(float dt) {
    if (ModalDialogStops()) return;
    CTemplateMiniGame::Update(dt);
    engVector p;
    GetLocationHost().PointerPosition(&p.x, &p.y);
    TSpriteStates* s = HitTestSprite(p, nullptr, nullptr);
    SetCursorFromSprite(s);
    if (s && GetLocationHost().KeyWentDown(kBasReliefLeftButton)) {
        const int group = s->mutex, second = s->need_state;
        TurnGroup(group);
        // A second group equal to the first turns twice, a quarter in all.
        if (second != 0) TurnGroup(second);
        PlayDataSound(s->user_sound1, "m_srUserSound1.c_str()");
    }
}

void CBasRelief::Render() {
    CTemplateMiniGame::Render();
    // Assigned on every frame, so turning a sprite away from its target clears the flag again.
    completeFlag = CheckSolved();
}

void CBasRelief::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kLookNormal);
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = BasReliefStartAngle(sprite);
    }
}

std::optional<std::string> CBasRelief::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CBasRelief::LoadState(const char* text) { return LoadSpritePositionsAndTargets(text, words.Sprites_Desc_States); }
