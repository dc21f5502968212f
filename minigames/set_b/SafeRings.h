// The safe of combination rings (type 357). Each "SafeLock" entry is a ring the player drags round
// and lets go: at its next step angle (within its tolerance) the step counts, the step's indicator
// takes its reached state and the next step is due; when every ring has passed all its steps the
// safe opens. In the normal mode turning past the next step, or back past the last accepted angle,
// fails; in the easy mode ("AdditionalParams" "value2" "easy") letting go away from both the next
// step and the angle the drag began at fails. A failure shows the dialog whose positive close
// resets the game, or resets it at once. The indicators' states and the rings' steps are the
// game's state text (an integer list, ring by ring).
// Data keys of CCircleLockpick_2:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "SafeLock":
//     "value": object name (in "puzzle_objects"); required: the ring (a group naming no object is skipped).
//     "points": x,y points; required: the ring's steps in order, each step's angle its y in degrees (x is
//     not used). A ring with no step left is finished.
//     "value3": number, degrees; default 0. How near the step angle a let-go counts.
//     "actions": list of object description names; default none. Step k's indicator object.
//     "actions2": list of whole numbers; default none. Step k's indicator's start state.
//     "actions3": list of whole numbers; default none. Step k's indicator's reached state. An indicator
//     exists only for a step all three lists reach.
//     "value2": hexadecimal ARGB colour; default 0. The ring's colour in the developer panel.
//   the behaviour file, "params", group "AdditionalParams":
//     "value": dialog name of the game screen's layout; default none (a failure resets at once). The
//     failure dialog; its positive close resets the game.
//     "value2": text; default normal mode. "easy" (exactly): a let-go fails only away from both the next
//     step and the angle the drag began at.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A ring grabbed.
//     "value2": sound name; default none. A ring turning by more than "value3" degrees in one frame.
//     "value3": number, degrees a frame; default 0.
//     "value4": sound name; default none. A failure that opens the dialog.
//   the behaviour file, "params", group "Debug":
//     "value": text; default empty (no panel). Not empty: the developer panel of the rings shows.
//     "value2": font name (of the fonts list); default none. The panel's font.
//     "vec_val1": x,y point; default 0,0. The panel's place.
//     "vec_val2": x,y point; default 0,0. Its x is the panel's column count.
//   Worked example: tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class BitmapFont;

struct StepIndicator {
    std::string name;  // the indicator object's description name
    int startState = 0;
    int reachedState = 0;
};

struct SafeLockRing {
    CWorldObject* object = nullptr;
    uint32_t colour = 0;            // the debug panel's colour
    std::map<int, float> steps;     // step number -> angle (radians)
    std::vector<StepIndicator> indicators;
    float tolerance = 0.0f;         // radians
    int step = 0;                   // the step due
    bool skipTowardStep = false;    // the skip run's tween turns the ring to its due step
    float placedRotation = 0.0f;    // the turn the scene gave the ring before set-up turned it to 0

    bool Finished() const { return steps.find(step) == steps.end(); }
    // The due step's angle; 0 when the ring is finished.
    float StepAngle() const;
};

class CCircleLockpick_2 : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kTurning = 1, kSolved = 10;
    // The state text's marks: a ring's step number follows 999; 777 ends the list.
    static constexpr int kStepMark = 999, kEndMark = 777, kFinishedRing = -1;
    static constexpr int kSkipTurnMs = 500;
    static constexpr int kSkipEasing = 20;  // ease_inOutSin

    ~CCircleLockpick_2() override;

    void InitGame() override;
    bool RestoreState(const std::string& text) override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    std::optional<std::string> SaveState() override;
    void OnSkip() override;

    // Whether the ring's due step is reached at the angle (within its tolerance, across 0).
    static bool StepReached(const SafeLockRing& ring, float angle);
    // The normal mode's test of the grabbed ring's turn, with the last allowed angle a and the
    // reference angle b.
    bool TurnAllowed(const SafeLockRing& ring) const;
    bool AllFinished() const;
    // Sets a restored ring's step; past the first, the ring takes the turn its saved scene gave it.
    void RestoreStep(SafeLockRing& ring, int step);

    std::vector<std::unique_ptr<SafeLockRing>> rings;
    TParam soundParams;
    CBaseGui* failureDialog = nullptr;
    bool easy = false;
    bool debug = false;
    engVector debugOrigin;
    float debugColumns = 0.0f;
    std::string debugFontName;
    BitmapFont* debugFont = nullptr;

    engVector lastPointer;
    float lastAllowed = 0.0f;  // a
    float reference = 0.0f;    // b: the rotation where the drag began or the last step was taken
    float reachedAngle = 0.0f;
    bool failed = false;
    bool skipRun = false;
    bool setUp = false;  // InitGame has read the rings
    SafeLockRing* grabbed = nullptr;
    SoundChannelHandle turningSound;  // the turning sound, stopped when the ring is let go

private:
    void ReadRing(const TParam& group);
    void ReadDebug(const TParam& group);
    void ReadAdditional(const TParam& group);
    CWorldObject* IndicatorObject(const StepIndicator& indicator);
    // Plays the sound of the data (nothing for an empty name) under the label.
    void PlaySound(const std::string& name, bool unlessPlaying, const char* label);
    void StopTurningSound();
    void SkipRunStep();
    void TurnStep(const PointerFrame& pointer);
    // The grabbed ring let go; false when the step ended there (a failure or the last step).
    bool ReleaseStep();
    void Failure();
    void RenderRingPanel(const SafeLockRing& ring, const engVector& at);
};
