// The ball-chain shooter that shoots balls off the chains (type 318): balls enter each path at most
// once per "steam_time" (the first at once), a shot that touches a chain ball takes that ball away
// and scores its "brush" for the player (at "max_count" the game is solved), there is no matching,
// and a shot passing within 30 units of a path's curve lands there as a ball of its own. With a gun
// movie ("gun_anim") a click plays the movie at the muzzle and the ball leaves when it has ended;
// the gun does not turn meanwhile. Keys beside the shooter's: "steam_time", "gun_anim",
// "trap_anim" (the second score text).
// Data keys of DEdudu_2:
//   the keys of DEdudu (minigames/set_g/Dedudu.h), and in the description, element "TWordsDesc":
//     "steam_time": number, seconds; default 0. The time between two balls entering one path.
//     "gun_anim": movie name; default none (a shot leaves at once). Played at the muzzle before each shot.
//     "trap_anim": font name; default none. Also the font of the second score text.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <map>
#include <string>

#include "minigames/set_g/Dedudu.h"

class CMoviePlayer;

class DEdudu_2 : public DEdudu {
public:
    // A shot this close to a path's curve lands on it.
    static constexpr float kLandingDistance = 30.0f;

    DEdudu_2();
    ~DEdudu_2() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;

    bool SpawnBall(float dt, Path& path) override;
    void InsertShotBall(Ball& shot, Path& path, BallGroup& group, Ball& hit) override;
    void AimGun(float dt) override;
    void FireBall() override;
    void UpdateFlyingBalls(float dt) override;
    void CheckMatch(Path& path) override;

    BitmapFont* m_pSecondFont = nullptr;
    CMoviePlayer* m_pGunMovie = nullptr;
    bool m_bShotWaiting = false;
    // Seconds until the next ball may enter, by the path's place in the list; emptied whenever the
    // paths are laid again.
    std::map<size_t, float> m_mSpawnTimers;

private:
    size_t PathIndex(const Path& path) const;
};
