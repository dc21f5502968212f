// The hint button's small animated ability: up to six scripted movies named by the button's
// parameters (an intro, an idle loop with a highlight under the mouse, a scan loop while the hint
// searches, an end and a disabled picture), run by a seven-state machine. The control "OculusAbility"
// of the right menu switches the ability: while it is hidden the machine stays disabled.
#pragma once
#include "engine/util/engVector.h"

class CBaseGui;
class IMoviePlayer;

class HintAbilityState {
public:
    enum State { kOff = 0, kStartRequested = 1, kIntro = 2, kIdle = 3, kScanning = 4, kEnding = 5, kDisabled = 6 };

    HintAbilityState() = default;
    ~HintAbilityState();
    HintAbilityState(const HintAbilityState&) = delete;
    HintAbilityState& operator=(const HintAbilityState&) = delete;

    // Takes the hint button and makes the movies its parameters name (once, at set-up).
    void Setup(CBaseGui* button);
    void Update(float dt);
    void Start();
    void Scan();
    void End();
    void Render(const engVector& offset);
    // Gives the movies back to the movie service (the control centre goes).
    void Release();

    // Forces the disabled state (the per-frame update while "OculusAbility" is hidden).
    void ForceDisabled() { state = kDisabled; }

    int state = kOff;
    IMoviePlayer* startMovie = nullptr;    // "hint_start_anim"
    IMoviePlayer* idleMovie = nullptr;     // "hint_start_idle"
    IMoviePlayer* selectMovie = nullptr;   // "hint_start_select"
    IMoviePlayer* scanMovie = nullptr;     // "hint_start_scan"
    IMoviePlayer* endMovie = nullptr;      // "hint_start_end"
    IMoviePlayer* disabledMovie = nullptr; // "hint_disabled"
    CBaseGui* button = nullptr;            // not owned
    bool resume = false;  // set while switched off: the next start enters the idle loop directly
    float rate = 0.5f;    // kept for the per-frame update
    // Set while "OculusAbility" is hidden: the ability is switched off for the button.
    bool abilityOff = false;

private:
    static void ResetMovie(IMoviePlayer* movie);
    static void Advance(IMoviePlayer* movie, float dt);
    // Restarted when it has played to its end, then advanced.
    static void Loop(IMoviePlayer* movie, float dt);
    static void Draw(IMoviePlayer* movie, const engVector& offset);
};

// "OculusAbility" of the right menu; null when the menu or the control is missing.
CBaseGui* FindOculusAbility();
