// The flyer steered by a slider (type 239). The flyer ("mutex" 100) first rises "min_height" at its
// "speed" (units a second), then flies on against its direction; a slider handle ("mutex" 200), held
// and dragged strictly between its "min_height" and "max_height" in x, turns the flight every frame
// by its offset from rest / "arroy_rotation" / 2 pi radians. A step into the obstacle's mask
// ("mutex" 400, at (0, 0)) is not taken and reflects the direction; touching the target ("mutex"
// 300) solves. No state text.
// Data keys of CFlySprite:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "arroy_rotation": number, divides the steering (a larger one steers less); default 0 (no
//     steering).
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   the flyer (the first "mutex" 100):
//     "speed": number, units a second of the rise and the flight; default 1. Below 0 the flight
//     runs backwards; without a speed above 0 the rise ends at once (logged).
//     "min_height": number, units it rises straight up first; default 0. Give it above 0: the rise
//     sets the direction of the flight, and without one the flyer stands still.
//     Its image 0 is the picture tested against the obstacle and the target.
//   each slider handle ("mutex" 200), dragged along x while the button is held:
//     "min_height", "max_height": numbers, the bounds of its x place, not included; default 0
//     (it never moves). Its offset from its start turns the flight a little every frame.
//   the target (the first "mutex" 300), reached when the flyer touches it:
//     "mask_spt": picture name tested in place of its image 0; default none.
//   the obstacle (the first "mutex" 400), which the flyer bounces off, placed at 0,0:
//     "mask_spt": picture name tested in place of its image 0; default none.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class Sprite;

class CFlySprite : public SetFGame {
public:
    static constexpr int kPhaseStart = 0, kPhaseRise = 3, kPhaseFlight = 5, kPhaseWon = 10;
    static constexpr int kFlyerMutex = 100, kHandleMutex = 200, kTargetMutex = 300, kObstacleMutex = 400;
    static constexpr float kRiseReached = 2.0f;
    static constexpr float kSmallestTurn = 0.001f;

    ~CFlySprite() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;

    // The direction turned by the steering of one frame (none without "arroy_rotation").
    engVector SteeredDirection() const;

    TSpriteStates* m_pFlyer = nullptr;
    TSpriteStates* m_pTarget = nullptr;
    Sprite* m_pObstacleImage = nullptr;
    engVector m_vDirection;
    engVector m_vRisePoint;
    float m_fSteer = 0.0f;

private:
    void StepFlight(float dt, TSpriteStates* hovered, bool held, const engVector& pointer);
};
