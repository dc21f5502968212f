/*
 * Draws ropes between pegs that slide along one curve and decides when the picture is untangled. A
 * peg's place is kept as its curve parameter min_height, and CurvePoint turns that into
 * coordinates for the hit test, the drawing and the crossing test, so moving a peg means changing
 * this one number. Update drives two states: a press on a peg starts a drag, horizontal pointer
 * motion changes the parameter, and the release runs AreRopesUntangled and stores its answer in
 * completeFlag. Ropes hold peg numbers, which m_mapSprites resolves to records of the sprite list,
 * and InitFromDescription fills that map.
 */
#include "minigames/set_k/GameConnectRope.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr float kConnectRopeTwoPi = 6.2831855f;
constexpr float kConnectRopePi = 3.14159265f;
constexpr float kConnectRopeSlack = 0.1f;

// Angle from w to v in radians, from 0 up to a full turn. For v = (0, -1) and w = (1, 0) the
// difference is -pi/2, which gains 2 pi and comes back as 4.71.
float ConnectRopeAngleDifference(const engVector& v, const engVector& w) {
    float d = std::atan2(v.y, v.x) - std::atan2(w.y, w.x);
    if (d < 0.0f) d += kConnectRopeTwoPi;
    return d;
}
float ConnectRopeLength(const engVector& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Sprite* ConnectRopeImage(const TSpriteStates* sprite) {
    if (!sprite) return nullptr;
    const std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images[0];
}
}  // namespace

CGameConnectRope::~CGameConnectRope() { SetHintButtonState(0); }

bool CGameConnectRope::Init() { return TemplateGameInit(*this); }

bool CGameConnectRope::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CGameConnectRope::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The map points into the sprite list, which the reading above fills anew, so the old entries
    // must go. With a duplicate mutex the later record wins.
    m_mapSprites.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != 0) m_mapSprites[sprite.mutex] = &sprite;
        sprite.min_height = std::clamp(Finite(sprite.min_height), 0.0f, 1.0f);
        // max_height is overwritten with the starting parameter; Reset copies it back after drags
        // have changed min_height.
        sprite.max_height = sprite.min_height;
    }
    StampGate();
    return read;
}

engVector CGameConnectRope::CurvePoint(float t) const {
    if (words.points.size() != 4) return {};
    const float u = 1.0f - t;
    const engVector* p = words.points.data();
    // The weights add up to 1: t = 0 gives p[0], t = 1 gives p[3], and t = 0.5 weighs the points
    // 0.125, 0.375, 0.375, 0.125.
    const float a = u * u * u, b = 3.0f * t * u * u, c = 3.0f * t * t * u, d = t * t * t;
    return {Finite(a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x),
            Finite(a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y)};
}

bool CGameConnectRope::SegmentsCross(const engVector& a1, const engVector& b1, const engVector& a2, const engVector& b2) {
    const engVector d1 = b1 - a1, d2 = b2 - a2;
    const float cross = d1.x * d2.y - d1.y * d2.x;
    // Parallel directions have no single meeting point and would divide by zero below, so they
    // count as crossing; a segment of no length lands here too.
    if (cross == 0.0f) return true;
    const engVector w = a2 - a1;
    const float s = (w.x * d2.y - w.y * d2.x) / cross;
    const engVector x = a1 + engVector{d1.x * s, d1.y * s};
    const engVector m1 = a1 + engVector{d1.x * 0.5f, d1.y * 0.5f}, m2 = a2 + engVector{d2.x * 0.5f, d2.y * 0.5f};
    const float h1 = ConnectRopeLength(m1 - a1), h2 = ConnectRopeLength(m2 - a2);
    const float f = ConnectRopeLength(x - m1) + kConnectRopeSlack, h = ConnectRopeLength(x - m2) + kConnectRopeSlack;
    // The upper bounds keep x away from the segment ends. Ropes 100 long that share a peg meet 50
    // from the midpoint, and 50.1 < 50 fails, so they do not cross.
    return 1.0f < f && f < h1 && 1.0f < h && h < h2;
}

TSpriteStates* CGameConnectRope::FindPegAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Backwards through the list, because Render draws later records on top. The position is
    // refreshed from the curve before the test, since a drag changes only min_height.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
        if (!IsPeg(*it)) continue;
        it->position = CurvePoint(it->min_height);
        if (HitTestSprite(point, &*it, nullptr)) return &*it;
    }
    return nullptr;
}

TSpriteStates* CGameConnectRope::FindByNumber(int number) {
    const auto found = m_mapSprites.find(number);
    return found == m_mapSprites.end() ? nullptr : found->second;
}

// Answers false, leaving a and b as they were, for records that are no ropes, for a peg number of
// 0 and for numbers missing from the map; callers skip such records.
bool CGameConnectRope::RopeEnds(const TSpriteStates& rope, engVector& a, engVector& b) {
    if (rope.mutex < kFirstRope || rope.first_state == 0 || rope.need_state == 0) return false;
    const TSpriteStates* first = FindByNumber(rope.first_state);
    const TSpriteStates* second = FindByNumber(rope.need_state);
    if (!first || !second) return false;
    a = CurvePoint(first->min_height);
    b = CurvePoint(second->min_height);
    return true;
}

bool CGameConnectRope::AreRopesUntangled() {
    for (const TSpriteStates& one : words.Sprites_Desc_States) {
        engVector a1, b1;
        if (!RopeEnds(one, a1, b1)) continue;
        for (const TSpriteStates& other : words.Sprites_Desc_States) {
            engVector a2, b2;
            if (!RopeEnds(other, a2, b2)) continue;
            // Passes over the rope itself and ropes on the same two ends in the same order; their
            // directions are parallel, which SegmentsCross would report as a crossing.
            if (a1 == a2 && b1 == b2) continue;
            if (SegmentsCross(a1, b1, a2, b2)) return false;
        }
    }
    return true;
}

void CGameConnectRope::Update(float dt) {
    engVector pointer;
    if (!BeginPointerStep(pointer)) return;
    TSpriteStates* peg = FindPegAt(pointer);
    SetCursorFromSprite(peg);
    LocationHost& host = GetLocationHost();
    if (m_nState == kIdle) {
        if (peg && host.KeyWentDown(kLeftButton)) {
            m_nState = kDragging;
            m_nDragPeg = peg->mutex;
            m_fDragT = peg->min_height;
            KeepDataSoundPlaying(peg->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        }
    } else if (m_nState == kDragging) {
        // The pointer is hidden while the peg slides along the curve; the release puts it on the peg.
        m_nCursorKind = -1;
        SetGameCursor(-1);
        const float dx = pointer.x - m_vLastMouse.x;
        TSpriteStates* dragged = FindByNumber(m_nDragPeg);
        if (dx != 0.0f) {
            // The parameter moves by the pointer's share of kDragWidth: 50 units to the right turn
            // 0.3 into 0.4. The clamp keeps the peg between the ends of the curve.
            m_fDragT = std::clamp(m_fDragT + dx / kDragWidth, 0.0f, 1.0f);
            if (dragged) {
                KeepDataSoundPlaying(dragged->user_sound1, "pSpt->m_srUserSound1.c_str()");
                dragged->min_height = m_fDragT;
            }
        }
        if (host.KeyWentUp(kLeftButton)) {
            if (dragged) {
                const engVector at = CurvePoint(m_fDragT) + m_vFieldOrigin;
                host.MovePointer(at.x, at.y, false);
            }
            m_nState = kIdle;
            m_nDragPeg = 0;
            // Decided on the release alone, so a peg dragged through an untangled arrangement does
            // not finish the game on its way.
            completeFlag = AreRopesUntangled();
        }
    }
    // Kept while idle as well, so the first step of a drag measures from the place of the press
    // and the peg does not jump.
    m_vLastMouse = pointer;
    StepHintButton();
}

// Vector from the peg's place to the average far end of the ropes tied to it, by which Render
// turns the knot: from (0, 0) with ropes to (100, 0) and (0, 100) it is (50, 50).
engVector CGameConnectRope::MeanFarEnd(int peg, const engVector& at) {
    engVector sum;
    int count = 0;
    for (const TSpriteStates& rope : words.Sprites_Desc_States) {
        engVector a, b;
        if (!RopeEnds(rope, a, b)) continue;
        if (rope.first_state == peg) sum += b, ++count;
        else if (rope.need_state == peg) sum += a, ++count;
    }
    if (count == 0) return {};
    return engVector{sum.x / static_cast<float>(count), sum.y / static_cast<float>(count)} - at;
}

void CGameConnectRope::Render() {
    const uint32_t colour = DrawColour();
    Sprite* knot = ConnectRopeImage(FindByNumber(kKnotMutex));
    Sprite* ropeImage = ConnectRopeImage(FindByNumber(kRopeImageMutex));
    Sprite* cap = ConnectRopeImage(FindByNumber(kCapMutex));
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        Sprite* own = ConnectRopeImage(&sprite);
        if (sprite.mutex == 0 && own) {
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(own, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
        } else if (IsPeg(sprite) && own) {
            const engVector at = m_vFieldOrigin + CurvePoint(sprite.min_height);
            RenderSprite(own, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
        } else if (sprite.mutex >= kFirstRope && ropeImage) {
            engVector a, b;
            if (!RopeEnds(sprite, a, b)) continue;
            const engVector v = b - a;
            const engVector sa = a + m_vFieldOrigin, sb = b + m_vFieldOrigin;
            if (knot) {
                const engVector ea = MeanFarEnd(sprite.first_state, a), eb = MeanFarEnd(sprite.need_state, b);
                RenderSprite(knot, sa.x, sa.y, ConnectRopeAngleDifference(ea, {1, 0}) + kConnectRopePi, 1.0f, 1.0f, &colour);
                RenderSprite(knot, sb.x, sb.y, ConnectRopeAngleDifference(eb, {1, 0}) + kConnectRopePi, 1.0f, 1.0f, &colour);
            }
            // The picture is stretched lengthwise to span the pegs: 200 units with a picture 50
            // wide give a scale of 4. A width of 0 is replaced, as it would divide by zero.
            const float width = ropeImage->width > 0.0f ? ropeImage->width : 1.0f;
            RenderSprite(ropeImage, sa.x, sa.y, ConnectRopeAngleDifference(v, {1, 0}), ConnectRopeLength(v) / width, 1.0f,
                         &colour);
            if (cap) {
                RenderSprite(cap, sa.x, sa.y, 0.0f, 1.0f, 1.0f, &colour);
                RenderSprite(cap, sb.x, sb.y, 0.0f, 1.0f, 1.0f, &colour);
            }
        }
    }
}

void CGameConnectRope::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.min_height = sprite.max_height;
    m_nDragPeg = 0;
    m_nState = kIdle;
}

std::optional<std::string> CGameConnectRope::SaveState() { return SaveZeroPerSprite(words.Sprites_Desc_States); }

bool CGameConnectRope::LoadState(const char* text) { return text && LoadEmptyIntState(text); }
