// A dial turned by dragging whose pin is pushed ring by ring toward its centre (type 206): the dial
// (id 1, a centred picture) turns with the pointer about its centre; 40 px toward the drag origin
// push its pin one ring in ("brush" 1 outermost), 40 px away pull it out; the level's blocker
// (ids 101-103, "mutex" 100) stops the pin. Obstacles ("mutex" 200) turn by their "vector_int"
// entry of the level; the one of id 209 + ring touching the pin throws it back to ring 1 behind the
// fire movie. Past ring 6 the level rises behind the level movie; three levels solve. The state
// text keeps the level.
// Data keys of CRotationAround_11:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "steam_right_anim": movie name; default none. Played between levels, at "steam_position" (x,y,
//     default 0,0).
//     "fire_anim": movie name; default none. Played when the pin touches an obstacle, at "fire_position"
//     (x,y, default 0,0).
//   the sprite record "id" 1 (the dial, turned by dragging round its place; none: nothing to play):
//     "vector_int": list of whole numbers, pixels, one a ring (seven rings); required: how far in from the
//     dial's edge the pin sits on each ring.
//     "States": sprite names; required: a row of "sequence" images a ring (image n of ring b is
//     n + (b - 1) x "sequence"; 1 normal, 3 a ring change); the picture at place 4 gives the dial's height.
//     "sequence": whole number; default 0. The images a row.
//     "move_sound": sound name; default none. Looped while the game runs.
//     "user_sound1", "user_sound2", "user_sound3": sound names; default none. A ring change, an obstacle
//     touched, the fire movie ended.
//   the sprite record "id" 2:
//     "States": sprite names; default none. Image n shows level n (1 to 3).
//   the sprite records "id" 101, 102 and 103 ("mutex" 100, the blockers of levels 1 to 3):
//     "States": sprite names; required: image 0 is where neither the dial nor the pin may enter.
//   each obstacle ("mutex" 200; "id" 209 + a ring is the danger on that ring):
//     "vector_int": list of numbers, one a level; default none (it stands still). Its turn: 5 degrees a
//     second per unit at "speed" 1.
//     "speed": number; default 1.
//     "accept_good_state": flag 0/1; default 0. Set: it turns clockwise.
//     "mask_spt": sprite name; default none (image 0). The shape the pin is tested against.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CRotationAround_11 : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kHeld = 2, kFireMovie = 5, kSolved = 10, kLevelMovie = 11;
    static constexpr int kDialId = 1, kLevelDisplayId = 2, kBlockerMutex = 100, kObstacleMutex = 200;
    static constexpr int kLastRing = 6, kLevels = 3;
    static constexpr float kRingStep = 40.0f, kLetGoReach = 100.0f;

    CRotationAround_11();
    ~CRotationAround_11() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // Ring 1, image 1 of ring 1, angle 0, state idle.
    void RestartDial();
    // Only the level's blocker shown (beyond level 3 the last one again), the level display at the
    // level's image.
    void ShowLevel();
    // The pin's point in game coordinates: below the dial's centre at angle 0 by half the height of
    // the dial's image 4 less the ring's inset, turned with the dial; (0, 0) for a ring the insets
    // lack or no dial.
    engVector PinPoint() const;
    // Whether the point (game coordinates) lies on a set pixel of the obstacle's mask (its first
    // image without one), turned into the obstacle's frame.
    bool PinTouches(const engVector& point, TSpriteStates& obstacle) const;
    // The dial turned by the pointer's turn about its centre since the last pointer point.
    void TurnDial(const engVector& pointer);

    int m_nPhase = kIdle;
    int m_nLevel = 1;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pDial = nullptr;
    TSpriteStates* m_pBlocker = nullptr;
    engVector m_vLastPointer, m_vDragOrigin;
    IMoviePlayer* m_pLevelMovie = nullptr;
    IMoviePlayer* m_pFireMovie = nullptr;
    engVector m_vLevelMovieAt, m_vFireMovieAt;

private:
    void StartLoopSound();
    void StopLoopSound();
    bool PinOnBlocker();
    void StepHeld(const engVector& pointer, bool held);
    void StepObstacles(float dt);
    void ShowDial(int index);
    engVector DialCentre() const;
};
