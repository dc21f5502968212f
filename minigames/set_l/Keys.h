// The keys (type 45): a keypad whose lights come on one a press; won as soon as the keys pressed
// since the last clearing begin with the code ("points"' x values). The press that lights the last
// light shows the error picture for a second, then the lights and the presses are cleared. The
// state is every sprite's position; the presses and the lights are not kept.
// Data keys of CKeys:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of x,y points, the code: entry i's x the "mutex" of the i-th key to press; default empty (the
//     first press wins).
//   each key ("mutex" below 100, its value):
//     "States": sprite names; required: looks 1 normal, 2 hovered (with at least three).
//     "user_sound1": sound name; default none. Pressed.
//   each light ("mutex" 100 + k, lit by the k-th press):
//     "States": sprite names; required, drawn at its state (0 off, 1 on).
//   the error picture ("mutex" 1000):
//     "States": sprite names; required: hidden, shown for a second when the last light comes on without the code.
//   Worked example: demo/generator/vault_keys.cpp; tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "minigames/shared/SetTemplateGame.h"

class CKeys : public SetTemplateGame {
public:
    // "mutex" below kKeyMutexLimit: a key; kLightMutexBase + k: the light of the k-th press; above
    // kLightMutexBase: counted as a light; kErrorMutex: the error picture.
    static constexpr int kKeyMutexLimit = 100;
    static constexpr int kLightMutexBase = 100;
    static constexpr int kErrorMutex = 1000;
    static constexpr int kLookNormal = 1, kLookOver = 2;
    static constexpr uint32_t kErrorMs = 1000;

    CKeys();
    ~CKeys() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Every light (and the error picture) back to state 0, the presses forgotten.
    void ClearInput();
    // The presses begin with the code (true for no code; false while fewer presses than code).
    bool IsCodeRight() const;
    // Every sprite of "mutex" 100 + the press count steps its state index on.
    void PressKey(int pressCount);

    // What the description gives.
    int m_nLightCount = 0;  // sprites above "mutex" 100: the lights and the error picture
    TSpriteStates* m_pErrorSprite = nullptr;
    // Run-time state.
    int m_nPressCount = 1;        // one more than the presses since the last clearing
    std::vector<int> m_vPressed;  // the keys' "mutex" values in press order
    uint32_t m_dwErrorTime = 0;   // the clock when the error picture was shown; 0 while hidden
};
