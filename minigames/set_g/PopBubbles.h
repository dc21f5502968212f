// The sea cat popping bubbles (type 232): levels are sprites 1, 2, ... whose image is the water the
// cat (id 11) swims in and whose "mask_spt" is where their "paint" bubbles (kinds "mutex" 20)
// appear. A press on the cat, a pull and a release send it swimming toward the release point,
// popping one bubble a frame it touches; the counter (id 41, from image "paint") allows shots while
// its image is 2 or more, the arrival after the last one restarts from level 1. A cleared level
// scrolls the scenery ("mutex" 1) 800 up at "states_interpolation_speed" / 10 (1: 333 units a
// second); a missing next level or one of "paint" 0 solves. The state: one integer, the level.
// Keys: "states_interpolation_speed", "user_sound1" (pop), "user_sound2" (background), "sound_win"
// (level cleared); the cat's "speed", "press_sound", "user_sound_rotate", "move_sound", "movie" at
// "particle_fx_delta"; the arrow id 31 (its image 0 stretched from the cat to the pointer).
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
