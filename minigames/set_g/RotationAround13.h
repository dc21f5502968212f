// Coupled wheels turned into alignment (type 216): a token ("mutex" 100) dragged round its place
// turns by the angle the pointer sweeps, carrying the sprites its "vector_int" names; the wheels
// 102, 103 and 104 drive each other at fixed ratios. A group ("paint") whose sprites all stand at one
// angle is opened by a click on one of its buttons ("mutex" 200): its buttons go and its results
// ("mutex" 300) show; every result shown solves. No state text.
// Data keys of CRotationAround_13:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "divide_min_lim": number, degrees; default 0 (no group is ever aligned). The alignment tolerance.
//     "user_sound1": sound name; default none. A piece let go.
//   every sprite record:
//     "rotate": number, degrees here (not radians); default 0. Its angle at every reset.
//     "paint": whole number; default 0. Its group: a group is aligned when all its sprites stand at one
//     angle (each less its own "rotate").
//     "vector_int": list of sprite ids; default none. The sprites that turn with it.
//     "States": sprite names; required: image 1 normal, 2 under the pointer (a non-zero "mutex").
//   each piece ("mutex" 100; the sprites of "id" 102, 103 and 104 are the wheels, which drive each other):
//     "press_sound": sound name; default none. The piece grabbed; it turns by the angle the pointer sweeps
//     round its place.
//   each button ("mutex" 200, shown after a reset) and result ("mutex" 300, hidden after a reset):
//     "paint": whole number; required: its group. A click on a button of an aligned group hides the
//     group's buttons and shows its results; every result shown solves.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "minigames/shared/SetTemplateGame.h"

class CRotationAround_13 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 2, kSolved = 10;
    static constexpr int kTokenMutex = 100, kButtonMutex = 200, kResultMutex = 300;
    static constexpr int kImageNormal = 1, kImageHover = 2;

    CRotationAround_13();
    ~CRotationAround_13() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The sprites the token's "vector_int" names take their "rotate" plus the token's angle.
    void UpdateChildAngles(const TSpriteStates& token);
    // The dragged token turned by the angle the pointer swept about its place since the last step.
    void RotateByDrag(const engVector& pointer);
    // Both angles brought into [0, 2 pi), each below the tolerance a half turn further; closer than it.
    static bool AnglesClose(float a, float b, float tolerance);
    // Every sprite of the group at the angle of its first (none or one: true).
    bool IsGroupAligned(int group);
    bool AllTargetsShown() const;
    // The wheels driven by the dragged one's step d.
    void DriveWheels(float d);

    int m_nPhase = kWaiting;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pDragged = nullptr;
    engVector m_vLastPointer;
    float m_fAngleBefore = 0.0f;
    TSpriteStates* m_pWheel102 = nullptr;
    TSpriteStates* m_pWheel103 = nullptr;
    TSpriteStates* m_pWheel104 = nullptr;
    bool m_bReleaseSoundPending = false;
};
