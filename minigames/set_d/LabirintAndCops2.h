// The labyrinth chase (type 506): a hero walks only along the paths the data declares ("navi_path",
// "full_navi_path" between "navi_points") to the target the player clicks (objects of the
// "target_point_type"), with step sprites previewing the way while the pointer rests on a target.
// On arrival the target's action runs: "hide" (invisible, the safe point), "iterate" (an object on
// to its next state), "get_item" and "use_item" (the carried item, "get_item" of the location's
// record of the game). Pursuers ("mao_path") patrol back and forth; one whose sprite touches the
// hero catches it: seven blinks, "WrongDialog", and the game starts again, in the hard variant
// ("hard_game" not -1) from the last hiding place with the objects' states, places and the item.
// Reaching the hero's goal point wins. The state text (hard variant only) is the safe point.
// Data keys of CLabirintAndCops_2:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", group "hero_obj_name":
//     "value": object name of the hero; required (nothing moves or wins without it).
//     "value2": number, the hero's speed (1 = 333 units a second; along a curve, its share a second); default
//     0.
//     "value4": text, the goal point's name; required. Reaching it wins the game.
//     "vec_val1": x,y pair, the hero's start: the navigation point nearest to it is the start; default 0,0.
//     "actions": list of whole numbers; default empty. The hero's state facing each direction (entry i for
//     direction i).
//   the behaviour file, list "params", group "target_point_type":
//     "value": text, the world-object type of the targets the player clicks; required.
//   the behaviour file, list "params", group "navi_points", its nested "params", one group per point:
//     "value": text, the point's name; required.
//     "vec_val1": x,y pair, its place; default 0,0.
//   the behaviour file, list "params", group "target_points_info", nested "params", a group per target:
//     "value": object name of the target; required.
//     "value2": text, the navigation point where the hero stands at it; required.
//     "value3": text; default empty. Its action: "hide" (a hiding place,
//     safe), "iterate", "get_item", "use_item", or any other word (a plain destination).
//     "value4": text; default empty. "hide": the state it takes when the hero leaves; "iterate": the object
//     moved to its next state; "get_item", "use_item": the item object.
//     "value5": text; default empty. "hide": the state it takes when the hero hides in it.
//     "params": nested group "on_lose_iteration_list"; default none. "actions" texts "object:state" applied
//     when the hero is caught there.
//   the behaviour file, list "params", every group "navi_path":
//     "value", "value2": texts, the names of its two end points; required.
//     "points": list of x,y pairs, the points between them; required.
//   the behaviour file, list "params", every group "full_navi_path":
//     "value", "value2": texts, its first and last point names; required.
//     "actions": list of texts, the point names between them in order; default empty.
//   the behaviour file, list "params", every group "mao_path" (a pursuer patrolling to and fro):
//     "value": object name of the pursuer; required. Only an object in state 0 patrols.
//     "value2": number, its speed; default 0.
//     "value3": whole number, seconds before it starts; default 0.
//     "value4": whole number, seconds it waits at each end; default 0.
//     "actions": list of whole numbers, its facing states as the hero's; default empty.
//     "points": list of x,y pairs, its patrol; default empty. Touching the hero catches it; the
//     dialog "WrongDialog" of the game screen then shows.
//   the behaviour file, list "params", group "config_path_steps":
//     "value": object name carrying the path preview's step pictures; default none.
//     "value2": picture name of a step; default none.
//     "value3": number, units between steps; default 10 (below 1 reads as 10).
//   the behaviour file, list "params", group "config_save":
//     "actions": list of object names whose state is kept when the hero hides; default empty.
//   the behaviour file, list "params", every group "objects_with_dynamic_layer":
//     "actions": list of object names whose drawing layer follows their y; default empty.
//   the behaviour file, list "params", every group "objects_stop_dynamic_layer":
//     "actions": list of texts "object:1,2", the states in which that object's layer stops following; default
//     empty.
//   the behaviour file, list "params", group "sounds" (the last one counts):
//     "value", "value2", "value3": sound names of a move, a catch and the hero's hiding; default none.
//   the behaviour file, list "params", group "AddParam":
//     "value": text; default empty. "true": the developer mode.
//     "value2": text; default empty. Any text: every mover follows its path as one curve.
//     "value3": text; default empty. Any text: movers face only left or right.
//   Worked example: demo/generator/library_chase.cpp; tests/minigames/harness/fixtures/CopsChaseFixture.h
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/RefCounter.h"
#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"
#include "xml/Binding.h"

class CAnimObject;
class CBaseGui;
class IMoviePlayer;
class CWorldObject;
struct GameStateRecord;

class CLabirintAndCops_2 : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kMoving = 5, kDialog = 8, kCaught = 9, kWon = 10;
    static constexpr float kMoverSpeed = 60.0f;
    static constexpr float kBlinkSeconds = 0.07f;
    static constexpr int kLastBlink = 6;
    static constexpr float kDefaultStepSpacing = 10.0f;
    // Step sprites of one preview at most: a path far longer than any scene shows no more.
    static constexpr size_t kMostStepSprites = 4096;
    static constexpr float kUnsavedCoordinate = 9999.0f;
    static constexpr float kRadiansToDegrees = 57.295776f;

    // One clickable target, by the target object's name.
    struct TTargetInfo {
        std::string point;
        std::string action;
        std::string argument;
        std::string secondArgument;
        std::vector<std::pair<std::string, int>> onLose;
    };
    // A declared path between two navigation points; known ends stand twice at each end.
    struct TNaviPath {
        std::vector<engVector> forward;
        std::vector<engVector> backward;
        std::string from, to;
    };
    // A path through several navigation points, joined from the declared paths.
    struct TFullNaviPath {
        std::string from, to;
        std::vector<std::string> names;
        std::vector<engVector> points;
    };
    struct TSaveObjectParams {
        std::string name;
        int state = -1;
        engVector pos{kUnsavedCoordinate, kUnsavedCoordinate};
    };
    // The safe point, and the state text.
    struct TSaveData {
        std::string last_safe_point;
        std::string current_item;
        std::vector<TSaveObjectParams> obj_params;
    };

    // A world object walked along a point list, point by point or along one curve, turned to face
    // the way it goes.
    class TMoveWorldObject {
    public:
        explicit TMoveWorldObject(CWorldObject* moved) : object(moved) {}
        virtual ~TMoveWorldObject() = default;
        virtual void Update(float dt);
        void StartMove(const std::vector<engVector>& points);
        // The facing index of a heading in degrees (0 down, 1 up, 2 left, 3 right).
        static int FacingIndexOf(float degrees, bool sidewaysOnly);
        // Every layer of the movie (none: nothing) turned to the angle.
        static void TurnMovie(IMoviePlayer* movie, float angle);

        CWorldObject* object = nullptr;
        float speed = kMoverSpeed;
        float curveParameter = 0.0f;
        CLabirintAndCops_2* game = nullptr;
        std::map<int, int> facing;
        std::string currentPoint;
        bool moving = false;
        std::vector<engVector> path;
        int pointIndex = 0;
    };
    class THeroMoveWorldObject : public TMoveWorldObject {
    public:
        using TMoveWorldObject::TMoveWorldObject;
        void Update(float dt) override;

        engVector startPosition;
        std::string goalPoint;
        float blinkTimer = 0.0f;
        int blinkCount = 0;
    };
    class TMaoMoveWorldObject : public TMoveWorldObject {
    public:
        using TMoveWorldObject::TMoveWorldObject;
        void Update(float dt) override;

        std::vector<engVector> patrol;
        bool forward = true;
        float pause = 0.0f;
        float waitTimer = 0.0f;
    };

    CLabirintAndCops_2();
    ~CLabirintAndCops_2() override;

    void InitGame() override;
    void InitGameAgain() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // ---- navigation data ----
    void ReadNaviPoints();
    void ReadTargets();
    void AddNaviPath(const TParam& group);
    void AddFullNaviPath(const TParam& group);
    void JoinFullNaviPaths();
    // The declared points from a to b (backward for a path declared from b to a); null when none.
    const std::vector<engVector>* GetNaviPathPoints(const std::string& a, const std::string& b) const;
    std::vector<engVector> GetPathBetween(const std::string& from, const std::string& to) const;
    static void NormalizePathEnds(std::vector<engVector>& points);
    bool FindNearestNaviPoint(const engVector& at, std::string& name, engVector& point) const;
    void PlaceHeroAtStart();

    // ---- play ----
    static bool IsHeroCaughtBy(CWorldObject* hero, CWorldObject* pursuer);
    void ClearGame();
    void ClearPathPreview();
    void UpdateDynamicLayers();
    void HideHeroAt(const std::string& name);
    bool TakeItem(const std::string& item);
    bool UseItem(const std::string& item);
    TSaveObjectParams& FindOrAddObjParams(const std::string& name);
    void ApplySafeData();
    void RestartFromSafePoint();
    // Developer mode: "AddParam" "value" is "true".
    bool DeveloperMode() const { return developer.value == "true"; }
    // The carried item ("" with empty hands); none without the location's record of the game.
    GameStateRecord* ItemRecord();
    int HardGame() const;
    // The object of that name among this game's objects; none for an empty name.
    CWorldObject* ObjectNamed(const std::string& name);

    bool hidePending = false;
    std::string targetType;
    CWorldObject* hovered = nullptr;
    THeroMoveWorldObject* hero = nullptr;
    TParam pathSteps;
    TParam saveGroup;
    TParam developer;
    std::map<std::string, engVector> naviPoints;
    std::map<std::string, TTargetInfo> targets;
    std::vector<TNaviPath> naviPaths;
    std::vector<TFullNaviPath> fullPaths;
    std::string currentTargetName;
    TTargetInfo* currentTarget = nullptr;
    TSaveData safe;
    bool previewBuilt = false;
    std::vector<intrusive_ptr<CAnimObject>> stepSprites;
    std::vector<TMoveWorldObject*> movers;  // owned
    std::vector<CWorldObject*> pursuers;
    std::vector<CWorldObject*> layered;
    std::map<std::string, std::vector<int>> layerStops;
    CBaseGui* wrongDialog = nullptr;
    bool initialisedOnce = false;
    std::string m_srSoundMove, m_srSoundCatch, m_srSoundHide;
    // The safe data a restart after a catch puts back once the reset has built the game anew.
    std::optional<TSaveData> pendingRestart;
    bool stepSpriteMissingNoted = false;
    engVector cursor;  // the pointer of the last frame

private:
    void StepWaiting(const PointerFrame& pointer);
    void StepMoving();
    void StepCaught(float dt);
    void BuildPreview(const std::vector<engVector>& path);
    void UpdateMovers(float dt);
    void TestCatch();
    void ReadPursuer(const TParam& group);
    void ReadLayerGroups(const TParam& group);
    void ReadHero();
    void DeleteMovers();
};

CORVANE_XML_RECORD(CLabirintAndCops_2::TSaveObjectParams, "object");
CORVANE_XML_RECORD(CLabirintAndCops_2::TSaveData, nullptr);
