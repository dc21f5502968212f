// The driving game (type 336): a road seen from behind the wheel. The car drives in along a path;
// two road images swap to give the stripes; rows of scenery objects travel towards the viewer in
// perspective and shift sideways on each lane change (left and right button objects); ghosts push
// roadside objects into the car's lane, where the car crashes and loses a life. A skip accelerates
// and fades to black, and the game reports that it has finished. Groups "common", "road",
// "road_2", "road_common", "decor_common", "ghost", "left_btn", "right_btn", "sound"; the scenery
// rows from the Behavior's "params2" (near), "params3" (roadside and ghosts) and "params4" (far).
// Data keys of Car3D:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "common":
//     "value4": object name of the game (as every object below); required: the car; it drives in along the
//     x,y points of "points" in "value5" seconds.
//     "value3": object name; default none. The car's state object.
//     "actions": list of object names; default none. The lives, in order; a crash costs one.
//     "value", "value2": numbers; default 0. The collision window: an obstacle whose depth scale lies
//     between them hits the car's lane.
//     "actions2": three numbers; default none. A ghost's carrier's push toward the near, middle and far lane.
//   the behaviour file, "params", groups "road" and "road_2":
//     "value": object name; required: the first ("road") and the second ("road_2") road image.
//     "value2" ("road"): number, pixels; default 0. The lane width.
//     "value3" ("road"): number; default 0. The corner speed (the road's and the scenery's sideways moves).
//     "value4" ("road"): number; default 0. How fast the scenery's depth scale grows.
//     "value5" ("road"): number, radians; default 0. The scenery's swing per lane change.
//     "vec_val2", "vec_val3": x,y points; default 0,0. Their difference is the left ("road") or right
//     ("road_2") road direction.
//     "vec_val4" ("road"): x,y offset of the road's home from its anchor; default 0,0.
//     "value3" ("road_2"): number; default 0. A scenery item is drawn once its y scale is above this.
//     "vec_val4" ("road_2"): x,y point; default 0,0. The scale at which a scenery item reaches the viewer.
//   the behaviour file, "params", group "road_common":
//     "value": whole number; default 0. Not 0: the car keeps driving (see the header above).
//     "value2": number; default 0. The road images' scale, and the road's shift per lane change.
//     "value3", "value4": numbers; default 0. The depth window in which a roadside object may carry a ghost.
//     "value5": number; default 0. A ghost's and its carrier's sideways speed factor.
//   the behaviour file, "params", group "ghost":
//     "value2": whole number; default 0. Not 0: no crashes.
//     "value3": whole number; default 0. Not 0: no ghosts.
//     "value4": number; default 0. How far a ghost moves beside its carrier.
//     "value5": number, seconds; default 0. From a ghost's appearance to its carrier's move.
//   the behaviour file, "params", group "decor_common":
//     "value", "value2": object names; default none. The tilt object and the speed needle.
//     "value3": number, radians; default 0. The tilt's angle; "value5" (ms) each half of its rocking.
//     "value4": number, radians a unit of speed; default 0. The needle; "vec_val1" x its largest angle.
//   the behaviour file, "params", groups "left_btn" and "right_btn":
//     "value": object description name; required: the buttons that change lane.
//   the behaviour file, "params", group "sound":
//     "value", "value2", "value3", "value4", "value5": sound names; default none. The lose, a left and a
//     right lane change, the skip, a crash.
//   the behaviour file, "params2" (near), "params3" (roadside, ghosts), "params4" (far), a group a kind:
//     "name": object description name; required: every object of it joins the rows, at even places the
//     left side, at odd ones the right.
//     "value": number; default 0. Size step per lane change (near rows); times the anchor's x, the fixed
//     part of the sideways step.
//     "value2": number; default 0. Sideways move per lane change.
//     "value3": number; default 0. How fast its size follows.
//     "value4": number; default 0. An extra factor of its drawn scale.
//     "value5": number; default 0. The ratio of one item's scale to the next's in its row.
//     "vec_val3": x,y point; default 0,0. Its anchor.
//     "value6": whole number, "params3" only; default 0. Not 0: the group's objects are ghosts.
//   the carriers' states:
//     "additional_params": list of "options" items; default none. An item of the parameter "sound_go"
//     names the sound played when a ghost pushes the carrier.
//   Worked example: demo/generator/workshop_road.cpp; tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class Sprite;

class Car3D : public SetMiniGame {
public:
    // One scenery object of a row (its object is the registry's).
    struct RoadItem {
        CWorldObject* object = nullptr;
        engVector farPoint, currentPoint;
        float sizeStep = 0.0f, lateralStep = 0.0f;
        std::array<engVector, 4> cornerOffsets{}, cornerTargets{};
        float sizeSpeed = 0.0f;
        engVector sizeTarget{1.0f, 1.0f}, size{1.0f, 1.0f};
        engVector direction;
        engVector scale, scaleTarget;
        float spacing = 1.0f;
        float ratio = 0.0f;
        engVector lateralTarget, lateralOffset;
        engVector anchor, pivot;
        float scaleFactor = 0.0f;
        std::vector<float> leftShifts, rightShifts;
        float lateralSpeedFactor = 1.0f;
        float lateralSpeedAfterArrival = 1.0f;
        int laneTag = -2;  // no obstacle until a ghost starts from the item
        RoadItem* carrier = nullptr;
    };
    using Row = std::vector<RoadItem>;

    struct GhostState {
        bool active = false;
        float countdown = 0.0f;
        bool left = true;
        float laneValue = 1.0f;
        RoadItem* ghost = nullptr;
        RoadItem* carrier = nullptr;
    };

    static constexpr float kScreenWidth = 1280.0f, kScreenHeight = 800.0f;
    static constexpr int kClickNoticeType = 1, kClickNoticeId = 39;
    static constexpr int kShiftKey = 0x10;
    static constexpr float kDefaultLaneWidth = 200.0f;

    Car3D();
    ~Car3D() override;

    bool Skip() override;
    void Reset() override;
    void ResolveObjects() override;
    void InitGame() override;
    void InitGameAgain() override { SetupDrive(); }
    bool UpdateAfterBehavior() override { return true; }
    void UpdateGame(float dt) override;
    void Render() override {}
    void RenderInterface() override;
    void OnDifficultyChanged() override;
    bool IsComplete() override;
    bool IsFinished() override;
    std::optional<std::string> SaveState() override { return std::nullopt; }
    bool LoadState(const std::string&) override { return false; }

    void ResetFields();
    void SetupDrive();
    void OnLeftButton();
    void OnRightButton();
    void TrySpawnGhost();
    void HitObstacle(RoadItem& item);

    // ---- the road scenery ----
    void BuildRows(const std::vector<TParam>& list, Row& left, Row& right, int depthBase, bool roadside);
    RoadItem BuildItem(const TParam& group, const engVector& unit, bool right, CWorldObject* object, float length);
    static void InterleaveByKind(Row& row);
    void UpdateItems(float dt, Row& row, float factor);
    void UpdateRecyclingRow(float dt, Row& row, int depthBase);
    void UpdateRoadsideRow(float dt, Row& row);
    void UpdateGhostRow(float dt, Row& row);
    void ShiftItemLeft(RoadItem& item, bool changeSize, float amount, bool record);
    void ShiftItemRight(RoadItem& item, bool changeSize, float amount, bool record);
    void ShiftRowLeft(Row& row, bool changeSize);
    void ShiftRowRight(Row& row, bool changeSize);
    void UndoItemShifts(RoadItem& item);
    static void FadeAlphaTo(CWorldObject* object, uint8_t alpha, int durationMs);
    // The ghost item (left, then the right one winning) whose carrier is that item; null when none.
    RoadItem* GhostCarriedBy(const RoadItem* item);
    // The lane width the scenery divides by: 0 (an absent key) reads as ResetFields' 200.
    float SceneryLaneWidth() const { return laneWidth == 0.0f ? kDefaultLaneWidth : laneWidth; }

    std::vector<CWorldObject*> lives;
    size_t livesGiven = 0;  // the lives the data named at the set-up
    CWorldObject* carState = nullptr;
    CWorldObject* car = nullptr;
    std::string soundLeft, soundRight, soundSkip, soundCrash;
    float swingAngle = 0.2f;
    engVector collisionWindow{1.0f, 1.0f};
    float ghostSpread = 0.8f;
    float finishMode = 0.0f;
    Row nearLeft, nearRight, roadsideLeft, roadsideRight, ghostLeftRow, ghostRightRow, farLeft, farRight;
    CWorldObject* road = nullptr;
    CWorldObject* road2 = nullptr;
    float speed = 0.0f;
    float stripeCounter = 2.0f;
    std::array<engVector, 4> cornerOffsets{}, cornerTargets{};
    engVector roadHome;
    engVector roadPosition;
    float laneWidth = kDefaultLaneWidth;
    engVector leftDirection, rightDirection;
    float cornerSpeed = 1.0f;
    float growthFactor = 1.0f;
    float visibilityThreshold = 0.0f;
    bool firstFrame = true;
    Sprite* overlay = nullptr;  // owned
    float fadeDelay = 2.0f;
    float fadeAlpha = 0.0f;
    RoadItem* leftGhost = nullptr;
    RoadItem* rightGhost = nullptr;
    bool ghostsDisabled = false;
    float ghostTime = 0.0f;
    GhostState ghostState;
    float ghostTimer = 2.0f;
    TParam roadParam, road2Param, roadCommonParam;
    int lane = 0;
    std::string loseSound;
    float roadScale = 1.0f;
    engVector ghostWindow;
    float ghostMoveSpeed = 0.0f;
    bool keepDriving = false;
    bool crashesDisabled = false;
    std::vector<float> laneValues;
    CWorldObject* tilt = nullptr;
    CWorldObject* needle = nullptr;
    float needleMaximum = 0.0f, tiltAngle = 0.0f, needleFactor = 0.0f, tiltTime = 0.0f;
    CWorldObject* leftButton = nullptr;
    CWorldObject* rightButton = nullptr;

private:
    void FindButtons();
    void RemoveButtonListeners();
    void StartEntryPath(const std::vector<engVector>& points, float seconds);
    void UpdateGhost(float dt);
    void ChangeLane(int direction);
    void DeleteOverlay();
};
