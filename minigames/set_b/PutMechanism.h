// The mechanism assembly game (type 512): click the machine's buttons, which move, turn and scale
// its parts or send crane hooks down to take and drop items, until every part stands as the win
// conditions ask. Objects may hang under others ("Parent"), so a carriage carries its hook and the
// hook its load. The state text holds the positions of the "SaveData" objects in name order (an
// item on a hook at its place on the stage, where a restore hangs it on the hook again).
// Data keys of CPutMechanism:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "Button":
//     "value": object name (in "puzzle_objects"); required: the button's object, pressed by a click.
//     "value2": action name; default none. The first action: "Action" or a tween of the target, one of
//     the names "Move_add", "Move_set", "Rotate_add", "Rotate_min_max", "Rotate_set", "Scale_add", "Scale_set".
//     "value4": action name; default none. The second action, run after the first.
//     "value3": object name (in "puzzle_objects"); required for every action but "Action": the target.
//     "vec_val1": x,y point; default 0,0. The step: "Move_add" moves by minus it, "Move_set" to it; x is the
//     angle in degrees ("Rotate_...") or the scale ("Scale_add" adds it, "Scale_set" sets it).
//     "vec_val2": x,y point; default 0,0. The limit: "Move_add" stops once the target has passed it; a
//     target of "Rotate_min_max" swings between x (upper) and y (lower), degrees.
//     "actions": list of object names of buttons or grabbers; default none. "Action" runs them all, or
//     refuses when only some of them can run.
//     "value5": number, ms; default 1000. The time of each action.
//     "value6": sound name; default none. An action starts.
//     "value7": sound name; default none. Kept playing while the button runs.
//   the behaviour file, "params", each group "Grabber" (a hook):
//     "value": object name (in "puzzle_objects"); required: the hook, hung under its carriage ("Parent").
//     "vec_val1": x,y point; default 0,0. The hook goes to its place minus this and back.
//     "actions2": list of object description names; default none. The items it may take (an item within
//     20 pixels in x of the hook).
//     "value5": number, ms; default 1000. The time of each leg.
//   the behaviour file, "params", each group "Parent":
//     "value": object name (in "puzzle_objects"); required: the parent.
//     "params": nested groups; default none. Each named "Child" or "ChildAfter" hangs under the parent the
//     object its "value" names.
//   the behaviour file, "params", group "Positions":
//     "actions": list of object names (in "puzzle_objects"); default none. Placed at the points of "points"
//     at every set-up.
//     "points": x,y points, one a name; default none.
//   the behaviour file, "params", group "WinConditions", nested groups ("params"), all must hold:
//     "name": the kind; required: "Positions" (each object of "actions" within "value" pixels of its point
//     of "points"), "Rotation" (its angle within the two degrees of its point), "RotationDelta" (within
//     the "value" degrees of either), "RotationCrop" (within y degrees of x), "Scale" (its scale within x
//     to y) or "ColorInPos" (below). No condition: never won.
//     "actions", "points", "value": lists and number of the kind; required by each kind.
//     "actions2": list of whole numbers ("ColorInPos"); required: the colour of each target of "points".
//     "points2": x,y points, one a piece ("ColorInPos"); default none. The companion's and the piece's
//     state off (x) and on (y) a target of its colour within "value" pixels.
//     "actions3": list of object description names ("ColorInPos"); default none. Each piece's companion.
//   the behaviour file, "params", group "Skip":
//     "actions": list of object description names of buttons; default none (a skip wins at once). Run one
//     after another, each action taking 100 ms.
//   the behaviour file, "params", group "SaveData":
//     "actions": list of object names; default none. The objects whose places the saved game keeps.
//   the behaviour file, "params", groups "Debug" and "WinDebug":
//     "actions": list of object names ("WinDebug"); default none. The developer overlays of the grabbers
//     and of the win conditions of these objects show when the group is there.
//   the colour pieces' states ("ColorInPos", found by the description names of "actions"):
//     "mech_color": whole number; default 0: a parameter of the piece's current state, its colour. A
//     state without any parameter is no piece.
//   Worked example: demo/generator/attic_crane.cpp; tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Tween.h"
#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CPutMechanism : public SetMiniGame {
public:
    // What a mechanism does when it runs: read from its "Button" or "Grabber" group.
    struct MechAction {
        std::string action;        // "value2"
        std::string action2;       // "value4"
        std::string target;        // "value3"
        std::string srActionSound;      // "value6": played when an action starts
        std::string srLoopActionSound;  // "value7": kept playing while a button runs
        std::vector<std::string> actions;  // linked mechanisms of "Action"
        engVector step;   // "vec_val1": move, point, angle in degrees (x) or scale (x)
        engVector limit;  // "vec_val2": the limit of "Move_add"; upper (x), lower (y) degrees of "Rotate_min_max"
    };

    // One part of the machine that runs: a button or a crane hook.
    class CMechanism {
    public:
        CMechanism(CPutMechanism& game, CWorldObject* object);
        virtual ~CMechanism();
        CMechanism(const CMechanism&) = delete;
        CMechanism& operator=(const CMechanism&) = delete;

        virtual void Run() {}
        virtual void Refuse() {}
        virtual bool IsIdle() { return true; }
        virtual bool CanRun() { return true; }
        virtual void Update(float dt) = 0;

        // Runs one action of the action language on the target (or, for "Action", on the linked
        // mechanisms).
        void RunAction(const std::string& name);
        // Stops the tweens this mechanism started on objects the game still has (when the objects
        // can be reached at all): called before the mechanism is dropped, so no tween outlives it
        // half-way; the end listeners of any left do nothing from then on.
        void StopTweens(bool objectsAlive);
        // The tween length of an action: the duration, 100 ms while skipping.
        int ActionMs() const;

        CWorldObject* object = nullptr;  // not owned
        CMechanism* trigger = nullptr;   // the mechanism whose "Action" last started this one
        int buttonState = 0;             // 0 idle, 1 under the pointer, 2 running
        bool busy = false;
        float duration = 1000.0f;  // milliseconds
        CPutMechanism& game;
        MechAction action;
        // Run-time: tweens of this mechanism still running, and the mechanisms its "Action" started
        // (the trigger is free once none of them is busy).
        int tweensRunning = 0;
        std::vector<CMechanism*> started;
        bool inRun = false;  // within its own Run: a chain of actions does not run it again

    protected:
        // Starts the queue on the object; the end listener runs `onEnd` while this mechanism lives.
        void StartQueue(CWorldObject* target, intrusive_ptr<TweenQueue> queue, void (*onEnd)(CMechanism&));
        // Frees this trigger once every mechanism its "Action" started is idle again.
        void FreeWhenStartedIdle();

    private:
        std::shared_ptr<CMechanism*> alive;
        std::vector<std::pair<CWorldObject*, intrusive_ptr<Tween>>> tweens;
    };

    // A clickable button running up to two actions.
    class CMechButton : public CMechanism {
    public:
        using CMechanism::CMechanism;
        void Run() override;
        bool IsIdle() override { return !busy; }
        bool CanRun() override;
        void Update(float dt) override;
    };

    // A crane hook: goes out by its step and back, taking the first listed item below it or dropping
    // the one it carries.
    class CGrabber : public CMechanism {
    public:
        static constexpr float kReach = 20.0f;
        static constexpr int kRefuseMs = 1000;
        using CMechanism::CMechanism;
        void Run() override;
        void Refuse() override;
        bool IsIdle() override { return !busy; }
        bool CanRun() override;
        void Update(float dt) override;

        // The hook's reference x (its parent's centre x plus its own x); none without a parent.
        std::optional<float> ReferenceX() const;
        // The first listed item whose x is within kReach of `x`; null when none.
        CWorldObject* ItemNear(float x) const;

        std::vector<std::string> items;  // description names of the items it may take
        bool arrived = false;
        bool handEmpty = true;
        engVector farEnd;  // where the last run's way out ends
    };

    static constexpr int kSkipMoveMs = 100;

    ~CPutMechanism() override;

    void InitGame() override;
    // A reset has already set the game up again and restored its state.
    void InitGameAgain() override {}
    bool RestoreState(const std::string& text) override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;
    // The skip button is left as it stands.
    void UpdateSkipButton() override {}
    std::optional<std::string> SaveState() override;
    // The saved scene gives every part that hangs under another its place on the stage, so that a
    // restored machine is laid out as it was left before its parts are hung again.
    bool SetDescriptionFields(GameStateRecord& record) override;

    CMechanism* FindMechanismByObject(const CWorldObject* object) const;
    CMechanism* FindMechanismByName(const std::string& name);
    bool HasBusyMechanism() const;
    void UpdateSavedPositions();
    void SetWinDebugFlag(const std::string& name, bool flag);
    bool CheckWinConditions();
    // One "ColorInPos" group: every target place holds a piece of its colour; the pieces' states
    // show whether they stand on a target.
    bool CheckColoursInPlace(const TParam& group);
    // The game's object of that description name; null when none.
    CWorldObject* FindByDescription(const std::string& name);
    // Puts the object under the game's stage where it shows now.
    void HangUnderStage(CWorldObject* object);
    // The object's place in the stage's space: its position plus those of the parents it hangs
    // under (as "Parent" hangs them: by position alone); its own position when it hangs elsewhere.
    engVector StagePosition(BaseObject* object);
    // True when the object hangs on a grabber's hook (taken up, not yet put down).
    bool IsOnHook(const CWorldObject* object) const;

    // ---- read from the data ----
    TParam winConditions;
    std::vector<std::string> saveNames;  // "SaveData" "actions"
    float skipSpeed = 1.0f;
    bool debugOverlay = false;
    bool winDebugOverlay = false;

    // ---- run-time state ----
    std::deque<std::string> skipScript;
    bool skipping = false;
    std::vector<std::unique_ptr<CMechanism>> mechanisms;
    std::map<std::string, bool> winDebug;
    std::map<std::string, engVector> savedPositions;
    CMechanism* current = nullptr;
    // The pointer of this frame, which the buttons read.
    PointerFrame pointer;

private:
    void DropMechanisms(bool objectsAlive);
    void BuildButton(const TParam& group);
    void BuildGrabber(const TParam& group);
    void HangChildren(const TParam& group);
    void ApplyPositions(const TParam& group);
    void NoteDroppedGroup(const TParam& group) const;
    // After a restore, an item the state puts where a hook holds its load hangs on that hook again.
    void HangRestoredLoads();
    // The scene text with the stage places of the parts that hang under others.
    void PlaceHungPartsInSceneText(std::string& text);
};
