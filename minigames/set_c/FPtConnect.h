// Flowers dragged over a field of spots until every petal points at a neighbour (type 348). A petal
// turns towards a flower closer than the radius when that flower has a petal free for it or pointing
// back, and otherwise sways at random. When every flower is complete and the petals rest, the next
// level ("Behavior2", "Behavior3") follows or, after the last, the game is solved. The skip glides
// named objects to named places. The state text holds the level.
// Data keys of CFPtConnect:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); in the behaviour file:
//     "Behavior2", "Behavior3": elements of the form of "Behavior"; default none. Levels 2 and 3, each read in
//     place of "Behavior" when its level begins; the keys below are those of each level.
//   the level's "params", group "Flowers":
//     "actions": list of object names of the game; required: the flowers, dragged; flower i is number i + 1.
//     "points": x,y points, one a flower; default 0,0. Its start place.
//     "value": number, pixels; default 0. The radius within which a petal turns to another flower.
//   the level's "params", group "Petals":
//     "value": object description name; required: the petals (every object of the game of it).
//     "actions": list of flower numbers, one a petal; required: its flower (petals beyond the list take the
//     last entry). Every flower with all its petals pointing at neighbours completes the level.
//     "value2", "value3": whole numbers, ms; default 0. The shortest and longest petal turn.
//     "value4": whole number, an easing number; default 0 (linear). The petal turns.
//   the level's "params", group "Field":
//     "actions": list of object names of the game; default none. The spots.
//     "points": x,y points, one a spot; default 0,0. Its place.
//     "value", "value2", "value3": whole numbers s1, s2, s3; default 0. The spots' states: a free spot
//     while dragging shows s1; one under a flower shows 0, s2, s3 or s1 for s1 = 0, 1, 2 or other; one
//     without shows s1, 1, s3 or s1 for s2 = 0, 1, 2 or other.
//   the level's "params", group "AddParams":
//     "value7": whole number; default 0 (one level). The number of levels (at most 3).
//     "value", "value2", "value3": sound names; default none. An object picked up, over a new spot, let go.
//     "actions", "actions2": lists of object names (in "puzzle_objects"); default none. The skip glides each
//     object of the first to the place of the same entry of the second.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CFPtConnect : public SetMiniGame {
public:
    static constexpr int kFree = 0, kDragging = 1, kSkipGlide = 5, kAllComplete = 10, kFinished = 11;
    static constexpr float kReach = 30.0f;
    static constexpr float kSkipSpeed = 3.0f;

    struct FieldSpot {
        CWorldObject* object = nullptr;
        bool occupied = false;
        int s1 = 0, s2 = 0, s3 = 0;
    };
    struct Neighbour {
        int own = 0, other = 0;
        float x = 0.0f, y = 0.0f;
    };
    struct FlowerEntry {
        CWorldObject* object = nullptr;
        bool complete = false;
        std::vector<Neighbour> neighbours;
        int number = 0;
    };
    struct PetalEntry {
        CWorldObject* object = nullptr;
        bool attached = false;
        float angle = 0.0f;
        int owner = 0;
        int target = 0;
    };
    // (a neighbour's number, the angle a petal points at it with); the last neighbour on top.
    using PointingStack = std::vector<std::pair<int, float>>;

    ~CFPtConnect() override;
    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    void ClearFlowerBoard();
    void BoardStep(float dt);
    void PickPetalAngle(PetalEntry& petal, const FlowerEntry& flower, PointingStack& stack);
    void TurnPetal(PetalEntry& petal);
    // Whether the held object's place falls on an opaque pixel of the picture the target shows.
    static bool IsOverObject(CWorldObject* held, CWorldObject* target);
    bool AllFlowersComplete() const;

    std::vector<std::unique_ptr<FieldSpot>> spots;
    std::vector<std::unique_ptr<FlowerEntry>> flowers;
    std::vector<std::unique_ptr<PetalEntry>> petals;
    CWorldObject* held = nullptr;
    float homeX = 0.0f, homeY = 0.0f;
    FieldSpot* targetSpot = nullptr;
    FieldSpot* previousTargetSpot = nullptr;
    TParam m_AdditionalParam;
    TParam fieldParams;
    TParam flowerParams;
    TParam petalParams;
    bool skipFlag = false;
    int level = 1;
    int levelCount = 0;

private:
    void ReadLevelBehavior();
    void PickUp(const PointerFrame& pointer);
    void Drop(const PointerFrame& pointer);
    void GlideForSkip(float dt);
    void LevelDone();
    FieldSpot* SpotNear(CWorldObject* object) const;
};
