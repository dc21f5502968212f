// The lift (type 48): a slider ("mutex" 3) dragged along the path of sprite "mutex" 2 (its images 1
// and 2 the masks of where it may move and of the safe path), one axis a frame (the pointer's
// dominant one, at most 13 units), while the lift ("mutex" 1) follows its height. Off the safe path
// the slider goes home and the lift sinks back at "step" a second (0: 2 units a frame). The pointer
// stays locked on a held slider; won in the frame its y passes above its "min_height". The state is
// every sprite's position.
// Data keys of CLift:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, units a second the lift sinks back; default 0 (2 units a frame).
//     "Puzzle": its "field_data" "position" (x,y point), the field origin; default 0,0.
//   the lift ("mutex" 1, the last such record):
//     "position": x,y point, its start; default 0,0.
//   the path ("mutex" 2, the last such record):
//     "States": sprite names; required, at least three: 0 drawn, 1 the mask of where a slider may move, 2 the mask of
//     the safe path (opaque pixels count).
//   each slider ("mutex" 3):
//     "min_height": number, the y above which the held slider wins; default 0.
//     "press_sound", "user_sound1", "user_sound2", "user_sound3": sound names; default none. In turn the pick-up, the
//     move on the safe path, the return home, the release.
//     "States": sprite names; required: looks 1 resting, 2 held.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CLift : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 1, kLiftReturning = 5;
    static constexpr int kLiftMutex = 1, kPathMutex = 2, kSliderMutex = 3;
    static constexpr float kMostStep = 13.0f, kSinkPerFrame = 2.0f;
    static constexpr int kLookRest = 1, kLookHeld = 2;

    CLift();
    ~CLift() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Whether the point (field coordinates) lies on an opaque pixel of the path's image `entry`.
    bool OnPathMask(const engVector& point, int entry) const;

    TSpriteStates* m_pLift = nullptr;
    TSpriteStates* m_pPathSprite = nullptr;
    TSpriteStates* m_pSlider = nullptr;
    engVector m_vLastMouse;

private:
    void StepDrag(const engVector& p);
};
