/*
 * Runs a puzzle in which dragged discs carry parts round until their sums match the signs. Update
 * is a small state machine: waiting, turning from the press on a disc, settling after the release,
 * and back to waiting in EndSettle, which runs the win test. Grab records how the parts stand to
 * the disc, and MoveAttachedParts rebuilds their positions from that record during the turn and
 * the settle. The game holds plain pointers into words.Sprites_Desc_States, so that list must not
 * grow or be replaced while a disc is held or settling.
 */
#include "minigames/set_j/TurnGeneralParts.h"

#include <cmath>
#include <string>
#include <vector>

#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/DiscTurns.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr float kTurnPartsTwoPi = 6.2831855f;
constexpr float kTurnPartsDegree = 3.1415927f / 180.0f;
constexpr float kTurnPartsFoldAbove = 6.2f;

// An angle brought into [0, 2 pi) by whole turns; what is no finite number reads as 0.
float TurnPartsWrapped(float angle) {
    if (!std::isfinite(angle)) return 0.0f;
    angle = std::fmod(angle, kTurnPartsTwoPi);
    // fmod keeps the sign of its input, so -1 needs a turn added and becomes about 5.283. For a
    // tiny negative the float sum can round to the full turn itself, which the last line sends to
    // 0.
    if (angle < 0.0f) angle += kTurnPartsTwoPi;
    return angle >= kTurnPartsTwoPi ? 0.0f : angle;
}

float TurnPartsDistance(const engVector& a, const engVector& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

CTurnGeneralParts::CTurnGeneralParts() = default;

CTurnGeneralParts::~CTurnGeneralParts() {
    SetHintButtonState(0);
    m_AttachedParts.clear();
}

bool CTurnGeneralParts::Init() { return TemplateGameInit(*this); }

bool CTurnGeneralParts::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// Expects the records to be read already. With "angles" 8 on disc 1 a step is about 0.785, so a
// disc with "first_angle" 3 starts at about 2.356. Without a usable disc 1 the step keeps its
// earlier value.
void CTurnGeneralParts::PlaceOnStart() {
    if (const TSpriteStates* first = FindSpriteByMutex(1); first && first->angles != 0)
        m_fSectorAngle = kTurnPartsTwoPi / static_cast<float>(first->angles);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsDisc(sprite) && sprite.angles != 0)
            sprite.m_fAngle = static_cast<float>(sprite.first_angle) * m_fSectorAngle;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex <= 999) continue;
        const TSpriteStates* centre = FindSpriteByMutex(sprite.first_state);
        if (!centre) continue;
        const float a = static_cast<float>(sprite.first_angle) * kTurnPartsDegree;
        const float radius = Finite(sprite.max_height);
        sprite.position = centre->position + engVector{radius * std::cos(a), radius * std::sin(a)};
    }
}

bool CTurnGeneralParts::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    PlaceOnStart();
    StampGate();
    // mend: a "coeff_swap" below 0 settles as 0 does: a settle turned away from its step would never
    // end.
    const float speed = SpeedOf(words.coeff_swap);
    m_fSettleSpeed = speed > 0.0f ? speed : 1.0f;
    m_AttachedParts.clear();
    m_pSpriteRotate = m_pOverSpt = nullptr;
    m_nState = kWaiting;
    return read;
}

void CTurnGeneralParts::Reset() {
    // Positions go back first, because PlaceOnStart puts parts and signs round the current
    // position of the sprite they name.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.m_vImages[TSpriteStates::kStatesList].size() >= 2) SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    // The description read before stays: the images and angles are built again, the parts placed
    // on their circles, and the 300 ms wait starts over.
    CTurnGeneralParts::InitFromDescription("");
    m_nState = kWaiting;
    m_pSpriteRotate = m_pOverSpt = nullptr;
}

// The pointer goes to the hit test as it is (rule (N)).
TSpriteStates* CTurnGeneralParts::FindDiscAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Testing before the decrement lets the unsigned index reach 0 and leaves an empty list alone.
    for (size_t i = sprites.size(); i-- > 0;)
        if (IsDisc(sprites[i]) && HitTestSprite(point, &sprites[i], nullptr)) return &sprites[i];
    return nullptr;
}

void CTurnGeneralParts::MoveAttachedParts(const TSpriteStates& disc) {
    for (TSpriteStates* part : m_AttachedParts) {
        // Worked from the values at the grab, not from the last step, so rounding does not build
        // up over a long drag. A part at 0.5 when the disc stood at 1.0 is at 0.8 once the disc
        // stands at 1.3.
        const float a = TurnPartsWrapped(disc.m_fAngle - part->m_fTargetAngle + part->m_fSavedAngle);
        part->position = disc.position + engVector{part->m_fSpare * std::cos(a), part->m_fSpare * std::sin(a)};
    }
}

void CTurnGeneralParts::Grab(TSpriteStates& disc) {
    m_pSpriteRotate = &disc;
    m_nState = kTurning;
    SetSpriteImage(&disc, 3);
    KeepDataSoundPlaying(disc.user_sound1, "m_pSpriteRotate->m_srUserSound1.c_str()");
    m_AttachedParts.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex < kPartMutex) continue;
        const engVector offset = sprite.position - disc.position;
        const float distance = offset.Length();
        if (!(distance <= Finite(disc.min_length))) continue;
        sprite.m_fSavedAngle = TurnPartsWrapped(std::atan2(offset.y, offset.x));
        sprite.m_fSpare = distance;
        // On a part m_fTargetAngle holds the disc's angle at the grab; on the disc it is the angle
        // the settle runs to.
        sprite.m_fTargetAngle = disc.m_fAngle;
        if (m_AttachedParts.size() < kMostListItems) m_AttachedParts.push_back(&sprite);
    }
}

// The linked sprite is whichever "sequence" names, so a disc of "sequence" 0 turns the first sprite
// of no "mutex" (the scenery) with it. mend: while it settles, a disc naming itself the other way is
// not turned back by itself - as written it would undo each step of the settle, which would never end.
void CTurnGeneralParts::TurnLinked(const TSpriteStates& disc, float delta, bool settling) {
    TSpriteStates* linked = FindSpriteByMutex(disc.sequence);
    if (!linked || (settling && linked == &disc && !disc.accept_good_state)) return;
    linked->m_fAngle += disc.accept_good_state ? delta : -delta;
}

// The order matters: the discs snap first, the parts then follow the final angle, and the sums
// come last because they measure where the parts stand.
void CTurnGeneralParts::EndSettle(TSpriteStates& disc) {
    SnapDiscsToSteps(words.Sprites_Desc_States, IsDisc);
    MoveAttachedParts(disc);
    m_AttachedParts.clear();
    m_nState = kWaiting;
    m_pSpriteRotate = nullptr;
    completeFlag = CheckSums();
}

bool CTurnGeneralParts::CheckSums() {
    const TSpriteStates* centre = FindSpriteByMutex(words.max_count);
    if (!centre) return false;
    bool all = true;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (TSpriteStates& disc : sprites) {
        if (!IsDisc(disc) || &disc == centre) continue;
        std::vector<TSpriteStates*> parts;
        long sum = 0;
        // A part in the overlap of two discs counts for both and ends with the image set by the
        // sign checked last. A sign in line with no disc keeps its image and has no say in the
        // result.
        for (TSpriteStates& part : sprites)
            if (part.mutex == kPartMutex && TurnPartsDistance(part.position, disc.position) <= Finite(disc.min_length)) {
                parts.push_back(&part);
                sum += part.paint;
            }
        const engVector toDisc = disc.position - centre->position;
        for (TSpriteStates& sign : sprites) {
            if (sign.mutex != kSignMutex) continue;
            const engVector toSign = sign.position - centre->position;
            float e = std::atan2(toSign.y, toSign.x) - std::atan2(toDisc.y, toDisc.x);
            e = TurnPartsWrapped(e);
            // A sign at 0.10 and a disc at 0.15 differ by -0.05, which wraps to about 6.233 and
            // folds back to 0.05. With 8 steps that is under the half step of about 0.393, so they
            // are in line.
            if (e > kTurnPartsFoldAbove) e = kTurnPartsTwoPi - e;
            if (!(std::fabs(e) < m_fSectorAngle / 2.0f)) continue;
            const int image = sum == sign.paint ? kImageLit : kImageNormal;
            if (image != kImageLit) all = false;
            SetSpriteImage(&sign, image);
            for (TSpriteStates* part : parts) SetSpriteImage(part, image);
        }
    }
    return all;
}

void CTurnGeneralParts::Update(float dt) {
    engVector pointer;
    if (!BeginPointerStep(pointer, kGateMs)) return;
    LocationHost& host = GetLocationHost();
    TSpriteStates* hit = FindDiscAt(pointer);
    SetCursorFromSprite(hit);
    StepDiscHover(*this, hit, m_pOverSpt, m_nState == kTurning);
    switch (m_nState) {
        case kWaiting:
            if (hit && host.KeyWentDown(kLeftButton)) Grab(*hit);
            break;
        case kTurning: {
            TSpriteStates* disc = m_pSpriteRotate;
            if (!disc) {
                m_nState = kWaiting;
                break;
            }
            TurnDraggedDisc(m_vFieldOrigin, *disc, pointer, m_vLastMouse, [this, disc](float delta) {
                MoveAttachedParts(*disc);
                TurnLinked(*disc, delta, false);
            });
            // Looked at after the turn, so the pointer movement of the release step still counts.
            if (host.KeyWentUp(kLeftButton)) {
                ReleaseDraggedDisc(*disc);
                SetSpriteImage(disc, kImageHover);
                m_nState = kSettling;
            }
            break;
        }
        case kSettling: {
            TSpriteStates* disc = m_pSpriteRotate;
            if (!disc) {
                m_nState = kWaiting;
                break;
            }
            float applied = 0.0f;
            if (!StepTowards(disc->m_fAngle, disc->m_fTargetAngle, m_fSettleSpeed * dt, &applied)) {
                EndSettle(*disc);
                break;
            }
            // The linked sprite gets the turn really made in this step, not the full step asked
            // for.
            TurnLinked(*disc, applied, true);
            MoveAttachedParts(*disc);
            break;
        }
        default: break;
    }
    // Stored while waiting as well, so a drag's first step measures from the pointer's last place
    // and not from that of an earlier drag. The breaks above leave only the switch and still get
    // here.
    m_vLastMouse = pointer;
    StepHintButton();
}

void CTurnGeneralParts::Render() { RenderSpriteImagesScaled(*this, nullptr); }

// Positions are saved beside the angles because a part's place depends on the order of the turns
// and cannot be worked out from the final angles.
std::optional<std::string> CTurnGeneralParts::SaveState() {
    return SaveSpritePositionsAndAngles(words.Sprites_Desc_States);
}

bool CTurnGeneralParts::LoadState(const char* text) {
    if (!text) return false;
    if (!LoadSpritePositionsAndAngles(text, words.Sprites_Desc_States, true)) {
        completeFlag = CheckSums();
        return false;
    }
    return true;
}
