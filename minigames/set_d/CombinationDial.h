// The combination dial (type 296): a dial ("MainRotatos") turned by button objects, each named by
// a group of "params" ("left" or "right", its turn ms), from stop to stop: a press turns it to the
// next angle of "AllAngles" in that direction whose stop entry ("params2": angle, indicator,
// "lock") still locks, and uses that stop up. Stopping on the angles of "TrueList" in order lights
// each stop's indicator and solves after the last; a wrong stop sounds the error, turns the dial
// back to 0 and loses (the lose dialog, or a restart). The state text is an empty integer list.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "core/MediaServices.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;

class CUnlockRotate : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kTurning = 3, kTurningBack = 4, kSolved = 7;
    static constexpr float kPi = 3.1415927f;
    static constexpr int kDefaultTurnMs = 1000;
    static constexpr int kTurnBackMs = 700;

    ~CUnlockRotate() override;
    void InitGame() override;
    void UpdateGame(float dt) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // The lose dialog when the game keeps one, else a restart.
    void Lose();
    // The turn in degrees from the previous to the new angle: a left turn is never positive, a
    // right turn never 0 or below.
    static int TurnDegrees(int previous, int next, bool left);

    std::vector<int> trueList;   // the angles of the right stops, in order
    std::vector<int> allAngles;  // the dial's angles, in dial order
    long angleIndex = 0;
    size_t progress = 0;         // stops made since the set-up
    std::vector<TParam> stops;   // a copy of "params2"
    CWorldObject* dial = nullptr;
    CWorldObject* indicator = nullptr;  // the indicator of the stop being turned to
    CWorldObject* clickedObject = nullptr;
    float targetRotation = 0.0f;
    bool stepCorrect = true;
    TParam soundsParam;
    SoundChannelHandle turnSound;
    CBaseGui* loseDialogHeld = nullptr;

private:
    void Press(const TParam& button);
    void Arrive();
    void StopTurnSound();
    int AngleAt(long index) const;
};
