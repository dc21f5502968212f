// A runner on a path turning the gears of its stations (type 200): the runner (id 777) walks the
// points its "vector_int" names, by buttons 101 (forward) and 102 (back), running on through
// pass-through points ("check_angle" above 0), or to a clicked station ("mutex" 200). At a station
// the turn buttons 103 and 104 turn every gear ("mutex" 10) linked to it by "brush" teeth of its
// "rotate" steps a turn, one way or the other; when a turn ends with every gear of sprite 1's list on
// its "need_angle" the game is solved. No state text.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CClock2 : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kTurning = 2, kStepping = 3, kTravelling = 4, kTurnGoals = 5, kSolved = 10;
    static constexpr int kRunnerId = 777, kStationMutex = 200, kGearMutex = 10, kCheckListId = 1;
    static constexpr int kForwardId = 101, kBackId = 102, kTurnId = 103, kTurnBackId = 104;

    struct PathPoint {
        float x = 0, y = 0;
        bool passThrough = false;
    };

    CClock2();
    ~CClock2() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The first path point with exactly these coordinates, or -1.
    int PathIndexOf(const engVector& point) const;
    // The first station whose absolute position is exactly the point.
    TSpriteStates* FindStationAt(const engVector& point);
    // Sprites below id 100 row image 1, the sprites linked to the runner's station row image 3.
    void UpdateHighlights();
    // Row image k (the runner's row by its "brush"), when the sprite has that many images.
    void SetClockImage(TSpriteStates* sprite, int k);
    // The gear's goal a turn of the runner's teeth away in the direction.
    float GetTurnTarget(int direction, const TSpriteStates& gear) const;
    // Every gear of sprite 1's list within 0.1 of its target (false without sprite 1).
    bool CheckGears();

    int m_iState = kIdle;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pRunner = nullptr;
    std::vector<PathPoint> m_Path;
    std::vector<std::pair<TSpriteStates*, int>> m_TurnList;
    int m_StartIndex = 0, m_StepDir = 0, m_FromIndex = 0, m_ToIndex = 0;
    bool m_bRunnerMoving = false;

private:
    bool Step(int direction);
    void PrepareTurn(int direction);
    void StepTurning(float dt);
    void StopChannel(SoundChannelHandle& channel);
    void PlayOnChannel(SoundChannelHandle& channel, const std::string& name);
    engVector PathPointAt(int index) const;

    SoundChannelHandle m_TurnChannel, m_MoveChannel;
};
