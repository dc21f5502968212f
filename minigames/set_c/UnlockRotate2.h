// The dial lock (type 501): one or two dials over a ring of indicators, turned by button objects a
// fixed angle each within a limited count of moves drawn on screen. A dial at rest switches the
// indicator at its angle (or, in the swap mode, selects it; two selections exchange places). The
// lock opens when the wanted indicators are on, were switched in the wanted order, or every
// indicator stands in its own slot; the last move turns the dial back to 0 and loses the attempt.
// Data keys of CUnlockRotate_2:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "MainCircle":
//     "value": object name (in "puzzle_objects"); required (else the game is inert): the first dial, at the
//     x,y point "vec_val1", its start angle "value2" (radians) when given.
//     "value3": object name (in "puzzle_objects"); default none. A second dial, at the x,y point "vec_val2",
//     its start angle "value4" (radians) when given.
//     "actions": list of indicator names; default none. The indicators that must be on, or in the order
//     mode the order they must be switched in.
//     "value6": text; default empty. Not empty: the order mode.
//     "actions2": list of indicator names, one a slot; default none. Swap mode: the indicator that belongs
//     in each slot; all in place wins.
//   the behaviour file, "params", group "Indicators":
//     "actions": list of object names (in "puzzle_objects"); required: the indicators, one a slot (state 1).
//     "points": x,y points, one a slot; required (another count: inert). Its place.
//     "actions2": list of numbers, degrees, one a slot; required (another count: inert). Its angle on the dial.
//   the behaviour file, "params", a group named as each button object:
//     "value": number, degrees (may be negative); default 0. The dial's turn for a click on that object.
//     "value2": number, ms; default 1000. The turn's time.
//     "value7": text; default empty. Not empty: a swap button, which exchanges the two slots standing at
//     its x,y points "vec_val1" and "vec_val2".
//   the behaviour file, "params", group "SwapMode":
//     "value": text; default off. "true": the swap mode (a dial at rest selects; two selections trade).
//     "value2": number, the swap's speed (1 = 333 pixels a second); default 0.
//     "value7": text; default off. "true": the skip moves the indicators to "points" (x,y) in "value6" ms
//     (default 1000).
//   the behaviour file, "params", group "Display":
//     "value": whole number; default 0. The number of moves; the last one turns the dial back and loses.
//     "value2": font name; default none. The move counter, centred at "vec_val1" (x,y), scaled by "value3".
//   the behaviour file, "params", group "Skip":
//     "value": text; default empty (the skip changes nothing). Not empty: the game's own skip.
//     "actions": list of numbers, degrees; default none. The skip's dial angles, in order.
//     "actions2": list of object names; default none. The object switched after each of those turns.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. Looped while a dial turns.
//     "value2", "value3": sound names; default none. A dial at rest, a swap.
//   the behaviour file, "params", group "LoseDialog":
//     "value": dialog name of the game screen's layout; default none.
//   Worked example: demo/generator/workshop_dial.cpp; tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/media/SoundManager.h"
#include "minigames/shared/SetMiniGame.h"

class Font;
class CBaseGui;

class CUnlockRotate_2 : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kSkipArranging = 1, kTurning = 2, kTurningBack = 3, kSkipNextTurn = 4,
                         kSolved = 7, kSkipTurning = 8, kIncomplete = 9, kExchanging = 11;
    static constexpr float kPi = 3.1415927f;
    static constexpr float kSlotTolerance = 0.08f;
    static constexpr int kDefaultTurnMs = 1000;
    static constexpr int kTurnBackMs = 800;

    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    void RenderInterface() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    bool CheckSolved() const;
    void LoseRound();
    bool OrderMode() const { return !mainCircle.value6.empty(); }
    bool SwapMode() const { return swapParam.value == "true"; }

    CWorldObject* clickedObject = nullptr;
    std::vector<CWorldObject*> indicators;  // slot order
    std::vector<float> slotAngles;          // radians, same order
    TParam indicatorsParam, mainCircle;
    CWorldObject* activeDial = nullptr;
    CWorldObject* passiveDial = nullptr;
    float target = 0.0f;
    TParam swapParam;
    int firstSlot = -1, secondSlot = -1;
    TParam soundsParam;
    SoundChannelPtr turningSound;
    TParam displayParam;
    Font* font = nullptr;
    int moves = 0;
    TParam skipParam;
    int skipIndex = 0;
    std::vector<std::string> sequence;  // the names switched, in order
    CBaseGui* loseDialogHeld = nullptr;

private:
    void ReadData();
    void PlaceDials();
    bool DataComplete();
    void PressButton(const TParam& button);
    void StartTurn(float to, int ms);
    void ComeToRest();
    void Exchange(float dt);
    void BeginExchange();
    void StopTurningSound();
    void PlaySound(const std::string& name, bool loop, const char* label);
    int SlotAt(const engVector& at) const;
};
