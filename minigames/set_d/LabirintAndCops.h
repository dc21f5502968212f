// The first labyrinth chase (type 308): the hero stands on navigation-point objects (of the
// "navi_point_type") and walks one declared path ("navi_path", a spline through its points) at a
// time to the joined point the player clicks; the path's highlight object shows while the pointer
// rests on a joined point. Pursuers patrol their spline routes and rotating "ray" objects sweep
// beams; either catches the hero while it walks or stands exactly on its start: seven blinks, back
// to "start", and "WrongDialog" (its close resets the game) or play goes on. Reaching the goal point
// wins, and the arrival object moves onto the hero. No state text.
// Data keys of CLabirintAndCops:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", group "hero_obj_name":
//     "value": object name of the hero; required (nothing moves or wins without it).
//     "value2": whole number, the hero's speed along a path, units a second; default 0.
//     "value3": object name of the arrival object, put on the hero when it reaches the goal; default none.
//     "value4": text, the goal point's name; required. Reaching it wins the game.
//     "value5": whole number, units, the hero's catch radius against the rays' beams; default 0.
//     "vec_val1": x,y pair, the hero's start; default 0,0. The one place it can be caught standing, and where
//     it returns after a catch; then the dialog "WrongDialog" of the game screen shows, whose close resets
//     the game.
//   the behaviour file, list "params", group "navi_point_type":
//     "value": text, the world-object type of the navigation points (clicked to walk there); required.
//   the behaviour file, list "params", every group "navi_path" (the hero's first point is named "start"):
//     "value", "value2": texts, the names of the path's two end points; required.
//     "value3": object name of its highlight, shown while the pointer rests on a reachable end; default none.
//     "points": list of x,y pairs, the path's points (at least four, a smooth curve through them); required.
//   the behaviour file, list "params", every group "mao_path" (a pursuer patrolling to and fro):
//     "value": object name of the pursuer; required.
//     "value2": whole number, its speed; default 0.
//     "value3": whole number, seconds before it starts; default 0.
//     "value4": whole number, seconds it waits at each end; default 0.
//     "points": list of x,y pairs, its patrol; default empty. Touching the hero while it walks (or stands on
//     its start) catches it.
//   the behaviour file, list "params", every group "ray" (a turning beam that catches the hero):
//     "value": object name of the ray; required.
//     "value2": number, radians a second it turns; default 0.
//     "value3": number, degrees, its start angle; default 0.
//     "points": list of x,y pairs, its beam's end points in its picture's pixels; default empty.
//   the behaviour file, list "params", group "sounds":
//     "value", "value2", "value3": sound names of a move, a catch and the hero's hiding; default none.
//   Worked example: tests/minigames/harness/fixtures/FirstCopsChaseFixture.h
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Spline.h"
#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class CWorldObject;

class CLabirintAndCops : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kMoving = 5, kDialog = 8, kCaught = 9, kWon = 10;
    static constexpr float kMoverSpeed = 60.0f;
    static constexpr float kHeroCatchRadius = 50.0f;
    static constexpr float kBlinkSeconds = 0.07f;
    static constexpr int kLastBlink = 6;
    // A spline needs this many points to be walked.
    static constexpr size_t kFewestSplinePoints = 4;

    struct TNaviPath {
        std::vector<engVector> forward, backward;
        std::string from, to;
        CWorldObject* highlight = nullptr;
    };
    struct TRay {
        CWorldObject* object = nullptr;
        float speed = 0.0f;  // radians a second
        std::vector<engVector> beam;  // in the sprite's coordinates
    };
    // A world object walked along a spline through a point list.
    class TMoveWorldObject {
    public:
        explicit TMoveWorldObject(CWorldObject* moved) : object(moved) {}
        virtual ~TMoveWorldObject() = default;
        virtual void Update(float dt);
        // False, with one log line per mover, for a list of fewer than four points: such a spline
        // has no end to reach.
        bool StartMove(const std::vector<engVector>* points);

        CWorldObject* object = nullptr;
        float speed = kMoverSpeed;
        std::string currentPoint;
        bool moving = false;
        std::unique_ptr<CRSpline> spline;
        std::unique_ptr<CRSplineMoveable> splineMover;
        bool shortPathNoted = false;
    };
    class THeroMoveWorldObject : public TMoveWorldObject {
    public:
        using TMoveWorldObject::TMoveWorldObject;
        void Update(float dt) override;

        engVector startPosition;
        float catchRadius = kHeroCatchRadius;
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

    ~CLabirintAndCops() override;

    void InitGame() override;
    void InitGameAgain() override;
    void UpdateGame(float dt) override;
    std::optional<std::string> SaveState() override { return std::nullopt; }
    bool LoadState(const std::string&) override { return false; }

    const TNaviPath* FindNaviPath(const std::string& a, const std::string& b) const;
    const std::vector<engVector>* GetNaviPathPoints(const std::string& a, const std::string& b) const;
    static bool IsHeroCaughtBy(CWorldObject* hero, CWorldObject* pursuer);
    // A beam of the ray passes within the hero's catch radius.
    bool IsHeroHitByRay(const TRay& ray) const;
    void ClearGame();

    bool hidePending = false;
    std::string pointType;
    CWorldObject* hovered = nullptr;
    CWorldObject* shownHighlight = nullptr;
    THeroMoveWorldObject* hero = nullptr;
    CWorldObject* arrival = nullptr;
    engVector arrivalHome;
    std::vector<TNaviPath> naviPaths;
    std::vector<TMoveWorldObject*> movers;  // owned
    std::vector<CWorldObject*> pursuers;
    std::vector<TRay> rays;
    CBaseGui* wrongDialog = nullptr;
    bool initialisedOnce = false;
    std::string m_srSoundMove, m_srSoundCatch, m_srSoundHide;

private:
    void ReadGroups();
    void StepWaiting(const PointerFrame& pointer);
    void StepMoving();
    void StepCaught(float dt);
    void TurnRays(float dt);
    static void MakeRayEmitter(CWorldObject* object, float startDegrees);
    static int RayEmitter(CWorldObject* object);
    void TestCatch();
    void DeleteMovers();
};
