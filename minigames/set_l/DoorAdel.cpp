/*
 * Runs a set of dials that can be turned by dragging or exchange their angles after two clicks.
 * Update finds the dial under the pointer and moves between idle, turning and exchanging;
 * StepTurning follows the pointer, ReleaseDial decides whether the press was a turn or a click,
 * and StepExchange animates the swap. All of them work on m_fAngle of the sprites. CheckSolved
 * runs after a release or a finished exchange and also sets the dials' looks.
 */
#include "minigames/set_l/DoorAdel.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "data/MiniGameRecords.h"
#include "flow/GameStateQueries.h"
#include "game/FindObject.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kDoorAdelLeftButton = 1;
constexpr float kDoorAdelPi = 3.1415927f;

float DoorAdelStartAngle(const TSpriteStates& sprite) { return static_cast<float>(sprite.first_angle) * kDoorAdelPi / 180.0f; }

// The pointer's direction about the dial's centre in [0, 2 pi).
float DoorAdelPointerAngle(const engVector& v) {
    float angle = std::atan2(v.y, v.x);
    WrapAngle(angle);
    return angle;
}
}  // namespace

CDoorAdel::CDoorAdel() = default;

CDoorAdel::~CDoorAdel() = default;

bool CDoorAdel::Init() { return TemplateGameInit(*this); }

bool CDoorAdel::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CDoorAdel::InitFromDescription(const std::string& fileName) {
    // These pointers refer into the sprite list, so they are dropped before it is read again.
    m_SptState = m_pSwapFirst = m_pSwapSecond = m_pHovered = nullptr;
    m_nState = kIdle;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kDialMutex) sprite.m_fAngle = DoorAdelStartAngle(sprite);
    return read;
}

TSpriteStates* CDoorAdel::FindDialAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Walks backwards, so where dials overlap the later one is found; testing before the decrement
    // ends the loop at 0 without the unsigned index wrapping.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& dial = sprites[i];
        if (dial.mutex != kDialMutex) continue;
        // The pointer is turned about the dial's centre instead of the picture, so the plain hit
        // test below can be used on a turned dial.
        const engVector back = ::RotatePoint(point - m_vFieldOrigin - dial.position, {0.0f, 0.0f}, dial.m_fAngle);
        if (HitTestSprite(dial.position + back + m_vFieldOrigin, &dial, nullptr)) return &dial;
    }
    return nullptr;
}

bool CDoorAdel::CheckSolved() {
    if (words.points.empty()) return false;
    const engVector window = words.points.front();
    const float lower = Finite(window.x), upper = Finite(window.y);
    bool any = false, all = true;
    for (TSpriteStates& dial : words.Sprites_Desc_States) {
        if (dial.mutex != kDialMutex) continue;
        any = true;
        const float degrees = dial.m_fAngle * 180.0f / kDoorAdelPi;
        // Cut to whole degrees, so 44.9 counts as 44; an angle that is not finite counts as 0.
        const long b = std::isfinite(degrees) ? static_cast<long>(degrees) : 0;
        long lo = static_cast<long>(static_cast<float>(dial.angles) + lower);
        long hi = static_cast<long>(static_cast<float>(dial.angles) + upper);
        // Near the full turn a window reaching below 0 or past 0 is read a turn on.
        if (270 < b && b < 360) {
            if (lo < 0) lo += 360;
            // With "angles" 0 and a window of -10 to 10, a dial at 355 is compared with 350 to 370
            // and lies inside. A dial at 5 skips this block and is compared with -10 to 10.
            if (hi >= 0 && hi <= 89) hi += 360;
        }
        const bool inside = lo <= b && b <= hi;
        SetSpriteImage(&dial, inside ? kLookInWindow : kLookNormal);
        // No early return here: the remaining dials still need their looks set.
        if (!inside) all = false;
    }
    return any && all;
}

void CDoorAdel::StepTurning(const engVector& p, const engVector& d) {
    // A pointer at rest neither turns the dial nor asks for the turning sound.
    if (!m_SptState || (d.x == 0.0f && d.y == 0.0f)) return;
    KeepDataSoundPlaying(m_SptState->user_sound_rotate, "m_SptState->m_srRotateSound.c_str()");
    const engVector centre = m_vFieldOrigin + m_SptState->position;
    // The present direction; n below is that of the previous frame, so the dial turns by the
    // pointer's movement and does not jump to the pointer when grabbed.
    float o = DoorAdelPointerAngle(p - centre);
    float n = DoorAdelPointerAngle(m_vLastMouse - centre);
    const float half = kDoorAdelPi / 2.0f, threeHalves = 3.0f * kDoorAdelPi / 2.0f;
    // Across the 0 / 2 pi line the small arc is taken.
    if (n < half && o > threeHalves) n += kTwoPi;
    // From 350 to 10 degrees, n is 6.11 and o is 0.17; o becomes 6.46 and the dial gains 0.35, not
    // the long way round.
    if (o < half && n > threeHalves) o += kTwoPi;
    if (n < o) m_SptState->m_fAngle += std::fabs(o - n);
    else if (n > o) m_SptState->m_fAngle -= std::fabs(o - n);
    WrapAngle(m_SptState->m_fAngle);
}

void CDoorAdel::ReleaseDial() {
    TSpriteStates* dial = m_SptState;
    if (!dial) {
        m_nState = kIdle;
        return;
    }
    KeepDataSoundPlaying(dial->user_sound1, "m_SptState->m_srUserSound1.c_str()");
    // Exact comparison: an angle left as it was at the press means a click. Any turn forgets a
    // dial chosen for exchange earlier.
    if (dial->m_fAngle != m_fPressAngle) {
        m_pSwapFirst = m_pSwapSecond = nullptr;
    } else if (!m_pSwapFirst) {
        m_pSwapFirst = dial;
    } else if (!m_pSwapSecond) {
        // A second click on the same dial also comes here, with both pointers equal; StepExchange
        // then drops the pair, which cancels the choice.
        m_pSwapSecond = dial;
        m_pSwapFirst->m_fTargetAngle = m_pSwapSecond->m_fAngle;
        m_pSwapSecond->m_fTargetAngle = m_pSwapFirst->m_fAngle;
        m_nState = kExchanging;
        m_SptState = nullptr;
        // Skips the rounding and the win test below, since the angles are about to change;
        // StepExchange tests when they have arrived.
        return;
    }
    NormalizeAngleRounded(dial->m_fAngle);
    m_nState = kIdle;
    completeFlag = CheckSolved();
    m_SptState = nullptr;
}

void CDoorAdel::StepExchange(float dt) {
    if (!m_pSwapFirst || !m_pSwapSecond || m_pSwapFirst == m_pSwapSecond) {
        m_pSwapFirst = m_pSwapSecond = nullptr;
        m_nState = kIdle;
        return;
    }
    // mend: a "coeff_swap" below 0 reads as 0 (3 radians a second): as written the step would take
    // both dials away from their targets for ever, the exchange would never end and no dial could be
    // turned again.
    const float speed = SpeedOf(words.coeff_swap);
    // At the default speed a frame of 0.02 seconds moves each dial by up to 0.06 radians.
    const float s = (speed == 0.0f ? kDefaultSwapSpeed : speed) * dt;
    const bool firstMoving = StepTowards(m_pSwapFirst->m_fAngle, m_pSwapFirst->m_fTargetAngle, s);
    // Called whatever the first result was, so both dials move in the same frame.
    const bool secondMoving = StepTowards(m_pSwapSecond->m_fAngle, m_pSwapSecond->m_fTargetAngle, s);
    if (firstMoving || secondMoving) return;
    // Each dial ends exactly on the angle the other one had, with no remainder of the last step.
    m_pSwapFirst->m_fAngle = m_pSwapFirst->m_fTargetAngle;
    m_pSwapSecond->m_fAngle = m_pSwapSecond->m_fTargetAngle;
    m_nState = kIdle;
    m_pSwapFirst = m_pSwapSecond = nullptr;
    completeFlag = CheckSolved();
}

void CDoorAdel::Update(float dt) {
    engVector p;
    if (!BeginPointerStep(p, kNoInputGate)) return;
    LocationHost& host = GetLocationHost();
    const engVector d = p - m_vLastMouse;
    TSpriteStates* h = FindDialAt(p);
    SetCursorFromSprite(h);
    // Only a lower look is raised, so a dial already shown as in its window keeps that look under
    // the pointer.
    if (h && h->m_nImage < kLookOver) SetSpriteImage(h, kLookOver);
    // Uses the dial of the previous frame, so m_pHovered may be replaced only after this.
    if (m_pHovered && m_pHovered != h && m_pHovered->m_nImage < kLookInWindow) SetSpriteImage(m_pHovered, kLookNormal);
    m_pHovered = h;
    if (m_nState == kIdle) {
        if (h && host.KeyWentDown(kDoorAdelLeftButton)) {
            m_SptState = h;
            m_nState = kTurning;
            // ReleaseDial compares with this angle to tell a click from a turn.
            m_fPressAngle = h->m_fAngle;
            PlayDataSound(h->press_sound, "m_SptState->m_srPressSound.c_str()");
        }
    } else if (m_nState == kTurning) {
        StepTurning(p, d);
        if (host.KeyWentUp(kDoorAdelLeftButton)) ReleaseDial();
    }
    // Not an "else": an exchange begun by the release just above takes its first step in the same
    // frame.
    if (m_nState == kExchanging) StepExchange(dt);
    // Comes after the turning step, which needs the previous place of the pointer.
    m_vLastMouse = p;
    StepHintButton();
}

void CDoorAdel::RenderInterface() {
    CFindObject::RenderInterface();
    if (!IsGameFieldShown(this)) return;
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.render_up) continue;
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        // A sprite without a first picture is passed over.
        if (images.empty() || !images.front()) continue;
        const engVector at = sprite.position + m_vFieldOrigin;
        RenderSprite(images.front(), at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
}

void CDoorAdel::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = DoorAdelStartAngle(sprite);
        // Every look goes back to normal, even for a dial whose start angle lies in its window;
        // the next CheckSolved sets it again.
        SetSpriteImage(&sprite, kLookNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    m_nState = kIdle;
    m_SptState = m_pSwapFirst = m_pSwapSecond = nullptr;
}

std::optional<std::string> CDoorAdel::SaveState() { return SaveSpriteAngles(words.Sprites_Desc_States); }

bool CDoorAdel::LoadState(const char* text) { return LoadSpriteAngles(text, words.Sprites_Desc_States); }
