// Sprites travelling backwards round a ring of places (type 231): the ring sprites ("mutex" 100)
// stand on places that close into a ring in list order. A click sends one round the ring: every
// "pause_time" it trades place (position, angle and "paint") with the sprite on the place before it,
// until its steps reach the "paint" of the place it has reached. Every ring sprite exactly on its
// "need_position" after a travel solves. Images: 1 normal, 2 under the pointer, 3 on the goal.
// No state text of its own.
// Data keys of CSwapObject_8:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "pause_time": number, seconds; default 0 (a step every frame). The time between two steps of a
//     travelling sprite.
//   each ring sprite ("mutex" 100; another non-zero "mutex" only reacts to the pointer):
//     "id": whole number; required: a distinct one per ring sprite (the ring is kept by id).
//     "position": x,y point; default 0,0. Its place on the ring; the places close into a ring in list order.
//     "need_position": x,y point; required: its goal, met only exactly.
//     "paint": whole number; default 0. The steps a sprite travels that arrives on this place (the count
//     goes with the place; at most 1000).
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 on its goal.
//     "press_sound": sound name; default none. A click starts its travel.
//     "user_sound1": sound name; default none. The pointer comes onto it.
//     "user_sound2": sound name; default none. Each step of its travel.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <vector>

#include "minigames/shared/SetTemplateGame.h"

class CSwapObject_8 : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kTravelling = 4, kSolved = 10;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageOnGoal = 3;
    static constexpr int kRingMutex = 100;
    // The most steps one travel makes, whatever the places' "paint": a bound against absurd data, far
    // above any ring's (a "paint" of millions would hold the game in one travel for days).
    static constexpr int kMostTravelSteps = 1000;

    CSwapObject_8();
    ~CSwapObject_8() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsRingSprite(const TSpriteStates* sprite) { return sprite && sprite->mutex == kRingMutex; }
    // The ring anew in list order, every ring sprite back on its start position.
    void BuildRing();
    // Every ring sprite shows image 3 on its goal, else image 1; true when every one is on its goal
    // (also when there is none).
    bool RefreshPlaced();
    // One step of the travel: the sprite trades its place with the sprite on the place before it.
    void StepRing(TSpriteStates& sprite);

    int m_nPhase = kIdle;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<int> m_vRing;
    int m_nSteps = 0;
    TSpriteStates* m_pActiveSprite = nullptr;
    float m_fTimer = 0.0f;

private:
    void StepTravel(float dt);
    void StepHover(TSpriteStates* picked);
    void StartTravel(TSpriteStates& picked);
};
