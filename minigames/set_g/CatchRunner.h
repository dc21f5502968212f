// The catch-the-runner games: a runner shuttles between its start and its "need_position" at
// "speed" / 10; the held button on the runner while it is inside its zone catches it (a movie, then
// the next level), outside it misses (the miss movie of sprite 202, the same level again).
// CCatchRunner_2 (type 227): runner 100 + level, zone "particle_fx_delta" to
// "particle_fx_highlight_delta", the last level when the caught runner's "accept_good_state" is set.
// CCatchRunner (type 225): runner 101, zone sprite 300 + level (x only, "min_length" wide, its
// "speed"), the catch movies in sprite 201's "Animations", one level per entry.
// Sprite 1 shows the level, only sprite 101 changes image under the pointer, the movies are drawn
// after each "mutex" 200 sprite. Neither keeps a state of its own.
// Data keys of CCatchRunner_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and the sprite record "id" 1 (the level display):
//     "States": sprite names; default none. Level n shows image (n - 1) x "sequence" + 1.
//     "sequence": whole number; default 0. The images per level.
//   each runner ("id" 100 + the level, "mutex" 100; none: the level cannot be played):
//     "need_position": x,y point; default 0,0. It runs from its "position" to here and back.
//     "speed": number, "MoveTowards" speed x 10 (10 = 333 units a second); default 1. Its run.
//     "particle_fx_delta", "particle_fx_highlight_delta": x,y points; default 0,0. The top left and the
//     bottom right of its catch zone (the runner's place strictly inside).
//     "vector_int": list of sprite ids; default none. Not empty: at its level every "mutex" 100 sprite is
//     hidden and these are shown.
//     "movie": movie name; default none (the next level at once). Played at its place when it is caught.
//     "accept_good_state": flag 0/1; default 0. Set: catching it solves the game.
//   the sprite record "id" 101:
//     "States": sprite names; required: image 1 normal, 2 under the pointer (the only sprite that changes).
//   the sprite record "id" 202 (the miss):
//     "movie": movie name; default none. Played at its "position" after a miss.
//   each sprite record "mutex" 200:
//     "States": sprite names; default none. The movies are drawn right after each of them.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
//
// Data keys of CCatchRunner:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "sound_win": sound name; default none. A catch.
//     "sound_lose": sound name; default none. A miss.
//     "user_sound1": sound name; default none. The button held off the runner.
//   the sprite record "id" 1 (the level display):
//     "States": sprite names; default none. Level n shows image (n - 1) x "sequence" + 1.
//     "sequence": whole number; default 0. The images per level.
//   the sprite record "id" 101 (the runner; none: nothing runs):
//     "need_position": x,y point; default 0,0. It runs from its "position" to here and back.
//     "States": sprite names; required: image 1 normal, 2 under the pointer.
//   each zone ("id" 300 + the level, "mutex" 300; shown only at its level; none: the level cannot be played):
//     "position": x,y point; default 0,0. The zone's left edge is its x.
//     "min_length": number, pixels; default 0. Its width: the runner's x strictly inside wins the level.
//     "speed": number, "MoveTowards" speed x 10 (10 = 333 units a second); default 1. The runner's run at
//     this level.
//   the sprite record "id" 201:
//     "Animations": list of movie names; required: one a level, their number the levels. Each is played
//     at the sprite's "position" after its level's catch.
//   the sprite record "id" 202 (the miss):
//     "movie": movie name; default none. Played at its "position" after a miss.
//   each sprite record "mutex" 200:
//     "States": sprite names; default none. The movies are drawn right after each of them.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <string>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CatchRunnerGame : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kCatchMovie = 3, kMissMovie = 4, kSolved = 10;
    static constexpr int kLevelDisplayId = 1, kHoverId = 101, kCatchMoviesId = 201, kMissId = 202;
    static constexpr int kMovieLayerMutex = 200;

    CatchRunnerGame();
    ~CatchRunnerGame() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    virtual void StartLevel() = 0;
    // The runner's speed of the level, as the data gives it.
    virtual float RunnerSpeed() const = 0;
    // The held button over `picked` in phase 0.
    virtual void Hold(TSpriteStates* picked) = 0;
    // Whether the level just passed was the last.
    virtual bool PassedLastLevel() = 0;

    int m_nPhase = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    bool m_bToGoal = false;
    TSpriteStates* m_pRunner = nullptr;
    int m_nLevel = 1;
    IMoviePlayer* m_pMovie = nullptr;
    engVector m_vMoviePos;

protected:
    void ShowLevel();
    void MoveRunner(float dt);
    // Starts the named movie at `at` in `phase`; a name the data lacks starts the phase without one.
    void StartMovie(const std::string& name, const engVector& at, int phase);
    void Miss();
    void DestroyMovie();
    void PlayOnce(SoundChannelHandle& channel, const std::string& name, const char* label);

    SoundChannelHandle m_WinChannel, m_LoseChannel, m_HeldChannel;
};

class CCatchRunner_2 : public CatchRunnerGame {
public:
    static constexpr int kRunnerBaseId = 100, kSceneryMutex = 100;

    void StartLevel() override;
    float RunnerSpeed() const override;
    void Hold(TSpriteStates* picked) override;
    bool PassedLastLevel() override;
    bool IsRunnerInZone();

    TSpriteStates* m_pCaught = nullptr;  // the runner of the last catch
};

class CCatchRunner : public CatchRunnerGame {
public:
    static constexpr int kRunnerId = 101, kZoneBaseId = 300, kZoneMutex = 300;

    bool InitFromDescription(const std::string& fileName) override;
    void StartLevel() override;
    float RunnerSpeed() const override { return m_fRunnerSpeed; }
    void Hold(TSpriteStates* picked) override;
    bool PassedLastLevel() override;
    bool IsRunnerInZone();

    float m_fRunnerSpeed = 1;
};
