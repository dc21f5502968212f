// Linked rotating objects (type 367): objects turned by dragging about their pivot (children turn
// with their parent, a dependent turns the other way), snapped on release to a 20-degree grid through
// the winning angle, and click objects stepped through a cycle of states. Solved when every object
// with a winning angle lies within the tolerance of it and every click object shows its target
// state. Groups "rotateable", "parent", "rotation_dependencies", "win_angles",
// "win_angles_trashhold", "iterator"; no state text.
// Data keys of CLinkedObjects_02:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "rotateable":
//     "actions": list of object description names (as every object name below); required: the objects the
//     player turns by dragging.
//   the behaviour file, "params", each group "parent":
//     "value", "value2": object names; required: the object "value2" is hung under "value" (it turns with
//     it), placed at "vec_val1" (x,y).
//   the behaviour file, "params", each group "rotation_dependencies":
//     "actions": two object names; required: turning the first turns the second the other way.
//   the behaviour file, "params", group "win_angles":
//     "actions": list of "name|radians"; default none. Each object's winning angle; a turned object snaps
//     to a 20 degree grid through it.
//   the behaviour file, "params", group "win_angles_trashhold":
//     "value": number, radians; default 0.34. How near its winning angle an object must lie.
//   the behaviour file, "params", each group "iterator" (a click object):
//     "value": object name; required: clicked, it steps through its states from "vec_val1" x to y and round.
//     "value2": whole number; required: its target state. Every angle and target right wins.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CLinkedObjects_02 : public SetMiniGame {
public:
    static constexpr int kIdle = 0, kTurning = 2, kSolved = 10;
    static constexpr float kDefaultTolerance = 0.34f;
    static constexpr float kGridStep = 0.34906587f;  // 20 degrees

    struct Dependency {
        std::string name;
        CWorldObject* object = nullptr;
        float grabRotation = 0.0f;
    };

    void InitGame() override;
    void InitGameAgain() override { RelinkObjects(); }
    void OnSkip() override;
    void UpdateGame(float dt) override;
    bool IsFinished() override;
    std::optional<std::string> SaveState() override { return std::nullopt; }
    bool LoadState(const std::string&) override { return false; }

    void RelinkObjects();
    bool IsRotatable(CWorldObject* object) const;
    // The first "iterator" group of the object: its first and last state; false when none.
    bool FindIteratorRange(CWorldObject* object, engVector& range) const;
    float SnapToWinAngle(CWorldObject* object) const;
    bool CheckLinkedSolved();
    // Makes `child` a child of `parent` at `at`; refused (with a log line) when it would make the
    // child its own ancestor.
    bool LinkParent(CWorldObject* parent, CWorldObject* child, const engVector& at);

    TParam rotatable;
    CWorldObject* turned = nullptr;
    int grabState = 0;
    float grabRotation = 0.0f;
    float grabAngle = 0.0f;
    Dependency* currentDependency = nullptr;
    std::map<std::string, Dependency> dependencies;
    std::map<std::string, float> winAngles;
    float tolerance = kDefaultTolerance;
    std::map<std::string, int> targetStates;

private:
    CWorldObject* ByName(const std::string& name);
    float CursorAngle(CWorldObject* object, const engVector& cursor);
    void BuildLinks();
};
