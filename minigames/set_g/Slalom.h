// The downhill slalom (type 228): obstacles slide down perspective tracks ("mutex" 10) over
// scrolling road segments while the player ("mutex" 300) steps a track left or right on each click;
// an obstacle past 70 % on the player's track is a hit, three hits restart the run, and when
// "max_time_limit" is over the finish objects (1001, 1002) come, the run slows to a stop and solves.
// The track model (SlalomTrack, spawning, road segments, drawing) serves the scrolling variant too,
// which answers the two hooks (SpawningHeld, ShiftAt) and sets the tracks' first-spawn delays.
// The game keeps no state of its own and leaves the hint button alone while it runs.
// Data keys of CSlalom:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "max_time_limit": number, seconds; default 0 (the run ends at once). The length of the run.
//     "coeff_swap": number, pixels; default 0. Added to the player's x before it is compared with a click.
//     "user_sound1", "user_sound2": sound names; default none. Two ambient sounds, each started again
//     whenever it is silent.
//   each track ("mutex" 10, not drawn; the player's track index i runs on the track of "id" i + 1):
//     "id": whole number; required: 1 upward (obstacles on tracks 1 to 3 spawn on plain time, the others
//     on time scaled by the run's speed).
//     "need_position", "need_position2": x,y points; default 0,0. The top (where obstacles and the road
//     start) and the bottom of the track.
//     "position": x,y point, seconds; default 0,0 (the track never spawns). The shortest and the longest
//     time between two obstacles.
//     "min_height", "max_height": numbers; default 0. The drawing scale at the top and at the bottom.
//     "brush": whole number, percent a second; default 0. The track's part of the obstacle speed, grown
//     with the obstacle's progress.
//     "need_states": list "id|id" of sprite ids; default none (no obstacles). The obstacle kinds.
//     "drop_spt": list "id|id" of sprite ids; default none (no road). The first is the road segment.
//     "first_state": whole number, seconds, 0 to 300; default 0. How long the track is run in advance
//     at every reset (the start, three hits), so that it starts with obstacles already on it.
//   each obstacle kind, road segment or finish object ("mutex" 100, 101 or 200; never drawn in place):
//     "speed": number, percent of the track a second; default 1. An obstacle kind's own part of its speed.
//     "id": whole number; required: named by the tracks' lists. The sprites of "id" 1001 and 1002 are the
//     finish objects, set on the second and the fourth track once the time is over.
//     "min_height", "max_height": numbers; required for a road segment ("min_height" above 0, else no road,
//     with one log line): a segment under another is scaled by that one's scale x its "max_height" / the
//     lower one's "min_height".
//   the sprite record "mutex" 300 (the player; the last one):
//     "Points": x,y points; required (three or more): the player's place on each track index; it starts on
//     index 1.
//     "floats": list of numbers, radians; default none. The player's angle on each track index.
//     "move_sound": sound name; default none. A track step.
//     "press_sound": sound name; default none. A hit; three hits start the run again.
//   the sprite record "mutex" 500 (the lives):
//     "States": sprite names; default none. Image n shows n hits left.
//   the sprite record "mutex" 600 (the time bar; the first one):
//     "max_height": number, pixels; default 0. How far along x it slides over the run.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

// One track: where its objects run, what it spawns and what is on it now.
struct SlalomTrack {
    struct Obstacle {
        TSpriteStates* sprite = nullptr;
        float progress = 0;  // percent: 0 at the top point, 100 at the bottom point
    };
    struct RoadSegment {
        bool joined = false;
        TSpriteStates* sprite = nullptr;
        float x = 0, y = 0, scale = 1;
    };
    static constexpr float kNeverSpawns = 9999;
    // Bounds against absurd data, far above any run: obstacles that never arrive while one spawns
    // every frame, or road segments whose scales shrink so that the road never reaches the foot of
    // the screen (a sensible track holds a few dozen of each).
    static constexpr size_t kMostObstacles = 4096;
    static constexpr size_t kMostRoadSegments = 4096;

    int id = 0;
    engVector top, bottom;
    float spawnShortest = kNeverSpawns, spawnLongest = kNeverSpawns;
    float spawnTimer = 0;
    float topScale = 0, bottomScale = 0;
    float speed = 0;
    std::vector<int> kinds;
    std::vector<int> roadIds;
    std::vector<Obstacle> obstacles;
    std::vector<RoadSegment> road;
    float warmUp = 0;
    // The scrolling run's first spawn waits `initialDelay` seconds while `delayed` is set.
    float initialDelay = 0;
    bool delayed = false;

    bool SpawnIntervalSet() const { return spawnShortest != kNeverSpawns || spawnLongest != kNeverSpawns; }
    // The place and the drawing scale of an object at `progress` percent.
    engVector PlaceAt(float progress) const { return top + (bottom - top) * (progress / 100.0f); }
    float ScaleAt(float progress) const { return topScale + (bottomScale - topScale) * progress / 100.0f; }
};

class CSlalom : public SetTemplateGame {
public:
    static constexpr int kRunning = 0, kSolved = 10;
    static constexpr int kTrackMutex = 10, kPlayerMutex = 300, kLivesMutex = 500, kTimeBarMutex = 600;
    static constexpr int kTemplateMutexes[] = {100, 101, 200};
    static constexpr int kFinishFirstId = 1001, kFinishSecondId = 1002;
    static constexpr float kHitProgress = 70;
    static constexpr float kRoadEnd = 800;
    static constexpr float kWarmUpStep = 0.01f;
    // A bound against absurd data: ten times the scrolling run's own longest warm-up.
    static constexpr float kMostTrackWarmUp = 300;

    CSlalom();
    ~CSlalom() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;
    // The empty state text: a restored run starts again.
    std::optional<std::string> SaveState() override;

    void MoveLeft() { StepTrack(-1); }
    void MoveRight() { StepTrack(1); }
    // With no track, every track spawns (tracks 1-3 by plain dt, others by dt x r / 100) and the
    // finish objects come once the time is over; a given track counts plain dt.
    void SpawnObstacles(float dt, SlalomTrack* only);
    void AdvanceTracks(float dt);
    void BuildRoad(SlalomTrack& track);
    void DrawRoads();
    void DrawTrackObstacles(const SlalomTrack& track);
    // r: the run speed in percent of the top speed.
    float SpeedRatio() const;
    // Whether spawning stops altogether (the finish objects included); never here.
    virtual bool SpawningHeld() const { return false; }
    // The sideways shift of a drawn obstacle at height y of the track; none here.
    virtual float ShiftAt(const SlalomTrack& track, float y) const;

    std::vector<SlalomTrack> m_vTracks;
    int m_nTrack = 1;
    float m_fStartDelay = 2;
    float m_fSpeed = 0;
    float m_fMaxSpeed = 15;
    TSpriteStates* m_pPlayer = nullptr;
    float m_fTimeLeft = 0;
    bool m_bFinishSpawned = false;
    TSpriteStates* m_pTimeBar = nullptr;
    int m_nLives = 3;

protected:
    // The engine's random number in [low, high].
    static float RandomBetween(float low, float high);
    // Plays `name` on `channel` unless it is empty or still playing there.
    static void PlayUnlessPlaying(SoundChannelHandle& channel, const std::string& name, const char* label);
    SlalomTrack MakeTrack(const TSpriteStates& sprite) const;
    void StepTrack(int by);
    void WarmUp(SlalomTrack& track);
    // Moves the track's obstacles toward 100 (arrivals removed); `r` scales their speed (percent).
    void MoveObstacles(SlalomTrack& track, float r, float dt);
    void AdvanceRoad(SlalomTrack& track, float dt);
    // The segment of `sprite` under `above`: the same x, below its picture, scaled to match widths.
    // False when the pictures or heights give no such segment.
    bool SegmentBelow(const SlalomTrack::RoadSegment& above, TSpriteStates* sprite, SlalomTrack::RoadSegment& out);
    void PlaceTimeBar();
    void StartAmbient();
    void CheckHits();

    // The channels of the ambient, step and hit sounds, let go with the game (a sound plays out).
    SoundChannelHandle m_AmbientChannel1, m_AmbientChannel2, m_MoveChannel, m_PressChannel;
};
