/*
 * Lets stones be dragged along the lines of a fixed net and lights each line that holds a stone.
 * Each frame CollectStones rebuilds m_Stone from the sprites, SlideStone moves the held stone in
 * m_Stone only, and UpdateLines writes the positions back to the sprites and refreshes the lit
 * flags. That order matters: a slide not written back would be lost at the next collection. The
 * drag runs between kIdle and kDragging, and CheckSolved is asked once no stone is active.
 */
#include "minigames/set_l/StoneLines.h"

#include <algorithm>
#include <cmath>

#include "core/SpriteHitTest.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kStoneLinesLeftButton = 1;
// Each line from its first net point to its second.
constexpr int kStoneLinesEnds[CStoneLines::kLineCount][2] = {{8, 9}, {6, 13}, {0, 13}, {1, 12}, {7, 10},
                                                            {5, 10}, {4, 11}, {2, 13}, {3, 10}};

// The angle between two directions; NaN where one has no length.
float StoneLinesAngle(const engVector& a, const engVector& b) {
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos gives NaN,
    // hence the clamp. A zero length gives a NaN that is passed on, and SlideStone relies on it
    // losing the comparison.
    float c = a.Dot(b) / (a.Length() * b.Length());
    if (std::isfinite(c)) c = std::clamp(c, -1.0f, 1.0f);
    return std::fabs(std::acos(c));
}
}  // namespace

CStoneLines::CStoneLines() = default;

CStoneLines::~CStoneLines() = default;

bool CStoneLines::Init() { return TemplateGameInit(*this); }

bool CStoneLines::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CStoneLines::InitFromDescription(const std::string& fileName) {
    m_nActiveStone = -1;
    m_nState = kIdle;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (int k = 0; k < kLineCount; ++k) {
        const engVector a = PointAt(words.points, kStoneLinesEnds[k][0]);
        const engVector b = PointAt(words.points, kStoneLinesEnds[k][1]);
        m_Lines[k] = {{Finite(a.x), Finite(a.y)}, {Finite(b.x), Finite(b.y)}, false};
    }
    // The stones hold pointers into the sprite list, so they are collected again after the read.
    CollectStones();
    return read;
}

// Rebuilds the stones in list order, at most kMostStones of them. The held flags exist only here
// and not in the sprites, so they are carried over by index. An active index beyond the new list
// is dropped.
void CStoneLines::CollectStones() {
    std::vector<bool> held(m_Stone.size(), false);
    for (size_t i = 0; i < m_Stone.size(); ++i) held[i] = m_Stone[i].held;
    m_Stone.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kStoneMutex) continue;
        if (m_Stone.size() >= static_cast<size_t>(kMostStones)) break;
        Stone stone;
        stone.sprite = &sprite;
        stone.position = sprite.position;
        stone.mask = sprite.m_pMaskSprite;
        stone.held = m_Stone.size() < held.size() && held[m_Stone.size()];
        m_Stone.push_back(stone);
    }
    if (m_nActiveStone >= static_cast<int>(m_Stone.size())) m_nActiveStone = -1;
}

// A point lies on the segment when its distances to both ends add up to the segment's length,
// within 0.1. On a line from 0,0 to 100,0 the point 50,2 gives about 100.08 and passes, 50,3 gives
// about 100.18 and fails, and 101,0 gives 102 and fails, so points beyond an end are ruled out
// too.
bool CStoneLines::IsOnLine(const engVector& q, const Line& line) {
    const float length = (line.end - line.start).Length();
    return std::fabs(length - (line.end - q).Length() - (line.start - q).Length()) < 0.1f;
}

bool CStoneLines::IsNearFirstStone(int n, const engVector& q) const {
    // Stone 0 is exempt, since any short slide would end near its own old position and be refused.
    if (n == 0 || m_Stone.empty()) return false;
    const Stone& first = m_Stone[0];
    const float height = first.mask ? first.mask->GetHeight() : 0.0f;
    return (q - first.position).Length() <= height;
}

// Recomputes the lit flags from scratch, then hands flags and positions to the sprites, matching
// both by list order. One stone can light several lines: at P13 it lights P6-P13, P0-P13 and
// P2-P13, which is how three stones can cover nine lines.
void CStoneLines::UpdateLines() {
    for (Line& line : m_Lines) {
        line.lit = false;
        for (const Stone& stone : m_Stone)
            if (IsOnLine(stone.position, line)) line.lit = true;
    }
    int line = 0;
    size_t stone = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kLineMutex && line < kLineCount) sprite.visible = m_Lines[line++].lit;
        else if (sprite.mutex == kStoneMutex && stone < m_Stone.size()) sprite.position = m_Stone[stone++].position;
    }
}

bool CStoneLines::CheckSolved() const {
    for (const Stone& stone : m_Stone)
        if (stone.held) return false;
    for (const Line& line : m_Lines)
        if (!line.lit) return false;
    return true;
}

int CStoneLines::PickStone(const engVector& p) const {
    for (size_t i = 0; i < m_Stone.size(); ++i) {
        Sprite* mask = m_Stone[i].mask;
        if (!mask) continue;
        // Turns the pointer into a point inside the mask picture: the hot spot is taken off to
        // reach the picture's corner, and texX and texY then shift the point into the texture. The
        // first stone hit in list order wins.
        const engVector local = p - (m_Stone[i].position + m_vFieldOrigin - engVector{mask->hotX, mask->hotY});
        if (TestSpritePixelHitInRect(mask, {local.x + mask->texX, local.y + mask->texY}, 0.0f, 0.1f, false, 0, 0))
            return static_cast<int>(i);
    }
    return -1;
}

// Moves the stone by the full length of d along the line that best fits its direction. On a line
// from 0,0 to 100,0 with the stone at 50,0, a motion of 3,4 has cosine -0.6 towards the start, so
// the end is chosen and the stone goes 5 units to 55,0. The caller must pass a motion other than
// zero and the active stone, because the distance rule uses m_nActiveStone.
void CStoneLines::SlideStone(Stone& stone, const engVector& d) {
    // Larger than any angle acos can return, so the first valid line is taken; a NaN angle never
    // compares as smaller.
    float best = 100.0f;
    engVector dir;
    for (const Line& line : m_Lines) {
        if (!IsOnLine(stone.position, line)) continue;
        const engVector a = line.start - stone.position, b = line.end - stone.position;
        const float c = a.Dot(d) / (d.Length() * a.Length());
        const bool towardStart = c >= 0.0f;
        const float angle = towardStart ? StoneLinesAngle(a, d) : StoneLinesAngle(b, d);
        if (angle < best) {
            best = angle;
            dir = towardStart ? a : b;
        }
    }
    if (dir.x != 0.0f || dir.y != 0.0f) dir.Normalize();
    const engVector n = stone.position + dir * d.Length();
    // The new place may lie on any line of the net. A step that overshoots an end is refused whole
    // rather than shortened, and the stone stays where it was.
    for (const Line& line : m_Lines) {
        if (!IsOnLine(n, line) || IsNearFirstStone(m_nActiveStone, n)) continue;
        stone.position = n;
        if (stone.sprite) KeepDataSoundPlaying(stone.sprite->user_sound1, "m_Stone[m_nActiveStone].m_srSound.c_str()");
    }
}

void CStoneLines::Update(float dt) {
    if (ModalDialogStops()) return;
    CTemplateMiniGame::Update(dt);
    CollectStones();
    LocationHost& host = GetLocationHost();
    engVector p;
    host.PointerPosition(&p.x, &p.y);
    p = {std::ceil(p.x), std::ceil(p.y)};
    const engVector d = p - m_vLastMouse;
    const bool pressed = host.KeyWentDown(kStoneLinesLeftButton);
    TSpriteStates* h = HitTestSprite(p, nullptr, nullptr);
    if (h && h->mutex == kStoneMutex) SetCursorFromSprite(h);
    if (m_nState == kIdle && pressed) {
        const int picked = PickStone(p);
        if (picked >= 0) {
            m_Stone[static_cast<size_t>(picked)].held = true;
            m_nActiveStone = picked;
            // Remembers where on the stone it was grabbed, so the pointer can be put back on that
            // same spot after each slide.
            m_vGrabOffset = p - m_vFieldOrigin - m_Stone[static_cast<size_t>(picked)].position;
            m_nState = kDragging;
        }
    } else if (m_nState == kDragging) {
        if (m_nActiveStone >= 0) {
            Stone& stone = m_Stone[static_cast<size_t>(m_nActiveStone)];
            if ((d.x != 0.0f || d.y != 0.0f) && std::fabs(d.x) < kLargestMotion && std::fabs(d.y) < kLargestMotion)
                SlideStone(stone, d);
            const engVector locked = stone.position + m_vFieldOrigin + m_vGrabOffset;
            // The locked pointer replaces p and is stored in m_vLastMouse below, so the next
            // frame's d holds only new motion and not the jump back to the stone.
            p = {std::ceil(locked.x), std::ceil(locked.y)};
            host.MovePointer(p.x, p.y, false);
        }
        if (host.KeyWentUp(kStoneLinesLeftButton)) {
            // Cleared before the check, since CheckSolved refuses while a stone is held.
            for (Stone& stone : m_Stone) stone.held = false;
            m_nActiveStone = -1;
            m_nState = kIdle;
        }
        if (m_nActiveStone == -1) {
            // The lines lit are those of the last frame: a move in the release frame counts at the next release.
            completeFlag = CheckSolved();
        }
    }
    UpdateLines();
    m_vLastMouse = p;
}

void CStoneLines::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vStartPosition;
    // Cleared before CollectStones, which would otherwise carry the flags over to the new list.
    for (Stone& stone : m_Stone) stone.held = false;
    CollectStones();
    m_nState = kIdle;
    m_nActiveStone = -1;
}

std::optional<std::string> CStoneLines::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CStoneLines::LoadState(const char* text) {
    if (!LoadSpritePositions(text, words.Sprites_Desc_States)) return false;
    // Must come before UpdateLines, which would otherwise write the old stone positions over the
    // ones just loaded.
    CollectStones();
    UpdateLines();
    return true;
}
