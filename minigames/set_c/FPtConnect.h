// Flowers dragged over a field of spots until every petal points at a neighbour (type 348). A petal
// turns towards a flower closer than the radius when that flower has a petal free for it or pointing
// back, and otherwise sways at random. When every flower is complete and the petals rest, the next
// level ("Behavior2", "Behavior3") follows or, after the last, the game is solved. The skip glides
// named objects to named places. The state text holds the level.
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
