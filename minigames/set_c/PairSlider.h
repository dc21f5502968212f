// Two sliders of paired objects (type 342). Each slider holds its objects in fixed slots (a place,
// an angle, a layer); a click on a slider shifts it one slot toward the front, its front object
// travelling back through a lift point to the last slot. Two fronts of one type sent by the Play
// button fly to their places on a shelf; a wrong pair is shown for a moment. After the required
// pairs the shelf is sorted by the data's types and flies to its final places: solved. The state
// text is an empty string list.
// Data keys of CPairSlider:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); in "params", groups "Slider1" and "Slider2":
//     "actions": list of object names (in "puzzle_objects"); required: the slider's objects, front first,
//     one slot each. Two fronts of one description type make a pair.
//     "points": x,y points, one a slot; default 0,0. Its place.
//     "actions2": list of numbers, degrees, one a slot; default 0. Its angle.
//     "actions3": list of whole numbers, one a slot; default 0. Its layer.
//     "value": number, ms; default 0. A shift's move; "value2" (ms, default 1000) its turn.
//     "value3": whole number, an easing number (20 "ease_inOutSin"); default 0. The moves to the next slot.
//     "vec_val1": x,y point; default 0,0. The lift point the front object passes on its way to the last slot.
//   the behaviour file, "params", group "Play":
//     "value": object name (in "puzzle_objects"); required (the four groups must all be there, or nothing
//     happens): the Play button, which sends the two fronts.
//   the behaviour file, "params", group "Win":
//     "value": whole number; default 0. The pairs to place; then the shelf is sorted and solved.
//     "points": x,y points; required: the shelf, pair k at points 2k (slider 1) and 2k + 1 (slider 2).
//     "actions": list of type names; default none. The shelf's order for the final sort.
//     "actions2": list of numbers, degrees, one a shelf place; default 0. The angle there.
//     "actions3": list of whole numbers, one a shelf place; default 0. The layer there.
//     "value2": number, seconds; default 0. The pause showing a match or a wrong pair.
//     "value3": number, ms; default 1000. A pair's flight; "value4" (ms, default 1000) its turn.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A click on a slider.
//     "value2": sound name; default none. A pair sent to the shelf.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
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
