// The chains of the ball-chain shooter: balls entering at a path's start, groups rolling forward
// (a ball touching the one behind it is pushed on) or back to close a gap, shots joining a chain,
// runs of three of a kind vanishing, and a ball at the end losing the game.
#include <algorithm>
#include <iterator>
#include <list>
#include <memory>

#include "minigames/set_g/Dedudu.h"
#include "minigames/shared/MiniGameMath.h"

namespace {
constexpr float kDeduduChainsRightAngle = 1.5707964f;
// Negative, so a retreating group runs back along the curve at three times its balls' own speed.
constexpr float kDeduduRetreatFactor = -3.0f;
// Bounds the push loop: a ball makes at most four steps a frame, its own and three pushes.
constexpr int kDeduduMostPushes = 3;
}  // namespace

// The direction kept here is the last displacement, not a unit vector; InsertShotBall uses its
// angle to tell front from back.
void DEdudu::StepBall(Ball& ball, float speed, float dt) {
    const engVector point = ball.Advance(speed, dt);
    ball.direction = {point.x - ball.x, point.y - ball.y};
    ball.x = point.x;
    ball.y = point.y;
}

bool DEdudu::IsChainBusy() const {
    for (const std::unique_ptr<Path>& path : m_vPaths) {
        if (path->pending) return true;
        for (const BallGroup& group : path->groups)
            if (group.state == BallGroup::kRetreating) return true;
    }
    return false;
}

void DEdudu::ScoreForPlayer(float points) {
    // The score is capped: with "max_count" 100, a score of 95 plus 10 becomes 100 and solves the
    // game. Each call that reaches the cap also restarts the finishing clock.
    m_fPlayerScore += points;
    if (m_fPlayerScore >= static_cast<float>(words.max_count)) {
        m_fPlayerScore = static_cast<float>(words.max_count);
        m_nState = kSolved;
        m_fFinishClock = 0.0f;
    }
}

bool DEdudu::SpawnBall(float, Path& path) {
    const size_t count = path.BallCount();
    // A limit of 0 or less means no limit on the balls of this path.
    if (path.limit > 0 && count >= static_cast<size_t>(path.limit)) return false;
    if (m_mChainKinds.empty()) return false;
    if (!RoomForBall()) return false;
    if (path.groups.empty()) path.groups.emplace_back();
    Ball ball;
    ball.spline = &path.spline;
    ball.segment = 0;
    ball.t = 0.0f;
    const engVector start = path.spline.PointAt(0, 0.0f);
    ball.x = start.x;
    ball.y = start.y;
    ball.speed = Finite(words.coeff_swap);
    ball.kind = RandomChainKind();
    // Lists run from the path's start to its end: the first group is the rearmost, and the front
    // ball of a group is its last in line. A new ball therefore goes to the front of the first
    // group.
    BallGroup& first = path.groups.front();
    // The ball enters only once the rearmost one has cleared the start point; otherwise the two
    // would overlap.
    if (!first.balls.empty() && BallsTouch(ball, first.balls.front())) return false;
    first.balls.push_front(ball);
    return true;
}

// Walks from the rear ball to the leading one, so a push given by a ball behind can pass along the
// whole group in one frame.
void DEdudu::StepForwardGroup(Path& path, BallGroup& group, float dt) {
    Ball* previous = nullptr;
    for (auto it = group.balls.begin(); it != group.balls.end();) {
        Ball& ball = *it;
        StepBall(ball, ball.speed, dt);
        if (previous)
            for (int push = 0; push < kDeduduMostPushes && BallsTouch(ball, *previous); ++push)
                StepBall(ball, ball.speed, dt);
        previous = &ball;
        if (ball.IsAtEnd()) {
            // The ball is about to be erased, so neither the next comparison nor the path's
            // pending mark may keep its address.
            previous = nullptr;
            if (path.pending == &ball) path.pending = nullptr;
            it = group.balls.erase(it);
            m_bLost = true;
            continue;
        }
        ++it;
    }
}

// The group must not be empty, since its front ball is read; UpdateChains skips empty groups
// before calling.
void DEdudu::StepRetreatingGroup(Path& path, std::list<BallGroup>::iterator group, float dt) {
    for (Ball& ball : group->balls) StepBall(ball, ball.speed * kDeduduRetreatFactor, dt);
    if (group != path.groups.begin()) {
        auto behind = group;
        // Groups emptied earlier in the same frame are still in the list, so the search steps back
        // over them to the nearest one with balls.
        do {
            --behind;
        } while (behind != path.groups.begin() && behind->balls.empty());
        if (!behind->balls.empty() && BallsTouch(group->balls.front(), behind->balls.back())) {
            // Splicing moves the list nodes without copying them, so this address stays valid
            // after the join. The zero timer makes UpdateChains check the joint in this same
            // frame, which is how one removal can set off another.
            path.pending = &group->balls.front();
            path.matchTimer = 0.0f;
            behind->balls.splice(behind->balls.end(), group->balls);
        }
    } else if (group->balls.front().IsAtStart()) {
        // With no group behind to meet, the retreat ends at the start of the path and the group
        // rolls forward again.
        group->state = BallGroup::kForward;
    }
}

void DEdudu::RemoveEmptyGroups(Path& path) {
    path.groups.remove_if([](const BallGroup& group) { return group.balls.empty(); });
}

void DEdudu::UpdateChains(float dt) {
    for (size_t p = 0; p < m_vPaths.size(); ++p) {
        Path& path = *m_vPaths[p];
        SpawnBall(dt, path);
        for (auto group = path.groups.begin(); group != path.groups.end(); ++group) {
            if (group->balls.empty()) continue;
            if (group->state == BallGroup::kForward) StepForwardGroup(path, *group, dt);
            else if (group->state == BallGroup::kRetreating) StepRetreatingGroup(path, group, dt);
        }
        // Done after the loop because a join can empty the very group the loop's iterator stands
        // on.
        RemoveEmptyGroups(path);
        if (!path.pending) continue;
        path.matchTimer -= dt;
        if (path.matchTimer > 0.0f) continue;
        CheckMatch(path);
        bool retreating = false;
        for (const BallGroup& group : path.groups) retreating |= group.state == BallGroup::kRetreating;
        // The turn does not pass while a gap is closing; the join will set a new pending ball and
        // bring control back here.
        if (retreating) continue;
        // Without "CheckButtonNeed" the turn alternates between player and opponent; with it the
        // player is always next, unless the game is solved.
        if (!words.CheckButtonNeed) {
            if (m_nState == kPlayerShotResolving) m_nState = kOpponentChooses;
            else if (m_nState == kOpponentShotResolving) m_nState = kPlayerTurn;
        } else if (m_nState != kSolved) {
            m_nState = kPlayerTurn;
        }
    }
}

void DEdudu::InsertShotBall(Ball& shot, Path& path, BallGroup& group, Ball& hit) {
    auto groupAt = std::find_if(path.groups.begin(), path.groups.end(), [&](const BallGroup& g) { return &g == &group; });
    if (groupAt == path.groups.end()) return;
    auto hitAt = std::find_if(group.balls.begin(), group.balls.end(), [&](const Ball& b) { return &b == &hit; });
    if (hitAt == group.balls.end()) return;
    if (!RoomForBall()) return;
    // The copy takes over the hit ball's place on the curve, speed and direction. Both balls start
    // at the same spot, and the pushes in StepForwardGroup draw them apart.
    Ball ball = hit;
    // CheckMatch compares kinds by pointer, so the shot's kind is exchanged for the chain kind
    // with the same paint where there is one.
    ball.kind = shot.kind ? FindChainKindByPaint(shot.kind->paint) : nullptr;
    if (!ball.kind) ball.kind = shot.kind;
    const engVector toShot{shot.x - hit.x, shot.y - hit.y};
    // For a hit ball moving along (1, 0), a shot at offset (3, 2) is about 34 degrees off and goes
    // in ahead; at (-3, 2) it is about 146 degrees off and goes in behind.
    const bool inFront = AngleBetween(hit.direction, toShot) <= kDeduduChainsRightAngle;
    auto inserted = group.balls.insert(inFront ? std::next(hitAt) : hitAt, ball);
    path.pending = &*inserted;
    path.matchTimer = kInsertCheckSeconds;
    PlayDataSound(words.back_translate_4, "m_Description.m_srAnimTranslate4.c_str()");
}

// Finds the group holding the pending ball, widens from that ball to the full run of its kind, and
// removes the run if it has three or more. If no group holds the ball any longer, only the mark is
// cleared.
void DEdudu::CheckMatch(Path& path) {
    if (!path.pending) return;
    BallGroup* holder = nullptr;
    std::list<Ball>::iterator at;
    for (BallGroup& group : path.groups) {
        for (auto it = group.balls.begin(); it != group.balls.end(); ++it)
            if (&*it == path.pending) {
                holder = &group;
                at = it;
                break;
            }
        if (holder) break;
    }
    if (!holder) {
        path.pending = nullptr;
        return;
    }
    std::list<Ball>& balls = holder->balls;
    const TSpriteStates* kind = at->kind;
    auto first = at;
    while (first != balls.begin() && std::prev(first)->kind == kind) --first;
    auto end = std::next(at);
    while (end != balls.end() && end->kind == kind) ++end;
    // In a group A A B B B A with the middle B pending, first stands at the first B and end at the
    // last A. The distance is 3, so the three B go and the last A is split off below.
    if (std::distance(first, end) >= 3) {
        for (auto it = first; it != end;) {
            PlayDataSound(words.back_translate_3, "m_Description.m_srAnimTranslate3.c_str()");
            const float brush = it->kind ? Finite(static_cast<float>(it->kind->brush)) : 0.0f;
            if (it->kind && (m_nState == kPlayerShotResolving || words.type_no_demo)) {
                ScoreForPlayer(brush);
            } else if (it->kind && m_nState == kOpponentShotResolving && !words.CheckButtonNeed) {
                m_fOpponentScore += brush;
                if (m_fOpponentScore >= static_cast<float>(words.max_count)) {
                    // The opponent has won: the removal stops at this ball.
                    m_fOpponentScore = static_cast<float>(words.max_count);
                    PlayDataSound(words.back_translate_4, "m_Description.m_srAnimTranslate4.c_str()");
                    ShowFoundDialogOrReset(m_pLossDialog);
                    return;
                }
            }
            it = balls.erase(it);
        }
        // Balls beyond the removed run become a group of their own right after the holder and roll
        // back to close the gap. If the run reached the front of the chain there is nothing to
        // split off.
        if (end != balls.end()) {
            auto holderAt = std::find_if(path.groups.begin(), path.groups.end(),
                                         [&](const BallGroup& g) { return &g == holder; });
            auto front = path.groups.insert(std::next(holderAt), BallGroup{});
            front->state = BallGroup::kRetreating;
            front->balls.splice(front->balls.end(), balls, end, balls.end());
        }
    }
    // The pending ball may just have been erased, so its address must not outlive this call.
    path.pending = nullptr;
}
