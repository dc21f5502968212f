// A combination lock of wheels tested by a lever (type 131). A click (release) turns a wheel ("mutex"
// 1-99) to its next value (its previous one with "accept_good_state"), its three looks per value in
// "States_Press". The lever (200) runs a test: the wheels go to their test places in their test
// looks, the moving part (1000) travels to its end, the wheels at their wanted value light their
// lamps, and after "pause_time" everything returns; with every value right the lock is solved and
// the completion flag waits for the "back_fx" effect to end. Clicks wait 700 ms.
// Data keys of CGameCombinationLock4:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "pause_time": number, seconds after the moving part arrives before everything returns; default 0.
//     "back_fx": particle name of the solved effect; default none (the game completes at once).
//     "back_fx_pos": x,y point from the field origin, its place; default 0,0.
//   each wheel ("mutex" 1 to 99, its value its image number):
//     "first_state": whole number, its start value; default 0.
//     "need_state": whole number, its wanted value; default 0.
//     "accept_good_state": flag 0/1; default 0. Set: a click turns it backwards.
//     "States_Press": sprite names; required. Three a value: the normal, hovered and pressed looks of value v at 3v,
//     3v + 1, 3v + 2.
//     "States_Finished": sprite names, one test look a value; default none.
//     "need_position": x,y point, its test place; default 0,0.
//     "sequence": whole number, the "mutex" of its lamp; default 0 (none).
//   the lever ("mutex" 200):
//     "vector_int": list of whole numbers, the "mutex" of the sprites shown only during a test; default empty.
//   the moving part ("mutex" 1000):
//     "need_position": x,y point, where it travels during a test; default 0,0.
//     "speed": number, its speed (1 = 333 units a second); default 1.
//     "move_sound": sound name; default none. Played while it travels.
//   every sprite:
//     "parent": whole number, the "mutex" of the sprite it is drawn relative to; default none.
//     "movie": movie name, made when the description is read; default none.
//     "particle_fx": particle name, started when the description is read; default none.
//     "press_sound": sound name; default none. Clicked; on a lamp: it lights.
//     "visible": flag 0/1; default 1.
//   Worked example: tests/minigames/harness/fixtures/SetILockFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "minigames/shared/SetTemplateGame.h"

struct TSpriteStates;

class CGameCombinationLock4 : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kTesting = 5, kPause = 9, kSolved = 10;
    static constexpr int kLastWheelMutex = 99, kLeverMutex = 200, kPartMutex = 1000;
    static constexpr int kImageNormal = 1, kImagePressed = 3;
    static constexpr float kWheelPause = 0.2f;
    static constexpr uint32_t kGateMs = 701;  // more than 700 ms

    ~CGameCombinationLock4() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Images 3v to 3v + 2 of "States_Press" become images 1 to 3 (image 1 shown); "paint" is v.
    void SetValue(TSpriteStates& wheel, int value);
    bool AllValuesRight() const;
    static bool IsWheel(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= kLastWheelMutex; }

    int m_nGameState = kIdle;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pActiveSprite = nullptr;
    float m_fTimer = 0.0f;
    int m_nFinalEmitter = -1;

private:
    void Click(TSpriteStates& pick);
    void TurnWheel(TSpriteStates& wheel);
    void StartTest(TSpriteStates& lever);
    void StepPart(float dt);
    void EndPause(float dt);
    void ShowListed(const TSpriteStates& lever, bool shown);
};
