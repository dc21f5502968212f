// Rotators that lay the path of travelling buttons (type 306): rotators ("Rotators": names, start
// states, pause step, easing, time factor, rotate sound) each carry in the "additional_params" of
// their current state the path points "pos" ("100x200|..."), the state a click sends them to
// ("NextState") and the turns of other rotators ("Combination", "2:11|3:1", 10 and 11 stepping
// through the wrap list of "Buttons" "value7"). A button ("Buttons": names, arrangements "s|s",
// travel speed, done state, start by themselves) whose arrangement the rotators show travels along
// every rotator's path, move after move, the k-th after k pauses, and then takes its done state;
// every button done solves. While a button travels no object answers the pointer and the cursor is
// hidden. The first skip lines the rotators up one per frame, the second solves. "Debug" draws a
// line per button. The state text keeps the integers it was given.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "core/MediaServices.h"
#include "core/Tween.h"
#include "minigames/shared/SetMiniGame.h"

class CRotatePath : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kTravelling = 5, kSolved = 10;

    ~CRotatePath() override;
    void ResolveObjects() override;
    void InitGame() override {}
    void InitGameAgain() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    void UpdateSkipButton() override;
    void OnDifficultyChanged() override;
    void RenderInterface() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    bool AreAllButtonsDone();
    bool IsButtonReady(CWorldObject* button);
    bool StartButtonTravel(CWorldObject* button);
    void ClickRotator(CWorldObject* rotator);
    // One rotator of the first pending button's arrangement set right; false when none changed.
    bool AlignNextRotator();
    // Starts the first ready button; false when none is.
    bool AutoStartButtons();
    // The debug line of a button.
    std::string DebugLine(CWorldObject* button);

    TParam buttonsParam, rotatorsParam, debugParam;
    std::vector<int> kept;  // the integers of the state text, kept as given
    CWorldObject* travelObject = nullptr;
    CWorldObject* runningButton = nullptr;
    bool tweenRunning = false;
    bool skipMode = false;
    std::string rotateSoundName;
    SoundChannelHandle rotateSound;

private:
    int DoneState() const;
    // The button's arrangement; false for a button not listed or without one.
    bool RequiredOf(CWorldObject* button, std::vector<int>& required) const;
    // The rotator of that index among the game's world objects (the clicks, the readiness, the
    // travel and the debug lines), and among its puzzle objects (the start states and the skip).
    CWorldObject* Rotator(long index);
    CWorldObject* PuzzleRotator(long index) const;
    // The button of that name among the game's world objects (the completion and the automatic
    // starts).
    CWorldObject* Button(const std::string& name);
    // Starts the button's travel, the rotate sound and phase 5; a button that is a rotator too is
    // turned by the click first.
    void StartButton(CWorldObject* button, bool alsoRotator);
    intrusive_ptr<TweenQueue> BuildTravel(CWorldObject* button);
    void StopRotateSound(bool release);
};
