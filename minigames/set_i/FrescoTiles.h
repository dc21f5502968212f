// The fresco of turned tiles (type 129). Every record with a non-zero "mutex" is a tile that starts
// at its "first_angle" (degrees) and wants "need_position" and "angles" (degrees); a key-down picks a
// tile, a second pick of another tile of the same "sequence" within "step" of it makes the two glide
// to each other's places ("speed", MoveTowards units) while trading angles ("coeff_swap" radians a
// second, 0 reads as 1); the same tile twice, another group or a reach beyond "step" drops both
// picks. A tile is in place within 2 of its goal place and 0.1 of its goal angle (no wrapping): image
// 4, else 1. The game is won when a swap ends with every tile in place. Skip replays "final_cells"
// (pairs of "mutex") from the start at speed 3. Input waits 500 ms. The state text is per record its
// position and (angle, 0).
// Data keys of CFresco:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, units: the largest distance between two tiles swapped; default 0.
//     "coeff_swap": number, radians a second of the turns of a swap; default 0 (taken as 1).
//     "final_cells": list of x,y pairs of tile "mutex", the swaps a skip replays from the start; default empty (a
//     skip closes the game).
//   each tile (a sprite whose "mutex" is not 0):
//     "sequence": whole number, its group: only tiles of one group swap; default 0.
//     "first_angle": whole number, degrees, its start angle; default 0.
//     "need_position": x,y point, its goal place (within 2); default 0,0.
//     "angles": whole number, degrees, its goal angle (within 0.1 radian); default 1.
//     "speed": number, its glide (1 = 333 units a second); default 1.
//     "States": sprite names; required: look 4 in place, else 1.
//     "press_sound": sound name; default none. The tile picked.
//     "user_sound1": sound name; default none. Played by the first tile when a swap starts.
//     "move_sound": sound name; default none. Looping while a swap runs.
//   Worked example: demo/generator/kitchen_fresco.cpp; tests/minigames/harness/fixtures/SetIFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CFresco : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kSwapping = 5, kSolved = 10, kReplaying = 11;
    static constexpr int kImageNormal = 1, kImagePicked = 3, kImageInPlace = 4;
    static constexpr uint32_t kGateMs = 501;
    static constexpr float kPlaceTolerance = 2.0f, kAngleTolerance = 0.1f;
    static constexpr float kReplaySpeed = 3.0f;

    CFresco();
    ~CFresco() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // Every tile gets image 4 when in place, else 1; true when all are.
    bool Evaluate();

    int m_nGameState = kIdle;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pSwapObject1 = nullptr;
    TSpriteStates* m_pSwapObject2 = nullptr;
    SoundChannelHandle m_pMoveSound;
    bool m_bSkipping = false;
    int m_nSkipStep = 0;

private:
    void Pick(TSpriteStates& tile);
    void StartSwap(TSpriteStates& first, TSpriteStates& second);
    void StepSwap(float dt);
    void StepReplay();
    void StopMoveSound();
};
