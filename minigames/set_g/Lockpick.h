// The lockpick (type 221): a slider ("mutex" 1000, its "floats" the x of its stops) and a lever
// ("mutex" 2000, its "floats" the angles of its stops, clockwise from straight up) are dragged; the
// indicator (id 100 + number) of the nearest stop lights while dragging and the tool snaps to it on
// release. The stops are numbered together: slider stop i is i, lever stop j >= 1 is (slider stops)
// - 1 + j, lever stop 0 is 0, which is neutral. A release on the next number of "ints" slides the
// next pin (id 1, 2, ..., "mutex" 100) to its "need_position" at "coeff_swap"; another number resets
// the lock (a wrong first entry below 4 first opens the hint "wall_spt"). The last entry solves.
// Parents are linked by "mutex". The state: solved or not, each sprite's position and angle, the
// entries made.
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
