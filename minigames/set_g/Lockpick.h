// The lockpick (type 221): a slider ("mutex" 1000, its "floats" the x of its stops) and a lever
// ("mutex" 2000, its "floats" the angles of its stops, clockwise from straight up) are dragged; the
// indicator (id 100 + number) of the nearest stop lights while dragging and the tool snaps to it on
// release. The stops are numbered together: slider stop i is i, lever stop j >= 1 is (slider stops)
// - 1 + j, lever stop 0 is 0, which is neutral. A release on the next number of "ints" slides the
// next pin (id 1, 2, ..., "mutex" 100) to its "need_position" at "coeff_swap"; another number resets
// the lock (a wrong first entry below 4 first opens the hint "wall_spt"). The last entry solves.
// Parents are linked by "mutex"; the set-up puts the slider at the pointer's x within its stops and
// turns the lever toward a pointer that moved. The state: solved or not, each sprite's position and
// angle, the entries made.
// Data keys of CLockpick:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "ints": list of whole numbers; required: the stop numbers to enter, in order; all entered solves.
//     "coeff_swap": number, "MoveTowards" speed (1 = 333 units a second); default 0 (a pin lands at once,
//     with one log line). The pins' slide.
//     "user_sound1": sound name; default none. A right entry.
//     "wall_spt": hint dialog name; default none. Opened for a wrong first entry below 4 (a name with ".xml"
//     opens "hint_obj_dialog" of that file, any other text the text dialog with it).
//   every sprite record:
//     "parent": whole number, the "mutex" of the sprite it hangs on (not an "id"); default none.
//     "first_angle": whole number, degrees; default 0. Its angle at the start and at every reset.
//     "need_state": whole number, a "mutex"; default 0. A sprite restored at x 10000 or more makes the first
//     sprite of that "mutex" show image 2.
//   the sprite record "mutex" 1000 (the slider; the first one) and "mutex" 2000 (the lever):
//     "floats": list of numbers, ascending; required (a tool without stops stays put). The slider's stops
//     as x places (it moves between the first and the last), the lever's as angles in radians clockwise
//     from straight up. Slider stop i is number i; lever stop j from 1 is (slider stops) - 1 + j, lever
//     stop 0 is 0, which is never wrong.
//     "States": sprite names; required: image 1 normal, 2 under the pointer or dragged.
//     "press_sound": sound name; default none. The tool grabbed.
//     "move_sound": sound name; default none. The tool released (it snaps to its nearest stop).
//     "user_sound1": sound name; default none. A wrong entry (the lock resets).
//   each indicator ("id" 100 + a stop number from 1, "mutex" 500, visible):
//     "States": sprite names; required: image 1 off, 3 lit (the nearest stop while dragging).
//   each pin ("id" 1, 2, ... in the order of "ints", "mutex" 100):
//     "need_position": x,y point; default 0,0. Where it slides when its entry is made.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CLockpick : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kReleased = 3, kSliding = 5, kSolved = 10;
    static constexpr int kSliderMutex = 1000, kLeverMutex = 2000, kIndicatorMutex = 500;
    static constexpr int kIndicatorBase = 100;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageKept = 3, kImageLit = 3;
    // Wrong first entries below this open the hint.
    static constexpr int kHintBelow = 4;
    // A restored x from here on marks a sprite whose "need_state" sprite moves its image on.
    static constexpr float kMarkedX = 10000.0f;

    CLockpick();
    ~CLockpick() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The place of the stop nearest the value (the first on a tie); -1 for no stops.
    static int NearestStop(const std::vector<float>& stops, float value);
    // The drag of one tool; the lever follows only a pointer that moved.
    void FollowPointer(TSpriteStates* tool, const engVector& pointer);
    // The number of the tool's stop at that place.
    int StopNumber(const TSpriteStates& tool, int place);
    int SliderStopCount();
    static bool IsTool(const TSpriteStates* sprite) {
        return sprite && (sprite->mutex == kSliderMutex || sprite->mutex == kLeverMutex);
    }

    int m_nPhase = kIdle;
    bool m_bStarted = false;
    engVector m_vLastPointer;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pDragSprite = nullptr;
    int m_nStep = 0;
    float m_fDragStartX = 0.0f;
    float m_fDragSpriteX = 0.0f;
    int m_nLastValue = 0;

private:
    void StepHover(TSpriteStates* hovered);
    void StepIdle(TSpriteStates* hovered, const engVector& pointer, bool held, bool released);
    void StepReleased();
    void FinishSlide();
    void LightIndicatorOf(int number);
    std::vector<float> StopsOf(const TSpriteStates& tool) const;
};
