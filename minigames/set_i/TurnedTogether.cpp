/*
 * Runs a puzzle of turning pieces and stepping switches that is solved when each piece with
 * accepted angles rests near one of them and each switch shows its wanted state. Start values are
 * copied into the sprites' live angle and "brush", and from then on presses, turns, saves and the
 * skip work on those two fields. A press on a switch is judged at once, while a press on a piece
 * only sets target angles that later frames approach. Both ways end in CheckSolved, which picks
 * the looks and gives the verdict that moves the state on.
 */
#include "minigames/set_i/TurnedTogether.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Angles.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kPiecesSwitchesHintOff = 0;
constexpr float kPiecesSwitchesRadian = 3.1415927f / 180.0f;
constexpr float kPiecesSwitchesShift = 0.1f;
// Radians, about 11.5 degrees to either side of an accepted angle.
constexpr float kPiecesSwitchesRight = 0.2f;

// The angle kept in [-0.1, 2 pi - 0.1).
float PiecesSwitchesNormal(float angle) {
    // The shift moves the seam of the circle just below zero, so a piece resting slightly short of
    // a full turn compares well with 0 degrees. Example: 6.25 becomes 6.35, wraps to about 0.067
    // and returns as about -0.033, well within 0.2 of 0.
    angle += kPiecesSwitchesShift;
    WrapAngle(angle);
    return angle - kPiecesSwitchesShift;
}

// A number of a "Points" entry cut to a whole number; 0 for no usable number.
int PiecesSwitchesWhole(float value) {
    // The bound is tested before the cast, since casting a float outside the range of int is
    // undefined. The fraction is cut towards zero: 2.9 gives 2 and -2.9 gives -2.
    return std::isfinite(value) && std::fabs(value) < 1.0e7f ? static_cast<int>(value) : 0;
}

// The switch's "sequence", a "sequence" below 1 read as 1.
int PiecesSwitchesGroup(const TSpriteStates& sw) { return std::max(sw.sequence, 1); }
}  // namespace

CRotateObject::CRotateObject() = default;

CRotateObject::~CRotateObject() { SetHintButtonState(kPiecesSwitchesHintOff); }

bool CRotateObject::Init() { return TemplateGameInit(*this); }

bool CRotateObject::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CRotateObject::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: pointers into the old one go.
    m_pOverSprite = m_pPressSpt = nullptr;
    m_nGameState = kWaiting;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsSwitch(&sprite) && sprite.sequence < 1) {
            NoteBadData("a switch has a \"sequence\" below 1; it reads as 1");
            sprite.sequence = 1;
        }
    // Must come before CheckSolved, which judges the live angles and states set here. The verdict
    // is dropped: a layout that starts solved is not won until a press is judged.
    StartRecords();
    CheckSolved();
    m_fStepAngle = Finite(words.step) * kPiecesSwitchesRadian;
    StampGate();
    return read;
}

void CRotateObject::StartRecords() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.brush = sprite.first_state;
        sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kPiecesSwitchesRadian;
    }
}

void CRotateObject::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    StartRecords();
    m_nGameState = kWaiting;
    m_pPressSpt = m_pOverSprite = nullptr;
    CheckSolved();
}

bool CRotateObject::Skip() {
    Reset();
    // Set after Reset, which puts the state back to waiting. The pieces then turn from their start
    // angles during Update, and completion is reported only when they have landed.
    m_nGameState = kSkipping;
    return false;
}

// ---- rules ----

int CRotateObject::StatesOf(const TSpriteStates& sw) {
    // The images are shared out among the looks of a state: 6 images with a "sequence" of 3 make 2
    // states. A remainder is dropped.
    return static_cast<int>(sw.States.size() / static_cast<size_t>(PiecesSwitchesGroup(sw)));
}

void CRotateObject::ShowSwitchLook(TSpriteStates* sw, int look) {
    if (IsSwitch(sw)) SetSpriteImageIndex(sw, look);
}

bool CRotateObject::CheckSolved() {
    // The loop never stops at the first wrong sprite, because it also refreshes the looks of those
    // after it.
    bool solved = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (IsPiece(&sprite)) {
            // A piece with no accepted angles cannot block the win, and its angle is left as it
            // is.
            if (sprite.vector_int.empty()) {
                SetSpriteImage(&sprite, kImageNormal);
                continue;
            }
            sprite.m_fAngle = PiecesSwitchesNormal(Finite(sprite.m_fAngle));
            // One match is enough. Example: for 90 degrees, wanted is about 1.571, so an angle of
            // 1.7 is right (0.129 off) and 1.8 is not.
            const bool right = std::any_of(sprite.vector_int.begin(), sprite.vector_int.end(), [&](int degrees) {
                float wanted = static_cast<float>(degrees) * kPiecesSwitchesRadian;
                WrapAngle(wanted);
                return std::fabs(sprite.m_fAngle - wanted) < kPiecesSwitchesRight;
            });
            SetSpriteImage(&sprite, right ? kImageRight : kImageNormal);
            solved = solved && right;
        } else if (IsSwitch(&sprite)) {
            const bool wanted = sprite.brush == sprite.need_state;
            ShowSwitchLook(&sprite, wanted ? kLookRight : kLookNormal);
            solved = solved && wanted;
        }
    }
    // A second pass, since an indicator copies the image of the sprite it watches and that image
    // is settled only by the first pass, wherever the two stand in the list.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsIndicator(&sprite))
            if (const TSpriteStates* watched = FindSpriteByMutex(sprite.paint))
                SetSpriteImage(&sprite, watched->m_nImage == kImageRight ? kImageRight : kImageNormal);
    return solved;
}

// ---- the frame ----

void CRotateObject::Update(float dt) {
    // The gate holds back turns and the skip as well as clicks; the hint button is stepped
    // regardless.
    if (InputAllowed(kGateMs)) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* hit = FindRotatedSpriteAtAny(pointer);
        SetCursorFromSprite(hit);
        StepHover(hit);
        const bool click = hit && hit->mutex != kSceneryMutex && host.KeyWentDown(kLeftButton);
        switch (m_nGameState) {
        case kWaiting:
            // Presses are taken only while waiting, so a second one cannot replace the targets of
            // a running turn.
            if (click && IsSwitch(hit))
                PressSwitch(*hit);
            else if (click && IsPiece(hit))
                PressPiece(*hit);
            break;
        case kTurning:
            StepTurn(dt);
            break;
        case kSolved:
            completeFlag = true;
            break;
        case kSkipping:
            if (!StepSkip(dt)) {
                m_nGameState = kSolved;
                completeFlag = true;
            }
            break;
        default:
            break;
        }
    }
    StepHintButton();
}

void CRotateObject::StepHover(TSpriteStates* hit) {
    // A look is only raised to hover, so an image numbered higher, such as that of a turning
    // piece, stays.
    if (IsSwitch(hit) && hit->m_nImage < kLookHover)
        ShowSwitchLook(hit, kLookHover);
    else if (hit && hit->mutex != kSceneryMutex && !IsSwitch(hit) && hit->m_nImage < kImageHover)
        SetSpriteImage(hit, kImageHover);
    TSpriteStates* last = m_pOverSprite;
    if (last && last != hit && last->m_nImage < kImageTurning) {
        if (IsSwitch(last))
            ShowSwitchLook(last, kLookNormal);
        else if (last->mutex != kSceneryMutex)
            SetSpriteImage(last, kImageNormal);
    }
    m_pOverSprite = hit;
}

void CRotateObject::PressSwitch(TSpriteStates& sw) {
    PlayDataSound(sw.press_sound, "pSpt->m_srPressSound.c_str()");
    // A press cycles from 1 to one below the count: with 4 states it goes 1, 2, 3, then 1 again.
    sw.brush = sw.brush + 1 < StatesOf(sw) ? sw.brush + 1 : 1;
    const size_t links = std::min(sw.Points.size(), kMostListItems);
    for (size_t i = 0; i < links; ++i) {
        TSpriteStates* other = GetSpriteById(PiecesSwitchesWhole(sw.Points[i].x));
        if (!IsSwitch(other)) continue;
        // Summed in 64 bits, so a large "brush" cannot overflow before the range is tested.
        const long long moved = static_cast<long long>(other->brush) + PiecesSwitchesWhole(sw.Points[i].y);
        const int n = StatesOf(*other);
        if (moved >= n || moved < 0)
            other->brush = 1;
        else if (moved == 0)
            other->brush = n;
        else
            other->brush = static_cast<int>(moved);
    }
    m_nGameState = CheckSolved() ? kSolved : kWaiting;
}

void CRotateObject::PressPiece(TSpriteStates& piece) {
    SetSpriteImage(&piece, kImageTurning);
    m_pPressSpt = &piece;
    // The target is not wrapped: from 270 degrees a step of 90 aims at 360, and the angle is
    // brought back into range after landing.
    piece.m_fTargetAngle = Finite(piece.m_fAngle) + m_fStepAngle;
    const size_t links = std::min(piece.Points.size(), kMostListItems);
    // Each target is counted from the angle before the turn, so if two entries name the same
    // sprite the later one wins instead of adding up.
    for (size_t i = 0; i < links; ++i)
        if (TSpriteStates* other = FindSpriteByMutex(PiecesSwitchesWhole(piece.Points[i].x))) {
            // The turn in degrees as given: only a switch's change of state is a whole number.
            other->m_fTargetAngle = Finite(other->m_fAngle) + Finite(piece.Points[i].y) * kPiecesSwitchesRadian;
            SetSpriteImage(other, kImageTurning);
        }
    PlayDataSound(piece.user_sound_rotate, "m_pPressSpt->m_srRotateSound.c_str()");
    m_nGameState = kTurning;
}

bool CRotateObject::StepTurn(float dt) {
    TSpriteStates* piece = m_pPressSpt;
    if (!piece) {
        m_nGameState = kWaiting;
        return false;
    }
    // (D): a turn of no speed would hold the game in its turn for good; it lands at once.
    bool turning = !ApproachAngleOrLand(piece->m_fAngle, piece->m_fTargetAngle, piece->speed, dt, "a piece's turn");
    const size_t links = std::min(piece->Points.size(), kMostListItems);
    for (size_t i = 0; i < links; ++i)
        if (TSpriteStates* other = FindSpriteByMutex(PiecesSwitchesWhole(piece->Points[i].x)))
            turning = !ApproachAngleOrLand(other->m_fAngle, other->m_fTargetAngle, other->speed, dt, "a piece's turn") || turning;
    if (turning) return true;
    // Needed here because CheckSolved normalises only pieces that have accepted angles.
    piece->m_fAngle = PiecesSwitchesNormal(piece->m_fAngle);
    m_pPressSpt = nullptr;
    m_nGameState = CheckSolved() ? kSolved : kWaiting;
    return false;
}

bool CRotateObject::StepSkip(float dt) {
    bool turning = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (IsPiece(&sprite) && !sprite.vector_int.empty()) {
            // The skip aims at the first accepted angle, even if another one is nearer. Pieces
            // turn side by side, while switches jump to their wanted state at once.
            const float first = static_cast<float>(sprite.vector_int.front()) * kPiecesSwitchesRadian;
            turning = !ApproachAngleOrLand(sprite.m_fAngle, first, sprite.speed, dt, "a piece's skip turn") || turning;
        } else if (IsSwitch(&sprite)) {
            sprite.brush = sprite.need_state;
            ShowSwitchLook(&sprite, kLookRight);
        }
    }
    return turning;
}

// ---- drawing and state ----

void CRotateObject::Render() { RenderVisibleSprites(*this); }

std::optional<std::string> CRotateObject::SaveState() {
    // A turn under way is played to its end first, StepTurn's false marking that end, so the saved
    // angles are resting ones.
    if (m_nGameState == kTurning) SettleForSave([this](float step) { return StepTurn(step); });
    return SaveSpriteAngles(words.Sprites_Desc_States);
}

bool CRotateObject::LoadState(const char* text) {
    const bool loaded = LoadSpriteAngles(text, words.Sprites_Desc_States);
    // Run for the looks, even after a failed load; the game state is not changed by the verdict.
    CheckSolved();
    return loaded;
}
