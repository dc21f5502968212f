/*
 * Turns two rings by clicks and compares their angles with a required pair. Update alternates
 * between two states: a press turns the ring found by FindRingAt, and the release that follows
 * runs CheckSolved. Holding the button therefore turns a ring only once. RingValue reduces an
 * angle to whole degrees within a quarter turn, so positions a quarter turn apart count as the
 * same.
 */
#include "minigames/set_l/LockGate.h"

#include <cmath>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kLockGateLeftButton = 1;
// With 3.14 as the half turn, a step of 0.785 comes to 45 degrees; with a closer pi it would be
// about 44.98.
constexpr float kLockGateHalfTurn = 3.14f;
constexpr float kLockGateDegreeDrift = 0.001f;

bool LockGateIsRing(const TSpriteStates& sprite) {
    return sprite.mutex == CLockGate::kFirstRing || sprite.mutex == CLockGate::kSecondRing;
}

// The last ring of the group in list order.
const TSpriteStates* LockGateRing(const std::vector<TSpriteStates>& sprites, int mutex) {
    const TSpriteStates* found = nullptr;
    for (const TSpriteStates& sprite : sprites)
        if (sprite.mutex == mutex) found = &sprite;
    return found;
}
}  // namespace

CLockGate::CLockGate() = default;

CLockGate::~CLockGate() = default;

bool CLockGate::Init() { return TemplateGameInit(*this); }

bool CLockGate::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CLockGate::InitFromDescription(const std::string& fileName) {
    m_nState = kWaitPress;
    return CTemplateMiniGame::InitFromDescription(fileName);
}

TSpriteStates* CLockGate::FindRingAt(const engVector& point) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!LockGateIsRing(sprite) || images.empty() || !images.front()) continue;
        // The point is made relative to the ring's position, and the angle is passed along so that
        // the test follows the picture as it is turned on the screen.
        if (TurnedPictureHit(images.front(), point - m_vFieldOrigin - sprite.position, sprite.m_fAngle))
            return &sprite;
    }
    return nullptr;
}

long CLockGate::RingValue(const TSpriteStates& ring) {
    // Rounded up past a thousandth of a degree: the drift of added eighths (225.00002 after five)
    // does not count as a degree more (a mend: the plain ceiling gives 46 there, against the
    // values 0, 45, 0, 45, ... every click must give).
    const float degrees = std::ceil(ring.m_fAngle * 180.0f / kLockGateHalfTurn - kLockGateDegreeDrift);
    // Converting a float that is not finite or does not fit into a long is undefined, so such
    // angles are turned away before the cast.
    if (!std::isfinite(degrees) || std::fabs(degrees) > kLargestNumber) return -1;
    long b = static_cast<long>(degrees);
    // Eight added steps can end a hair below the full turn that Update takes off, and then round
    // up to 360; this reads them as 0.
    if (b >= 360) b -= 360;
    return b % 90;
}

bool CLockGate::CheckSolved() {
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Without a required pair or without both rings there is nothing to compare, and the answer is
    // false.
    if (words.points.empty() || sprites.empty()) return false;
    const TSpriteStates* first = LockGateRing(sprites, kFirstRing);
    const TSpriteStates* second = LockGateRing(sprites, kSecondRing);
    if (!first || !second) return false;
    const engVector need = words.points.front();
    // Each ring is compared with its own coordinate. For a required 45,0 the first ring may stand
    // at 135 degrees, which leaves 45, and the second at 270, which leaves 0.
    return RingValue(*first) == static_cast<long>(Finite(need.x)) && RingValue(*second) == static_cast<long>(Finite(need.y));
}

void CLockGate::Update(float dt) {
    if (ModalDialogStops()) return;
    CTemplateMiniGame::Update(dt);
    engVector p;
    GetLocationHost().PointerPosition(&p.x, &p.y);
    LocationHost& host = GetLocationHost();
    SetCursorFromSprite(HitTestSprite(p, nullptr, nullptr));
    if (m_nState == kWaitPress) {
        TSpriteStates* ring = host.KeyWentDown(kLockGateLeftButton) ? FindRingAt(p) : nullptr;
        if (ring) {
            ring->m_fAngle += m_fStepAngle;
            // Takes off a full turn of eight steps, so that a ring clicked many times does not
            // build up an ever larger angle.
            if (ring->m_fAngle >= 8.0f * m_fStepAngle) ring->m_fAngle -= 8.0f * m_fStepAngle;
            m_nState = kWaitRelease;
        }
    } else if (m_nState == kWaitRelease && host.KeyWentUp(kLockGateLeftButton)) {
        // The release counts wherever the pointer is by then, on a ring or not.
        m_nState = kWaitPress;
        completeFlag = CheckSolved();
    }
}

void CLockGate::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kLookNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    // A press still held at this moment is forgotten, so its release no longer leads to
    // CheckSolved.
    m_nState = kWaitPress;
}

std::optional<std::string> CLockGate::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CLockGate::LoadState(const char* text) { return LoadSpritePositions(text, words.Sprites_Desc_States); }
