/*
 * Lets the player turn numbered discs with the mouse and compares the sum in each named sector of
 * a ring with the number its sign wants. Update moves through three states: a press on a disc
 * starts a drag, the release starts a settle, and the landing snaps the discs and stores the
 * answer of CheckSums in completeFlag. The discs' m_fAngle is the shared state: dragging,
 * settling, resetting and loading change it, and the sums are worked out from it afresh. The ring
 * pointer points into the sprite records, so it is looked up again whenever a description is read.
 */
#include "minigames/set_j/FoldSumOnDisc.h"

#include <cmath>
#include <cstdlib>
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
constexpr float kFoldSumTwoPi = 6.2831855f;
}  // namespace

CFoldSumOnDisc::CFoldSumOnDisc() = default;

CFoldSumOnDisc::~CFoldSumOnDisc() { SetHintButtonState(0); }

bool CFoldSumOnDisc::Init() { return TemplateGameInit(*this); }

bool CFoldSumOnDisc::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// Turns "first_angle" from steps into radians: 8 steps and a "first_angle" of 3 give 6.2831855 / 8
// x 3, about 2.356.
void CFoldSumOnDisc::PlaceDiscs() {
    // A disc of no steps starts at angle 0.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsDisc(sprite))
            sprite.m_fAngle = sprite.angles == 0 ? 0.0f
                                                 : kFoldSumTwoPi / static_cast<float>(sprite.angles) *
                                                       static_cast<float>(sprite.first_angle);
}

bool CFoldSumOnDisc::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    PlaceDiscs();
    m_pRingSpt = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kRingMutex) m_pRingSpt = &sprite;
    StampGate();
    // mend: a "coeff_swap" below 0 settles as 0 does: a settle turned away from its step would never
    // end.
    const float speed = SpeedOf(words.coeff_swap);
    m_fSettleSpeed = speed > 0.0f ? speed : 1.0f;
    m_nState = kWaiting;
    m_pSpriteRotate = m_pOverSpt = nullptr;
    return read;
}

void CFoldSumOnDisc::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_vImages[TSpriteStates::kStatesList].size() >= 2) SetSpriteImage(&sprite, kImageNormal);
    PlaceDiscs();
    m_nState = kWaiting;
    m_pSpriteRotate = m_pOverSpt = nullptr;
}

TSpriteStates* CFoldSumOnDisc::FindDisc(int mutex) {
    // The range test comes before the lookup, so a "sequence" of 0 drives nothing and the ring
    // cannot be turned as a disc.
    if (mutex < 1 || mutex > 999) return nullptr;
    return FindSpriteByMutex(mutex);
}

// mend: while it settles, a disc naming itself the other way is not turned back by itself: it would
// undo each step of the settle, which would never end.
void CFoldSumOnDisc::TurnLinked(const TSpriteStates& disc, float delta, bool settling) {
    TSpriteStates* linked = FindDisc(disc.sequence);
    if (!linked || (settling && linked == &disc && !disc.accept_good_state)) return;
    // One link is followed and no further: the driven disc's own "sequence" is not read here, so
    // two discs naming each other do not call back and forth.
    linked->m_fAngle += disc.accept_good_state ? delta : -delta;
}

bool CFoldSumOnDisc::CheckSums() {
    if (!m_pRingSpt || m_pRingSpt->angles == 0) return false;
    const std::vector<std::string>& names = m_pRingSpt->Animations;
    const long sectors = static_cast<long>(names.size());
    std::vector<long> sums(names.size(), 0);
    const float sector = kFoldSumTwoPi / static_cast<float>(m_pRingSpt->angles);
    for (const TSpriteStates& disc : words.Sprites_Desc_States) {
        if (!IsDisc(disc)) continue;
        const float steps = disc.m_fAngle / sector + 0.5f;
        // Such a disc adds nothing to the sums; the test has to precede the cast, as a float too
        // large for a long has no defined result.
        if (!std::isfinite(steps) || std::fabs(steps) > 1.0e7f) continue;
        const long c = static_cast<long>(std::trunc(steps));
        for (long j = 0; j < static_cast<long>(disc.Animations.size()); ++j) {
            // With 4 sectors, a disc at 1.5708 has steps 1.5 and c 1: its number 2 counts in
            // sector 1, and its number 0 gives -1, which wraps to sector 3.
            long k = j - c;
            if (k < 0) k += sectors;
            if (k >= 0 && k < sectors) sums[static_cast<size_t>(k)] += std::atoi(disc.Animations[static_cast<size_t>(j)].c_str());
        }
    }
    bool all = true;
    for (size_t k = 0; k < names.size(); ++k) {
        TSpriteStates* sign = FindSpriteByMutex(std::atoi(names[k].c_str()));
        // A name without a sprite is passed over and does not block the win.
        if (!sign) continue;
        const size_t images = sign->m_vImages[TSpriteStates::kStatesList].size();
        if (sign->sequence == sums[k]) {
            if (images >= 4) SetSpriteImage(sign, kImageLit);
        } else {
            if (images >= 2) SetSpriteImage(sign, kImageNormal);
            // The loop goes on after a mismatch so that the remaining signs still get their image.
            all = false;
        }
    }
    return all;
}

void CFoldSumOnDisc::Update(float dt) {
    engVector pointer;
    if (!BeginPointerStep(pointer, kGateMs)) return;
    LocationHost& host = GetLocationHost();
    TSpriteStates* hit = PickSpriteAt(pointer);
    SetCursorFromSprite(hit);
    StepDiscHover(*this, hit, m_pOverSpt, m_nState == kTurning);
    switch (m_nState) {
        case kWaiting:
            if (hit && IsDisc(*hit) && host.KeyWentDown(kLeftButton)) {
                m_pSpriteRotate = hit;
                m_nState = kTurning;
                SetSpriteImage(hit, 3);
                KeepDataSoundPlaying(hit->user_sound1, "m_pSpriteRotate->m_srUserSound1.c_str()");
            }
            break;
        case kTurning: {
            TSpriteStates* disc = m_pSpriteRotate;
            if (!disc) {
                m_nState = kWaiting;
                break;
            }
            TurnDraggedDisc(m_vFieldOrigin, *disc, pointer, m_vLastMouse,
                            [this, disc](float delta) { TurnLinked(*disc, delta, false); });
            if (host.KeyWentUp(kLeftButton)) {
                ReleaseDraggedDisc(*disc);
                SetSpriteImage(disc, kImageHover);
                m_nState = kSettling;
            }
            break;
        }
        case kSettling: {
            TSpriteStates* disc = m_pSpriteRotate;
            float applied = 0.0f;
            // The driven disc gets the amount really applied, which keeps the pair in step; the
            // branch without a break is the landing.
            if (disc && StepTowards(disc->m_fAngle, disc->m_fTargetAngle, m_fSettleSpeed * dt, &applied)) {
                TurnLinked(*disc, applied, true);
                break;
            }
            // Snapping must come before CheckSums, which reads the angles: a driven disc may have
            // another step count and stand between its own steps.
            SnapDiscsToSteps(words.Sprites_Desc_States, IsDisc);
            m_nState = kWaiting;
            m_pSpriteRotate = nullptr;
            completeFlag = CheckSums();
            break;
        }
        default: break;
    }
    // Stored after the switch, because the drag above needs the pointer of the frame before; the
    // press frame stores it too, so a drag is measured from the press.
    m_vLastMouse = pointer;
    StepHintButton();
}

void CFoldSumOnDisc::Render() { RenderSpriteImagesScaled(*this, nullptr); }

std::optional<std::string> CFoldSumOnDisc::SaveState() { return SaveSpriteAngles(words.Sprites_Desc_States); }

bool CFoldSumOnDisc::LoadState(const char* text) {
    const bool read = LoadSpriteAngles(text, words.Sprites_Desc_States);
    // Runs even when the text could not be read, so the signs and completeFlag match the angles
    // now in force.
    completeFlag = CheckSums();
    return read;
}
