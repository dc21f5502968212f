// Two sliders of paired objects (type 342). Each slider holds its objects in fixed slots (a place,
// an angle, a layer); a click on a slider shifts it one slot toward the front, its front object
// travelling back through a lift point to the last slot. Two fronts of one type sent by the Play
// button fly to their places on a shelf; a wrong pair is shown for a moment. After the required
// pairs the shelf is sorted by the data's types and flies to its final places: solved. The state
// text is an empty string list.
#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CPairSlider : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kShifting1 = 3, kShifting2 = 4, kFlying = 7, kSortedFlight = 8, kPause = 9,
                         kMissingGroup = 10, kSkipPlacing = 11;
    static constexpr int kPlain = 1, kWrongOrFlown = 2, kMatch = 3, kShelved = 4;
    static constexpr float kTurnTolerance = 0.08f, kArrivalDistance = 2.0f;
    static constexpr int kDefaultTurnMs = 1000, kDefaultFlightMs = 1000;

    struct TSlot {
        engVector position;
        float angle = 0.0f;
        CWorldObject* object = nullptr;
        int layer = 0;
    };
    using Slider = std::deque<TSlot*>;

    CPairSlider();
    ~CPairSlider() override;

    void InitGame() override;
    void InitGameAgain() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    void ClearAll();
    void PlaceSlots();
    static bool IsSliderObject(const Slider& slider, const std::string& name);
    void StartShift(const Slider& slider, const TParam& parameters);
    bool IsShifting(const Slider& slider) const;
    static void RotateObjects(Slider& slider);
    void SortByTypes(Slider& a, Slider& b) const;
    void FlyPairToShelf(TSlot& a, TSlot& b);

    TParam m_SoundParams;
    Slider slider1, slider2;
    TParam slider1Params, slider2Params, winParams, playParams;
    int pairsLeft = 10;
    float pauseTimer = 0.0f;
    CWorldObject* playObject = nullptr;
    bool skipping = false;
    Slider placed1, placed2;

private:
    void BuildSlider(Slider& slider, const TParam& parameters);
    void Press(CWorldObject* under);
    void ShiftStep(Slider& slider);
    void FlightStep();
    void SortedFlightStep();
    void SkipStep();
    bool FrontsMatch() const;
    // The slots of both sliders, owned here; the sliders and the shelf queues point into it.
    std::vector<std::unique_ptr<TSlot>> slots;
};
