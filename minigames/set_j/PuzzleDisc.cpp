/*
 * Runs the linked-disc puzzle as a cycle of three states: a press grabs a disc, dragging turns it,
 * and release lets it settle before the game is idle again. m_pSpriteRotate holds the grabbed disc
 * from the press to EndSettle, and TurnLinked reads it to find which other discs to carry along.
 * The solved test runs once per settle, after the final snap.
 */
#include "minigames/set_j/PuzzleDisc.h"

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
constexpr float kPuzzleDiscTwoPi = 6.2831855f;
constexpr int kPuzzleDiscFirstSetMutex = 1000;

// The "mutex" a linked entry names: its x cut toward zero, none (0) when it is no number in range.
int PuzzleDiscLinkedMutex(const engVector& link) {
    // Tested before the cast, since converting a NaN or a float too large for int is undefined in
    // C++. An x of 12.9 gives 12, while 0.4 and 2.0e7 both give 0.
    if (!std::isfinite(link.x) || std::fabs(link.x) > 1.0e7f) return 0;
    return static_cast<int>(link.x);
}
}  // namespace

CPuzzleDisc::CPuzzleDisc() = default;

CPuzzleDisc::~CPuzzleDisc() { SetHintButtonState(0); }

bool CPuzzleDisc::Init() { return TemplateGameInit(*this); }

bool CPuzzleDisc::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CPuzzleDisc::PlaceAtFirstStep(TSpriteStates& sprite) {
    // Guards the division below. With 8 steps and a first step of 2 the angle is 6.2831855 / 8 *
    // 2, about 1.571 radians.
    if (sprite.angles == 0) return;
    sprite.m_fAngle = kPuzzleDiscTwoPi / static_cast<float>(sprite.angles) * static_cast<float>(sprite.first_angle);
}

bool CPuzzleDisc::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Sprites with "mutex" 0, or 1000 and above, keep the angle the base class left them with.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0 && sprite.mutex < kPuzzleDiscFirstSetMutex) PlaceAtFirstStep(sprite);
    StampGate();
    // mend: a "coeff_swap" below 0 settles as 0 does: a settle turned away from its step would never
    // end.
    const float speed = SpeedOf(words.coeff_swap);
    // The settle moves by this speed times dt, so a speed of 0 would never bring the disc to its
    // target.
    m_fSnapSpeed = speed > 0.0f ? speed : 1.0f;
    m_nGameState = kIdle;
    // Both pointers refer to sprite records, which the read above may have replaced.
    m_pSpriteRotate = m_pHoverSprite = nullptr;
    return read;
}

void CPuzzleDisc::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // A sprite with fewer than two state images keeps the one it shows.
        if (sprite.m_vImages[TSpriteStates::kStatesList].size() >= 2) SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        PlaceAtFirstStep(sprite);
    }
    m_nGameState = kIdle;
    m_pSpriteRotate = m_pHoverSprite = nullptr;
}

bool CPuzzleDisc::AllHome() const {
    // Written as a negated "within" test so that a NaN angle counts as not home. The tolerance is
    // in radians, a little under 3 degrees.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0 && !(std::fabs(sprite.m_fAngle) <= kHomeTolerance)) return false;
    return true;
}

// Links go one level deep: the "Points" of a carried disc are not followed, so two discs naming
// each other cause no loop. A delta of 0.1 with links (12, 0) and (13, 1) adds 0.1 to disc 12 and
// takes 0.1 from disc 13. A disc named twice is turned twice.
void CPuzzleDisc::TurnLinked(float delta, bool settling) {
    if (!m_pSpriteRotate) return;
    const std::vector<engVector> links = m_pSpriteRotate->Points;
    for (const engVector& link : links) {
        const int mutex = PuzzleDiscLinkedMutex(link);
        TSpriteStates* linked = mutex != 0 ? FindSpriteByMutex(mutex) : nullptr;
        // mend: while it settles, a disc linked to itself the other way is not turned back by
        // itself: it would undo each step of the settle, which would never end.
        if (!linked || (settling && linked == m_pSpriteRotate && link.y != 0.0f)) continue;
        linked->m_fAngle += link.y != 0.0f ? -delta : delta;
    }
}

void CPuzzleDisc::EndSettle() {
    // Carried discs may stop between steps, so all discs are snapped, not just the grabbed one: a
    // quarter turn is one step for a disc of 4 but one and a half for a disc of 6. This comes
    // before AllHome so that the test sees the final angles.
    SnapDiscsToSteps(words.Sprites_Desc_States, [](const TSpriteStates& sprite) { return sprite.mutex != 0; });
    m_nGameState = kIdle;
    m_pSpriteRotate = nullptr;
    completeFlag = AllHome();
}

void CPuzzleDisc::Update(float dt) {
    engVector pointer;
    if (!BeginPointerStep(pointer)) return;
    LocationHost& host = GetLocationHost();
    // The pointer goes to the hit test as it is (rule (N)).
    TSpriteStates* hit = PickSpriteAt(pointer);
    SetCursorFromSprite(hit);
    StepDiscHover(*this, hit, m_pHoverSprite, m_nGameState == kDragging);
    switch (m_nGameState) {
        case kIdle:
            if (hit && host.KeyWentDown(kLeftButton)) {
                m_pSpriteRotate = hit;
                m_nGameState = kDragging;
                SetSpriteImage(hit, kImageGrabbed);
                KeepDataSoundPlaying(hit->user_sound1, "m_pSpriteRotate->m_srUserSound1.c_str()");
            }
            break;
        case kDragging: {
            TSpriteStates* disc = m_pSpriteRotate;
            if (!disc) {
                m_nGameState = kIdle;
                break;
            }
            // The callback passes the dragged disc's turn to its linked discs within the same
            // frame.
            TurnDraggedDisc(m_vFieldOrigin, *disc, pointer, m_vLastMouse, [this](float delta) { TurnLinked(delta, false); });
            if (host.KeyWentUp(kLeftButton)) {
                ReleaseDraggedDisc(*disc);
                if (disc->m_vImages[TSpriteStates::kStatesList].size() >= 3) SetSpriteImage(disc, kImageHover);
                m_nGameState = kSettling;
            }
            break;
        }
        case kSettling: {
            TSpriteStates* disc = m_pSpriteRotate;
            float applied = 0.0f;
            // StepTowards reports through "applied" how far the disc turned, and the linked discs
            // get that amount, not the requested step. With a speed of 2 and a dt of 0.02 the
            // requested step is 0.04 radians. On a false return nothing is passed on, and
            // EndSettle fixes the angles.
            if (!disc || !StepTowards(disc->m_fAngle, disc->m_fTargetAngle, m_fSnapSpeed * dt, &applied)) {
                EndSettle();
                break;
            }
            TurnLinked(applied, true);
            break;
        }
        default: break;
    }
    // Stored last, because the drag above needs the pointer of the previous step to work out its
    // turn.
    m_vLastMouse = pointer;
    StepHintButton();
}

void CPuzzleDisc::Render() { RenderSpriteImagesScaled(*this, nullptr); }

std::optional<std::string> CPuzzleDisc::SaveState() { return SaveSpritePositionsAndAngles(words.Sprites_Desc_States); }

bool CPuzzleDisc::LoadState(const char* text) {
    return LoadSpritePositionsAndAngles(text, words.Sprites_Desc_States, true);
}
