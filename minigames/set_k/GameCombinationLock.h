// The code lock of fading buttons (type 70): a button ("mutex" not 0) pressed fades its first
// picture out while its second fades in at "need_position", waits "pause_time", fades back and only
// then enters its "mutex" in decimal. The lock opens when the entered text holds "words" anywhere;
// wrong presses are never undone. The game keeps no progress in its state text.
// Data keys of CGameCombinationLock:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "words": text; required. The code: the lock opens when the entered "mutex" values, written one after another in
//     decimal, hold it anywhere.
//     "step": number, the fade rate: "step" x the frame time x 1000 alpha a second; default 0 (rate 1).
//     "pause_time": number, seconds a pressed button waits before fading back; default 0.
//   each button (a sprite whose "mutex" is not 0, the value it enters):
//     "States": sprite names; required, at least two: image 0 at rest, image 1 faded in while pressed.
//     "need_position": x,y point, where its second picture shows; default 0,0.
//     "visible": flag 0/1; default 1.
//     "user_sound1": sound name; default none. The button pressed.
//   Worked example: demo/generator/boathouse_code_lock.cpp; tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "minigames/shared/SetTemplateGame.h"

class CGameCombinationLock : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kFadingOut = 3, kFadingIn = 4, kWaiting = 9;

    ~CGameCombinationLock() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    // An empty "int_array"; the restore only parses such a text.
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // True when the entered text holds "words" at any place (an empty "words" always).
    bool IsCodeEntered() const;
    // The fade rate a second: 1 when "step" is 0 (or below), else "step" x 1000 / 60.
    float FadeRate(float dt) const;

    int m_nState = kIdle;
    TSpriteStates* m_pMoveSprite = nullptr;
    std::string m_strEntered;

private:
    void StepPress(float dt);
    // The state step of the update: a press over a button starts its fade; a running fade goes on.
    void StepState(TSpriteStates* hovered, float dt);
};
