// A runner on a path turning the gears of its stations (type 200): the runner (id 777) walks the
// points its "vector_int" names, by buttons 101 (forward) and 102 (back), running on through
// pass-through points ("check_angle" above 0), or to a clicked station ("mutex" 200). At a station
// the turn buttons 103 and 104 turn every gear ("mutex" 10) linked to it by "brush" teeth of its
// "rotate" steps a turn, one way or the other; when a turn ends with every gear of sprite 1's list on
// its "need_angle" the game is solved. No state text.
// Data keys of CClock2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "states_interpolation_speed": number, radians a second x the gear's "rotate"; default 0 (a turn lands
//     at once, with one log line). How fast the gears turn.
//     "user_sound1": sound name; default none. Played while the gears turn.
//     "user_sound2": sound name; default none. Played while the runner travels to a station.
//   every sprite record:
//     "first_angle": whole number, degrees; default 0. Its angle at the start and at a reset.
//     "press_sound": sound name; default none. The sprite clicked.
//   the sprite record "id" 777 (the runner):
//     "vector_int": list of sprite ids; required: the points of its path, in order.
//     "need_delta_first_angle": whole number; default 0. Its start place in the path (from 0).
//     "brush": whole number; default 0 (a reset makes it 1). Teeth turned a turn, and its row of images.
//     "sequence": whole number; default 0. Images a row: row image k is image k + ("brush" - 1) x n.
//   each path point (a sprite named by the runner):
//     "check_angle": number; default 0. Above 0: a pass-through point (the runner goes on).
//   each station ("mutex" 200, standing on a path point):
//     "vector_int": list of sprite ids; default none. The gears it turns.
//     "accept_good_state": flag 0/1; default 0. Set: it turns them the other way.
//   each gear ("mutex" 10):
//     "rotate": number; default 0 (read as 1). Steps in a full turn.
//     "accept_good_state": flag 0/1; default 0. Set: it turns the other way.
//     "need_angle": whole number, degrees; required: its angle for the solution.
//   the buttons "id" 101 (a step forward), 102 (a step back), 103 (turn), 104 (turn the other way):
//     "States": sprite names; required: image 1 normal, 2 under the pointer.
//   the sprite record "id" 1:
//     "vector_int": list of gear ids; required: the gears the solved test checks.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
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
