/*
 * Builds a variant of the chain shooter by overriding single steps of DEdudu, whose Update still
 * runs the game first. SpawnBall rations the entering balls with one timer per path,
 * InsertShotBall removes the ball that was hit, and UpdateFlyingBalls turns near misses into new
 * one-ball groups. FireBall only sets m_bShotWaiting when there is a gun movie; Update then plays
 * the movie and calls the base FireBall at its end, while AimGun stays idle.
 */
#include "minigames/set_g/Dedudu2.h"

#include <cmath>
#include <iterator>
#include <memory>

#include "core/Spline.h"
#include "engine/resources/BitmapFont.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"

DEdudu_2::DEdudu_2() = default;

DEdudu_2::~DEdudu_2() {
    m_mSpawnTimers.clear();
    // The movie manager may already have dropped the movie, so the pointer is checked there before
    // it is handed back.
    if (m_pGunMovie && GetMovieManager().IsLive(m_pGunMovie)) GetMovieManager().Destroy(m_pGunMovie);
    m_pGunMovie = nullptr;
}

bool DEdudu_2::InitFromDescription(const std::string& fileName) {
    const bool read = DEdudu::InitFromDescription(fileName);
    m_mSpawnTimers.clear();
    m_bShotWaiting = false;
    if (!m_pSecondFont && !words.trap_anim.empty()) m_pSecondFont = ::GetFont(words.trap_anim.c_str());
    // A dead pointer is cleared so that the block below makes a new movie; a live one is kept when
    // the description is read again.
    if (m_pGunMovie && !GetMovieManager().IsLive(m_pGunMovie)) m_pGunMovie = nullptr;
    if (!m_pGunMovie && !words.gun_anim.empty()) {
        m_pGunMovie = GetMovieManager().Create(words.gun_anim);
        if (m_pGunMovie) m_pGunMovie->drivenByGame = true;
        else NoteBadData("no movie \"" + words.gun_anim + "\" for the gun; the shots leave at once");
    }
    return read;
}

void DEdudu_2::Reset() {
    DEdudu::Reset();
    m_mSpawnTimers.clear();
}

// Paths are compared by address. One that is not in the list gives m_vPaths.size(), one past the
// last valid index.
size_t DEdudu_2::PathIndex(const Path& path) const {
    for (size_t i = 0; i < m_vPaths.size(); ++i)
        if (m_vPaths[i].get() == &path) return i;
    return m_vPaths.size();
}

bool DEdudu_2::SpawnBall(float dt, Path& path) {
    const float interval = SpeedOf(Finite(words.steam_time));
    const size_t index = PathIndex(path);
    const auto timer = m_mSpawnTimers.find(index);
    if (timer == m_mSpawnTimers.end()) {
        const bool spawned = DEdudu::SpawnBall(dt, path);
        if (spawned) m_mSpawnTimers[index] = interval;
        return spawned;
    }
    // With an interval of 2 and steps of 0.5 the timer goes 1.5, 1.0, 0.5, 0, and the fourth call
    // spawns. If the base refuses, the timer stays at or below 0 and the next frame tries again.
    timer->second -= dt;
    if (timer->second > 0.0f) return false;
    const bool spawned = DEdudu::SpawnBall(dt, path);
    if (spawned) timer->second = interval;
    return spawned;
}

void DEdudu_2::InsertShotBall(Ball&, Path&, BallGroup& group, Ball& hit) {
    PlayDataSound(words.back_translate_3, "m_Description.m_srAnimTranslate3.c_str()");
    for (auto it = group.balls.begin(); it != group.balls.end(); ++it) {
        if (&*it != &hit) continue;
        if (it->kind) {
            // The finishing clock runs on from where it stands (a shot still in flight after the win
            // scores again without holding the completion back).
            m_fPlayerScore += static_cast<float>(it->kind->brush);
            if (m_fPlayerScore >= static_cast<float>(words.max_count)) {
                m_fPlayerScore = static_cast<float>(words.max_count);
                m_nState = kSolved;
            }
        }
        group.balls.erase(it);
        return;
    }
}

// UpdateChains calls this whenever a pending ball's timer has run out; clearing the mark ends
// those calls and lets IsChainBusy report false.
void DEdudu_2::CheckMatch(Path& path) { path.pending = nullptr; }

void DEdudu_2::UpdateFlyingBalls(float dt) {
    DEdudu::UpdateFlyingBalls(dt);
    for (size_t i = 0; i < m_vFlying.size();) {
        const Ball& flying = *m_vFlying[i];
        bool landed = false;
        for (const std::unique_ptr<Path>& path : m_vPaths) {
            SplinePosition at;
            at.x = NAN;
            const engVector nearest = path->spline.NearestPoint(flying.x, flying.y, &at);
            // No curve point within reach: the place is left as it was.
            if (!std::isfinite(at.x)) continue;
            // The limit is inclusive: an offset of (18, 24) is exactly 30 away and lands.
            if (std::hypot(nearest.x - flying.x, nearest.y - flying.y) > kLandingDistance) continue;
            Ball ball;
            ball.spline = &path->spline;
            ball.segment = at.segment;
            ball.t = at.t;
            ball.x = nearest.x;
            ball.y = nearest.y;
            ball.kind = flying.kind;
            ball.speed = Finite(words.coeff_swap);
            // With no room the shot is still used up and the sound still plays, but no ball joins
            // the path.
            if (RoomForBall()) {
                path->groups.emplace_back();
                path->groups.back().balls.push_back(ball);
            }
            PlayDataSound(words.back_translate_4, "m_Description.m_srAnimTranslate4.c_str()");
            landed = true;
            // The first path in list order within reach takes the shot, even if a later one is
            // nearer.
            break;
        }
        if (landed) m_vFlying.erase(m_vFlying.begin() + static_cast<long>(i));
        else ++i;
    }
}

void DEdudu_2::AimGun(float dt) {
    if (!m_bShotWaiting) DEdudu::AimGun(dt);
}

void DEdudu_2::FireBall() {
    if (!m_pGunMovie) {
        DEdudu::FireBall();
        return;
    }
    m_bShotWaiting = true;
    m_pGunMovie->Reset(false);
    m_pGunMovie->Update(0.0f);
}

void DEdudu_2::Update(float dt) {
    DEdudu::Update(dt);
    if (!m_bShotWaiting || !m_pGunMovie || ModalDialogStops()) return;
    if (!m_pGunMovie->IsFinished()) m_pGunMovie->Update(std::isfinite(dt) && dt > 0.0f ? dt : 0.0f);
    if (m_pGunMovie->IsFinished()) {
        // The base version is called by name because this class's own FireBall would start the
        // movie again.
        m_bShotWaiting = false;
        DEdudu::FireBall();
    }
}

void DEdudu_2::Render() {
    DEdudu::Render();
    if (m_bShotWaiting && m_pGunMovie) m_pGunMovie->RenderAt(MuzzlePoint() + m_vFieldOrigin, nullptr);
    RenderScoreText(m_pSecondFont);
}
