// The labyrinth walked in the dark (type 219): a click sends the walker (id 301) toward the point;
// it faces it and walks at its "speed", sliding along the walls (id 101) in x or y when the way
// ahead is blocked. The light (id 11) follows it, the rest of the field is dark unless
// "CheckButtonNeed". The goal (id 501) solves, the trap (id 401) puts everything back. No state.
// Data keys of CDarklabyrinth:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "divide_max_lim": number, pixels; default 0. The walker has arrived once nearer the target than this
//     on both axes.
//     "CheckButtonNeed": flag 0/1; default 0. Set: no darkness is drawn.
//   the sprite record "id" 301 (the walker; none: nothing walks):
//     "speed": number, units a second; default 1. The walk.
//     "need_delta_first_angle": whole number, degrees; default 0. Its angle at every reset.
//     "mask_spt": sprite name; required (else it touches nothing): its collision shape.
//     "States": sprite names; required: image 1 while walking.
//   the sprite record "id" 11 (the light; drawn over the darkness round it):
//     "States": sprite names; required: image 0 is the lit window; it follows the walker.
//   the sprite records "id" 101 (the walls), 401 (the trap) and 501 (the goal):
//     "mask_spt": sprite name; required: the shape the walker is tested against. The goal touched solves,
//     the trap touched sets everything back.
//   each other sprite record with a non-zero "mutex":
//     "States": sprite names; default none. Image 2 under the pointer, 1 after.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CDarklabyrinth : public SetTemplateGame {
public:
    static constexpr int kPlay = 0, kSolved = 10;
    static constexpr int kLightId = 11, kWallsId = 101, kWalkerId = 301, kTrapId = 401, kGoalId = 501;
    // The darkness: the bands' lengths around the light.
    static constexpr float kDarkWide = 1600, kDarkTall = 800, kDarkSide = 1280, kDarkLeftTall = 2200;

    CDarklabyrinth();
    ~CDarklabyrinth() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    void FaceTarget(const engVector& point);

    int m_nPhase = kPlay;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pWalker = nullptr;
    engVector m_vTarget;
    engVector m_vWalkDir;
    bool m_bWalking = false;
    TSpriteStates* m_pLight = nullptr;

protected:
    // Whether the walker placed at `at` touches the sprite's mask (placed less its hot spot when
    // `hotSpot`); false for a missing sprite or mask.
    bool WalkerTouches(const engVector& at, int id, bool hotSpot);
    // One step of the walk; false when the walker is blocked both ways (the update ends).
    bool StepWalk(float dt);
    void RenderDarkness() const;
};
