/*
 * Turns picture pieces by a fixed step per press and compares their angles with targets on
 * release. InitFromDescription derives the step and the start angles; Update finds the piece under
 * the pointer, adds the step on a press and recomputes the flag on a release. FindPieceAt tests
 * against the same m_fAngle that presses change and CheckSolved reads, so the hit area follows the
 * turned piece. Angles are kept in radians, while the description and the targets use degrees.
 */
#include "minigames/set_l/Sphere.h"

#include <cmath>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kSphereLeftButton = 1;
constexpr float kSpherePi = 3.1415927f;
constexpr float kSphereFullTurn = 6.2831855f;

float SphereStartAngle(const TSpriteStates& sprite) { return SetTemplateGame::Finite(sprite.rotate) * kSpherePi / 180.0f; }

size_t SphereImageCount(const TSpriteStates& sprite) { return sprite.m_vImages[TSpriteStates::kStatesList].size(); }
}  // namespace

CSphere::CSphere() = default;

CSphere::~CSphere() = default;

bool CSphere::Init() { return TemplateGameInit(*this); }

bool CSphere::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CSphere::InitFromDescription(const std::string& fileName) {
    // The hovered pointer refers to an element of the sprite list, so it is dropped before the
    // description is read again.
    m_pHovered = nullptr;
    m_fStepAngle = 0.0f;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    if (!words.points.empty()) {
        const float degrees = Finite(words.points.front().x);
        // A step of 45 degrees is 0.785398 radians and becomes 0.785. Eight presses then give
        // 6.28, just short of kSphereFullTurn, so Update has not wrapped the angle and CheckSolved
        // has to read 360 degrees as 0.
        m_fStepAngle = std::trunc(degrees * kSpherePi / 180.0f * 1000.0f) / 1000.0f;
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.m_fAngle = SphereStartAngle(sprite);
    return read;
}

TSpriteStates* CSphere::FindPieceAt(const engVector& point) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        Sprite* test = sprite.m_pMaskSprite ? sprite.m_pMaskSprite : (images.empty() ? nullptr : images.front());
        if (TurnedPictureHit(test, point - m_vFieldOrigin - sprite.position, sprite.m_fAngle))
            return &sprite;
    }
    return nullptr;
}

bool CSphere::CheckSolved() const {
    // Without a step no angle is a number of steps: never solved (and no division by 0).
    if (words.points.empty() || m_fStepAngle == 0.0f) return false;
    const long step = static_cast<long>(Finite(words.points.front().x));
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const float k = sprite.m_fAngle / m_fStepAngle;
        // Checked before the cast, because converting a float outside the range of long is
        // undefined.
        if (!std::isfinite(k) || std::fabs(k) > kLargestNumber) return false;
        long n = static_cast<long>(k);
        // Rounding absorbs the truncated step. With 90 degrees (1.57) a fifth press wraps 7.85 to
        // about 1.567, so k is about 0.998; rounded up to 1 it reads 90 degrees, where plain
        // truncation would read 0.
        if ((k - static_cast<float>(n)) * 10.0f >= 5.0f) ++n;
        long degrees = n * step;
        if (degrees > 359) degrees -= 360;
        if (degrees != sprite.need_state) return false;
    }
    return true;
}

void CSphere::Update(float) {
    if (ModalDialogStops()) return;
    LocationHost& host = GetLocationHost();
    engVector p;
    host.PointerPosition(&p.x, &p.y);
    TSpriteStates* h = FindPieceAt(p);
    SetCursorFromSprite(h);
    // Looks are indexes into the image list, so look 1 needs two images and look 2 needs three.
    // The piece left behind is restored before m_pHovered is overwritten.
    if (m_pHovered && m_pHovered != h && SphereImageCount(*m_pHovered) >= 2) SetSpriteImage(m_pHovered, kLookNormal);
    m_pHovered = h;
    if (h) {
        if (SphereImageCount(*h) >= 3) SetSpriteImage(h, kLookOver);
        if (host.KeyWentDown(kSphereLeftButton) && h->mutex < kTurningMutexLimit) {
            h->m_fAngle += m_fStepAngle;
            if (h->m_fAngle >= kSphereFullTurn) h->m_fAngle -= kSphereFullTurn;
            PlayDataSound(h->user_sound1, "m_srUserSound1.c_str()");
        }
    }
    // Comes after the turn, so a press and release within one frame are judged with the new angle.
    // A release can also set the flag back to false.
    if (host.KeyWentUp(kSphereLeftButton)) completeFlag = CheckSolved();
}

void CSphere::Render() { RenderSpriteImagesScaled(*this, m_pHovered); }

void CSphere::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = SphereStartAngle(sprite);
        if (SphereImageCount(sprite) >= 2) SetSpriteImage(&sprite, kLookNormal);
        sprite.position = sprite.m_vStartPosition;
    }
}

std::optional<std::string> CSphere::SaveState() { return SaveSpriteAngles(words.Sprites_Desc_States); }

bool CSphere::LoadState(const char* text) { return LoadSpriteAngles(text, words.Sprites_Desc_States); }
