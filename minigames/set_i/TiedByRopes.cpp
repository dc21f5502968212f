/*
 * Runs two rope puzzles on one shared body: the base class picks up, drags, drops and draws the
 * pieces, while the derived games supply the point measured against the sockets, the early release
 * and the win test. A press in Update starts a drag; StepDrag then follows the pointer, settles
 * the piece on a socket or back where it was taken, and asks Won() whether the game is solved or
 * idle again. Sockets and ropes are compared by position, so a placed piece carries its socket's
 * exact coordinates. The held and hovered pointers point into the record list, so StartOver must
 * follow each reading of the description.
 */
#include "minigames/set_i/TiedByRopes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kRopeHintOff = 0;
constexpr int kRopeLeftButton = 1;
constexpr float kRopePairReach = 2.0f;
// The margin is added to a crossing's distance from a rope's middle, which draws the counted
// stretch in from both ends. Two ropes that meet at a shared piece therefore do not cross there:
// on a rope from (0,0) to (10,0) the end is 5 from the middle, and the half length 5 is not more
// than 5.1.
constexpr float kRopeMiddleMargin = 0.1f, kRopeLeastFromMiddle = 1.0f;
}  // namespace

bool SegmentsCross(const engVector& a1, const engVector& a2, const engVector& b1, const engVector& b2) {
    // Both segments are solved as endless lines; t is the fraction of the way along a. With a from
    // (0,0) to (10,0) and b from (3,-2) to (3,8) the determinant is 100, t is 30 / 100 = 0.3 and
    // the crossing is (3,0). That is 2 from a's middle and 3 from b's, with half lengths of 5, so
    // they cross.
    const float det = (a1.y - a2.y) * (b2.x - b1.x) - (a2.x - a1.x) * (b1.y - b2.y);
    if (det == 0.0f) return true;
    const float t = ((b1.x - a1.x) * (b2.y - b1.y) - (b1.y - a1.y) * (b2.x - b1.x)) / det;
    const engVector crossing = a1 + (a2 - a1) * t;
    const auto counts = [&crossing](const engVector& p1, const engVector& p2) {
        const engVector middle = (p1 + p2) * 0.5f;
        const float half = (middle - p1).Length();
        const float d = (middle - crossing).Length() + kRopeMiddleMargin;
        return d > kRopeLeastFromMiddle && half > d;
    };
    return counts(a1, a2) && counts(b1, b2);
}

// ---- the shared body ----

ConnectRopeGame::~ConnectRopeGame() { SetHintButtonState(kRopeHintOff); }

bool ConnectRopeGame::Init() { return TemplateGameInit(*this); }

bool ConnectRopeGame::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void ConnectRopeGame::StartOver() {
    m_pOverSprite = m_pPressSpt = nullptr;
    m_nGameState = kIdle;
    // Update latches this flag once the gate has opened, so stamping the gate alone would not make
    // the new puzzle wait.
    m_bInputReady = false;
    StampGate();
}

// Render reads entry 0 without a further test, and both win tests leave out pieces for which this
// is false.
bool ConnectRopeGame::HasImages(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return !states.empty() && states[0];
}

engVector ConnectRopeGame::Absolute(const TSpriteStates& sprite) const {
    return AbsolutePosition(words.Sprites_Desc_States, sprite);
}

// The input gate is not stamped again here, so input that was already open stays open after a
// reset.
void ConnectRopeGame::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vStartPosition;
    m_pPressSpt = nullptr;
    m_nGameState = kIdle;
}

void ConnectRopeGame::Update(float) {
    if (!m_bInputReady) m_bInputReady = InputGateOpen(kGateMs);
    if (m_bInputReady && !ModalDialogStops()) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* hit = FindRotatedLowMutexSpriteAt(pointer);
        SetCursorFromSprite(hit);
        StepHoverImages(*this, hit, m_pOverSprite);
        if (m_nGameState == kIdle) {
            if (hit && hit->mutex < 100 && host.KeyWentDown(kRopeLeftButton)) {
                m_pPressSpt = hit;
                m_nGameState = kDragging;
                // Keeping the offset stops the piece from jumping to the pointer. Taken at
                // (100,50) with the pointer on (110,60) the offset is (10,10), and a pointer at
                // (150,80) then puts the piece at (140,70).
                m_vGrabOffset = pointer - hit->position;
                hit->m_vStoredPoint = hit->position;
                PlayDataSound(hit->press_sound, "m_pPressSpt->m_srPressSound.c_str()");
            }
        } else if (m_nGameState == kDragging) {
            StepDrag(pointer);
        } else if (m_nGameState == kSolved) {
            CompleteOnceWithWinSound(*this);
        }
        m_vLastPointer = pointer;
    }
    // Stands outside the input test, so the hint button is stepped under a modal dialog and during
    // the opening wait too.
    StepHintButton();
}

// Runs once a frame while a piece is held. Up to the release it only moves the piece; on the
// release, or when LetsGo() is true, it settles the piece and leaves the dragging state.
void ConnectRopeGame::StepDrag(const engVector& pointer) {
    if (!m_pPressSpt) {
        m_nGameState = kIdle;
        return;
    }
    TSpriteStates& piece = *m_pPressSpt;
    piece.position = pointer - m_vGrabOffset;
    const bool outside = LetsGo(pointer);
    if (!outside && !GetLocationHost().KeyWentUp(kRopeLeftButton)) return;
    PlayDataSound(piece.user_sound1, "m_pPressSpt->m_srUserSound1.c_str()");
    bool placed = false;
    if (const TSpriteStates* board = FindSpriteByMutex(kBoardMutex)) {
        const engVector from = DropPoint(piece);
        const size_t sockets = std::min(board->Points.size(), kMostListItems);
        for (size_t i = 0; i < sockets && !placed; ++i) {
            const engVector& socket = board->Points[i];
            // Written as a negated "less than" so that a distance that is not a number is passed
            // over too. With a "min_length" of 0 no socket captures anything.
            if (!((from - socket).Length() < board->min_length)) continue;
            // A socket is free when no piece stands exactly on it, the dragged one included.
            const bool taken = std::any_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                                           [&](const TSpriteStates& s) { return IsRopePiece(s) && s.position == socket; });
            if (taken) continue;
            // The exact copy matters: the test for a taken socket and the plain win test of game
            // 152 both compare coordinates for equality.
            piece.position = socket;
            placed = true;
        }
    }
    if (!placed || outside) piece.position = piece.m_vStoredPoint;
    // Must come before Won(): in the pair mode that call gives joined pieces the connected image,
    // which this line would otherwise wipe out.
    SetSpriteImage(&piece, kImageNormal);
    m_nGameState = Won() ? kSolved : kIdle;
    m_pPressSpt = nullptr;
}

void ConnectRopeGame::Render() {
    const uint32_t colour = DrawColour();
    std::vector<std::pair<engVector, engVector>> drawn;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.visible || !HasImages(sprite)) continue;
        const engVector from = Absolute(sprite);
        if (Sprite* rope = IsRopePiece(sprite) ? sprite.m_pDropSprite : nullptr) {
            const size_t ties = std::min(sprite.vector_int.size(), kMostListItems);
            for (size_t i = 0; i < ties; ++i) {
                const TSpriteStates* tied = FindSpriteByMutex(sprite.vector_int[i]);
                if (!tied) continue;
                const engVector to = Absolute(*tied);
                // Two pieces may each list the other, so a rope is looked up in both directions
                // and drawn once.
                const bool again = std::any_of(drawn.begin(), drawn.end(), [&](const auto& pair) {
                    return (pair.first == from && pair.second == to) || (pair.first == to && pair.second == from);
                });
                const float length = (to - from).Length();
                if (again || !std::isfinite(length)) continue;
                const float x = rope->texX, y = rope->texY, w = rope->width, h = rope->height;
                // The picture is cut to the rope's length for this one draw. From (100,100) to
                // (130,140) the length is 50 and the angle about 0.927 radians.
                rope->SetTextureRect(x, y, length, h);
                float angle = std::atan2(to.y - from.y, to.x - from.x);
                WrapAngle(angle);
                const engVector at = m_vFieldOrigin + from;
                RenderSprite(rope, at.x, at.y, angle, 1.0f, 1.0f, &colour);
                // The picture's own rectangle goes back, so the next rope drawn with it starts
                // from the real width.
                rope->SetTextureRect(x, y, w, h);
                drawn.emplace_back(from, to);
            }
        }
        const engVector at = m_vFieldOrigin + from;
        RenderSprite(sprite.m_vImages[TSpriteStates::kStatesList][0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale,
                     sprite.m_fScale, &colour);
    }
}

std::optional<std::string> ConnectRopeGame::SaveState() {
    return SaveSpritePositionsKeepingHeld(words.Sprites_Desc_States, m_nGameState == kDragging ? m_pPressSpt : nullptr);
}

bool ConnectRopeGame::LoadState(const char* text) { return LoadSpritePositions(text, words.Sprites_Desc_States); }

// ---- 152: rope pieces on sockets ----

bool CGameConnectRope_3::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    StartOver();
    // Called for the images it sets in the pair mode; its result is not used, since the solved
    // state is reached only through a drop.
    IsConnected();
    return read;
}

engVector CGameConnectRope_3::DropPoint(const TSpriteStates& piece) const {
    const Sprite* rope = piece.m_pDropSprite;
    return rope ? piece.position + engVector{rope->hotX, rope->hotY} : piece.position;
}

// The plain mode stops at the first misplaced piece. The pair mode goes on after an unpaired one
// so that the other pieces still get their image, but a missing partner ends it at once. With no
// piece to test the result is true.
bool CGameConnectRope_3::IsConnected() {
    bool connected = true;
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (!IsRopePiece(piece) || !HasImages(piece) || !piece.visible) continue;
        const engVector at = Absolute(piece);
        if (!words.CheckButtonNeed) {
            if (std::find(piece.Points.begin(), piece.Points.end(), at) == piece.Points.end()) return false;
            continue;
        }
        const TSpriteStates* partner = piece.vector_int.empty() ? nullptr : FindSpriteByMutex(piece.vector_int[0]);
        if (!partner) return false;
        const engVector other = Absolute(*partner);
        bool paired = false;
        // Segments are the entries 0 and 1, 2 and 3, and so on; an odd last point has no partner
        // and is ignored.
        for (size_t k = 0; k + 1 < piece.Points.size() && !paired; k += 2) {
            const engVector& a = piece.Points[k];
            const engVector& b = piece.Points[k + 1];
            paired = (IsPointWithinDistance(at, a, kRopePairReach) && IsPointWithinDistance(other, b, kRopePairReach)) ||
                     (IsPointWithinDistance(at, b, kRopePairReach) && IsPointWithinDistance(other, a, kRopePairReach));
        }
        SetSpriteImage(&piece, paired ? kImageConnected : kImageNormal);
        connected = connected && paired;
    }
    return connected;
}

// ---- 142: untangle the ropes ----

bool CGameConnectRope_2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    StartOver();
    return read;
}

// With the corner at (100,50) and a size of (200,100), x = 299 can be inside but x = 300 is not. A
// size of 0 contains no point.
bool CGameConnectRope_2::IsInPlayRect(float x, float y) const {
    const engVector corner = m_vFieldOrigin + words.gun_delta_pos;
    return corner.x < x && x < corner.x + words.arroy_pos.x && corner.y < y && y < corner.y + words.arroy_pos.y;
}

bool CGameConnectRope_2::IsUntangled() {
    std::vector<std::pair<engVector, engVector>> ropes;
    for (const TSpriteStates& piece : words.Sprites_Desc_States) {
        if (!IsRopePiece(piece) || !HasImages(piece) || !piece.visible) continue;
        const size_t ties = std::min(piece.vector_int.size(), kMostListItems);
        for (size_t i = 0; i < ties; ++i) {
            const TSpriteStates* tied = FindSpriteByMutex(piece.vector_int[i]);
            if (!tied) continue;
            const engVector a = Absolute(*tied), b = Absolute(piece);
            // A rope listed from both of its ends must be kept once. Its reversed copy would
            // differ from it as a pair, lie on the same line and so count as a crossing, and the
            // puzzle could not be won.
            const bool known = std::any_of(ropes.begin(), ropes.end(), [&](const auto& rope) {
                return (rope.first == a && rope.second == b) || (rope.first == b && rope.second == a);
            });
            if (!known) ropes.emplace_back(a, b);
        }
    }
    for (const auto& r : ropes)
        for (const auto& q : ropes)
            if (q != r && SegmentsCross(r.first, r.second, q.first, q.second)) return false;
    return true;
}
