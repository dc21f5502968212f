// The sea cat popping bubbles (type 232): levels are sprites 1, 2, ... whose image is the water the
// cat (id 11) swims in and whose "mask_spt" is where their "paint" bubbles (kinds "mutex" 20)
// appear. A press on the cat, a pull and a release send it swimming toward the release point,
// popping one bubble a frame it touches; the counter (id 41, from image "paint") allows shots while
// its image is 2 or more, the arrival after the last one restarts from level 1. A cleared level
// sends its level sprite 800 up and scrolls the scenery ("mutex" 1) to each one's "need_position"
// at "states_interpolation_speed" / 10 (1: 333 units a second); a missing next level or one of
// "paint" 0 solves. The state: one integer, the level.
// Keys: "states_interpolation_speed", "user_sound1" (pop), "user_sound2" (background), "sound_win"
// (level cleared); the cat's "speed", "press_sound", "user_sound_rotate", "move_sound", "movie" at
// "particle_fx_delta"; the arrow id 31 (its image 0 stretched from the cat to the pointer).
// Data keys of CPopBubbles:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "states_interpolation_speed": number, "MoveTowards" speed x 10 (10 = 333 units a second); default 0
//     (the scroll ends at once, with one log line). The scroll of the scenery between levels. As in the
//     base it is also the cross-fade speed of every sprite's looks.
//     "user_sound1": sound name; default none. A bubble pops.
//     "user_sound2": sound name; default none. The background, played again whenever it is silent.
//     "sound_win": sound name; default none. A level cleared.
//   each level sprite ("id" 1, 2, 3 ... in turn; the first id missing ends the game):
//     "paint": whole number; required: the bubbles of the level (at most 256; 0 ends the game here).
//     "States": sprite names; required: image 0 is the water the cat may swim in.
//     "mask_spt": sprite name; required (else no bubble appears, with one log line): the area in which the
//     bubbles appear.
//   the sprite record "id" 11 (the sea cat; none: no shot can start, with one log line):
//     "speed": number, units a second; default 1. The swim, faster by the distance to the target / 200;
//     below 0 the cat swims away from the target until it leaves the water.
//     "press_sound", "user_sound_rotate", "move_sound": sound names; default none. The cat pressed, the
//     pull released, the swim.
//     "movie": movie name; default none. Follows the cat at "particle_fx_delta" (x,y, default 0,0).
//   the sprite record "id" 31 (the arrow, never drawn itself):
//     "States": sprite names; default none (no arrow). Image 0 is stretched from the cat to the pointer.
//   the sprite record "id" 41 (the shot counter; none: shots without limit):
//     "paint": whole number; default 0. Its image at the start of a level; each shot steps it down by one,
//     and shots remain while it shows image 2 or above.
//   each sprite record "mutex" 20 (a bubble kind) or "mutex" 1 (scenery):
//     "States": sprite names; required. A bubble kind's image 0 is its picture; the scenery is scrolled 800
//     units up between levels.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;
class Sprite;

class CPopBubbles : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kAiming = 2, kAppearing = 3, kSwimming = 4, kScrolling = 5, kWon = 10;
    static constexpr int kCatId = 11, kArrowId = 31, kCounterId = 41, kKindMutex = 20, kSceneryMutex = 1;
    static constexpr float kLevelRise = 800.0f, kArrival = 10.0f, kPullUnit = 200.0f;
    // A bound against absurd data, far above any level's few dozen bubbles.
    static constexpr int kMostBubbles = 1024;

    struct Bubble {
        TSpriteStates* kind = nullptr;
        float x = 0.0f, y = 0.0f;
        int count = 1;
        int image = 1;
    };

    CPopBubbles();
    ~CPopBubbles() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The largest n with level sprites 1..n all present (0: none).
    int LastLevel();
    // One try at a bubble in the level's mask.
    void TryAddBubble();
    // Whether the level's water takes the field point.
    bool InWater(const engVector& at) const;
    // The first bubble under the cat goes (one a frame).
    void PopOneUnderCat();

    int m_nPhase = kAppearing;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pLevelSprite = nullptr;
    TSpriteStates* m_pSeaCat = nullptr;
    int m_nLevel = 1;
    std::vector<TSpriteStates*> m_vBubbleKinds;
    std::vector<Bubble> m_vBubbles;
    engVector m_vTarget;
    Sprite* m_pArrowImage = nullptr;
    TSpriteStates* m_pShotCounter = nullptr;
    IMoviePlayer* m_pMovie = nullptr;

private:
    void StepSwim(float dt);
    void StepScroll(float dt);
    void PlaceMovie();
    bool ShotsLeft() const;
};
