// The labyrinth walked in the dark (type 219): a click sends the walker (id 301) toward the point;
// it faces it and walks at its "speed", sliding along the walls (id 101) in x or y when the way
// ahead is blocked. The light (id 11) follows it, the rest of the field is dark unless
// "CheckButtonNeed". The goal (id 501) solves, the trap (id 401) puts everything back. No state.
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
