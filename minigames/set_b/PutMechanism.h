// The mechanism assembly game (type 512): click the machine's buttons, which move, turn and scale
// its parts or send crane hooks down to take and drop items, until every part stands as the win
// conditions ask. Objects may hang under others ("Parent"), so a carriage carries its hook and the
// hook its load. The state text holds the positions of the "SaveData" objects in name order (an
// item on a hook at its place on the stage, where a restore hangs it on the hook again).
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
