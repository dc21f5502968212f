/*
 * Walks a figure in a straight line towards the last click, sliding along walls, with darkness
 * drawn around a light that follows it. Update reads the click, FaceTarget stores the target and
 * turns the walker, and StepWalk moves it frame by frame, using WalkerTouches to probe walls, goal
 * and trap. The goal sets kSolved, which the next Update turns into completion; the trap calls
 * Reset. The walker and light pointers lead into the sprite list and must be looked up again after
 * it is read.
 */
#include "minigames/set_g/Darklabyrinth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"

namespace {
constexpr int kDarklabyrinthLeftButton = 1;
constexpr float kDarklabyrinthPi = 3.14159265f;
constexpr int kDarklabyrinthOverlapWord = 255, kDarklabyrinthTouchWord = 20;

engVector DarklabyrinthHotSpot(const Sprite* picture) {
    return picture ? engVector{picture->hotX, picture->hotY} : engVector{};
}
Sprite* DarklabyrinthFirstImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images[0];
}
}  // namespace

CDarklabyrinth::CDarklabyrinth() = default;

CDarklabyrinth::~CDarklabyrinth() { SetHintButtonState(0); }

bool CDarklabyrinth::Init() { return TemplateGameInit(*this); }

bool CDarklabyrinth::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CDarklabyrinth::InitFromDescription(const std::string& fileName) {
    m_pHoverSprite = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The lookups come after the read, which fills the list they point into, and before Reset,
    // which turns the walker. Without a walker the game still loads and draws.
    m_pWalker = GetSpriteById(kWalkerId);
    m_pLight = GetSpriteById(kLightId);
    if (!m_pWalker) NoteBadData("no walker (sprite 301): nothing walks");
    m_nPhase = kPlay;
    Reset();
    return read;
}

void CDarklabyrinth::Reset() {
    if (m_pWalker) {
        // Degrees become radians here: 90 gives about 1.571.
        m_pWalker->m_fAngle = static_cast<float>(m_pWalker->need_delta_first_angle) * kDarklabyrinthPi / 180.0f;
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vStartPosition;
    m_nPhase = kPlay;
    StampGate();
}

std::optional<std::string> CDarklabyrinth::SaveState() { return SaveEmptyIntState(); }

bool CDarklabyrinth::LoadState(const char* text) { return ReturnFalseOneArg(text); }

// The angle runs from the target to the walker, so a target straight to the left gives 0 and one
// straight to the right gives pi before wrapping. The target is stored even when there is no
// walker.
void CDarklabyrinth::FaceTarget(const engVector& point) {
    m_vTarget = point;
    if (!m_pWalker) return;
    float angle = std::atan2(m_pWalker->position.y - point.y, m_pWalker->position.x - point.x);
    WrapAngle(angle);
    m_pWalker->m_fAngle = angle;
}

// Tests the walker's mask as if it stood at the given point, so that a step can be tried before it
// is made. The answer is false when a sprite or its mask is missing, so without walls nothing
// blocks the way.
bool CDarklabyrinth::WalkerTouches(const engVector& at, int id, bool hotSpot) {
    const TSpriteStates* other = GetSpriteById(id);
    if (!m_pWalker || !m_pWalker->m_pMaskSprite || !other || !other->m_pMaskSprite) return false;
    const engVector walkerAt = at - DarklabyrinthHotSpot(m_pWalker->m_pMaskSprite);
    // With "hotSpot" false the other sprite's position is taken as the corner of its mask;
    // StepWalk asks for this with the trap.
    const engVector otherAt = other->position - (hotSpot ? DarklabyrinthHotSpot(other->m_pMaskSprite) : engVector{});
    const int word = id == kWallsId ? kDarklabyrinthOverlapWord : kDarklabyrinthTouchWord;
    return TestSpritesOverlap(m_pWalker->m_pMaskSprite, walkerAt, other->m_pMaskSprite, otherAt, 0, word, 0, false);
}

// Returns false only when the straight step and both slides are blocked. m_bWalking stays set
// then, so the next frame tries again. The caller must make sure that there is a walker.
bool CDarklabyrinth::StepWalk(float dt) {
    if (IsNearPerAxis(m_pWalker->position, m_vTarget, words.divide_max_lim)) {
        m_bWalking = false;
        return true;
    }
    SetSpriteImage(m_pWalker, 1);
    // This points from the target to the walker, which is why the steps below subtract it.
    m_vWalkDir = m_pWalker->position - m_vTarget;
    m_vWalkDir.Normalize();
    // A speed below 0 walks the walker away from the click.
    const float s = Finite(m_pWalker->speed) * dt;
    const engVector& at = m_pWalker->position;
    // Looks two steps ahead but moves one: at speed 100 and a frame of 0.02 seconds it tests 4
    // pixels ahead and moves 2. If that is blocked, the x part of the step is tried alone, then
    // the y part, which lets the walker slide along a wall.
    if (!WalkerTouches(at - m_vWalkDir * (2 * s), kWallsId, true))
        m_pWalker->position = at - m_vWalkDir * s;
    else if (const engVector alongX = at - engVector{s * m_vWalkDir.x, 0}; !WalkerTouches(alongX, kWallsId, true))
        m_pWalker->position = alongX;
    else if (const engVector alongY = at - engVector{0, s * m_vWalkDir.y}; !WalkerTouches(alongY, kWallsId, true))
        m_pWalker->position = alongY;
    else
        return false;
    if (WalkerTouches(m_pWalker->position, kGoalId, true)) m_nPhase = kSolved;
    // Tested after the goal: Reset sets the phase back to kPlay, so a step that touches both
    // counts as the trap.
    if (WalkerTouches(m_pWalker->position, kTrapId, false)) Reset();
    return true;
}

void CDarklabyrinth::Update(float dt) {
    if (ModalDialogStops() || !InputGateOpen()) return;
    LocationHost& host = GetLocationHost();
    // The click counts when the button is let go.
    const bool click = host.KeyWentUp(kDarklabyrinthLeftButton);
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = FindVisibleSpriteAt(pointer);
    // Set before this frame's step, so the light stands where the walker was when the frame began.
    if (m_pLight && m_pWalker) m_pLight->position = m_pWalker->position;
    SetCursorFromSprite(hit);
    // Sprites with "mutex" 0 take no hover look. Images 3 and above are left alone, both here and
    // when the pointer leaves.
    if (hit && hit->mutex != 0 && hit->m_nImage < 2) SetSpriteImage(hit, 2);
    if (m_pHoverSprite && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < 3) SetSpriteImage(m_pHoverSprite, 1);
    m_pHoverSprite = hit;
    if (m_nPhase == kSolved) {
        completeFlag = true;
    } else if (m_nPhase == kPlay && m_pWalker) {
        // A click during a walk simply replaces the target.
        if (click) {
            m_bWalking = true;
            // mend: the walker heads for the click where the walker is drawn, at the field origin plus
            // its place; as written (the pointer against the place alone) it would stop one origin
            // away from the click in a field of an origin.
            FaceTarget(pointer - m_vFieldOrigin);
        }
        if (m_bWalking && !StepWalk(dt)) {
            StepHintButton();
            return;
        }
    }
    StepHintButton();
}

// Draws four rectangles around the light's picture. With the corner at 300,200 and a picture of
// 200 by 200, the window from 300,200 to 500,400 stays clear. The left strip covers what lies left
// of x 300, and the other three start at or right of it. They meet without overlapping, so no part
// is darkened twice at partial alpha.
void CDarklabyrinth::RenderDarkness() const {
    if (!m_pLight) return;
    const Sprite* light = DarklabyrinthFirstImage(*m_pLight);
    if (!light) return;
    // The darkness frames the light where it is drawn, at the field origin plus its place (a mend:
    // without the origin the lit window would stand one origin away from the light in a mini window).
    const engVector corner = m_vFieldOrigin + m_pLight->position - DarklabyrinthHotSpot(light);
    const float w = light->width, h = light->height;
    const float alpha = static_cast<float>(std::clamp(GetGameAlpha(), 0, 255));
    DrawDarkRect(corner.x, corner.y - kDarkTall, kDarkWide, kDarkTall, alpha);
    DrawDarkRect(corner.x, corner.y + h, kDarkWide, kDarkTall, alpha);
    DrawDarkRect(corner.x + w, corner.y, kDarkSide, h, alpha);
    DrawDarkRect(corner.x - kDarkSide, corner.y - kDarkTall, kDarkSide, kDarkLeftTall, alpha);
}

void CDarklabyrinth::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        Sprite* image = DarklabyrinthFirstImage(sprite);
        if (sprite.visible && image) {
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
        // Drawn at the light's turn in the list, even if the light is hidden: sprites before it
        // are darkened, and those after it stand on top of the darkness. "CheckButtonNeed" turns
        // the darkness off.
        if (!words.CheckButtonNeed && sprite.id == kLightId) RenderDarkness();
    }
}
