/*
 * Builds rings of pieces from templates and turns them one place per button press.
 * InitFromDescription copies the listed pieces, spreads them round their centres and then merges
 * the pairs that meet at crossings, in that order. After the set-up no ring keeps a member list:
 * CollectRing finds the pieces by their distance from the centre, so a piece at a crossing belongs
 * to both rings and moves between them. Press starts a turn, StepTurn carries it over several
 * frames and tests for the win at its end.
 */
#include "minigames/set_e/RotationAround20.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/MediaServices.h"
#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"

namespace {
constexpr float kRotationAround20TwoPi = 6.2831855f;
// The centres whose rings share pieces where they cross, pair by pair in this order.
constexpr int kRotationAround20Pairs[][2] = {{201, 202}, {201, 204}, {203, 202}, {203, 204}, {202, 204}};
// Merged-away pieces are parked here, where at ordinary field positions CollectRing no longer
// counts them.
const engVector kRotationAround20OutOfSight{-1000.0f, -1000.0f};
}  // namespace

CRotationAround_20::~CRotationAround_20() { SetHintButtonState(0); }

bool CRotationAround_20::Init() { return TemplateGameInit(*this); }

bool CRotationAround_20::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CRotationAround_20::Render() { RenderSpriteImages(*this); }

// The map holds addresses of list elements, so it must be rebuilt after every insertion. If two
// sprites share an id, the later one is kept.
void CRotationAround_20::RebuildIndex() {
    m_mSprites.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) m_mSprites[sprite.id] = &sprite;
}

int CRotationAround_20::DuplicateSprite(int id) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    auto found = std::find_if(sprites.begin(), sprites.end(), [id](const TSpriteStates& s) { return s.id == id; });
    // At most 4096 sprites with the copies, a bound far above any ring puzzle.
    if (found == sprites.end() || sprites.size() >= kMostListItems) return -1;
    // Copied by value first, because the insertion below may move the elements.
    TSpriteStates copy = *found;
    int free = id;
    do {
        // Stops before the increment could overflow.
        if (free == std::numeric_limits<int>::max()) return -1;
        ++free;
    } while (std::any_of(sprites.begin(), sprites.end(), [free](const TSpriteStates& s) { return s.id == free; }));
    // With ids 1, 2 and 3 in use, a copy of 1 gets 4.
    copy.id = free;
    sprites.insert(found + 1, copy);
    // The insertion can invalidate this pointer, so the hover starts afresh.
    m_pHovered = nullptr;
    RebuildIndex();
    return free;
}

// Spreads the pieces evenly from the top, going clockwise with y pointing down. Four pieces at
// radius 100 round (300, 200) land on (300, 100), (400, 200), (300, 300) and (200, 200). An
// unknown id leaves its place empty.
void CRotationAround_20::PlaceOnRing(const TSpriteStates& centre, const std::vector<int>& ids) {
    const float r = Finite(centre.min_height);
    const size_t n = ids.size();
    for (size_t i = 0; i < n; ++i) {
        TSpriteStates* piece = GetSpriteById(ids[i]);
        if (!piece) continue;
        const float a = kRotationAround20TwoPi * static_cast<float>(i) / static_cast<float>(n);
        piece->position = {centre.position.x + r * std::sin(a), centre.position.y - r * std::cos(a)};
    }
}

int CRotationAround_20::CircleIntersections(const engVector& c1, float r1, const engVector& c2, float r2,
                                            engVector out[2]) {
    out[0] = out[1] = {kNoCrossing, kNoCrossing};
    const float d = (c2 - c1).Length();
    // No crossing when the centres coincide, the circles lie apart, or one lies inside the other;
    // circles touching from inside count as none too. The negated test also turns away a distance
    // that is not a number.
    if (!(d > 0.0f) || d > r1 + r2 || d <= std::fabs(r1 - r2)) return 0;
    // The distance from c1 to the line through both crossings. Radii 5 and 5 with centres 6 apart
    // give a = 3 and h = 4, so centres (0, 0) and (6, 0) cross at (3, 4) and (3, -4).
    const float a = (r1 * r1 - r2 * r2 + d * d) / (2.0f * d);
    // Rounding can push the difference just below 0 when the circles barely touch; the clamp keeps
    // the root defined.
    const float h = std::sqrt(std::max(0.0f, r1 * r1 - a * a));
    const engVector along = (c2 - c1) * (1.0f / d);
    const engVector mid = c1 + along * a;
    const engVector across{-along.y, along.x};
    out[0] = mid + across * h;
    out[1] = mid - across * h;
    return h == 0.0f ? 1 : 2;
}

// Makes two rings share one piece at a crossing: the nearest piece of the first ring stays and the
// nearest of the second is moved out of sight.
void CRotationAround_20::MergeAtIntersection(const engVector& point, int first, int second) {
    auto nearest = [&](const std::vector<int>& ids) {
        int best = -1;
        float bestDistance = std::numeric_limits<float>::max();
        for (const int id : ids)
            if (const TSpriteStates* piece = GetSpriteById(id)) {
                const float d = (piece->position - point).Length();
                if (d < bestDistance) best = id, bestDistance = d;
            }
        return std::make_pair(best, bestDistance);
    };
    std::vector<int>& firstIds = m_mListed[first];
    std::vector<int>& secondIds = m_mListed[second];
    const auto [mine, mineDistance] = nearest(firstIds);
    const auto [theirs, theirsDistance] = nearest(secondIds);
    // Gives up when a list is empty or a nearest piece is more than 50 from the crossing.
    if (mine < 0 || theirs < 0 || mineDistance > kShareReach || theirsDistance > kShareReach) return;
    if (TSpriteStates* hidden = GetSpriteById(theirs)) hidden->position = kRotationAround20OutOfSight;
    // The second ring now lists the shared piece, so later pairs that include this ring measure
    // against it.
    secondIds.erase(std::remove(secondIds.begin(), secondIds.end(), theirs), secondIds.end());
    secondIds.push_back(mine);
}

bool CRotationAround_20::InitFromDescription(const std::string& fileName) {
    // The first file name is kept, because Reset builds the puzzle again from it.
    if (m_sDescription.empty()) m_sDescription = fileName;
    m_pHovered = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_mListed.clear();
    m_vCentres.clear();
    m_vRing.clear();
    // The lists are gathered before any copying, since DuplicateSprite inserts into the list this
    // loop walks.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kCentre) continue;
        std::vector<int> ids;
        SplitToInts(ids, sprite.neighbors, ",");
        if (ids.size() > kMostListItems) ids.resize(kMostListItems);
        m_mListed[sprite.id] = ids;
    }
    for (auto& [centre, ids] : m_mListed) {
        std::vector<int> copies;
        for (const int id : ids)
            if (const int copy = DuplicateSprite(id); copy >= 0) copies.push_back(copy);
        // From here the ring lists its own copies, so a template named twice gives two separate
        // pieces.
        ids = copies;
    }
    // Positions are set once all copies exist; the merging below needs them.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kCentre) continue;
        PlaceOnRing(sprite, m_mListed[sprite.id]);
        m_vCentres.push_back(sprite.id);
    }
    for (const auto& pair : kRotationAround20Pairs) {
        const TSpriteStates* c1 = GetSpriteById(pair[0]);
        const TSpriteStates* c2 = GetSpriteById(pair[1]);
        if (!c1 || !c2) continue;
        engVector points[2];
        if (CircleIntersections(c1->position, Finite(c1->min_height), c2->position, Finite(c2->min_height), points) < 1)
            continue;
        MergeAtIntersection(points[0], pair[0], pair[1]);
        MergeAtIntersection(points[1], pair[0], pair[1]);
    }
    // Needed during the set-up alone; turning relies on positions from here on.
    m_mListed.clear();
    StampGate();
    return read;
}

// Reads the description again, which undoes all turns and makes fresh copies. Before a first load
// just the state is set.
void CRotationAround_20::Reset() {
    if (!m_sDescription.empty()) CRotationAround_20::InitFromDescription(m_sDescription);
    m_nState = kIdle;
}

std::vector<size_t> CRotationAround_20::CollectRing(const TSpriteStates& centre) const {
    std::vector<size_t> ring;
    const float r = Finite(centre.min_height);
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (sprites[i].mutex != kPiece) continue;
        const float d = (sprites[i].position - centre.position).Length();
        // A radius of 150 accepts distances from 130 to 170. The band also absorbs small rounding
        // drift left by earlier turns.
        if (d >= r - kRingReach && d <= r + kRingReach) ring.push_back(i);
    }
    return ring;
}

bool CRotationAround_20::IsWon() const {
    for (const TSpriteStates& centre : words.Sprites_Desc_States) {
        // A need_state of 0 asks for nothing, so that ring may hold any mix.
        if (centre.mutex != kCentre || centre.need_state == 0) continue;
        for (const size_t i : CollectRing(centre))
            if (words.Sprites_Desc_States[i].sequence != centre.need_state) return false;
    }
    return true;
}

// ---- the frame ----

void CRotationAround_20::Update(float dt) {
    if (!InputAllowed()) return;
    LocationHost& host = GetLocationHost();
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    // mend (rule N): the screen-point look-up hands the pointer to the hit test as it is: the pointer
    // less the field origin would miss every sprite by one origin.
    TSpriteStates* found = FindVisibleSpriteAt(mouse);
    SetCursorFromSprite(found);
    StepHover(found);
    switch (m_nState) {
        case kIdle:
            // The mouse button is asked about only while the pointer is on a turn button.
            if (found && (found->mutex == kTurnOn || found->mutex == kTurnBack) && host.KeyWentDown(kLeftButton))
                Press(*found);
            break;
        case kTurning: StepTurn(dt); break;
        // StepTurn sets kWon after the switch has chosen its case, so completion follows on the
        // next permitted frame.
        case kWon: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

void CRotationAround_20::StepHover(TSpriteStates* found) {
    // Image 3 and above are left as they are, both here and when the pointer leaves.
    if (found && found->mutex != 0 && found->m_nImage < 2) SetSpriteImage(found, 2);
    if (m_pHovered && m_pHovered != found && m_pHovered->m_nImage < 3) SetSpriteImage(m_pHovered, 1);
    m_pHovered = found;
}

void CRotationAround_20::Press(TSpriteStates& button) {
    if (ISoundService* sounds = GetMediaServices().sound;
        sounds && !button.press_sound.empty() && !sounds->IsPlayingName(button.press_sound))
        PlayDataSound(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    const TSpriteStates* centre = GetSpriteById(button.brush);
    if (!centre) return;
    // Membership is fixed for the whole turn. The indexes hold because nothing is inserted while
    // the ring turns.
    m_vRing = CollectRing(*centre);
    // A ring without pieces has no step to turn (it would be a turn over 0): the sound alone.
    if (m_vRing.empty()) return;
    m_nTurning = centre->id;
    m_fTurned = 0.0f;
    // One place is the full circle over the piece count: 6 pieces give about 1.047 radians, or 60
    // degrees, which takes about 0.35 seconds.
    m_fStep = kRotationAround20TwoPi / static_cast<float>(m_vRing.size());
    m_bNegative = button.mutex == kTurnBack;
    m_nState = kTurning;
}

void CRotationAround_20::StepTurn(float dt) {
    const TSpriteStates* centre = GetSpriteById(m_nTurning);
    if (!centre) {
        m_nState = kIdle;
        return;
    }
    // A negative frame time counts as 0, so a turn cannot run backwards.
    float angle = kTurnSpeed * std::max(0.0f, dt);
    const bool ends = m_fTurned + angle > m_fStep;
    // The last part is cut to fit: with 1.02 of 1.047 done and 0.048 due, only 0.027 is turned,
    // which lands the pieces on their places.
    if (ends) angle = m_fStep - m_fTurned;
    m_fTurned += angle;
    const float signed_ = m_bNegative ? -angle : angle;
    for (const size_t i : m_vRing) {
        TSpriteStates& piece = words.Sprites_Desc_States[i];
        // Each frame turns the present position a little further, so no starting positions need to
        // be stored.
        piece.position = RotatePoint(centre->position, piece.position, signed_);
    }
    // The win is judged with the ring at rest, never in the middle of a turn.
    if (ends) m_nState = IsWon() ? kWon : kIdle;
}
