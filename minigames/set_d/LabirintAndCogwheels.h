// The cogwheel labyrinth (type 312): the main object is dragged with the left button over the
// opaque pixels of the labyrinth object's sprite at a fixed speed, sliding along the walls; obstacles
// (tested against their turned pictures) push it back; straight rails along the path turn their
// cogwheels with the distance the object runs along them, and the wheels snap to a multiple of
// pi / 8 when it leaves the rail; a target under the object goes one state on in each frame that
// steps. Once every target stands in state 2 or more the game waits 3 s and is solved. No state
// text of its own: a restored game starts over.
// "main_obj_name": the main object, its speed in units a second, the labyrinth object, the name of
// the obstacles. "win_obj_name": the name of the targets, the rail sound, the move sound.
// "params3": one rail each: "value" "horizontal" (else vertical), "value2" the half-length (30 when
// empty or 0), "vec_val1" the centre, "actions" the wheels as "name:factor" (factor 1 without one).
// Data keys of CLabirintAndCogwheels:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", group "main_obj_name":
//     "value": object name of the main object, dragged with the button held; required.
//     "value2": number, its speed, units a second; default 0 (it never moves).
//     "value3": object name of the labyrinth, whose opaque pixels are the path; required.
//     "value4": object name shared by the obstacles that push it back; default none.
//   the behaviour file, list "params", group "win_obj_name":
//     "value": object name shared by the targets; required. Each moved one state on every frame the main
//     object lies on it. When all are at state 2 or more, the game ends 3 s later.
//     "value2": sound name played while the object is on a rail; default none.
//     "value3": sound name played when it has moved; default none.
//   the behaviour file, list "params3", one group per rail:
//     "value": text; default empty (a vertical rail). "horizontal": a horizontal one.
//     "value2": number, half the rail's length; default 30.
//     "vec_val1": x,y pair, its centre; default 0,0.
//     "actions": list of texts "wheel:factor"; default empty. Each names a cogwheel that turns while the
//     object travels the rail, factor x pi / 8 per half-length travelled (factor 1 when not given); leaving
//     the rail snaps it to a multiple of pi / 8.
//   Worked example: tests/minigames/harness/fixtures/CogwheelsFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class Sprite;

struct TRailWheel {
    std::string name;
    float factor = 1.0f;
};

struct TRail {
    float centreX = 0.0f, centreY = 0.0f;
    bool horizontal = false;
    float halfLength = 30.0f;
    std::vector<TRailWheel> wheels;
};

class CLabirintAndCogwheels : public SetMiniGame {
public:
    static constexpr int kIdle = 0, kDragging = 5, kWinDelay = 9, kSolved = 10;
    static constexpr float kDeadZone = 10.0f;
    static constexpr float kRailWidth = 6.0f;
    static constexpr float kDefaultHalfLength = 30.0f;
    static constexpr float kEighthTurn = 0.39269909262657166f;
    static constexpr float kWinDelaySeconds = 3.0f;
    static constexpr int kSlideSteps = 8;

    ~CLabirintAndCogwheels() override;

    void InitGame() override;
    void InitGameAgain() override {}
    void UpdateGame(float dt) override;
    void OnSkip() override;
    // The reset dropped the game's objects: nothing points at them until the set-up runs again.
    void OnReset() override;
    // No state text: the saved game keeps text 4 as it was and a restore starts over.
    std::optional<std::string> SaveState() override { return std::nullopt; }
    bool LoadState(const std::string&) override { return false; }

    // The first rail, in list order, that holds the point (6 units across it); null for none.
    TRail* FindRailAt(float x, float y);
    // The point seen in the unturned frame of an object turned by the angle about the centre.
    static engVector UnrotatePoint(const engVector& centre, const engVector& point, float angle);
    // Every target stands in state 2 or more (true without targets).
    bool AllTargetsReached() const;
    // Whether the point (texture pixels of the sprite) falls on an opaque pixel; false without sprite.
    static bool IsOnSprite(Sprite* sprite, const engVector& point);
    // The object's drawn sprite at the point less (its position less the sprite's hot spot), the
    // point first taken into the object's unturned frame when `turned`; false without a state or
    // sprite.
    static bool IsOverPicture(CWorldObject* object, const engVector& point, bool turned, const engVector& shift = {});
    // The rail becomes the current rail, the reference set on its centre when the object stands
    // within `nearCentre` of it along the rail, else on the rail's end on the object's side.
    void EnterRail(TRail* rail, const engVector& at, float nearCentre);
    // Turns the current rail's wheels by the run along its axis since the reference.
    void TurnRailWheels(const engVector& at);
    // Each wheel of the current rail to the nearest multiple of pi / 8 (ties up); the rail is left.
    void SnapRailWheels();
    static float SnapToEighth(float angle);
    // The move sound once the object moved, when it is not playing already.
    void PlayMoveSound();
    void StopRailSound();

    // Read from the data at each set-up.
    TParam checkParam;  // "win_obj_name"
    TParam mainGroup;   // "main_obj_name"
    std::string mainName;
    std::vector<TRail> rails;
    CWorldObject* labyrinth = nullptr;
    std::vector<CWorldObject*> obstacles;
    std::vector<CWorldObject*> targets;
    // Play.
    float winDelay = 0.0f;  // seconds in phase 9
    CWorldObject* dragged = nullptr;
    TRail* currentRail = nullptr;  // the rail the object was last found on
    float referenceX = 0.0f, referenceY = 0.0f;  // where along the current rail the last turn was taken
    SoundChannelHandle railChannel;

protected:
    // The rails of "params3".
    void ReadRails();
    // The obstacles and targets by their shared names, the labyrinth by its own.
    void CollectObstacles(const std::string& name);
    void CollectTargets();
    // Phase 10: the solved flag, the conditions at their end, the final object on once.
    void StepSolved();
    void PlayRailSound();

private:
    void StepDrag(float dt, const PointerFrame& pointer);
    // Where a step from `from` toward `candidate` ends on the labyrinth's picture.
    engVector MoveOnLabyrinth(const engVector& from, const engVector& candidate, const engVector& n) const;
};
