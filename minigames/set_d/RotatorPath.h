// Rotators that lay the path of travelling buttons (type 306): rotators ("Rotators": names, start
// states, pause step, easing, time factor, rotate sound) each carry in the "additional_params" of
// their current state the path points "pos" ("100x200|..."), the state a click sends them to
// ("NextState") and the turns of other rotators ("Combination", "2:11|3:1", 10 and 11 stepping
// through the wrap list of "Buttons" "value7"). A button ("Buttons": names, arrangements "s|s",
// travel speed, done state, start by themselves) whose arrangement the rotators show travels along
// every rotator's path, move after move, the k-th after k pauses, and then takes its done state;
// every button done solves. While a button travels no object answers the pointer and the cursor is
// hidden. The first skip lines the rotators up one per frame (a lined-up button starts by itself
// only with "value4"), the second solves. "Debug" draws a line per button. The state text keeps the integers it was given.
// Data keys of CRotatePath:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", group "Buttons":
//     "actions": list of object names, the buttons in order; required.
//     "actions2": list of texts "a|b|c"; required. Per button the state each rotator must be in (rotator j
//     the j-th number).
//     "value2": number, path length per time unit of a travel; default 0 (the length itself is the time).
//     "value3": whole number, the done state of every button; required. The game is won when every button is
//     done.
//     "value4": text; default empty (a ready button starts at its click). Any text: ready buttons start by
//     themselves.
//     "value7": text "a|b|c|d", the wrap list of the "Combination" steps 11 and 10; default empty (no
//     stepping: 11 and 10 read as states).
//   the behaviour file, list "params", group "Rotators":
//     "actions": list of object names, the rotators in order; required.
//     "actions2": list of whole numbers, each rotator's start state; default empty.
//     "value": whole number, ms: the k-th move of a travel waits k x this; default 0.
//     "value2": whole number, the easing of the moves; default 0.
//     "value3": number, the time factor: a move lasts time x factor x 100 ms; default 0.
//     "value4": sound name looped while a button travels; default none.
//   the behaviour file, list "params", group "Debug":
//     "value": text; default empty. Any text: the debug lines are drawn.
//   each rotator state, list "additional_params":
//     "pos": text "AxB|CxD", the rotator's path points in this state; default empty.
//     "NextState": whole number, the state a click on the rotator sends it to; default none (no change).
//     "Combination": text "k:v|k:v"; default empty. Steps for other rotators: rotator k (from 1) takes state
//     v, or with v 11 one state on and v 10 one back (wrapped by "value7").
//   Worked example: tests/minigames/harness/fixtures/RotatorPathFixture.h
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
