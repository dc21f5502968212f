// A lock of sliding bolts (type 126): every sprite of a non-zero "mutex" is a bolt. A press slides a
// bolt out along its "first_angle" by "max_height", or home when it is out, and toggles the bolts
// its "vector_int" lists with it; bolts slide independently. The lock opens once every bolt stands
// "min_height" out (within 2). Presses wait 200 ms; the state text is every position.
// Data keys of CGameCombinationLock_3:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "sound_win": sound name; default none. The lock opens.
//   each bolt (a sprite whose "mutex" is not 0):
//     "position": x,y point, its home; default 0,0.
//     "first_angle": whole number, degrees, the direction it slides along; default 0.
//     "max_height": number, units it slides out; default 0.
//     "min_height": number, units out it must stand (within 2) to count as open; default 0.
//     "speed": number, its slide speed (1 = 333 units a second); default 1.
//     "vector_int": list of whole numbers, the "mutex" of the bolts toggled with it; default empty.
//     "press_sound": sound name; default none. The bolt pressed.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 pressed.
//   Worked example: demo/generator/kitchen_bolts.cpp; tests/minigames/harness/fixtures/SetILockFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

struct TSpriteStates;

class CGameCombinationLock_3 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kImageNormal = 1, kImagePressed = 3;
    static constexpr uint32_t kGateMs = 201;  // more than 200 ms
    static constexpr float kOpenTolerance = 2.0f;

    ~CGameCombinationLock_3() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Home when the bolt stands anywhere else, else "max_height" out along its angle; it slides.
    void ToggleBolt(TSpriteStates& bolt);
    // Every bolt within 2 of home plus "min_height" along its angle.
    bool AllBoltsOpen() const;
    static engVector Along(const TSpriteStates& bolt, float distance);

    int m_nGameState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<TSpriteStates*> m_vMoving;  // in the order started

private:
    void Press(TSpriteStates& bolt);
    void StepBolts(float dt);
};
