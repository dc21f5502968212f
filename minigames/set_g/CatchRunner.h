// The catch-the-runner games: a runner shuttles between its start and its "need_position" at
// "speed" / 10; the held button on the runner while it is inside its zone catches it (a movie, then
// the next level), outside it misses (the miss movie of sprite 202, the same level again).
// CCatchRunner_2 (type 227): runner 100 + level, zone "particle_fx_delta" to
// "particle_fx_highlight_delta", the last level when the caught runner's "accept_good_state" is set.
// CCatchRunner (type 225): runner 101, zone sprite 300 + level (x only, "min_length" wide, its
// "speed"), the catch movies in sprite 201's "Animations", one level per entry.
// Sprite 1 shows the level, only sprite 101 changes image under the pointer, the movies are drawn
// after each "mutex" 200 sprite. Neither keeps a state of its own.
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
